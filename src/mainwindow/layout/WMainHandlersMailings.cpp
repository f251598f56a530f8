#include "mainwindow/WMain.h"

// The handlers of the Mailings page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab2BBFormatHTMLMenu_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab2BBFormatHTMLMenu_Open(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatInsertList_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatInsertTable_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatInsertLink_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatInsertImage_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBPreviewHTML_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatColours_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatFonts_Open(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatFonts_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab2BBFormatHTMLMailingAssistant_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatHTMLStructure_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBFormatImportHTMLFile_Action(BevelButton* /*control*/) {}
void WMain::Tab2TFSubject_TextChange(TextField* /*control*/) {}
bool WMain::Tab2TFSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab2TFSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab2TFSubject_MouseEnter(TextField* /*control*/) {}
void WMain::Tab2TFSubject_MouseExit(TextField* /*control*/) {}
void WMain::Tab2PMMailingLanguage_Change(PopupMenu* /*control*/) {}
void WMain::Tab2PMMailingTemplate_Change(PopupMenu* /*control*/) {}
void WMain::Tab2LBAttachments_Change(Listbox* /*control*/) {}
void WMain::Tab2LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* /*item*/, int /*action*/) {}
void WMain::Tab2LBAttachments_Open(Listbox* /*control*/) {}
void WMain::Tab2LBAttachments_MouseExit(Listbox* /*control*/) {}
void WMain::Tab2LBAttachments_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab2BBAttachmentsAdd_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBAttachmentsDelete_Action(BevelButton* /*control*/) {}
void WMain::Tab2TPMailBodies_Change(TabPanel* /*control*/) {}
void WMain::Tab2TPMailBodies_MouseEnter(TabPanel* /*control*/) {}
void WMain::Tab2TPMailBodies_MouseExit(TabPanel* /*control*/) {}
bool WMain::Tab2TAMessageBodyText_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void WMain::Tab2TAMessageBodyText_TextChange(MyTextArea* /*control*/) {}
bool WMain::Tab2TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab2TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) {}
bool WMain::Tab2TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab2TAMessageBodyHTML_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void WMain::Tab2BBMailingReset_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBMailingSend_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBMailingSaveAsTemplate_Action(BevelButton* /*control*/) {}
void WMain::Tab2CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
