#include "mainwindow/layout2/TaskMenus.h"

#include "mainwindow/WMain.h"
#include "texts/SayProject.h"

#include <QMenu>

namespace TaskMenus {
void Fill(BevelButton* button, const QStringList& rows) {
    QMenu* menu = button->menu();
    if (!menu) {
        menu = new QMenu(button);
        menu->setObjectName(button->objectName() + QStringLiteral("Menu"));
        button->setMenu(menu);
    }
    menu->clear();
    for (int row = 0; row < rows.size(); ++row) {
        QAction* item = rows[row] == kSeparator ? menu->addSeparator() : menu->addAction(rows[row]);
        item->setData(row);
    }
}

int RowOf(const QAction* item) {
    bool ok = false;
    const int row = item ? item->data().toInt(&ok) : -1;
    return ok ? row : -1;
}
}  // namespace TaskMenus

void WMain::Tab3BBFilterActions_Open(BevelButton* control) {
    TaskMenus::Fill(control, {SayTab3BBFilterPredefinedMenu1(), SayTab3BBFilterPredefinedMenu2(),
                              SayTab3BBFilterPredefinedMenu3(), SayTab3BBFilterPredefinedMenu4(),
                              SayTab3BBFilterPredefinedMenu5()});
}

void WMain::Tab4BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {SayTab4BBTasksMenu1(), SayTab4BBTasksMenu2(), TaskMenus::kSeparator,
                              SayTab4BBTasksMenu3(), SayTab4BBTasksMenu4(), SayTab4BBTasksMenu5(),
                              TaskMenus::kSeparator, SayProject::MenuListsCommandMails()});
}

void WMain::Tab6BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {SayTab6BBTasksMenu1(), TaskMenus::kSeparator, SayProject::ValidateLinks(),
                              SayProject::SendPreviewActiveTab()});
}

void WMain::Tab2BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {SayProject::ValidateLinks(), SayProject::SendPreview()});
}
