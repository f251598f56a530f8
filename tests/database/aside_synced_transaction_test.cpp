// The transaction whose waits for the disk are a worker's, on real encrypted files: the
// commit leaves no journal and the connection's modes as they were; the files as they
// stand after any step (a process killed there) open with the whole change or none of it;
// the engine's lock on the file holds through every step, as another process sees it; a
// second write beside it waits for it and is itself whole or absent; a rollback keeps
// nothing.
#include "database/AsideSyncedTransaction.h"
#include "platform/CooperativeThread.h"
#include "database/Database.h"
#include "support/LockProbe.h"
#include "support/ShortBusyWait.h"
#include "support/PowerCut.h"
#include "support/SyncWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QtTest>

#include <array>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>
#include <cstring>
#include <optional>
#include <dlfcn.h>
#include <unistd.h>

// A sync that a thread other than the test's makes while the test asks for it (the nth of a
// kind of file: a journal, the data file, the folder after a commit) is held until the test lets it go on,
// as a slow disk would hold it: the program's own calls and the engine's come here before
// the C library's.
namespace {
enum class Synced { Nothing, Journal, DataFile, Folder };
std::atomic<Synced> g_holdKind{Synced::Nothing};
std::atomic<int> g_holdAt{0};    // the nth sync of that kind is held
std::atomic<int> g_syncsSeen{0};
std::atomic<Qt::HANDLE> g_testThread{nullptr};
QSemaphore g_syncHeld;
QSemaphore g_syncGoesOn;
std::atomic<bool> g_syncHeldNow{false};  // a worker waits in the held sync
char g_dataFile[1024] = {};             // the test's data file (set before any worker runs)

Synced KindOf(int fd) {
    char link[64];
    char file[1024];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, file, sizeof file - 1);
    if (n <= 0) return Synced::Nothing;
    file[n] = 0;
    if (QByteArray(file).endsWith("-journal")) return Synced::Journal;
    if (std::strcmp(file, g_dataFile) == 0) return Synced::DataFile;
    // A folder's sync once the journal is gone: the one after a commit (the engine syncs the
    // folder itself as it first syncs a journal it made).
    return QFileInfo(QString::fromLocal8Bit(file)).isDir() && !QFile::exists(QString::fromLocal8Bit(g_dataFile) + "-journal")
               ? Synced::Folder
               : Synced::Nothing;
}

int HeldSync(int fd, int (*real)(int)) {
    const Synced kind = g_holdKind.load();
    if (kind != Synced::Nothing && QThread::currentThreadId() != g_testThread.load() && KindOf(fd) == kind &&
        ++g_syncsSeen == g_holdAt.load() && g_holdKind.exchange(Synced::Nothing) == kind) {
        g_syncHeldNow = true;
        g_syncHeld.release();
        (void)g_syncGoesOn.tryAcquire(1, TestBudget(20000));
        g_syncHeldNow = false;
    }
    const int rc = real(fd);
    if (rc == 0) PowerCut::FlushMade(fd);
    return rc;
}

// Holds the nth sync of the kind that a worker makes from now on.
void HoldSync(Synced kind, int nth = 1) {
    while (g_syncHeld.tryAcquire()) {}
    while (g_syncGoesOn.tryAcquire()) {}
    g_testThread = QThread::currentThreadId();
    g_syncsSeen = 0;
    g_holdAt = nth;
    g_holdKind = kind;
}

// Lets a held sync go on (or none be held any more).
void LetSyncGoOn() {
    g_holdKind = Synced::Nothing;
    if (g_syncHeldNow.load()) g_syncGoesOn.release();
}
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return HeldSync(fd, real);
}
extern "C" int fdatasync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return HeldSync(fd, real);
}

namespace {
const QByteArray kKey("aside synced key");
constexpr int kRows = 3000;

// The file and its journal copied as they stand, as a process killed now leaves them.
bool Snapshot(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile::remove(to + "-journal");
    return QFile::copy(from, to) && (!QFile::exists(from + "-journal") || QFile::copy(from + "-journal", to + "-journal"));
}

// A count in the copy once it is opened (a journal left is played back or ignored as the
// engine decides); -1 when it does not open or the file is damaged.
qint64 Count(const QString& path, const QString& sql) {
    Database db;
    if (!db.Open(path, kKey)) return -1;
    bool ok = false;
    if (db.SelectValue("PRAGMA integrity_check", {}, &ok).toString() != "ok" || !ok) return -1;
    const qint64 n = db.SelectValue(sql, {}, &ok).toLongLong();
    return ok ? n : -1;
}

// How many rows of the copy hold the new text.
qint64 Changed(const QString& path) { return Count(path, "SELECT count(*) FROM T WHERE x LIKE 'new%'"); }
// How many rows of the second writer the copy holds.
qint64 Second(const QString& path) { return Count(path, "SELECT count(*) FROM U"); }
constexpr int kSecondRows = 10000;

// The transaction's own change, marked as its owner's.
bool OwnUpdate(AsideSyncedTransaction& transaction, Database& db) {
    const AsideSyncedTransaction::OwnWrites own(transaction);
    return db.Exec("UPDATE T SET x = 'new ' || x");
}
}  // namespace

class AsideSyncedTransactionTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // for its hook into a worker's syncs; before any connection opens
        PowerCut::Install();   // for its planted faults
    }

    void init() {
        m_db.Close();
        m_path = m_dir.filePath("aside.db");
        QFile::remove(m_path);
        QVERIFY(m_db.Open(m_path, kKey, true));
        std::snprintf(g_dataFile, sizeof g_dataFile, "%s", QFileInfo(m_path).canonicalFilePath().toLocal8Bit().constData());
        QVERIFY(m_db.Exec("CREATE TABLE T (x TEXT)"));
        QVERIFY(m_db.Exec("CREATE TABLE U (y TEXT)"));
        QVERIFY(m_db.Begin());
        for (int i = 0; i < kRows; ++i) QVERIFY(m_db.Exec("INSERT INTO T VALUES (?)", {QString("old %1 ").arg(i).repeated(20)}));
        QVERIFY(m_db.Commit());
    }

    // Every step: the files as they stand hold all of the change or none; after the end
    // no journal is left and the modes are the connection's own again.
    void cutAfterAnyStepLeavesAllOrNothing() {
        const QVariant sync = m_db.SelectValue("PRAGMA synchronous");
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        const QString copy = m_dir.filePath("cut.db");
        QSet<qint64> seen;
        int steps = 0;
        AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
        while (state == AsideSyncedTransaction::State::Working) {
            QVERIFY(Snapshot(m_path, copy));
            const qint64 changed = Changed(copy);
            QVERIFY2(changed == 0 || changed == kRows, qPrintable(QString("after step %1: %2 rows").arg(steps).arg(changed)));
            seen.insert(changed);
            state = transaction.EndStep();
            transaction.WaitAside();
            ++steps;
        }
        QCOMPARE(state, AsideSyncedTransaction::State::Committed);
        QVERIFY(Snapshot(m_path, copy));
        QCOMPARE(Changed(copy), qint64(kRows));
        QCOMPARE(seen, (QSet<qint64>{0, kRows}));  // the commit fell between two steps
        QVERIFY(!QFile::exists(m_path + "-journal"));
        QCOMPARE(m_db.SelectValue("PRAGMA journal_mode").toString(), QString("delete"));
        QCOMPARE(m_db.SelectValue("PRAGMA synchronous"), sync);
        // The connection writes as before.
        QVERIFY(m_db.Exec("UPDATE T SET x = 'again'"));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // The engine's lock on the file holds while the transaction is open, with its pages in
    // the file (put there as the engine does when its cache runs full), and at every sync
    // of the file its commit's worker makes, seen from another process; it goes at the end.
    void lockHeldThroughEveryStep() {
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        QVERIFY(LockProbe::HeldSeenFromOutside(m_path));
        {
            const AsideSyncedTransaction::OwnWrites own(transaction);
            QVERIFY(m_db.FlushCache());
        }
        QVERIFY(LockProbe::HeldSeenFromOutside(m_path));
        QVERIFY(transaction.IsOpen());
        std::atomic<int> syncs{0};
        std::atomic<int> held{0};
        SyncWatch::SetOffThreadDataSyncHook([&] {
            ++syncs;
            if (LockProbe::HeldSeenFromOutside(m_path)) ++held;
        });
        AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
        // Polled, not waited for: a wait may run a work not yet begun on this thread. A
        // commit that never ends fails the comparison below once the budget is spent.
        QElapsedTimer polled;
        polled.start();
        while ((state = transaction.EndStep()) == AsideSyncedTransaction::State::Working &&
               polled.elapsed() < TestBudget(30000))
            QThread::msleep(1);
        SyncWatch::SetOffThreadDataSyncHook({});
        QCOMPARE(state, AsideSyncedTransaction::State::Committed);
        QVERIFY2(syncs.load() >= 1, qPrintable(QString::number(syncs.load())));
        QCOMPARE(held.load(), syncs.load());
        QVERIFY(!LockProbe::HeldSeenFromOutside(m_path));
        QCOMPARE(Changed(m_path), qint64(kRows));
    }

    // A second write that begins while the transaction is open, while its pages go into
    // the file or while it commits, on the same connection or on another one: it is not refused, it does
    // not join the transaction, and the files as a kill leaves them hold each write whole
    // or not at all (the second one's pages in the file before its commit included).
    void secondWriterIsWholeOrAbsent_data() {
        QTest::addColumn<bool>("sameConnection");
        QTest::addColumn<int>("stepsBefore");  // steps of the ending taken before the second write
        for (const bool same : {true, false})
            for (const int steps : {0, 1})
                QTest::newRow(qPrintable(QString("%1 connection, after %2 steps").arg(same ? "same" : "other").arg(steps)))
                    << same << steps;
    }
    void secondWriterIsWholeOrAbsent() {
        QFETCH(bool, sameConnection);
        QFETCH(int, stepsBefore);
        const QString copy = m_dir.filePath("second.db");
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        // One step: the commit's worker runs.
        for (int step = 0; step < stepsBefore; ++step)
            QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working);
        Database other;
        if (!sameConnection) QVERIFY(other.Open(m_path, kKey));
        Database& second = sameConnection ? m_db : other;
        QVERIFY2(second.Begin(), qPrintable(second.ErrorMessage()));
        QVERIFY(!transaction.IsOpen());  // what the first one wrote committed before
        for (int i = 0; i < kSecondRows; ++i) QVERIFY(second.Exec("INSERT INTO U VALUES (?)", {QString("second %1 ").arg(i).repeated(8)}));
        QVERIFY(second.FlushCache());
        transaction.WaitAside();
        QVERIFY(Snapshot(m_path, copy));
        QCOMPARE(Changed(copy), qint64(kRows));
        QCOMPARE(Second(copy), qint64(0));
        QVERIFY(second.Commit());
        QVERIFY(Snapshot(m_path, copy));
        QCOMPARE(Changed(copy), qint64(kRows));
        QCOMPARE(Second(copy), qint64(kSecondRows));
        QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
        other.Close();
        QVERIFY(!QFile::exists(m_path + "-journal"));
        QCOMPARE(m_db.SelectValue("PRAGMA journal_mode").toString(), QString("delete"));
    }

    // The transaction sets the modes of its own file only: an attached file keeps its own.
    void attachedFileKeepsItsModes() {
        Database aux;
        QVERIFY(aux.Open(m_dir.filePath("aux.db"), kKey, true));
        QVERIFY(m_db.Attach(aux, "aux"));
        QVERIFY(m_db.Exec("PRAGMA aux.journal_mode=TRUNCATE"));
        const QVariant sync = m_db.SelectValue("PRAGMA aux.synchronous");
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        {
            // Asked as the owner: a question of the modes may change them, so it counts as a write.
            const AsideSyncedTransaction::OwnWrites own(transaction);
            QCOMPARE(m_db.SelectValue("PRAGMA aux.journal_mode").toString(), QString("truncate"));
            QCOMPARE(m_db.SelectValue("PRAGMA aux.synchronous"), sync);
            QVERIFY(m_db.Exec("UPDATE T SET x = 'new ' || x"));
        }
        QVERIFY(transaction.IsOpen());
        QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
        QCOMPARE(m_db.SelectValue("PRAGMA aux.journal_mode").toString(), QString("truncate"));
        QVERIFY(m_db.Detach("aux"));
    }

    // An early end that fails (the disk refuses the sync its flush needs) is its owner's to
    // see: the transaction is rolled back whole, the owner learns it and why, and the other
    // statement runs on its own after it.
    void failedEarlyEndIsReportedToItsOwner() {
        Database other;
        QVERIFY(other.Open(m_path, kKey));
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Open);
        PowerCut::FailNextSyncs(1);
        QVERIFY2(other.Exec("INSERT INTO U VALUES ('other')"), qPrintable(other.ErrorMessage()));
        PowerCut::FailNextSyncs(0);
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Failed);
        QVERIFY2(transaction.Failure().contains(QString::number(SQLITE_IOERR)), qPrintable(transaction.Failure()));
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Failed);
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM U").toLongLong(), qint64(1));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // A read on another connection beside the open transaction: while the transaction's
    // pages are all in the engine's cache the read sees what was committed and the
    // transaction goes on; once the file holds its pages (flushed, or put there by the
    // engine itself when its cache ran full) the read first makes it end.
    void readBesideWaitsOnlyForPagesInTheFile_data() {
        QTest::addColumn<QString>("pages");
        QTest::newRow("in the cache") << "cache";
        QTest::newRow("put into the file by its owner") << "flushed";
        QTest::newRow("put into the file by the engine") << "spilled";
    }
    void readBesideWaitsOnlyForPagesInTheFile() {
        QFETCH(QString, pages);
        Database other;
        QVERIFY(other.Open(m_path, kKey));
        if (pages == "spilled") QVERIFY(m_db.Exec("PRAGMA cache_size=20"));
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        if (pages == "flushed") {
            const AsideSyncedTransaction::OwnWrites own(transaction);
            QVERIFY(m_db.FlushCache());
        }
        bool ok = false;
        const qint64 seen = other.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'", {}, &ok).toLongLong();
        QVERIFY2(ok, qPrintable(other.ErrorMessage()));
        if (pages == "cache") {
            QCOMPARE(seen, qint64(0));
            QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Open);
            QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
        } else {
            QCOMPARE(seen, qint64(kRows));
            QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::EndedEarly);
        }
        QCOMPARE(Changed(m_path), qint64(kRows));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // A write beside a transaction whose owner can write it again, on its connection or
    // another one: while none of its pages is in the file it is rolled back (the owner
    // learns it) and the write commits on its own; once the file holds its pages the
    // write commits it first, as for any owner.
    void writeBesideRedoableTransaction_data() {
        QTest::addColumn<bool>("sameConnection");
        QTest::addColumn<bool>("flushed");
        for (const bool same : {true, false})
            for (const bool flushed : {false, true})
                QTest::newRow(qPrintable(QString("%1 connection, %2").arg(same ? "same" : "other", flushed ? "flushed" : "in the cache")))
                    << same << flushed;
    }
    void writeBesideRedoableTransaction() {
        QFETCH(bool, sameConnection);
        QFETCH(bool, flushed);
        Database other;
        if (!sameConnection) QVERIFY(other.Open(m_path, kKey));
        Database& second = sameConnection ? m_db : other;
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        transaction.SetRedoable();
        QVERIFY(OwnUpdate(transaction, m_db));
        if (flushed) {
            // As the engine does when its cache runs full: then the rollback would have to
            // wait for the disk, and the write commits the transaction first.
            const AsideSyncedTransaction::OwnWrites own(transaction);
            QVERIFY(m_db.FlushCache());
        }
        QVERIFY2(second.Exec("INSERT INTO U VALUES ('second')"), qPrintable(second.ErrorMessage()));
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(transaction.Continue(), flushed ? AsideSyncedTransaction::Standing::EndedEarly
                                                 : AsideSyncedTransaction::Standing::RolledBack);
        QCOMPARE(Changed(m_path), flushed ? qint64(kRows) : qint64(0));
        QCOMPARE(Second(m_path), qint64(1));
        QVERIFY(!QFile::exists(m_path + "-journal"));
        QCOMPARE(transaction.EndStep(), flushed ? AsideSyncedTransaction::State::Committed : AsideSyncedTransaction::State::Failed);
    }

    // The commit a worker makes puts the transaction's pages on the disk before the
    // engine's own commit takes the connection: while the worker waits for the file's
    // first sync, a read of the window's thread on the connection goes through at once
    // (it would otherwise wait on the engine's mutex for the whole commit).
    void windowReadsWhileTheCommitsPagesAreSynced() {
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        QSemaphore inSync;
        QSemaphore readDone;
        std::atomic<int> syncs{0};
        std::atomic<bool> readPassed{false};
        SyncWatch::SetOffThreadDataSyncHook([&] {
            if (syncs++ > 0) return;  // the first: the one that carries the pages
            inSync.release();
            readPassed = readDone.tryAcquire(1, TestBudget(10000));
        });
        AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
        int reads = 0;
        bool counted = false;
        while ((state = transaction.EndStep()) == AsideSyncedTransaction::State::Working)
            if (reads == 0 && inSync.tryAcquire(1, 5)) {
                bool ok = false;
                counted = m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'", {}, &ok).toLongLong() == kRows && ok;
                ++reads;
                readDone.release();
            }
        transaction.WaitAside();
        SyncWatch::SetOffThreadDataSyncHook({});
        QCOMPARE(state, AsideSyncedTransaction::State::Committed);
        QCOMPARE(reads, 1);
        QVERIFY(counted);
        QVERIFY(readPassed);
        QCOMPARE(Changed(m_path), qint64(kRows));
    }

    // An owner that takes steps rests while its commit waits for the disk, and its thread is
    // woken by the worker's end: no step comes (and no timer of its thread runs) while the
    // data file's sync is held, and one step after it takes the end.
    void stepsRestUntilTheWorkersEndIsTold() {
        AsideSyncedTransaction transaction(m_db);
        CooperativeThread thread("Owner");
        int steps = 0;
        AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
        thread.SetStep([&] {
            if (steps++ == 0 && !(transaction.Begin() && OwnUpdate(transaction, m_db))) return false;
            state = transaction.EndPiece();
            return state == AsideSyncedTransaction::State::Working;
        });
        QSemaphore inSync;
        QSemaphore goesOn;
        std::atomic<int> syncs{0};
        SyncWatch::SetOffThreadDataSyncHook([&] {
            if (syncs++ > 0) return;  // the first: the commit's
            inSync.release();
            (void)goesOn.tryAcquire(1, TestBudget(20000));
        });
        thread.Run();
        QTRY_VERIFY_WITH_TIMEOUT(inSync.available() > 0, 10000);
        // Events turn meanwhile (the QTRY loop's, and these).
        QCoreApplication::processEvents();
        const int whileHeld = steps;
        const QTimer* pump = thread.findChild<QTimer*>();
        const bool pumping = pump && pump->isActive();
        goesOn.release();
        QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 10000);
        SyncWatch::SetOffThreadDataSyncHook({});
        QCOMPARE(whileHeld, 1);
        QVERIFY(!pumping);
        QCOMPARE(steps, 2);
        QCOMPARE(state, AsideSyncedTransaction::State::Committed);
        QCOMPARE(Changed(m_path), qint64(kRows));
    }

    // A worker that puts an open transaction's pages into the file (the import's flush every
    // few thousand rows) or commits it syncs the journal first without holding the
    // connection: while that sync waits for the disk, a read of the window's thread on the
    // connection (it would otherwise wait on the engine's mutex for the journal's sync) and
    // one on another connection (the file holds none of the pages yet) go through at once.
    void windowReadsWhileTheWorkersJournalIsSynced_data() {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<bool>("sameConnection");
        for (const bool commit : {false, true})
            for (const bool same : {true, false})
                QTest::newRow(qPrintable(QString("%1, read on %2 connection").arg(commit ? "commit" : "flush", same ? "the" : "another")))
                    << commit << same;
    }
    void windowReadsWhileTheWorkersJournalIsSynced() {
        QFETCH(bool, commit);
        QFETCH(bool, sameConnection);
        Database other;
        if (!sameConnection) QVERIFY(other.Open(m_path, kKey));
        Database& reader = sameConnection ? m_db : other;
        QVERIFY(m_db.Begin());
        QVERIFY(m_db.Exec("UPDATE T SET x = 'new ' || x"));
        HoldSync(Synced::Journal);
        const AsideWork work = AsideWork::For(m_db, commit ? AsideKind::Commit : AsideKind::Flush);
        QFuture<bool> aside = QtConcurrent::run([work] { return work.Run(); });
        const bool held = g_syncHeld.tryAcquire(1, TestBudget(20000));
        bool ok = false;
        const qint64 seen = reader.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'", {}, &ok).toLongLong();
        const bool stillHeld = g_syncHeldNow.load();
        LetSyncGoOn();
        aside.waitForFinished();
        QVERIFY(held);
        QVERIFY2(ok, qPrintable(reader.ErrorMessage()));
        QCOMPARE(seen, sameConnection ? qint64(kRows) : qint64(0));
        QVERIFY2(stillHeld, "the read waited for the journal's sync");
        QVERIFY(aside.result());
        if (!commit) QVERIFY(m_db.Commit());
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(Changed(m_path), qint64(kRows));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // A write beside a transaction whose owner can write it again, while its commit's worker
    // still syncs the journal (the engine has none of the commit yet), on its connection or
    // another one: the write calls the commit off and rolls the transaction back without
    // waiting for that sync, commits on its own, and the owner learns it; the worker's end
    // changes nothing.
    void writeBesideTheCommitsJournalSync_data() {
        QTest::addColumn<bool>("sameConnection");
        QTest::newRow("same connection") << true;
        QTest::newRow("other connection") << false;
    }
    void writeBesideTheCommitsJournalSync() {
        QFETCH(bool, sameConnection);
        Database other;
        if (!sameConnection) QVERIFY(other.Open(m_path, kKey));
        Database& second = sameConnection ? m_db : other;
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        transaction.SetRedoable();
        QVERIFY(OwnUpdate(transaction, m_db));
        HoldSync(Synced::Journal);
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working);
        const bool held = g_syncHeld.tryAcquire(1, TestBudget(20000));
        const bool written = second.Exec("INSERT INTO U VALUES ('second')");
        const bool stillHeld = g_syncHeldNow.load();
        const AsideSyncedTransaction::Standing standing = transaction.Continue();
        LetSyncGoOn();
        transaction.WaitAside();
        QVERIFY(held);
        QVERIFY2(written, qPrintable(second.ErrorMessage()));
        QVERIFY2(stillHeld, "the write waited for the journal's sync");
        QCOMPARE(standing, AsideSyncedTransaction::Standing::RolledBack);
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Failed);
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::RolledBack);
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(Changed(m_path), qint64(0));
        QCOMPARE(Second(m_path), qint64(1));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // An early end that commits tells its owner to put the rest into a transaction of its own.
    void committedEarlyEndIsReportedToItsOwner() {
        Database other;
        QVERIFY(other.Open(m_path, kKey));
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        QVERIFY(other.Exec("INSERT INTO U VALUES ('other')"));
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::EndedEarly);
        QVERIFY(transaction.Failure().isEmpty());
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(kRows));
    }

    // A write of the owner's that the disk refuses (its journal's first write fails) makes
    // the engine roll the whole transaction back by itself and go on in autocommit. The
    // owner learns that its unit failed, and what failed, and nothing of the unit runs
    // outside a transaction: the owner's next write, kept statement, BEGIN, flush and work
    // aside are refused with the failed write's own code and text, while its reads pass; a
    // statement of another writer first has the failed transaction out of its way, and runs
    // on its own. Once the owner has ended the unit the connection writes as ever.
    void engineEndedTransactionKeepsTheUnitOut_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("passes");
        QTest::newRow("the owner's write") << "write" << false;
        QTest::newRow("the owner's kept statement") << "kept" << false;
        QTest::newRow("the owner's BEGIN") << "begin" << false;
        QTest::newRow("the owner's flush") << "flush" << false;
        QTest::newRow("the owner's work aside") << "aside" << false;
        QTest::newRow("the owner's read") << "read" << true;
        QTest::newRow("another writer's write") << "beside" << true;
    }
    void engineEndedTransactionKeepsTheUnitOut() {
        QFETCH(QString, next);
        QFETCH(bool, passes);
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        PowerCut::FailWrite(QFileInfo(m_path).fileName() + "-journal", 1);
        const bool updated = OwnUpdate(transaction, m_db);
        QVERIFY(PowerCut::WriteFailed());
        PowerCut::FailWrite(QString(), 0);
        QVERIFY(!updated);
        QCOMPARE(m_db.ErrorCode(), SQLITE_IOERR_WRITE);
        QCOMPARE(m_db.ErrorMessage(), QString("disk I/O error"));
        QVERIFY(m_db.InTransaction());  // the unit's, until its owner ends it
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Failed);
        bool ran = false;
        {
            std::optional<AsideSyncedTransaction::OwnWrites> own;
            if (next != "beside") own.emplace(transaction);
            if (next == "write" || next == "beside") {
                ran = m_db.Exec("INSERT INTO U VALUES ('after')");
            } else if (next == "kept") {
                Database::KeptStatement insert = m_db.Keep("INSERT INTO U VALUES ('after')");
                QVERIFY(insert.IsValid());
                ran = insert.Run();
            } else if (next == "begin") {
                ran = m_db.Begin();
            } else if (next == "flush") {
                ran = m_db.FlushCache();
            } else if (next == "aside") {
                const AsideWork work = AsideWork::For(m_db, AsideKind::Flush);
                ran = work.Run();
                if (!ran) QVERIFY(!work.TakeOutcome(m_db));
            } else if (next == "read") {
                bool ok = false;
                ran = m_db.SelectValue("SELECT count(*) FROM T", {}, &ok).toLongLong() == kRows && ok;
            }
        }
        QCOMPARE(ran, passes);
        if (!ran) {
            QCOMPARE(m_db.ErrorCode(), SQLITE_IOERR_WRITE);
            QCOMPARE(m_db.ErrorMessage(), QString("disk I/O error"));
        }
        if (next != "beside") {
            QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Failed);
            QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Failed);
        }
        QVERIFY(!transaction.IsOpen());
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Failed);
        QCOMPARE(transaction.Failure(), QString("DB engine error... %1: disk I/O error").arg(SQLITE_IOERR_WRITE));
        QVERIFY(!m_db.InTransaction());
        // Nothing of the unit is in the file; another writer's row is.
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM U").toLongLong(), qint64(next == "beside" ? 1 : 0));
        QVERIFY(m_db.Exec("INSERT INTO U VALUES ('later')"));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // A flush of the cache reports its failure by its result alone: the connection's error
    // is the flush's own code and the engine's text for it, not what the connection says
    // ("not an error"), on this thread and aside.
    void failedFlushIsNamedByItsOwnFailure_data() {
        QTest::addColumn<bool>("aside");
        QTest::newRow("on this thread") << false;
        QTest::newRow("aside") << true;
    }
    void failedFlushIsNamedByItsOwnFailure() {
        QFETCH(bool, aside);
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        bool flushed = true;
        {
            const AsideSyncedTransaction::OwnWrites own(transaction);
            PowerCut::FailNextSyncs(1);  // the engine's sync of the journal before the pages go into the file
            if (aside) {
                const AsideWork work = AsideWork::For(m_db, AsideKind::Flush);
                flushed = QtConcurrent::run([work] { return work.Run(); }).result() || work.TakeOutcome(m_db);
            } else {
                flushed = m_db.FlushCache();
            }
            PowerCut::FailNextSyncs(0);
        }
        QVERIFY(!flushed);
        QCOMPARE(m_db.ErrorCode(), SQLITE_IOERR_FSYNC);
        QCOMPARE(m_db.ErrorMessage(), QString("disk I/O error"));
        transaction.Rollback();
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
    }

    // A transaction not yet begun holds nothing: its steps are refused and touch nothing,
    // least of all another owner's transaction open on the connection, which stays open and
    // is that owner's to end.
    void stepsBeforeBeginAreRefused() {
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(m_db.Begin());  // another owner's
        QVERIFY(m_db.Exec("INSERT INTO U VALUES ('another owner')"));
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Failed);
        QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Failed);
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Failed);
        QVERIFY(!transaction.Flush());
        QCOMPARE(transaction.FailWhole(), AsideSyncedTransaction::State::Failed);
        transaction.Rollback();
        QVERIFY(!transaction.Waiting());
        QCOMPARE(transaction.CurrentPhase(), AsideSyncedTransaction::Phase::NotBegun);
        QVERIFY(m_db.InTransaction());
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM U").toLongLong(), qint64(1));
        QVERIFY(m_db.Rollback());
        QCOMPARE(Second(m_path), qint64(0));
        // It may still be begun, and then ends as any other.
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
        QCOMPARE(Changed(m_path), qint64(kRows));
    }

    // What a statement of the window's thread makes of a transaction it meets, by where the
    // transaction stands and what its owner can bear: whether the statement runs, waits for
    // the transaction's worker, or is refused; what a read sees; where the transaction
    // stands afterwards; and what the file holds once everything has ended. A worker of the
    // transaction is held at a sync (its journal's outside the engine, the data file's
    // inside the engine's commit, the folder's after it), as a slow disk holds it, and lets
    // go only for a statement that must wait for it.
    void meetingsOfATransaction_data() {
        QTest::addColumn<int>("owner");    // 0 ends at once, 1 redoable, 2 whole
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("meeting");
        QTest::addColumn<QString>("outcome");
        // Per phase and statement, the outcome for each owner: "pass" (beside it), "after"
        // (once the worker is through with the engine), "commit" (the transaction commits
        // first), "rollback" (it is rolled back first), "refuse", "fail" (it fails whole).
        struct Row {
            const char* phase;
            const char* meeting;
            std::array<const char*, 3> outcomes;
        };
        const std::vector<Row> table = {
            {"open", "read here", {"pass", "pass", "pass"}},
            {"open", "read beside", {"pass", "pass", "pass"}},
            {"open", "write here", {"commit", "rollback", "refuse"}},
            {"open", "write beside", {"commit", "rollback", "refuse"}},
            {"open", "rollback here", {"commit", "rollback", "refuse"}},
            {"open", "close here", {"commit", "rollback", "fail"}},
            {"open, pages in the file", "read here", {"pass", "pass", "pass"}},
            {"open, pages in the file", "read beside", {"commit", "commit", "refuse"}},
            {"open, pages in the file", "write here", {"commit", "commit", "refuse"}},
            {"open, pages in the file", "write beside", {"commit", "commit", "refuse"}},
            {"open, pages in the file", "rollback here", {"commit", "commit", "refuse"}},
            {"open, pages in the file", "close here", {"commit", "commit", "fail"}},
            {"flushing", "read here", {"pass", "pass", "pass"}},
            {"flushing", "read beside", {"commit", "commit", "refuse"}},
            {"flushing", "write here", {"commit", "commit", "refuse"}},
            {"flushing", "write beside", {"commit", "commit", "refuse"}},
            {"flushing", "rollback here", {"commit", "commit", "refuse"}},
            {"flushing", "close here", {"commit", "commit", "fail"}},
            {"committing, journal synced outside the engine", "read here", {"pass", "pass", "pass"}},
            {"committing, journal synced outside the engine", "read beside", {"pass", "pass", "pass"}},
            {"committing, journal synced outside the engine", "write here", {"commit", "rollback", "commit"}},
            {"committing, journal synced outside the engine", "write beside", {"commit", "rollback", "commit"}},
            {"committing, journal synced outside the engine", "rollback here", {"commit", "rollback", "commit"}},
            {"committing, journal synced outside the engine", "close here", {"commit", "rollback", "commit"}},
            {"committing in the engine", "read here", {"after", "after", "after"}},
            {"committing in the engine", "read beside", {"commit", "commit", "commit"}},
            {"committing in the engine", "write here", {"commit", "commit", "commit"}},
            {"committing in the engine", "write beside", {"commit", "commit", "commit"}},
            {"committing in the engine", "rollback here", {"commit", "commit", "commit"}},
            {"committing in the engine", "close here", {"commit", "commit", "commit"}},
            {"committed, folder synced", "read here", {"pass", "pass", "pass"}},
            {"committed, folder synced", "read beside", {"pass", "pass", "pass"}},
            {"committed, folder synced", "write here", {"pass", "pass", "pass"}},
            {"committed, folder synced", "write beside", {"pass", "pass", "pass"}},
            {"committed, folder synced", "rollback here", {"pass", "pass", "pass"}},
            {"committed, folder synced", "close here", {"pass", "pass", "pass"}},
        };
        const char* owners[] = {"ends at once", "redoable", "whole"};
        for (const Row& row : table)
            for (int owner = 0; owner < 3; ++owner)
                QTest::newRow(qPrintable(QString("%1, %2, %3").arg(owners[owner], row.phase, row.meeting)))
                    << owner << QString(row.phase) << QString(row.meeting) << QString(row.outcomes[size_t(owner)]);
    }
    void meetingsOfATransaction() {
        QFETCH(int, owner);
        QFETCH(QString, phase);
        QFETCH(QString, meeting);
        QFETCH(QString, outcome);
        using Standing = AsideSyncedTransaction::Standing;
        Database other;
        QVERIFY(other.Open(m_path, kKey));
        AsideSyncedTransaction transaction(m_db);
        if (owner == 1) transaction.SetRedoable();
        if (owner == 2) transaction.SetWhole();
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        // The transaction where the row wants it.
        bool held = false;
        const auto holdAt = [&](Synced kind, int nth, const std::function<void()>& start) {
            HoldSync(kind, nth);
            start();
            held = g_syncHeld.tryAcquire(1, TestBudget(20000));
            QVERIFY(held);
        };
        if (phase == "open, pages in the file") {
            QVERIFY(transaction.Flush());
            transaction.WaitAside();
            QCOMPARE(transaction.Continue(), Standing::Open);
        } else if (phase == "flushing") {
            holdAt(Synced::Journal, 1, [&] { QVERIFY(transaction.Flush()); });
        } else if (phase == "committing, journal synced outside the engine") {
            holdAt(Synced::Journal, 1, [&] { QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working); });
        } else if (phase == "committing in the engine") {
            // The commit's first sync of the data file is its worker's, outside the engine;
            // the second the engine's own, with the connection.
            holdAt(Synced::DataFile, 2, [&] { QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working); });
        } else if (phase == "committed, folder synced") {
            holdAt(Synced::Folder, 1, [&] { QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working); });
        }
        if (QTest::currentTestFailed()) return LetSyncGoOn();
        // A statement that must wait for the held worker lets it go on as it begins.
        const bool waits = held && (outcome == "after" || outcome == "commit" || outcome == "fail");
        QSemaphore meetingBegun;
        std::thread letGo;
        if (waits)
            letGo = std::thread([&meetingBegun] {
                if (meetingBegun.tryAcquire(1, 20000)) g_syncGoesOn.release();
            });
        const bool writes = meeting.startsWith("write");
        Database& here = meeting.endsWith("beside") ? other : m_db;
        bool ran = false;
        qint64 seen = -1;
        meetingBegun.release();
        if (meeting.startsWith("read")) {
            bool ok = false;
            seen = here.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'", {}, &ok).toLongLong();
            ran = ok;
        } else if (writes) {
            ran = here.Exec("INSERT INTO U VALUES ('second')");
        } else if (meeting == "rollback here") {
            ran = m_db.Rollback();
        } else if (meeting == "close here") {
            m_db.Close();
            ran = true;
        }
        const bool stillHeld = g_syncHeldNow.load();
        // (Asked before a worker held goes on, so that where it stands is the row's own.)
        const Standing standing = transaction.Continue();
        LetSyncGoOn();
        if (letGo.joinable()) letGo.join();
        if (held && !waits) QVERIFY2(stillHeld, "the statement waited for the transaction's worker");
        if (held && waits) QVERIFY2(!stillHeld, "the statement went on beside the transaction's worker");
        // What the statement did and met: a refused statement fails as on a file another
        // connection holds; a rollback refused undoes nothing (nothing of its caller's is in
        // the transaction) and says so.
        if (outcome == "refuse" && meeting != "rollback here") {
            QVERIFY(!ran);
            QCOMPARE(here.ErrorCode() & 0xff, SQLITE_BUSY);
        } else {
            QVERIFY2(ran, qPrintable(here.ErrorMessage()));
        }
        Standing expected = Standing::Waiting;  // a worker of the transaction is at work (or its end not yet taken)
        if (outcome == "commit") expected = Standing::EndedEarly;
        else if (outcome == "rollback") expected = Standing::RolledBack;
        else if (outcome == "fail") expected = Standing::Failed;
        else if (phase.startsWith("open")) expected = Standing::Open;
        QCOMPARE(standing, expected);
        if (meeting == "read here" && ran) QCOMPARE(seen, qint64(kRows));
        if (meeting == "read beside" && ran)
            QCOMPARE(seen, outcome == "commit" || phase == "committed, folder synced" ? qint64(kRows) : qint64(0));
        // Everything ended: the transaction whole or absent, the statement's write on its own.
        const AsideSyncedTransaction::State end = transaction.EndNow();
        const bool kept = outcome != "rollback" && outcome != "fail";
        QCOMPARE(end, kept ? AsideSyncedTransaction::State::Committed : AsideSyncedTransaction::State::Failed);
        other.Close();
        if (!m_db.IsOpen()) QVERIFY(m_db.Open(m_path, kKey));
        QCOMPARE(Changed(m_path), kept ? qint64(kRows) : qint64(0));
        QCOMPARE(Second(m_path), writes && ran ? qint64(1) : qint64(0));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // While a worker has the connection (here the engine's own sync of the journal in a
    // flush, with the connection held), the connection says so and its marks ask the engine
    // nothing: a mark is taken at once, as it stood when the worker took the connection.
    void marksWaitForNoWorker() {
        const Database::ChangeMark before = m_db.Marks().Now();
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        const Database::ChangeMark written = m_db.Marks().Now();
        QVERIFY(!AsideSyncedTransaction::WorkerHolds(m_db));
        // The flush's first sync of the journal is its worker's, outside the engine; the
        // second the engine's own.
        HoldSync(Synced::Journal, 2);
        QVERIFY(transaction.Flush());
        QVERIFY(g_syncHeld.tryAcquire(1, TestBudget(20000)));
        const bool holds = AsideSyncedTransaction::WorkerHolds(m_db);
        const Database::ChangeMark during = m_db.Marks().Now();
        const bool stillHeld = g_syncHeldNow.load();
        LetSyncGoOn();
        transaction.WaitAside();
        QVERIFY(holds);
        QVERIFY2(stillHeld, "the mark waited for the worker");
        QCOMPARE(during, written);
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Open);
        QVERIFY(!AsideSyncedTransaction::WorkerHolds(m_db));
        QCOMPARE(m_db.Marks().Now(), written);
        QCOMPARE(during.dataVersion, before.dataVersion);
        QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
    }

    // A reader on another connection that holds the file past the lock waits of a flush or
    // of the commit (the profile list read aside at a million profiles) holds the work up,
    // never fails it: the transaction stays whole and open, and its pages go into the file
    // once the reader has ended.
    void flushAndCommitOutwaitAReader_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("flush") << false;
        QTest::newRow("commit") << true;
    }
    void flushAndCommitOutwaitAReader() {
        QFETCH(bool, commit);
        QSemaphore reading, readerMayEnd;
        std::thread reader([&] {
            Database other;
            const bool open = other.Open(m_path, kKey) && other.Exec("BEGIN DEFERRED TRANSACTION");
            (void)other.SelectValue("SELECT count(*) FROM T");  // its shared lock, held until the end
            reading.release();
            readerMayEnd.acquire();
            if (open) (void)other.Commit();
        });
        const auto joined = qScopeGuard([&] {
            readerMayEnd.release();
            reader.join();
        });
        QVERIFY(reading.tryAcquire(1, TestBudget(20000)));
        // The connection's lock wait is short; the first one of the worker gives up at once
        // and lets the reader end.
        const ShortBusyWait shortWait(100);
        m_db.Close();
        QVERIFY(m_db.Open(m_path, kKey));
        struct Waits {
            std::atomic<int> calls{0};
            QSemaphore* readerMayEnd;
        } waits{0, &readerMayEnd};
        sqlite3_busy_handler(
            m_db.Handle(),
            [](void* state, int) {
                auto* w = static_cast<Waits*>(state);
                if (++w->calls == 1) w->readerMayEnd->release();
                return 0;
            },
            &waits);
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        if (commit) {
            AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
            for (int step = 0; state == AsideSyncedTransaction::State::Working && step < 1000; ++step) {
                state = transaction.EndStep();
                transaction.WaitAside();
            }
            QVERIFY2(state == AsideSyncedTransaction::State::Committed, qPrintable(transaction.Failure()));
        } else {
            QVERIFY(transaction.Flush());
            transaction.WaitAside();
            QVERIFY2(transaction.Continue() == AsideSyncedTransaction::Standing::Open, qPrintable(transaction.Failure()));
            QVERIFY2(waits.calls.load() > 0, "the reader was not in the way");
            QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
        }
        QVERIFY2(waits.calls.load() > 0, "the reader was not in the way");
        QVERIFY(transaction.Failure().isEmpty());
        QCOMPARE(Changed(m_path), qint64(kRows));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // Where a transaction stands once its own ending is through: committed, and no failure
    // (an owner that asks after its commit must not take it for a failed unit); and begun
    // with writes that fail, it keeps nothing and the connection keeps the failed write's
    // own error for the owner's log.
    void ownEndingIsToldAsItIs() {
        AsideSyncedTransaction committed(m_db);
        QVERIFY(committed.Begin());
        QVERIFY(OwnUpdate(committed, m_db));
        QCOMPARE(committed.EndNow(), AsideSyncedTransaction::State::Committed);
        QCOMPARE(committed.Continue(), AsideSyncedTransaction::Standing::Committed);
        QVERIFY(committed.Failure().isEmpty());
        QVERIFY(!committed.IsOpen());
        QCOMPARE(Changed(m_path), qint64(kRows));

        AsideSyncedTransaction failed(m_db);
        QVERIFY(!failed.BeginWith([&] {
            return m_db.Exec("INSERT INTO U VALUES ('kept?')") && m_db.Exec("INSERT INTO Missing VALUES (1)");
        }));
        QVERIFY2(m_db.ErrorMessage().contains("no such table: Missing"), qPrintable(m_db.ErrorMessage()));
        QCOMPARE(failed.Continue(), AsideSyncedTransaction::Standing::Failed);
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(Second(m_path), qint64(0));
    }

    // A commit whose sync of the data file fails on the worker, its pages already in the
    // file, is rolled back there: the owner's thread makes no sync of its own, the owner
    // learns Failed from the worker's end, and the file keeps none of the change, no
    // journal left. A commit the engine refuses is rolled back by it, on the worker too.
    void failedCommitRollsBackAside_data() {
        QTest::addColumn<bool>("engineRefuses");
        QTest::newRow("the data file's sync before the engine's commit") << false;
        QTest::newRow("the engine's commit") << true;
    }
    void failedCommitRollsBackAside() {
        QFETCH(bool, engineRefuses);
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        int dataSyncs = 0;
        // The first data file's sync is the worker's own, the second the engine's commit's.
        SyncWatch::SetOffThreadDataSyncFault([&dataSyncs, engineRefuses](const char*) {
            return ++dataSyncs == (engineRefuses ? 2 : 1);
        });
        const auto noFault = qScopeGuard([] { SyncWatch::SetOffThreadDataSyncFault({}); });
        SyncWatch::Reset();
        bool told = false;
        transaction.OnWorkerEnd([&told] { told = true; });
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working);
        QTRY_VERIFY_WITH_TIMEOUT(told, TestBudget(10000));
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Failed);
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QVERIFY(dataSyncs >= (engineRefuses ? 2 : 1));
        QVERIFY(!transaction.Failure().isEmpty());
        QVERIFY(!m_db.InTransaction());
        QVERIFY(!QFile::exists(m_path + "-journal"));
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
        QCOMPARE(Changed(m_path), qint64(0));
        // The connection takes the next unit.
        QVERIFY(m_db.Exec("INSERT INTO U VALUES ('after')"));
        QCOMPARE(Second(m_path), qint64(1));
    }

    // A rollback (and a transaction dropped while open) keeps nothing and leaves no journal.
    void rollbackKeepsNothing() {
        for (bool dropped : {false, true}) {
            {
                AsideSyncedTransaction transaction(m_db);
                QVERIFY(transaction.Begin());
                QVERIFY(OwnUpdate(transaction, m_db));
                {
                    // Its pages in the file, which the rollback puts back as they were.
                    const AsideSyncedTransaction::OwnWrites own(transaction);
                    QVERIFY(m_db.FlushCache());
                }
                if (!dropped) transaction.Rollback();
            }
            QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
            QVERIFY(!m_db.InTransaction());
            QVERIFY(!QFile::exists(m_path + "-journal"));
            QCOMPARE(m_db.SelectValue("PRAGMA journal_mode").toString(), QString("delete"));
        }
    }

    // An owner's rollback in pieces (RollbackPiece) is a worker's: the engine plays the
    // journal back there, into the file where the transaction's pages are (syncing it),
    // and the owner's thread makes no sync; the files as they stand meanwhile (a process
    // killed then) open with none of the change; a read beside waits for its end only
    // while the file holds the transaction's pages.
    void rollbackInPiecesIsAWorkers_data() {
        QTest::addColumn<bool>("flushed");  // the transaction's pages already in the file
        QTest::newRow("pages in the cache") << false;
        QTest::newRow("pages in the file") << true;
    }
    void rollbackInPiecesIsAWorkers() {
        QFETCH(bool, flushed);
        Database other;  // (opened first: a look at a file holding the pages would commit them)
        QVERIFY(other.Open(m_path, kKey));
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(OwnUpdate(transaction, m_db));
        if (flushed) {
            QVERIFY(transaction.Flush());
            transaction.WaitAside();
            QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Open);
        }
        SyncWatch::Reset();
        if (flushed) HoldSync(Synced::DataFile, 1);
        QCOMPARE(transaction.RollbackPiece(), AsideSyncedTransaction::State::Working);
        // Held at its sync, the worker is still at it; a playback of pages only in the cache
        // (no sync to hold) may be through already.
        const AsideSyncedTransaction::Standing standing = transaction.Continue();
        if (flushed)
            QCOMPARE(standing, AsideSyncedTransaction::Standing::Waiting);
        else
            QVERIFY2(standing == AsideSyncedTransaction::Standing::Waiting ||
                         standing == AsideSyncedTransaction::Standing::Failed,
                     qPrintable(QString::number(int(standing))));
        if (flushed) {
            // Held at the sync of the pages played back into the file.
            const bool held = g_syncHeld.tryAcquire(1, TestBudget(20000));
            const auto goOn = qScopeGuard([] { LetSyncGoOn(); });
            QVERIFY(held);
            QCOMPARE(SyncWatch::OnInstallingThread(), 0);
            const QString copy = m_dir.filePath("cut.db");
            QVERIFY(Snapshot(m_path, copy));
            QCOMPARE(Changed(copy), qint64(0));
            SyncWatch::Reset();  // (the copy's own playback synced it here)
            QVERIFY(AsideSyncedTransaction::ReadWaits(other));
        }
        LetSyncGoOn();
        QTRY_VERIFY_WITH_TIMEOUT(transaction.RollbackPiece() != AsideSyncedTransaction::State::Working, TestBudget(10000));
        QCOMPARE(transaction.RollbackPiece(), AsideSyncedTransaction::State::Failed);
        QCOMPARE(transaction.Continue(), AsideSyncedTransaction::Standing::Failed);
        QCOMPARE(transaction.Failure(), QString("rolled back by its owner"));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QVERIFY(!m_db.InTransaction());
        QVERIFY(!AsideSyncedTransaction::ReadWaits(other));
        QVERIFY(!QFile::exists(m_path + "-journal"));
        QCOMPARE(other.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
        // The connection takes the next unit.
        QVERIFY(m_db.Exec("INSERT INTO U VALUES ('after')"));
        other.Close();
        QCOMPARE(Second(m_path), qint64(1));
    }
};

QTEST_GUILESS_MAIN(AsideSyncedTransactionTest)
#include "aside_synced_transaction_test.moc"
