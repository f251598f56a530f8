#include "database/ProgramProcess.h"

#include "platform/CryptoLibrary.h"
#include "platform/FilePermissions.h"
#include "database/JournalPlayback.h"
#include "platform/MemoryAllocator.h"

namespace ProgramProcess {
void Prepare() {
    // Freed rows of a long list are merged as they go, and no connection's allocations
    // wait for another's.
    MemoryAllocator::SetForProgram();
    // Before the engine's first use as well: the start names a file whose cut-off write
    // the engine rolled back only when the engine says it did.
    (void)JournalPlayback::Listen();
    // Before anything uses the crypto library: its state stays until the process is gone,
    // since threads may still be inside it when main() returns. (Linking the database
    // already asks for it; a refusal here means it is in force.)
    (void)CryptoLibrary::KeepUntilProcessEnd();
    // Before anything is written: what the program makes is its owner's only.
    FilePermissions::RestrictNewFiles();
}
}  // namespace ProgramProcess
