#include "platform/CooperativeThread.h"
#include "support/EventFlush.h"

#include <QtTest>

class CooperativeThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsStepsBetweenEvents();
    void killStopsBetweenSteps();
    void restDelaysOnlyTheNextStepOfItsThread();
};

void CooperativeThreadTest::runsStepsBetweenEvents() {
    CooperativeThread thread("ThreadProbe");
    int steps = 0;
    int timerTicks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++timerTicks; });
    other.start(0);
    thread.SetStep([&] { ++steps; return steps < 50; });
    QCOMPARE(thread.State(), CooperativeThread::NotRunning);
    thread.Run();
    QCOMPARE(thread.State(), CooperativeThread::Running);
    QCOMPARE(steps, 0);  // nothing runs inside Run(): the event loop calls the steps
    QTRY_COMPARE(thread.State(), CooperativeThread::NotRunning);
    QCOMPARE(steps, 50);
    QVERIFY(timerTicks > 0);  // other events were served while it ran
}

void CooperativeThreadTest::killStopsBetweenSteps() {
    CooperativeThread thread;
    int steps = 0;
    thread.SetStep([&] { ++steps; return true; });
    QSignalSpy finished(&thread, &CooperativeThread::Finished);
    thread.Run();
    QTRY_VERIFY(steps >= 3);
    thread.Kill();
    const int after = steps;
    FlushEvents();  // the pump is a zero-interval timer: a step still due would run here
    QCOMPARE(steps, after);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(thread.State(), CooperativeThread::NotRunning);
}

// A step that waits for a worker asks for a rest: its thread's next step comes after it,
// the steps after that at full pace again, and another thread's steps go on meanwhile.
void CooperativeThreadTest::restDelaysOnlyTheNextStepOfItsThread() {
    constexpr int kRestMs = 300;
    CooperativeThread resting("ThreadResting");
    CooperativeThread other("ThreadOther");
    QElapsedTimer clock;
    qint64 restAsked = -1, nextStep = -1;
    int steps = 0, otherSteps = 0, otherStepsInRest = -1, otherStepsAtEnd = -1;
    resting.SetStep([&] {
        ++steps;
        if (steps == 1) {
            restAsked = clock.elapsed();
            CooperativeThread::RestBeforeNextStep(kRestMs);
        } else if (steps == 2) {
            nextStep = clock.elapsed();
            otherStepsInRest = otherSteps;
        } else if (steps == 50) {
            otherStepsAtEnd = otherSteps;
        }
        return steps < 50;
    });
    other.SetStep([&] {
        ++otherSteps;
        return true;
    });
    CooperativeThread::RestBeforeNextStep(kRestMs);  // outside a step: no effect
    clock.start();
    other.Run();
    resting.Run();
    QTRY_COMPARE(resting.State(), CooperativeThread::NotRunning);
    other.Kill();
    QCOMPARE(steps, 50);
    // The pump is a coarse timer, which may come a little early.
    QVERIFY2(nextStep - restAsked >= kRestMs * 9 / 10, qPrintable(QStringLiteral("%1 ms").arg(nextStep - restAsked)));
    QVERIFY2(otherStepsInRest >= 10, qPrintable(QString::number(otherStepsInRest)));
    // After the rest the two threads take turns again, step for step (a rest kept on
    // would give the other thousands of steps in between).
    QVERIFY2(otherStepsAtEnd - otherStepsInRest <= 48 * 4,
             qPrintable(QStringLiteral("%1 steps of the other thread").arg(otherStepsAtEnd - otherStepsInRest)));
}

QTEST_GUILESS_MAIN(CooperativeThreadTest)
#include "cooperativethread_test.moc"
