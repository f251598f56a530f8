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

// The free end of every arena is given back once it passes a few megabytes, and blocks of
// a megabyte and more are mapped on their own and unmapped when freed. By default the C
// library raises both bounds after each large block freed (up to 32 MB a block and 64 MB
// an arena's end): after the first long array of rows was let go, every worker that read
// or ranked rows kept tens of megabytes at its arena's end, which no return of freed pages
// reaches (it gives back free blocks inside the heaps only). The program grew by 50-70 MB
// over ten task ends that way and stayed there.
void KeepArenaEndsSmall();

// Gives the pages that freed memory still holds back to the system, soon and on a worker
// thread; call it after a long list (a few hundred thousand rows, a connection's read
// pages) was let go. The C library keeps freed blocks for reuse in the arena of the thread
// that made them, and hands back on its own only what lies at an arena's end: a list read
// anew aside at every task's end, in one worker's arena after another, left each old copy
// resident (the program grew by a gigabyte through a day at 300,000 profiles). Calls that
// come while a return runs are joined into one more return after it; asked on the
// application's thread, a second return follows a second after the last call.
void ReturnFreedPagesAside();
// The same at once, on the calling thread. It holds each arena's lock while it gives that
// arena's pages back (tens of milliseconds after a list of 300,000 rows): a thread that
// allocates from that arena meanwhile waits, so the window's thread never calls it.
void ReturnFreedPages();

// The database engine keeps no count of the memory it uses. The count is kept under one
// lock of the whole process, taken for every block any connection allocates or frees,
// and the encryption layer wipes and unlocks each block it frees with a system call
// inside it: while a worker's connection read a long list or let go of its pages, every
// other connection waited for that lock at each allocation, the window's for up to two
// seconds. Nothing here reads the count. Only before the engine is first used.
void LeaveEngineAllocationsUncounted();
}  // namespace MemoryAllocator
