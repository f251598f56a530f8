#include "platform/MemoryAllocator.h"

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
