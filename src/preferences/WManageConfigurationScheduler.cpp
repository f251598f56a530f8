// The reset of the scheduler's last execution date: the next self-service run searches
// for due scheduled mailings again, even when it has searched today already.
#include "preferences/WManageConfiguration.h"

#include "dialogs/WGenericDialogues.h"
#include "platform/DateTimes.h"
#include "preferences/PreferencesHooks.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

namespace {
namespace Texts {
ONDR_SAY(WManageConfiguration, SaySchedulerDateResetFailedHeadline, "The last execution date could not be reset !")
ONDR_SAY(WManageConfiguration, SaySchedulerDateResetFailedMessage,
         "The scheduler database reported an error; nothing has been changed. Details are in the application log.")
}  // namespace Texts
}  // namespace

void WManageConfiguration::BBResetSchedulerDate_Action(BevelButton* control) {
    control->setEnabled(false);
    // Only the self-service run reads and writes the date; other work may go on. Asked
    // again after the answer: a run may have started while the question was open.
    auto refusedAsBusy = [this] {
        if (!PreferencesHooks::SelfServiceRunActive || !PreferencesHooks::SelfServiceRunActive()) return false;
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                      SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                      Say1::Okay());
        return true;
    };
    if (refusedAsBusy()) {
        control->setEnabled(true);
        return;
    }
    // Only "Proceed" writes: a question closed in any other way changes nothing.
    if (!WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowConfirmActionHeadline(),
                                            SayProject::WindowResetSchedulerDateMessage(), Say1::Proceed(),
                                            Say1::Cancel()) ||
        refusedAsBusy()) {
        control->setEnabled(true);
        return;
    }
    Database& db = App().DBScheduler;
    const bool written =
        db.Exec(QStringLiteral("UPDATE Statistics SET LastScheduledMailingsExecutionDate = ?"), {NeverDateTimeText()});
    if (!written || db.Changes() < 1) {
        const QString cause = written ? QStringLiteral("the Statistics record is missing")
                                      : QStringLiteral("DB engine error... %1: %2").arg(db.ErrorCode()).arg(db.ErrorMessage());
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WManageConfiguration.BBResetSchedulerDate: ") + cause);
        WGenericOneButtonDialogue::instance()->ShowMe(this, Texts::SaySchedulerDateResetFailedHeadline(),
                                                      Texts::SaySchedulerDateResetFailedMessage(), Say1::Okay());
        control->setEnabled(true);
        return;
    }
    control->setEnabled(true);
    control->setText(SayProject::SchedulerDateReset());
}
