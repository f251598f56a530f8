#pragma once
// How memory is allocated in this program: the C library's allocator and the database
// engine's use of it.
namespace MemoryAllocator {
// Both settings below, as the program makes them: first in main(), before any thread
// starts and before the first database is opened (through ProgramProcess::Prepare,
// which every benchmark of the program's work calls too).
void SetForProgram();

// Small blocks are merged with their neighbours when they are freed, not later in one
// piece. With the allocator's default, freed small blocks wait in quick lists, and the
// next large request merges all of them at once while holding the allocator's lock: after
// a long list (a few hundred thousand rows of short texts) was freed, on a worker or not,
// that merge held the window for a quarter of a second, and the window waited for the
// lock while a worker merged.
void MergeFreedBlocksAtOnce();

// The database engine keeps no count of the memory it uses. The count is kept under one
// lock of the whole process, taken for every block any connection allocates or frees,
// and the encryption layer wipes and unlocks each block it frees with a system call
// inside it: while a worker's connection read a long list or let go of its pages, every
// other connection waited for that lock at each allocation, the window's for up to two
// seconds. Nothing here reads the count. Only before the engine is first used.
void LeaveEngineAllocationsUncounted();
}  // namespace MemoryAllocator
