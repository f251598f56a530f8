#pragma once
// How the C library's allocator is set for this program.
namespace MemoryAllocator {
// Small blocks are merged with their neighbours when they are freed, not later in one
// piece. With the allocator's default, freed small blocks wait in quick lists, and the
// next large request merges all of them at once while holding the allocator's lock: after
// a long list (a few hundred thousand rows of short texts) was freed, on a worker or not,
// that merge held the window for a quarter of a second, and the window waited for the
// lock while a worker merged. Call once, first in main(), before any thread starts.
void MergeFreedBlocksAtOnce();
}  // namespace MemoryAllocator
