#include "pages/dataexchange/DataExchangePage.h"

#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "dataexchange/DataExchangeChoices.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/RecordPages.h"
#include "pages/WMainTexts.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "platform/EngineStatus.h"
#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"

#include <QFileInfo>
#include <QPainter>
#include <QSignalBlocker>

DataExchangePage::DataExchangePage(const DataExchangePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("DataExchangePage"));
}

QStringList DataExchangePage::StatusKeys() {
    return {};
}

QStringList DataExchangePage::Setup() { return Page::Setup(); }

// ---- Fixed menus ---------------------------------------------------------------------

void DataExchangePage::Tab9PMImportTask_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->addItem(WMainTexts::SayTab9PMImportTaskEntry1());
    control->insertSeparator(control->count());
    control->addItems({WMainTexts::SayTab9PMImportTaskEntry2(), WMainTexts::SayTab9PMImportTaskEntry3(),
                       WMainTexts::SayTab9PMImportTaskEntry4()});
    control->setCurrentIndex(-1);
}

void DataExchangePage::Tab9PMExportStatus_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->addItem(WMainTexts::SayTab9PMExportStatusEntry1());
    control->insertSeparator(control->count());
    control->addItems({WMainTexts::SayTab9PMExportStatusEntry2(), WMainTexts::SayTab9PMExportStatusEntry3(),
                       WMainTexts::SayTab9PMExportStatusEntry4()});
    control->setCurrentIndex(-1);
}

void DataExchangePage::Tab9PMExportFormat_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->addItems({DataExchangeChoices::FormatTabCrlf, DataExchangeChoices::FormatCrlf2Crlf,
                       DataExchangeChoices::FormatXml});
    control->setCurrentIndex(-1);
}

// ---- Status signs ----------------------------------------------------------------------

namespace {
bool Chosen(const PopupMenu* popup) { return popup && popup->currentIndex() >= 0; }
}  // namespace

bool DataExchangePage::ImportComplete() const {
    return Chosen(ui.Tab9PMImportList) && Chosen(ui.Tab9PMImportLanguage) && Chosen(ui.Tab9PMImportTask);
}

bool DataExchangePage::ExportComplete() const {
    return Chosen(ui.Tab9PMExportList) && Chosen(ui.Tab9PMExportLanguage) && Chosen(ui.Tab9PMExportStatus) &&
           Chosen(ui.Tab9PMExportFormat);
}

void DataExchangePage::SetStartButtons() {
    const bool running = m_links.TaskRuns && m_links.TaskRuns();
    ui.Tab9BBImportStart->setEnabled(ImportComplete() && !running);
    ui.Tab9BBExportStart->setEnabled(ExportComplete() && !running);
}

void DataExchangePage::RedrawSigns() {
    // The buttons follow the signs also while the page is hidden and nothing is painted.
    SetStartButtons();
    ui.Tab9CSignFormImport->repaint();
    ui.Tab9CSignFormExport->repaint();
}

void DataExchangePage::PaintSign(Canvas* /*control*/, QPainter& g, bool complete) {
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    // The outline covers 40 x 20 pixels (Qt's rectangle of 39 x 19 with a one-pixel pen);
    // the fill then covers its right and bottom edges too.
    g.drawRect(0, 0, 39, 19);
    g.fillRect(1, 1, 39, 19, complete ? QColor(178, 243, 226) : QColor(255, 112, 112));
    SetStartButtons();
}

void DataExchangePage::Tab9CSignFormImport_Paint(Canvas* control, QPainter& g) { PaintSign(control, g, ImportComplete()); }
void DataExchangePage::Tab9CSignFormExport_Paint(Canvas* control, QPainter& g) { PaintSign(control, g, ExportComplete()); }

void DataExchangePage::Tab9PMImportList_Change(PopupMenu* /*control*/) { RedrawSigns(); }
void DataExchangePage::Tab9PMImportLanguage_Change(PopupMenu* /*control*/) { RedrawSigns(); }
void DataExchangePage::Tab9PMImportTask_Change(PopupMenu* /*control*/) { RedrawSigns(); }
void DataExchangePage::Tab9PMExportList_Change(PopupMenu* /*control*/) { RedrawSigns(); }
void DataExchangePage::Tab9PMExportLanguage_Change(PopupMenu* /*control*/) { RedrawSigns(); }
void DataExchangePage::Tab9PMExportStatus_Change(PopupMenu* /*control*/) { RedrawSigns(); }
void DataExchangePage::Tab9PMExportFormat_Change(PopupMenu* /*control*/) { RedrawSigns(); }

// ---- Hints -----------------------------------------------------------------------------

namespace {
void ShowHint(Label* line, const QString& text) {
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(96, 96, 96));
    line->setPalette(palette);
    line->setText(text);
}
}  // namespace

void DataExchangePage::Tab9STImportTask_MouseEnter(Label* /*control*/) {
    ShowHint(ui.Tab9STStatus, SayProject::InfoDataImportChoices());
}
void DataExchangePage::Tab9STExportFormat_MouseEnter(Label* /*control*/) {
    ShowHint(ui.Tab9STStatus, SayProject::InfoDataExportFormats());
}
void DataExchangePage::Tab9STImportTask_MouseExit(Label* /*control*/) { ui.Tab9STStatus->setText(QString()); }
void DataExchangePage::Tab9STExportFormat_MouseExit(Label* /*control*/) { ui.Tab9STStatus->setText(QString()); }

// ---- Starters --------------------------------------------------------------------------

bool DataExchangePage::BeginTask(EngineStatus status) {
    if (!m_links.Engine || !m_links.OpenActivityWindow || !m_links.StartWatch || !m_links.RunThread) return false;
    m_activity = m_links.OpenActivityWindow();
    DataExchange* engine = m_links.Engine();
    engine->NewTask();
    m_links.StartWatch();
    SetStatus(*engine->Communication, status);
    return true;
}

QString DataExchangePage::ChooseFile(bool save) {
    QWidget* window = ui.Tab9BBImportStart ? ui.Tab9BBImportStart->window() : nullptr;
    const QString file = DataExchangeFiles::Choose(window, save, GetLastNativePath(), FileTypes::TextFilter());
    SetLastNativePath(file);
    return file;
}

void DataExchangePage::Cancel() {
    if (WThreadInformation* info = m_activity.data())
        info->ui().STThreadInformation->setText(QStringLiteral("✘ ") + SayThreads::UserRequestedCancellation());
    SetStatus(*m_links.Engine()->Communication, EngineStatus::Cancelled);
}

void DataExchangePage::Tab9BBImportStart_Action(BevelButton* /*control*/) {
    // The import's transaction would take in the statements of other writers of profiles.
    if (m_links.OtherWritersBusy && m_links.OtherWritersBusy()) {
        WGenericOneButtonDialogue::instance()->ShowMe(ui.Tab9BBImportStart->window(),
                                                      SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                      SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                      Say1::Okay());
        return;
    }
    if (!BeginTask(EngineStatus::ChoosingImportFile)) return;
    DataExchange* engine = m_links.Engine();
    const SharedDictionary communication = engine->Communication;
    const QString file = ChooseFile(false);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return Cancel();
    engine->File = file;
    communication->insert(QStringLiteral("Tab9PMImportList"), ui.Tab9PMImportList->currentText());
    communication->insert(QStringLiteral("Tab9PMImportLanguage"), ui.Tab9PMImportLanguage->currentText());
    communication->insert(QStringLiteral("Tab9PMImportTask"), ui.Tab9PMImportTask->currentText());
    communication->insert(QStringLiteral("Tab9CBImportTestRun"), ui.Tab9CBImportTestRun->isChecked());
    ui.Tab9BBImportStart->setEnabled(false);
    m_links.RunThread(true);
}

void DataExchangePage::Tab9BBExportStart_Action(BevelButton* /*control*/) {
    if (!BeginTask(EngineStatus::ChoosingExportFile)) return;
    DataExchange* engine = m_links.Engine();
    const SharedDictionary communication = engine->Communication;
    const QString file = ChooseFile(true);
    if (file.isEmpty()) return Cancel();
    // An existing file of the name stays until the export has written its replacement.
    engine->File = file;
    communication->insert(QStringLiteral("Tab9PMExportList"), ui.Tab9PMExportList->currentText());
    communication->insert(QStringLiteral("Tab9PMExportLanguage"), ui.Tab9PMExportLanguage->currentText());
    communication->insert(QStringLiteral("Tab9PMExportStatus"), ui.Tab9PMExportStatus->currentText());
    communication->insert(QStringLiteral("Tab9PMExportFormat"), ui.Tab9PMExportFormat->currentText());
    ui.Tab9BBExportStart->setEnabled(false);
    m_links.RunThread(false);
}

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
    RedrawSigns();
}
