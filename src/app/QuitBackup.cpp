#include "app/QuitBackup.h"

#include "dialogs/WGenericDialogues.h"
#include "storage/DatabaseBackup.h"
#include "texts/Say1.h"
#include "widgets/ApplicationQuit.h"

WQuitBackup::WQuitBackup()
    : WWorkProgress(QStringLiteral("WQuitBackup"), SayTitle(), SayMessage(), QStringLiteral("STQuitBackupMessage"),
                    QStringLiteral("PBQuitBackup")) {}

namespace QuitBackup {
namespace {
// The log names the file already; the user learns of it too, while someone is there.
void TellFailure(const DatabaseBackupRun& run) {
    if (ApplicationQuit::WithoutQuestions()) return;
    QString message;
    if (!run.FileInUse().isEmpty())
        message = WQuitBackup::SayInUseMessage().arg(run.FileInUse());
    else if (!run.FailedFile().isEmpty())
        message = WQuitBackup::SayFailedMessage().arg(run.FailedFile(), run.Failure());
    if (message.isEmpty()) return;
    WGenericOneButtonNote::instance()->ShowMe(WQuitBackup::SayInUseHeadline(), message, Say1::Okay());
}
}  // namespace

bool Run(const std::function<void()>& beforeStart) {
    DatabaseBackupRun run(false);
    // Nothing else uses the files now: each is analysed and compacted aside, then copied.
    run.SetCompactAside(true);
    // Its progress goes on while the journal, the generations and the settings wait for the disk.
    run.SetWaitsAside(true);
    if (!run.Step() || !run.Working()) return run.Made();
    if (beforeStart) beforeStart();

    WQuitBackup window;
    WorkProgress::Run(
        window, QStringLiteral("ThreadQuitBackup"), [&run] { return run.Step(); }, [&run] { return run.Percent(); },
        false, [&run] { TellFailure(run); });  // while the program's timers are held
    return run.Made();
}
}  // namespace QuitBackup
