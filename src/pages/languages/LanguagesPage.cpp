#include "pages/languages/LanguagesPage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

LanguagesPage::LanguagesPage(const LanguagesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("LanguagesPage"));
}

QStringList LanguagesPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabLanguages), QString::fromLatin1(DBStatusKey::SelectedEntryTabLanguages), QString::fromLatin1(DBStatusKey::UnsavedActionsTabLanguages)};
}

QStringList LanguagesPage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
bool LanguagesPage::Tab6LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool LanguagesPage::Tab6LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void LanguagesPage::Tab6LBRecords_MouseExit(Listbox* /*control*/) {}
void LanguagesPage::Tab6LBRecords_MouseEnter(Listbox* /*control*/) {}
void LanguagesPage::Tab6LBRecords_Change(Listbox* /*control*/) {}
bool LanguagesPage::Tab6LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool LanguagesPage::Tab6LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6BBAddRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBDeleteRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBResetRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBUpdateRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultOptInSubject_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultProfileDataBody_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordProfileDataSubject_TextChange(TextField* /*control*/) {}
bool LanguagesPage::Tab6TFRecordProfileDataSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool LanguagesPage::Tab6TFRecordProfileDataSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6TFRecordProfileDataSubject_MouseEnter(TextField* /*control*/) {}
void LanguagesPage::Tab6TFRecordProfileDataSubject_MouseExit(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultProfileDataSubject_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorNoProfileFound_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorNoProfileFound_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorProfileAccessDisabled_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorNoMatchingMailingList_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorIllogicalAction_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorIllogicalAction_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordLabel_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6STRecordLabel_MouseExit(Label* /*control*/) {}
void LanguagesPage::Tab6STRecordLabel_MouseEnter(Label* /*control*/) {}
void LanguagesPage::Tab6CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void LanguagesPage::Tab6BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {WMainTexts::SayTab6BBTasksMenu1(), TaskMenus::kSeparator, SayProject::ValidateLinks(),
                              SayProject::SendPreviewActiveTab()});
}
void LanguagesPage::Tab6BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
