// The restore buttons' captions and the restore of a backup generation.
#include "preferences/BackupRestoreSection.h"

#include "platform/DateTimes.h"
#include "dialogs/WGenericDialogues.h"
#include "preferences/PreferencesHooks.h"
#include "sending/JournalRecovery.h"
#include "sending/SendJournal.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseRestore.h"
#include "storage/MyLog.h"
#include "storage/SendJournalFile.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/WorkProgress.h"

#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace {
namespace Texts {
ONDR_SAY(WManageConfiguration, SayRestoreFailedHeadline, "The backup could not be restored !")
ONDR_SAY(WManageConfiguration, SayRestoreFailedMessage,
         "The database files could not be replaced. The current databases have been kept and are in use again. "
         "Details are in the application log.")
ONDR_SAY(WManageConfiguration, SayRestoreUnfinishedMessage,
         "The database files could not be replaced, and the current ones could not all be put back. The program "
         "quits now; at its next start it puts the current databases back. Details are in the application log.")
ONDR_SAY(WManageConfiguration, SayRestoringTitle, "Restoring the backup")
ONDR_SAY(WManageConfiguration, SayRestoringMessage,
         "The databases are being restored from the backup. Please wait until the restore is complete.")
}  // namespace Texts

void Note(QWidget* parent, const QString& headline, const QString& message, const QString& caption) {
    WGenericOneButtonDialogue::instance()->ShowMe(parent, headline, message, caption);
}

// The files are no longer those the program has open: the note offers the quit alone.
// It stands over every window (what they show is from the replaced files), and nothing
// else of the program runs meanwhile: its timers stay held, as during the restore, until
// the quit has been asked for (no background task reads the closed connections).
void QuitAfterRestore(const QString& headline, const QString& message) {
    const WorkProgress::OtherTimersHeld held;
    Note(nullptr, headline, message, Say1::QuitAppNow());
    App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
    ApplicationQuit::Request();
}

// The restore in steps, while a window shows how far it has come and the program waits
// for it; a request to quit meanwhile waits for its end.
DatabaseRestore::Result RunRestore(int generation) {
    // No send runs, so every finished send is settled into the live archive first, in the
    // same steps (its commits wait for the disk on workers): should the restore not go
    // through, the archive is complete; when it does, the journal, which describes the
    // replaced files, is emptied.
    std::optional<JournalRecovery> settling;
    if (QFileInfo::exists(SendJournalFile::Path())) {
        if (!SendJournal::Connection().IsOpen()) SendJournal::Open(App().DatabaseKey);
        if (SendJournal::Connection().IsOpen()) settling.emplace();
    }
    DatabaseRestore::RestoreRun run(generation, App().DatabaseKey);
    WWorkProgress window(QStringLiteral("WRestoreProgress"), Texts::SayRestoringTitle(), Texts::SayRestoringMessage(),
                         QStringLiteral("STRestoreMessage"), QStringLiteral("PBRestore"));
    const auto step = [&run, &settling] {
        if (!settling) return run.Step();
        if (settling->Step()) {
            settling->RestWhileWaiting();
            return true;
        }
        if (!settling->Ok())
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("WManageConfiguration.RestoreBackup: The send journal could not be settled "
                                        "before the restore."));
        settling.reset();
        return true;
    };
    WorkProgress::Run(window, QStringLiteral("ThreadRestoreBackup"), step, [&run] { return run.Percent(); }, true);
    return run.Outcome();
}
}  // namespace

// --- restore buttons ------------------------------------------------------------------------


QString BackupRestoreSection::BackupCaption(const QDateTime& made, const QLocale& locale) {
    return SayRestoreBackup() + u' ' + ShortDateTimeWithSeconds(made, locale) + u' ' + SayBackupTime();
}

QString BackupRestoreSection::BackupStamp(int generation) {
    // The generation's copy of the subscribers' file names and dates it.
    const QFileInfo copy(BackupFilePath(QStringLiteral("UserProfiles.db"), generation));
    if (!copy.exists()) return QString();
    return BackupCaption(copy.lastModified(), QLocale::system());
}

void BackupRestoreSection::SetBackupControls() {
    const QList<BevelButton*> buttons = {ui().global.BBRestoreBackup1, ui().global.BBRestoreBackup2,
                                         ui().global.BBRestoreBackup3};
    for (int generation = 1; generation <= 3; ++generation) {
        BevelButton* button = buttons[generation - 1];
        const QString stamp = BackupStamp(generation);
        if (!stamp.isEmpty()) {
            button->setText(stamp);
            button->setEnabled(true);
        } else {
            button->setText(SayNoBackupFound());
            button->setEnabled(false);
        }
        // The caption stands centred on its button, whatever its length.
        button->SetCaptionIndent(qMax(0, (button->width() - button->fontMetrics().horizontalAdvance(button->text())) / 2));
    }
}

void BackupRestoreSection::RestoreButtonPressed(BevelButton* control, int generation) {
    control->setEnabled(false);
    if (!RestoreBackup(generation)) control->setEnabled(true);
}

void BackupRestoreSection::BBRestoreBackup1_Action(BevelButton* control) { RestoreButtonPressed(control, 1); }
void BackupRestoreSection::BBRestoreBackup2_Action(BevelButton* control) { RestoreButtonPressed(control, 2); }
void BackupRestoreSection::BBRestoreBackup3_Action(BevelButton* control) { RestoreButtonPressed(control, 3); }

bool BackupRestoreSection::RestoreBackup(int generation) {
    const QString incompleteHeadline = SayProject::WindowNotificationBackupIncompleteHeadline();
    const QString incompleteMessage = SayProject::WindowNotificationBackupIncompleteMessage();
    if (!DatabaseRestore::MissingFile(generation).isEmpty()) {
        Note(Window(), incompleteHeadline, incompleteMessage, Say1::Cancel());
        return false;
    }
    // The files go away under every other task: asked before the question and again after
    // its answer, since the main window stays usable while the question is open.
    auto refusedAsBusy = [this] {
        if (!PreferencesHooks::DatabaseWorkRunning || !PreferencesHooks::DatabaseWorkRunning()) return false;
        Note(Window(), SayProject::WindowNotificationBackupRunningThreadsHeadline(),
             SayProject::WindowNotificationBackupRunningThreadsMessage(), Say1::Cancel());
        return true;
    };
    if (refusedAsBusy()) return false;
    if (!WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmRestoreBackupHeadline(),
                                            // Which backup: the date and time its button shows.
                                            SayProject::WindowConfirmRestoreBackupMessage() + u'\n' +
                                                BackupStamp(generation).trimmed(),
                                            Say1::Proceed(), Say1::Cancel()))
        return false;
    if (refusedAsBusy()) return false;

    const DatabaseRestore::Result result = RunRestore(generation);
    switch (result.kind) {
    case DatabaseRestore::Result::Kind::Unusable:
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WManageConfiguration.RestoreBackup: Backup %1 cannot be used: %2. Nothing has "
                                    "been changed.")
                         .arg(generation)
                         .arg(result.reason));
        Note(Window(), incompleteHeadline, incompleteMessage, Say1::Cancel());
        return false;
    case DatabaseRestore::Result::Kind::SwapFailed:
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WManageConfiguration.RestoreBackup: Backup %1 could not be restored: %2. The "
                                    "current databases have been kept.")
                         .arg(generation)
                         .arg(result.reason));
        Note(Window(), Texts::SayRestoreFailedHeadline(), Texts::SayRestoreFailedMessage(), Say1::Okay());
        return false;
    case DatabaseRestore::Result::Kind::Unfinished:
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WManageConfiguration.RestoreBackup: Backup %1 could not be restored: %2. The "
                                    "databases stay closed; the next start puts the current ones back.")
                         .arg(generation)
                         .arg(result.reason));
        QuitAfterRestore(Texts::SayRestoreFailedHeadline(), Texts::SayRestoreUnfinishedMessage());
        return true;
    case DatabaseRestore::Result::Kind::Restored:
        if (!result.reason.isEmpty())
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("WManageConfiguration.RestoreBackup: Backup %1 is in place, but %2; the next "
                                        "start finishes the restore.")
                             .arg(generation)
                             .arg(result.reason));
        break;
    }

    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Internal databases successfully restored from backup."));
    QuitAfterRestore(SayProject::WindowNotificationRestartSoftwareAfterBackupHeadline(),
                     SayProject::WindowNotificationRestartSoftwareAfterBackupMessage());
    return true;
}
