// Crash safety of a send: the engine runs in a child process (this program started
// with "--child") and is killed with SIGKILL at several moments. After each kill the
// start-up recovery settles the journal and a resume sends the rest. Every recipient
// gets the message at least once, only the one on the wire at the kill may get it
// twice, nobody gets two coupon rows, and the files stay sound. A send with refusals
// killed at spread moments, also inside and right after a commit of its quality
// changes, leaves each outcome's change in the profiles exactly once after the
// recovery.
#include "mail/MailDatabases.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "sending/SendJournal.h"
#include "storage/ArchiveMaintenance.h"
#include "support/CrashRuns.h"
#include "support/MailServers.h"
#include "SendRun.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {
constexpr int kRecipients = 200;
constexpr int kQualityRecipients = 4000;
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

// Tells the parent how many outcomes the child's run has; asked to ("after:N" or
// "inside:N"), kills the child right after the commit of its Nth batch of quality
// changes, or inside it, once the batch's marks are written and before they are
// committed.
class ChildWatch {
public:
    ChildWatch(const SendEngine& engine, const QString& batchKill)
        : m_engine(engine), m_inside(batchKill.startsWith(u"inside")), m_killAt(batchKill.section(u':', 1).toInt()) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(1);
    }

private:
    void Look() {
        if (m_engine.Progress) {
            const int outcomes = m_engine.Progress->recipientsSent + m_engine.Progress->recipientsFailed;
            if (outcomes != m_reported) std::printf("%d\n", outcomes), std::fflush(stdout);
            m_reported = outcomes;
        }
        Database& profiles = App().DBUserProfiles;
        if (m_killAt <= 0 || profiles.InTransaction() != m_inside) return;
        bool ok = false;
        const QVariant mark = profiles.SelectValue("SELECT max(LastPosition) FROM SendQualityMarks", {}, &ok);
        if (!ok || mark.isNull() || mark.toLongLong() == m_lastMark) return;
        m_lastMark = mark.toLongLong();
        if (++m_batches == m_killAt) ::raise(SIGKILL);
    }

    const SendEngine& m_engine;
    const bool m_inside;
    const int m_killAt;
    QTimer m_timer;
    int m_reported = -1;
    qint64 m_lastMark = -1;
    int m_batches = 0;
};

// The child: sends the mailing (or resumes it) to the end.
int Child(int port, const QString& batchKill) {
    InitializeMailLibrary();
    if (!OpenExisting()) return 2;
    App().ConfigDetails["SMTPConnectionMethod"] = 0;
    Run run(port);
    const ChildWatch watch(run.engine, batchKill);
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

    // The files of the child's send: the profiles of the list "News" (quality 50).
    static bool PrepareFiles(MailDatabases& db, const QStringList& addresses) {
        if (!db.Open()) return false;
        // The journal is made as at a start, then left to the child: one program at a
        // time holds it.
        if (!SendJournal::Open(App().DatabaseKey)) return false;
        SendJournal::Close();
        if (!MailDatabases::AddLanguage("English", true, "x", "y") || !MailDatabases::AddList("News", "News") ||
            !App().DBUserProfiles.Begin())
            return false;
        for (const QString& address : addresses)
            if (!MailDatabases::AddProfile(address, "F", "L", "News,OK,x|")) return false;
        return App().DBUserProfiles.Commit();
    }

    // Kills the child when the server has n envelopes (n >= 0) or after delayMs.
    void KillAndRecover(int afterEnvelopes, int delayMs) {
        TestHome home;
        MailDatabases db;
        QStringList addresses;
        for (int i = 0; i < kRecipients; ++i) addresses << QString("r%1@example.org").arg(i, 3, 10, QChar('0'));
        QVERIFY(PrepareFiles(db, addresses));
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

    // A send to kQualityRecipients with every tenth refused, killed once the child has
    // afterOutcomes outcomes, after delayMs, or by itself at a batch (batchKill); then
    // the next start's recovery.
    void KillAndCheckQualities(int afterOutcomes, int delayMs, const QString& batchKill) {
        TestHome home;
        MailDatabases db;
        QStringList addresses, refused;
        for (int i = 0; i < kQualityRecipients; ++i) {
            addresses << QString("q%1@example.org").arg(i, 5, 10, QChar('0'));
            if (i % 10 == 9) refused << addresses.last();
        }
        QVERIFY(PrepareFiles(db, addresses));
        // Each message at least a millisecond late: the run lasts some seconds on any
        // machine, so that its second batch of quality changes is one of the run's and not
        // the last one, which the end commits at once.
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false, .refuse = refused, .answerDelayMs = 1});
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--child", QString::number(server.Port()), batchKill});
        QVERIFY(child.waitForStarted());
        int outcomes = -1;
        QElapsedTimer sinceFirst;
        // A moment after the first outcome: the child tells 0 as its send begins, before
        // the mailing's row is committed, and a kill before that leaves no row to check.
        const auto readOutcomes = [&] {
            while (child.canReadLine()) {
                outcomes = child.readLine().trimmed().toInt();
                if (!sinceFirst.isValid() && outcomes > 0) sinceFirst.start();
            }
        };
        // Only the kill's moment: a wait that runs out kills later, a moment like any other.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                readOutcomes();
                if (child.state() == QProcess::NotRunning) return true;
                if (!batchKill.isEmpty()) return false;  // the child kills itself
                return afterOutcomes >= 0 ? outcomes >= afterOutcomes
                                          : sinceFirst.isValid() && sinceFirst.elapsed() >= delayMs;
            },
            TestBudget(120000)));
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            QVERIFY(child.waitForFinished(TestBudget(10000)));
        }
        readOutcomes();
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        // The moments before the end are all reached (the end itself may come first).
        if (!batchKill.isEmpty() || (afterOutcomes >= 0 && afterOutcomes < kQualityRecipients)) QVERIFY(killed);

        // The next start.
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QVERIFY(SendJournal::RecoverAll());
        const auto rows = App().DBMailArchive.Select(
            "SELECT RecipientsSuccess, RecipientsFailed FROM Archive WHERE Identifier = ?", {kMailing});
        QCOMPARE(rows.size(), 1);
        const QStringList delivered = rows.first().Text("RecipientsSuccess").split('|', Qt::SkipEmptyParts);
        const QStringList failed = rows.first().Text("RecipientsFailed").split('|', Qt::SkipEmptyParts);
        const QSet<QString> deliveredSet(delivered.begin(), delivered.end());
        const QSet<QString> failedSet(failed.begin(), failed.end());
        int wrong = 0;
        QString example;
        for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT EMailAddress, ProfileQuality FROM UserProfiles")) {
            const QString address = row.Text("EMailAddress");
            const int expected = 50 + (deliveredSet.contains(address) ? 5 : 0) + (failedSet.contains(address) ? -10 : 0);
            if (row.Value("ProfileQuality").toInt() == expected) continue;
            if (++wrong == 1) example = QString("%1: %2 instead of %3").arg(address, row.Text("ProfileQuality")).arg(expected);
        }
        const QString where = QString("%1 outcomes reported, %2; %3 delivered, %4 refused")
                                  .arg(outcomes)
                                  .arg(killed ? "killed" : "not killed")
                                  .arg(delivered.size())
                                  .arg(failed.size());
        QVERIFY2(wrong == 0, qPrintable(QString("%1 qualities wrong (%2) with %3").arg(wrong).arg(example, where)));
        // Every refused recipient reached is listed as refused, no other.
        for (const QString& address : failed) QVERIFY2(refused.contains(address), qPrintable(address));
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT COUNT(*) FROM Journal").toInt(), 0);
        QCOMPARE(App().DBUserProfiles.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        SendJournal::Close();
        qInfo("%s", qPrintable(where));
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

    void killedSendChangesEachQualityOnce_data() {
        QTest::addColumn<int>("afterOutcomes");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("batchKill");
        QTest::newRow("within the first second") << 50 << 0 << QString();
        QTest::newRow("inside the first batch's commit") << -1 << 0 << QString("inside:1");
        QTest::newRow("right after the first batch's commit") << -1 << 0 << QString("after:1");
        QTest::newRow("inside the second batch's commit") << -1 << 0 << QString("inside:2");
        QTest::newRow("right after the second batch's commit") << -1 << 0 << QString("after:2");
        QTest::newRow("mid-run") << kQualityRecipients / 2 << 0 << QString();
        QTest::newRow("at the last outcome") << kQualityRecipients << 0 << QString();
        QRandomGenerator random(CrashSeed());
        for (int i = 0; i < 3; ++i) {
            const int delay = random.bounded(100, 3000);
            QTest::newRow(qPrintable(QString("after %1 ms").arg(delay))) << -1 << delay << QString();
        }
    }
    void killedSendChangesEachQualityOnce() {
        QFETCH(int, afterOutcomes);
        QFETCH(int, delayMs);
        QFETCH(QString, batchKill);
        KillAndCheckQualities(afterOutcomes, delayMs, batchKill);
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        return Child(QByteArray(argv[2]).toInt(), argc >= 4 ? QString::fromLatin1(argv[3]) : QString());
    }
    QCoreApplication app(argc, argv);
    SendCrashTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "send_crash_test.moc"
