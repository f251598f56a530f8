#include "pages/templates/TemplatesPage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

TemplatesPage::TemplatesPage(const TemplatesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("TemplatesPage"));
}

QStringList TemplatesPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabTemplates), QString::fromLatin1(DBStatusKey::SelectedEntryTabTemplates), QString::fromLatin1(DBStatusKey::UnsavedActionsTabTemplates)};
}

QStringList TemplatesPage::Setup() {
    ui.Tab7TPMailBodies->setCurrentIndex(0);
    return Page::Setup();
}

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void TemplatesPage::Tab7BBDeleteRecord_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBAddRecord_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7LBRecords_Open(Listbox* /*control*/) {}
bool TemplatesPage::Tab7LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool TemplatesPage::Tab7LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void TemplatesPage::Tab7LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void TemplatesPage::Tab7LBRecords_MouseExit(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBRecords_MouseEnter(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBRecords_Change(Listbox* /*control*/) {}
bool TemplatesPage::Tab7LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool TemplatesPage::Tab7LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
void TemplatesPage::Tab7BBTasks_Open(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void TemplatesPage::Tab7BBFormatInsertTable_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatInsertLink_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatInsertImage_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatHTMLMenu_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void TemplatesPage::Tab7BBFormatHTMLMenu_Open(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBPreviewHTML_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatInsertList_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatColours_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatFonts_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void TemplatesPage::Tab7BBFormatFonts_Open(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatHTMLMailingAssistant_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatImportHTMLFile_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBFormatHTMLStructure_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBResetRecord_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBUpdateRecord_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7LBAttachments_Change(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* /*item*/, int /*action*/) {}
void TemplatesPage::Tab7LBAttachments_Open(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBAttachments_MouseExit(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBAttachments_MouseEnter(Listbox* /*control*/) {}
void TemplatesPage::Tab7BBAttachmentsAdd_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBAttachmentsDelete_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7TFRecordSubject_TextChange(TextField* /*control*/) {}
bool TemplatesPage::Tab7TFRecordSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool TemplatesPage::Tab7TFRecordSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void TemplatesPage::Tab7TFRecordSubject_MouseEnter(TextField* /*control*/) {}
void TemplatesPage::Tab7TFRecordSubject_MouseExit(TextField* /*control*/) {}
void TemplatesPage::Tab7TFRecordLabel_TextChange(TextField* /*control*/) {}
void TemplatesPage::Tab7TPMailBodies_Change(TabPanel* /*control*/) {}
void TemplatesPage::Tab7TPMailBodies_MouseEnter(TabPanel* /*control*/) {}
void TemplatesPage::Tab7TPMailBodies_MouseExit(TabPanel* /*control*/) {}
void TemplatesPage::Tab7TAMessageBodyText_TextChange(MyTextArea* /*control*/) {}
bool TemplatesPage::Tab7TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool TemplatesPage::Tab7TAMessageBodyText_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void TemplatesPage::Tab7TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) {}
bool TemplatesPage::Tab7TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool TemplatesPage::Tab7TAMessageBodyHTML_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void TemplatesPage::Tab7CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
