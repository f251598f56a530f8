// A write into the profiles' journal that the disk refuses in the middle of a transaction
// of the send's quality batches or of the settling after a kill: the engine rolls the
// transaction back by itself, and the unit fails whole. None of its statements runs
// outside a transaction afterwards (each would be a commit of its own, and a change
// committed so, unmarked, the settling would apply again), the failure is logged with the
// failed call's own code and text, and the file opened anew holds every quality change
// exactly once. A sync that the disk refuses in a batch's commit ends a scheduled
// mailing's send failed; the program's own continuation after the next start refuses
// nobody twice. Real encrypted files, the aiosmtpd server on loopback, and the faults
// planted in the engine's file layer.
#include "mail/MailDatabases.h"
#include "mail/OutgoingMessage.h"
#include "sending/SendEngine.h"
#include "sending/SendJournal.h"
#include "storage/ArchiveMaintenance.h"
#include "storage/MyLog.h"
#include "storage/SendJournalCheckpoints.h"
#include "support/MailServers.h"
#include "support/PowerCut.h"
#include "support/StatementTrace.h"
#include "support/SyncWatch.h"
#include "SendRun.h"
#include "support/ProfileRowsByHand.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QTimer>
#include <QtTest>

namespace {
const QString kJournal = QStringLiteral("UserProfiles.db-journal");
constexpr int kStartQuality = 50;
constexpr int kDelivered = kStartQuality + 5;
constexpr int kRefused = kStartQuality - 10;
constexpr int kSendRecipients = 3000;

SendRequest NewMailing() {
    SendRequest r;
    r.source = SendSource::Mailing;
    r.subject = QStringLiteral("Hello <.FirstName>");
    r.bodyText = QStringLiteral("Dear <.FirstName>, news for you.");
    r.targetList = QStringLiteral("News");
    r.language = QStringLiteral("English");
    return r;
}

// The profiles whose quality, read from the file opened anew as the next start opens it,
// is not what one change of their outcome makes ("address=quality", at most a few).
QStringList WrongQualities(const QSet<QString>& refused, int* wrongCount) {
    Database stored;
    if (!stored.OpenDerived(App().DBUserProfiles.DatabaseFile(), App().DBUserProfiles.FileKey()))
        return {QStringLiteral("the file does not open: ") + stored.ErrorMessage()};
    QStringList wrong;
    *wrongCount = 0;
    for (const DatabaseRow& row : stored.Select("SELECT EMailAddress, ProfileQuality FROM UserProfiles")) {
        const QString address = row.Text("EMailAddress");
        const int expected = refused.contains(address) ? kRefused : kDelivered;
        if (row.Value("ProfileQuality").toInt() == expected) continue;
        if (++*wrongCount <= 4) wrong << address + u'=' + row.Text("ProfileQuality");
    }
    return wrong;
}

// count members of the list "News" at kStartQuality, addressed by pattern ("%1": the
// number), into all; those whose number modulo every is at into refused (the server refuses them).
bool AddMembers(const QString& pattern, int count, int every, int at, QStringList* all, QStringList* refused) {
    if (!App().DBUserProfiles.Begin()) return false;
    for (int i = 0; i < count; ++i) {
        const QString address = pattern.arg(i, 5, 10, QChar('0'));
        if (!MailDatabases::AddProfile(address, "F", "L", "News,OK,x|", "English", kStartQuality)) return false;
        *all << address;
        if (i % every == at) *refused << address;
    }
    return App().DBUserProfiles.Commit();
}

QString LogSince(qsizetype from) { return ReadTextFile(MyLog::LogFilePath(0)).mid(from); }

// The log's lines that name a failed call of the engine, for the test's own log.
void ShowFailureLines(const QString& log) {
    for (const QString& line : log.split(u'\n'))
        if (line.contains(QStringLiteral("engine error"))) qInfo("%s", qPrintable(line.section(QStringLiteral(" | "), 1)));
}
qsizetype LogSize() { return ReadTextFile(MyLog::LogFilePath(0)).size(); }

// The journal writes of a unit run without a fault, measured once before the first row.
int g_firstBatchWrites = 0;
int g_settlingWrites = 0;
}  // namespace

class SendWriteFaultTest : public QObject {
    Q_OBJECT
    TestHome* m_home = nullptr;
    MailDatabases* m_db = nullptr;
    TestCertificates m_certificates;

    struct Outcome {
        EngineStatus status = EngineStatus::Waiting;
        QString settled;
        QStringList outside;     // the writes that ran outside a transaction meanwhile
        int firstBatchWrites = 0;  // journal writes until the first batch wrote its marks
        bool faulted = false;
        QString log;
    };

    // A send to kSendRecipients members, every tenth refused, with the nth write into the
    // profiles' journal from the send's start refused (0: none).
    Outcome Send(int nth, QSet<QString>* refused) {
        QStringList members, refusedList;
        [&] { QVERIFY(AddMembers(QStringLiteral("q%1@x.org"), kSendRecipients, 10, 3, &members, &refusedList)); }();
        *refused = QSet<QString>(refusedList.cbegin(), refusedList.cend());
        SmtpTestServer::Options options;
        options.tls = false;
        options.refuse = refusedList;
        SmtpTestServer server(m_certificates, options);
        Outcome outcome;
        if (!server.Start()) {
            outcome.log = server.Error();
            return outcome;
        }
        Run run(server.Port());
        const qsizetype logFrom = LogSize();
        StatementTrace trace(App().DBUserProfiles);
        trace.seen = [&outcome](const QString& text) {
            if (outcome.firstBatchWrites == 0 && text.contains(QStringLiteral("SendQualityMarks")) &&
                !text.startsWith(QStringLiteral("SELECT")))
                outcome.firstBatchWrites = PowerCut::WritesCounted();
        };
        PowerCut::FailWrite(kJournal, nth);
        outcome.status = run.Go(NewMailing());
        SendJournalCheckpoints::Wait();
        outcome.faulted = PowerCut::WriteFailed();
        PowerCut::FailWrite(QString(), 0);
        outcome.settled = run.settled;
        outcome.outside = trace.writesOutsideTransactions;
        outcome.log = LogSince(logFrom);
        return outcome;
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
        SyncWatch::Install();  // for its planted faults of a worker's syncs; before the connections open
        PowerCut::Install();  // for its planted faults; before the connections open
        m_home = new TestHome;
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
        QVERIFY(SendJournal::Open(App().DatabaseKey));
        QVERIFY(MyLog::Rotate());
        App().ConfigDetails["SMTPConnectionMethod"] = 0;
        App().ConfigDetails["SMTPAuthenticationType"] = 0;
        App().ConfigDetails["AdminEMailAddress"] = "admin@example.org";
    }
    void init() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive; DELETE FROM Extras; DELETE FROM RecipientsNotSent"));
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
        QVERIFY(MailDatabases::AddList("News", "News"));
    }
    void cleanupTestCase() {
        SendJournal::Close();
        delete m_db;
        delete m_home;
    }

    // The refused write falls early, in the middle or late among the journal writes of the
    // send's first quality batch (as measured without a fault; a batch of this run may be
    // smaller, and the write then falls in the next one).
    void qualityBatchFailsWhole_data() {
        QTest::addColumn<double>("share");
        QTest::newRow("an early write") << 0.03;
        QTest::newRow("a middle write") << 0.5;
        QTest::newRow("a late write") << 0.97;
    }
    void qualityBatchFailsWhole() {
        QFETCH(double, share);
        QSet<QString> refused;
        if (g_firstBatchWrites == 0) {
            const Outcome clean = Send(0, &refused);
            QCOMPARE(clean.status, EngineStatus::Finished);
            QCOMPARE(clean.outside, QStringList());
            g_firstBatchWrites = clean.firstBatchWrites;
            init();
        }
        const int nth = std::max(1, int(share * g_firstBatchWrites));
        const Outcome outcome = Send(nth, &refused);
        int wrongCount = 0;
        const QStringList wrong = WrongQualities(refused, &wrongCount);
        qInfo("fault at journal write %d of the first batch's %d: %d writes outside a transaction, %d of %d qualities "
              "not changed exactly once",
              nth, g_firstBatchWrites, int(outcome.outside.size()), wrongCount, kSendRecipients);
        ShowFailureLines(outcome.log);
        QCOMPARE(outcome.status, EngineStatus::Finished);
        QCOMPARE(outcome.settled, QStringLiteral("OK"));
        QVERIFY(g_firstBatchWrites > 10);
        QVERIFY(outcome.faulted);
        QVERIFY2(outcome.outside.isEmpty(), qPrintable(QString("%1 writes outside a transaction, the first: %2")
                                                           .arg(outcome.outside.size())
                                                           .arg(outcome.outside.mid(0, 3).join(" | "))));
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 wrong: %2").arg(wrongCount).arg(wrong.join(u' '))));
        // The failure names the failed write, not what the connection said later.
        QVERIFY(outcome.log.contains("778: disk I/O error"));
        QVERIFY2(!outcome.log.contains("DB engine error... 0: ") && !outcome.log.contains("not an error"),
                 qPrintable(outcome.log));
    }

    // The settling at the next start after a send was killed before any batch committed:
    // the refused write falls early, in the middle or late among the journal writes of its
    // quality changes (as measured without a fault).
    void settlingAfterAKillAppliesEachChangeOnce_data() {
        QTest::addColumn<double>("share");
        QTest::newRow("an early write") << 0.03;
        QTest::newRow("a middle write") << 0.5;
        QTest::newRow("a late write") << 0.97;
    }
    void settlingAfterAKillAppliesEachChangeOnce() {
        QFETCH(double, share);
        constexpr int kRecipients = 2500;
        QStringList recipients;
        QSet<QString> refused;
        const auto prepare = [&] {
            QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles; DELETE FROM SendQualityMarks"));
            QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
            recipients.clear();
            QStringList refusedList;
            QVERIFY(AddMembers(QStringLiteral("s%1@x.org"), kRecipients, 2, 1, &recipients, &refusedList));
            refused = QSet<QString>(refusedList.cbegin(), refusedList.cend());
            QVERIFY(AddPendingMailing("S2", recipients, "USER", "ACTIVE"));
            // Delivered and refused by turns, none of it marked as applied: what a send
            // killed before its first batch's commit leaves.
            QVERIFY(SendJournal::Record("S2", recipients));
            QVERIFY(SendJournal::Connection().Exec(
                "UPDATE Journal SET State = CASE Position % 2 WHEN 0 THEN 1 ELSE 2 END WHERE Mailing = 'S2'"));
        };
        // Settles as the next start does; the writes into the journal counted.
        const auto settle = [&](int nth, QStringList* outside) {
            StatementTrace trace(App().DBUserProfiles);
            PowerCut::FailWrite(kJournal, nth);
            const bool recovered = SendJournal::RecoverAll();
            const int writes = PowerCut::WritesCounted();
            *outside = trace.writesOutsideTransactions;
            return recovered ? writes : -1;
        };
        QStringList outside;
        if (g_settlingWrites == 0) {
            prepare();
            g_settlingWrites = settle(0, &outside);
            QCOMPARE(outside, QStringList());
        }
        prepare();
        const int nth = std::max(1, int(share * g_settlingWrites));
        const qsizetype logFrom = LogSize();
        const int writes = settle(nth, &outside);
        const bool faulted = PowerCut::WriteFailed();
        PowerCut::FailWrite(QString(), 0);
        int wrongCount = 0;
        const QStringList wrong = WrongQualities(refused, &wrongCount);
        const QString log = LogSince(logFrom);
        qInfo("fault at journal write %d of %d: %d writes outside a transaction, %d of %d qualities not changed "
              "exactly once",
              nth, g_settlingWrites, int(outside.size()), wrongCount, kRecipients);
        ShowFailureLines(log);
        QVERIFY(writes >= 0);
        QVERIFY(g_settlingWrites > 10);
        QVERIFY(faulted);
        QVERIFY2(outside.isEmpty(), qPrintable(QString("%1 writes outside a transaction, the first: %2")
                                                   .arg(outside.size())
                                                   .arg(outside.mid(0, 3).join(" | "))));
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT COUNT(*) FROM Journal").toInt(), 0);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT MailingStatus FROM Archive WHERE Identifier = 'S2'").toString(),
                 QString("OK"));
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 wrong: %2").arg(wrongCount).arg(wrong.join(u' '))));
        QVERIFY(log.contains("778: disk I/O error"));
        QVERIFY2(!log.contains("DB engine error... 0: ") && !log.contains("not an error"), qPrintable(log));
    }

    // A sync of the profiles' journal that the disk refuses in a quality batch's commit,
    // while the send of a scheduled mailing waits for that commit to build its next
    // message: the batch is rolled back, the message's read of its recipient fails and the
    // send ends failed, the mailing paused. The next start settles it, and the program's
    // own continuation sends to the recipients that run had not reached and to no one it
    // refused: each refused recipient is refused once and its quality changed once, each
    // delivered one's once.
    void failedBatchSyncRefusesNobodyTwice() {
        constexpr int kRecipients = 2000;
        QStringList recipients, refusedList;
        QVERIFY(AddMembers(QStringLiteral("r%1@example.org"), kRecipients, 10, 3, &recipients, &refusedList));
        // As the daily queueing leaves a scheduled mailing: paused, every recipient pending.
        QVERIFY(AddPendingMailing("Due", recipients, "SCHEDULER", "PAUSED"));
        const QSet<QString> refused(refusedList.cbegin(), refusedList.cend());
        // Each message at least a millisecond late: batches are committed while it sends.
        SmtpTestServer server(m_certificates, SmtpTestServer::Options{.tls = false, .refuse = refusedList, .answerDelayMs = 1});
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        const auto continuation = [] {
            SendRequest r;
            r.source = SendSource::Archive;
            r.archiveId = QStringLiteral("Due");
            r.resumedBy = ResumedBy::Program;  // as a self-service run sends it
            return r;
        };
        const qsizetype logFrom = LogSize();
        {
            Run run(server.Port());
            // The first engine's sync of the journal inside a batch's commit on its worker
            // waits until the send has no message on the wire (it waits to build the next
            // one), then fails.
            std::atomic<bool> planted{false}, held{false};
            QSemaphore release;
            SyncWatch::SetOffThreadJournalSyncFault([&](const char* path) {
                bool no = false;
                if (!QByteArray(path).endsWith("UserProfiles.db-journal") || !planted.compare_exchange_strong(no, true))
                    return false;
                held = true;
                (void)release.tryAcquire(1, TestBudget(20000));
                return true;
            });
            const auto unhold = qScopeGuard([&] {
                release.release();
                SyncWatch::SetOffThreadJournalSyncFault({});
            });
            bool released = false;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                if (!held || released || run.engine.MessageInFlight()) return;
                released = true;
                release.release();
            });
            look.start(1);
            QCOMPARE(run.Go(continuation()), EngineStatus::MailDatabaseFailure);
            look.stop();
            QVERIFY(released);
            QCOMPARE(run.settled, QStringLiteral("PAUSED"));
        }
        const QString failedRun = LogSince(logFrom);
        QVERIFY2(failedRun.contains("The message to") && failedRun.contains("The recipient's data could not be read"),
                 qPrintable(failedRun.right(2000)));
        const auto stored = [](const char* column) {
            return App().DBMailArchive.SelectValue(QStringLiteral("SELECT %1 FROM Archive WHERE Identifier = 'Due'")
                                                       .arg(QLatin1String(column)))
                .toString();
        };
        const int refusedFirst = int(stored("RecipientsFailed").count(u'|'));
        QVERIFY(refusedFirst > 0);
        // The next start, then the program's continuation.
        QVERIFY(SendJournal::RecoverAll());
        QVERIFY(PauseActiveMailings());
        {
            Run run(server.Port());
            QCOMPARE(run.Go(continuation()), EngineStatus::Finished);
            QCOMPARE(run.settled, QStringLiteral("OK"));
        }
        // Each refused recipient was refused once: the server's refusals are logged one a line.
        QHash<QString, int> refusals;
        for (const QString& line : LogSince(logFrom).split(u'\n'))
            if (const auto m = QRegularExpression("code 550: 5\\.1\\.1 <([^>]+)>").match(line); m.hasMatch())
                ++refusals[m.captured(1)];
        QStringList twice;
        for (auto it = refusals.cbegin(); it != refusals.cend(); ++it)
            if (it.value() != 1) twice << it.key();
        int wrongCount = 0;
        const QStringList wrong = WrongQualities(refused, &wrongCount);
        qInfo("the failed run refused %d of %d; after the continuation %d refused more than once, %d qualities not "
              "changed exactly once",
              refusedFirst, int(refusedList.size()), int(twice.size()), wrongCount);
        QVERIFY2(twice.isEmpty(), qPrintable(QString("%1 refused more than once, e.g. %2").arg(twice.size()).arg(twice.value(0))));
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 wrong: %2").arg(wrongCount).arg(wrong.join(u' '))));
        QCOMPARE(refusals.size(), refusedList.size());
        QCOMPARE(stored("MailingStatus"), QString("OK"));
        QCOMPARE(stored("RecipientsFailed").count(u'|'), refusedList.size());
    }
};

QTEST_GUILESS_MAIN(SendWriteFaultTest)
#include "send_write_fault_test.moc"
