#include "platform/MemoryAllocator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <atomic>

// The C library names itself in this header, which nothing above has included yet:
// without it the test below is false and the setting is never made.
#if __has_include(<features.h>)
#include <features.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryAllocator {
void SetForProgram() {
    MergeFreedBlocksAtOnce();
    KeepArenaEndsSmall();
    LeaveEngineAllocationsUncounted();
}

void MergeFreedBlocksAtOnce() {
#if defined(__GLIBC__)
    // No quick lists: the per-thread caches in front of them stay.
    (void)mallopt(M_MXFAST, 0);
#endif
}

void KeepArenaEndsSmall() {
#if defined(__GLIBC__)
    // Either setting fixes both bounds where they are set: neither moves any more.
    constexpr int kArenaEndBytes = 4 << 20;
    constexpr int kMappedBlockBytes = 1 << 20;
    (void)mallopt(M_TRIM_THRESHOLD, kArenaEndBytes);
    (void)mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

namespace {
// The returns asked for and not yet made (0: none runs).
std::atomic<int> g_returnsAsked{0};
// The later return, this long after the last call.
constexpr int kLaterReturnMs = 1000;

void ReturnOnAWorker() {
    if (g_returnsAsked.fetch_add(1) > 0) return;  // the return under way makes one more
    (void)QtConcurrent::run([] {
        int asked = g_returnsAsked.load();
        do ReturnFreedPages();
        while (!g_returnsAsked.compare_exchange_strong(asked, 0));
    });
}
}  // namespace

void ReturnFreedPages() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);  // whether anything was given back does not matter here
#endif
}

void ReturnFreedPagesAside() {
    ReturnOnAWorker();
    // And, asked on the application's thread, once more a while after the last call: what
    // the work around it lets go just after (a worker's function object with its inputs,
    // rows freed on the window's thread) has been freed by then. (A worker asks only for
    // the first: the application may be ending meanwhile.)
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    static QPointer<QTimer> later;
    if (!later) {
        later = new QTimer(app);
        later->setSingleShot(true);
        QObject::connect(later, &QTimer::timeout, app, [] { ReturnOnAWorker(); });
    }
    later->start(kLaterReturnMs);
}

void LeaveEngineAllocationsUncounted() {
    // Refused (and nothing changed) once the engine has started; the program calls it first.
    (void)sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
}  // namespace MemoryAllocator
