// A journal beside a data file at the start is one of two things: what a writer killed
// in the middle of its transaction left, which the engine plays back at the first read
// and the log names; or the journal of another process's transaction that is still
// running and ends while the start looks at it. That one is no cut-off write: nothing
// is rolled back, the other process's change stands, and the log says nothing of it.
// A journal that is neither (its writer killed before the journal's header reached the
// disk, as a kill inside a forced backup's save of the settings leaves the settings
// file's) is taken over by the engine's next write at the start and goes.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/JournalPlayback.h"
#include "settings/AppState.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/LeftJournal.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/BackupSteps.h"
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

// Kills the process at the first sync of the settings file's journal: the journal holds the
// old pages then, while its header is still zeroed and the file itself is untouched.
void KillAtFirstSettingsJournalSync() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = *real;
    static sqlite3_io_methods journalMethods{};
    vfs.zName = "killatsettingsjournalsync";
    vfs.pNext = nullptr;
    vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const int rc = real->xOpen(real, name, file, flags, outFlags);
        if (rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_JOURNAL) &&
            QByteArray(name).endsWith("/AppSettings.db-journal") && file->pMethods) {
            journalMethods = *file->pMethods;
            journalMethods.xSync = [](sqlite3_file*, int) {
                ::raise(SIGKILL);
                return SQLITE_OK;
            };
            file->pMethods = &journalMethods;
        }
        return rc;
    };
    sqlite3_vfs_register(&vfs, 1);
}

// The child: a forced backup as an import makes it, killed inside its save of the settings.
int ChildForcedBackup() {
    KillAtFirstSettingsJournalSync();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (!DatabaseSchema::Connection(file).Open(DatabaseSchema::FilePath(file.fileName), BuiltinKey())) return kFailed;
    if (!MyIdentity::ConfigLoad()) return kFailed;
    DatabaseBackupRun run(true);
    run.SetWaitsAside(true);
    StepBackupToEnd(run);
    return kFailed + 1;  // not killed
}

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
    void settingsJournalLeftBeforeItsHeaderIsTakenOver();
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

void LeftJournalsTest::settingsJournalLeftBeforeItsHeaderIsTakenOver() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    App().DatabaseKey = BuiltinKey();
    StartupTasks::PrepareWorkFolders();
    QVERIFY(MyIdentity::DatabaseCreate());
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        QVERIFY(CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), BuiltinKey()));
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 2);
    QVERIFY(MyIdentity::ConfigSave(true));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kill-in-settings-save")});
    QVERIFY(child.waitForFinished(TestBudget(120000)));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // What the kill leaves: a journal of old pages whose header is zeroed, which the
    // engine's reads pass by.
    const QString journal = LeftJournal::JournalOf(MyIdentity::SettingsFile());
    QFile left(journal);
    QVERIFY(left.open(QIODevice::ReadOnly));
    QVERIFY(left.size() > 512);
    QCOMPARE(left.read(8), QByteArray(8, '\0'));
    left.close();
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(QFileInfo::exists(journal));

    StartupTasks::RollBackLeftJournals();
    QVERIFY(!QFileInfo::exists(journal));
    const QString log = ReadTextFile(home.File(QStringLiteral("System/AppLog.dat")));
    QVERIFY2(log.contains(QStringLiteral("Database AppSettings.db: the journal of a write that was cut off before it "
                                         "changed the file has been removed.")),
             qPrintable(log));
    // The settings stand as before the cut-off save, which never stored the backup's date.
    App().ConfigDetails.clear();
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(!App().ConfigDetails.contains(QStringLiteral("LastDatabaseBackup")));
    QCOMPARE(App().ConfigDetails.value(QStringLiteral("DatabaseBackupInterval")).toInt(), 2);
    for (Database* db : App().AllDatabases()) db->Close();
}

int main(int argc, char** argv) {
    // Before the engine's first use, as the program does it.
    if (!JournalPlayback::Listen()) return 3;
    QCoreApplication app(argc, argv);
    if (argc >= 2 && (QByteArray(argv[1]) == "--kill" || QByteArray(argv[1]) == "--hold"))
        return ChildWriter(QByteArray(argv[1]));
    if (argc >= 2 && QByteArray(argv[1]) == "--kill-in-settings-save") return ChildForcedBackup();
    LeftJournalsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "left_journals_test.moc"
