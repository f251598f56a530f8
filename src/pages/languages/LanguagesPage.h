#pragma once
// The languages page of the main window: its controls (the table LanguagesPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (platform/gui/EventBinding.h) and receive the control first.
#include "pages/RecordPages.h"
#include "pages/languages/LanguagesPageControls.h"

class LanguagesPage : public RecordPage {
    Q_OBJECT
public:
    LanguagesPage(const LanguagesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    // Record list and form (pages/RecordPages.h).
    QString PageName() const override { return QStringLiteral("TabLanguages"); }
    Listbox* RecordList() const override { return ui.Tab6LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    QString UnsavedFlag() const override;
    bool ShowRecord(const QString& key) override;

    SaveOutcome UpdateRecord() override;
    // Deletes the shown language after the user chose its replacement; false when
    // refused or cancelled.
    bool DeleteLanguageRecord();
    // A language the editor stored: its row in the list, the pages that offer languages.
    void LanguageAdded(const QString& label);

public Q_SLOTS:
    bool Tab6LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool Tab6LBRecords_CellClick(Listbox* control, int row, int column, int x, int y);
    void Tab6LBRecords_KeyUp(Listbox* control, const QString& key);
    void Tab6LBRecords_MouseExit(Listbox* control);
    void Tab6LBRecords_MouseEnter(Listbox* control);
    void Tab6LBRecords_Change(Listbox* control);
    bool Tab6LBRecords_ContextualMenuAction(Listbox* control, QAction* item);
    bool Tab6LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y);
    void Tab6BBAddRecord_Action(BevelButton* control);
    void Tab6BBDeleteRecord_Action(BevelButton* control);
    void Tab6BBResetRecord_Action(BevelButton* control);
    void Tab6BBUpdateRecord_Action(BevelButton* control);
    void Tab6BBLoadDefaultOptInSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultProfileDataBody_Action(BevelButton* control);
    void Tab6TFRecordProfileDataSubject_TextChange(TextField* control);
    bool Tab6TFRecordProfileDataSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool Tab6TFRecordProfileDataSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    void Tab6TFRecordProfileDataSubject_MouseEnter(TextField* control);
    void Tab6TFRecordProfileDataSubject_MouseExit(TextField* control);
    void Tab6BBLoadDefaultProfileDataSubject_Action(BevelButton* control);
    void Tab6TFRecordErrorNoProfileFound_TextChange(TextField* control);
    void Tab6BBLoadDefaultErrorNoProfileFound_Action(BevelButton* control);
    void Tab6BBLoadDefaultErrorProfileAccessDisabled_Action(BevelButton* control);
    void Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* control);
    void Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* control);
    void Tab6BBLoadDefaultErrorNoMatchingMailingList_Action(BevelButton* control);
    void Tab6TFRecordErrorIllogicalAction_TextChange(TextField* control);
    void Tab6BBLoadDefaultErrorIllogicalAction_Action(BevelButton* control);
    void Tab6TFRecordLabel_TextChange(TextField* control);
    void Tab6STRecordLabel_MouseExit(Label* control);
    void Tab6STRecordLabel_MouseEnter(Label* control);
    void Tab6CSignForm_Paint(Canvas* control, QPainter& g);
    void Tab6BBTasks_Open(BevelButton* control);
    void Tab6BBTasks_Action(BevelButton* control, QAction* item);

protected:
    void ClearFormControls() override;
    bool LoadList(QString* error) override;

private:
    // The sixteen text controls, in the column order of the Languages table.
    QList<QWidget*> TextControls() const;
    const LanguagesPageControls& ui;
};
