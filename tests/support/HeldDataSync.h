#pragma once
// The first sync of a data file that a worker makes from now on stands still until the test
// lets it go (Release, or the object going), as a slow disk holds it: the test looks at the
// window while a commit waits for the disk on a worker. Needs SyncWatch installed before the
// connections opened.
#include "support/SyncWatch.h"
#include "support/TestTime.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>

class HeldDataSync {
public:
    HeldDataSync() {
        // The worker keeps the state while it stands in the sync: the object (and the hook)
        // may go while it is still on its way out.
        SyncWatch::SetOffThreadDataSyncHook([state = m_state] {
            const std::shared_ptr<State> held = state;
            if (held->reached.exchange(true)) return;
            held->holding = true;
            (void)held->goesOn.tryAcquire(1, TestBudget(10000));
            held->holding = false;
        });
    }
    ~HeldDataSync() {
        Release();
        SyncWatch::SetOffThreadDataSyncHook({});
    }
    HeldDataSync(const HeldDataSync&) = delete;
    HeldDataSync& operator=(const HeldDataSync&) = delete;

    // Whether a worker came to the sync and stands in it.
    bool WaitUntilHeld() { return QTest::qWaitFor([this] { return m_state->reached.load(); }, TestBudget(10000)); }
    // Whether a worker stands in the sync now.
    bool Holding() const { return m_state->holding.load(); }
    // Lets it go on, and every later one too.
    void Release() { m_state->goesOn.release(1000); }

private:
    struct State {
        std::atomic<bool> reached{false};
        std::atomic<bool> holding{false};
        QSemaphore goesOn;
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};
