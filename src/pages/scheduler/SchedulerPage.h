#pragma once
// The scheduler page of the main window: its controls (the table SchedulerPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "dialogs/FolderChoice.h"
#include "pages/RecordPages.h"
#include "widgets/TaskMenus.h"
#include "pages/mailings/MailingsPageControls.h"
#include "pages/scheduler/SchedulerPageControls.h"

#include <functional>

class EditorPanel;
class QPrinter;

class SchedulerPage : public RecordPage {
    Q_OBJECT
public:
    // mailings: the controls of the mailings page, which "Load as new mailing..." fills and
    // whose template pop-up takes in a template made here.
    SchedulerPage(const SchedulerPageControls& controls, const MailingsPageControls& mailings, ControlRegistry& registry,
                  Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;
    // The message editor panel of the page's form.
    EditorPanel* Panel() const { return m_panel; }

    // Record list and form (pages/RecordPages.h).
    MainPage PageId() const override { return MainPage::Scheduler; }
    // The form's language and target list follow a moved label.
    void FollowLabels(const RecordPages::LabelsChanged& change) override;
    Listbox* RecordList() const override { return ui.Tab8LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    QString UnsavedFlag() const override;
    QString ResetWorkFolder() const override;
    bool ShowRecord(const QString& key) override;
    // What ShowRecord reads on the window's thread (the scheduled mailing), and the line that
    // says to wait for it.
    QList<const Database*> ShowReads() const override;
    QList<const Database*> RefreshReads() const override;
    // What its Save and deletions write, and its tasks besides: "Save as template" stores a
    // template, and a mailing loaded as new fills the mailings page's template choice.
    QList<const Database*> Writes() const override;
    Label* StatusLine() const override { return ui.Tab8STStatus; }

    SaveOutcome UpdateRecord() override;
    // The end of a save's commit (CommitSave): the row follows what was stored, or the form
    // may be saved again.
    void MailingSaved(const QString& identifier, const RecordWrites::MailingValues& values, bool committed);
    // Deletes the shown scheduled mailing; false when no row is selected or declined.
    bool DeleteScheduledMailingRecord();
    // The task "Save as template" for the selected scheduled mailing: its stored subject,
    // bodies and attachments (not the form's unsaved edits). False when nothing was stored.
    bool SaveAsTemplate();
    // The send date code of the form, "" while the chosen kind is incomplete.
    QString FormTimeCode() const;
    // Decides the form's state and shows it: sign, status line, Save and Reload.
    void RenderFormState() override;
    // Whether every mandatory entry of the form holds a value (attachments and the
    // template never count).
    bool FormComplete() const;

    // Loads the template chosen in the template pop-up into the form: subject, bodies
    // and attachments are replaced, list, language and date rule stay. Nothing of the
    // form changes when the template cannot be read or unpacked. False when nothing
    // was loaded.
    bool LoadChosenTemplate();

    // The tasks of the task menu, which the list's context menu shows as well; it ends
    // with the two tasks of every mailing form (EditorPanel::FormTask).
    enum class Task { PrintMailing, SaveAsTemplate, SaveAttachments, LoadAsNewMailing, CheckLinks, SendPreview };
    // A task's handler is false on an early end.
    using TaskRow = TaskMenus::Row<Task, bool (SchedulerPage::*)()>;
    // The rows of both menus in menu order, in the current language.
    static QList<TaskRow> TaskRows();
    // Runs a task. True when the task ran to its normal end.
    bool ExecuteTab8BBTasks(Task task);
    // The printer dialog and the folder dialog of the tasks; tests install stand-ins.
    // The printer chooser answers false when cancelled; the folder chooser answers the
    // chosen folder or "" when cancelled.
    using PrinterChooser = std::function<bool(QPrinter&)>;
    using FolderChooser = FolderChoice::Chooser;  // empty: the folder dialog again
    static void SetPrinterChooser(PrinterChooser chooser);
    static void SetFolderChooser(FolderChooser chooser);

public Q_SLOTS:
    void Tab8RBAbsoluteDate_Action(RadioButton* control);
    void Tab8RBRelativeDate_Action(RadioButton* control);
    void Tab8PMDay_Change(PopupMenu* control);
    void Tab8PMMonth_Change(PopupMenu* control);
    void Tab8BBDeleteRecord_Action(BevelButton* control);
    void Tab8BBAddRecord_Action(BevelButton* control);
    void Tab8CSignForm_Paint(Canvas* control, QPainter& g);
    void Tab8BBUpdateRecord_Action(BevelButton* control);
    void Tab8BBResetRecord_Action(BevelButton* control);
    void Tab8LBRecords_Open(Listbox* control);
    bool Tab8LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool Tab8LBRecords_CellClick(Listbox* control, int row, int column, int x, int y);
    bool Tab8LBRecords_CompareRows(Listbox* control, int row1, int row2, int column, int& result);
    void Tab8PMDay_Open(PopupMenu* control);
    void Tab8PMMonth_Open(PopupMenu* control);
    void Tab8PMDays_Open(PopupMenu* control);
    void Tab8LBRecords_KeyUp(Listbox* control, const QString& key);
    void Tab8LBRecords_MouseExit(Listbox* control);
    void Tab8LBRecords_MouseEnter(Listbox* control);
    void Tab8LBRecords_Change(Listbox* control);
    bool Tab8LBRecords_ContextualMenuAction(Listbox* control, QAction* item);
    bool Tab8LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y);
    void Tab8PMMailingList_Change(PopupMenu* control);
    void Tab8PMDays_Change(PopupMenu* control);
    void Tab8PMMailingLanguage_Change(PopupMenu* control);
    void Tab8PMMailingTemplate_Open(PopupMenu* control);
    void Tab8PMMailingTemplate_Change(PopupMenu* control);
    void Tab8STRecordStatistics_Open(Label* control);
    void Tab8BBTasks_Open(BevelButton* control);
    void Tab8BBTasks_Action(BevelButton* control, QAction* item);

protected:
    void ClearFormControls() override;
    void WriteResetStatus() override;
    void AfterRefresh() override { RenderFormState(); }
    bool ReloadChoices(bool keepChosen, QString* error) override;
    bool LoadList(QString* error) override;

private:
    // The tasks (SchedulerTasks.cpp); each returns false on an early end. The link check and
    // the preview work on the form as it stands, unsaved edits included.
    bool PrintMailing();
    bool SaveAttachments();
    bool LoadAsNewMailing();
    bool CheckFormLinks();
    bool SendFormPreview();
    void Notify(const QString& headline, const QString& message);
    void KeepDayValid();
    void MarkEdited();
    // The date controls in fixed-date mode (absolute) or days-after-subscription mode.
    void SetDateMode(bool absolute);
    const SchedulerPageControls& ui;
    EditorPanel* m_panel = nullptr;
    const MailingsPageControls& m_mailings;
};
