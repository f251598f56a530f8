// Crash safety of a send: the engine runs in a child process (this program started
// with "--child") and is killed with SIGKILL at several moments. After each kill the
// start-up recovery settles the journal and a resume sends the rest. Every recipient
// gets the message at least once, only the one on the wire at the kill may get it
// twice, nobody gets two coupon rows, and the files stay sound.
#include "mail/MailDatabases.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "sending/SendJournal.h"
#include "storage/ArchiveMaintenance.h"
#include "support/MailServers.h"
#include "SendRun.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {
constexpr int kRecipients = 200;
const QString kMailing = QStringLiteral("CRASH1");

SendRequest Mailing() {
    SendRequest r;
    r.source = SendSource::Mailing;
    r.archiveId = kMailing;
    r.subject = QStringLiteral("Code <.CouponCode>");
    r.bodyText = QStringLiteral("Dear <.FirstName>");
    r.bodyHtml = QStringLiteral("<p>Dear <.FirstName></p>");
    r.targetList = QStringLiteral("News");
    r.language = QStringLiteral("English");
    return r;
}

bool OpenExisting() {
    App().DatabaseKey = BuiltinKey();
    const QList<QPair<QString, Database*>> files = {{"UserProfiles.db", &App().DBUserProfiles},
                                                    {"MailingLists.db", &App().DBMailingLists},
                                                    {"MailingLanguages.db", &App().DBMailingLanguages},
                                                    {"MailArchive.db", &App().DBMailArchive}};
    for (const auto& [name, db] : files)
        if (!db->Open(Paths::Databases() + u'/' + name, BuiltinKey())) return false;
    MailDatabases::ResetSettings();
    return SendJournal::Open(App().DatabaseKey);
}

// The child: sends the mailing (or resumes it) to the end.
int Child(int port) {
    InitializeMailLibrary();
    if (!OpenExisting()) return 2;
    App().ConfigDetails["SMTPConnectionMethod"] = 0;
    Run run(port);
    const bool exists = App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive WHERE Identifier = ?", {kMailing}).toInt() > 0;
    SendRequest request = Mailing();
    if (exists) {
        request = SendRequest();
        request.source = SendSource::Archive;
        request.archiveId = kMailing;
    }
    return run.Go(request) == EngineStatus::Finished ? 0 : 1;
}
}  // namespace

class SendCrashTest : public QObject {
    Q_OBJECT
    TestCertificates m_certificates;

    // Kills the child when the server has n envelopes (n >= 0) or after delayMs.
    void KillAndRecover(int afterEnvelopes, int delayMs) {
        TestHome home;
        MailDatabases db;
        QVERIFY(db.Open());
        // The journal is made as at a start, then left to the child: one program at a
        // time holds it.
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        SendJournal::Close();
        QVERIFY(MailDatabases::AddLanguage("English", true, "x", "y"));
        QVERIFY(App().DBUserProfiles.Begin());
        for (int i = 0; i < kRecipients; ++i)
            QVERIFY(MailDatabases::AddProfile(QString("r%1@example.org").arg(i, 3, 10, QChar('0')), "F", "L", "News,OK,x|"));
        QVERIFY(App().DBUserProfiles.Commit());
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false});
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--child", QString::number(server.Port())});
        QVERIFY(child.waitForStarted());
        if (afterEnvelopes >= 0)
            // Only the kill's moment: a wait that runs out kills later, a moment like any other.
            static_cast<void>(QTest::qWaitFor([&] { return server.Envelopes().size() >= afterEnvelopes || child.state() == QProcess::NotRunning; }, TestBudget(60000)));
        else
            QTest::qWait(delayMs);  // the moment of the kill is what the case is about
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            QVERIFY(child.waitForFinished(TestBudget(10000)));
        }

        // The next start: recovery, then the pause of rows left active.
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QVERIFY(SendJournal::RecoverAll());
        QVERIFY(PauseActiveMailings());
        const bool exists = App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive WHERE Identifier = ?", {kMailing}).toInt() > 0;
        App().ConfigDetails["SMTPConnectionMethod"] = 0;
        {
            Run run(server.Port());
            SendRequest request = Mailing();
            if (exists) {
                request = SendRequest();
                request.source = SendSource::Archive;
                request.archiveId = kMailing;
            }
            QCOMPARE(run.Go(request), EngineStatus::Finished);
        }

        QHash<QString, int> received;
        for (const QJsonObject& e : server.Envelopes())
            for (const QJsonValue& r : e.value("rcpt_tos").toArray()) ++received[r.toString()];
        QCOMPARE(received.size(), kRecipients);
        int twice = 0;
        for (int count : std::as_const(received)) {
            QVERIFY(count <= 2);
            if (count == 2) ++twice;
        }
        QVERIFY2(twice <= 1, qPrintable(QString::number(twice)));
        const auto rows = App().DBMailArchive.Select(
            "SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingStatus "
            "FROM Archive WHERE Identifier = ?", {kMailing});
        QCOMPARE(rows.size(), 1);
        const DatabaseRow& row = rows.first();
        QCOMPARE(row.Text("MailingStatus"), QString("OK"));
        QCOMPARE(row.Text("RecipientsPending"), QString());
        QCOMPARE(row.Text("RecipientsFailed"), QString());
        const QStringList success = row.Text("RecipientsSuccess").split('|', Qt::SkipEmptyParts);
        QCOMPARE(success.size(), kRecipients);
        QCOMPARE(QSet<QString>(success.begin(), success.end()).size(), kRecipients);
        QCOMPARE(row.Text("MailsTotal"), QString::number(kRecipients));
        QCOMPARE(row.Text("MailsSent"), QString::number(kRecipients));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Extras WHERE MailingIDTag = ?", {kMailing}).toInt(), kRecipients);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(DISTINCT Recipient) FROM Extras").toInt(), kRecipients);
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT COUNT(*) FROM Journal").toInt(), 0);
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(SendJournal::Connection().SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        SendJournal::Close();
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
    }

    void killAtMoments_data() {
        QTest::addColumn<int>("afterEnvelopes");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("before the first message") << 0 << 0;
        QTest::newRow("after the first") << 1 << 0;
        QTest::newRow("mid-run") << kRecipients / 2 << 0;
        QTest::newRow("after the last acceptance") << kRecipients << 0;
        QRandomGenerator random(20261217);
        for (int i = 0; i < 6; ++i) {
            const int delay = random.bounded(20, 700);
            QTest::newRow(qPrintable(QString("random %1 ms").arg(delay))) << -1 << delay;
        }
    }
    void killAtMoments() {
        QFETCH(int, afterEnvelopes);
        QFETCH(int, delayMs);
        KillAndRecover(afterEnvelopes, delayMs);
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        return Child(QByteArray(argv[2]).toInt());
    }
    QCoreApplication app(argc, argv);
    SendCrashTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "send_crash_test.moc"
