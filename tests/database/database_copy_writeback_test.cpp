// A copy whose pages are sent to the disk aside (the import's backup) never waits for
// the disk on the thread that steps it: every call of sync_file_range made by this
// program is counted by the thread that makes it. The race that matters is forced: the
// worker pool is held busy, so the last writeback is still queued for a worker when the
// step that copies the last pages comes; the copy then takes its name only once the pool
// has run it, and it opens whole with every row.
#include "database/Database.h"
#include "database/DatabaseCopy.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <utility>
#include <dlfcn.h>
#include <fcntl.h>

namespace {
std::atomic<int> g_mainThreadWritebacks{0};
std::atomic<int> g_writebacks{0};
const QByteArray kKey = QByteArrayLiteral("copy-writeback-test-key");

// A new encrypted file with one table of rows of random bytes, open on the connection.
bool MakeSource(Database& source, const QString& path, int rows, int bytesPerRow) {
    return source.Open(path, kKey, true) && source.Exec("CREATE TABLE T (Value TEXT)") &&
           source.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO T SELECT hex(randomblob(%2)) FROM n")
                           .arg(rows)
                           .arg(bytesPerRow));
}
}  // namespace

extern "C" int sync_file_range(int fd, off64_t offset, off64_t bytes, unsigned int flags) {
    static const auto real =
        reinterpret_cast<int (*)(int, off64_t, off64_t, unsigned int)>(dlsym(RTLD_NEXT, "sync_file_range"));
    ++g_writebacks;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        ++g_mainThreadWritebacks;
    return real ? real(fd, offset, bytes, flags) : 0;
}

class DatabaseCopyWritebackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lastWritebackQueuedForAWorker() {
        QTemporaryDir dir;
        Database source;
        QVERIFY(MakeSource(source, dir.filePath("source.db"), 4000, 200));
        const QString target = dir.filePath("copy.db");
        DatabaseCopy copy(source, target, {}, 64);
        copy.SetFlushAtEnd(false);
        copy.SetWritebackWaits(false);

        // Every worker of the pool held: what the steps hand aside waits in its queue.
        QThreadPool* pool = QThreadPool::globalInstance();
        QSemaphore held, started;
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([&] {
                started.release();
                held.acquire();
            });
        // Let go of them also when a check fails, or the pool's end would wait for them.
        int holding = pool->maxThreadCount();
        const auto letGo = qScopeGuard([&] { held.release(std::exchange(holding, 0)); });
        QVERIFY(started.tryAcquire(pool->maxThreadCount(), 30000));
        g_mainThreadWritebacks = 0;
        g_writebacks = 0;
        int steps = 0;
        bool more = true;
        // Up to the step that copies the last pages, and on while the writeback waits.
        while (more && steps < 10000 && !QFileInfo::exists(target)) {
            more = copy.Step();
            if (more) copy.StartWritebackAside();
            ++steps;
        }
        QCOMPARE(g_mainThreadWritebacks.load(), 0);
        // The copy has not taken its name while its writeback still waits for a worker.
        QVERIFY(more);
        QVERIFY(!copy.Done());
        QVERIFY(!QFileInfo::exists(target));

        held.release(std::exchange(holding, 0));
        QVERIFY(QTest::qWaitFor([&] { return !(more = copy.Step()); }, 30000));
        QVERIFY2(copy.Succeeded(), qPrintable(copy.ErrorMessage()));
        QCOMPARE(g_mainThreadWritebacks.load(), 0);
        QVERIFY(g_writebacks.load() > 0);  // the pages did go out, on workers

        Database made;
        QVERIFY(made.Open(target, kKey));
        QCOMPARE(made.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(made.SelectValue("SELECT COUNT(*) FROM T").toInt(), 4000);
    }

    void stepsEndWhenTheirTimeIsUp() {
        // A step may copy every page of the file, but its time is up after a millisecond:
        // a file of some 16 MB (more than any machine encrypts in that time) then takes many
        // steps, and the copy is whole.
        QTemporaryDir dir;
        Database source;
        QVERIFY(MakeSource(source, dir.filePath("source.db"), 8000, 1000));
        const QString target = dir.filePath("copy.db");
        DatabaseCopy copy(source, target, {}, 1000000);
        copy.SetStepTimeLimit(1);
        QVERIFY(copy.Step());  // opens the copy
        int copying = 0;
        while (copy.Step() && copying < 100000)
            if (!copy.Done() && copy.PagesDone() < copy.PageCount()) ++copying;
        QVERIFY2(copy.Succeeded(), qPrintable(copy.ErrorMessage()));
        QVERIFY2(copying >= 4, qPrintable(QString::number(copying)));

        Database made;
        QVERIFY(made.Open(target, kKey));
        QCOMPARE(made.SelectValue("SELECT COUNT(*) FROM T").toInt(), 8000);
    }
};

QTEST_GUILESS_MAIN(DatabaseCopyWritebackTest)
#include "database_copy_writeback_test.moc"
