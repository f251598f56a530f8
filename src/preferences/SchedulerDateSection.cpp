#include "preferences/SchedulerDateSection.h"

#include "dialogs/WGenericDialogues.h"
#include "database/AsideCommit.h"
#include "platform/DateTimes.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QPointer>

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
    // The button stays off until the date is on the disk: its commit waits on a worker.
    Database& db = App().DBScheduler;
    bool missing = false;
    const auto writes = [&db, &missing] {
        if (!db.Exec(QStringLiteral("UPDATE Statistics SET LastScheduledMailingsExecutionDate = ?"),
                     {NeverDateTimeText()}))
            return false;
        missing = db.Changes() < 1;
        return !missing;
    };
    const QPointer<BevelButton> button(control);
    const auto ended = [this, button](bool committed, const QString& why) {
        if (!committed) Failed(why);
        if (!button) return;
        if (committed) button->setText(SayProject::SchedulerDateReset());
        button->setEnabled(true);
    };
    QString failure;
    if (AsideCommit::Start(db, writes, ended, this, &failure)) return;
    const EngineFailure error = db.LastFailure();
    Failed(missing ? QStringLiteral("the Statistics record is missing")
                   : error.Failed() ? EngineErrorText(error) : failure);
    control->setEnabled(true);
}

void SchedulerDateSection::Failed(const QString& cause) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("WManageConfiguration.BBResetSchedulerDate: ") + cause);
    WGenericOneButtonDialogue::instance()->ShowMe(Window(), Texts::SaySchedulerDateResetFailedHeadline(),
                                                  Texts::SaySchedulerDateResetFailedMessage(), Say1::Okay());
}
