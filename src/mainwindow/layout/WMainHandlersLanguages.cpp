#include "mainwindow/WMain.h"

// The handlers of the Languages page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
bool WMain::Tab6LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool WMain::Tab6LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab6LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void WMain::Tab6LBRecords_MouseExit(Listbox* /*control*/) {}
void WMain::Tab6LBRecords_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab6LBRecords_Change(Listbox* /*control*/) {}
bool WMain::Tab6LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab6LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab6BBAddRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab6BBDeleteRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab6BBResetRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab6BBUpdateRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab6BBLoadDefaultOptInSubject_Action(BevelButton* /*control*/) {}
void WMain::Tab6BBLoadDefaultProfileDataBody_Action(BevelButton* /*control*/) {}
void WMain::Tab6TFRecordProfileDataSubject_TextChange(TextField* /*control*/) {}
bool WMain::Tab6TFRecordProfileDataSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab6TFRecordProfileDataSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab6TFRecordProfileDataSubject_MouseEnter(TextField* /*control*/) {}
void WMain::Tab6TFRecordProfileDataSubject_MouseExit(TextField* /*control*/) {}
void WMain::Tab6BBLoadDefaultProfileDataSubject_Action(BevelButton* /*control*/) {}
void WMain::Tab6TFRecordErrorNoProfileFound_TextChange(TextField* /*control*/) {}
void WMain::Tab6BBLoadDefaultErrorNoProfileFound_Action(BevelButton* /*control*/) {}
void WMain::Tab6BBLoadDefaultErrorProfileAccessDisabled_Action(BevelButton* /*control*/) {}
void WMain::Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* /*control*/) {}
void WMain::Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* /*control*/) {}
void WMain::Tab6BBLoadDefaultErrorNoMatchingMailingList_Action(BevelButton* /*control*/) {}
void WMain::Tab6TFRecordErrorIllogicalAction_TextChange(TextField* /*control*/) {}
void WMain::Tab6BBLoadDefaultErrorIllogicalAction_Action(BevelButton* /*control*/) {}
void WMain::Tab6TFRecordLabel_TextChange(TextField* /*control*/) {}
void WMain::Tab6STRecordLabel_MouseExit(Label* /*control*/) {}
void WMain::Tab6STRecordLabel_MouseEnter(Label* /*control*/) {}
void WMain::Tab6CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
