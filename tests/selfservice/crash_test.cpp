// Crash safety of the self-service run: a child process (this program started with
// "--child") performs runs against the Dovecot and aiosmtpd test servers and is killed
// with SIGKILL at a moment of the run: after a random delay (the seed is printed), when
// the SMTP server has accepted its Nth message, or when the Nth mail has been handled.
// Or it kills itself at the Nth sync of a data file that a worker makes (a command
// mail's unit commits there, both files in the engine's order). It is then started again, with the program's start-up recovery, until one run
// finishes. Every mail's effect happened once, every reply and scheduled message reached
// the server, the only duplicate is the one message accepted at the kill, the queue and
// the mailbox are empty, the archive rows are "OK" and the day was queued once. A
// scheduled mailing with refusals killed in its run is continued by the next run without
// asking its refused recipients again (each one's quality changes once), while the
// user's "Resume delivery" still takes them.
#include "SelfServiceRunFixture.h"
#include "mail/MailDatabases.h"
#include "sending/RecipientMessage.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "selfservice/HandledMails.h"
#include "selfservice/SelfServiceClock.h"
#include "sending/SendJournal.h"
#include "storage/ArchiveMaintenance.h"
#include "storage/DatabaseCreation.h"
#include "support/CrashRuns.h"
#include "support/MailServers.h"
#include "support/SyncWatch.h"
#include "support/TestShare.h"
#include "sending/SendRun.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <csignal>

using namespace SelfServiceFixture;

namespace {
constexpr int kShowProfile = 4;   // profiles p0.. that ask for their data
constexpr int kBounced = 4;       // profiles b0.. whose returned mails arrive
constexpr int kSubscribers = 4;   // new addresses n0.. that subscribe
constexpr int kUnknown = 3;
constexpr int kQueued = 3;        // replies queued before the run
constexpr int kNewsReaders = 12;  // recipients of the scheduled mailing (with p*, b*)
constexpr int kLargeMailing = 300;  // recipients of the scheduled mailing with refusals, every tenth refused

const QList<QPair<QString, Database*>>& Files() {
    static const QList<QPair<QString, Database*>> files = {{"UserProfiles.db", &App().DBUserProfiles},
                                                           {"MailingLists.db", &App().DBMailingLists},
                                                           {"MailingLanguages.db", &App().DBMailingLanguages},
                                                           {"MailArchive.db", &App().DBMailArchive},
                                                           {"Scheduler.db", &App().DBScheduler}};
    return files;
}

void Settings(int popPort, const QString& user, int smtpPort) {
    MailDatabases::ResetSettings();
    Dictionary& c = App().ConfigDetails;
    c["CommandTokenSecret"] = Secret();
    c["AdminEMailAddress"] = "admin@example.org";
    c["SystemMailAccountAddress"] = "system@example.org";
    c["AllowProfileAccess"] = true;
    c["StrictSecurityRules"] = true;
    c["ForwardAllMails"] = false;
    c["ScheduledMailingsStatus"] = true;
    c["POPServerAddress"] = "127.0.0.1";
    c["POPPort"] = QString::number(popPort);
    c["POPConnectionMethod"] = 0;
    c["POPAuthenticationType"] = 0;
    c["POPUserName"] = user;
    c["POPPassword"] = "pw-" + user;
    c["SMTPServerAddress"] = "127.0.0.1";
    c["SMTPPort"] = QString::number(smtpPort);
    c["SMTPConnectionMethod"] = 0;
    c["SMTPUserName"] = QString();
    c["RemoteListActionAuthenticationPeriod"] = 1;
}

// The moment of every run, the child's included: the scheduled mailings are due on its
// day, whatever the clock says when the test runs (midnight may fall inside a row).
const QDateTime& RunMoment() {
    static const QDateTime moment = ParseSqlDateTime(QStringLiteral("2026-05-14 10:00:00"));
    return moment;
}
QString RunDayCode() { return QString("%1.%2").arg(RunMoment().date().day()).arg(RunMoment().date().month()); }

QString Address(const char* prefix, int i) { return QString("%1%2@example.org").arg(QLatin1String(prefix)).arg(i); }

// The child: the program's start-up recovery, then one run to its end; with killAtSync,
// killed at that sync of a data file on a worker, before the sync is made.
int Child(int popPort, const QString& user, int smtpPort, int killAtSync) {
    if (killAtSync > 0) {
        SyncWatch::Install();  // before the connections open
        static std::atomic<int> syncs{0};
        SyncWatch::SetOffThreadDataSyncHook([killAtSync] {
            if (++syncs == killAtSync) std::raise(SIGKILL);
        });
    }
    InitializeMailLibrary();
    SelfServiceClock::Set(RunMoment());
    App().DatabaseKey = BuiltinKey();
    for (const auto& [name, db] : Files())
        if (!db->Open(Paths::Databases() + u'/' + name, BuiltinKey())) return 2;
    if (!SendJournal::Open(App().DatabaseKey) || !SendJournal::RecoverAll() || !PauseActiveMailings()) return 3;
    Settings(popPort, user, smtpPort);
    SelfServiceRunFixture::Run run;
    const EngineStatus status = run.Go();
    return status == EngineStatus::Finished && run.finished ? 0 : 1;
}

QByteArray Bounce(const QString& address) {
    const QString identifier = QStringLiteral("2026-01-02 03:04:05 ... 12345678987654");
    const QByteArray tag = (identifier + u' ' + CommandTokens::Make(address, "Returned", identifier)).toUtf8();
    QByteArray body;
    for (int i = 0; i < 40; ++i) body += "This is line " + QByteArray::number(i) + " of the report.\r\n";
    body += "\r\n--- The returned message ---\r\nTo: <" + address.toUtf8() + ">\r\nSubject: News\r\nX-MailerIDTag: " + tag + "\r\n";
    return RawMail("MAILER-DAEMON@mx.example.net", "Undelivered Mail Returned to Sender", body);
}
}  // namespace

class CrashTest : public QObject {
    Q_OBJECT
    TestCertificates m_certificates;
    std::unique_ptr<ScopedCaFile> m_ca;
    std::unique_ptr<Pop3TestServer> m_pop3;
    int m_trial = 0;

    // The data files made and opened, without their sample rows; the settings of a run
    // of the mailbox user.
    bool OpenEmptyFiles(const QString& user) {
        InitializeMailLibrary();
        App().DatabaseKey = BuiltinKey();
        QDir().mkpath(Paths::Databases());
        for (const auto& [name, db] : Files()) {
            const QString path = Paths::Databases() + u'/' + name;
            if (!CreateDatabase(name, path, BuiltinKey()) || !db->Open(path, BuiltinKey())) return false;
        }
        for (const char* sql : {"DELETE FROM UserProfiles", "DELETE FROM Lists", "DELETE FROM Languages",
                                "DELETE FROM Archive; DELETE FROM Extras; DELETE FROM CommandMails"})
            for (Database* db : {&App().DBUserProfiles, &App().DBMailingLists, &App().DBMailingLanguages, &App().DBMailArchive})
                (void)ProfileRowsByHand::Exec(*db, QString::fromLatin1(sql));  // each file holds one of the tables
        Settings(m_pop3->Port(), user, 0);
        return App().DBScheduler.Exec("DELETE FROM Mailings") && HandledMails::EnsureTable(App().DBMailArchive);
    }

    void Prepare(const QString& user) {
        QVERIFY(OpenEmptyFiles(user));
        QVERIFY(AddLanguage("English", true));
        QVERIFY(App().DBMailingLanguages.Exec(
            "UPDATE Languages SET SystemSubject = 'System reply', SystemMessageBody = 'Errors: <.CommandErrors>', "
            "OptInSubject = 'Please confirm', OptInMessageBody = 'Confirm: <.OptInConfirmLink>', "
            "ProfileDataSubject = 'Your profile', ProfileDataMessageBody = '<.BasicProfileText>'"));
        QVERIFY(MailDatabases::AddList("News", "News"));
        for (int i = 0; i < kShowProfile; ++i) QVERIFY(AddProfile(Address("p", i), "English", "News,OK,2024-01-01 00:00:00|"));
        for (int i = 0; i < kBounced; ++i) QVERIFY(AddProfile(Address("b", i), "English", "News,OK,2024-01-01 00:00:00|"));
        for (int i = kShowProfile + kBounced; i < kNewsReaders; ++i)
            QVERIFY(AddProfile(Address("r", i), "English", "News,OK,2024-01-01 00:00:00|"));
        for (int i = 0; i < kQueued; ++i) {
            const OutgoingMessage m = BuildEmailMessage(Address("q", i), "Queued", "Body", QString(), false);
            QVERIFY(App().DBMailArchive.Exec("INSERT INTO CommandMails (Identifier, RawMessage, AdditionDate) VALUES (?, ?, ?)",
                                             {m.MailerIDTag(), QString::fromUtf8(m.ToBytes()), SqlDateTimeNow()}));
        }
        QVERIFY(App().DBScheduler.Exec(
            "INSERT INTO Mailings (Identifier, TimeCode, Subject, MessageBodyText, MessageBodyHTML, TargetList, Language, "
            "Attachments, AdditionDate, UpdateDate) VALUES ('m1', ?, 'Scheduled', 'Hello <.FirstName>', '', 'News', "
            "'English', 'None', '2020-01-01 00:00:00', '2020-01-01 00:00:00')",
            {RunDayCode()}));
        // The mailbox: profile requests, returned mails, subscriptions and unknown mails, mixed.
        QList<QByteArray> mails;
        for (int i = 0; i < kShowProfile; ++i) mails << RawMail(Address("p", i).toUtf8(), CommandSubject("*ShowProfile**"));
        for (int i = 0; i < kBounced; ++i) mails << Bounce(Address("b", i));
        for (int i = 0; i < kSubscribers; ++i)
            mails << RawMail(Address("n", i).toUtf8(),
                             CommandSubject("*SubscribeList*News**Ms\tNina\tNew\tc\td\te\tf\tg\th\tEnglish"));
        for (int i = 0; i < kUnknown; ++i) mails << RawMail(Address("u", i).toUtf8(), "Hello");
        QRandomGenerator shuffle{quint32(m_trial)};
        for (qsizetype i = mails.size() - 1; i > 0; --i) mails.swapItemsAt(i, shuffle.bounded(int(i + 1)));
        for (const QByteArray& mail : mails) QVERIFY(m_pop3->AddMessage(user, mail));
        for (const auto& file : Files()) file.second->Close();
    }

    // The files of a run whose only work is a scheduled mailing due on the run's day to the list
    // "News" (kLargeMailing members at quality 50); returns its recipients.
    QStringList PrepareScheduledMailing(const QString& user) {
        QStringList addresses;
        bool ok = OpenEmptyFiles(user) && AddLanguage("English", true) && MailDatabases::AddList("News", "News") &&
                  App().DBUserProfiles.Begin();
        for (int i = 0; ok && i < kLargeMailing; ++i) {
            addresses << QString("s%1@example.org").arg(i, 3, 10, QChar('0'));
            ok = AddProfile(addresses.last(), "English", "News,OK,2024-01-01 00:00:00|");
        }
        ok = ok && App().DBUserProfiles.Commit() &&
             App().DBScheduler.Exec(
                 "INSERT INTO Mailings (Identifier, TimeCode, Subject, MessageBodyText, MessageBodyHTML, TargetList, "
                 "Language, Attachments, AdditionDate, UpdateDate) VALUES ('m1', ?, 'Scheduled', 'Hello', '', 'News', "
                 "'English', 'None', '2020-01-01 00:00:00', '2020-01-01 00:00:00')",
                 {RunDayCode()});
        for (const auto& file : Files()) file.second->Close();
        return ok ? addresses : QStringList();
    }

    // One trial: the run is killed at the moment, then restarted until one finishes.
    void KillAndRestart(int afterEnvelopes, int afterHandled, int delayMs, int atSync = 0) {
        const QString user = QString("t%1").arg(m_trial);
        TestHome home;
        Prepare(user);
        if (QTest::currentTestFailed()) return;
        SmtpTestServer smtp(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
        const QStringList arguments{"--child", QString::number(m_pop3->Port()), user, QString::number(smtp.Port())};
        const QStringList first = atSync > 0 ? arguments + QStringList{QString::number(atSync)} : arguments;

        Database probe;  // counts the handled mails while the child runs
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer started;
        started.start();
        child.start(QCoreApplication::applicationFilePath(), first);
        QVERIFY(child.waitForStarted());
        // These waits only choose the moment of the kill: one that runs out kills later,
        // which is a moment like any other, so their outcome is not checked.
        if (afterEnvelopes >= 0) {
            static_cast<void>(QTest::qWaitFor([&] { return smtp.Envelopes().size() >= afterEnvelopes || child.state() == QProcess::NotRunning; }, TestBudget(60000)));
        } else if (afterHandled >= 0) {
            // The child may hold the file locked for a moment while it starts; the probe's
            // first read of its opening would find it busy.
            QVERIFY(QTest::qWaitFor([&] { return probe.Open(Paths::Databases() + "/MailArchive.db", BuiltinKey()); },
                                    TestBudget(60000)));
            static_cast<void>(QTest::qWaitFor([&] {
                return probe.SelectValue("SELECT COUNT(*) FROM HandledMails").toInt() >= afterHandled ||
                       child.state() == QProcess::NotRunning;
            }, TestBudget(60000)));
            probe.Close();
        } else {
            static_cast<void>(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, delayMs));
        }
        const bool killed = child.state() != QProcess::NotRunning || child.exitStatus() == QProcess::CrashExit;
        if (atSync > 0) QVERIFY2(child.exitStatus() == QProcess::CrashExit, "the child reached no such sync");
        qInfo("%s after %lld ms", killed ? "killed" : "finished unkilled", started.elapsed());
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            QVERIFY(child.waitForFinished(TestBudget(10000)));
        }
        if (atSync > 0) {
            // The kill fell among the mails' units: some of them are still to be handled.
            Database left;
            QVERIFY(left.Open(Paths::Databases() + "/MailArchive.db", BuiltinKey()));
            QVERIFY(left.SelectValue("SELECT COUNT(*) FROM HandledMails").toInt() <
                    kShowProfile + kBounced + kSubscribers + kUnknown);
        }
        // Started again until one run finishes.
        int finished = killed ? -1 : child.exitCode();
        for (int attempt = 0; finished != 0 && attempt < 5; ++attempt) {
            QProcess again;
            again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            again.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(again.waitForFinished(TestBudget(120000)));
            finished = again.exitCode();
        }
        QCOMPARE(finished, 0);

        App().DatabaseKey = BuiltinKey();
        for (const auto& [name, db] : Files()) QVERIFY(db->Open(Paths::Databases() + u'/' + name, BuiltinKey()));
        // What the SMTP server received: recipient and subject of each message.
        QHash<QString, int> received;
        for (const QJsonObject& e : smtp.Envelopes()) {
            const QString data = e.value("data").toString();
            const qsizetype at = data.indexOf("\nSubject: ");
            const QString subject = data.mid(at + 10, data.indexOf(u'\n', at + 10) - at - 10).trimmed();
            for (const QJsonValue& r : e.value("rcpt_tos").toArray()) ++received[r.toString().toLower() + u'|' + subject];
        }
        QStringList expected;
        for (int i = 0; i < kShowProfile; ++i) expected << Address("p", i) + "|Your profile";
        for (int i = 0; i < kSubscribers; ++i) expected << Address("n", i) + "|Please confirm";
        for (int i = 0; i < kQueued; ++i) expected << Address("q", i) + "|Queued";
        for (int i = 0; i < kShowProfile; ++i) expected << Address("p", i) + "|Scheduled";
        for (int i = 0; i < kBounced; ++i) expected << Address("b", i) + "|Scheduled";
        for (int i = kShowProfile + kBounced; i < kNewsReaders; ++i) expected << Address("r", i) + "|Scheduled";
        int duplicates = 0;
        for (const QString& key : expected) {
            QVERIFY2(received.value(key) >= 1, qPrintable("never sent: " + key));
            duplicates += received.value(key) - 1;
        }
        for (auto it = received.cbegin(); it != received.cend(); ++it)
            QVERIFY2(expected.contains(it.key()), qPrintable("unexpected: " + it.key()));
        QVERIFY2(duplicates <= (killed ? 1 : 0), qPrintable(QString("%1 duplicates").arg(duplicates)));

        // Each mail's effect once: a returned mail costs 10 once and the delivered
        // scheduled message adds 5 once (50 - 10 + 5), whatever moment the kill fell on:
        // what the send's batches had not committed, the recovery applies.
        for (int i = 0; i < kBounced; ++i) {
            const int quality = App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?",
                                                                 {Address("b", i)}).toInt();
            QVERIFY2(quality == 45, qPrintable(QString::number(quality)));
        }
        // One subscription each.
        for (int i = 0; i < kSubscribers; ++i) {
            const QString lists = App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?",
                                                                   {Address("n", i)}).toString();
            QVERIFY2(lists.startsWith("News,OPTIN,") && lists.count(u'|') == 1, qPrintable(lists));
        }
        QCOMPARE(m_pop3->MessagesInMailbox(user), 0);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(), 0);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(), 1);  // the day queued once
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT MailingStatus FROM Archive").toString(), QString("OK"));
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(App().DBUserProfiles.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        for (const auto& file : Files()) file.second->Close();
        SendJournal::Close();
    }

    // A scheduled mailing whose run is killed once the server has accepted afterEnvelopes
    // messages, past some refusals; then the next start's recovery and the continuation:
    // the next self-service run (byUser false) or the user's "Resume delivery".
    void KillScheduledSendAndContinue(int trial, int afterEnvelopes, bool byUser) {
        const QString user = QString("t%1").arg(trial);
        TestHome home;
        const QStringList addresses = PrepareScheduledMailing(user);
        QCOMPARE(addresses.size(), kLargeMailing);
        QStringList refused;
        for (int i = 9; i < kLargeMailing; i += 10) refused << addresses.at(i);
        // Each message a few milliseconds late: the send goes some 3,000 messages a second, and
        // a kill near the end would otherwise land after the last message of the run.
        SmtpTestServer smtp(m_certificates, SmtpTestServer::Options{.tls = false, .refuse = refused, .answerDelayMs = 5});
        QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
        const QStringList arguments{"--child", QString::number(m_pop3->Port()), user, QString::number(smtp.Port())};

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForStarted());
        // Only the kill's moment: a wait that runs out kills later, a moment like any other.
        static_cast<void>(QTest::qWaitFor(
            [&] { return smtp.Envelopes().size() >= afterEnvelopes || child.state() == QProcess::NotRunning; },
            TestBudget(60000)));
        QVERIFY2(child.state() != QProcess::NotRunning, "the run ended before the kill");
        child.kill();
        QVERIFY(child.waitForFinished(TestBudget(10000)));

        // The next start: the cut-off send is settled, its mailing paused, refusals recorded.
        App().DatabaseKey = BuiltinKey();
        for (const auto& [name, db] : Files()) QVERIFY(db->Open(Paths::Databases() + u'/' + name, BuiltinKey()));
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QVERIFY(SendJournal::RecoverAll());
        QVERIFY(PauseActiveMailings());
        const auto rows = App().DBMailArchive.Select(
            "SELECT Identifier, RecipientsPending, RecipientsFailed, MailingStatus FROM Archive");
        QCOMPARE(rows.size(), 1);
        const QString mailing = rows.first().Text("Identifier");
        const QStringList refusedBefore = rows.first().Text("RecipientsFailed").split(u'|', Qt::SkipEmptyParts);
        QVERIFY2(!refusedBefore.isEmpty(), "the kill came before the first refusal");
        QVERIFY(!rows.first().Text("RecipientsPending").isEmpty());
        QCOMPARE(rows.first().Text("MailingStatus"), QString("PAUSED"));

        if (byUser) {
            // The archive page's resume: the pending and then every refused recipient.
            Settings(m_pop3->Port(), user, smtp.Port());
            Run run(smtp.Port());
            SendRequest request;
            request.source = SendSource::Archive;
            request.archiveId = mailing;
            QCOMPARE(run.Go(request), EngineStatus::Finished);
            for (const auto& file : Files()) file.second->Close();
            SendJournal::Close();
        } else {
            for (const auto& file : Files()) file.second->Close();
            SendJournal::Close();
            QProcess again;
            again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            again.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(again.waitForFinished(TestBudget(120000)));
            QCOMPARE(again.exitCode(), 0);
        }

        for (const auto& [name, db] : Files()) QVERIFY(db->Open(Paths::Databases() + u'/' + name, BuiltinKey()));
        const auto after = App().DBMailArchive.Select(
            "SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed, MailingStatus FROM Archive");
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().Text("MailingStatus"), QString("OK"));
        QCOMPARE(after.first().Text("RecipientsPending"), QString());
        QStringList failed = after.first().Text("RecipientsFailed").split(u'|', Qt::SkipEmptyParts);
        failed.sort();
        QCOMPARE(failed, refused);
        // Every other recipient got the message, one of them at most twice (the one on
        // the wire at the kill).
        QHash<QString, int> received;
        for (const QJsonObject& e : smtp.Envelopes())
            for (const QJsonValue& r : e.value("rcpt_tos").toArray()) ++received[r.toString()];
        QCOMPARE(received.size(), kLargeMailing - refused.size());
        int duplicates = 0;
        for (int count : std::as_const(received)) duplicates += count - 1;
        QVERIFY2(duplicates <= 1, qPrintable(QString::number(duplicates)));
        // Each delivery raised the quality once, each refusal lowered it once; only the
        // user's resume asks the refused ones of the cut-off run again (and they lose
        // another 10).
        int twice = 0, wrong = 0;
        QString example;
        for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT EMailAddress, ProfileQuality FROM UserProfiles")) {
            const QString address = row.Text("EMailAddress");
            const int quality = row.Value("ProfileQuality").toInt();
            const bool refusedTwice = byUser && refusedBefore.contains(address);
            const int expected = !refused.contains(address) ? 55 : refusedTwice ? 30 : 40;
            if (quality == 30) ++twice;
            if (quality == expected) continue;
            if (++wrong == 1) example = QString("%1: %2 instead of %3").arg(address).arg(quality).arg(expected);
        }
        const QString where = QString("killed after %1 messages, %2 refused before the kill; %3 of %4 refused at 30")
                                  .arg(afterEnvelopes)
                                  .arg(refusedBefore.size())
                                  .arg(twice)
                                  .arg(refused.size());
        QVERIFY2(wrong == 0, qPrintable(QString("%1 qualities wrong (%2), %3").arg(wrong).arg(example, where)));
        QCOMPARE(App().DBUserProfiles.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        for (const auto& file : Files()) file.second->Close();
        qInfo("%s", qPrintable(where));
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
        m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
        m_pop3 = std::make_unique<Pop3TestServer>(m_certificates);
        for (int i = 0; i < 50; ++i) m_pop3->AddUser(QString("t%1").arg(i), QString("pw-t%1").arg(i));
        QVERIFY2(m_pop3->Start(), qPrintable(m_pop3->Error()));
    }
    // Each trial has its number (its mailbox t<n> and the order of its mails) in the
    // column "trial", the same whichever share of the trials a process runs.
    void KillAtMoments_data() {
        QTest::addColumn<int>("trial");
        QTest::addColumn<int>("afterEnvelopes");
        QTest::addColumn<int>("afterHandled");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("atSync");
        TestShare share = TestShare::FromEnvironment();
        const auto row = [&share](const QString& name, int afterEnvelopes, int afterHandled, int delayMs, int atSync = 0) {
            const int trial = share.Offered() + 1;
            if (share.Offer(name))
                QTest::newRow(qPrintable(name)) << trial << afterEnvelopes << afterHandled << delayMs << atSync;
        };
        row("no kill", -1, -1, TestBudget(60000));
        for (int n : {1, 3, 7, 12, 20}) row(QString("after message %1 accepted").arg(n), n, -1, 0);
        for (int n : {1, 6, 14}) row(QString("after mail %1 handled").arg(n), -1, n, 0);
        // Within the first units' commits: before the profile file's sync, between the two
        // files' syncs, and in a later unit.
        for (int n : {1, 2, 3, 7}) row(QString("at a worker's data sync %1").arg(n), -1, -1, TestBudget(60000), n);
        const quint32 seed = CrashSeed();
        QRandomGenerator random(seed);
        for (int i = 0; i < 20; ++i) {
            const int delay = random.bounded(10, 1800);
            row(QString("random %1: %2 ms").arg(i).arg(delay), -1, -1, delay);
        }
        share.Report("the kill moments");
    }
    void KillAtMoments() {
        QFETCH(int, trial);
        QFETCH(int, afterEnvelopes);
        QFETCH(int, afterHandled);
        QFETCH(int, delayMs);
        QFETCH(int, atSync);
        m_trial = trial;
        KillAndRestart(afterEnvelopes, afterHandled, delayMs, atSync);
    }

    // A scheduled mailing with refusals killed in its run: the next self-service run
    // sends only to the recipients the cut-off run had not reached, so each refused
    // recipient loses quality once; the user's "Resume delivery" still asks the refused
    // ones again. Each row has a mailbox of its own (t40 ...).
    void continuationAfterAKillRefusesNobodyTwice_data() {
        QTest::addColumn<int>("trial");
        QTest::addColumn<int>("afterEnvelopes");
        QTest::addColumn<bool>("byUser");
        QTest::newRow("killed after the first refusals") << 40 << 15 << false;
        QTest::newRow("killed mid-run") << 41 << kLargeMailing / 2 << false;
        QTest::newRow("killed near the end") << 42 << kLargeMailing * 8 / 10 << false;
        QTest::newRow("killed mid-run, the user's resume") << 43 << kLargeMailing / 2 << true;
    }
    void continuationAfterAKillRefusesNobodyTwice() {
        QFETCH(int, trial);
        QFETCH(int, afterEnvelopes);
        QFETCH(bool, byUser);
        KillScheduledSendAndContinue(trial, afterEnvelopes, byUser);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == "--child")
        return Child(QByteArray(argv[2]).toInt(), QString::fromLatin1(argv[3]), QByteArray(argv[4]).toInt(),
                     argc >= 6 ? QByteArray(argv[5]).toInt() : 0);
    CrashTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "crash_test.moc"
