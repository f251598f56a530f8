#pragma once
// The data exchange page of the main window: its controls (the table DataExchangePage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "dataexchange/DataExchangeRequest.h"
#include "pages/Page.h"
#include "pages/dataexchange/DataExchangePageControls.h"
#include "platform/EngineStatus.h"

#include <QPointer>

#include <functional>

class DataExchange;
class WThreadInformation;

// What the page's starters reach of the main window, installed by the window once its
// background objects exist.
struct DataExchangeLinks {
    std::function<DataExchange*()> Engine;
    // A new activity window in the mode "DataExchange", titled and kept as the task's window.
    std::function<WThreadInformation*()> OpenActivityWindow;
    // TimerThreadDataExchange set to fire repeatedly and switched on.
    std::function<void()> StartWatch;
    // Runs ThreadDataImport (import true) or ThreadDataExport.
    std::function<void(bool import)> RunThread;
    // Whether ThreadDataImport or ThreadDataExport runs.
    std::function<bool()> TaskRuns;
    // Whether other background work that writes profiles runs (a send, a self-service
    // run, the special-mail queue): an import's transaction would take in their statements.
    std::function<bool()> OtherWritersBusy;
};

class DataExchangePage : public Page {
    Q_OBJECT
public:
    DataExchangePage(const DataExchangePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    MainPage PageId() const override { return MainPage::DataExchange; }
    // The page's branch of ResetTabForm: the list and language menus refilled with
    // their fixed entries, every choice cleared, the test run unchecked.
    void ResetTabForm(RecordPages::FormReset how) override;

    void SetLinks(DataExchangeLinks links) { m_links = std::move(links); }
    // Whether every pop-up of a half has a chosen entry.
    bool ImportComplete() const;
    bool ExportComplete() const;
    // The chosen rows of a half as the task's request (for a complete half).
    ImportRequest ImportChoices() const;
    ExportRequest ExportChoices() const;
    // The signs redrawn at once and the start buttons set from them.
    void RedrawSigns();
    // After a test run: every choice stays as the user made it and only the test run is
    // unticked, so that one click on "Start import..." makes the import just tried.
    void EndTestRun();
    // The activity window of a task whose file dialog ended without a file: a neutral
    // end, not a failure.
    static void ShowNoFileChosen(WThreadInformation* info);

public Q_SLOTS:
    void Tab9PMImportList_Change(PopupMenu* control);
    void Tab9PMImportLanguage_Change(PopupMenu* control);
    void Tab9STImportTask_MouseExit(Label* control);
    void Tab9STImportTask_MouseEnter(Label* control);
    void Tab9PMImportTask_Open(PopupMenu* control);
    void Tab9PMImportTask_Change(PopupMenu* control);
    void Tab9BBImportStart_Action(BevelButton* control);
    void Tab9PMExportLanguage_Change(PopupMenu* control);
    void Tab9PMExportList_Change(PopupMenu* control);
    void Tab9BBExportStart_Action(BevelButton* control);
    void Tab9PMExportStatus_Open(PopupMenu* control);
    void Tab9PMExportStatus_Change(PopupMenu* control);
    void Tab9PMExportFormat_Open(PopupMenu* control);
    void Tab9PMExportFormat_Change(PopupMenu* control);
    void Tab9STExportFormat_MouseExit(Label* control);
    void Tab9STExportFormat_MouseEnter(Label* control);
    void Tab9CSignFormImport_Paint(Canvas* control, QPainter& g);
    void Tab9CSignFormExport_Paint(Canvas* control, QPainter& g);

private:
    // Enables the half's start button when the half is complete and no import or
    // export runs.
    void SetStartButtons();
    void PaintSign(Canvas* control, QPainter& g, bool complete);
    // Steps 1 to 4 of both starters; false when the links are missing.
    bool BeginTask(EngineStatus status);
    // The chosen file, after the dialog; empty when there is none, or when the export's
    // target is one of the program's own files, which the note refuses (refused set then).
    QString ChooseFile(bool save, bool* refused = nullptr);
    // Ends the export before its run: its target was refused.
    void RefuseTarget();
    // Ends the task before its run: noFile when the dialog gave no file, else refused.
    void Cancel(bool noFile);

    const DataExchangePageControls& ui;
    DataExchangeLinks m_links;
    QPointer<WThreadInformation> m_activity;  // the window of the task begun last
};
