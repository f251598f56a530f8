// A journal beside a data file at the start is one of two things: what a writer killed
// in the middle of its transaction left, which the engine plays back at the first read
// and the log names; or the journal of another process's transaction that is still
// running and ends while the start looks at it. That one is no cut-off write: nothing
// is rolled back, the other process's change stands, and the log says nothing of it.
#include "platform/BuiltinKey.h"
#include "platform/database/Database.h"
#include "platform/database/JournalPlayback.h"
#include "settings/AppState.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <csignal>

namespace {
constexpr int kProfiles = 3000;
constexpr int kFailed = 4;
const QString kRolledBack = QStringLiteral("Database UserProfiles.db: a write that was cut off has been rolled back.");

QString ProfilesPath() { return DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db")); }
QString GoFile() { return ProfilesPath() + QStringLiteral(".go"); }

// The child: changes every profile in a transaction of its own. "--kill" kills itself
// before the commit, with the engine's cache kept small so that changed pages are in the
// file already; "--hold" keeps the file locked until the parent says go, then commits.
int ChildWriter(const QByteArray& how) {
    Database db;
    if (!db.Open(ProfilesPath(), BuiltinKey())) return kFailed;
    const bool kill = how == "--kill";
    if (kill && !db.Exec(QStringLiteral("PRAGMA cache_size=20"))) return kFailed;
    if (!db.Exec(kill ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE")) ||
        !ProfileRowsByHand::Exec(db, QStringLiteral("UPDATE UserProfiles SET CustomField6 = 'child', LastName = hex(randomblob(40))")))
        return kFailed;
    if (kill) ::raise(SIGKILL);
    std::printf("holding\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(GoFile())) QThread::msleep(2);
    return db.Exec(QStringLiteral("COMMIT")) ? 0 : kFailed;
}

// Lets the holding child commit as soon as a connection of this process waits for the
// file: the engine's wait for a lock sleeps through the file layer, which this replaces
// by the default one with a sleep that says go first.
class GoOnFirstWait {
public:
    GoOnFirstWait() {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "goonfirstwait";
        s_vfs.pNext = nullptr;
        s_vfs.xSleep = [](sqlite3_vfs*, int microseconds) {
            if (!s_said.exchange(true)) {
                QFile go(GoFile());
                static_cast<void>(go.open(QIODevice::WriteOnly));  // its name is the message
            }
            return s_real->xSleep(s_real, microseconds);
        };
        s_said = false;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~GoOnFirstWait() { sqlite3_vfs_unregister(&s_vfs); }
    bool Said() const { return s_said; }

private:
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::atomic<bool> s_said{false};
};

int ChangedByChild() {
    Database db;
    if (!db.Open(ProfilesPath(), BuiltinKey())) return -1;
    return db.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE CustomField6 = 'child'")).toInt();
}
}  // namespace

class LeftJournalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void journalIsRolledBackOnlyWhenLeftByACutOffWrite_data();
    void journalIsRolledBackOnlyWhenLeftByACutOffWrite();
};

void LeftJournalsTest::journalIsRolledBackOnlyWhenLeftByACutOffWrite_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("writer killed in its transaction") << true;
    QTest::newRow("writer committing while the start waits for the file") << false;
}

void LeftJournalsTest::journalIsRolledBackOnlyWhenLeftByACutOffWrite() {
    QFETCH(bool, killed);
    TestHome home;
    QVERIFY(MyLog::Rotate());
    App().DatabaseKey = BuiltinKey();
    StartupTasks::PrepareWorkFolders();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        QVERIFY(CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), BuiltinKey()));
    {
        Database db;
        QVERIFY(db.Open(ProfilesPath(), BuiltinKey()));
        QVERIFY(db.Begin());
        for (int i = 0; i < kProfiles; ++i)
            QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, LastName, SubscribedLists, "
                                           "ProfileStatus, UpdateDate) VALUES (?, 'Doe', 'News,OK,2026-01-02 "
                                           "03:04:05|', 'OK', '2026-01-02 03:04:05')"),
                            {QStringLiteral("member%1@example.org").arg(i)}));
        QVERIFY(db.Commit());
    }
    const int stored = kProfiles + 2;  // with the two sample profiles
    const QString journal = ProfilesPath() + QStringLiteral("-journal");

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {killed ? QStringLiteral("--kill") : QStringLiteral("--hold")});
    const auto ended = qScopeGuard([&child] {
        QFile::remove(GoFile());  // a child still holding goes on and ends
        child.waitForFinished(TestBudget(30000));
    });
    if (killed) {
        QVERIFY(child.waitForFinished(TestBudget(60000)));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    } else {
        QVERIFY(child.waitForReadyRead(TestBudget(60000)));
        QCOMPARE(child.readLine().trimmed(), QByteArray("holding"));
    }
    QVERIFY(QFileInfo(journal).size() > 0);

    {
        GoOnFirstWait go;
        StartupTasks::RollBackLeftJournals();
        QCOMPARE(go.Said(), !killed);  // the start met the other process's lock
    }
    if (!killed) {
        QVERIFY(child.waitForFinished(TestBudget(30000)));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(ChangedByChild(), killed ? 0 : stored);
    const QString log = ReadTextFile(home.File(QStringLiteral("System/AppLog.dat")));
    QVERIFY2(log.contains(kRolledBack) == killed, qPrintable(log));
}

int main(int argc, char** argv) {
    // Before the engine's first use, as the program does it.
    if (!JournalPlayback::Listen()) return 3;
    QCoreApplication app(argc, argv);
    if (argc >= 2 && (QByteArray(argv[1]) == "--kill" || QByteArray(argv[1]) == "--hold"))
        return ChildWriter(QByteArray(argv[1]));
    LeftJournalsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "left_journals_test.moc"
