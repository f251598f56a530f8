#pragma once
// The data exchange page of the main window: its controls (the table DataExchangePage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (platform/gui/EventBinding.h) and receive the control first.
#include "pages/Page.h"
#include "pages/dataexchange/DataExchangePageControls.h"

class DataExchangePage : public Page {
    Q_OBJECT
public:
    DataExchangePage(const DataExchangePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    // The page's branch of ResetTabForm: the list and language menus refilled with
    // their fixed entries, every choice cleared, the test run unchecked.
    void ResetForm();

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
    const DataExchangePageControls& ui;
};
