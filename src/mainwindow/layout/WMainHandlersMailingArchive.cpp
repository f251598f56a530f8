#include "mainwindow/WMain.h"

// The handlers of the Mailing archive page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab5LBRecords_Open(Listbox* /*control*/) {}
bool WMain::Tab5LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool WMain::Tab5LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool WMain::Tab5LBRecords_CellTextPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab5LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void WMain::Tab5LBRecords_Change(Listbox* /*control*/) {}
void WMain::Tab5LBRecords_MouseExit(Listbox* /*control*/) {}
void WMain::Tab5LBRecords_MouseEnter(Listbox* /*control*/) {}
bool WMain::Tab5LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool WMain::Tab5LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void WMain::Tab5LBRecords_DoubleClick(Listbox* /*control*/) {}
void WMain::Tab5BBDeleteRecords_Action(BevelButton* /*control*/) {}
void WMain::Tab5BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void WMain::Tab5BBTasks_Open(BevelButton* /*control*/) {}
void WMain::Tab5BBPreviewHTML_Action(BevelButton* /*control*/) {}
