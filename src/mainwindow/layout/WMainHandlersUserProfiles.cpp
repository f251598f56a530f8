#include "mainwindow/WMain.h"

// The handlers of the User profiles page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab3BBAddRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab3BBDeleteRecords_Action(BevelButton* /*control*/) {}
void WMain::Tab3LBRecords_Open(Listbox* /*control*/) {}
bool WMain::Tab3LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool WMain::Tab3LBRecords_CellTextPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab3LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab3LBRecords_CompareRows(Listbox* /*control*/, int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
void WMain::Tab3LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void WMain::Tab3LBRecords_Change(Listbox* /*control*/) {}
void WMain::Tab3LBRecords_MouseExit(Listbox* /*control*/) {}
void WMain::Tab3LBRecords_MouseEnter(Listbox* /*control*/) {}
bool WMain::Tab3LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab3LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab3BBTasks_Open(BevelButton* /*control*/) {}
void WMain::Tab3BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab3TFRecordEMail_TextChange(TextField* /*control*/) {}
void WMain::Tab3STRecordEMail_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordEMail_MouseEnter(Label* /*control*/) {}
void WMain::Tab3STRecordFirstName_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordFirstName_MouseEnter(Label* /*control*/) {}
void WMain::Tab3STRecordLastName_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordLastName_MouseEnter(Label* /*control*/) {}
void WMain::Tab3TFRecordFirstName_TextChange(TextField* /*control*/) {}
void WMain::Tab3TFRecordLastName_TextChange(TextField* /*control*/) {}
void WMain::Tab3BBUpdateRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab3BBResetRecord_Action(BevelButton* /*control*/) {}
void WMain::Tab3PMRecordStatus_Open(PopupMenu* /*control*/) {}
void WMain::Tab3PMRecordStatus_Change(PopupMenu* /*control*/) {}
void WMain::Tab3PMRecordLanguage_Change(PopupMenu* /*control*/) {}
void WMain::Tab3STRecordLanguage_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordLanguage_MouseEnter(Label* /*control*/) {}
void WMain::Tab3STRecordLists_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordLists_MouseEnter(Label* /*control*/) {}
void WMain::Tab3TFRecordCustom3_TextChange(TextField* /*control*/) {}
void WMain::Tab3STRecordCustom3_Open(Label* /*control*/) {}
void WMain::Tab3STRecordCustom3_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordCustom3_MouseEnter(Label* /*control*/) {}
void WMain::Tab3TFRecordCustom2_TextChange(TextField* /*control*/) {}
void WMain::Tab3TFRecordCustom1_TextChange(TextField* /*control*/) {}
void WMain::Tab3STRecordCustom2_Open(Label* /*control*/) {}
void WMain::Tab3STRecordCustom2_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordCustom2_MouseEnter(Label* /*control*/) {}
void WMain::Tab3STRecordCustom1_Open(Label* /*control*/) {}
void WMain::Tab3STRecordCustom1_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordCustom1_MouseEnter(Label* /*control*/) {}
void WMain::Tab3TFRecordCustom4_TextChange(TextField* /*control*/) {}
void WMain::Tab3STRecordCustom4_Open(Label* /*control*/) {}
void WMain::Tab3STRecordCustom4_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordCustom4_MouseEnter(Label* /*control*/) {}
void WMain::Tab3TFRecordCustom5_TextChange(TextField* /*control*/) {}
void WMain::Tab3STRecordCustom5_Open(Label* /*control*/) {}
void WMain::Tab3STRecordCustom5_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordCustom5_MouseEnter(Label* /*control*/) {}
void WMain::Tab3STRecordCustom6_Open(Label* /*control*/) {}
void WMain::Tab3STRecordCustom6_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordCustom6_MouseEnter(Label* /*control*/) {}
void WMain::Tab3TFRecordCustom6_TextChange(TextField* /*control*/) {}
void WMain::Tab3TFRecordSalutation_TextChange(TextField* /*control*/) {}
void WMain::Tab3STRecordSalutation_MouseExit(Label* /*control*/) {}
void WMain::Tab3STRecordSalutation_MouseEnter(Label* /*control*/) {}
void WMain::Tab3CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
bool WMain::Tab3LBRecordLists_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
