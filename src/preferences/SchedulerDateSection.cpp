#include "preferences/SchedulerDateSection.h"

#include "dialogs/WGenericDialogues.h"
#include "platform/DateTimes.h"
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

void SchedulerDateSection::BBResetSchedulerDate_Action(BevelButton* control) {
    control->setEnabled(false);
    // Only the self-service run reads and writes the date; other work may go on. Asked
    // again after the answer: a run may have started while the question was open.
    if (m_form.SelfServiceRunRefused()) {
        control->setEnabled(true);
        return;
    }
    // Only "Proceed" writes: a question closed in any other way changes nothing.
    if (!WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmActionHeadline(),
                                            SayProject::WindowResetSchedulerDateMessage(), Say1::Proceed(),
                                            Say1::Cancel()) ||
        m_form.SelfServiceRunRefused()) {
        control->setEnabled(true);
        return;
    }
    Database& db = App().DBScheduler;
    const bool written =
        db.Exec(QStringLiteral("UPDATE Statistics SET LastScheduledMailingsExecutionDate = ?"), {NeverDateTimeText()});
    if (!written || db.Changes() < 1) {
        const QString cause = written ? QStringLiteral("the Statistics record is missing")
                                      : EngineErrorText(db.LastFailure());
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WManageConfiguration.BBResetSchedulerDate: ") + cause);
        WGenericOneButtonDialogue::instance()->ShowMe(Window(), Texts::SaySchedulerDateResetFailedHeadline(),
                                                      Texts::SaySchedulerDateResetFailedMessage(), Say1::Okay());
        control->setEnabled(true);
        return;
    }
    control->setEnabled(true);
    control->setText(SayProject::SchedulerDateReset());
}
