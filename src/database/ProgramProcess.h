#pragma once
// How a process that does the program's work is set up, before any thread starts and
// before the first database opens: the program's main() makes these settings first
// thing, and so does every benchmark that times the program's work, so that what it
// measures is the configuration the program runs in.
namespace ProgramProcess {
// The allocator and the engine's memory use as the program sets them
// (MemoryAllocator::SetForProgram), the engine's log heard for the journals it plays
// back (JournalPlayback::Listen), the crypto library's state kept until the process is
// gone, and new files the owner's only.
void Prepare();
}  // namespace ProgramProcess
