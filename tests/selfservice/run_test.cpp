// Whole self-service runs against the Dovecot and aiosmtpd test servers with real
// encrypted databases in a temporary home: a mailbox of commands, unknown, returned,
// forged and garbled mails; each mail handled once across a cut-off run; mailbox and
// SMTP failures that end with 94 and keep what was not done; refused replies by age;
// scheduled mailings due today, resumed with pending and failed recipients, with
// attachments and coupons.
#include "OtherCommits.h"
#include "SelfServiceRunFixture.h"
#include "mail/MailDatabases.h"
#include "sending/RecipientMessage.h"
#include "mail/OutgoingMessage.h"
#include "platform/DateTimes.h"
#include "codecs/PackedAttachments.h"
#include "platform/Paths.h"
#include "selfservice/HandledMails.h"
#include "selfservice/ScheduledMailingsSearch.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SourceCodeGenerator.h"
#include "sending/SendJournal.h"
#include "storage/DatabaseCreation.h"
#include "storage/MyLog.h"
#include "support/MailServers.h"
#include "support/MailSettings.h"
#include "support/LetGoShouldItWait.h"
#include "support/SyncWatch.h"
#include "support/ProfileRowsByHand.h"

#include <QJsonArray>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace SelfServiceFixture;
using SelfServiceRunFixture::Run;

namespace {
const QString kT = QStringLiteral("2026-03-04 10:11:12");
const QString kAnna = QStringLiteral("anna@example.org");

QString ReadLog() {
    QFile file(MyLog::LogFilePath(0));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int Quality(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?", {address}).toInt();
}

int Rows(Database& db, const QString& table) { return db.SelectValue("SELECT COUNT(*) FROM " + table).toInt(); }

// "rcpt1,rcpt2" of every envelope the server accepted, sorted.
QStringList Envelopes(const SmtpTestServer& server, qsizetype from = 0) {
    QStringList out;
    const auto all = server.Envelopes();
    for (qsizetype i = from; i < all.size(); ++i) {
        QStringList rcpts;
        for (const QJsonValue& r : all.at(i).value("rcpt_tos").toArray()) rcpts << r.toString().toLower();
        rcpts.sort();
        out << rcpts.join(u',');
    }
    out.sort();
    return out;
}

QString Data(const SmtpTestServer& server) {
    QString all;
    for (const QJsonObject& e : server.Envelopes()) all += e.value("data").toString() + u'\n';
    return all;
}

// A non-delivery report quoting the returned message's headers after its lines.
QByteArray Bounce(const QByteArray& tagLine, const QByteArray& failedAddress, int reportLines = 40) {
    QByteArray body;
    for (int i = 0; i < reportLines; ++i) body += "This is line " + QByteArray::number(i) + " of the report.\r\n";
    body += "\r\n--- The returned message ---\r\nTo: <" + failedAddress + ">\r\nSubject: News\r\nX-MailerIDTag: " + tagLine +
            "\r\n";
    return RawMail("MAILER-DAEMON@mx.example.net", "Undelivered Mail Returned to Sender", body);
}

QByteArray TagFor(const QString& address) {
    const QString identifier = QStringLiteral("2026-01-02 03:04:05 ... 12345678987654");
    return (identifier + u' ' + CommandTokens::Make(address, "Returned", identifier)).toUtf8();
}

// A reply as the actions queue it, to the address, dated when.
bool QueueReply(const QString& address, const QString& when) {
    const OutgoingMessage message = BuildEmailMessage(address, "Queued for " + address, "Body", QString(), false);
    return !message.IsNull() &&
           App().DBMailArchive.Exec("INSERT INTO CommandMails (Identifier, RawMessage, AdditionDate) VALUES (?, ?, ?)",
                                    {message.MailerIDTag(), QString::fromUtf8(message.ToBytes()), when});
}

bool AddArchiveRow(const QString& id, const QString& subject, const QString& pending, const QString& failed,
                   const QVariant& attachments = QStringLiteral("None")) {
    return App().DBMailArchive.Exec(
        "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, Language, "
        "MailsTotal, MailsSent, MailingOrigin, MailingStatus, RecipientsPending, RecipientsSuccess, RecipientsFailed, "
        "AdditionDate) VALUES (?, ?, 'Text <.FirstName>', '<p>HTML</p>', ?, 'News', 'English', '0', '0', 'SCHEDULER', "
        "'PAUSED', ?, '', ?, '2026-03-01 00:00:00')",
        {id, subject, attachments, pending, failed});
}

QString ArchiveText(const QString& id, const char* column) {
    return App().DBMailArchive.SelectValue(QStringLiteral("SELECT %1 FROM Archive WHERE Identifier = ?").arg(QLatin1String(column)),
                                           {id}).toString();
}
}  // namespace

class RunTest : public QObject {
    Q_OBJECT
    MailDatabases databases;
    TestCertificates certificates;
    std::unique_ptr<ScopedCaFile> ca;
    std::unique_ptr<Pop3TestServer> pop3;
    std::unique_ptr<SmtpTestServer> smtp;
    int mailboxSerial = 0;
    QString user;

    // A new, empty mailbox for each test (Dovecot's users are made before it starts).
    void UseMailbox(const QString& name) {
        user = name;
        App().ConfigDetails["POPUserName"] = name;
        App().ConfigDetails["POPPassword"] = "pw-" + name;
    }
    void Mails(const QList<QByteArray>& mails) {
        for (const QByteArray& mail : mails) QVERIFY(pop3->AddMessage(user, mail));
    }

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        InitializeMailLibrary();
        QVERIFY(certificates.IsValid());
        ca = std::make_unique<ScopedCaFile>(certificates.CaFile());
        QVERIFY(databases.Open());
        QVERIFY(SelfServiceRunFixture::OpenRunFiles());
        pop3 = std::make_unique<Pop3TestServer>(certificates);
        for (const char* name : {"mixed", "cutoff", "basiclink", "refused", "down", "scheduled", "resumed", "wrongpw", "empty", "aside", "replies", "pruned", "behind"})
            pop3->AddUser(QLatin1String(name), QStringLiteral("pw-") + QLatin1String(name));
        QVERIFY2(pop3->Start(), qPrintable(pop3->Error()));
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = QStringList{"old@example.org", "young@example.org", "refused@example.org"};
        smtp = std::make_unique<SmtpTestServer>(certificates, options);
        QVERIFY2(smtp->Start(), qPrintable(smtp->Error()));
    }

    void init() {
        QVERIFY(SelfServiceRunFixture::PrepareRun(pop3->Port(), smtp->Port()));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive; DELETE FROM Extras"));
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        QVERIFY(App().DBScheduler.Exec("UPDATE Statistics SET LastSelfServiceExecutionDate = ?, LastScheduledMailingsExecutionDate = ?",
                                       {NeverDateTimeText(), NeverDateTimeText()}));
        QVERIFY(App().DBMailingLanguages.Exec(
            "UPDATE Languages SET WelcomeSubject = 'Welcome', WelcomeMessageBody = 'Hi'"));
        SelfServiceClock::Set(ParseSqlDateTime(kT));
    }

    void cleanupTestCase() { SelfServiceClock::Set(QDateTime()); }

    // One mailbox of every kind of mail, plus a reply queued before the run: each mail
    // gets its one outcome, every reply leaves once, the mailbox ends empty.
    void MixedMailbox() {
        UseMailbox("mixed");
        App().ConfigDetails["ForwardAllMails"] = true;
        QVERIFY(QueueReply("queued@example.org", "2026-03-01 00:00:00"));
        const QString anna = kAnna;
        Mails({RawMail("new@example.org", CommandSubject("*SubscribeList*News**Ms\tNina\tNew\tc\td\te\tf\tg\th\tEnglish")),
               RawMail("Anna <anna@example.org>", CommandSubject("*ShowProfile**")),
               RawMail("stranger@example.com", "Hello there"),
               Bounce(TagFor(anna), "anna@example.org"),
               Bounce(TagFor("Bert@Example.org"), "Bert@Example.org", 300),  // the tag after line 50
               Bounce("2026-01-02 03:04:05 ... 1 aaaaaaaaaaaaaaaaaaaa", "anna@example.org"),
               RawMail(anna.toUtf8(), CommandSubject("*ConfirmOptIn*News*" + CommandTokens::Make(anna, "ConfirmOptIn", "News") + "**")),
               RawMail(anna.toUtf8(), "#!====////++++****" + QByteArray(100000, '=')),
               RawMail(anna.toUtf8(), "Undelivered Mail", QByteArray(10 << 20, 'a')),
               RawMail(QByteArray("anna@exa\0mple.org", 18), QByteArray("#!\0\0\0Kg==", 9), QByteArray(1000, '\0')),
               RawMail(anna.toUtf8(), "=?utf-8?B?!!!?= =?x?Q?", "Content\r\n--cut-off-boundary\r\n")});
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QVERIFY(run.finished);
        // new@: the opt-in request; anna: her profile and the error reply of the
        // confirmation of a list she already receives; the reply queued before. Each
        // reply goes with its copy.
        QCOMPARE(Envelopes(*smtp, before),
                 QStringList({"anna@example.org,copy@example.org", "anna@example.org,copy@example.org",
                              "copy@example.org,new@example.org", "queued@example.org"}));
        QVERIFY(Data(*smtp).contains("English: illogical"));  // the analysis's error text in the reply
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 0);
        QCOMPARE(Rows(App().DBMailArchive, "HandledMails"), 11);
        QCOMPARE(Quality(kAnna), 40);  // the returned mail with the valid tag only
        QCOMPARE(Quality("Bert@Example.org"), 40);
        QVERIFY(App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = 'new@example.org'")
                    .toString()
                    .startsWith("News,OPTIN,"));
        QCOMPARE(run.P().counts[CommandCount::SubscribeList], 1);
        QCOMPARE(run.P().counts[CommandCount::ShowProfile], 1);
        QCOMPARE(run.P().counts[CommandCount::ReturnedMail], 2);
        QCOMPARE(run.P().repliesTotal, 4);
        QCOMPARE(run.P().repliesSent, 4);
        QCOMPARE(run.P().repliesPending, 0);
        QCOMPARE(run.P().inboxProcessed, 11);
        QCOMPARE(App().DBScheduler.SelectValue("SELECT LastSelfServiceExecutionDate FROM Statistics").toString(), kT);
    }

    // The records of handled mails that the mailbox no longer lists leave HandledMails in a
    // commit whose waits for the disk are a worker's: the whole run makes no sync on the
    // window's thread, and the records of mails still listed, and another mailbox's, stay.
    void RecordsOfMailsGoneAreTidiedAside() {
        UseMailbox("pruned");
        Mails({RawMail("stranger@example.com", "Hello there")});
        const QString mailbox = HandledMails::Mailbox(App().ConfigDetails.value("POPServerAddress").toString(), user);
        const QString other = HandledMails::Mailbox("elsewhere.example.org", user);
        for (const auto& [box, id] : QList<QPair<QString, QString>>{{mailbox, "gone-1"}, {mailbox, "gone-2"}, {other, "gone-1"}})
            QVERIFY(App().DBMailArchive.Exec("INSERT INTO HandledMails (Mailbox, UniqueId, HandledDate) VALUES (?, ?, ?)",
                                             {box, id, kT}));
        const auto ids = [](const QString& box) {
            QStringList found;
            for (const DatabaseRow& row :
                 App().DBMailArchive.Select("SELECT UniqueId FROM HandledMails WHERE Mailbox = ? ORDER BY UniqueId", {box}))
                found << row.Text("UniqueId");
            return found;
        };
        Run run;
        SyncWatch::Reset();
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        const QStringList kept = ids(mailbox);
        QCOMPARE(kept.size(), 1);  // the mail just handled
        QVERIFY(!kept.contains("gone-1") && !kept.contains("gone-2"));
        QCOMPARE(ids(other), QStringList{"gone-1"});
        QVERIFY(!ReadLog().contains("The records of handled mails could not be tidied up."));
    }

    // Each mail's unit commits with its waits for the disk on a worker, a slow disk held
    // there: the window's thread syncs no file while the mails are handled and goes on
    // turning during each commit, the mail is marked for deletion only once its unit is in
    // both files, and every command is carried out.
    void UnitsCommitAside() {
        UseMailbox("aside");
        Mails({RawMail("new@example.org", CommandSubject("*SubscribeList*News**Ms\tNina\tNew\tc\td\te\tf\tg\th\tEnglish")),
               Bounce(TagFor(kAnna), "anna@example.org"),
               RawMail("Anna <anna@example.org>", CommandSubject("*ShowProfile**"))});
        constexpr int kMails = 3;
        Database archive;
        QVERIFY(archive.Open(App().DBMailArchive.DatabaseFile(), App().DBMailArchive.EncryptionKey()));
        const int handledBefore = Rows(archive, "HandledMails");
        // A worker's sync of a data file stands still until the window's thread has turned
        // a few times and let it go.
        std::atomic<bool> armed{true};
        std::atomic<bool> holding{false};
        std::atomic<bool> handled{false};  // every mail marked: nothing more is held
        QSemaphore release;
        int held = 0;
        SyncWatch::SetOffThreadDataSyncHook([&] {
            if (handled || !armed.exchange(false)) return;
            holding = true;
            (void)release.tryAcquire(1, TestBudget(30000));
            holding = false;
        });
        int turnsWhileHeld = 0;
        bool markedWhileHeld = false;
        QList<int> committedAtMark;  // the mails' records another connection sees at each mark
        int windowSyncs = -1;
        Run run;
        QObject::connect(&run.engine, &SelfServiceRun::ProgressChanged, &run.engine, [&] {
            const int n = run.engine.MailsHandled();
            if (n < 1 || n > kMails || committedAtMark.size() >= n || !run.engine.MailsReceived.value(n - 1).isEmpty()) return;
            committedAtMark << Rows(archive, "HandledMails") - handledBefore;
            if (n != kMails) return;
            windowSyncs = SyncWatch::OnInstallingThread();
            handled = true;
        });
        SyncWatch::Reset();
        const EngineStatus status = run.Go([&](Run& r) {
            if (!holding) return;
            // Nothing of the database is touched here: the worker holds the unit's commit.
            ++turnsWhileHeld;
            const int n = r.engine.MailsHandled();
            if (n >= 1 && r.engine.MailsReceived.value(n - 1).isEmpty()) markedWhileHeld = true;
            if (turnsWhileHeld % 3 != 0) return;
            ++held;
            holding = false;
            armed = true;
            release.release();
        });
        SyncWatch::SetOffThreadDataSyncHook({});
        release.release(8);
        QCOMPARE(status, EngineStatus::Finished);
        QVERIFY2(held >= kMails, qPrintable(QString("%1 held syncs").arg(held)));
        QVERIFY(!markedWhileHeld);
        QCOMPARE(windowSyncs, 0);
        QCOMPARE(committedAtMark, QList<int>({1, 2, 3}));
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        QCOMPARE(Rows(archive, "HandledMails") - handledBefore, kMails);
        QCOMPARE(Quality(kAnna), 40);
        QVERIFY(App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = 'new@example.org'")
                    .toString()
                    .startsWith("News,OPTIN,"));
        QCOMPARE(run.P().counts[CommandCount::ShowProfile], 1);
        QCOMPARE(App().DBUserProfiles.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // Another commit keeps a file a mail's unit writes, its worker held at the disk, when the
    // run comes to its first mail: the mail waits for that commit to end, rather than have
    // its unit end it on the window's thread, and is handled after it.
    void MailWaitsForAnotherCommitOfItsFiles_data() {
        QTest::addColumn<OtherCommit>("kind");
        QTest::newRow("a Save of the lists, the profiles attached") << OtherCommit::ListsWithProfiles;
        QTest::newRow("a commit of the archive") << OtherCommit::Archive;
    }
    void MailWaitsForAnotherCommitOfItsFiles() {
        QFETCH(OtherCommit, kind);
        UseMailbox("behind");
        Mails({RawMail("Anna <anna@example.org>", CommandSubject("*ShowProfile**"))});
        const int handledBefore = Rows(App().DBMailArchive, "HandledMails");
        HeldOtherCommit other;
        QVERIFY2(other.Start(kind), qPrintable(other.failure));

        Run run;
        // The steps taken once every mail is retrieved: the first moves on to the mails.
        int stepsAtTheMails = 0;
        const auto retrieved = [&run] {
            const std::optional<int> total = run.engine.Progress ? run.P().inboxTotal : std::nullopt;
            return total && *total > 0 && run.engine.MailsReceived.size() == *total &&
                   std::none_of(run.engine.MailsReceived.cbegin(), run.engine.MailsReceived.cend(),
                                [](const QByteArray& m) { return m.isEmpty(); });
        };
        run.thread.SetStep([&] {
            if (retrieved()) ++stepsAtTheMails;
            return run.engine.Step();
        });
        LetGoShouldItWait helper([&other] { other.held.Release(); }, 8000);
        int processedWhileHeld = -1;
        const EngineStatus status = run.Go([&](Run& r) {
            if (processedWhileHeld >= 0 || stepsAtTheMails < 5 || !other.held.Holding()) return;
            processedWhileHeld = r.P().inboxProcessed;
            (void)helper.Returned();
            other.held.Release();
        });
        QVERIFY2(!helper.Returned(), "a step of the run ended the other commit");
        QCOMPARE(processedWhileHeld, 0);
        QCOMPARE(status, EngineStatus::Finished);
        QTRY_VERIFY_WITH_TIMEOUT(other.told, TestBudget(20000));
        QVERIFY(other.committed);
        QCOMPARE(Rows(App().DBMailArchive, "HandledMails") - handledBefore, 1);
        QCOMPARE(run.P().counts[CommandCount::ShowProfile], 1);
        QCOMPARE(WrittenByOtherCommit(kind), QStringLiteral("Changed"));
    }

    // A run cut off after its first mail keeps the whole mailbox; the next run only
    // deletes that mail and acts on the rest: no effect twice.
    void CutOffRunHandlesEachMailOnce() {
        UseMailbox("cutoff");
        Mails({Bounce(TagFor(kAnna), "anna@example.org"), RawMail("anna@example.org", CommandSubject("*ShowProfile**"))});
        const qsizetype before = smtp->Envelopes().size();
        {
            Run run;
            QObject::connect(&run.engine, &SelfServiceRun::ProgressChanged, &run.engine, [&run] {
                if (run.engine.MailsHandled() == 1) run.P().cancellationRequested = true;
            });
            QCOMPARE(run.Go(), EngineStatus::Cancelled);
        }
        QCOMPARE(Quality(kAnna), 40);
        QCOMPARE(pop3->MessagesInMailbox(user), 2);
        QCOMPARE(smtp->Envelopes().size(), before);
        Run second;
        QCOMPARE(second.Go(), EngineStatus::Finished);
        QCOMPARE(Quality(kAnna), 40);  // not lowered again
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        QCOMPARE(Envelopes(*smtp, before), QStringList({"anna@example.org"}));
        QCOMPARE(second.P().counts[CommandCount::ReturnedMail], 0);
    }

    // The source-code assistant's "Add subscription (+ basic profile)" link of a text
    // mail, its subject sent as it stands by a member and by a newcomer, fetched and
    // acted on by a whole run: the link carries the names empty and the assistant's
    // language, so the member's salutation, names and chosen language stay as stored and
    // her request speaks her language; the newcomer's profile gets the link's language.
    // Both are asked to confirm the list.
    void BasicProfileLinkKeepsTheStoredNames() {
        UseMailbox("basiclink");
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, 
            "UPDATE UserProfiles SET Salutation = 'Ms', FirstName = 'Anna', LastName = 'Tester', Language = 'German', "
            "SubscribedLists = 'News,OK,2024-01-01 00:00:00|' WHERE EMailAddress = ?",
            {kAnna}));
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET OptInSubject = 'Request in ' || Label"));
        const auto link = [](const QString& language) {
            const int textMail = int(SourceCode::FormatsOf(SourceCode::Task::AddSubscription).indexOf(SourceCode::Format::EMailText));
            const SourceCode::Result code = SourceCode::Generate({SourceCode::Task::AddSubscription, "NewsLetter", language, textMail});
            const QRegularExpressionMatch subject = QRegularExpression("\\?Subject=(#!\\S+)").match(code.code);
            return subject.hasMatch() ? subject.captured(1).toLatin1() : QByteArray();
        };
        const QByteArray english = link("English"), german = link("German");
        QVERIFY(!english.isEmpty() && !german.isEmpty());
        Mails({RawMail("Anna Tester <anna@example.org>", english), RawMail("nina@example.org", german)});
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(run.P().counts[CommandCount::SubscribeList], 2);
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        QCOMPARE(Envelopes(*smtp, before), QStringList({"anna@example.org", "nina@example.org"}));
        const auto profile = [](const QString& address) {
            return App().DBUserProfiles.SelectValue(
                "SELECT Salutation || '|' || FirstName || '|' || LastName || '|' || Language || '|' || ProfileStatus || "
                "'|' || SubscribedLists FROM UserProfiles WHERE EMailAddress = ?",
                {address}).toString();
        };
        // Her names and her language as stored; her list and the new entry.
        QCOMPARE(profile(kAnna), "Ms|Anna|Tester|German|OK|News,OK,2024-01-01 00:00:00|NewsLetter,OPTIN," + kT + "|");
        QCOMPARE(profile("nina@example.org"), "|||German|OK|NewsLetter,OPTIN," + kT + "|");
        QStringList subjects;
        for (const QJsonObject& envelope : smtp->Envelopes().mid(before)) {
            const QString data = envelope.value("data").toString();
            subjects << envelope.value("rcpt_tos").toArray().at(0).toString() + ": " +
                            (data.contains("Subject: Request in German") ? "German" : data.contains("Subject: Request in English") ? "English" : "?");
        }
        subjects.sort();
        QCOMPARE(subjects, (QStringList{"anna@example.org: German", "nina@example.org: German"}));
    }

    // Mailbox failures end with 94 within the time-outs, keep the queued replies and log.
    void MailboxFailures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("wrong password") << "password" << "WMain.SocketReceiveMailsSelfService.ServerError: Mail service error (code ";
        QTest::newRow("closed before the log-in") << "close" << "WMain.SocketReceiveMailsSelfService.";
        QTest::newRow("no greeting") << "stall" << "WMain.SocketReceiveMailsSelfService.ServerError: Mail service error (code 104";
        QTest::newRow("refused connection") << "refused" << "WMain.SocketReceiveMailsSelfService.ServerError: Mail service error (code 100";
    }
    void MailboxFailures() {
        QFETCH(QString, kind);
        QFETCH(QString, logged);
        UseMailbox("wrongpw");
        QVERIFY(QueueReply("queued@example.org", "2026-03-01 00:00:00"));
        QTcpServer closing;
        LoopbackSocket silent;
        LoopbackSocket refused;
        if (kind == u"password") {
            App().ConfigDetails["POPPassword"] = "wrong";
        } else if (kind == u"close") {
            QVERIFY(closing.listen(QHostAddress::LocalHost));
            QObject::connect(&closing, &QTcpServer::newConnection, &closing, [&closing] {
                while (QTcpSocket* s = closing.nextPendingConnection()) s->abort();
            });
            App().ConfigDetails["POPPort"] = QString::number(closing.serverPort());
        } else if (kind == u"stall") {
            QVERIFY(silent.Listen());
            App().ConfigDetails["POPPort"] = QString::number(silent.Port());
        } else {
            App().ConfigDetails["POPPort"] = QString::number(refused.Port());
        }
        const qsizetype before = smtp->Envelopes().size();
        Run run(3000);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(run.Go({}, 60000), EngineStatus::NetworkFailure);
        QVERIFY(timer.elapsed() < TestBudget(30000));
        QCOMPARE(run.P().pop3, SocketStatus::Failed);
        QVERIFY2(ReadLog().contains(logged), qPrintable(logged));
        QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 1);
        QCOMPARE(smtp->Envelopes().size(), before);
        QCOMPARE(App().DBScheduler.SelectValue("SELECT LastSelfServiceExecutionDate FROM Statistics").toString(),
                 NeverDateTimeText());
        QVERIFY(run.engine.Schedule.lastExecution > 0);
    }

    // Refused replies: an old one is dropped as expired, a young one stays; the others go.
    // A sent reply leaves the queue in a commit whose waits for the disk run on a worker:
    // through the replies the window's thread syncs no file, and every reply goes out
    // once and leaves the queue.
    void RepliesLeaveTheQueueAside() {
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        UseMailbox("replies");
        QStringList expected;
        for (int i = 0; i < 5; ++i) {
            expected << QStringLiteral("r%1@example.org").arg(i);
            QVERIFY(QueueReply(expected.last(), "2026-03-04 10:00:00"));
        }
        const qsizetype before = smtp->Envelopes().size();
        std::atomic<int> asideSyncs{0};
        SyncWatch::SetOffThreadDataSyncHook([&asideSyncs] { ++asideSyncs; });
        bool replying = false;
        int windowSyncs = -1;
        int syncsAside = 0;
        Run run;
        QObject::connect(&run.engine, &SelfServiceRun::ProgressChanged, &run.engine, [&] {
            if (!run.P().sendingReplies || windowSyncs >= 0) return;
            if (!std::exchange(replying, true)) {
                SyncWatch::Reset();
                asideSyncs = 0;
            }
            if (run.P().repliesPending != 0) return;
            windowSyncs = SyncWatch::OnInstallingThread();
            syncsAside = asideSyncs;
        });
        const EngineStatus status = run.Go();
        SyncWatch::SetOffThreadDataSyncHook({});
        QCOMPARE(status, EngineStatus::Finished);
        QCOMPARE(windowSyncs, 0);
        QVERIFY2(syncsAside >= 4, qPrintable(QString::number(syncsAside)));  // the first four removals at least
        QCOMPARE(Envelopes(*smtp, before), expected);
        QCOMPARE(run.P().repliesSent, 5);
        QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 0);
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // A period the choice does not know reads as its default, 7 days, as in the clean-up.
    void RefusedReplies_data() {
        QTest::addColumn<QVariant>("period");
        QTest::newRow("7 days") << QVariant(1);
        QTest::newRow("unknown period") << QVariant(9);
        QTest::newRow("unreadable period") << QVariant("a week");
    }
    void RefusedReplies() {
        QFETCH(QVariant, period);
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = period;
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        UseMailbox("refused");
        QVERIFY(QueueReply("old@example.org", "2026-02-24 10:11:11"));     // 8 days back
        QVERIFY(QueueReply("young@example.org", "2026-02-26 10:11:12"));   // 6 days back
        QVERIFY(QueueReply("fine@example.org", "2026-03-04 10:00:00"));
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(Envelopes(*smtp, before), QStringList({"fine@example.org"}));
        QCOMPARE(run.P().repliesExpired, 1);
        QCOMPARE(run.P().repliesFailed, 1);
        QCOMPARE(run.P().repliesSent, 1);
        const auto left = App().DBMailArchive.Select("SELECT RawMessage FROM CommandMails");
        QCOMPARE(left.size(), 1);
        QVERIFY(left.first().Text("RawMessage").contains("young@example.org"));
        QVERIFY(ReadLog().contains("WMain.SocketSendMailsSelfService.ServerError: Mail service error (code 550"));
    }

    // A cancellation while replies or a scheduled mailing go out waits for the message on
    // the wire: every reply the server accepted has left the queue, every recipient it
    // accepted the mailing's pending list (the mailing stays paused), none is sent again,
    // and the next run sends the rest, each once. The run and its end wait for the disk
    // on workers only, also when the workers are slow to start (every thread of the pool
    // busy from the cancellation until the run has its end state): the window's thread
    // syncs no file.
    void CancelDuringSending_data() {
        QTest::addColumn<bool>("scheduled");
        QTest::newRow("replies") << false;
        QTest::newRow("scheduled mailing") << true;
    }
    void CancelDuringSending() {
        QFETCH(bool, scheduled);
        UseMailbox("empty");
        SmtpTestServer::Options options;
        options.tls = false;
        options.answerDelayMs = 300;
        SmtpTestServer slow(certificates, options);
        QVERIFY2(slow.Start(), qPrintable(slow.Error()));
        App().ConfigDetails["SMTPPort"] = QString::number(slow.Port());
        if (scheduled) {
            App().ConfigDetails["ScheduledMailingsStatus"] = true;
            QString pending;
            for (int i = 0; i < 6; ++i) {
                pending += QString("s%1@example.org|").arg(i);
                QVERIFY(MailDatabases::AddProfile(QString("s%1@example.org").arg(i), "S", "Ix", "News,OK,2024-01-01 00:00:00|"));
            }
            QVERIFY(AddArchiveRow("slow", "Slow", pending, QString()));
        } else {
            for (int i = 0; i < 6; ++i) QVERIFY(QueueReply(QString("r%1@example.org").arg(i), "2026-03-01 00:00:00"));
        }
        // The program opens the send journal at its start, long before a run.
        QVERIFY(SendJournal::Connection().IsOpen() || SendJournal::Open(App().DatabaseKey));
        QThreadPool* pool = QThreadPool::globalInstance();
        QSemaphore poolFree;
        int busy = 0;
        Run run;
        SyncWatch::Reset();
        QCOMPARE(run.Go([&](Run& r) {
                     if (SelfServiceRun::IsEndState(r.Status())) {
                         poolFree.release(std::exchange(busy, 0));
                         return;
                     }
                     const bool going =
                         scheduled ? r.P().mailing.recipientsSent >= 1
                                   : r.P().repliesSent >= 1 || (r.Status() == EngineStatus::SendingReplies &&
                                                                r.smtp.MessageCount() > 0 && r.P().smtp == SocketStatus::Connected);
                     if (!going || r.P().cancellationRequested) return;
                     r.P().cancellationRequested = true;
                     for (busy = 0; busy < pool->maxThreadCount(); ++busy)
                         pool->start([&poolFree] { (void)poolFree.tryAcquire(1, TestBudget(60000)); });
                 }),
                 EngineStatus::Cancelled);
        poolFree.release(busy);
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        const int sent = int(slow.Envelopes().size());
        QVERIFY2(sent >= 1 && sent < 6, qPrintable(QString::number(sent)));
        if (scheduled) {
            QCOMPARE(ArchiveText("slow", "MailingStatus"), QStringLiteral("PAUSED"));
            QCOMPARE(ArchiveText("slow", "RecipientsPending").count(u'|'), 6 - sent);
        } else {
            QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 6 - sent);
            QCOMPARE(run.P().repliesSent, sent);
        }
        // The next run sends the rest: each message once.
        Run next;
        QCOMPARE(next.Go(), EngineStatus::Finished);
        QSet<QString> recipients;
        for (const QJsonObject& e : slow.Envelopes()) recipients.insert(e.value("rcpt_tos").toArray().first().toString());
        QCOMPARE(slow.Envelopes().size(), 6);
        QCOMPARE(recipients.size(), 6);
        if (scheduled) QCOMPARE(ArchiveText("slow", "MailingStatus"), QStringLiteral("OK"));
    }

    // A run whose scheduled mailing is cut off after some of its recipients, one of them
    // refused: after an end the user did not choose (the server vanished) the next run
    // sends to the recipients that run had not reached, and its refusal stays final (the
    // member's quality lowered once); after the user's cancel the next run sends to the
    // refused one again, as to every refused recipient of a paused mailing.
    void CutOffScheduledMailingContinues_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("the server vanished") << false;
        QTest::newRow("the user cancelled") << true;
    }
    void CutOffScheduledMailingContinues() {
        QFETCH(bool, cancel);
        UseMailbox("empty");
        App().ConfigDetails["ScheduledMailingsStatus"] = true;
        const QString refused = QStringLiteral("c1@example.org");
        QString pending;
        for (int i = 0; i < 8; ++i) {
            pending += QString("c%1@example.org|").arg(i);
            QVERIFY(MailDatabases::AddProfile(QString("c%1@example.org").arg(i), "C", "Ut", "News,OK,2024-01-01 00:00:00|"));
        }
        QVERIFY(AddArchiveRow("cut", "Cut", pending, QString()));
        const qsizetype logFrom = ReadLog().size();
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = QStringList{refused};
        SmtpTestServer::Options first = options;
        if (cancel)
            first.answerDelayMs = 200;
        else
            first.dieAfter = 4;  // gone when the fifth message begins
        SmtpTestServer cutting(certificates, first);
        QVERIFY2(cutting.Start(), qPrintable(cutting.Error()));
        App().ConfigDetails["SMTPPort"] = QString::number(cutting.Port());
        {
            Run run;
            const EngineStatus end = run.Go([&](Run& r) {
                if (cancel && r.P().mailing.recipientsSent >= 2) r.P().cancellationRequested = true;
            });
            QCOMPARE(end, cancel ? EngineStatus::Cancelled : EngineStatus::NetworkFailure);
        }
        QCOMPARE(ArchiveText("cut", "MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(ArchiveText("cut", "RecipientsFailed"), refused + u'|');
        const QStringList reached = Envelopes(cutting);
        SmtpTestServer next(certificates, options);
        QVERIFY2(next.Start(), qPrintable(next.Error()));
        App().ConfigDetails["SMTPPort"] = QString::number(next.Port());
        {
            Run run;
            QCOMPARE(run.Go(), EngineStatus::Finished);
            QCOMPARE(run.P().mailing.recipientsFailed, cancel ? 1 : 0);
        }
        // Every member delivered once, the refused one refused once or, after a cancel, twice.
        QStringList delivered = reached + Envelopes(next);
        delivered.sort();
        QStringList members = pending.split(u'|', Qt::SkipEmptyParts);
        members.removeOne(refused);
        QCOMPARE(delivered, members);
        QCOMPARE(ReadLog().mid(logFrom).count(QString("SocketSendMailsSelfService.ServerError: Mail service error (code 550: 5.1.1 <%1>")
                                                 .arg(refused)),
                 cancel ? 2 : 1);
        QCOMPARE(Quality(refused), cancel ? 30 : 40);
        QCOMPARE(Quality("c0@example.org"), 55);
        QCOMPARE(ArchiveText("cut", "MailingStatus"), QStringLiteral("OK"));
        QCOMPARE(ArchiveText("cut", "RecipientsFailed"), refused + u'|');
    }

    // SMTP down during the replies: 94, the replies stay queued, and the mails that were
    // handled are not acted on again by the next run, which sends the replies.
    void SmtpDownKeepsReplies() {
        UseMailbox("down");
        Mails({RawMail("anna@example.org", CommandSubject("*ShowProfile**")), Bounce(TagFor(kAnna), "anna@example.org")});
        LoopbackSocket closed;
        App().ConfigDetails["SMTPPort"] = QString::number(closed.Port());
        const qsizetype before = smtp->Envelopes().size();
        {
            Run run(3000);
            QCOMPARE(run.Go(), EngineStatus::NetworkFailure);
            QCOMPARE(run.P().smtp, SocketStatus::Failed);
        }
        QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 1);
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        // The line names the known cause first, not the general words.
        QVERIFY2(ReadLog().contains("WMain.SocketSendMailsSelfService.Error: Connection refused by "), qPrintable(ReadLog().right(600)));
        QVERIFY2(!ReadLog().contains("SocketSendMailsSelfService.Error: An unspecified network error occurred"),
                 qPrintable(ReadLog().right(600)));
        App().ConfigDetails["SMTPPort"] = QString::number(smtp->Port());
        Run second;
        QCOMPARE(second.Go(), EngineStatus::Finished);
        QCOMPARE(Envelopes(*smtp, before), QStringList({"anna@example.org"}));
        QCOMPARE(Quality(kAnna), 40);
        QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 0);
    }

    // Scheduled mailings due today: queued once a day and sent; a second run the same
    // day sends nothing. A paused mailing sends to its pending, then its failed
    // recipients, each address once; attachments from its container; coupon codes.
    void ScheduledMailings() {
        UseMailbox("scheduled");
        App().ConfigDetails["ScheduledMailingsStatus"] = true;
        QVERIFY(MailDatabases::AddProfile("c1@example.org", "C", "One", "News,OK,2024-01-01 00:00:00|"));
        for (const char* member : {"p1@example.org", "shared@example.org", "f1@example.org"})
            QVERIFY(MailDatabases::AddProfile(QLatin1String(member), "M", "Ember", "News,OK,2024-01-01 00:00:00|",
                                              "German"));  // members, but not of the English mailing due today
        QVERIFY(App().DBScheduler.Exec(
            "INSERT INTO Mailings (Identifier, TimeCode, Subject, MessageBodyText, MessageBodyHTML, TargetList, Language, "
            "Attachments, AdditionDate, UpdateDate) VALUES ('m1', '4.3', 'Due today', 'Hello <.FirstName>', '', 'News', "
            "'English', 'None', '2020-01-01 00:00:00', '2020-01-01 00:00:00')"));
        // A paused mailing with an attachment and coupons; "shared" stands in both lists.
        QTemporaryDir folder;
        {
            QFile file(folder.filePath("plan.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the plan");
        }
        const auto packed = PackedAttachments::PackAttachments(folder.path());
        QVERIFY(packed.has_value());
        QVERIFY(AddArchiveRow("paused", "Coupon <.CouponCode>", "p1@example.org|shared@example.org|",
                              "Shared@example.org|f1@example.org|", *packed));
        // A mailing whose container cannot be opened is skipped and stays paused.
        QVERIFY(AddArchiveRow("broken", "Broken", "p2@example.org|", "", QByteArray("PK\x03\x04 garbage")));
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(Envelopes(*smtp, before),
                 QStringList({"anna@example.org", "c1@example.org", "f1@example.org", "p1@example.org", "shared@example.org"}));
        QCOMPARE(ArchiveText("paused", "MailingStatus"), QStringLiteral("OK"));
        QCOMPARE(ArchiveText("paused", "RecipientsPending"), QString());
        QCOMPARE(ArchiveText("broken", "MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Extras WHERE MailingIDTag = 'paused'").toInt(), 3);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive WHERE MailingStatus = 'OK' AND Subject = 'Due today'")
                     .toInt(),
                 1);
        QString attached;
        for (const QJsonObject& e : smtp->Envelopes().mid(before))
            if (e.value("data").toString().contains("plan.txt")) attached += e.value("rcpt_tos").toArray().first().toString() + u' ';
        QCOMPARE(attached.split(u' ', Qt::SkipEmptyParts).size(), 3);
        QCOMPARE(App().DBScheduler.SelectValue("SELECT LastScheduledMailingsExecutionDate FROM Statistics").toString(),
                 ScheduledMailingsStamp(QDate(2026, 3, 4)));
        QVERIFY(run.P().scheduledSearchComplete);

        // The same day again: nothing is queued or sent but the broken one, still paused.
        const qsizetype after = smtp->Envelopes().size();
        Run again;
        QCOMPARE(again.Go(), EngineStatus::Finished);
        QVERIFY(again.P().scheduledSearchAlreadyDone);
        QCOMPARE(smtp->Envelopes().size(), after);
        QCOMPARE(Rows(App().DBMailArchive, "Archive"), 3);
    }

    // A paused scheduled mailing that a run sends on reaches only the pending recipients
    // who are still subscribed, unblocked members of its list; the others are marked in
    // the archive as not sent with the reason, and one whose list is gone sends nothing
    // and says so in the log.
    void ScheduledMailingReachesOnlyMembers() {
        UseMailbox("resumed");
        App().ConfigDetails["ScheduledMailingsStatus"] = true;
        const QString on = QStringLiteral("News,OK,2024-01-01 00:00:00|");
        QVERIFY(SelfServiceFixture::AddProfile("blocked2@example.org", "English", on, "BLOCKED"));
        QVERIFY(SelfServiceFixture::AddProfile("left@example.org", "English", "Sports,OK,2024-01-01 00:00:00|"));
        QVERIFY(SelfServiceFixture::AddProfile("nolists@example.org", "English", ""));
        QVERIFY(SelfServiceFixture::AddProfile("still@example.org", "English", on + "Old,OK,2024-01-01 00:00:00|"));
        // gone@ has no profile any more; still@ was refused once before.
        QVERIFY(AddArchiveRow("news", "News", "gone@example.org|blocked2@example.org|left@example.org|nolists@example.org|",
                              "still@example.org|"));
        QVERIFY(AddArchiveRow("old", "Old", "still@example.org|", ""));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET TargetList = 'Old' WHERE Identifier = 'old'"));
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(Envelopes(*smtp, before), QStringList({"still@example.org"}));
        const auto notSent = [](const QString& id) {
            QStringList marked;
            for (const DatabaseRow& r : App().DBMailArchive.Select(
                     "SELECT Recipient, Reason FROM RecipientsNotSent WHERE MailingIDTag = ? ORDER BY Recipient", {id}))
                marked << r.Text("Recipient") + u' ' + r.Text("Reason");
            return marked;
        };
        QCOMPARE(notSent("news"), QStringList({"blocked2@example.org BLOCKED", "gone@example.org DELETED",
                                                "left@example.org UNSUBSCRIBED", "nolists@example.org UNSUBSCRIBED"}));
        QCOMPARE(notSent("old"), QStringList({"still@example.org LISTDELETED"}));
        for (const char* id : {"news", "old"}) {
            QCOMPARE(ArchiveText(id, "MailingStatus"), QStringLiteral("OK"));
            QCOMPARE(ArchiveText(id, "RecipientsPending"), QString());
            QCOMPARE(ArchiveText(id, "RecipientsFailed"), QString());
            QCOMPARE(ArchiveText(id, "MailsTotal"), ArchiveText(id, "MailsSent"));
        }
        QCOMPARE(ArchiveText("news", "RecipientsSuccess"), QStringLiteral("still@example.org|"));
        QCOMPARE(ArchiveText("news", "MailsTotal"), QStringLiteral("5"));
        QCOMPARE(ArchiveText("old", "MailsTotal"), QStringLiteral("1"));
        QCOMPARE(Quality("blocked2@example.org"), 50);
        QVERIFY2(ReadLog().contains("The list Old of mailing old no longer exists"), qPrintable(ReadLog().right(1500)));
    }
};

QTEST_GUILESS_MAIN(RunTest)
#include "run_test.moc"
