#include "mainwindow/WMain.h"

// The handlers of the Mailing lists page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab4BBAddRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab4BBDeleteRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab4LBRecords_Open(Listbox* /*control*/) {}
bool WMain::Tab4LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool WMain::Tab4LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab4LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void WMain::Tab4LBRecords_MouseExit(Listbox* /*control*/) {}
void WMain::Tab4LBRecords_MouseEnter(Listbox* /*control*/) {}
void WMain::Tab4LBRecords_Change(Listbox* /*control*/) {}
bool WMain::Tab4LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab4LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab4BBResetRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab4BBUpdateRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab4CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void WMain::Tab4TAListDescription_TextChange(MyTextArea* /*control*/) {}
void WMain::Tab4TFRecordLabel_TextChange(TextField* /*control*/) {}
void WMain::Tab4STRecordShortDescription_MouseExit(Label* /*control*/) {}
void WMain::Tab4STRecordShortDescription_MouseEnter(Label* /*control*/) {}
void WMain::Tab4STRecordLabel_MouseExit(Label* /*control*/) {}
void WMain::Tab4STRecordLabel_MouseEnter(Label* /*control*/) {}
