// The task menu of the mailing lists page (methods of MailingListsPage): the frame, the
// merge, the duplicate, subscribe-all and remove-all, whose changes of the profiles run as
// a ListSubscriptionRun in cooperative steps (as the deletion of a list does), and the
// invitation mailing.
#include "pages/mailinglists/MailingListsPage.h"

#include "settings/Settings.h"

#include "dialogs/WDuplicateList.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WMergeList.h"
#include "mail/PlaceholderCollection.h"
#include "pages/PageServices.h"
#include "pages/mailings/MailingLoad.h"
#include "platform/DateTimes.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QLocale>
#include <QWidget>

namespace {
MailingListsPage::ListDialogs& Dialogs() {
    static MailingListsPage::ListDialogs dialogs;
    return dialogs;
}
const QString kCancelled = QStringLiteral("*2");
}  // namespace

void MailingListsPage::SetListDialogs(ListDialogs dialogs) { Dialogs() = std::move(dialogs); }

bool MailingListsPage::SelfServiceOn() const {
    return Settings::Flag(SettingKey::SelfServiceStatus);
}

void MailingListsPage::Notify(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()), headline, message, Say1::Okay());
}

bool MailingListsPage::ExecuteTab4BBTasks(Task task) {
    const QList<TaskRow> rows = TaskRows();
    const TaskRow* row = TaskMenus::Find(rows, task);
    // A change over the members is refused while another task holds them, rather than wait
    // for its end; anything else waits only for what is on its way to the disk.
    if (row && row->handler.endsWithItsRun && RefusedTaskAsBusy()) return false;
    if (TaskPutOff([this, task] { (void)ExecuteTab4BBTasks(task); })) return true;
    BevelButton* button = ui.Tab4BBTasks;
    if (!BeginTask(button, ui.Tab4BBUpdateRecord)) return false;
    const QString label = DBStatus().value(KeyField()).toString();
    const bool ran = !row || (this->*row->handler.run)(label);
    // Once started, a run's end (RunEnded) is the task's common end.
    if (row && row->handler.endsWithItsRun) return ran ? true : EndTaskEarly(button);
    if (!ran) return EndTaskEarly(button);
    return EndTask(button);
}

bool MailingListsPage::RefusedTaskAsBusy() {
    // A send, a self-service run, the special-mail queue, an import or an export, or a
    // task of this page already running.
    if (!PageServices::Busy(BusyScope::AllTasksAndSpecialMails)) return false;
    Notify(SayProject::WindowNotificationOtherTaskRunningHeadline(), SayProject::WindowNotificationOtherTaskRunningMessage());
    return true;
}

bool MailingListsPage::MergeList(const QString& label) {
    if (RefusedTaskAsBusy()) return false;
    if (SelfServiceOn() && !Ask(SayProject::WindowImportantInformationHeadline(),
                                SayProject::WindowListGeneralWarningMessage(), Say1::Proceed(), Say1::Cancel()))
        return false;
    if (ui.Tab4LBRecords->rowCount() == 1) {
        Notify(SayProject::WindowMergeListHeadline(), SayProject::WindowNotificationTwoListsRequiredMessage());
        return false;
    }
    const QString target = Dialogs().mergeTarget
                               ? Dialogs().mergeTarget()
                               : WMergeList::AskTarget(qobject_cast<QWidget*>(parent()), label).value_or(kCancelled);
    if (target == kCancelled || target.isEmpty() || target == label) return false;
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::Merge;
    task.label = label;
    task.other = target;
    task.now = SqlDateTimeNow();
    return StartRun(task);
}

bool MailingListsPage::DuplicateList(const QString& label) {
    if (RefusedTaskAsBusy()) return false;
    const QString newLabel = Dialogs().duplicateLabel
                                 ? Dialogs().duplicateLabel()
                                 : WDuplicateList::AskLabel(qobject_cast<QWidget*>(parent())).value_or(kCancelled);
    if (newLabel == kCancelled || newLabel.isEmpty()) return false;
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::Duplicate;
    task.label = label;
    task.other = newLabel;
    task.now = SqlDateTimeNow();
    return StartRun(task);
}

bool MailingListsPage::ChangeAllSubscriptions(const QString& label, bool subscribe) {
    if (RefusedTaskAsBusy()) return false;
    if (!Ask(SayProject::WindowConfirmActionHeadline(),
             subscribe ? SayProject::WindowSubscribeListToAllProfilesMessage()
                       : SayProject::WindowUnsubscribeListFromAllProfilesMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    bool mails = false;
    if (SelfServiceOn()) {
        if (!Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowListGeneralWarningMessage(),
                 Say1::Proceed(), Say1::Cancel()))
            return false;
        mails = subscribe ? Ask(SayProject::WindowNotificationSendWelcomeMailHeadline(),
                                SayProject::WindowNotificationSendWelcomeMailMessage(), Say1::Yes(), Say1::No())
                          : Ask(SayProject::WindowNotificationSendGoodbyeMailHeadline(),
                                SayProject::WindowNotificationSendGoodbyeMailMessage(), Say1::Yes(), Say1::No());
    }
    ListSubscriptionTask task;
    task.kind = subscribe ? ListSubscriptionTask::Kind::SubscribeAll : ListSubscriptionTask::Kind::RemoveAll;
    task.label = label;
    task.now = SqlDateTimeNow();
    task.gatherRecipients = mails;
    return StartRun(task);
}

bool MailingListsPage::TaskRunning() const { return m_taskSteps->Running(); }

const ListSubscriptionRun* MailingListsPage::Run() const { return m_taskSteps->Run(); }

bool MailingListsPage::StartRun(const ListSubscriptionTask& task) {
    // Asked again after the task's questions: other work may have started while they were open.
    if (RefusedTaskAsBusy()) return false;
    ShowWaitNotice(ui.Tab4STStatus);
    QString error;
    if (!m_taskSteps->Start(task, ui.Tab4STStatus, {},
                            SaveInSteps::ToldOutcome([this](const SaveInSteps::Outcome& outcome) { RunEnded(outcome); }),
                            &error))
        // Ended: the end shows the failure and enables the button.
        RunEnded({.ended = SaveInSteps::Ended::Failed, .error = error, .task = task, .recipients = {}});
    return true;
}

void MailingListsPage::RunEnded(const SaveInSteps::Outcome& outcome) {
    StepsEnded();  // a command that waited for the task goes on after it
    const ListSubscriptionTask& task = outcome.task;
    const bool done = outcome.ended == SaveInSteps::Ended::Stored;
    const QStringList& recipients = outcome.recipients;
    using Kind = ListSubscriptionTask::Kind;
    if (!done)
        RecordPages::LogFailure(task.kind == Kind::Delete ? QStringLiteral("Delete mailing list")
                                                          : QStringLiteral("Mailing list task"),
                                outcome.error.isEmpty() ? QStringLiteral("the task was stopped") : outcome.error);
    // What the task committed shows on every page that lists subscriptions. The run
    // changed many profiles: their list is read aside
    // again, as after an import, while the window answers. A finished merge or duplicate
    // moved the subscriptions of a profile whose form is kept as well; the mailings page's
    // target list keeps its choice while that list exists.
    RecordPages::LabelsChanged change{.table = RecordPages::LabelsChanged::Table::Lists};
    if (done && (task.kind == Kind::Merge || task.kind == Kind::Duplicate)) {
        change.from = task.label;
        change.to = task.other;
        change.move = task.kind == Kind::Merge ? RecordPages::LabelsChanged::Move::Merge
                                               : RecordPages::LabelsChanged::Move::Copy;
    }
    // The form follows a deletion unless another list was chosen meanwhile.
    const bool follows = task.kind == Kind::Delete && FollowsDeletion({task.label}, task.label);
    RefreshPages({.userProfiles = true, .lists = true, .scheduler = true, .dataExchange = true, .readAside = true}, change);
    if (task.kind == Kind::Delete) {
        EndTask(ui.Tab4BBTasks);
        if (!done) {
            ui.Tab4BBDeleteRecord->setEnabled(true);
            Refuse(ui.Tab4STStatus, SayProject::StatusRecordUpdateFailed());
            return;
        }
        // The line says so while the form follows the deletion, not over a list chosen since.
        SelectAfterDeletion(m_deletedRow, DBStatusKey::SelectedEntryTabLists, follows);
        ui.Tab4CSignForm->update();
        if (follows) ui.Tab4STStatus->setText(SayProject::StatusRecordDeleted());
        return;
    }
    const int row = RowOfKey(DBStatus().value(KeyField()).toString());
    if (row >= 0) DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabLists), row);
    EndTask(ui.Tab4BBTasks);
    if (!done) {
        Refuse(ui.Tab4STStatus, SayProject::StatusRecordUpdateFailed());
        return;
    }
    if (task.gatherRecipients)
        PageServices::RequestSpecialMails(task.kind == Kind::SubscribeAll ? SpecialMailTask::WelcomeMailSingleList
                                                                          : SpecialMailTask::GoodbyeMailSelectedUsers,
                                          recipients, task.label);
    ui.Tab4STStatus->setText(task.kind == Kind::Merge          ? SayProject::StatusListMerged()
                             : task.kind == Kind::Duplicate    ? SayProject::StatusListDuplicated()
                             : task.kind == Kind::SubscribeAll ? SayProject::StatusListAddedToAllProfiles()
                                                               : SayProject::StatusListAllSubscriptionsRemoved());
}

bool MailingListsPage::PrepareInvitation(const QString& label) {
    // The mailings page is not overwritten while a mailing is sent or self-service works.
    if (PageServices::Busy(BusyScope::MailTasks)) {
        Notify(SayProject::WindowNotificationOtherTaskRunningHeadline(),
               SayProject::WindowNotificationOtherTaskRunningMessage());
        return false;
    }
    const QString mailbox = Settings::Text(SettingKey::SystemMailAccountAddress);
    if (mailbox.isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, {QStringLiteral("SystemMailAccountAddress")});
        return false;
    }
    bool ok = false;
    const auto rows = App().DBMailingLists.Select(
        QStringLiteral("SELECT Label, InternalList FROM Lists WHERE Label = ? AND InternalList = 'FALSE'"), {label}, &ok);
    if (!ok) RecordPages::LogFailure(QStringLiteral("Invitation"), App().DBMailingLists.ErrorMessage());
    if (!ok || rows.isEmpty()) {
        Notify(SayProject::WindowImportantInformationHeadline(), SayProject::WindowNotificationInternalListMessage());
        return false;
    }
    if (m_mailings.Tab2BBMailingReset && m_mailings.Tab2BBMailingReset->isEnabled() &&
        !Ask(SayProject::FormConfirmArchiveMailingHeadline(), SayProject::FormConfirmArchiveMailingMessage(),
             SayProject::ButtonConfirmProceed(), Say1::Cancel()))
        return false;
    if (!SelfServiceOn())
        Notify(SayProject::WindowImportantInformationHeadline(), SayProject::WindowNotificationSelfServiceDisabled());

    // Every parameter field of the command stays empty: ten tabs.
    const QString command = QStringLiteral("*SubscribeList*") + label + QStringLiteral("**") + QString(10, u'\t');
    const QString textLink = mailbox + QStringLiteral("?Subject=") + CommandMailSubject(command);
    // Percent-encoded, so mail programs keep the subject's "+", "/" and "=".
    const QString htmlLink = QStringLiteral("<a href = '") + CommandMailLink(mailbox, command) + QStringLiteral("'>") +
                             SayProject::AcceptInvitation() + QStringLiteral("</a>");
    const auto withLink = [](QString text, const QString& link) {
        const QString slot = QStringLiteral("€1€");
        const qsizetype at = text.indexOf(slot);
        if (at >= 0) text.replace(at, slot.size(), link);  // the first slot only, taken literally
        return text;
    };
    MailingLoad::Mailing mailing;
    mailing.subject = SayProject::InvitationSubject();
    mailing.bodyText = withLink(SayProject::InvitationBodyText(), textLink);
    mailing.bodyHtml = withLink(SayProject::InvitationBodyHTML(), htmlLink);
    MailingLoad::LoadAsNewMailing(m_mailings, WindowPages(), DBStatus(), mailing);
    return true;
}
