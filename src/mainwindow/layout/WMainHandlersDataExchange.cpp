#include "mainwindow/WMain.h"

// The handlers of the Data exchange page controls. Their behaviour comes with the page's own
// subsystem; until then each does nothing (and reports an event as not handled).
void WMain::Tab9PMImportList_Change(PopupMenu* /*control*/) {}
void WMain::Tab9PMImportLanguage_Change(PopupMenu* /*control*/) {}
void WMain::Tab9STImportTask_MouseExit(Label* /*control*/) {}
void WMain::Tab9STImportTask_MouseEnter(Label* /*control*/) {}
void WMain::Tab9PMImportTask_Open(PopupMenu* /*control*/) {}
void WMain::Tab9PMImportTask_Change(PopupMenu* /*control*/) {}
void WMain::Tab9BBImportStart_Action(BevelButton* /*control*/) {}
void WMain::Tab9PMExportLanguage_Change(PopupMenu* /*control*/) {}
void WMain::Tab9PMExportList_Change(PopupMenu* /*control*/) {}
void WMain::Tab9BBExportStart_Action(BevelButton* /*control*/) {}
void WMain::Tab9PMExportStatus_Open(PopupMenu* /*control*/) {}
void WMain::Tab9PMExportStatus_Change(PopupMenu* /*control*/) {}
void WMain::Tab9PMExportFormat_Open(PopupMenu* /*control*/) {}
void WMain::Tab9PMExportFormat_Change(PopupMenu* /*control*/) {}
void WMain::Tab9STExportFormat_MouseExit(Label* /*control*/) {}
void WMain::Tab9STExportFormat_MouseEnter(Label* /*control*/) {}
void WMain::Tab9CSignFormImport_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void WMain::Tab9CSignFormExport_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
