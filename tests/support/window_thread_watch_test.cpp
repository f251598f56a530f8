// The window's thread watch fails a run for the work that stops the window: put back on the
// window's thread from an event, a count over every profile, a read of more rows than its
// bound, a statement of long CPU, a commit and a commit's wait each come out as a finding
// naming the statement (or file) and its caller; the same work on a worker, outside an
// event, inside an Aside, or a lookup of one profile, comes out as none. Real encrypted
// files, the engine's own commits and the program's own commit aside.
#include "database/AsideCommit.h"
#include "database/Database.h"
#include "records/RecordQueries.h"
#include "support/ProfileRowsByHand.h"
#include "support/SyncWatch.h"
#include "support/WindowThreadWatch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {
const QByteArray kKey = QByteArrayLiteral("window watch test key");

// Runs work on the window's thread as an event does (a timer), and waits for its end.
bool FromEvent(const std::function<void()>& work) {
    bool done = false;
    QTimer::singleShot(0, qApp, [&] {
        work();
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, TestBudget(20000));
}

// The count over every profile that the languages page once made on the window's thread.
void CountEveryProfile(Database& db) {
    qint64 inLanguage = 0;
    qint64 all = 0;
    QVERIFY(RecordQueries::CountLanguageProfiles(db, QStringLiteral("English"), inLanguage, all, nullptr));
    QCOMPARE(all, 3);
}

// One profile, by its key.
void LookUpOneProfile(Database& db) {
    QCOMPARE(db.SelectValue(QStringLiteral("SELECT Language FROM UserProfiles WHERE EMailAddress = ?"),
                            {QStringLiteral("b@example.org")})
                 .toString(),
             QStringLiteral("German"));
}

void ReadEveryLine(Database& db) {
    QVERIFY(db.SelectValue(QStringLiteral("SELECT count(Text) FROM Lines WHERE Text <> ''")).toInt() >= 3000);
}

void BurnCpu(Database& db) {
    QCOMPARE(db.SelectValue(QStringLiteral("SELECT length(randomblob(60000000))")).toInt(), 60000000);
}

void CommitHere(Database& db) {
    QVERIFY(db.Begin());
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO Lines (Text) VALUES (?)"), {QStringLiteral("one more")}));
    QVERIFY(db.Commit());
}

// Whether the window's thread (the test's) stands in a wait for a lock or a future now.
std::atomic<int> g_windowTid{0};
bool WindowWaits() {
    QFile file(QStringLiteral("/proc/self/task/%1/syscall").arg(g_windowTid.load()));
    return file.open(QIODevice::ReadOnly) && file.readLine().startsWith("202 ");
}

// Holds the worker's sync of the data file until the window's thread waits for it, as a
// slow disk holds it, so that the wait is the one the watch looks at.
class SyncHeldUntilTheWindowWaits {
public:
    SyncHeldUntilTheWindowWaits() {
        SyncWatch::SetOffThreadDataSyncHook([this] {
            if (!m_held.exchange(false)) return;
            const QDeadlineTimer budget(TestBudget(10000));
            while (!WindowWaits() && !budget.hasExpired()) QThread::msleep(1);
        });
    }
    ~SyncHeldUntilTheWindowWaits() { SyncWatch::SetOffThreadDataSyncHook({}); }
    SyncHeldUntilTheWindowWaits(const SyncHeldUntilTheWindowWaits&) = delete;
    SyncHeldUntilTheWindowWaits& operator=(const SyncHeldUntilTheWindowWaits&) = delete;

private:
    std::atomic<bool> m_held{true};
};

// A commit handed to a worker, and then waited for on this thread, as a caller that cannot
// go on without it would.
void WaitForWorkerCommit(Database& db) {
    const SyncHeldUntilTheWindowWaits held;
    bool committed = false;
    AsideCommit* commit = AsideCommit::Start(
        db, [&db] { return db.Exec(QStringLiteral("INSERT INTO Lines (Text) VALUES (?)"), {QStringLiteral("aside")}); },
        [&committed](bool ok, const QString&) { committed = ok; }, qApp);
    QVERIFY(commit);
    commit->EndNow();
    QVERIFY(committed);
}
}  // namespace

class WindowThreadWatchTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    Database m_db;

    // A finding of the watch must come, once, and is kept among the findings.
    static void ExpectFinding(const QString& pattern) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Window thread watch: ") + pattern));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(WindowThreadWatch::Arm());
        // The hooks of the syncs are for the workers' only.
        SyncWatch::Install();
        g_windowTid = int(::syscall(SYS_gettid));
        QVERIFY(m_dir.isValid());
        QVERIFY(m_db.Open(m_dir.filePath(QStringLiteral("UserProfiles.db")), kKey, true));
        QVERIFY(ProfileRowsByHand::Exec(m_db, QStringLiteral(
            "CREATE TABLE UserProfiles (EMailAddress VARCHAR PRIMARY KEY, Language VARCHAR);"
            "INSERT INTO UserProfiles VALUES ('a@example.org', 'English'), ('b@example.org', 'German'),"
            " ('c@example.org', 'English');"
            "CREATE TABLE Lines (Id INTEGER PRIMARY KEY, Text VARCHAR);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
            " INSERT INTO Lines (Text) SELECT 'line ' || i FROM n;")));
    }

    // Each kind of work that stops the window, from an event: a finding that names what
    // ran and the function that ran it.
    void workThatStopsTheWindowIsFound_data() {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("count over every profile")
            << R"re(a statement scans the whole table of profiles: "SELECT count\(\*\) AS N, .* FROM UserProfiles" )re"
               R"re(\(caller: .*CountLanguageProfiles <- .*CountEveryProfile)re";
        QTest::newRow("more rows than the bound")
            << R"re(a statement stepped \d+ rows of full scans \(bound 1000\): "SELECT count\(Text\) FROM Lines .*" )re"
               R"re(\(caller: .*ReadEveryLine)re";
        QTest::newRow("long CPU")
            << R"re(a statement ran \d+ ms of CPU \(bound 50 ms\): "SELECT length\(randomblob\(60000000\)\)" )re"
               R"re(\(caller: .*BurnCpu)re";
        QTest::newRow("commit") << R"re(a data file synced on the window's thread: .*UserProfiles\.db \(caller: .*CommitHere)re";
        QTest::newRow("commit's wait")
            << R"re(waited for a worker's sync of a data file: .*UserProfiles\.db \(caller: .*WaitForWorkerCommit)re";
    }
    void workThatStopsTheWindowIsFound() {
        QFETCH(QString, pattern);
        const QMap<QString, std::function<void(Database&)>> work{{QStringLiteral("count over every profile"), CountEveryProfile},
                                                                  {QStringLiteral("more rows than the bound"), ReadEveryLine},
                                                                  {QStringLiteral("long CPU"), BurnCpu},
                                                                  {QStringLiteral("commit"), CommitHere},
                                                                  {QStringLiteral("commit's wait"), WaitForWorkerCommit}};
        const qsizetype before = WindowThreadWatch::Findings().size();
        ExpectFinding(pattern);
        QVERIFY(FromEvent([&] { work.value(QString::fromUtf8(QTest::currentDataTag()))(m_db); }));
        // The wait's finding is told on the window's thread once the worker has seen it.
        QTRY_COMPARE(WindowThreadWatch::Findings().size(), before + 1);
    }

    // The same work where it does not stop the window, and a lookup of one profile: nothing.
    void workThatLeavesTheWindowAloneIsNot() {
        const qsizetype before = WindowThreadWatch::Findings().size();
        // Called by the test itself, not by an event.
        CountEveryProfile(m_db);
        CommitHere(m_db);
        QVERIFY(FromEvent([&] {
            // The test's own work.
            const WindowThreadWatch::Aside aside;
            CountEveryProfile(m_db);
            ReadEveryLine(m_db);
        }));
        QVERIFY(FromEvent([&] { LookUpOneProfile(m_db); }));
        // On a worker, with a connection of its own.
        QFuture<bool> worker = QtConcurrent::run([this]() -> bool {
            Database own;
            qint64 inLanguage = 0;
            qint64 all = 0;
            return own.Open(m_db.DatabaseFile(), kKey) &&
                   RecordQueries::CountLanguageProfiles(own, QStringLiteral("English"), inLanguage, all, nullptr) && all == 3 &&
                   own.SelectValue(QStringLiteral("SELECT count(Text) FROM Lines WHERE Text <> ''")).toInt() >= 3000 &&
                   own.Begin() && own.Exec(QStringLiteral("INSERT INTO Lines (Text) VALUES ('worker')")) && own.Commit();
        });
        QTRY_VERIFY(worker.isFinished());
        QVERIFY(worker.result());
        // A commit aside whose end the window's thread is told, never waits for.
        bool ended = false;
        QVERIFY(FromEvent([&] {
            QVERIFY(AsideCommit::Start(
                m_db, [this] { return m_db.Exec(QStringLiteral("INSERT INTO Lines (Text) VALUES ('told')")); },
                [&ended](bool, const QString&) { ended = true; }, qApp));
        }));
        QTRY_VERIFY(ended);
        QCoreApplication::processEvents();
        QCOMPARE(WindowThreadWatch::Findings().size(), before);
    }
};

QTEST_GUILESS_MAIN(WindowThreadWatchTest)
#include "window_thread_watch_test.moc"
