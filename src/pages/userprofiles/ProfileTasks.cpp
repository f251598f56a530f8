#include "pages/userprofiles/ProfileTasks.h"

#include "pages/userprofiles/UserProfilesPage.h"

#include "dialogs/ProfilePickers.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/PageServices.h"
#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "records/ProfileBulkEdits.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include <memory>

QList<ProfileTasks::TaskRow> ProfileTasks::TaskRows() {
    using P = ProfileTasks;
    return {{Task::SetSubscriptions, WMainTexts::SayTab3BBTasksMenu1(), &P::SetSubscriptions},
            {Task::SetLanguage, WMainTexts::SayTab3BBTasksMenu2(), &P::SetLanguage},
            {Task::SetStatus, WMainTexts::SayTab3BBTasksMenu3(), &P::SetStatus},
            TaskRow::Separator(),
            {Task::ConfirmOptIn, WMainTexts::SayTab3BBTasksMenu4(), &P::ConfirmOptIn},
            {Task::RemoveOptIn, WMainTexts::SayTab3BBTasksMenu5(), &P::RemoveOptIn},
            TaskRow::Separator(),
            {Task::ResetQuality, WMainTexts::SayTab3BBTasksMenu6(), &P::ResetQuality},
            TaskRow::Separator(),
            {Task::SendProfileMail, WMainTexts::SayTab3BBTasksMenu7(), &P::SendProfileMail},
            {Task::SendWelcomeMails, WMainTexts::SayTab3BBTasksMenu8(), &P::SendWelcomeMails}};
}

ProfileTasks::ProfileTasks(UserProfilesPage& page, const UserProfilesPageControls& controls)
    : QObject(&page), m_page(page), ui(controls) {}

void ProfileTasks::Tab3BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void ProfileTasks::Tab3BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab3BBTasks(*task);
}

bool ProfileTasks::Tab3LBRecords_ConstructContextualMenu(ModelListbox* control, QMenu* menu, int /*x*/, int /*y*/) {
    // No menu without a profile; true shows the page's own items.
    if (RecordPages::SelectedRow(control) < 0) return false;
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}

bool ProfileTasks::Tab3LBRecords_ContextualMenuAction(ModelListbox* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab3BBTasks(*task);
    return false;
}

bool ProfileTasks::ExecuteTab3BBTasks(Task task) {
    BevelButton* button = ui.Tab3BBTasks;
    Run run;
    run.marked = m_page.MarkedRows();
    if (run.marked.isEmpty()) {
        button->setEnabled(false);
        return false;
    }
    // A change of the marked profiles waits for no task that holds the profiles (a list's
    // change over its members, a send, an import): refused with the note, as the page's
    // Save is. The mail requests only queue.
    if (task != Task::SendProfileMail && task != Task::SendWelcomeMails && m_page.RefusedAsBusy()) return false;
    // Behind a Save, a deletion or a bulk change still on its way to the disk, the task waits.
    if (m_page.TaskPutOff([this, task] { (void)ExecuteTab3BBTasks(task); })) return true;
    // Any unsaved edit, complete or not, is announced; Cancel keeps it.
    if (m_page.DBStatus().value(m_page.UnsavedFlag()).toBool() &&
        !m_page.Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowConfirmStartTaskMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    run.formEditedBefore = m_page.DBStatus().value(m_page.UnsavedFlag()).toBool();
    button->setEnabled(false);
    button->repaint();
    for (int row : run.marked) run.addresses << m_page.RowKey(row);
    // The pickers are sheets of the main window.
    run.window = qobject_cast<QWidget*>(m_page.parent());
    const QList<TaskRow> rows = TaskRows();
    const TaskRow* row = TaskMenus::Find(rows, task);
    if (row && !(this->*row->handler)(run)) {
        button->setEnabled(true);
        return false;
    }
    // A bulk change ends once its commit is on the disk.
    if (!m_committing) EndRun(run);
    return true;
}

void ProfileTasks::EndRun(const Run& run) {
    // The common ending: the shown profile read again, the button back. Edits the user made
    // in the form while the change went to the disk stay: a save of them writes only what the
    // user changed onto the profile as the task left it.
    const bool editedMeanwhile = !run.formEditedBefore && m_page.DBStatus().value(m_page.UnsavedFlag()).toBool();
    const QString shown = m_page.DBStatus().value(m_page.KeyField()).toString();
    if (!shown.isEmpty() && !editedMeanwhile) m_page.ShowRecord(shown);
    ui.Tab3BBTasks->setEnabled(true);
    m_page.RenderFormState();
    if (!run.message.isEmpty()) {
        RecordPages::SetTextColour(ui.Tab3STStatus, run.failed ? QColor(255, 0, 0) : QColor(22, 62, 255));
        ui.Tab3STStatus->setText(run.message);
    }
}

bool ProfileTasks::SetSubscriptions(Run& run) {
    const std::optional<QStringList> chosen = WEditUserProfilesLists::Ask(run.window);
    if (!chosen) return false;
    // Welcome mails only while self-service runs; any answer but Yes asks for none.
    const bool welcome = Settings::Flag(SettingKey::SelfServiceStatus) &&
                         m_page.Ask(SayProject::WindowNotificationSendWelcomeMailHeadline(),
                             SayProject::WindowNotificationSendWelcomeMailMessage(), Say1::Yes(), Say1::No());
    // The welcome mails are asked for once the subscriptions are on the disk.
    ApplyEdit(run, {.kind = ProfileBulkEdits::Kind::SetSubscriptions, .lists = *chosen},
              [welcome, addresses = run.addresses] {
                  if (welcome) PageServices::RequestSpecialMails(SpecialMailTask::WelcomeMailAllLists, addresses);
              });
    return true;
}

bool ProfileTasks::SetLanguage(Run& run) {
    const std::optional<QString> language = WEditUserProfilesLanguage::Ask(run.window);
    return language && ApplyEdit(run, {.kind = ProfileBulkEdits::Kind::SetLanguage, .language = *language});
}

bool ProfileTasks::SetStatus(Run& run) {
    const std::optional<int> status = WEditUserProfilesStatus::Ask(run.window);
    return status && ApplyEdit(run, {.kind = ProfileBulkEdits::Kind::SetStatus, .statusRow = *status});
}

bool ProfileTasks::ChangeOptIn(Run& run, bool confirm) {
    if (!m_page.Ask(SayProject::WindowImportantInformationHeadline(),
             confirm ? SayProject::WindowResetOptInMessage() : SayProject::WindowListGeneralWarningMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    using Kind = ProfileBulkEdits::Kind;
    return ApplyEdit(run, {.kind = confirm ? Kind::ConfirmOptIn : Kind::RemoveOptIn});
}

bool ProfileTasks::ResetQuality(Run& run) { return ApplyEdit(run, {.kind = ProfileBulkEdits::Kind::ResetQuality}); }

bool ProfileTasks::RequestMails(Run& run, SpecialMailTask task) {
    if (!Settings::Flag(SettingKey::SelfServiceStatus))
        WGenericOneButtonDialogue::instance()->ShowMe(run.window, SayProject::WindowImportantInformationHeadline(),
                                                      SayProject::WindowNotificationSelfServiceDisabled(),
                                                      Say1::Okay());
    PageServices::RequestSpecialMails(task, run.addresses);
    return true;
}

bool ProfileTasks::ApplyEdit(Run& run, const ProfileBulkEdits::Edit& edit, std::function<void()> stored) {
    if (!RunBulkEdit(edit, run, std::move(stored))) {
        run.failed = true;
        run.message = SayProject::StatusRecordUpdateFailed();
    }
    return true;
}

bool ProfileTasks::RunBulkEdit(const ProfileBulkEdits::Edit& edit, const Run& run, std::function<void()> stored) {
    m_page.ShowWaitNotice(ui.Tab3STStatus);
    const QString now = SqlDateTimeNow();
    auto results = std::make_shared<QHash<QString, ProfileBulkEdits::Result>>();
    auto told = std::make_shared<qint64>(-1);  // the connection's reported rows once the writes are in
    QString error;
    const Database::ChangeMark before = m_page.ToldFrom();
    // Written now, committed by a worker: the rows, the form and the status line follow once
    // the change is on the disk.
    const auto ended = [this, run, edit, now, before, results, told, stored = std::move(stored)](
                           bool committed, const QString& why) {
        m_committing = false;
        m_page.CommitEnded();
        Run done = run;
        if (committed) {
            RefreshRows(edit, now, *results, run.addresses);
            m_page.ChangesTold(before, *told);
            if (stored) stored();
            done.message = SayProject::ProfilesModified();
        } else {
            RecordPages::LogFailure(QStringLiteral("Profile task"), why);  // every row stays as it was
            done.failed = true;
            done.message = SayProject::StatusRecordUpdateFailed();
        }
        EndRun(done);
    };
    if (!ProfileBulkEdits::Apply(App().DBUserProfiles, run.addresses, edit, now, *results, &error,
                                 RecordWrites::CommitAside(ended, this))) {
        RecordPages::LogFailure(QStringLiteral("Profile task"), error);
        return false;  // every row stays as it was
    }
    *told = App().DBUserProfiles.Marks().ReportedRows();
    m_committing = true;
    m_page.CommitBegun();
    return true;
}

void ProfileTasks::RefreshRows(const ProfileBulkEdits::Edit& edit, const QString& now,
                               const QHash<QString, ProfileBulkEdits::Result>& results, const QStringList& addresses) {
    // Only the touched rows' cells change, found by their profiles (the list may have been
    // sorted meanwhile); the date cell shows the task's moment also on a marked row that
    // needed no change.
    const bool lists = edit.kind == ProfileBulkEdits::Kind::SetSubscriptions ||
                       edit.kind == ProfileBulkEdits::Kind::ConfirmOptIn ||
                       edit.kind == ProfileBulkEdits::Kind::RemoveOptIn;
    const bool state = edit.kind == ProfileBulkEdits::Kind::SetStatus || edit.kind == ProfileBulkEdits::Kind::ResetQuality;
    const bool allDated = edit.kind == ProfileBulkEdits::Kind::ConfirmOptIn || edit.kind == ProfileBulkEdits::Kind::RemoveOptIn;
    ProfileListModel* model = ProfileListRow::Model(ui.Tab3LBRecords);
    const QHash<QString, int> rows = model->RowsOf(addresses);
    for (const QString& address : addresses) {
        const auto found = results.constFind(address);
        if (found == results.constEnd() && !allDated) continue;
        const int row = rows.value(address, -1);
        if (row < 0) continue;
        model->SetDate(row, now);
        if (found == results.constEnd()) continue;
        if (lists) model->SetLists(row, found->subscribedLists);
        if (state) model->SetState(row, found->profileStatus, found->profileQuality);
    }
}
