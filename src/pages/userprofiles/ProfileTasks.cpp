#include "pages/userprofiles/ProfileTasks.h"

#include "pages/userprofiles/UserProfilesPage.h"

#include "dialogs/ProfilePickers.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/PageServices.h"
#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "platform/DateTimes.h"
#include "records/ProfileBulkEdits.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

namespace {
// The rows of the task menu; a separator takes an index of its own.
QStringList TaskRows() {
    return {WMainTexts::SayTab3BBTasksMenu1(), WMainTexts::SayTab3BBTasksMenu2(), WMainTexts::SayTab3BBTasksMenu3(),
            TaskMenus::kSeparator,             WMainTexts::SayTab3BBTasksMenu4(), WMainTexts::SayTab3BBTasksMenu5(),
            TaskMenus::kSeparator,             WMainTexts::SayTab3BBTasksMenu6(), TaskMenus::kSeparator,
            WMainTexts::SayTab3BBTasksMenu7(), WMainTexts::SayTab3BBTasksMenu8()};
}
}  // namespace

ProfileTasks::ProfileTasks(UserProfilesPage& page, const UserProfilesPageControls& controls)
    : QObject(&page), m_page(page), ui(controls) {}

void ProfileTasks::Tab3BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void ProfileTasks::Tab3BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    ExecuteTab3BBTasks(TaskMenus::RowOf(item));
}

bool ProfileTasks::Tab3LBRecords_ConstructContextualMenu(ModelListbox* control, QMenu* menu, int /*x*/, int /*y*/) {
    // No menu without a profile; true shows the page's own items.
    if (RecordPages::SelectedRow(control) < 0) return false;
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}

bool ProfileTasks::Tab3LBRecords_ContextualMenuAction(ModelListbox* /*control*/, QAction* item) {
    // Recognised by its text, run with the index the row has in the task menu.
    const int index = item ? TaskMenus::IndexOfCaption(TaskRows(), item->text()) : -1;
    if (index >= 0) ExecuteTab3BBTasks(index);
    return false;
}

bool ProfileTasks::ExecuteTab3BBTasks(int index) {
    BevelButton* button = ui.Tab3BBTasks;
    const QList<int> marked = m_page.MarkedRows();
    if (marked.isEmpty()) {
        button->setEnabled(false);
        return false;
    }
    // Any unsaved edit, complete or not, is announced; Cancel keeps it.
    if (m_page.DBStatus().value(m_page.UnsavedFlag()).toBool() &&
        !m_page.Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowConfirmStartTaskMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    button->setEnabled(false);
    button->repaint();
    QStringList addresses;
    for (int row : marked) addresses << m_page.RowKey(row);
    const auto cancelled = [button] {
        button->setEnabled(true);
        return false;
    };
    // The pickers are sheets of the main window.
    QWidget* window = qobject_cast<QWidget*>(m_page.parent());
    ProfileBulkEdits::Edit edit;
    // What a bulk task leaves in the status line, written after the form is read again.
    QString message;
    bool failed = false;
    switch (index) {
    case 0: {
        const std::optional<QStringList> chosen = WEditUserProfilesLists::Ask(window);
        if (!chosen) return cancelled();
        // Welcome mails only while self-service runs; any answer but Yes asks for none.
        const bool welcome = Settings::Flag(SettingKey::SelfServiceStatus) &&
                             m_page.Ask(SayProject::WindowNotificationSendWelcomeMailHeadline(),
                                 SayProject::WindowNotificationSendWelcomeMailMessage(), Say1::Yes(), Say1::No());
        edit.kind = ProfileBulkEdits::Kind::SetSubscriptions;
        edit.lists = *chosen;
        failed = !RunBulkEdit(edit, marked);
        if (!failed && welcome) PageServices::RequestSpecialMails(SpecialMailTask::WelcomeMailAllLists, addresses);
        message = failed ? SayProject::StatusRecordUpdateFailed() : SayProject::ProfilesModified();
        break;
    }
    case 1: {
        const std::optional<QString> language = WEditUserProfilesLanguage::Ask(window);
        if (!language) return cancelled();
        edit.kind = ProfileBulkEdits::Kind::SetLanguage;
        edit.language = *language;
        failed = !RunBulkEdit(edit, marked);
        message = failed ? SayProject::StatusRecordUpdateFailed() : SayProject::ProfilesModified();
        break;
    }
    case 2: {
        const std::optional<int> status = WEditUserProfilesStatus::Ask(window);
        if (!status) return cancelled();
        edit.kind = ProfileBulkEdits::Kind::SetStatus;
        edit.statusRow = *status;
        failed = !RunBulkEdit(edit, marked);
        message = failed ? SayProject::StatusRecordUpdateFailed() : SayProject::ProfilesModified();
        break;
    }
    case 4:
    case 5:
        if (!m_page.Ask(SayProject::WindowImportantInformationHeadline(),
                 index == 4 ? SayProject::WindowResetOptInMessage() : SayProject::WindowListGeneralWarningMessage(),
                 Say1::Proceed(), Say1::Cancel()))
            return cancelled();
        edit.kind = index == 4 ? ProfileBulkEdits::Kind::ConfirmOptIn : ProfileBulkEdits::Kind::RemoveOptIn;
        failed = !RunBulkEdit(edit, marked);
        message = failed ? SayProject::StatusRecordUpdateFailed() : SayProject::ProfilesModified();
        break;
    case 7:
        edit.kind = ProfileBulkEdits::Kind::ResetQuality;
        failed = !RunBulkEdit(edit, marked);
        message = failed ? SayProject::StatusRecordUpdateFailed() : SayProject::ProfilesModified();
        break;
    case 9:
    case 10:
        if (!Settings::Flag(SettingKey::SelfServiceStatus))
            WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(m_page.parent()),
                                                          SayProject::WindowImportantInformationHeadline(),
                                                          SayProject::WindowNotificationSelfServiceDisabled(),
                                                          Say1::Okay());
        PageServices::RequestSpecialMails(index == 9 ? SpecialMailTask::ProfileMail : SpecialMailTask::WelcomeMailAllLists,
                                          addresses);
        break;
    default:
        break;  // no task: straight to the ending
    }
    // The common ending: the shown profile read again, the button back.
    const QString shown = m_page.DBStatus().value(m_page.KeyField()).toString();
    if (!shown.isEmpty()) m_page.ShowRecord(shown);
    button->setEnabled(true);
    m_page.RenderFormState();
    if (!message.isEmpty()) {
        RecordPages::SetTextColour(ui.Tab3STStatus, failed ? QColor(255, 0, 0) : QColor(22, 62, 255));
        ui.Tab3STStatus->setText(message);
    }
    return true;
}

bool ProfileTasks::RunBulkEdit(const ProfileBulkEdits::Edit& edit, const QList<int>& marked) {
    m_page.ShowWaitNotice(ui.Tab3STStatus);
    const QString now = SqlDateTimeNow();
    QStringList addresses;
    for (int row : marked) addresses << m_page.RowKey(row);
    QHash<QString, ProfileBulkEdits::Result> results;
    QString error;
    const Database::ChangeMark before = m_page.ToldFrom();
    if (!ProfileBulkEdits::Apply(App().DBUserProfiles, addresses, edit, now, results, &error)) {
        RecordPages::LogFailure(QStringLiteral("Profile task"), error);
        return false;  // every row stays as it was
    }
    // Only the touched rows' cells change; the date cell shows the task's moment also on a
    // marked row that needed no change.
    const bool lists = edit.kind == ProfileBulkEdits::Kind::SetSubscriptions ||
                       edit.kind == ProfileBulkEdits::Kind::ConfirmOptIn ||
                       edit.kind == ProfileBulkEdits::Kind::RemoveOptIn;
    const bool state = edit.kind == ProfileBulkEdits::Kind::SetStatus || edit.kind == ProfileBulkEdits::Kind::ResetQuality;
    const bool allDated = edit.kind == ProfileBulkEdits::Kind::ConfirmOptIn || edit.kind == ProfileBulkEdits::Kind::RemoveOptIn;
    ProfileListModel* model = ProfileListRow::Model(ui.Tab3LBRecords);
    for (int i = 0; i < marked.size(); ++i) {
        const auto found = results.constFind(addresses[i]);
        if (found == results.constEnd() && !allDated) continue;
        const int row = marked[i];
        model->SetDate(row, now);
        if (found == results.constEnd()) continue;
        if (lists) model->SetLists(row, found->subscribedLists);
        if (state) model->SetState(row, found->profileStatus, found->profileQuality);
    }
    m_page.ChangesTold(before);
    return true;
}
