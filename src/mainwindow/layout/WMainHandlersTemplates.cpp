#include "mainwindow/WMain.h"

// The handlers of the Templates page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab7BBDeleteRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBAddRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab7LBRecords_Open(Listbox* /*control*/) {}
bool WMain::Tab7LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool WMain::Tab7LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab7LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void WMain::Tab7LBRecords_MouseExit(Listbox* /*control*/) {}
void WMain::Tab7LBRecords_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab7LBRecords_Change(Listbox* /*control*/) {}
bool WMain::Tab7LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab7LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
void WMain::Tab7BBTasks_Open(BevelButton* /*control*/) {}
void WMain::Tab7BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab7BBFormatInsertTable_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatInsertLink_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatInsertImage_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatHTMLMenu_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab7BBFormatHTMLMenu_Open(BevelButton* /*control*/) {}
void WMain::Tab7BBPreviewHTML_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatInsertList_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatColours_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatFonts_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab7BBFormatFonts_Open(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatHTMLMailingAssistant_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatImportHTMLFile_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBFormatHTMLStructure_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBResetRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBUpdateRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab7LBAttachments_Change(Listbox* /*control*/) {}
void WMain::Tab7LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* /*item*/, int /*action*/) {}
void WMain::Tab7LBAttachments_Open(Listbox* /*control*/) {}
void WMain::Tab7LBAttachments_MouseExit(Listbox* /*control*/) {}
void WMain::Tab7LBAttachments_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab7BBAttachmentsAdd_Action(BevelButton* /*control*/) {}
void WMain::Tab7BBAttachmentsDelete_Action(BevelButton* /*control*/) {}
void WMain::Tab7TFRecordSubject_TextChange(TextField* /*control*/) {}
bool WMain::Tab7TFRecordSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab7TFRecordSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab7TFRecordSubject_MouseEnter(TextField* /*control*/) {}
void WMain::Tab7TFRecordSubject_MouseExit(TextField* /*control*/) {}
void WMain::Tab7TFRecordLabel_TextChange(TextField* /*control*/) {}
