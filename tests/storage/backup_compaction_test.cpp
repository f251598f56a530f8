// The backup makes its copies compacted, straight into the copy's file, and compacts a
// live file with much free space through a temporary file rather than in memory (which
// grows the process by the size of the file); nothing it writes, the temporary file
// included, holds a row in the clear. Every write of the engine goes through a file
// layer of this test, which looks for the rows' text in it.
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {
// What the engine wrote, by the kind of file, and whether a write held the marker.
struct Writes {
    std::atomic<qint64> temporaryBytes{0};  // temporary databases (the compaction's copy)
    std::atomic<int> clearWrites{0};        // writes of any file that held the marker
    void Reset() {
        temporaryBytes = 0;
        clearWrites = 0;
    }
};
Writes g_writes;
const char kMarker[] = "Row-in-the-clear-4711";
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_watch;

struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real;
    int flags;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    const int flags = reinterpret_cast<WatchedFile*>(f)->flags;
    if (flags & (SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB)) g_writes.temporaryBytes += n;
    if (memmem(b, size_t(n), kMarker, sizeof kMarker - 1)) ++g_writes.clearWrites;
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Characteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

const sqlite3_io_methods kMethods = {1,    Close,     Read,      Write,   Truncate,   Sync,           FileSize,
                                     Lock, Unlock, CheckLock, Control, SectorSize, Characteristics};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    watched->base.pMethods = nullptr;
    watched->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_base->szOsFile));
    if (!watched->real) return SQLITE_NOMEM;
    std::memset(watched->real, 0, size_t(g_base->szOsFile));
    watched->flags = flags;
    const int rc = g_base->xOpen(g_base, name, watched->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(watched->real);
        return rc;
    }
    watched->base.pMethods = &kMethods;
    return rc;
}

// Every connection opened from now on writes through the watching layer.
void WatchEveryWrite() {
    if (g_base) return;
    g_base = sqlite3_vfs_find(nullptr);
    g_watch = *g_base;
    g_watch.zName = "watch";
    g_watch.szOsFile = int(sizeof(WatchedFile));
    g_watch.xOpen = Open;
    sqlite3_vfs_register(&g_watch, 1);
}

qint64 FreePages(const QString& path) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return -1;
    return db.SelectValue(QStringLiteral("PRAGMA freelist_count")).toLongLong();
}
}  // namespace

class BackupCompactionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { WatchEveryWrite(); }
    void copiesAreCompactedWithoutTemporaryData_data();
    void copiesAreCompactedWithoutTemporaryData();
};

void BackupCompactionTest::copiesAreCompactedWithoutTemporaryData_data() {
    QTest::addColumn<int>("deleted");      // of 6000 rows
    QTest::addColumn<bool>("liveCompacted");
    QTest::newRow("a third free") << 2000 << true;
    QTest::newRow("little free") << 200 << false;
}

void BackupCompactionTest::copiesAreCompactedWithoutTemporaryData() {
    QFETCH(int, deleted);
    QFETCH(bool, liveCompacted);
    TestHome home;
    QDir().mkpath(Paths::Backups());
    MyLog::Rotate();
    QVERIFY(MyIdentity::DatabaseCreate());
    App().ConfigDetails.clear();
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 5);
    App().DatabaseKey = BuiltinKey();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        QVERIFY(CreateDatabase(file.fileName, path, BuiltinKey()));
        QVERIFY(DatabaseSchema::Connection(file).Open(path, BuiltinKey()));
    }
    // Rows with the marker, more than the compaction's cache holds, a third of them
    // deleted again: pages to compact.
    Database& security = App().DBSecurity;
    QVERIFY(security.Begin());
    const QString padding(1000, u'p');
    for (int i = 0; i < 6000; ++i)
        QVERIFY(security.Exec(QStringLiteral("INSERT INTO Security (Identifier, Contents) VALUES (?, ?)"),
                              {QStringLiteral("row%1").arg(i), QStringLiteral("%1 %2 %3").arg(kMarker).arg(i).arg(padding)}));
    QVERIFY(security.Commit());
    QVERIFY(security.Exec(QStringLiteral("DELETE FROM Security WHERE rowid IN (SELECT rowid FROM Security WHERE "
                                         "Identifier LIKE 'row%' ORDER BY rowid LIMIT ?)"),
                          {deleted}));
    const QString live = DatabaseSchema::FilePath(QStringLiteral("Security.db"));
    QVERIFY(FreePages(live) > 0);

    g_writes.Reset();
    QVERIFY(BackupAsAtQuit(false));

    const QString log = ReadTextFile(home.File(QStringLiteral("System/AppLog.dat")));
    QVERIFY2(!log.contains(QStringLiteral("could not be")), qPrintable(log));
    QCOMPARE(g_writes.clearWrites.load(), 0);
    // The copies build no temporary database (the live file's compaction does, in a file
    // once it outgrows its cache; the start-up benchmark watches the process's growth).
    if (!liveCompacted) QCOMPARE(g_writes.temporaryBytes.load(), 0);
    QCOMPARE(FreePages(live) == 0, liveCompacted);
    const QString backup = BackupFilePath(QStringLiteral("Security.db"), 1);
    QCOMPARE(FreePages(backup), 0);
    Database copy;
    QVERIFY(copy.Open(backup, BuiltinKey()));
    QCOMPARE(copy.SelectValue(QStringLiteral("SELECT count(*) FROM Security WHERE Identifier LIKE 'row%'")).toInt(), 6000 - deleted);
    QCOMPARE(copy.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    copy.Close();
    for (Database* db : App().AllDatabases()) db->Close();
}

QTEST_GUILESS_MAIN(BackupCompactionTest)
#include "backup_compaction_test.moc"
