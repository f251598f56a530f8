#include "platform/MemoryAllocator.h"

// The C library names itself in this header, which nothing above has included yet:
// without it the test below is false and the setting is never made.
#if __has_include(<features.h>)
#include <features.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryAllocator {
void MergeFreedBlocksAtOnce() {
#if defined(__GLIBC__)
    // No quick lists: the per-thread caches in front of them stay.
    (void)mallopt(M_MXFAST, 0);
#endif
}
}  // namespace MemoryAllocator
