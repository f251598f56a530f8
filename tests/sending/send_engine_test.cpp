// The send engine over real encrypted database files and the aiosmtpd test server on
// loopback: recipient selection, the archive row and recipient journal as queue,
// resumes, coupons, failures and cancels, previews and the progress text.
#include "mail/MailDatabases.h"
#include "mail/OutgoingMessage.h"
#include "platform/ProgramLog.h"
#include "transport/ConnectionFailures.h"
#include "platform/CooperativeThread.h"
#include "platform/DateTimes.h"
#include "platform/Localized.h"
#include "sending/QualityMarks.h"
#include "sending/RecipientSelection.h"
#include "sending/SendEngine.h"
#include "sending/SendJournal.h"
#include "sending/SendProgressText.h"
#include "sending/SettleRun.h"
#include "storage/ArchiveRecipientNotes.h"
#include "storage/MyLog.h"
#include "storage/ProfileChangeLog.h"
#include "values/ValueForms.h"
#include "storage/SendJournalCheckpoints.h"
#include "support/MailServers.h"
#include "support/HeldJournalSync.h"
#include "support/LockProbe.h"
#include "support/PowerCut.h"
#include "support/StatementTrace.h"
#include "support/SyncWatch.h"
#include "support/TestShare.h"
#include "SendRun.h"

#include <gmime/gmime.h>
#include "mail/MimeParts.h"
#include "support/ProfileRowsByHand.h"

#include <QJsonArray>
#include <QSet>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct ArchiveRow {
    QString pending, success, failed, total, sent, status;
};

ArchiveRow Row(const QString& id) {
    const auto rows = App().DBMailArchive.Select(
        QStringLiteral("SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, "
                       "MailingStatus FROM Archive WHERE Identifier = ?"),
        {id});
    if (rows.isEmpty()) return {};
    const DatabaseRow& r = rows.first();
    return {r.Text("RecipientsPending"), r.Text("RecipientsSuccess"), r.Text("RecipientsFailed"),
            r.Text("MailsTotal"),        r.Text("MailsSent"),         r.Text("MailingStatus")};
}

int Quality(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?", {address}).toInt();
}

// The decoded text parts of a message by their type.
QHash<QByteArray, QByteArray> Leaves(GMimeObject* object) {
    QHash<QByteArray, QByteArray> leaves;
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            leaves.insert(Leaves(g_mime_multipart_get_part(multipart, i)));
        return leaves;
    }
    leaves.insert(MimeType(object), Content(object));
    return leaves;
}

int JournalRows() { return SendJournal::Connection().SelectValue("SELECT COUNT(*) FROM Journal").toInt(); }

// The servers' replies to the mailing's refused recipients in the archive: "address: reply".
QStringList Refusals(const QString& id) {
    bool ok = false;
    QStringList out;
    for (const auto& [address, reply] :
         ArchiveRecipientNotes::Read(App().DBMailArchive, ArchiveRecipientNotes::kRefused, id, &ok))
        out << address + QStringLiteral(": ") + reply;
    if (!ok) out << QStringLiteral("(not read)");
    return out;
}

// The runs that have quality marks.
QStringList MarkedRuns() {
    QStringList runs;
    for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT DISTINCT Run FROM SendQualityMarks ORDER BY Run"))
        runs << row.Text("Run");
    return runs;
}

// The reason a mailbox name beyond ASCII is not sent to a server without SMTPUTF8.
const QString kNoSmtpUtf8 =
    "The mail server takes no address with characters beyond ASCII (it does not offer SMTPUTF8).";

QStringList Recipients(const SmtpTestServer& server) {
    QStringList out;
    for (const QJsonObject& e : server.Envelopes())
        for (const QJsonValue& r : e.value("rcpt_tos").toArray()) out << r.toString();
    return out;
}

SendRequest NewMailing(const QString& subject = QStringLiteral("Hello <.FirstName>")) {
    SendRequest r;
    r.source = SendSource::Mailing;
    r.subject = subject;
    r.bodyText = QStringLiteral("Dear <.FirstName>, news for you.");
    r.bodyHtml = QStringLiteral("<p>Dear <.FirstName></p>");
    r.targetList = QStringLiteral("News");
    r.language = QStringLiteral("English");
    return r;
}

SendRequest Resume(const QString& id) {
    SendRequest r;
    r.source = SendSource::Archive;
    r.archiveId = id;
    return r;
}

// Where the progress's counters disagree with each other at a moment a window may read
// them (each recipient counted once: pending, delivered or refused); empty when they agree.
QStringList CounterDrift(const SendEngine& e) {
    if (!e.Progress) return {QStringLiteral("no run")};
    const SendProgress& p = *e.Progress;
    if (!p.recipientsTotal) {
        if (p.recipientsPending != 0 || p.recipientsSent != 0 || p.recipientsFailed != 0)
            return {QStringLiteral("counters before the recipients were chosen")};
        return {};
    }
    if (p.recipientsPending + p.recipientsSent + p.recipientsFailed != *p.recipientsTotal || p.recipientsPending < 0)
        return {QStringLiteral("%1 pending + %2 sent + %3 refused of %4")
                    .arg(p.recipientsPending)
                    .arg(p.recipientsSent)
                    .arg(p.recipientsFailed)
                    .arg(*p.recipientsTotal)};
    return {};
}
}  // namespace

class SendEngineTest : public QObject {
    Q_OBJECT
    TestHome* m_home = nullptr;
    MailDatabases* m_db = nullptr;
    TestCertificates m_certificates;
    QStringList m_log;

    void Profiles(const QList<QPair<QString, QString>>& profiles, const QString& language = "English") {
        for (const auto& [address, lists] : profiles) QVERIFY(MailDatabases::AddProfile(address, "F", "L", lists, language));
    }

    // The profiles a@x.org and b@x.org, members of News, and a mailing to them that is being sent.
    bool TwoRecipientsOnTheirWay(const QString& id) {
        for (const char* address : {"a@x.org", "b@x.org"})
            if (!MailDatabases::AddProfile(address, "F", "L", "News,OK,x|", "English")) return false;
        return App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES (?, 'Hi', 'Text', '', 'None', 'News', 'English', "
            "'a@x.org|b@x.org|', '', '', '2', '0', 'USER', 'ACTIVE', '2024-01-01 00:00:00')",
            {id});
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
        SyncWatch::Install();  // before the connections open
        PowerCut::Install();
        m_home = new TestHome;
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QCOMPARE(SendJournal::Connection().SelectValue("PRAGMA journal_mode").toString(), QString("wal"));
        ProgramLog::SetWriter([this](const QString&, const QString& m) { m_log << m; });
        QVERIFY(MyLog::Rotate());
    }
    void init() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive; DELETE FROM Extras; DELETE FROM RecipientsNotSent"));
        (void)App().DBMailArchive.Exec("DELETE FROM InterruptedSends");  // made with the first cut run's record
        (void)App().DBMailArchive.Exec("DELETE FROM RecipientsRefused");  // made with the first refusal's reply
        // The list the mailings go to; a resume sends only to its members.
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
        QVERIFY(MailDatabases::AddList("News", "News"));
        App().ConfigDetails["SMTPConnectionMethod"] = 0;
        App().ConfigDetails["SMTPAuthenticationType"] = 0;
        App().ConfigDetails["SMTPUserName"] = "";
        App().ConfigDetails["SMTPPassword"] = "";
        App().ConfigDetails["AdminEMailAddress"] = "admin@example.org";
        QDir(Paths::Workspace() + "/ActiveMailing/Attachments").removeRecursively();
    }
    void cleanupTestCase() {
        SendJournal::Close();
        delete m_db;
        delete m_home;
    }

    void selection_data() {
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("selected");
        QTest::newRow("OK first") << "News,OK,2023-01-05 10:00:00|" << "English" << "OK" << true;
        QTest::newRow("OPTOUT after another") << "Other,OK,x|News,OPTOUT,x|" << "English" << "OK" << true;
        QTest::newRow("OPTIN") << "News,OPTIN,x|" << "English" << "OK" << false;
        QTest::newRow("other language") << "News,OK,x|" << "German" << "OK" << false;
        QTest::newRow("status not OK") << "News,OK,x|" << "English" << "BLOCKED" << false;
        QTest::newRow("status ok lower case") << "News,OK,x|" << "English" << "ok" << true;
        QTest::newRow("head label") << "Newsletter,OK,x|" << "English" << "OK" << false;
        QTest::newRow("tail label") << "MyNews,OK,x|" << "English" << "OK" << false;
        QTest::newRow("other letter case") << "news,OK,x|" << "English" << "OK" << false;
    }
    void selection() {
        QFETCH(QString, lists);
        QFETCH(QString, language);
        QFETCH(QString, status);
        QFETCH(bool, selected);
        QVERIFY(MailDatabases::AddProfile("a@example.org", "A", "L", lists, language));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET ProfileStatus = ?", {status}));
        bool ok = false;
        QCOMPARE(RecipientSelection::Recipients("News", "English", &ok), selected ? QStringList{"a@example.org"} : QStringList{});
        QVERIFY(ok);
    }

    // All delivered, one refusal, then the resume after the refusal is lifted; one
    // connection per run; quality, counters and an empty journal after each run.
    void refusalThenResume() {
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}, {"c@example.org", "News,OPTOUT,x|"},
                  {"z@example.org", "Other,OK,x|"}});
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = {"b@example.org"};
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        m_log.clear();
        QCOMPARE(run.Go(NewMailing()), EngineStatus::Finished);
        const QString id = run.engine.Request().archiveId;
        const QStringList got = Recipients(server);
        QCOMPARE(QSet<QString>(got.begin(), got.end()), QSet<QString>({"a@example.org", "c@example.org"}));
        QSet<int> ports;
        for (const QJsonObject& e : server.Envelopes()) ports.insert(e.value("peer_port").toInt());
        QCOMPARE(ports.size(), 1);
        ArchiveRow row = Row(id);
        QCOMPARE(row.pending, QString());
        QCOMPARE(row.failed, QString("b@example.org|"));
        QCOMPARE(row.success.count('|'), 2);
        QCOMPARE(row.total, QString("3"));
        QCOMPARE(row.sent, QString("3"));
        QCOMPARE(row.status, QString("OK"));
        QCOMPARE(run.settled, QString("OK"));
        QCOMPARE(JournalRows(), 0);
        QCOMPARE(Quality("a@example.org"), 55);
        QCOMPARE(Quality("b@example.org"), 40);
        QCOMPARE(Quality("z@example.org"), 50);
        // The server's reply to the refused recipient, kept for the delivery report.
        QCOMPARE(Refusals(id), QStringList{"b@example.org: 550 5.1.1 <b@example.org>: Recipient address rejected"});
        // The run's changes are marked as applied under its name, which its journal no
        // longer holds: the next send's first batch removes them.
        const QStringList firstRuns = MarkedRuns();
        QCOMPARE(firstRuns.size(), 1);
        const QString logged = ReadTextFile(MyLog::LogFilePath(0));
        QVERIFY2(logged.contains("WMain.SocketSendMailing.ServerError: Mail service error (code 550: "), qPrintable(logged.right(500)));

        SmtpTestServer healed(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(healed.Start(), qPrintable(healed.Error()));
        Run again(healed.Port());
        QCOMPARE(again.Go(Resume(id)), EngineStatus::Finished);
        QCOMPARE(Recipients(healed), QStringList{"b@example.org"});
        row = Row(id);
        QCOMPARE(row.failed, QString());
        QCOMPARE(row.success.count('|'), 3);
        QCOMPARE(row.total, QString("3"));
        QCOMPARE(row.status, QString("OK"));
        QCOMPARE(Quality("b@example.org"), 45);
        const QStringList runs = MarkedRuns();
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs != firstRuns);
    }

    // A resume sends only to the pending recipients who are still subscribed, unblocked
    // members of the mailing's list; everyone else who withdrew after the pause is marked
    // in the archive as not sent with the reason, and the row's counts add up.
    void resumeSendsOnlyToMembers_data() {
        QTest::addColumn<QString>("change");      // what happened to b (or the list) after the pause
        QTest::addColumn<QStringList>("receive");  // who gets the resumed mailing
        QTest::addColumn<QStringList>("notSent");  // "address reason" of the recipients marked not sent
        QTest::addColumn<QString>("logged");      // the log's account of them (empty: none)
        const QString account = "WMain.SendMailing: %1 pending recipient(s) of mailing R1 are marked as not sent (%2).";
        QTest::newRow("deleted") << "DELETE FROM UserProfiles WHERE EMailAddress = 'b@example.org'"
                                 << QStringList{"a@example.org"} << QStringList{"b@example.org DELETED"}
                                 << account.arg(1).arg("profile deleted: 1");
        QTest::newRow("blocked") << "UPDATE UserProfiles SET ProfileStatus = 'BLOCKED' WHERE EMailAddress = 'b@example.org'"
                                 << QStringList{"a@example.org"} << QStringList{"b@example.org BLOCKED"}
                                 << account.arg(1).arg("profile blocked: 1");
        QTest::newRow("disabled") << "UPDATE UserProfiles SET ProfileStatus = 'DISABLED' WHERE EMailAddress = 'b@example.org'"
                                  << QStringList{"a@example.org"} << QStringList{"b@example.org DISABLED"}
                                  << account.arg(1).arg("profile disabled: 1");
        QTest::newRow("unsubscribed")
            << "UPDATE UserProfiles SET SubscribedLists = 'Other,OK,x|' WHERE EMailAddress = 'b@example.org'"
            << QStringList{"a@example.org"} << QStringList{"b@example.org UNSUBSCRIBED"}
            << account.arg(1).arg("no longer subscribed to the list News: 1");
        QTest::newRow("opt-in again, not confirmed")
            << "UPDATE UserProfiles SET SubscribedLists = 'News,OPTIN,x|' WHERE EMailAddress = 'b@example.org'"
            << QStringList{"a@example.org"} << QStringList{"b@example.org UNSUBSCRIBED"}
            << account.arg(1).arg("no longer subscribed to the list News: 1");
        QTest::newRow("list removed from the profile")
            << "UPDATE UserProfiles SET SubscribedLists = '' WHERE EMailAddress = 'b@example.org'"
            << QStringList{"a@example.org"} << QStringList{"b@example.org UNSUBSCRIBED"}
            << account.arg(1).arg("no longer subscribed to the list News: 1");
        QTest::newRow("deleted and blocked")
            << "DELETE FROM UserProfiles WHERE EMailAddress = 'a@example.org'; "
               "UPDATE UserProfiles SET ProfileStatus = 'BLOCKED' WHERE EMailAddress = 'b@example.org'"
            << QStringList{} << QStringList{"a@example.org DELETED", "b@example.org BLOCKED"}
            << account.arg(2).arg("profile deleted: 1, profile blocked: 1");
        QTest::newRow("list deleted")
            << "DELETE FROM Lists WHERE Label = 'News'" << QStringList{}
            << QStringList{"a@example.org LISTDELETED", "b@example.org LISTDELETED"}
            << "WMain.SendMailing: The list News of mailing R1 no longer exists: its 2 pending recipient(s) are marked "
               "as not sent.";
        QTest::newRow("still subscribed") << "" << QStringList{"a@example.org", "b@example.org"} << QStringList{}
                                          << QString();
        QTest::newRow("still subscribed, address in another letter case")
            << "UPDATE UserProfiles SET EMailAddress = 'B@Example.org' WHERE EMailAddress = 'b@example.org'"
            << QStringList{"a@example.org", "b@example.org"} << QStringList{} << QString();
    }
    void resumeSendsOnlyToMembers() {
        QFETCH(QString, change);
        QFETCH(QStringList, receive);
        QFETCH(QStringList, notSent);
        QFETCH(QString, logged);
        const qsizetype logStart = ReadTextFile(MyLog::LogFilePath(0)).size();
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "Other,OK,x|News,OPTOUT,x|"},
                  {"c@example.org", "News,OK,x|"}});
        // Paused after c: a pending, b refused once before.
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('R1', 'Hi', 'Text', '', 'None', 'News', 'English', "
            "'a@example.org|', 'c@example.org|', 'b@example.org|', '3', '2', 'USER', 'PAUSED', '2024-01-01 00:00:00')"));
        if (!change.isEmpty()) {
            Database& db = change.contains("FROM Lists") ? App().DBMailingLists : App().DBUserProfiles;
            QVERIFY(ProfileRowsByHand::Exec(db, change));
        }
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        QCOMPARE(run.Go(Resume("R1")), EngineStatus::Finished);
        QStringList got = Recipients(server);
        for (QString& address : got) address = address.toLower();
        QCOMPARE(got, receive);
        const ArchiveRow row = Row("R1");
        QCOMPARE(row.pending, QString());
        QCOMPARE(row.failed, QString());
        QCOMPARE(row.success, QString("c@example.org|") + (receive.isEmpty() ? QString() : receive.join(u'|') + u'|'));
        QCOMPARE(row.status, QString("OK"));
        // Every recipient is accounted for: delivered, or not sent with the reason.
        QStringList marked;
        for (const DatabaseRow& r :
             App().DBMailArchive.Select("SELECT Recipient, Reason FROM RecipientsNotSent WHERE MailingIDTag = 'R1' "
                                        "ORDER BY Recipient"))
            marked << r.Text("Recipient") + u' ' + r.Text("Reason");
        QCOMPARE(marked, notSent);
        QCOMPARE(row.total, QString("3"));
        QCOMPARE(row.sent, QString("3"));
        QCOMPARE(run.engine.Progress->recipientsNotSent, qint64(notSent.size()));
        // The log names each one's reason.
        const QString log = ReadTextFile(MyLog::LogFilePath(0)).mid(logStart);
        if (logged.isEmpty()) QVERIFY2(!log.contains("marked as not sent"), qPrintable(log));
        else QVERIFY2(log.contains(logged), qPrintable(log));
        // Nobody not sent to loses or gains quality.
        if (!notSent.isEmpty() && !change.startsWith("DELETE FROM UserProfiles"))
            QCOMPARE(App().DBUserProfiles
                         .SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?",
                                      {notSent.last().section(u' ', 0, 0)})
                         .toInt(),
                     50);
        QCOMPARE(JournalRows(), 0);
    }

    // After a run that a kill cut off (its journal settled by the next start), the
    // program's own continuation takes the recipients that run had not reached: the
    // pending ones and the refused ones it had taken again but not come to, never one it
    // refused itself; the user's resume takes every refused one, as does a continuation
    // of a mailing paused otherwise (no cut run).
    void continuationTakesWhatTheCutRunHadNotReached_data() {
        QTest::addColumn<QStringList>("cutRun");  // the cut run's recipients (none: no cut run)
        QTest::addColumn<QString>("failedBefore");
        QTest::addColumn<int>("resumedBy");
        QTest::addColumn<QStringList>("receive");
        const int program = int(ResumedBy::Program), user = int(ResumedBy::User);
        // The cut run delivered a and refused b; c it had not reached.
        QTest::newRow("first run cut, the program's continuation")
            << QStringList{"a@x.org", "b@x.org", "c@x.org"} << "" << program << QStringList{"c@x.org"};
        QTest::newRow("first run cut, the user's resume")
            << QStringList{"a@x.org", "b@x.org", "c@x.org"} << "" << user << QStringList{"c@x.org", "b@x.org"};
        QTest::newRow("a resume cut before the refused ones, the program's continuation")
            << QStringList{"a@x.org", "b@x.org", "c@x.org", "x@x.org", "y@x.org"} << "x@x.org|y@x.org|" << program
            << QStringList{"c@x.org", "x@x.org", "y@x.org"};
        QTest::newRow("a continuation that had left x out cut, the program's continuation")
            << QStringList{"a@x.org", "b@x.org", "c@x.org", "y@x.org"} << "x@x.org|y@x.org|" << program
            << QStringList{"c@x.org", "y@x.org"};
        QTest::newRow("a resume cut, the user's resume")
            << QStringList{"a@x.org", "b@x.org", "c@x.org", "x@x.org", "y@x.org"} << "x@x.org|y@x.org|" << user
            << QStringList{"c@x.org", "x@x.org", "y@x.org", "b@x.org"};
        QTest::newRow("paused without a cut run, the program's continuation")
            << QStringList{} << "b@x.org|" << program << QStringList{"a@x.org", "c@x.org", "b@x.org"};
    }
    void continuationTakesWhatTheCutRunHadNotReached() {
        QFETCH(QStringList, cutRun);
        QFETCH(QString, failedBefore);
        QFETCH(int, resumedBy);
        QFETCH(QStringList, receive);
        Profiles({{"a@x.org", "News,OK,x|"}, {"b@x.org", "News,OK,x|"}, {"c@x.org", "News,OK,x|"},
                  {"x@x.org", "News,OK,x|"}, {"y@x.org", "News,OK,x|"}});
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('C1', 'Hi', 'Text', '', 'None', 'News', 'English', "
            "'a@x.org|c@x.org|', '', ?, '4', '1', 'SCHEDULER', 'ACTIVE', '2024-01-01 00:00:00')",
            {failedBefore}));
        if (!cutRun.isEmpty()) {
            QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET RecipientsPending = 'a@x.org|b@x.org|c@x.org|'"));
            QVERIFY(SendJournal::Record("C1", cutRun));
            QVERIFY(SendJournal::SetOutcome("C1", 0, SendJournal::Delivered));
            QVERIFY(SendJournal::SetOutcome("C1", 1, SendJournal::Refused));
        }
        // The next start.
        QVERIFY(SendJournal::RecoverAll());
        QVERIFY(PauseActiveMailings());
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false, .refuse = {"b@x.org"}});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        SendRequest request = Resume("C1");
        request.resumedBy = ResumedBy(resumedBy);
        QCOMPARE(run.Go(request), EngineStatus::Finished);
        QCOMPARE(Recipients(server), QStringList(receive).filter(QRegularExpression("^[^b]")));
        QCOMPARE(run.engine.Progress->recipientsTotal.value_or(-1), qint64(receive.size()));
        const ArchiveRow row = Row("C1");
        QCOMPARE(row.status, QString("OK"));
        // Refused: b, and any refused before that was not asked again.
        QStringList failed = row.failed.split(u'|', Qt::SkipEmptyParts), stillFailed{"b@x.org"};
        for (const QString& entry : failedBefore.split(u'|', Qt::SkipEmptyParts))
            if (!receive.contains(entry)) stillFailed << entry;
        failed.sort();
        stillFailed.sort();
        QCOMPARE(failed, stillFailed);
        // The record of the cut run goes with the settling of the run that followed it.
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT count(*) FROM InterruptedSends").toInt(), 0);
        QCOMPARE(JournalRows(), 0);
    }

    // A resume list with an address in both lists and twice in one gets one message each.
    void resumeDeduplicates() {
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}, {"c@example.org", "News,OK,x|"}});
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('R1', 'Hi', 'Text', '', 'None', 'News', 'English', "
            "'a@example.org|b@example.org|a@example.org|', '', 'B@example.org|||c@example.org|', '5', '2', 'USER', "
            "'PAUSED', '2024-01-01 00:00:00')"));
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        QCOMPARE(run.Go(Resume("R1")), EngineStatus::Finished);
        QCOMPARE(Recipients(server), QStringList({"a@example.org", "b@example.org", "c@example.org"}));
        const ArchiveRow row = Row("R1");
        QCOMPARE(row.pending, QString());
        QCOMPARE(row.failed, QString());
        QCOMPARE(row.success, QString("a@example.org|b@example.org|c@example.org|"));
        QCOMPARE(row.status, QString("OK"));
    }

    // A coupon token in the subject, a body or both: each delivered recipient gets its own
    // code where the token stands and exactly one Extras row, a refused one none; a
    // preview stores nothing.
    void couponCodes_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("refuseOne");
        QTest::newRow("subject only") << "Your code <.couponcode>" << "Plain" << "<p>Plain</p>" << true;
        QTest::newRow("text body") << "Hello" << "Text code <.CouponCode>." << "<p>Plain</p>" << false;
        QTest::newRow("html body") << "Hello" << "Plain" << "<p>Html code <.CouponCode>.</p>" << false;
        QTest::newRow("both bodies") << "Hello" << "Text code <.CouponCode>." << "<p>Html code <.couponCode>.</p>" << false;
        QTest::newRow("refused recipient") << "Hello" << "Text code <.CouponCode>." << "<p>Html code <.CouponCode>.</p>" << true;
    }
    void couponCodes() {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(bool, refuseOne);
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}, {"c@example.org", "News,OK,x|"}});
        SmtpTestServer::Options options;
        options.tls = false;
        if (refuseOne) options.refuse = {"c@example.org"};
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        SendRequest request = NewMailing(subject);
        request.bodyText = text;
        request.bodyHtml = html;
        QCOMPARE(run.Go(request), EngineStatus::Finished);
        const QString id = run.engine.Request().archiveId;
        const auto extras =
            App().DBMailArchive.Select("SELECT Recipient, CouponCode, AdditionDate FROM Extras WHERE MailingIDTag = ?", {id});
        const QSet<QString> delivered = refuseOne ? QSet<QString>({"a@example.org", "b@example.org"})
                                                  : QSet<QString>({"a@example.org", "b@example.org", "c@example.org"});
        QCOMPARE(extras.size(), delivered.size());
        QSet<QString> codes, recipients;
        for (const DatabaseRow& r : extras) {
            codes.insert(r.Text("CouponCode"));
            recipients.insert(r.Text("Recipient"));
            QVERIFY(r.Value("AdditionDate").isNull());  // the mailing's row holds the date
        }
        QCOMPARE(recipients, delivered);
        QCOMPARE(codes.size(), delivered.size());
        QCOMPARE(server.Envelopes().size(), delivered.size());
        for (const QJsonObject& e : server.Envelopes()) {
            const QString to = e.value("rcpt_tos").toArray().at(0).toString();
            const QString code = App().DBMailArchive.SelectValue("SELECT CouponCode FROM Extras WHERE Recipient = ?", {to}).toString();
            QVERIFY(!code.isEmpty());
            const OutgoingMessage got = OutgoingMessage::Parse(e.value("data").toString().toUtf8());
            const auto leaves = Leaves(g_mime_message_get_mime_part(got.Native()));
            QCOMPARE(leaves.size(), 2);
            const QString plain = QString::fromUtf8(leaves.value("text/plain"));
            const QString htmlPart = QString::fromUtf8(leaves.value("text/html"));
            const QString wanted = subject.contains("<.") ? "Your code " + code : QString("Hello");
            QCOMPARE(got.Subject(), wanted);
            QVERIFY2(plain.contains(text.contains("<.") ? "Text code " + code + "." : QString("Plain")), qPrintable(plain));
            QVERIFY2(htmlPart.contains(html.contains("<.") ? "Html code " + code + "." : QString("<p>Plain</p>")),
                     qPrintable(htmlPart));
            QVERIFY(!plain.contains("<.", Qt::CaseInsensitive) && !htmlPart.contains("<.", Qt::CaseInsensitive));
        }
    }

    // The end of a run (the last quality changes, the coupon rows, the archive row) waits
    // for the disk on a worker: the window's thread makes no sync of its own, and what the
    // end writes is stored all the same. Enough recipients that the end's coupon rows and
    // the row's address lists take new pages of the archive, whose count and free list
    // the file's first page holds: a cut between that page's write and the journal's end
    // then finds new pages under an old head.
    void endWaitsForTheDiskAside() {
        constexpr int kDelivered = 400;
        QStringList delivered;
        QVERIFY(App().DBUserProfiles.Begin());
        for (int i = 0; i < kDelivered; ++i) {
            delivered << QStringLiteral("r%1@example.org").arg(i, 4, 10, QLatin1Char('0'));
            QVERIFY(MailDatabases::AddProfile(delivered.last(), "F", "L", "News,OK,x|"));
        }
        QVERIFY(MailDatabases::AddProfile("c@example.org", "F", "L", "News,OK,x|"));
        QVERIFY(App().DBUserProfiles.Commit());
        const int before = Quality("c@example.org");
        QVERIFY(before > 0);
        const QVariant profilesSync = App().DBUserProfiles.SelectValue("PRAGMA synchronous");
        const QVariant archiveSync = App().DBMailArchive.SelectValue("PRAGMA synchronous");
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = {"c@example.org"};
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        SendRequest request = NewMailing(QStringLiteral("Your code <.CouponCode>"));
        if (run.engine.Begin(request)) run.thread.Run();
        QVERIFY(WaitUntil([&] { return run.Ended(); }, 60000));
        QCOMPARE(run.Status(), EngineStatus::Finished);
        SyncWatch::Reset();
        const QString id = run.engine.Request().archiveId;
        const ArchiveRow rowBefore = Row(id);
        const int couponsBefore =
            App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Extras WHERE MailingIDTag = ?", {id}).toInt();
        const QString folder = QFileInfo(App().DBMailArchive.DatabaseFile()).absolutePath();
        PowerCut::Start(folder);
        // Between the steps of the end, a file whose transaction is open (the quality batch,
        // the coupon rows, the row) keeps the engine's lock, as another process sees it.
        int probed = 0;
        QStringList lost;
        QVERIFY(WaitUntil(
            [&] {
                for (Database* db : {&App().DBUserProfiles, &App().DBMailArchive}) {
                    if (!db->InTransaction()) continue;
                    ++probed;
                    // A commit on a worker may end the transaction while the probe looks.
                    if (!LockProbe::HeldSeenFromOutside(db->DatabaseFile()) && db->InTransaction())
                        lost << QFileInfo(db->DatabaseFile()).fileName();
                }
                return run.engine.EndStep(&run.thread) == SendEngine::EndState::Ended;
            },
            60000));
        PowerCut::Stop();
        run.settled = run.engine.SettledResult().ok ? run.engine.SettledResult().mailingStatus : QString();
        QVERIFY(probed > 0);
        lost.removeDuplicates();
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(", ")));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QCOMPARE(run.settled, QStringLiteral("OK"));
        QCOMPARE(Quality("c@example.org"), std::max(0, before - 10));
        QStringList success = Row(id).success.split(u'|', Qt::SkipEmptyParts);
        success.sort();
        QCOMPARE(success, delivered);
        QCOMPARE(Row(id).failed, QStringLiteral("c@example.org|"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Extras WHERE MailingIDTag = ?", {id}).toInt(),
                 kDelivered);
        // A power cut at any point of the end leaves both files whole, the row as before
        // the end or as the end left it, and the quality changed or not.
        const ArchiveRow rowAfter = Row(id);
        const auto same = [](const ArchiveRow& a, const ArchiveRow& b) {
            return a.pending == b.pending && a.success == b.success && a.failed == b.failed && a.sent == b.sent &&
                   a.status == b.status;
        };
        const int qualityAfter = Quality("c@example.org");
        const auto judge = [&](const QString& state) -> QString {
            Database archive, profiles;
            const QString archivePath = QDir(state).filePath(QFileInfo(App().DBMailArchive.DatabaseFile()).fileName());
            const QString profilesPath = QDir(state).filePath(QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName());
            if (!archive.OpenDerived(archivePath, App().DBMailArchive.FileKey()) ||
                !profiles.OpenDerived(profilesPath, App().DBUserProfiles.FileKey()))
                return "does not open: " + archive.ErrorMessage() + profiles.ErrorMessage();
            for (Database* db : {&archive, &profiles})
                if (const QString complaint = PowerCut::IntegrityComplaint(*db); !complaint.isEmpty()) return complaint;
            const auto rows = archive.Select("SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, "
                                             "MailsSent, MailingStatus FROM Archive WHERE Identifier = ?", {id});
            if (rows.isEmpty()) return QStringLiteral("the row is gone");
            const DatabaseRow& r = rows.first();
            const ArchiveRow row{r.Text("RecipientsPending"), r.Text("RecipientsSuccess"), r.Text("RecipientsFailed"),
                                 r.Text("MailsTotal"), r.Text("MailsSent"), r.Text("MailingStatus")};
            if (!same(row, rowBefore) && !same(row, rowAfter)) return "mixed row: " + row.status + " " + row.success.left(80);
            // The coupon rows are stored whole, and before the row's end.
            const int coupons = archive.SelectValue("SELECT COUNT(*) FROM Extras WHERE MailingIDTag = ?", {id}).toInt();
            if (coupons != kDelivered && (coupons != couponsBefore || same(row, rowAfter)))
                return QString("%1 coupon rows with the row %2").arg(coupons).arg(same(row, rowAfter) ? "after" : "before");
            const int quality = profiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?",
                                                     {QStringLiteral("c@example.org")}).toInt();
            if (quality != before && quality != qualityAfter) return QString("quality %1").arg(quality);
            return {};
        };
        QTemporaryDir work;
        const PowerCut::Outcome outcome = PowerCut::States(work.path(), judge, 120);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QVERIFY(PowerCut::Syncs() > 0);
        QVERIFY(outcome.states > 50);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
        // The engine's own syncs are on again.
        QCOMPARE(App().DBUserProfiles.SelectValue("PRAGMA synchronous"), profilesSync);
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA synchronous"), archiveSync);
    }

    // Writes on the profiles' connection beside a send (a save while it runs) roll an open
    // quality batch back between its slices, and its changes go into the next batches,
    // which a write cannot roll back: each of them begins its commit in the call that writes
    // it, so that no write meets one open and has to commit it, waiting for the disk, on
    // the window's thread. The writes are not refused and stay, and every outcome changes
    // its recipient's quality exactly once, the part a batch had written when it ended
    // early included. When a commit that a write waits for fails (the disk refuses its
    // sync), the batch is rolled back whole with its marks, the failure is logged, and the
    // settling applies its outcomes: the file opened anew holds each change once.
    void writesBesideQualityBatchesLoseNothing_data() {
        QTest::addColumn<bool>("failingEarlyEnd");
        // Each row sends to thousands with writes beside: the two fall to different shares.
        const TestShare share = TestShare::FromEnvironment();
        if (share.Takes(0)) QTest::newRow("early ends") << false;
        if (share.Takes(1)) QTest::newRow("an early end that fails") << true;
    }
    void writesBesideQualityBatchesLoseNothing() {
        QFETCH(bool, failingEarlyEnd);
        constexpr int kRecipients = 3000;
        QList<QPair<QString, QString>> profiles;
        QStringList refused;
        for (int i = 0; i < kRecipients; ++i) {
            profiles.append({QStringLiteral("q%1@x.org").arg(i), "News,OK,x|"});
            if (i % 10 == 3) refused << profiles.last().first;
        }
        profiles.append({QStringLiteral("beside@x.org"), "Other,OK,x|"});
        Profiles(profiles);
        const int before = Quality("q0@x.org");
        const ProfileChangeLog::Position from = ProfileChangeLog::Now(App().DBUserProfiles);
        QVERIFY(from.IsValid());
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = refused;
        // Each message at least a millisecond late: the send lasts some seconds on any
        // machine, so that quality batches are written while it sends, not only the last
        // one, which the end writes at once.
        options.answerDelayMs = 1;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        int writes = 0;
        int metOpen = 0;       // writes that found a batch keeping the file
        int metToCommit = 0;   // of them, writes that would have had it committed first
        bool refusedWrite = false;
        const QString file = App().DBUserProfiles.DatabaseFile();
        // Once, while a write waits for a batch's commit on a worker during the send, that
        // commit's sync fails.
        std::atomic<bool> waiting{false};
        std::atomic<bool> planted{false};
        const QByteArray fileName = QFileInfo(file).fileName().toUtf8();
        SyncWatch::SetOffThreadDataSyncFault([&](const char* path) {
            if (!waiting || !QByteArray(path).endsWith(fileName)) return false;
            bool no = false;
            return planted.compare_exchange_strong(no, true);
        });
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (FileGates::IsOpen(file)) ++metOpen;
            if (FileGates::YieldsByCommit(file)) ++metToCommit;
            waiting = failingEarlyEnd && run.Status() == EngineStatus::SendingMails;
            const bool written = ProfileRowsByHand::Exec(App().DBUserProfiles, 
                "UPDATE UserProfiles SET Salutation = ? WHERE EMailAddress = 'beside@x.org'", {QString::number(writes + 1)});
            waiting = false;
            if (written)
                ++writes;
            else
                refusedWrite = true;
        });
        const qsizetype failuresBefore =
            ReadTextFile(MyLog::LogFilePath(0)).count("The profile qualities could not be updated: ");
        beside.start(3);
        const EngineStatus status = run.Go(NewMailing());
        beside.stop();
        SendJournalCheckpoints::Wait();
        SyncWatch::SetOffThreadDataSyncFault({});
        QCOMPARE(status, EngineStatus::Finished);
        QCOMPARE(run.settled, QStringLiteral("OK"));
        QVERIFY(!refusedWrite);
        QVERIFY(writes > 0);
        QVERIFY(metOpen > 0);
        QCOMPARE(metToCommit, 0);
        QCOMPARE(planted.load(), failingEarlyEnd);
        QCOMPARE(ReadTextFile(MyLog::LogFilePath(0)).count("The profile qualities could not be updated: ") - failuresBefore,
                 qsizetype(failingEarlyEnd ? 1 : 0));
        // What the file holds, as the next start reads it.
        Database stored;
        QVERIFY(stored.OpenDerived(file, App().DBUserProfiles.FileKey()));
        QCOMPARE(stored.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(stored.SelectValue("SELECT Salutation FROM UserProfiles WHERE EMailAddress = 'beside@x.org'").toString(),
                 QString::number(writes));
        QStringList wrong;
        for (const DatabaseRow& row :
             stored.Select("SELECT EMailAddress, ProfileQuality FROM UserProfiles WHERE EMailAddress LIKE 'q%'")) {
            const int expected = refused.contains(row.Text("EMailAddress")) ? std::max(0, before - 10) : std::min(100, before + 5);
            if (row.Value("ProfileQuality").toInt() != expected) wrong << row.Text("EMailAddress") + u'=' + row.Text("ProfileQuality");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 wrong: %2").arg(wrong.size()).arg(wrong.mid(0, 5).join(u' '))));
        // The file's record of changes names every profile whose quality changed (the
        // batches name theirs themselves) and the one written beside, for another process
        // that follows the file.
        std::vector<qint64> listed;
        ProfileChangeLog::Position at;
        QVERIFY(stored.Begin());
        QCOMPARE(ProfileChangeLog::ChangedSince(stored, from, listed, at), ProfileChangeLog::Since::Listed);
        QStringList unlisted;
        for (const DatabaseRow& row : stored.Select("SELECT rowid, EMailAddress, ProfileQuality FROM UserProfiles")) {
            const bool changed = row.Text("EMailAddress") == u"beside@x.org" || row.Value("ProfileQuality").toInt() != before;
            if (changed && !std::binary_search(listed.begin(), listed.end(), row.Value("rowid").toLongLong()))
                unlisted << row.Text("EMailAddress");
        }
        QVERIFY(stored.Rollback());
        QVERIFY2(unlisted.isEmpty(), qPrintable(QString("%1 unlisted: %2").arg(unlisted.size()).arg(unlisted.mid(0, 5).join(u' '))));
    }

    // While a worker commits a quality batch, the engine holds the profiles' connection
    // until the file's last sync: the send builds no message meanwhile (its look-up of the
    // recipient's profile would wait for that sync on the window's thread), the window
    // goes on, and once the commit is done the send goes on, each recipient reached once.
    // Nor while the worker syncs the journal before it hands the commit to the engine:
    // it does so when that sync is done, without asking, so a look-up begun meanwhile
    // could meet the engine's commit.
    void messagesWaitAsideForABatchsCommit() {
        constexpr int kRecipients = 3000;
        QList<QPair<QString, QString>> profiles;
        QStringList expected;
        for (int i = 0; i < kRecipients; ++i) {
            profiles.append({QStringLiteral("w%1@x.org").arg(i), "News,OK,x|"});
            expected << profiles.last().first;
        }
        QVERIFY(App().DBUserProfiles.Begin());
        Profiles(profiles);
        QVERIFY(App().DBUserProfiles.Commit());
        // Each message at least a millisecond late: the send lasts some seconds on any
        // machine, so that a batch is committed while it sends, not only the last one
        // after its last message.
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false, .answerDelayMs = 1});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        const QByteArray fileName = QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8();
        std::atomic<int> dataSyncs{0};
        std::atomic<bool> held{false};
        std::atomic<bool> heldTooLong{false};
        QSemaphore release;
        // The commit's first sync of the file is the worker's own, outside the engine; the
        // second is the engine's, inside the commit: it is held (and then made) until the
        // window's loop has turned a while.
        SyncWatch::SetOffThreadDataSyncFault([&](const char* path) {
            if (!QByteArray(path).endsWith(fileName) || ++dataSyncs != 2) return false;
            held = true;
            if (!release.tryAcquire(1, TestBudget(10000))) heldTooLong = true;
            held = false;
            return false;
        });
        // The window's statements on the profiles' connection while the commit's journal
        // is synced, held until two outcomes came (each a chance to build a message) or
        // the window's loop has turned a while.
        QStringList besideJournalSync;
        StatementTrace trace(App().DBUserProfiles);
        const Qt::HANDLE window = QThread::currentThreadId();
        trace.seen = [&](const QString& text) {
            if (QThread::currentThreadId() == window && HeldJournalSync::HeldNow()) besideJournalSync << text;
        };
        HeldJournalSync::HoldNext(fileName + "-journal");
        int journalTurns = 0;
        int outcomesAtHold = -1;
        bool journalHeldWhileSending = false;
        int turns = 0;
        bool heldWhileSending = false;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (HeldJournalSync::HeldNow() && journalTurns < 200) {
                const int outcomes = run.engine.Progress->recipientsSent + run.engine.Progress->recipientsFailed;
                if (outcomesAtHold < 0) outcomesAtHold = outcomes;
                journalHeldWhileSending = journalHeldWhileSending || run.Status() == EngineStatus::SendingMails;
                if (++journalTurns == 200 || outcomes >= outcomesAtHold + 2) {
                    journalTurns = 200;
                    HeldJournalSync::LetGo();
                }
            }
            if (!held || turns >= 20) return;
            heldWhileSending = heldWhileSending || run.Status() == EngineStatus::SendingMails;
            if (++turns == 20) release.release();
        });
        tick.start(1);
        const EngineStatus status = run.Go(NewMailing());
        tick.stop();
        if (journalTurns < 200) HeldJournalSync::LetGo();  // no later sync is held
        SendJournalCheckpoints::Wait();
        SyncWatch::SetOffThreadDataSyncFault({});
        QVERIFY(dataSyncs >= 2);
        QVERIFY2(!heldTooLong, "the window's thread waited for the batch's commit");
        QVERIFY(heldWhileSending);
        QVERIFY(journalHeldWhileSending);
        QVERIFY2(besideJournalSync.isEmpty(), qPrintable(QString("%1 statements, the first: %2")
                                                             .arg(besideJournalSync.size())
                                                             .arg(besideJournalSync.value(0))));
        QCOMPARE(status, EngineStatus::Finished);
        QCOMPARE(run.settled, QStringLiteral("OK"));
        QStringList reached = Recipients(server);
        reached.sort();
        expected.sort();
        QCOMPARE(reached, expected);
    }

    // A preview with the token in both bodies goes out and stores no code.
    void couponInPreviewIsNotStored() {
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        SendRequest request;
        request.source = SendSource::Preview;
        request.subject = "Preview <.CouponCode>";
        request.bodyText = "Text code <.CouponCode>.";
        request.bodyHtml = "<p>Html code <.CouponCode>.</p>";
        request.hasHtml = true;
        QCOMPARE(run.Go(request), EngineStatus::Finished);
        QCOMPARE(Recipients(server), QStringList{"admin@example.org"});
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Extras").toInt(), 0);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(), 0);
    }

    // A code stays unique in its mailing while the style has codes left: a resumed
    // mailing whose earlier recipients hold all four-digit codes but ten gets exactly
    // those ten, one each; once none is left, codes repeat rather than stop the run.
    void couponCodesStayUniqueInTheirMailing_data() {
        QTest::addColumn<int>("givenBefore");
        QTest::addColumn<int>("pending");
        QTest::newRow("ten codes left for ten") << 8990 << 10;
        QTest::newRow("none left") << 9000 << 3;
    }
    void couponCodesStayUniqueInTheirMailing() {
        QFETCH(int, givenBefore);
        QFETCH(int, pending);
        App().ConfigDetails.remove("CouponCodeStyle");  // the default four digits
        QStringList addresses;
        for (int i = 0; i < pending; ++i) addresses << QString("u%1@example.org").arg(i);
        for (const QString& address : std::as_const(addresses)) Profiles({{address, "News,OK,x|"}});
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('U1', 'Hi', 'Code <.CouponCode>', '', 'None', 'News', 'English', ?, "
            "'', '', ?, '0', 'USER', 'PAUSED', '2024-01-01 00:00:00')",
            {addresses.join('|') + '|', QString::number(givenBefore + pending)}));
        // The earlier recipients' codes, 1000 upwards, leave the highest ones free.
        QVERIFY(App().DBMailArchive.Begin());
        for (int i = 0; i < givenBefore; ++i)
            QVERIFY(App().DBMailArchive.Exec("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode, AdditionDate) "
                                             "VALUES (?, 'U1', ?, ?, '2024-01-01 00:00:00')",
                                             {QString("E%1").arg(i), QString("e%1@example.org").arg(i), QString::number(1000 + i)}));
        // A code of another mailing is no reason to draw again.
        QVERIFY(App().DBMailArchive.Exec("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode, AdditionDate) "
                                         "VALUES ('X1', 'Other', 'x@example.org', '9999', '2024-01-01 00:00:00')"));
        QVERIFY(App().DBMailArchive.Commit());
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        QCOMPARE(run.Go(Resume("U1")), EngineStatus::Finished);
        QCOMPARE(server.Envelopes().size(), pending);
        const auto drawn = App().DBMailArchive.Select(
            "SELECT CouponCode FROM Extras WHERE MailingIDTag = 'U1' AND Recipient LIKE 'u%'");
        QCOMPARE(drawn.size(), pending);
        QSet<QString> codes;
        for (const DatabaseRow& r : drawn) codes.insert(r.Text("CouponCode"));
        if (givenBefore + pending <= 9000) {
            QSet<QString> left;
            for (int i = givenBefore; i < givenBefore + pending; ++i) left.insert(QString::number(1000 + i));
            QCOMPARE(codes, left);
        } else {
            for (const QString& code : codes) QVERIFY2(code.toInt() >= 1000 && code.toInt() <= 9999, qPrintable(code));
        }
    }

    // The server dies mid-run: a network failure, the row paused with the rest pending; the resume
    // completes it without sending anyone twice but the message on the wire.
    void serverDiesThenResume() {
        for (int i = 0; i < 6; ++i) QVERIFY(MailDatabases::AddProfile(QString("p%1@example.org").arg(i), "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.dieAfter = 2;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        QCOMPARE(run.Go(NewMailing()), EngineStatus::NetworkFailure);
        const QString id = run.engine.Request().archiveId;
        ArchiveRow row = Row(id);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(row.success.count('|'), 2);
        QCOMPARE(row.pending.count('|'), 4);
        QCOMPARE(row.total, QString("6"));
        QCOMPARE(JournalRows(), 0);

        SmtpTestServer healed(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(healed.Start(), qPrintable(healed.Error()));
        Run again(healed.Port());
        QCOMPARE(again.Go(Resume(id)), EngineStatus::Finished);
        QCOMPARE(Recipients(healed).size(), 4);
        row = Row(id);
        QCOMPARE(row.status, QString("OK"));
        QCOMPARE(row.success.count('|'), 6);
    }

    // A server that stops answering ends the run with a network failure after the socket's time-out.
    void stallEndsRun() {
        for (int i = 0; i < 3; ++i) QVERIFY(MailDatabases::AddProfile(QString("s%1@example.org").arg(i), "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.stallAfter = 1;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port(), 1500);
        QCOMPARE(run.Go(NewMailing()), EngineStatus::NetworkFailure);
        const ArchiveRow row = Row(run.engine.Request().archiveId);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(row.success.count('|'), 1);
        QCOMPARE(row.pending.count('|'), 2);
        // The line names the cause in the transport's own words, and only that.
        const QString log = ReadTextFile(MyLog::LogFilePath(0));
        QVERIFY2(QRegularExpression("SocketSendMailing\\.Error: Time-out after \\d+ s without an answer of the server "
                                    "\\(code 104\\)\\.").match(log).hasMatch(),
                 qPrintable(log.right(600)));
        QVERIFY2(!log.contains("An unspecified network error occurred"), qPrintable(log.right(600)));
    }

    // A log-in refused and an unknown CA: a network failure, row paused, nobody delivered.
    void connectionRefusals_data() {
        QTest::addColumn<bool>("unknownCa");
        QTest::newRow("log-in refused") << false;
        QTest::newRow("unknown CA") << true;
    }
    void connectionRefusals() {
        QFETCH(bool, unknownCa);
        Profiles({{"a@example.org", "News,OK,x|"}});
        SmtpTestServer::Options options;
        options.unknownCa = unknownCa;
        options.user = "mailer";
        options.password = "right";
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        ScopedCaFile ca(m_certificates.CaFile());
        App().ConfigDetails["SMTPConnectionMethod"] = 5;
        App().ConfigDetails["SMTPUserName"] = "mailer";
        App().ConfigDetails["SMTPPassword"] = "wrong";
        Run run(server.Port());
        App().ConfigDetails["SMTPServerAddress"] = "localhost";
        QCOMPARE(run.Go(NewMailing()), EngineStatus::NetworkFailure);
        QCOMPARE(server.Envelopes().size(), 0);
        QCOMPARE(Row(run.engine.Request().archiveId).status, QString("PAUSED"));
    }

    // A server that refuses the sender or the session refuses no recipient: the run stops
    // as at an unreachable server, the row paused with every recipient pending, no
    // profile's quality changed, and the log and the run's progress name the server's answer.
    // Postfix says most of these at RCPT TO (the client's name, its host, its sender), and a
    // server without enhanced codes says them alike for the first recipients.
    void sessionRefusals_data() {
        QTest::addColumn<bool>("requireStartTls");
        QTest::addColumn<QString>("mailReply");
        QTest::addColumn<QString>("rcptReply");
        QTest::addColumn<bool>("pipelining");
        QTest::addColumn<QString>("cause");
        const QString sender = QStringLiteral("The server refused the sender sender@example.org: ");
        const QString connection = QStringLiteral("The server refused mail on this connection: ");
        QTest::newRow("STARTTLS asked for") << true << "" << "" << false << sender + "530 Must issue a STARTTLS command first";
        QTest::newRow("STARTTLS asked for, pipelined") << true << "" << "" << true << sender + "530 Must issue a STARTTLS command first";
        QTest::newRow("log-in asked for") << false << "530 5.7.0 Authentication required" << "" << false
                                          << sender + "530 5.7.0 Authentication required";
        QTest::newRow("sender refused") << false << "553 5.7.1 Sender address rejected: not owned by user" << "" << false
                                        << sender + "553 5.7.1 Sender address rejected: not owned by user";
        QTest::newRow("sender refused, pipelined") << false << "550 5.7.1 Sender not allowed" << "" << true
                                                   << sender + "550 5.7.1 Sender not allowed";
        QTest::newRow("sender refused for now") << false << "451 4.7.1 Try again later" << "" << false
                                                << sender + "451 4.7.1 Try again later";
        QTest::newRow("log-in asked for at RCPT TO") << false << "" << "530 5.7.1 Client was not authenticated" << false
                                                     << connection + "530 5.7.1 Client was not authenticated";
        QTest::newRow("log-in asked for at RCPT TO, pipelined")
            << false << "" << "530 5.7.1 Client was not authenticated" << true << connection + "530 5.7.1 Client was not authenticated";
        const QString helo = QStringLiteral("504 5.5.2 <vm>: Helo command rejected: need fully-qualified hostname");
        QTest::newRow("HELO name refused at RCPT TO") << false << "" << helo << false << connection + helo;
        QTest::newRow("HELO name refused at RCPT TO, pipelined") << false << "" << helo << true << connection + helo;
        const QString client = QStringLiteral("554 5.7.1 <unknown[127.0.0.1]>: Client host rejected: Access denied");
        QTest::newRow("client refused at RCPT TO") << false << "" << client << false << connection + client;
        const QString domain = QStringLiteral("450 4.1.8 <news@example.org>: Sender address rejected: Domain not found");
        QTest::newRow("sender domain refused at RCPT TO") << false << "" << domain << true << connection + domain;
        // Relaying refused for every recipient: the server relays for no one without a log-in.
        const QString relay = QStringLiteral("554 5.7.1 <a@example.org>: Relay access denied");
        QTest::newRow("relaying refused at RCPT TO")
            << false << "" << relay << false << "The server refused to relay mail to a@example.org: " + relay;
        QTest::newRow("the same refusal naming no one")
            << false << "" << "451 4.3.0 Temporary lookup failure" << false
            << "The server refused the first 3 recipients of the connection alike: 451 4.3.0 Temporary lookup failure";
        QTest::newRow("the same refusal without an enhanced code")
            << false << "" << "550 Administrative prohibition" << false
            << "The server refused the first 3 recipients of the connection alike: 550 Administrative prohibition";
    }
    void sessionRefusals() {
        QFETCH(bool, requireStartTls);
        QFETCH(QString, mailReply);
        QFETCH(QString, rcptReply);
        QFETCH(bool, pipelining);
        QFETCH(QString, cause);
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}, {"c@example.org", "News,OK,x|"}});
        SmtpTestServer::Options options;
        options.tls = requireStartTls;  // the connection method stays "Normal": no STARTTLS
        options.requireStartTls = requireStartTls;
        options.mailFromReply = mailReply;
        options.rcptReply = rcptReply;
        options.pipelining = pipelining;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        QVERIFY(MyLog::Rotate());
        Run run(server.Port());
        QCOMPARE(run.Go(NewMailing()), EngineStatus::NetworkFailure);
        QCOMPARE(server.Envelopes().size(), 0);
        const ArchiveRow row = Row(run.engine.Request().archiveId);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(row.pending.count('|'), 3);
        QCOMPARE(row.failed, QString());
        QCOMPARE(row.success, QString());
        QCOMPARE(run.engine.Progress->recipientsFailed, 0);
        for (const char* address : {"a@example.org", "b@example.org", "c@example.org"}) QCOMPARE(Quality(address), 50);
        QCOMPARE(run.engine.Progress->failureCause, cause);
        const QString log = ReadTextFile(MyLog::LogFilePath(0));
        // The cause is logged: in a refusal's line, or first in the connection's error line with its code after it.
        QVERIFY2(log.contains(cause + ". ") ||
                     log.contains("SocketSendMailing.Error: " + (cause.endsWith('.') ? cause.chopped(1) : cause) + " (code "),
                 qPrintable(log.right(800)));
        QVERIFY2(!log.contains("An unspecified network error occurred"), qPrintable(log.right(800)));
    }

    // Refusals that concern the mailbox, or whose words differ from recipient to recipient,
    // still count against their recipients; refusals alike that a delivery follows too.
    void recipientRefusals_data() {
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("refuseReply");
        QTest::addColumn<QString>("failed");
        QTest::newRow("unknown mailbox") << QStringList{"b@example.org"} << "" << "b@example.org|";
        QTest::newRow("unknown mailboxes, every one") << QStringList{"a@example.org", "b@example.org", "c@example.org"} << ""
                                                      << "a@example.org|b@example.org|c@example.org|";
        QTest::newRow("no enhanced code, each its own words")
            << QStringList{"a@example.org", "b@example.org", "c@example.org"} << "550 <%s>: no such user"
            << "a@example.org|b@example.org|c@example.org|";
        QTest::newRow("no enhanced code, two alike, then a delivery")
            << QStringList{"a@example.org", "b@example.org"} << "550 No such user here" << "a@example.org|b@example.org|";
        QTest::newRow("no enhanced code, the last one") << QStringList{"c@example.org"} << "550 No such user here"
                                                        << "c@example.org|";
        // Answers that name the recipient, between two deliveries: only b is refused, once.
        QTest::newRow("recipient access map") << QStringList{"b@example.org"}
                                              << "554 5.7.1 <%s>: Recipient address rejected: Access denied"
                                              << "b@example.org|";
        QTest::newRow("hosted mail, unknown recipient")
            << QStringList{"b@example.org"} << "550 5.4.1 Recipient address rejected: Access denied" << "b@example.org|";
        QTest::newRow("policy service") << QStringList{"b@example.org"}
                                        << "450 4.7.1 <%s>: Recipient address rejected: greylisted" << "b@example.org|";
        QTest::newRow("lookup of the recipient") << QStringList{"b@example.org"} << "451 4.3.0 <%s>: Temporary lookup failure"
                                                 << "b@example.org|";
    }
    void recipientRefusals() {
        QFETCH(QStringList, refused);
        QFETCH(QString, refuseReply);
        QFETCH(QString, failed);
        const QStringList everyone = {"a@example.org", "b@example.org", "c@example.org"};
        for (const QString& address : everyone) QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = refused;
        options.refuseReply = refuseReply;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        QCOMPARE(run.Go(NewMailing()), EngineStatus::Finished);
        const ArchiveRow row = Row(run.engine.Request().archiveId);
        QCOMPARE(row.status, QString("OK"));
        QCOMPARE(row.pending, QString());
        QCOMPARE(row.failed, failed);
        QCOMPARE(run.engine.Progress->recipientsFailed, qint64(refused.size()));
        QCOMPARE(run.engine.Progress->recipientsSent, qint64(everyone.size() - refused.size()));
        for (const QString& address : everyone) QCOMPARE(Quality(address), refused.contains(address) ? 40 : 55);
        QVERIFY(run.engine.Progress->failureCause.isEmpty());
    }

    // A refusal to relay to one address whose domain the server takes mail for, before,
    // after or between deliveries, is that recipient's: it is refused with the server's
    // reply and the send goes on. One to a domain that the server takes nothing for lowers
    // no one: the run pauses with that recipient pending, naming it and the reply, and the
    // others of the mailing are delivered.
    void relayRefusals_data() {
        QTest::addColumn<QStringList>("recipients");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QStringList>("refusedDomains");
        QTest::addColumn<bool>("pipelining");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("pending");
        const QStringList oneDomain = {"a@example.org", "b@example.org", "c@example.org", "d@example.org"};
        for (const bool pipelining : {false, true}) {
            const char* way = pipelining ? ", pipelined" : "";
            QTest::addRow("one address between deliveries%s", way)
                << oneDomain << QStringList{"b@example.org"} << QStringList() << pipelining << "b@example.org|" << "";
            QTest::addRow("the first recipient, its domain taken after it%s", way)
                << oneDomain << QStringList{"a@example.org"} << QStringList() << pipelining << "a@example.org|" << "";
            QTest::addRow("a domain the server relays nothing to%s", way)
                << QStringList{"a@example.org", "x@other.org", "b@example.org", "c@example.org"} << QStringList()
                << QStringList{"other.org"} << pipelining << "" << "x@other.org|";
        }
        QTest::newRow("the last recipient") << oneDomain << QStringList{"d@example.org"} << QStringList() << false
                                            << "d@example.org|" << "";
        QTest::newRow("two addresses, letter case of the domain aside")
            << QStringList{"a@Example.org", "b@example.org", "c@EXAMPLE.ORG"} << QStringList{"a@Example.org", "c@EXAMPLE.ORG"}
            << QStringList() << false << "a@Example.org|c@EXAMPLE.ORG|" << "";
        QTest::newRow("three addresses of a domain the server relays nothing to")
            << QStringList{"x@other.org", "y@other.org", "z@other.org", "a@example.org"} << QStringList()
            << QStringList{"other.org"} << false << "" << "x@other.org|y@other.org|z@other.org|a@example.org|";
    }
    void relayRefusals() {
        QFETCH(QStringList, recipients);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, refusedDomains);
        QFETCH(bool, pipelining);
        QFETCH(QString, failed);
        QFETCH(QString, pending);
        for (const QString& address : recipients) QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.pipelining = pipelining;
        options.refuse = refused;
        options.refuseDomains = refusedDomains;
        options.refuseReply = "550 5.7.1 <%s>: Relay access denied";
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        const EngineStatus end = run.Go(NewMailing());
        const QString id = run.engine.Request().archiveId;
        const ArchiveRow row = Row(id);
        QCOMPARE(row.failed, failed);
        QCOMPARE(row.pending, pending);
        QStringList delivered = recipients;
        for (const QString& address : ValueForms::ParseAddressList(failed + pending)) delivered.removeAll(address);
        QCOMPARE(Recipients(server), delivered);
        QStringList replies;
        for (const QString& address : ValueForms::ParseAddressList(failed))
            replies << address + ": 550 5.7.1 <" + address + ">: Relay access denied";
        QCOMPARE(Refusals(id), replies);
        for (const QString& address : recipients)
            QCOMPARE(Quality(address), failed.contains(address) ? 40 : pending.contains(address) ? 50 : 55);
        if (pending.isEmpty()) {
            QCOMPARE(end, EngineStatus::Finished);
            QCOMPARE(row.status, QString("OK"));
            QVERIFY(run.engine.Progress->failureCause.isEmpty());
        } else {
            QCOMPARE(end, EngineStatus::NetworkFailure);
            QCOMPARE(row.status, QString("PAUSED"));
            const QString first = ValueForms::ParseAddressList(pending).first();
            QCOMPARE(run.engine.Progress->failureCause, "The server refused to relay mail to " + first + ": 550 5.7.1 <" +
                                                            first + ">: Relay access denied");
            QVERIFY(ConnectionFailures::IsServerRefusal(run.engine.Progress->failureCause));
        }
    }

    // The same with a real Postfix: 120 members of one domain, and the server refuses to
    // relay to the 101st alone (a recipient access map); then, apart, members of a domain
    // it does not relay to among those of one it does.
    void relayRefusalsOfPostfix() {
        QStringList members;
        for (int i = 0; i < 120; ++i) members << QStringLiteral("m%1@example.org").arg(i, 3, 10, QLatin1Char('0'));
        const QString refused = members.at(100);
        for (const QString& address : members) QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        {
            PostfixTestServer postfix({{"example.org"}, {refused}});
            QVERIFY2(postfix.Start(), qPrintable(postfix.Error()));
            Run run(postfix.Port());
            QCOMPARE(run.Go(NewMailing()), EngineStatus::Finished);
            const QString id = run.engine.Request().archiveId;
            const ArchiveRow row = Row(id);
            QCOMPARE(row.status, QString("OK"));
            QCOMPARE(row.pending, QString());
            QCOMPARE(row.failed, refused + '|');
            QCOMPARE(ValueForms::ParseAddressList(row.success).size(), 119);
            QCOMPARE(Refusals(id), QStringList{refused + ": 550 5.7.1 <" + refused + ">: Relay access denied"});
            QCOMPARE(Quality(refused), 40);
            QCOMPARE(Quality(members.at(101)), 55);
            QVERIFY(WaitUntil([&] { return postfix.Rejected() == QStringList{refused}; }, 20000));
        }
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        const QStringList mixed = {"a@example.org", "x@other.org", "b@example.org", "y@other.org", "c@example.org"};
        for (const QString& address : mixed) QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        PostfixTestServer postfix({{"example.org"}, {}});
        QVERIFY2(postfix.Start(), qPrintable(postfix.Error()));
        Run run(postfix.Port());
        QCOMPARE(run.Go(NewMailing()), EngineStatus::NetworkFailure);
        const ArchiveRow row = Row(run.engine.Request().archiveId);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(row.pending, QString("x@other.org|y@other.org|"));
        QCOMPARE(row.failed, QString());
        QCOMPARE(ValueForms::ParseAddressList(row.success), (QStringList{"a@example.org", "b@example.org", "c@example.org"}));
        for (const char* address : {"x@other.org", "y@other.org"}) QCOMPARE(Quality(address), 50);
        QCOMPARE(run.engine.Progress->failureCause,
                 QString("The server refused to relay mail to x@other.org: 550 5.7.1 <x@other.org>: Relay access denied"));
        QVERIFY(WaitUntil([&] { return postfix.Rejected() == QStringList{"x@other.org", "y@other.org"}; }, 20000));
    }

    // A mailbox name that is not ASCII goes as UTF-8 where the server offers SMTPUTF8; to a
    // server that does not, it is not sent: that address alone fails, the reason goes into
    // the report, and the send reaches everybody else. A domain alone that is not ASCII goes
    // in its ASCII form.
    void addressesBeyondAscii_data() {
        QTest::addColumn<bool>("smtpUtf8");
        QTest::addColumn<bool>("pipelining");
        for (const bool pipelining : {false, true}) {
            const char* way = pipelining ? ", pipelined" : "";
            QTest::addRow("server without SMTPUTF8%s", way) << false << pipelining;
            QTest::addRow("server with SMTPUTF8%s", way) << true << pipelining;
        }
    }
    void addressesBeyondAscii() {
        QFETCH(bool, smtpUtf8);
        QFETCH(bool, pipelining);
        const QString utf8 = QString::fromUtf8("jörg.müller@example.org");
        const QString idna = QString::fromUtf8("b@bücher.example");
        const QStringList recipients = {utf8, "a@example.org", idna, "c@example.org"};
        for (const QString& address : recipients) QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.smtpUtf8 = smtpUtf8;
        options.pipelining = pipelining;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        QCOMPARE(run.Go(NewMailing()), EngineStatus::Finished);
        const QString id = run.engine.Request().archiveId;
        const ArchiveRow row = Row(id);
        QCOMPARE(row.status, QString("OK"));
        QCOMPARE(row.pending, QString());
        QVERIFY(run.engine.Progress->failureCause.isEmpty());
        QStringList delivered = {"a@example.org", "b@xn--bcher-kva.example", "c@example.org"};
        if (smtpUtf8) delivered.prepend(utf8);
        QCOMPARE(Recipients(server), delivered);
        // SMTPUTF8 is declared for the message that needs it, and for no other.
        for (const QJsonObject& envelope : server.Envelopes()) {
            const bool declared = envelope.value("mail_options").toArray().contains(QJsonValue("SMTPUTF8"));
            QCOMPARE(declared, envelope.value("rcpt_tos").toArray().first().toString() == utf8);
        }
        if (smtpUtf8) {
            QCOMPARE(row.failed, QString());
            QCOMPARE(Refusals(id), QStringList());
        } else {
            QCOMPARE(row.failed, utf8 + '|');
            QCOMPARE(Refusals(id), QStringList{utf8 + ": " + kNoSmtpUtf8});
            QCOMPARE(Quality(utf8), 40);
            // The log line names the address, as the report does.
            const QString logged = ReadTextFile(MyLog::LogFilePath(0));
            const QString line = "WMain.SocketSendMailing.ServerError: Mail service error (code -1: " + kNoSmtpUtf8 +
                                 "). Recipient: " + utf8 + ".";
            QVERIFY2(logged.contains(line), qPrintable(logged.right(800)));
        }
        for (const QString& address : {QString("a@example.org"), idna, QString("c@example.org")}) QCOMPARE(Quality(address), 55);
    }

    // A sender mailbox beyond ASCII goes as UTF-8 to a server that offers SMTPUTF8. To one that
    // does not, it is not offered: the mailing pauses before its first message, every
    // recipient pending, with a cause that names the sender and why.
    void senderBeyondAscii_data() {
        QTest::addColumn<bool>("smtpUtf8");
        QTest::newRow("server without SMTPUTF8") << false;
        QTest::newRow("server with SMTPUTF8") << true;
    }
    void senderBeyondAscii() {
        QFETCH(bool, smtpUtf8);
        const QString sender = QString::fromUtf8("zoë@example.org");
        const QString before = App().ConfigDetails.value("MailFromAddress").toString();
        App().ConfigDetails["MailFromAddress"] = sender;
        const auto restore = qScopeGuard([&] { App().ConfigDetails["MailFromAddress"] = before; });
        for (const char* address : {"a@example.org", "b@example.org"})
            QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.smtpUtf8 = smtpUtf8;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        const EngineStatus status = run.Go(NewMailing());
        const ArchiveRow row = Row(run.engine.Request().archiveId);
        if (smtpUtf8) {
            QCOMPARE(status, EngineStatus::Finished);
            QCOMPARE(Recipients(server), (QStringList{"a@example.org", "b@example.org"}));
            for (const QJsonObject& envelope : server.Envelopes()) {
                QCOMPARE(envelope.value("mail_from").toString(), sender);
                QVERIFY(envelope.value("mail_options").toArray().contains(QJsonValue("SMTPUTF8")));
            }
            return;
        }
        QCOMPARE(status, EngineStatus::NetworkFailure);
        QCOMPARE(server.EnvelopeCount(), 0);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(ValueForms::ParseAddressList(row.pending), (QStringList{"a@example.org", "b@example.org"}));
        QCOMPARE(row.failed, QString());
        QCOMPARE(run.engine.Progress->failureCause,
                 "The mail server cannot take the sender " + sender +
                     ": it takes no address with characters beyond ASCII (it does not offer SMTPUTF8)");
        QVERIFY(ConnectionFailures::RefusalOf(run.engine.Progress->failureCause) == ConnectionFailures::Refusal::Sender);
        for (const char* address : {"a@example.org", "b@example.org"}) QCOMPARE(Quality(address), 50);
    }

    // The same with a real Postfix, with smtputf8_enable off and on.
    void addressesBeyondAsciiOfPostfix() {
        const QString utf8 = QString::fromUtf8("jörg.müller@example.org");
        const QString idna = QString::fromUtf8("b@bücher.example");
        const QStringList recipients = {"a@example.org", utf8, idna, "c@example.org"};
        for (const QString& address : recipients) QVERIFY(MailDatabases::AddProfile(address, "F", "L", "News,OK,x|"));
        for (const bool smtpUtf8 : {false, true}) {
            PostfixTestServer::Options options{{"example.org", "xn--bcher-kva.example"}, {}, smtpUtf8};
            PostfixTestServer postfix(options);
            QVERIFY2(postfix.Start(), qPrintable(postfix.Error()));
            Run run(postfix.Port());
            QCOMPARE(run.Go(NewMailing()), EngineStatus::Finished);
            const QString id = run.engine.Request().archiveId;
            const ArchiveRow row = Row(id);
            QCOMPARE(row.status, QString("OK"));
            QCOMPARE(row.pending, QString());
            QVERIFY(run.engine.Progress->failureCause.isEmpty());
            QStringList delivered = {"a@example.org", idna, "c@example.org"};
            if (smtpUtf8) {
                delivered.insert(1, utf8);
                QCOMPARE(row.failed, QString());
            } else {
                QCOMPARE(row.failed, utf8 + '|');
                QCOMPARE(Refusals(id), QStringList{utf8 + ": " + kNoSmtpUtf8});
            }
            QCOMPARE(ValueForms::ParseAddressList(row.success), delivered);
            // Postfix was never asked for the address it could not take.
            QVERIFY2(!postfix.Log().contains("reject: RCPT"), qPrintable(postfix.Log()));
        }
    }

    // A cancel during preparation before the recipients were recorded leaves no row;
    // after, a complete paused row.
    void cancelDuringPreparation_data() {
        QTest::addColumn<bool>("rowExpected");
        QTest::newRow("before recording") << false;
        QTest::newRow("after recording") << true;
    }
    void cancelDuringPreparation() {
        QFETCH(bool, rowExpected);
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}});
        Run run(1);
        QVERIFY(run.engine.Begin(NewMailing()));
        // The first step only starts the selection of the recipients, which is read aside;
        // the steps after it go on to record them once it is done.
        QVERIFY(run.engine.Step());
        if (rowExpected) {
            // The step that takes the selected recipients counts them; the next records them.
            QElapsedTimer waited;
            waited.start();
            while (!run.engine.Progress->recipientsTotal) {
                QVERIFY(run.engine.Step());
                QVERIFY(waited.elapsed() < TestBudget(20000));
            }
            QVERIFY(run.engine.Step());
        }
        run.engine.SetStatus(EngineStatus::Cancelled);  // what the watch timer writes
        // A row whose commit is still on its way is ended in steps: the last one says so.
        QElapsedTimer stopping;
        stopping.start();
        while (run.engine.Step()) QVERIFY2(stopping.elapsed() < TestBudget(20000), "the stop never ended");
        QVERIFY(run.End());
        const QString id = run.engine.Request().archiveId;
        const ArchiveRow row = Row(id);
        QCOMPARE(!row.status.isEmpty(), rowExpected);
        if (rowExpected) {
            QCOMPARE(row.status, QString("PAUSED"));
            QCOMPARE(row.pending, QString("a@example.org|b@example.org|"));
            QCOMPARE(row.total, QString("2"));
        }
        QCOMPARE(JournalRows(), 0);
    }

    // A new mailing's Archive row waits for the disk on a worker: with its commit's sync
    // held, the steps go on returning and the window's thread makes no sync of the archive;
    // a cancel meanwhile waits for that commit in steps too, and still stores the row whole
    // (paused, every recipient pending).
    void archiveRowCommitsAside_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("the send goes on") << false;
        QTest::newRow("a cancel meanwhile") << true;
    }
    void archiveRowCommitsAside() {
        QFETCH(bool, cancel);
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}});
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        const QByteArray fileName = QFileInfo(App().DBMailArchive.DatabaseFile()).fileName().toUtf8();
        std::atomic<bool> held{false};
        QSemaphore release;
        SyncWatch::SetOffThreadDataSyncFault([&](const char* path) {
            if (!QByteArray(path).endsWith(fileName)) return false;
            held = true;
            (void)release.tryAcquire(1, TestBudget(20000));
            return false;
        });
        const auto unhold = qScopeGuard([&] {
            release.release(100);
            SyncWatch::SetOffThreadDataSyncFault({});
        });
        SyncWatch::Reset();
        QVERIFY(run.engine.Begin(NewMailing()));
        QElapsedTimer waited;
        waited.start();
        while (!held) {
            QVERIFY2(run.engine.Step(), "the run ended before the row's commit");
            QVERIFY2(waited.elapsed() < TestBudget(20000), "the row's commit made no sync aside");
        }
        // Held: the steps return while the worker waits.
        for (int i = 0; i < 5; ++i) QVERIFY(run.engine.Step());
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        const QString id = run.engine.Request().archiveId;
        if (cancel) {
            run.engine.SetStatus(EngineStatus::Cancelled);  // what the watch timer writes
            // The stop takes the row's end in steps as well: none waits for the held commit.
            for (int i = 0; i < 3; ++i) QVERIFY(run.engine.Step());
            QCOMPARE(SyncWatch::OnInstallingThread(), 0);
            release.release(100);
            waited.restart();
            while (run.engine.Step())
                QVERIFY2(waited.elapsed() < TestBudget(20000), "the row's commit told no end after the stop");
            QVERIFY(run.End());
            const ArchiveRow row = Row(id);
            QCOMPARE(row.status, QString("PAUSED"));
            QCOMPARE(row.pending, QString("a@example.org|b@example.org|"));
            QCOMPARE(JournalRows(), 0);
            return;
        }
        release.release(100);
        run.thread.Run();
        QVERIFY(WaitUntil([&] { return run.Ended(); }, 120000));
        const EngineStatus status = run.Status();
        QVERIFY(run.End());
        QCOMPARE(status, EngineStatus::Finished);
        QCOMPARE(run.settled, QStringLiteral("OK"));
        QStringList reached = Recipients(server);
        reached.sort();
        QCOMPARE(reached, QStringList({"a@example.org", "b@example.org"}));
    }

    // The start of a resumed (scheduled) mailing waits for the disk on workers only: from
    // Begin() until the first message goes out the window's thread makes no sync, and the
    // row's new state and counters, and the recipients who withdrew since the pause, are
    // committed, as another connection reads them, before the first message is handed to
    // the socket.
    void resumeStartMakesNoSyncOnTheWindowsThread_data() {
        QTest::addColumn<QStringList>("withdrawn");  // "address status lists" of those who withdrew since the pause
        QTest::addColumn<QStringList>("notSent");    // "address reason" as recorded
        QTest::newRow("all still receive it") << QStringList() << QStringList();
        QTest::newRow("some withdrew") << QStringList{"c@example.org BLOCKED News,OK,x|", "d@example.org OK Other,OK,x|"}
                                       << QStringList{"c@example.org BLOCKED", "d@example.org UNSUBSCRIBED"};
    }
    void resumeStartMakesNoSyncOnTheWindowsThread() {
        QFETCH(QStringList, withdrawn);
        QFETCH(QStringList, notSent);
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}});
        QString pending = "a@example.org|b@example.org|";
        for (const QString& entry : std::as_const(withdrawn)) {
            const QStringList parts = entry.split(' ');
            Profiles({{parts.at(0), parts.at(2)}});
            QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET ProfileStatus = ? WHERE EMailAddress = ?",
                                              {parts.at(1), parts.at(0)}));
            pending += parts.at(0) + '|';
        }
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('S1', 'Hi', 'Text', '', 'None', 'News', 'English', "
            "?, '', '', '7', '0', 'SCHEDULER', 'PAUSED', '2024-01-01 00:00:00')",
            {pending}));
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        Database other;
        QVERIFY(other.Open(App().DBMailArchive.DatabaseFile(), App().DBMailArchive.EncryptionKey()));
        SyncWatch::Reset();
        QVERIFY(run.engine.Begin(Resume("S1")));
        QElapsedTimer waited;
        waited.start();
        while (run.Status() == EngineStatus::PreparingMailing) {
            QVERIFY2(run.engine.Step() || run.Status() != EngineStatus::PreparingMailing, "the start ended early");
            QVERIFY2(waited.elapsed() < TestBudget(20000), "the start did not end");
        }
        QCOMPARE(run.Status(), EngineStatus::SendingMails);
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        const auto seen =
            other.Select("SELECT MailingStatus, MailsTotal, RecipientsPending FROM Archive WHERE Identifier = 'S1'");
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().Text("MailingStatus"), QString("ACTIVE"));
        QCOMPARE(seen.first().Text("MailsTotal"), QString::number(2 + notSent.size()));  // the withdrawn count as handled
        QCOMPARE(seen.first().Text("RecipientsPending"), QString("a@example.org|b@example.org|"));
        QStringList recorded;
        for (const DatabaseRow& row : other.Select("SELECT Recipient, Reason FROM RecipientsNotSent WHERE "
                                                   "MailingIDTag = 'S1' ORDER BY Recipient"))
            recorded << row.Text("Recipient") + ' ' + row.Text("Reason");
        QCOMPARE(recorded, notSent);
        other.Close();
        QVERIFY(WaitUntil([&] { return run.Ended(); }, 120000));
        const EngineStatus status = run.Status();
        QVERIFY(run.End());
        QCOMPARE(status, EngineStatus::Finished);
        QCOMPARE(run.settled, QStringLiteral("OK"));
        QStringList reached = Recipients(server);
        reached.sort();
        QCOMPARE(reached, QStringList({"a@example.org", "b@example.org"}));
    }

    // A large list's recipients go into the journal a few thousand per step, never the
    // whole list in one (which would hold the window); a cancel in the middle of the
    // recording leaves the row complete and paused, and the journal empty.
    void largeListIsRecordedInSteps() {
        constexpr int kRecipients = 7000;
        QVERIFY(App().DBUserProfiles.Begin());
        for (int i = 0; i < kRecipients; ++i)
            QVERIFY(MailDatabases::AddProfile(QString("m%1@example.org").arg(i, 5, 10, QChar('0')), "F", "L", "News,OK,x|"));
        QVERIFY(App().DBUserProfiles.Commit());
        Run run(1);
        QVERIFY(run.engine.Begin(NewMailing()));
        QVERIFY(run.engine.Step());
        QElapsedTimer waited;
        waited.start();
        while (!run.engine.Progress->recipientsTotal) {
            QVERIFY(run.engine.Step());
            QVERIFY(waited.elapsed() < TestBudget(20000));
        }
        QCOMPARE(*run.engine.Progress->recipientsTotal, qint64(kRecipients));
        // Steps on, once the row's commit is through: the row is stored, and the first step
        // of the recording puts some of the recipients into the journal.
        while (JournalRows() == 0) {
            QVERIFY(run.engine.Step());
            QVERIFY(waited.elapsed() < TestBudget(40000));
        }
        const QString id = run.engine.Request().archiveId;
        QCOMPARE(Row(id).total, QString::number(kRecipients));
        QVERIFY2(JournalRows() > 0 && JournalRows() < kRecipients, qPrintable(QString::number(JournalRows())));
        run.engine.SetStatus(EngineStatus::Cancelled);  // what the watch timer writes
        QVERIFY(!run.engine.Step());
        QVERIFY(run.End());
        const ArchiveRow row = Row(id);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(row.pending.count('|'), kRecipients);
        QVERIFY(row.pending.startsWith("m00000@example.org|m00001@example.org|"));
        QCOMPARE(row.success, QString());
        QCOMPARE(JournalRows(), 0);
    }

    // A cancel while sending: the message on the wire finishes and is recorded, nothing
    // is sent after it.
    void cancelWhileSending() {
        for (int i = 0; i < 5; ++i) QVERIFY(MailDatabases::AddProfile(QString("q%1@example.org").arg(i), "F", "L", "News,OK,x|"));
        SmtpTestServer::Options options;
        options.tls = false;
        options.answerDelayMs = 400;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        const EngineStatus status = run.Go(NewMailing(), [&run] {
            QVERIFY(QTest::qWaitFor([&run] { return run.engine.Progress->recipientsSent >= 1; }, TestBudget(20000)));
            run.engine.Progress->cancellationRequested = true;
            run.engine.SetStatus(EngineStatus::Cancelled);
        });
        QCOMPARE(status, EngineStatus::Cancelled);
        QVERIFY(!run.engine.MessageInFlight());
        const ArchiveRow row = Row(run.engine.Request().archiveId);
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(row.success.count('|'), server.Envelopes().size());
        QVERIFY(server.Envelopes().size() >= 1 && server.Envelopes().size() <= 2);
        QCOMPARE(row.pending.count('|') + row.success.count('|'), 5);
        // The row's write left freed pages as they were; the connection overwrites them again.
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA secure_delete").toInt(), 1);
    }

    // A preview goes to the administrator alone and changes no row or profile.
    void preview() {
        Profiles({{"a@example.org", "News,OK,x|"}});
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(server.Port());
        SendRequest request;
        request.source = SendSource::Preview;
        request.subject = "Preview";
        request.bodyText = "Text";
        request.hasHtml = false;
        QCOMPARE(run.Go(request), EngineStatus::Finished);
        QCOMPARE(Recipients(server), QStringList{"admin@example.org"});
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(), 0);
        QCOMPARE(Quality("a@example.org"), 50);
    }

    // An attachment that cannot be read stops the run before anything is sent (a mail database failure);
    // "_" and "." files are never attached.
    void attachments() {
        Profiles({{"a@example.org", "News,OK,x|"}});
        QTemporaryDir staged;
        QVERIFY(WriteTextFile(staged.filePath("doc.txt"), "attached text"));
        QVERIFY(WriteTextFile(staged.filePath("_hidden.txt"), "x"));
        QVERIFY(WriteTextFile(staged.filePath(".dot"), "x"));
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        {
            Run run(server.Port());
            SendRequest request = NewMailing();
            request.attachmentFolder = staged.path();
            QCOMPARE(run.Go(request), EngineStatus::Finished);
            QCOMPARE(run.engine.Attachments.size(), 1);
            QCOMPARE(run.engine.Attachments.at(0).name, QString("doc.txt"));
        }
        Run run(server.Port());
        SendRequest request = NewMailing();
        request.attachmentFolder = Paths::Workspace() + "/ActiveMailing/Attachments";  // staged in place below
        QVERIFY(run.engine.Begin(NewMailing()));
        // A link to nowhere is listed but cannot be read (also when the test runs as root).
        QVERIFY(QFile::link(staged.filePath("missing/target"), request.attachmentFolder + "/locked.txt"));
        run.thread.Run();
        QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), 10000);
        QCOMPARE(run.Status(), EngineStatus::MailDatabaseFailure);
        QCOMPARE(server.Envelopes().size(), 1);
        QVERIFY(ReadTextFile(MyLog::LogFilePath(0)).contains("locked.txt"));
    }

    // Method 0 with a log-in: the loopback server gets it; a server outside loopback is
    // never handed the password.
    void loginWithoutEncryption() {
        Profiles({{"a@example.org", "News,OK,x|"}});
        SmtpTestServer::Options options;
        options.tls = false;
        options.authWithoutTls = true;
        options.user = "mailer";
        options.password = "secret";
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        App().ConfigDetails["SMTPUserName"] = "mailer";
        App().ConfigDetails["SMTPPassword"] = "secret";
        Run run(server.Port());
        QCOMPARE(run.Go(NewMailing()), EngineStatus::Finished);
        QCOMPARE(server.Envelopes().at(0).value("login").toString(), QString("mailer"));

        Run remote(1);
        App().ConfigDetails["SMTPServerAddress"] = "mail.example.org";
        QVERIFY(remote.engine.Begin(NewMailing()));
        while (remote.engine.Step()) {}
        QCOMPARE(remote.socket.Username(), QString());
        remote.engine.SetStatus(EngineStatus::NetworkFailure);  // what the watch timer writes when it gives up
        QVERIFY(remote.End());
    }

    // The start-up recovery settles a run cut off after some outcomes, and applies
    // their quality changes, which the run had not committed.
    void recoverySettlesJournal() {
        Profiles({{"a@x.org", "News,OK,x|"}, {"b@x.org", "News,OK,x|"}, {"c@x.org", "News,OK,x|"}});
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('K1', 'Hi', 'Text', '', 'None', 'News', 'English', "
            "'a@x.org|b@x.org|c@x.org|', '', '', '3', '0', 'USER', 'ACTIVE', '2024-01-01 00:00:00')"));
        QVERIFY(SendJournal::Record("K1", {"a@x.org", "b@x.org", "c@x.org"}));
        QVERIFY(SendJournal::SetOutcome("K1", 0, SendJournal::Delivered, "1234"));
        QVERIFY(SendJournal::SetOutcome("K1", 1, SendJournal::Refused));
        QVERIFY(SendJournal::RecoverAll());
        ArchiveRow row = Row("K1");
        QCOMPARE(row.pending, QString("c@x.org|"));
        QCOMPARE(row.success, QString("a@x.org|"));
        QCOMPARE(row.failed, QString("b@x.org|"));
        QCOMPARE(row.total, QString("3"));
        QCOMPARE(row.sent, QString("2"));
        QCOMPARE(row.status, QString("PAUSED"));
        QCOMPARE(JournalRows(), 0);
        QCOMPARE(Quality("a@x.org"), 55);
        QCOMPARE(Quality("b@x.org"), 40);
        QCOMPARE(Quality("c@x.org"), 50);
        // Settling the same outcomes again changes nothing and adds no second coupon row;
        // the delivery of the later run counts, and the marks that an earlier run left
        // (its settling cut off after its rows went) cover none of it.
        QVERIFY(App().DBUserProfiles.Begin());
        QVERIFY(QualityMarks::Add(App().DBUserProfiles, "K1", "earlier", {0}));
        QVERIFY(App().DBUserProfiles.Commit());
        QVERIFY(SendJournal::Record("K1", {"a@x.org"}));
        QVERIFY(SendJournal::SetOutcome("K1", 0, SendJournal::Delivered, "1234"));
        QVERIFY(SettleRun("K1").RunToEnd().ok);
        QCOMPARE(Row("K1").success, QString("a@x.org|"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Extras WHERE MailingIDTag = 'K1'").toInt(), 1);
        QCOMPARE(Quality("a@x.org"), 60);
        // The settling's own marks took those of the runs settled before along.
        QCOMPARE(MarkedRuns().size(), 1);
        QVERIFY(!MarkedRuns().contains("earlier"));
    }

    // A large send's settling is cut into steps; a process killed after any of them
    // leaves files from which the start-up recovery makes the same row, coupon rows and
    // qualities as an uncut settling: every cut point of a run over 9,000 recipients
    // (delivered with a code, refused, left pending; one already listed as a success
    // before), whose send had committed the quality changes of its first 3,000
    // positions and marked them.
    void settlingCutAfterAnyStepIsCompletedAlike() {
        constexpr int kRecipients = 9000;
        constexpr int kCommitted = 3000;
        QStringList recipients;
        for (int i = 0; i < kRecipients; ++i) recipients << QStringLiteral("r%1@x.org").arg(i);
        // Delivered +5, refused -10, pending as it was, each once.
        const auto expectedQuality = [](int position) {
            return position % 3 == 0 ? 55 : position % 3 == 1 ? 40 : 50;
        };
        const auto wrongQualities = [&] {
            QStringList wrong;
            for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT EMailAddress, ProfileQuality FROM UserProfiles")) {
                const int position = row.Text("EMailAddress").mid(1).section(u'@', 0, 0).toInt();
                if (row.Value("ProfileQuality").toInt() != expectedQuality(position))
                    wrong << row.Text("EMailAddress") + u'=' + row.Text("ProfileQuality");
            }
            return wrong;
        };
        const auto prepare = [&] {
            if (!ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles; DELETE FROM SendQualityMarks") ||
                !App().DBUserProfiles.Begin())
                return false;
            for (int i = 0; i < kRecipients; ++i)
                if (!MailDatabases::AddProfile(recipients.at(i), "F", "L", "News,OK,x|", "English",
                                               i < kCommitted ? expectedQuality(i) : 50))
                    return false;
            if (!App().DBUserProfiles.Commit()) return false;
            if (!App().DBMailArchive.Exec("DELETE FROM Archive; DELETE FROM Extras")) return false;
            if (!App().DBMailArchive.Exec(
                    "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, "
                    "TargetList, Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, "
                    "MailingOrigin, MailingStatus, AdditionDate) VALUES ('K9', 'Hi', 'Text', '', 'None', 'News', "
                    "'English', ?, 'early@x.org|', 'r1@x.org|', '9001', '1', 'USER', 'ACTIVE', '2024-01-01 00:00:00')",
                    {recipients.join(u'|') + u'|'}))
                return false;
            // Every third delivered with a code, every third refused, the rest pending.
            if (!SendJournal::Record("K9", recipients) ||
                !SendJournal::Connection().Exec("UPDATE Journal SET State = CASE Position % 3 WHEN 0 THEN 1 "
                                                "WHEN 1 THEN 2 ELSE 0 END, Coupon = CASE Position % 3 WHEN 0 THEN "
                                                "'C' || Position END WHERE Mailing = 'K9'"))
                return false;
            // What the send's batches committed: the changes and their marks together.
            QVector<qint64> committed;
            for (int i = 0; i < kCommitted; ++i) committed << i;
            if (!App().DBUserProfiles.Begin() ||
                !QualityMarks::Add(App().DBUserProfiles, "K9", SendJournal::RunOf("K9"), committed) ||
                !App().DBUserProfiles.Commit())
                return false;
            // The journal's log starts every settling empty, whatever the tests before left
            // in it: a checkpoint that falls due in one run and not in another would add a
            // step of waiting to that run alone.
            while (SendJournalCheckpoints::WritesWait()) SendJournalCheckpoints::Wait();
            bool emptied = false;
            (void)SendJournal::Connection().Select("PRAGMA wal_checkpoint(TRUNCATE)", {}, &emptied);
            return emptied;
        };
        const auto coupons = [] {
            QStringList out;
            for (const DatabaseRow& row : App().DBMailArchive.Select(
                     "SELECT Recipient || '=' || CouponCode FROM Extras WHERE MailingIDTag = 'K9' ORDER BY 1"))
                out << row.Value(0).toString();
            return out;
        };
        QVERIFY(prepare());
        // Each step's wait for the disk ends before the next step, so that every step works
        // and the cuts fall at the same points in every run.
        SettleRun whole(QStringLiteral("K9"));
        int steps = 1;
        while (whole.Step()) {
            whole.WaitAside();
            ++steps;
        }
        QVERIFY(whole.Result().ok);
        QCOMPARE(whole.Result().mailingStatus, QString("PAUSED"));
        const ArchiveRow settled = Row("K9");
        const QStringList codes = coupons();
        QCOMPARE(codes.size(), kRecipients / 3);
        QCOMPARE(settled.total, QString::number(kRecipients + 1));
        QCOMPARE(settled.sent, QString::number(2 * kRecipients / 3 + 1));
        QCOMPARE(settled.status, QString("PAUSED"));
        QCOMPARE(JournalRows(), 0);
        QCOMPARE(wrongQualities(), QStringList());
        // Reading, qualities, coupons and emptying take several steps each.
        QVERIFY2(steps >= 12, qPrintable(QString::number(steps)));

        for (int cut = 1; cut < steps; ++cut) {
            QVERIFY(prepare());
            {
                SettleRun run(QStringLiteral("K9"));
                for (int i = 0; i < cut; ++i) {
                    QVERIFY(run.Step());
                    run.WaitAside();
                }
            }  // killed here: nothing of the run is held past its steps
            QVERIFY(SendJournal::RecoverAll());
            const ArchiveRow row = Row("K9");
            QVERIFY2(row.pending == settled.pending && row.success == settled.success && row.failed == settled.failed &&
                         row.total == settled.total && row.sent == settled.sent && row.status == settled.status,
                     qPrintable(QStringLiteral("cut after step %1").arg(cut)));
            QCOMPARE(coupons(), codes);
            QCOMPARE(JournalRows(), 0);
            const QStringList wrong = wrongQualities();
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("cut after step %1: %2 wrong, %3")
                                                     .arg(cut)
                                                     .arg(wrong.size())
                                                     .arg(wrong.mid(0, 3).join(u' '))));
        }
    }

    // Writes on the profiles' connection between the settling's steps roll its open quality
    // changes back, and they are written again a step's share at a time, each share's
    // commit begun in the step that writes it: no write meets one open (it would have to
    // commit it first, waiting for the disk on the window's thread), the settling ends,
    // and every change is applied once.
    void settlingBesideWritesAppliesEachChangeOnce() {
        constexpr int kRecipients = 2500;
        QStringList recipients;
        QVERIFY(App().DBUserProfiles.Begin());
        for (int i = 0; i < kRecipients; ++i) {
            recipients << QStringLiteral("s%1@x.org").arg(i);
            QVERIFY(MailDatabases::AddProfile(recipients.last(), "F", "L", "News,OK,x|", "English", 50));
        }
        QVERIFY(MailDatabases::AddProfile("beside@x.org", "F", "L", "Other,OK,x|"));
        QVERIFY(App().DBUserProfiles.Commit());
        QVERIFY(AddPendingMailing("S1", recipients, "USER", "ACTIVE"));
        // Delivered and refused by turns, none of it marked as applied.
        QVERIFY(SendJournal::Record("S1", recipients));
        QVERIFY(SendJournal::Connection().Exec(
            "UPDATE Journal SET State = CASE Position % 2 WHEN 0 THEN 1 ELSE 2 END WHERE Mailing = 'S1'"));
        const QString file = App().DBUserProfiles.DatabaseFile();
        SettleRun run(QStringLiteral("S1"));
        int writes = 0;
        int metOpen = 0;
        int metToCommit = 0;
        while (run.Step()) {
            if (FileGates::IsOpen(file)) ++metOpen;
            if (FileGates::YieldsByCommit(file)) ++metToCommit;
            QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET Salutation = ? WHERE EMailAddress = 'beside@x.org'",
                                              {QString::number(++writes)}));
        }
        run.WaitAside();
        QVERIFY(run.Result().ok);
        QVERIFY(metOpen > 0);
        QCOMPARE(metToCommit, 0);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT Salutation FROM UserProfiles WHERE EMailAddress = 'beside@x.org'")
                     .toString(),
                 QString::number(writes));
        QStringList wrong;
        for (int i = 0; i < kRecipients; ++i)
            if (Quality(recipients.at(i)) != (i % 2 == 0 ? 55 : 40)) wrong << recipients.at(i);
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 wrong: %2").arg(wrong.size()).arg(wrong.mid(0, 5).join(u' '))));
    }

    // Marks of batches: each batch's positions become ranges, a range that follows the
    // run's last one extends it, and only the run's own marks are read.
    void qualityMarksJoinRanges_data() {
        QTest::addColumn<QList<QList<int>>>("batches");
        QTest::addColumn<QString>("ranges");  // as read: "first-last" joined by " "
        QTest::newRow("one batch in order") << QList<QList<int>>{{0, 1, 2, 3}} << "0-3";
        QTest::newRow("batches that follow each other") << QList<QList<int>>{{0, 1}, {2, 3}, {4}} << "0-4";
        QTest::newRow("a batch in address order") << QList<QList<int>>{{5, 2, 4, 3}} << "2-5";
        QTest::newRow("gaps stay gaps") << QList<QList<int>>{{0, 1, 3}, {5}} << "0-1 3-3 5-5";
        QTest::newRow("a gap filled later") << QList<QList<int>>{{0, 2}, {1}} << "0-1 2-2";
        QTest::newRow("nothing") << QList<QList<int>>{{}} << "";
    }
    void qualityMarksJoinRanges() {
        QFETCH(QList<QList<int>>, batches);
        QFETCH(QString, ranges);
        Database& db = App().DBUserProfiles;
        QVERIFY(db.Exec("DELETE FROM SendQualityMarks"));
        QSet<int> marked;
        for (const QList<int>& batch : batches) {
            QVERIFY(db.Begin());
            QVector<qint64> positions;
            for (const int p : batch) positions << p, marked.insert(p);
            QVERIFY(QualityMarks::Add(db, "M", "run", positions));
            QVERIFY(db.Commit());
        }
        QVERIFY(db.Begin());
        QVERIFY(QualityMarks::Add(db, "M", "other run", {0, 1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(QualityMarks::Add(db, "N", "run", {6, 7}));
        QVERIFY(db.Commit());
        const auto read = QualityMarks::Read(db, "M", "run");
        QVERIFY(read);
        QStringList shown;
        for (const QualityMarks::Range& range : *read) shown << QString("%1-%2").arg(range.first).arg(range.last);
        QCOMPARE(shown.join(u' '), ranges);
        for (int p = -1; p <= 8; ++p) QCOMPARE(QualityMarks::Covers(*read, p), marked.contains(p));
        // A batch outside a transaction marks nothing: its marks must commit with its changes.
        QVERIFY(!QualityMarks::Add(db, "M", "run", {9}));
        QVERIFY(db.Exec("DELETE FROM SendQualityMarks"));
    }

    // A journal that an older version left names no run: which of its changes that
    // version had committed is unknown, so its settling applies none (a change lost
    // rather than one applied twice) and settles the row as ever.
    void journalWithoutRunChangesNoQuality() {
        QVERIFY(TwoRecipientsOnTheirWay("K3"));
        QVERIFY(SendJournal::Record("K3", {"a@x.org", "b@x.org"}));
        QVERIFY(SendJournal::SetOutcome("K3", 0, SendJournal::Delivered));
        QVERIFY(SendJournal::SetOutcome("K3", 1, SendJournal::Refused));
        QVERIFY(SendJournal::Connection().Exec("DELETE FROM Runs"));
        QVERIFY(SendJournal::RecoverAll());
        QCOMPARE(Row("K3").success, QString("a@x.org|"));
        QCOMPARE(Row("K3").failed, QString("b@x.org|"));
        QCOMPARE(Quality("a@x.org"), 50);
        QCOMPARE(Quality("b@x.org"), 50);
    }

    // A journal of a version that kept no replies of the server opens with its rows and
    // gets the column: a refusal recorded since is settled with its reply into the
    // archive, one recorded before without (a recipient gets no reply but its own).
    void olderJournalTakesReplies() {
        QVERIFY(TwoRecipientsOnTheirWay("K4"));
        QVERIFY(SendJournal::Discard());
        {
            Database old;
            QVERIFY(old.Open(SendJournal::FilePath(), App().DatabaseKey, true));
            QVERIFY(old.Exec("CREATE TABLE Journal (Mailing VARCHAR NOT NULL, Position INTEGER NOT NULL, Address "
                             "VARCHAR NOT NULL, State INTEGER NOT NULL DEFAULT 0, Coupon VARCHAR, PRIMARY KEY "
                             "(Mailing, Position)) WITHOUT ROWID"));
            QVERIFY(old.Exec("INSERT INTO Journal VALUES ('K4', 0, 'a@x.org', 2, NULL), ('K4', 1, 'b@x.org', 0, NULL)"));
        }
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT count(*) FROM Journal WHERE Mailing = 'K4'").toInt(), 2);
        QVERIFY(SendJournal::SetOutcome("K4", 1, SendJournal::Refused, QString(), "550 5.1.1 No such user"));
        QVERIFY(SendJournal::RecoverAll());
        QCOMPARE(Row("K4").failed, QString("a@x.org|b@x.org|"));
        QCOMPARE(Refusals("K4"), QStringList{"b@x.org: 550 5.1.1 No such user"});
        QCOMPARE(JournalRows(), 0);
    }

    // A journal that is not open (none yet, emptied by a restore or a password change) is
    // made ready by a worker before the recording's steps open it: a missing file, one of a
    // version without the replies' column, one under another key (made again, with a note
    // in the log). Each records the run whole, and the window's connection finds the file
    // ready for the outcomes.
    void recordingOpensAJournalMadeReadyAside_data() {
        QTest::addColumn<QString>("left");
        QTest::newRow("none") << QString("none");
        QTest::newRow("older version") << QString("older");
        QTest::newRow("under another key") << QString("other key");
    }
    void recordingOpensAJournalMadeReadyAside() {
        QFETCH(QString, left);
        QVERIFY(SendJournal::Discard());
        if (left != "none") {
            Database old;
            QVERIFY(old.Open(SendJournal::FilePath(), left == "older" ? App().DatabaseKey : QByteArray("another key"), true));
            QVERIFY(old.Exec("CREATE TABLE Journal (Mailing VARCHAR NOT NULL, Position INTEGER NOT NULL, Address "
                             "VARCHAR NOT NULL, State INTEGER NOT NULL DEFAULT 0, Coupon VARCHAR, PRIMARY KEY "
                             "(Mailing, Position)) WITHOUT ROWID"));
        }
        const qsizetype logStart = ReadTextFile(MyLog::LogFilePath(0)).size();
        SendJournal::RecordRun recording("K7", {"a@x.org", "b@x.org"});
        CooperativeThread thread;
        thread.SetStep([&] { return recording.Step(); });
        thread.Run();
        QTRY_VERIFY(!thread.IsRunning());
        QVERIFY(recording.Recorded());
        Database& journal = SendJournal::Connection();
        QVERIFY(journal.IsOpen());
        QCOMPARE(journal.SelectValue("PRAGMA journal_mode").toString(), QString("wal"));
        QCOMPARE(journal.SelectValue("SELECT count(*) FROM Journal WHERE Mailing = 'K7'").toInt(), 2);
        QCOMPARE(journal.SelectValue("SELECT Run FROM Runs WHERE Mailing = 'K7'").toString(), recording.Run());
        QVERIFY(SendJournal::SetOutcome("K7", 1, SendJournal::Refused, QString(), "550 5.1.1 No such user"));
        const QString log = ReadTextFile(MyLog::LogFilePath(0)).mid(logStart);
        QCOMPARE(log.contains("The send journal could not be opened and is made again"), left == "other key");
        QVERIFY(journal.Exec("DELETE FROM Journal"));
        QVERIFY(journal.Exec("DELETE FROM Runs"));
    }

    // A journal that another connection holds is neither opened nor made again: its
    // rows stay for the recovery once it is free.
    void heldJournalKeepsItsRows() {
        QVERIFY(SendJournal::Record("K2", {"a@x.org", "b@x.org"}));
        QVERIFY(SendJournal::SetOutcome("K2", 0, SendJournal::Delivered));
        SendJournal::Close();
        {
            Database other;
            QVERIFY(other.Open(SendJournal::FilePath(), App().DatabaseKey));
            QVERIFY(other.Exec("PRAGMA locking_mode=EXCLUSIVE"));
            QVERIFY(other.Exec("UPDATE Journal SET State = State WHERE Mailing = 'K2'"));
            const qsizetype logStart = ReadTextFile(MyLog::LogFilePath(0)).size();
            QVERIFY(!SendJournal::Open(App().DatabaseKey));
            QVERIFY(!SendJournal::Connection().IsOpen());
            // The line names the failed call's own code and text, as every failed call's does.
            const QString log = ReadTextFile(MyLog::LogFilePath(0)).mid(logStart);
            QVERIFY2(log.contains(" | Error | SendJournal: The send journal could not be opened: DB engine error... 5: "
                                  "database is locked\n"),
                     qPrintable(log));
        }
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT COUNT(*) FROM Journal WHERE Mailing = 'K2'").toInt(), 2);
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT State FROM Journal WHERE Mailing = 'K2' AND Position = 0").toInt(),
                 int(SendJournal::Delivered));
        // The program's own connection holds no lock that keeps a connection of its own
        // out (the checkpoints' worker opens one beside it), and that one reads what was
        // committed.
        QVERIFY(SendJournal::SetOutcome("K2", 1, SendJournal::Refused));
        {
            Database checkpoints;
            QVERIFY(checkpoints.Open(SendJournal::FilePath(), App().DatabaseKey));
            QCOMPARE(checkpoints.SelectValue("SELECT State FROM Journal WHERE Mailing = 'K2' AND Position = 1").toInt(),
                     int(SendJournal::Refused));
        }
        QVERIFY(SendJournal::Connection().Exec("DELETE FROM Journal"));
    }

    // Every outcome is a commit of its own, many more than the log would hold before the
    // engine checkpointed it by itself: a writer that waits while WritesWait() says so (as
    // the send does before its next message) leaves the checkpoints and the log's new
    // starts to workers on connections of their own, so that no commit waits for the disk
    // on the window's thread, and the log stays small however fast it writes. The file
    // holds every outcome once it is opened anew.
    void outcomesLeaveTheCheckpointsToWorkers() {
        constexpr int kOutcomes = 12000;
        // A journal of its own: a log's file keeps the size it once reached.
        QVERIFY(SendJournal::Discard());
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QStringList recipients;
        for (int i = 0; i < kOutcomes; ++i) recipients << QString("r%1@x.org").arg(i);
        QVERIFY(SendJournal::Record("CP", recipients));
        SendJournalCheckpoints::Wait();
        const int made = SendJournalCheckpoints::Made();
        const int failed = SendJournalCheckpoints::Failed();
        const QString log = SendJournal::FilePath() + "-wal";
        const qint64 frameBytes = SendJournal::Connection().SelectValue("PRAGMA page_size").toLongLong() + 24;
        qint64 largest = 0;
        SyncWatch::Reset();
        for (int i = 0; i < kOutcomes; ++i) {
            QVERIFY(QTest::qWaitFor([] { return !SendJournalCheckpoints::WritesWait(); }, TestBudget(30000)));
            QVERIFY(SendJournal::SetOutcome("CP", i, i % 7 ? SendJournal::Delivered : SendJournal::Refused));
            largest = std::max(largest, QFileInfo(log).size());
        }
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        SendJournalCheckpoints::Wait();
        QVERIFY(SendJournalCheckpoints::Made() > made);
        QCOMPARE(SendJournalCheckpoints::Failed(), failed);
        QVERIFY2(largest <= 2 * SendJournalCheckpoints::kFrames * frameBytes,
                 qPrintable(QString("the log reached %1 bytes").arg(largest)));
        SendJournal::Close();
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        Database& journal = SendJournal::Connection();
        QCOMPARE(journal.SelectValue("SELECT COUNT(*) FROM Journal WHERE Mailing = 'CP' AND State = ?",
                                     {int(SendJournal::Refused)}).toInt(),
                 (kOutcomes + 6) / 7);
        QCOMPARE(journal.SelectValue("SELECT COUNT(*) FROM Journal WHERE Mailing = 'CP' AND State = ?",
                                     {int(SendJournal::Delivered)}).toInt(),
                 kOutcomes - (kOutcomes + 6) / 7);
        QVERIFY(journal.Exec("DELETE FROM Journal"));
    }

    // The progress's counters agree with each other at every moment a window may read
    // them: at the start, at each step and socket event, and at the end, where they
    // hold the run's outcome.
    void countersFollowTheRun_data() {
        QTest::addColumn<SendSource>("source");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QVariant>("delivered");
        QTest::addColumn<QVariant>("refused");
        QTest::addColumn<QVariant>("pending");
        const QVariant none("(absent)");
        QTest::newRow("mailing with a refusal") << SendSource::Mailing << true << StatusNumber(EngineStatus::Finished)
                                                << QVariant(3) << QVariant(2) << QVariant(1) << QVariant(0);
        QTest::newRow("preview") << SendSource::Preview << true << StatusNumber(EngineStatus::Finished) << QVariant(1)
                                 << QVariant(1) << QVariant(0) << QVariant(0);
        QTest::newRow("server unreachable") << SendSource::Mailing << false << StatusNumber(EngineStatus::NetworkFailure)
                                            << QVariant(3) << QVariant(0) << QVariant(0) << QVariant(3);
        QTest::newRow("resume of a missing row") << SendSource::Archive << true
                                                 << StatusNumber(EngineStatus::MailDatabaseFailure) << none << none
                                                 << none << none;
    }
    void countersFollowTheRun() {
        QFETCH(SendSource, source);
        QFETCH(bool, serverUp);
        QFETCH(int, status);
        QFETCH(QVariant, total);
        QFETCH(QVariant, delivered);
        QFETCH(QVariant, refused);
        QFETCH(QVariant, pending);
        Profiles({{"a@example.org", "News,OK,x|"}, {"b@example.org", "News,OK,x|"}, {"c@example.org", "News,OK,x|"}});
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = {"b@example.org"};
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        Run run(serverUp ? server.Port() : 1);
        SendRequest request = source == SendSource::Archive ? Resume("missing") : NewMailing();
        request.source = source;

        QStringList drift;
        const auto look = [&] {
            for (const QString& d : CounterDrift(run.engine)) drift << d;
        };
        // Connected after the engine's handlers, so each look follows the engine's own work.
        connect(&run.socket, &SmtpSocket::ConnectionEstablished, this, look);
        connect(&run.socket, &SmtpSocket::MessageSent, this, look);
        connect(&run.socket, &SmtpSocket::ServerError, this, look);
        connect(&run.socket, &SmtpSocket::MailSent, this, look);
        connect(&run.socket, &SmtpSocket::Error, this, look);
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, look);
        poll.start(0);
        QCOMPARE(run.Go(request, look), EngineStatus(status));
        poll.stop();
        look();
        QVERIFY2(drift.isEmpty(), qPrintable(drift.join(u'\n')));
        const SendProgress& p = *run.engine.Progress;
        QCOMPARE(StatusNumber(p.status), status);
        const auto counted = [&p](qint64 value) { return p.recipientsTotal ? QString::number(value) : QString("(absent)"); };
        QCOMPARE(counted(p.recipientsTotal.value_or(0)), total.toString());
        QCOMPARE(counted(p.recipientsSent), delivered.toString());
        QCOMPARE(counted(p.recipientsFailed), refused.toString());
        QCOMPARE(counted(p.recipientsPending), pending.toString());
    }

    void progressText_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("elapsed");
        const QString fifty(50, 'x');
        QTest::newRow("50 characters") << fifty << 2560ull << 184.6 << "● Mailing: " + fifty + " → 2.50 KB" << "3:04";
        QTest::newRow("51 characters") << fifty + "y" << 1048575ull << 59.9 << "● Mailing: " + fifty + "... → 1024.00 KB" << "0:59";
        const QString emoji = QString(49, 'x') + QString::fromUtf8("\U0001F600") + "z";
        QTest::newRow("emoji at the cut") << emoji << 1048576ull << 3600.0
                                         << "● Mailing: " + QString(49, 'x') + QString::fromUtf8("\U0001F600") + "... → 1.00 MB" << "60:00";
        QTest::newRow("empty subject") << QString() << 0ull << 7.0 << "● Mailing:  → 0.00 KB" << "0:07";
    }
    void progressText() {
        QFETCH(QString, subject);
        QFETCH(qulonglong, size);
        QFETCH(double, seconds);
        QFETCH(QString, firstLine);
        QFETCH(QString, elapsed);
        SendProgress p;
        p.status = EngineStatus::SendingMails;
        p.startTime = 1000.0;
        p.subject = subject;
        p.mailingSize = size;
        p.recipientsTotal = 120;
        p.recipientsSent = 45;
        p.recipientsFailed = 2;
        const QStringList lines = GetSendMailingStatus(p, 1000.0 + seconds * 1e6).split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), firstLine);
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.at(2), "Total number of recipients: 120 | Elapsed time: " + elapsed);
        QCOMPARE(lines.at(3), QString("     ...successfully sent messages: 45"));
        QCOMPARE(lines.at(4), QString("     ...failed delivery attempts: 2"));
        // Shown in German, the size has the German decimal comma.
        QVERIFY(InstallTranslations("de") > 0);
        const QString german = GetSendMailingStatus(p, 1000.0 + seconds * 1e6).section(u'\n', 0, 0);
        RemoveTranslations();
        const QString shownSize = firstLine.section(QStringLiteral(" → "), -1);
        QVERIFY2(german.endsWith(QString(shownSize).replace(u'.', u',')), qPrintable(german));
        // Counts carry the language's thousands separator, as the statistics lines do.
        p.recipientsTotal = 1003;
        p.recipientsSent = 1001;
        p.recipientsFailed = 1002;
        const QStringList grouped = GetSendMailingStatus(p, 1000.0 + seconds * 1e6).split('\n');
        QCOMPARE(grouped.at(2), "Total number of recipients: 1,003 | Elapsed time: " + elapsed);
        QCOMPARE(grouped.at(3), QString("     ...successfully sent messages: 1,001"));
        QCOMPARE(grouped.at(4), QString("     ...failed delivery attempts: 1,002"));
        QVERIFY(InstallTranslations("de") > 0);
        const QString germanTotal = GetSendMailingStatus(p, 1000.0 + seconds * 1e6).section(u'\n', 2, 2);
        RemoveTranslations();
        QVERIFY2(germanTotal.contains(QStringLiteral(" 1.003 ")), qPrintable(germanTotal));
        p.status = EngineStatus::Waiting;
        QCOMPARE(GetSendMailingStatus(p, 0), QString());
    }
};

QTEST_GUILESS_MAIN(SendEngineTest)
#include "send_engine_test.moc"
