#pragma once
// The task menu of the user profiles page, and the list's context menu that offers the
// same rows: the bulk changes of the marked profiles and the special-mail requests for
// them. A part of the page: it works on the page's list and form through the page.
#include "pages/userprofiles/UserProfilesPageControls.h"
#include "records/ProfileBulkEdits.h"

#include <QObject>

class UserProfilesPage;
class QMenu;

class ProfileTasks : public QObject {
    Q_OBJECT
public:
    ProfileTasks(UserProfilesPage& page, const UserProfilesPageControls& controls);
    // Runs the task of a row of the task menu on the marked profiles; false when none is
    // marked or a question or picker was cancelled.
    bool ExecuteTab3BBTasks(int index);

public Q_SLOTS:
    void Tab3BBTasks_Open(BevelButton* control);
    void Tab3BBTasks_Action(BevelButton* control, QAction* item);
    bool Tab3LBRecords_ContextualMenuAction(ModelListbox* control, QAction* item);
    bool Tab3LBRecords_ConstructContextualMenu(ModelListbox* control, QMenu* menu, int x, int y);

private:
    // One bulk change of the marked rows and the refresh of their cells; false when it
    // failed (nothing written, the failure logged).
    bool RunBulkEdit(const ProfileBulkEdits::Edit& edit, const QList<int>& marked);

    UserProfilesPage& m_page;
    const UserProfilesPageControls& ui;
};
