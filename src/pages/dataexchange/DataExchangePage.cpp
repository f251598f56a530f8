#include "pages/dataexchange/DataExchangePage.h"

#include "pages/RecordPages.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

#include <QSignalBlocker>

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

// ---- Form reset ------------------------------------------------------------------------

void DataExchangePage::ResetForm() {
    QStringList lists, languages;
    QString error;
    if (!RecordQueries::LoadLabels(App().DBMailingLists, QStringLiteral("Lists"), lists, &error) ||
        !RecordQueries::LoadLabels(App().DBMailingLanguages, QStringLiteral("Languages"), languages, &error))
        RecordPages::LogFailure(QStringLiteral("ResetTabForm TabDataExchange"), error);
    {
        const QSignalBlocker blocker(ui.Tab9PMImportList);
        ui.Tab9PMImportList->clear();
        ui.Tab9PMImportList->addItems(lists);
        ui.Tab9PMImportList->insertSeparator(ui.Tab9PMImportList->count());
        ui.Tab9PMImportList->addItem(SayProject::ImportWithoutList());
        ui.Tab9PMImportList->setCurrentIndex(-1);
    }
    RecordPages::FillPopup(ui.Tab9PMImportLanguage, languages);
    for (PopupMenu* popup : {ui.Tab9PMImportTask, ui.Tab9PMExportStatus, ui.Tab9PMExportFormat}) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker blocker(ui.Tab9CBImportTestRun);
        ui.Tab9CBImportTestRun->setChecked(false);
    }
    for (auto [popup, first, labels] : {std::tuple{ui.Tab9PMExportList, WMainTexts::SayTab9PMExportListEntry1(), lists},
                                        std::tuple{ui.Tab9PMExportLanguage, WMainTexts::SayTab9PMExportLanguageEntry1(),
                                                   languages}}) {
        const QSignalBlocker blocker(popup);
        popup->clear();
        popup->addItem(first);
        popup->insertSeparator(popup->count());
        popup->addItems(labels);
        popup->setCurrentIndex(-1);
    }
    ui.Tab9CSignFormImport->update();
    ui.Tab9CSignFormExport->update();
}
