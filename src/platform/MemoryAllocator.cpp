#include "platform/MemoryAllocator.h"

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
    LeaveEngineAllocationsUncounted();
}

void MergeFreedBlocksAtOnce() {
#if defined(__GLIBC__)
    // No quick lists: the per-thread caches in front of them stay.
    (void)mallopt(M_MXFAST, 0);
#endif
}

namespace {
// The returns asked for and not yet made (0: none runs).
std::atomic<int> g_returnsAsked{0};
}  // namespace

void ReturnFreedPages() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);  // whether anything was given back does not matter here
#endif
}

void ReturnFreedPagesAside() {
    if (g_returnsAsked.fetch_add(1) > 0) return;  // the return under way makes one more
    (void)QtConcurrent::run([] {
        int asked = g_returnsAsked.load();
        do ReturnFreedPages();
        while (!g_returnsAsked.compare_exchange_strong(asked, 0));
    });
}

void LeaveEngineAllocationsUncounted() {
    // Refused (and nothing changed) once the engine has started; the program calls it first.
    (void)sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
}  // namespace MemoryAllocator
