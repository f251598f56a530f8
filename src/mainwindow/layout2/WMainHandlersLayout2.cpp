#include "mainwindow/WMain.h"

// The handlers of the controls of the last creation steps. Their behaviour comes with the
// pages' own subsystems; until then each does nothing (and reports an event as not handled).
void WMain::Tab7TPMailBodies_Change(TabPanel* /*control*/) {}
void WMain::Tab7TPMailBodies_MouseEnter(TabPanel* /*control*/) {}
void WMain::Tab7TPMailBodies_MouseExit(TabPanel* /*control*/) {}
void WMain::Tab7TAMessageBodyText_TextChange(MyTextArea* /*control*/) {}
bool WMain::Tab7TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab7TAMessageBodyText_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void WMain::Tab7TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) {}
bool WMain::Tab7TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab7TAMessageBodyHTML_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void WMain::Tab7CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void WMain::Tab3PMFilterTarget_Change(PopupMenu* /*control*/) {}
void WMain::Tab3BBFilterReset_Action(BevelButton* /*control*/) {}
void WMain::Tab3BBFilterActions_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab3BBFilterSearch_Action(BevelButton* /*control*/) {}
void WMain::Tab3TFFilterSearch_TextChange(TextField* /*control*/) {}
bool WMain::Tab3TFFilterSearch_KeyDown(TextField* /*control*/, const QString& /*key*/) { return false; }
void WMain::Tab4BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab2STStatistics_Open(Label* /*control*/) {}
void WMain::Tab6BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab8BBDeleteRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab8BBAddRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab8LBAttachments_Change(Listbox* /*control*/) {}
void WMain::Tab8LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* /*item*/, int /*action*/) {}
void WMain::Tab8LBAttachments_Open(Listbox* /*control*/) {}
void WMain::Tab8LBAttachments_MouseExit(Listbox* /*control*/) {}
void WMain::Tab8LBAttachments_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab8BBAttachmentsAdd_Action(BevelButton* /*control*/) {}
void WMain::Tab8BBAttachmentsDelete_Action(BevelButton* /*control*/) {}
void WMain::Tab8CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void WMain::Tab8TPMailBodies_Change(TabPanel* /*control*/) {}
void WMain::Tab8TPMailBodies_MouseExit(TabPanel* /*control*/) {}
void WMain::Tab8TPMailBodies_MouseEnter(TabPanel* /*control*/) {}
void WMain::Tab8TAMessageBodyText_TextChange(MyTextArea* /*control*/) {}
bool WMain::Tab8TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab8TAMessageBodyText_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab8TAMessageBodyHTML_ContextualMenuAction(MyTextArea* /*control*/, QAction* /*item*/) { return false; }
void WMain::Tab8TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) {}
bool WMain::Tab8TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab8BBUpdateRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab8BBResetRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab2BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab8LBRecords_Open(Listbox* /*control*/) {}
bool WMain::Tab8LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool WMain::Tab8LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab8LBRecords_CompareRows(Listbox* /*control*/, int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
void WMain::Tab8LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void WMain::Tab8LBRecords_MouseExit(Listbox* /*control*/) {}
void WMain::Tab8LBRecords_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab8LBRecords_Change(Listbox* /*control*/) {}
bool WMain::Tab8LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab8LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab8PMMailingList_Change(PopupMenu* /*control*/) {}
void WMain::Tab4CBInternalList_Action(CheckBox* /*control*/) {}
void WMain::Tab4CBOptionsSendWelcome_Action(CheckBox* /*control*/) {}
void WMain::Tab4CBOptionsSendGoodbye_Action(CheckBox* /*control*/) {}
void WMain::Tab4CBOptionsRequireOptOut_Action(CheckBox* /*control*/) {}
