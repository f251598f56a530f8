// A table read in stretches of rowids side by side, on real encrypted files: every row once
// and in order, one state of the file for every stretch also while a writer waits to commit
// (the helpers leave their stretches to the first connection instead of waiting for the
// writer that waits for it), and a stop that reaches every connection.
#include "database/Database.h"
#include "database/DatabaseBusyWait.h"
#include "database/DatabaseRows.h"
#include "database/RowidStretches.h"
#include "database/WorkerStop.h"

#include <QDateTime>
#include <QMutex>
#include <QSemaphore>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <array>
#include <atomic>
#include <chrono>
#include <vector>

#include <sqlite3.h>

namespace {
const QByteArray kKey("rowid stretches key");

// Each stretch's rowids and values as read, kept apart by index.
struct Gathered {
    QMutex mutex;
    std::array<std::vector<qint64>, RowidStretches::kMostStretches> rowids;
    std::array<QStringList, RowidStretches::kMostStretches> values;
    std::array<int, RowidStretches::kMostStretches> calls{};
    int stretches = 0;

    // A read of the stretch on db; around(index, db) runs before it.
    RowidStretches::Stretch Reader(std::function<void(int, Database&)> around = {}) {
        return [this, around](Database& db, int index, qint64 from, qint64 to, QString* error) {
            {
                QMutexLocker lock(&mutex);
                ++calls.at(size_t(index));
                stretches = std::max(stretches, index + 1);
                rowids.at(size_t(index)).clear();
                values.at(size_t(index)).clear();
            }
            if (around) around(index, db);
            std::vector<qint64> ids;
            QStringList texts;
            const bool read = SelectEach(db, "SELECT rowid, x FROM T WHERE rowid BETWEEN ? AND ? ORDER BY rowid", {from, to},
                                         [&](const DatabaseCursor& row) {
                                             ids.push_back(row.Value(0).toLongLong());
                                             texts << row.Text(1);
                                         },
                                         error);
            QMutexLocker lock(&mutex);
            rowids.at(size_t(index)) = std::move(ids);
            values.at(size_t(index)) = texts;
            return read;
        };
    }
    std::vector<qint64> AllRowids() const {
        std::vector<qint64> all;
        for (const auto& part : rowids) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    QStringList AllValues() const {
        QStringList all;
        for (const QStringList& part : values) all += part;
        return all;
    }
};
}  // namespace

class RowidStretchesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;
    std::vector<qint64> m_rowids;

    // A table of rows whose rowids run in steps of step from 1.
    void Fill(int rows, qint64 step) {
        m_db.Close();
        m_path = m_dir.filePath(QString("s%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
        QVERIFY(m_db.Open(m_path, kKey, true));
        QVERIFY(m_db.Exec("CREATE TABLE T (x TEXT)"));
        QVERIFY(m_db.Begin());
        m_rowids.clear();
        for (int i = 0; i < rows; ++i) {
            m_rowids.push_back(1 + i * step);
            QVERIFY(m_db.Exec("INSERT INTO T (rowid, x) VALUES (?, 'before')", {m_rowids.back()}));
        }
        QVERIFY(m_db.Commit());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Every stretch on a thread of its own, also on a machine of few processors.
        QThreadPool::globalInstance()->setMaxThreadCount(std::max(QThreadPool::globalInstance()->maxThreadCount(), 8));
    }

    // Every row once, in rowid order, from as many stretches as the table's span asks for;
    // the read transaction is ended and counts as no change of the connection's own.
    void everyRowOnceInOrder_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("stretches");
        QTest::newRow("small span, one stretch") << 500 << qint64(1) << 1;
        QTest::newRow("two stretches") << 1500 << qint64(100) << 2;
        QTest::newRow("wide span, the most stretches") << 3001 << qint64(997) << RowidStretches::kMostStretches;
    }
    void everyRowOnceInOrder() {
        QFETCH(int, rows);
        QFETCH(qint64, step);
        QFETCH(int, stretches);
        Fill(rows, step);
        const Database::ChangeMark before = m_db.Marks().Now();
        Gathered gathered;
        QString error;
        QVERIFY2(RowidStretches::Read(m_db, "T", gathered.Reader(), &error), qPrintable(error));
        QCOMPARE(gathered.stretches, stretches);
        QVERIFY(gathered.AllRowids() == m_rowids);
        QVERIFY(!m_db.EngineInTransaction());
        const Database::ChangeMark after = m_db.Marks().Now();
        QCOMPARE(after.rollbacks, before.rollbacks);
        QCOMPARE(after.written, before.written);
    }

    // A writer that waits to commit holds new readers off: the helpers give their stretches
    // to the first connection, whose lock the writer waits for, and every stretch is read as
    // the file stood before the write. A helper that waited for the writer instead would
    // wait for it until the writer gave up.
    void aWaitingWriterLeavesTheStretchesToTheFirst() {
        Fill(3001, 997);
        // The helpers' own wait (they take it as they open) outlasts the writer's patience;
        // the program's wait is back however the test ends.
        const auto restore = qScopeGuard([wait = DatabaseBusyWait::Get()] { DatabaseBusyWait::Set(wait); });
        DatabaseBusyWait::Set(std::chrono::milliseconds(TestBudget(60000)));
        Database writer;
        QVERIFY(writer.Open(m_path, kKey));
        QSemaphore pending, readEnded;
        std::atomic<int> waits{0};
        struct Patience {
            QSemaphore* pending;
            QSemaphore* readEnded;
            std::atomic<int>* waits;
        } patience{&pending, &readEnded, &waits};
        // The writer's wait for its commit: told once, then it waits for the read to end (and
        // tries again at once), or gives up after a budget when the read waits for it.
        sqlite3_busy_handler(
            writer.Handle(),
            [](void* data, int) -> int {
                auto* p = static_cast<Patience*>(data);
                if (p->waits->fetch_add(1) == 0) p->pending->release(RowidStretches::kMostStretches);
                if (!p->readEnded->tryAcquire(1, TestBudget(30000))) return 0;
                p->readEnded->release();
                return 1;
            },
            &patience);
        QVERIFY(writer.Begin());
        QVERIFY(writer.Exec("UPDATE T SET x = 'after'"));
        QFuture<bool> commit;
        Gathered gathered;
        QString error;
        std::atomic<bool> unwaited{false};
        const bool read = RowidStretches::Read(m_db, "T", gathered.Reader([&](int index, Database& db) {
            // The first stretch, holding the file, sets the writer going; every stretch reads
            // once it waits.
            if (index == 0) commit = QtConcurrent::run([&writer] { return writer.Commit(); });
            if ((index == 0 || &db != &m_db) && !pending.tryAcquire(1, TestBudget(30000))) unwaited = true;
        }), &error);
        readEnded.release();
        // The writer's commit has ended before anything here may leave the function.
        commit.waitForFinished();
        QVERIFY2(read, qPrintable(error));
        QVERIFY2(!unwaited, "the writer never waited for the read");
        QVERIFY2(commit.result(), "the writer gave up while the stretches were read");
        QVERIFY(gathered.AllRowids() == m_rowids);
        QVERIFY(gathered.AllValues() == QStringList(qsizetype(m_rowids.size()), "before"));
        for (int i = 1; i < RowidStretches::kMostStretches; ++i)
            QVERIFY2(gathered.calls.at(size_t(i)) == 2, "a helper's stretch was not left to the first connection");
        QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x = 'after'").toInt(), int(m_rowids.size()));
    }

    // A stop interrupts the statement of every connection that reads a stretch.
    void aStopReachesEveryStretch() {
        Fill(3001, 997);
        WorkerStop stop;
        QSemaphore running, asked;
        Gathered gathered;
        std::atomic<int> rowsRead{0};
        const RowidStretches::Stretch slow = [&](Database& db, int index, qint64 from, qint64 to, QString* error) {
            ++gathered.calls.at(size_t(index));
            bool first = true;
            return SelectEach(db, "SELECT rowid FROM T WHERE rowid BETWEEN ? AND ?", {from, to},
                              [&](const DatabaseCursor&) {
                                  ++rowsRead;
                                  if (!std::exchange(first, false)) return;
                                  // Every stretch's statement runs before the stop is asked for,
                                  // and steps on only after it.
                                  running.release();
                                  if (index == 0) {
                                      (void)running.tryAcquire(RowidStretches::kMostStretches, TestBudget(30000));
                                      stop.Ask();
                                      asked.release(RowidStretches::kMostStretches - 1);
                                  } else {
                                      (void)asked.tryAcquire(1, TestBudget(30000));
                                  }
                              },
                              error);
        };
        QString error;
        QVERIFY(m_db.Open(m_path, kKey));
        QVERIFY(stop.Hold(m_db));
        QVERIFY(!RowidStretches::Read(m_db, "T", slow, &error, &stop));
        stop.Release();
        QVERIFY2(rowsRead.load() <= RowidStretches::kMostStretches, qPrintable(QString::number(rowsRead.load())));
        QVERIFY(!m_db.EngineInTransaction());
    }
};

QTEST_GUILESS_MAIN(RowidStretchesTest)
#include "rowid_stretches_test.moc"
