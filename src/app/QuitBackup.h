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
};

namespace QuitBackup {
// Makes the backup at quit when one is due (as BackupDatabases(false) decides). The
// window shows only when a backup is made; beforeStart is called just before (the caller
// notes there that it is closing). Returns true when a backup was made.
bool Run(const std::function<void()>& beforeStart = {});
}  // namespace QuitBackup
