#include "pages/scheduler/SchedulerPage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

SchedulerPage::SchedulerPage(const SchedulerPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("SchedulerPage"));
}

QStringList SchedulerPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabScheduler), QString::fromLatin1(DBStatusKey::SelectedEntryTabScheduler), QString::fromLatin1(DBStatusKey::UnsavedActionsTabScheduler)};
}

QStringList SchedulerPage::Setup() {
    ui.Tab8TPMailBodies->setCurrentIndex(0);
    ui.Tab8PMMailingList->clear();
    ui.Tab8LBRecords->setRowCount(0);
    ui.Tab8LBAttachments->setRowCount(0);
    return Page::Setup();
}

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void SchedulerPage::Tab8BBDeleteRecord_Action(BevelButton* /*control*/) {}
void SchedulerPage::Tab8BBAddRecord_Action(BevelButton* /*control*/) {}
void SchedulerPage::Tab8LBAttachments_Change(Listbox* /*control*/) {}
void SchedulerPage::Tab8LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* /*item*/, int /*action*/) {}
void SchedulerPage::Tab8LBAttachments_Open(Listbox* /*control*/) {}
void SchedulerPage::Tab8LBAttachments_MouseExit(Listbox* /*control*/) {}
void SchedulerPage::Tab8LBAttachments_MouseEnter(Listbox* /*control*/) {}
void SchedulerPage::Tab8BBAttachmentsAdd_Action(BevelButton* /*control*/) {}
void SchedulerPage::Tab8BBAttachmentsDelete_Action(BevelButton* /*control*/) {}
void SchedulerPage::Tab8CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void SchedulerPage::Tab8TPMailBodies_Change(TabPanel* /*control*/) {}
void SchedulerPage::Tab8TPMailBodies_MouseExit(TabPanel* /*control*/) {}
void SchedulerPage::Tab8TPMailBodies_MouseEnter(TabPanel* /*control*/) {}
void SchedulerPage::Tab8TAMessageBodyText_TextChange(MyTextArea* /*control*/) {}
bool SchedulerPage::Tab8TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool SchedulerPage::Tab8TAMessageBodyText_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
bool SchedulerPage::Tab8TAMessageBodyHTML_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void SchedulerPage::Tab8TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) {}
bool SchedulerPage::Tab8TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void SchedulerPage::Tab8BBUpdateRecord_Action(BevelButton* /*control*/) {}
void SchedulerPage::Tab8BBResetRecord_Action(BevelButton* /*control*/) {}
void SchedulerPage::Tab8LBRecords_Open(Listbox* /*control*/) {}
bool SchedulerPage::Tab8LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool SchedulerPage::Tab8LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool SchedulerPage::Tab8LBRecords_CompareRows(Listbox* /*control*/, int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
void SchedulerPage::Tab8LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void SchedulerPage::Tab8LBRecords_MouseExit(Listbox* /*control*/) {}
void SchedulerPage::Tab8LBRecords_MouseEnter(Listbox* /*control*/) {}
void SchedulerPage::Tab8LBRecords_Change(Listbox* /*control*/) {}
bool SchedulerPage::Tab8LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool SchedulerPage::Tab8LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void SchedulerPage::Tab8PMMailingList_Change(PopupMenu* /*control*/) {}
