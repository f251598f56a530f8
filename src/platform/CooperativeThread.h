#pragma once
// A background "thread" in the cooperative sense: its work is cut into steps that the
// event loop of the GUI thread calls one after another. A step must never block; it
// does a small piece of work (one recipient, one mail, one line) and returns whether
// more work remains. Kill() stops it between two steps.
#include <QObject>
#include <QTimer>
#include <functional>

class CooperativeThread : public QObject {
    Q_OBJECT
public:
    enum ThreadState { NotRunning = 0, Running = 1 };

    using Step = std::function<bool()>;  // returns true while more steps follow

    explicit CooperativeThread(QObject* parent = nullptr);
    CooperativeThread(const QString& name, QObject* parent = nullptr);

    // The work of one run: called repeatedly until it returns false or the thread is killed.
    void SetStep(Step step) { m_step = std::move(step); }
    // Optional preparation called once when Run() starts (before the first step).
    void SetStart(std::function<void()> start) { m_start = std::move(start); }

    void Run();
    void Kill();
    ThreadState State() const { return m_running ? Running : NotRunning; }
    bool IsRunning() const { return m_running; }
    // Called by a step that has nothing to do but wait for work on another thread (a
    // file sync): the next step of its thread comes after ms milliseconds instead of at
    // once, so the waiting costs the GUI thread no time. No effect outside a step.
    static void RestBeforeNextStep(int ms);
    // Called by a step that waits for a worker whose end will be told (a transaction's
    // flush or commit): the thread's next step comes once Wake() is called, not on a timer.
    // Returns the thread to wake; null outside a step (then nothing changes).
    static CooperativeThread* RestUntilWoken();
    // Ends a rest asked for by RestUntilWoken(): the next step comes at once.
    void Wake();

Q_SIGNALS:
    void Started();
    void Finished();

private:
    void RunStep();

    Step m_step;
    std::function<void()> m_start;
    QTimer m_pump;
    bool m_running = false;
    bool m_inStep = false;
    int m_rest = 0;  // what the current step asked for
    bool m_untilWoken = false;  // the current step rests until Wake()
};
