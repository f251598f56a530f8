#pragma once
// A step of a test that must not wait for something the test holds (a worker standing in a
// sync of the disk) is given a helper for as long as it runs: should the step not have
// returned within the budget, the helper lets the held thing go, so that the test fails
// rather than hangs. Made just before the step; Returned() right after it.
#include "support/TestTime.h"

#include <QSemaphore>

#include <atomic>
#include <functional>
#include <thread>

class LetGoShouldItWait {
public:
    LetGoShouldItWait(std::function<void()> letGo, int budgetMs)
        : m_helper([this, letGo = std::move(letGo), budgetMs] {
              if (m_returned.tryAcquire(1, TestBudget(budgetMs))) return;
              m_letGo = true;
              letGo();
          }) {}
    ~LetGoShouldItWait() { (void)Returned(); }
    LetGoShouldItWait(const LetGoShouldItWait&) = delete;
    LetGoShouldItWait& operator=(const LetGoShouldItWait&) = delete;

    // The step has returned: the helper ends. True when it had to let go (the step waited).
    bool Returned() {
        if (m_helper.joinable()) {
            m_returned.release();
            m_helper.join();
        }
        return m_letGo;
    }

private:
    QSemaphore m_returned;
    std::atomic<bool> m_letGo{false};
    std::thread m_helper;  // last: it starts once the others are there
};
