// A step that waits for work on a worker (a future, a transaction's commit on a real
// encrypted file) rests its thread until that work's end wakes it: no step comes and the
// thread's pump stands still while the work is held, however long the window's loop turns
// meanwhile, and the next step follows the end. What is told of an end comes from the
// event loop, never to a context that is gone.
#include "database/WorkerEnds.h"

#include "platform/CooperativeThread.h"
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "support/SyncWatch.h"

#include <QPromise>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
const QByteArray kKey("worker ends key");

// What the first step waits for, and how the test ends that wait.
enum class Awaited { Future, TransactionsCommit, AnyAsideEnd };

// The next data-file sync that a worker makes is held until the test lets it go on (the
// semaphores outlive every worker that may still be inside one).
QSemaphore g_inSync;
QSemaphore g_goesOn;
std::atomic<bool> g_armed{false};

void HoldNextSync() {
    while (g_inSync.tryAcquire()) {}
    while (g_goesOn.tryAcquire()) {}
    g_armed = true;
}
void LetSyncGoOn() {
    g_armed = false;
    g_goesOn.release();
}

// Whether the thread's pump would call a step of its own accord.
bool Pumping(const CooperativeThread& thread) {
    const QTimer* pump = thread.findChild<QTimer*>();
    return pump && pump->isActive();
}
}  // namespace

Q_DECLARE_METATYPE(Awaited)

class WorkerEndsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Database m_db;

    // Turns the window's loop until a 1 ms timer has fired often: a thread that looked
    // again every few milliseconds would have stepped meanwhile.
    static void TurnLoopAWhile() {
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 30, 20000);
    }

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before any connection opens: its hook holds a worker's sync
        SyncWatch::SetOffThreadDataSyncHook([] {
            if (!g_armed.exchange(false)) return;
            g_inSync.release();
            (void)g_goesOn.tryAcquire(1, TestBudget(20000));
        });
        QVERIFY(m_dir.isValid());
        QVERIFY(m_db.Open(m_dir.filePath("ends.db"), kKey, true));
        QVERIFY(m_db.Exec("CREATE TABLE T (x TEXT)"));
    }

    void stepRestsUntilTheWorkEnds_data() {
        QTest::addColumn<Awaited>("awaited");
        QTest::newRow("a future") << Awaited::Future;
        QTest::newRow("its transaction's commit") << Awaited::TransactionsCommit;
        QTest::newRow("an aside transaction's end") << Awaited::AnyAsideEnd;
    }
    void stepRestsUntilTheWorkEnds() {
        QFETCH(Awaited, awaited);
        QPromise<int> promise;
        const QFuture<int> future = promise.future();
        promise.start();
        AsideSyncedTransaction transaction(m_db);
        const int rowsBefore = m_db.SelectValue("SELECT count(*) FROM T").toInt();
        if (awaited != Awaited::Future) HoldNextSync();
        CooperativeThread thread("Waiter");
        int steps = 0;
        bool committed = false;
        QString failure;
        thread.SetStep([&] {
            ++steps;
            switch (awaited) {
            case Awaited::Future:
                if (future.isFinished()) return false;
                WorkerEnds::RestUntil(future);
                return true;
            case Awaited::TransactionsCommit:
            case Awaited::AnyAsideEnd: {
                if (steps == 1) {
                    const bool begun = transaction.BeginWith([&] { return m_db.Exec("INSERT INTO T VALUES ('a')"); });
                    if (!begun) {
                        failure = m_db.ErrorMessage();
                        return false;
                    }
                }
                // The plain ending, which rests nothing itself: the rest is the helper's.
                const AsideSyncedTransaction::State state = transaction.EndStep();
                committed = state == AsideSyncedTransaction::State::Committed;
                if (state != AsideSyncedTransaction::State::Working) return false;
                if (awaited == Awaited::TransactionsCommit)
                    (void)WorkerEnds::RestWhileWaiting(&transaction);
                else if (transaction.Waiting())
                    WorkerEnds::RestUntilNextAsideEnd();
                return true;
            }
            }
            return false;
        });
        thread.Run();
        if (awaited != Awaited::Future) QTRY_VERIFY_WITH_TIMEOUT(g_inSync.available() > 0, 10000);
        TurnLoopAWhile();
        const int whileHeld = steps;
        const bool pumping = Pumping(thread);
        const bool running = thread.IsRunning();
        if (awaited == Awaited::Future) {
            promise.addResult(7);
            promise.finish();
        }
        LetSyncGoOn();
        QCOMPARE(whileHeld, 1);
        QVERIFY(!pumping);
        QVERIFY(running);
        QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 10000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // One step took the end (the end woke it); none came between. A transaction's rest
        // lasts until the next aside end, and one comes also once a commit is through with
        // the engine, before its folder's sync: a step woken by that one finds the worker
        // still running and rests once more.
        if (awaited == Awaited::Future)
            QCOMPARE(steps, 2);
        else
            QVERIFY2(steps == 2 || steps == 3, qPrintable(QString::number(steps)));
        if (awaited != Awaited::Future) {
            QVERIFY(committed);
            QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T").toInt(), rowsBefore + 1);
        }
    }

    // A work that has ended already, or none, rests nothing: the next step comes at once.
    void endedWorkRestsNothing() {
        CooperativeThread thread("Waiter");
        int steps = 0;
        QPromise<void> promise;
        promise.start();
        promise.finish();
        const QFuture<void> ended = promise.future();
        bool restedOnEnded = true;
        bool restedOnNone = true;
        bool restedOnNoTransaction = true;
        thread.SetStep([&] {
            restedOnEnded = WorkerEnds::RestUntil(ended);
            restedOnNone = WorkerEnds::RestUntil(QFuture<void>());
            restedOnNoTransaction = WorkerEnds::RestWhileWaiting(nullptr);
            return ++steps < 3;
        });
        thread.Run();
        QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 10000);
        QCOMPARE(steps, 3);
        QVERIFY(!restedOnEnded);
        QVERIFY(!restedOnNone);
        QVERIFY(!restedOnNoTransaction);
        // Outside a step nothing rests, and a work of the caller's is waited for there.
        QPromise<int> later;
        later.start();
        later.addResult(3);
        later.finish();
        QVERIFY(!WorkerEnds::RestUntil(later.future()));
        WorkerEnds::RestOrWaitUntil(later.future());
        QVERIFY(later.future().isFinished());
    }

    // A step that waits at most a while for an end comes after that while without one.
    void restWithALimitEndsWithoutAnEnd() {
        CooperativeThread thread("Waiter");
        int steps = 0;
        thread.SetStep([&] {
            if (++steps == 1) WorkerEnds::RestUntilNextAsideEnd(20);
            return steps < 2;
        });
        thread.Run();
        QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 10000);
        QCOMPARE(steps, 2);
    }

    // An end is told from the event loop, once; a context that is gone is told nothing.
    void endsAreToldFromTheLoopOnce() {
        QPromise<void> promise;
        promise.start();
        int toldLive = 0;
        bool toldGone = false;
        bool toldAtOnce = false;
        QObject live;
        auto gone = std::make_unique<QObject>();
        WorkerEnds::Tell(promise.future(), &live, [&] { ++toldLive; });
        WorkerEnds::Tell(promise.future(), gone.get(), [&] { toldGone = true; });
        gone.reset();
        promise.finish();
        int toldAfter = 0;
        WorkerEnds::Tell(promise.future(), &live, [&] { ++toldAfter; });  // ended already
        WorkerEnds::Tell(QFuture<void>(), &live, [&] { toldAtOnce = true; });  // no work
        QCOMPARE(toldAfter, 0);  // not within the call
        QTRY_VERIFY_WITH_TIMEOUT(toldLive == 1 && toldAfter == 1 && toldAtOnce, 10000);
        QVERIFY(!toldGone);

        // The next end of an aside transaction's work, told once, after the call that ended it.
        int asideEnds = 0;
        int laterEnds = 0;
        WorkerEnds::TellNextAsideEnd(&live, [&] { ++asideEnds; });
        const auto commit = [this] {
            AsideSyncedTransaction transaction(m_db);
            if (!transaction.BeginWith([&] { return m_db.Exec("INSERT INTO T VALUES ('b')"); })) return false;
            AsideSyncedTransaction::State state;
            while ((state = transaction.EndStep()) == AsideSyncedTransaction::State::Working) transaction.WaitAside();
            return state == AsideSyncedTransaction::State::Committed;
        };
        QVERIFY(commit());
        QCOMPARE(asideEnds, 0);
        QTRY_COMPARE_WITH_TIMEOUT(asideEnds, 1, 10000);
        // A second end, told to a later listener, is not told to the first again.
        WorkerEnds::TellNextAsideEnd(&live, [&] { ++laterEnds; });
        QVERIFY(commit());
        QTRY_COMPARE_WITH_TIMEOUT(laterEnds, 1, 10000);
        QCOMPARE(asideEnds, 1);
    }
};

QTEST_GUILESS_MAIN(WorkerEndsTest)
#include "worker_ends_test.moc"
