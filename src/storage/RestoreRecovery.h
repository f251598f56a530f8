#pragma once
// The start-up step that ends a database restore cut off last time (a kill, a power
// loss), before any database is opened: the user always finds one set of files, the
// backup's or the one from before, never a mix.
#include "platform/Localized.h"

namespace RestoreRecovery {
ONDR_SAY(RestoreRecovery, SayInterruptedHeadline, "The restore of the database backup was interrupted !")
ONDR_SAY(RestoreRecovery, SayCompletedMessage,
         "The last restore of a database backup was interrupted before it was complete. It has now been completed: "
         "every database file is the one from the backup.")
ONDR_SAY(RestoreRecovery, SayRolledBackMessage,
         "The last restore of a database backup was interrupted before it was complete. It has been undone: every "
         "database file is the one from before the restore. You can restore the backup again in the preferences.")

enum class Outcome {
    NothingToDo,  // no restore was under way
    Completed,    // every file is the backup's now
    RolledBack,   // every file is the one from before the restore
    Failed        // neither could be done (logged); the files and the journal stay
};

// With a restore journal: completes the restore when every checked copy is waiting or
// already in place and the journal does not say it was being rolled back; otherwise
// rolls it back. Without one, copies left by a restore cut off before it touched a
// live file are removed (the restore is rolled back: nothing had been replaced). Logs
// which it did.
Outcome RecoverAtStartup();
}  // namespace RestoreRecovery
