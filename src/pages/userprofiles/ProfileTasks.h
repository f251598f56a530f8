#pragma once
// The task menu of the user profiles page, and the list's context menu that offers the
// same rows: the bulk changes of the marked profiles and the special-mail requests for
// them. A part of the page: it works on the page's list and form through the page.
#include "widgets/TaskMenus.h"
#include "pages/userprofiles/UserProfilesPageControls.h"
#include "records/ProfileBulkEdits.h"
#include "selfservice/SpecialMailRequest.h"

#include <QObject>
#include <QStringList>

#include <functional>

class UserProfilesPage;
class QMenu;

class ProfileTasks : public QObject {
    Q_OBJECT
public:
    ProfileTasks(UserProfilesPage& page, const UserProfilesPageControls& controls);

    // The tasks of the task menu, which the list's context menu shows as well.
    enum class Task {
        SetSubscriptions,
        SetLanguage,
        SetStatus,
        ConfirmOptIn,
        RemoveOptIn,
        ResetQuality,
        SendProfileMail,
        SendWelcomeMails
    };
    // What a task works on and what it leaves: the marked rows and their addresses, the
    // window its pickers are sheets of, whether the form held unsaved edits as it began (the
    // ending discards those, as its question said), and its text for the status line (red
    // when failed).
    struct Run {
        QList<int> marked;
        QStringList addresses;
        QWidget* window = nullptr;
        bool formEditedBefore = false;
        QString message;
        bool failed = false;
    };
    // A task's handler is false when a question or picker was cancelled (nothing done).
    using TaskRow = TaskMenus::Row<Task, bool (ProfileTasks::*)(Run& run)>;
    // The rows of both menus, in menu order.
    static QList<TaskRow> TaskRows();
    // Runs a task on the marked profiles; false when none is marked or a question or
    // picker was cancelled.
    bool ExecuteTab3BBTasks(Task task);

public Q_SLOTS:
    void Tab3BBTasks_Open(BevelButton* control);
    void Tab3BBTasks_Action(BevelButton* control, QAction* item);
    bool Tab3LBRecords_ContextualMenuAction(ModelListbox* control, QAction* item);
    bool Tab3LBRecords_ConstructContextualMenu(ModelListbox* control, QMenu* menu, int x, int y);

private:
    // The tasks.
    bool SetSubscriptions(Run& run);
    bool SetLanguage(Run& run);
    bool SetStatus(Run& run);
    bool ConfirmOptIn(Run& run) { return ChangeOptIn(run, true); }
    bool RemoveOptIn(Run& run) { return ChangeOptIn(run, false); }
    bool ChangeOptIn(Run& run, bool confirm);
    bool ResetQuality(Run& run);
    bool SendProfileMail(Run& run) { return RequestMails(run, SpecialMailTask::ProfileMail); }
    bool SendWelcomeMails(Run& run) { return RequestMails(run, SpecialMailTask::WelcomeMailAllLists); }
    bool RequestMails(Run& run, SpecialMailTask task);
    // A bulk change of the run's rows; true (the task ran, failed or not). Its commit waits
    // for the disk on a worker: once it is there, the rows' cells are refreshed, stored runs
    // (the welcome mails) and the common ending follows with the status text (EndRun); a
    // change that could not begin leaves the failure text for the ending at once.
    bool ApplyEdit(Run& run, const ProfileBulkEdits::Edit& edit, std::function<void()> stored = {});
    // One bulk change of the run's profiles handed to its commit's worker; false when it
    // failed (nothing written, the failure logged).
    bool RunBulkEdit(const ProfileBulkEdits::Edit& edit, const Run& run, std::function<void()> stored);
    // The cells of the changed profiles' rows once the change is on the disk.
    void RefreshRows(const ProfileBulkEdits::Edit& edit, const QString& now,
                     const QHash<QString, ProfileBulkEdits::Result>& results, const QStringList& addresses);
    // The common ending of a task: the shown profile read again, the button back, the
    // task's text in the status line.
    void EndRun(const Run& run);

    UserProfilesPage& m_page;
    const UserProfilesPageControls& ui;
    bool m_committing = false;  // a bulk change's commit waits for the disk
};
