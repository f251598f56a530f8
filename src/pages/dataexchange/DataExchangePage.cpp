#include "pages/dataexchange/DataExchangePage.h"

#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "dataexchange/DataExchangeChoices.h"
#include "dialogs/OwnFileNote.h"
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

// A fixed row of a menu carries its meaning as its data: the task, status or layout it
// stands for, or FixedRow for "All lists", "All languages" and "No list subscription".
// The request is made from that data, so a label that reads like a fixed row is still
// taken as the label.
namespace {
constexpr int FixedRow = -1;

template <typename Choice>
void AddChoice(PopupMenu* popup, const QString& text, Choice choice) {
    popup->addItem(text, static_cast<int>(choice));
}

template <typename Choice>
Choice ChosenChoice(const PopupMenu* popup, Choice otherwise) {
    const QVariant choice = popup->currentData();
    return choice.isValid() ? static_cast<Choice>(choice.toInt()) : otherwise;
}

// The chosen label; none when the fixed row is chosen.
std::optional<QString> ChosenLabel(const PopupMenu* popup) {
    if (popup->currentData().isValid()) return std::nullopt;
    return popup->currentText();
}
}  // namespace

void DataExchangePage::Tab9PMImportTask_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    AddChoice(control, WMainTexts::SayTab9PMImportTaskEntry1(), ImportTask::SmartDetection);
    control->insertSeparator(control->count());
    AddChoice(control, WMainTexts::SayTab9PMImportTaskEntry2(), ImportTask::AddNewProfiles);
    AddChoice(control, WMainTexts::SayTab9PMImportTaskEntry3(), ImportTask::UpdateList);
    AddChoice(control, WMainTexts::SayTab9PMImportTaskEntry4(), ImportTask::UpdateAllFields);
    control->setCurrentIndex(-1);
}

void DataExchangePage::Tab9PMExportStatus_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    AddChoice(control, WMainTexts::SayTab9PMExportStatusEntry1(), ExportProfileStatus::Any);
    control->insertSeparator(control->count());
    AddChoice(control, WMainTexts::SayTab9PMExportStatusEntry2(), ExportProfileStatus::Active);
    AddChoice(control, WMainTexts::SayTab9PMExportStatusEntry3(), ExportProfileStatus::Disabled);
    AddChoice(control, WMainTexts::SayTab9PMExportStatusEntry4(), ExportProfileStatus::Blocked);
    control->setCurrentIndex(-1);
}

void DataExchangePage::Tab9PMExportFormat_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    for (const ExportLayout layout : {ExportLayout::TabCrlf, ExportLayout::Crlf2Crlf, ExportLayout::Xml})
        AddChoice(control, DataExchangeChoices::LayoutName(layout), layout);
    control->setCurrentIndex(-1);
}

ImportRequest DataExchangePage::ImportChoices() const {
    ImportRequest request;
    request.task = ChosenChoice(ui.Tab9PMImportTask, ImportTask::SmartDetection);
    request.list = ChosenLabel(ui.Tab9PMImportList);
    request.language = ui.Tab9PMImportLanguage->currentText();
    request.testRun = ui.Tab9CBImportTestRun->isChecked();
    return request;
}

ExportRequest DataExchangePage::ExportChoices() const {
    ExportRequest request;
    request.list = ChosenLabel(ui.Tab9PMExportList);
    request.language = ChosenLabel(ui.Tab9PMExportLanguage);
    request.status = ChosenChoice(ui.Tab9PMExportStatus, ExportProfileStatus::Any);
    request.layout = ChosenChoice(ui.Tab9PMExportFormat, ExportLayout::TabCrlf);
    return request;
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
    engine->Progress->status = status;
    return true;
}

namespace {
// The type an export's layout writes: its save dialog offers it first, so that a name
// typed without a suffix gets the layout's.
const FileType& LayoutType(ExportLayout layout) {
    switch (layout) {
    case ExportLayout::TabCrlf: return FileTypes::TabDelimitedData();
    case ExportLayout::Crlf2Crlf: return FileTypes::UnicodeText();
    case ExportLayout::Xml: return FileTypes::XmlData();
    }
    return FileTypes::UnicodeText();
}
}  // namespace

QString DataExchangePage::ChooseFile(bool save, bool* refused) {
    QWidget* window = ui.Tab9BBImportStart ? ui.Tab9BBImportStart->window() : nullptr;
    // The import lists every kind of file an export writes, an XML export too.
    const QString filter = save ? FileTypes::DataExchangeFilter(LayoutType(ExportChoices().layout))
                                : FileTypes::DataExchangeFilter();
    const QString file = DataExchangeFiles::Choose(window, save, GetLastNativePath(), filter);
    // An export over one of the program's own files is refused here, before the run
    // begins; the folder is not remembered either.
    if (save && !OwnFileNote::Accepts(window, file)) {
        if (refused) *refused = true;
        return QString();
    }
    SetLastNativePath(file);
    return file;
}

void DataExchangePage::RefuseTarget() {
    // The note has told why; the task ends as a target that cannot be written, which
    // keeps the page's choices for another file.
    DataExchangeState::End(*m_links.Engine()->Progress, EngineStatus::FileWriteFailure,
                           QStringLiteral("✘ ") + SayThreads::InfoExportTargetRefused());
}

void DataExchangePage::Cancel(bool noFile) {
    DataExchange* engine = m_links.Engine();
    engine->NoFileChosen = noFile;
    if (WThreadInformation* info = m_activity.data()) {
        if (noFile) ShowNoFileChosen(info);
        else info->ui().STThreadInformation->setText(QStringLiteral("✘ ") + SayThreads::UserRequestedCancellation());
    }
    engine->Progress->status = EngineStatus::Cancelled;
}

void DataExchangePage::ShowNoFileChosen(WThreadInformation* info) {
    // The user chose not to go on: that is no failure, and nothing has changed.
    info->SetStatusColour(QColor(96, 96, 96));
    info->ui().STThreadStatus->setText(SayThreads::UserRequestedCancellation());
    info->ui().STThreadInformation->setText(QStringLiteral("● ") + SayThreads::InfoNoFileChosen());
}

void DataExchangePage::EndTestRun() {
    if (ui.Tab9CBImportTestRun) ui.Tab9CBImportTestRun->setChecked(false);
    RedrawSigns();
}

void DataExchangePage::Tab9BBImportStart_Action(BevelButton* /*control*/) {
    // The import's transaction would take in the statements of other writers of profiles:
    // asked before the file is chosen and again after, as a writer may have started meanwhile.
    auto refusedAsBusy = [this] {
        if (!m_links.OtherWritersBusy || !m_links.OtherWritersBusy()) return false;
        WGenericOneButtonDialogue::instance()->ShowMe(ui.Tab9BBImportStart->window(),
                                                      SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                      SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                      Say1::Okay());
        return true;
    };
    if (refusedAsBusy()) return;
    if (!BeginTask(EngineStatus::ChoosingImportFile)) return;
    const QString file = ChooseFile(false);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return Cancel(true);
    if (refusedAsBusy()) return Cancel(false);
    m_links.Engine()->SetImport(file, ImportChoices());
    ui.Tab9BBImportStart->setEnabled(false);
    m_links.RunThread(true);
}

void DataExchangePage::Tab9BBExportStart_Action(BevelButton* /*control*/) {
    if (!BeginTask(EngineStatus::ChoosingExportFile)) return;
    bool refused = false;
    const QString file = ChooseFile(true, &refused);
    if (refused) return RefuseTarget();
    if (file.isEmpty()) return Cancel(true);
    // An existing file of the name stays until the export has written its replacement.
    m_links.Engine()->SetExport(file, ExportChoices());
    ui.Tab9BBExportStart->setEnabled(false);
    m_links.RunThread(false);
}

// ---- Form reset ------------------------------------------------------------------------

void DataExchangePage::ResetTabForm(RecordPages::FormReset /*how*/) {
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
        ui.Tab9PMImportList->addItem(SayProject::ImportWithoutList(), FixedRow);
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
        popup->addItem(first, FixedRow);
        popup->insertSeparator(popup->count());
        popup->addItems(labels);
        popup->setCurrentIndex(-1);
    }
    RedrawSigns();
}
