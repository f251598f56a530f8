#pragma once
// The backup at quit, after the windows have closed: it runs in short steps while a
// small window shows how far it has come (widgets/WorkProgress), so the program never
// looks hung while it finishes. Until it ends, nothing else of the program runs on
// timers (no mailing or self-service run starts on its way out).
#include "platform/Localized.h"
#include "widgets/WorkProgress.h"

#include <functional>

class WQuitBackup : public WWorkProgress {
    Q_OBJECT
public:
    WQuitBackup();

    ONDR_SAY_MEMBER(WQuitBackup, SayTitle, "Closing the software")
    ONDR_SAY_MEMBER(WQuitBackup, SayMessage,
                    "Backing up the databases. The software closes as soon as the backup is complete.")
    // The note when a data file held by another program stopped the backup.
    ONDR_SAY_MEMBER(WQuitBackup, SayInUseHeadline, "No backup was made")
    ONDR_SAY_MEMBER(WQuitBackup, SayInUseMessage,
                    "The database file %1 is in use by another program, so the databases were not backed up. "
                    "Please close the other program: the backup is made the next time the software closes.")
    // The note when a file could not be copied (the file, then why).
    ONDR_SAY_MEMBER(WQuitBackup, SayFailedMessage,
                    "The database file %1 could not be backed up: %2\n\nNo backup was made. The earlier backups were "
                    "kept as they were.")
};

namespace QuitBackup {
// Makes the backup at quit when one is due (as a DatabaseBackupRun that is not forced
// decides). The window shows only when a backup is made; beforeStart is called just before (the caller
// notes there that it is closing). A data file that another program holds stops the
// backup, and so does a file that could not be copied (named with the cause): a note says
// so, unless the quit is one that nobody is there to answer.
// Returns true when a backup was made.
bool Run(const std::function<void()>& beforeStart = {});
}  // namespace QuitBackup
