#pragma once
// Holds the first sync of a journal that a thread other than the test's makes once the
// test asks for it, until the test lets it go on, as a slow disk would hold it: so a test
// can look while a worker syncs a journal before it hands its work to the engine. The
// program that includes this header replaces the C library's fsync and fdatasync with
// its own (the program's calls come here; the engine's too where the program is linked
// with -rdynamic): include it in one source of a test program only. It stands in front of
// the power-cut simulation's own, and tells it every flush made.
#include "support/PowerCut.h"

#include <QByteArray>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace HeldJournalSync {
namespace detail {
inline std::atomic<bool> armed{false};
inline std::atomic<Qt::HANDLE> testThread{nullptr};
inline QByteArray ending;  // set before armed
inline QSemaphore held;
inline QSemaphore goesOn;
inline std::atomic<bool> heldNow{false};
inline std::atomic<int> passOver{0};  // matching syncs still let by before the held one

inline bool Matches(int fd) {
    char link[64];
    char file[1024];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, file, sizeof file - 1);
    if (n <= 0) return false;
    file[n] = 0;
    return QByteArray(file).endsWith(ending);
}

inline int Sync(int fd, int (*real)(int)) {
    if (armed.load() && QThread::currentThreadId() != testThread.load() && Matches(fd) && passOver.fetch_sub(1) <= 0 &&
        armed.exchange(false)) {
        heldNow = true;
        held.release();
        (void)goesOn.tryAcquire(1, TestBudget(20000));
        heldNow = false;
    }
    const int rc = real(fd);
    if (rc == 0) PowerCut::FlushMade(fd);
    return rc;
}
}  // namespace detail

// Holds the next sync of a journal whose path ends so (any journal by default) that a
// thread other than the caller's makes, after letting by passing ones of them: a worker
// syncs a journal itself before the engine's flush or commit, which syncs it again while
// it holds the connection (1 holds that one).
inline void HoldNext(const QByteArray& ending = QByteArrayLiteral("-journal"), int passing = 0) {
    detail::ending = ending;
    detail::passOver = passing;
    detail::testThread = QThread::currentThreadId();
    detail::armed = true;
}
// Waits for the sync to be held; false when none was within the budget.
inline bool WaitHeld(int budgetMs) { return detail::held.tryAcquire(1, TestBudget(budgetMs)); }
// Whether a worker waits in the held sync now.
inline bool HeldNow() { return detail::heldNow.load(); }
// Lets the held sync go on, and holds no later one.
inline void LetGo() {
    detail::armed = false;
    detail::goesOn.release();
}
}  // namespace HeldJournalSync

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return HeldJournalSync::detail::Sync(fd, real);
}
extern "C" int fdatasync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return HeldJournalSync::detail::Sync(fd, real);
}
