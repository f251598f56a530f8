#include "app/QuitBackup.h"

#include "storage/DatabaseBackup.h"

WQuitBackup::WQuitBackup()
    : WWorkProgress(QStringLiteral("WQuitBackup"), SayTitle(), SayMessage(), QStringLiteral("STQuitBackupMessage"),
                    QStringLiteral("PBQuitBackup")) {}

namespace QuitBackup {
bool Run(const std::function<void()>& beforeStart) {
    DatabaseBackupRun run(false);
    // Nothing else uses the files now: each is analysed and compacted aside, then copied.
    run.SetCompactAside(true);
    if (!run.Step() || !run.Working()) return run.Made();
    if (beforeStart) beforeStart();

    WQuitBackup window;
    WorkProgress::Run(window, QStringLiteral("ThreadQuitBackup"), [&run] { return run.Step(); },
                      [&run] { return run.Percent(); });
    return run.Made();
}
}  // namespace QuitBackup
