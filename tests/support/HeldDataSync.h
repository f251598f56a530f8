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

class HeldDataSync {
public:
    HeldDataSync() {
        SyncWatch::SetOffThreadDataSyncHook([this] {
            if (m_reached.exchange(true)) return;
            m_holding = true;
            (void)m_held.tryAcquire(1, TestBudget(10000));
            m_holding = false;
        });
    }
    ~HeldDataSync() {
        Release();
        SyncWatch::SetOffThreadDataSyncHook({});
    }
    HeldDataSync(const HeldDataSync&) = delete;
    HeldDataSync& operator=(const HeldDataSync&) = delete;

    // Whether a worker came to the sync and stands in it.
    bool WaitUntilHeld() { return QTest::qWaitFor([this] { return m_reached.load(); }, TestBudget(10000)); }
    // Whether a worker stands in the sync now.
    bool Holding() const { return m_holding.load(); }
    // Lets it go on, and every later one too.
    void Release() { m_held.release(1000); }

private:
    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_holding{false};
    QSemaphore m_held;
};
