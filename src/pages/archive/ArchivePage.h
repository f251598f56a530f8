#pragma once
// The mailing archive page of the main window: its controls (the table ArchivePage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (platform/gui/EventBinding.h) and receive the control first.
#include "pages/RecordPages.h"
#include "pages/archive/ArchivePageControls.h"

class ArchivePage : public RecordPage {
    Q_OBJECT
public:
    ArchivePage(const ArchivePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    // Record list and form (pages/RecordPages.h).
    QString PageName() const override { return QStringLiteral("TabArchive"); }
    Listbox* RecordList() const override { return ui.Tab5LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    bool ShowRecord(const QString& key) override;

    // Deletes the marked archived mailings with their coupon records (a mailing being sent
    // stays); false when no row is marked or declined.
    bool DeleteArchiveRecords();
    // The task "Save as template" for the selected archived mailing.
    void SaveAsTemplate();

public Q_SLOTS:
    void Tab5LBRecords_Open(Listbox* control);
    bool Tab5LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool Tab5LBRecords_CellClick(Listbox* control, int row, int column, int x, int y);
    bool Tab5LBRecords_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int y);
    void Tab5LBRecords_KeyUp(Listbox* control, const QString& key);
    void Tab5LBRecords_Change(Listbox* control);
    void Tab5LBRecords_MouseExit(Listbox* control);
    void Tab5LBRecords_MouseEnter(Listbox* control);
    bool Tab5LBRecords_ContextualMenuAction(Listbox* control, QAction* item);
    bool Tab5LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y);
    void Tab5LBRecords_DoubleClick(Listbox* control);
    void Tab5BBDeleteRecords_Action(BevelButton* control);
    void Tab5BBTasks_Action(BevelButton* control, QAction* item);
    void Tab5BBTasks_Open(BevelButton* control);
    void Tab5BBPreviewHTML_Action(BevelButton* control);

protected:
    void ClearFormControls() override;
    bool LoadList(QString* error) override;
    void WriteResetStatus() override;

private:
    const ArchivePageControls& ui;
};
