#include "pages/mailinglists/MailingListsPage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

MailingListsPage::MailingListsPage(const MailingListsPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("MailingListsPage"));
}

QStringList MailingListsPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabLists), QString::fromLatin1(DBStatusKey::SelectedEntryTabLists), QString::fromLatin1(DBStatusKey::UnsavedActionsTabLists)};
}

QStringList MailingListsPage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void MailingListsPage::Tab4BBAddRecord_Action(BevelButton* /*control*/) {}
void MailingListsPage::Tab4BBDeleteRecord_Action(BevelButton* /*control*/) {}
void MailingListsPage::Tab4LBRecords_Open(Listbox* /*control*/) {}
bool MailingListsPage::Tab4LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool MailingListsPage::Tab4LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void MailingListsPage::Tab4LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void MailingListsPage::Tab4LBRecords_MouseExit(Listbox* /*control*/) {}
void MailingListsPage::Tab4LBRecords_MouseEnter(Listbox* /*control*/) {}
void MailingListsPage::Tab4LBRecords_Change(Listbox* /*control*/) {}
bool MailingListsPage::Tab4LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool MailingListsPage::Tab4LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void MailingListsPage::Tab4BBResetRecord_Action(BevelButton* /*control*/) {}
void MailingListsPage::Tab4BBUpdateRecord_Action(BevelButton* /*control*/) {}
void MailingListsPage::Tab4CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void MailingListsPage::Tab4TAListDescription_TextChange(MyTextArea* /*control*/) {}
void MailingListsPage::Tab4TFRecordLabel_TextChange(TextField* /*control*/) {}
void MailingListsPage::Tab4STRecordShortDescription_MouseExit(Label* /*control*/) {}
void MailingListsPage::Tab4STRecordShortDescription_MouseEnter(Label* /*control*/) {}
void MailingListsPage::Tab4STRecordLabel_MouseExit(Label* /*control*/) {}
void MailingListsPage::Tab4STRecordLabel_MouseEnter(Label* /*control*/) {}
void MailingListsPage::Tab4BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {WMainTexts::SayTab4BBTasksMenu1(), WMainTexts::SayTab4BBTasksMenu2(), TaskMenus::kSeparator,
                              WMainTexts::SayTab4BBTasksMenu3(), WMainTexts::SayTab4BBTasksMenu4(), WMainTexts::SayTab4BBTasksMenu5(),
                              TaskMenus::kSeparator, SayProject::MenuListsCommandMails()});
}
void MailingListsPage::Tab4BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void MailingListsPage::Tab4CBInternalList_Action(CheckBox* /*control*/) {}
void MailingListsPage::Tab4CBOptionsSendWelcome_Action(CheckBox* /*control*/) {}
void MailingListsPage::Tab4CBOptionsSendGoodbye_Action(CheckBox* /*control*/) {}
void MailingListsPage::Tab4CBOptionsRequireOptOut_Action(CheckBox* /*control*/) {}
