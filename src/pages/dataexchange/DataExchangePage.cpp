#include "pages/dataexchange/DataExchangePage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

DataExchangePage::DataExchangePage(const DataExchangePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("DataExchangePage"));
}

QStringList DataExchangePage::StatusKeys() {
    return {};
}

QStringList DataExchangePage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void DataExchangePage::Tab9PMImportList_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9PMImportLanguage_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9STImportTask_MouseExit(Label* /*control*/) {}
void DataExchangePage::Tab9STImportTask_MouseEnter(Label* /*control*/) {}
void DataExchangePage::Tab9PMImportTask_Open(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9PMImportTask_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9BBImportStart_Action(BevelButton* /*control*/) {}
void DataExchangePage::Tab9PMExportLanguage_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9PMExportList_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9BBExportStart_Action(BevelButton* /*control*/) {}
void DataExchangePage::Tab9PMExportStatus_Open(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9PMExportStatus_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9PMExportFormat_Open(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9PMExportFormat_Change(PopupMenu* /*control*/) {}
void DataExchangePage::Tab9STExportFormat_MouseExit(Label* /*control*/) {}
void DataExchangePage::Tab9STExportFormat_MouseEnter(Label* /*control*/) {}
void DataExchangePage::Tab9CSignFormImport_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void DataExchangePage::Tab9CSignFormExport_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
