#include "platform/MemoryAllocator.h"

#include <sqlite3.h>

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

void LeaveEngineAllocationsUncounted() {
    // Refused (and nothing changed) once the engine has started; the program calls it first.
    (void)sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
}  // namespace MemoryAllocator
