#include "platform/CooperativeThread.h"
#include "support/EventFlush.h"

#include <QtTest>

class CooperativeThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsStepsBetweenEvents();
    void killStopsBetweenSteps();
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

QTEST_GUILESS_MAIN(CooperativeThreadTest)
#include "cooperativethread_test.moc"
