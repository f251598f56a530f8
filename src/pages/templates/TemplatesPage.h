#pragma once
// The templates page of the main window: its controls (the table TemplatesPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "dialogs/FolderChoice.h"
#include "pages/RecordPages.h"
#include "widgets/TaskMenus.h"
#include "pages/templates/TemplatesPageControls.h"

#include <functional>

class EditorPanel;
class PanelMailingTarget;
class QPrinter;

class TemplatesPage : public RecordPage {
    Q_OBJECT
public:
    TemplatesPage(const TemplatesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;
    // The message editor panel of the page's form.
    EditorPanel* Panel() const { return m_panel; }

    // Record list and form (pages/RecordPages.h).
    MainPage PageId() const override { return MainPage::Templates; }
    Listbox* RecordList() const override { return ui.Tab7LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    QString UnsavedFlag() const override;
    QString ResetWorkFolder() const override;
    bool ShowRecord(const QString& key) override;
    // What ShowRecord reads on the window's thread (the template), and the line that says to
    // wait for it.
    QList<const Database*> ShowReads() const override;
    Label* StatusLine() const override { return ui.Tab7STStatus; }

    SaveOutcome UpdateRecord() override;
    // The end of a save's commit (CommitSave): the row and the scheduler page follow what
    // was stored (key: the label before the save), or the form may be saved again.
    void TemplateSaved(const QString& key, const RecordWrites::MailingValues& values, bool committed);
    // Deletes the shown template (its commit under way: DeleteShownRecord); false when no
    // row is selected or declined.
    bool DeleteTemplateRecord();
    // A template stored by the template editor: its row joins the list in label order
    // (numbers from 1 again), the form and its edits stay, the count follows, the
    // scheduler page is reloaded and the mailings page's template pop-up refilled.
    void TemplateAdded(const QString& label, const QString& subject, bool attachments);
    void RenderFormState() override;

    // The tasks of the task menu and of the list's context menu; it ends with the two
    // tasks of every mailing form (EditorPanel::FormTask).
    enum class Task { PrintTemplate, SaveAttachments, CheckLinks, SendPreview };
    // A task's handler is true when the task was carried out.
    using TaskRow = TaskMenus::Row<Task, bool (TemplatesPage::*)()>;
    // The rows of both menus, in menu order.
    static QList<TaskRow> TaskRows();
    // Runs a task. True when carried out; false at a missing selection, a refused question,
    // a notice or a cancel.
    bool ExecuteTab7BBTasks(Task task);
    // The print dialog (true: print) and the folder choice ("" for none); tests install
    // their own.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;
    static void SetPrinterChooser(PrinterChooser chooser);
    using FolderChooser = FolderChoice::Chooser;  // empty: the folder dialog again
    static void SetFolderChooser(FolderChooser chooser);

public Q_SLOTS:
    void Tab7BBDeleteRecord_Action(BevelButton* control);
    void Tab7BBAddRecord_Action(BevelButton* control);
    void Tab7LBRecords_Open(Listbox* control);
    bool Tab7LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool Tab7LBRecords_CellClick(Listbox* control, int row, int column, int x, int y);
    void Tab7LBRecords_KeyUp(Listbox* control, const QString& key);
    void Tab7LBRecords_MouseExit(Listbox* control);
    void Tab7LBRecords_MouseEnter(Listbox* control);
    void Tab7LBRecords_Change(Listbox* control);
    bool Tab7LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y);
    bool Tab7LBRecords_ContextualMenuAction(Listbox* control, QAction* item);
    void Tab7BBTasks_Open(BevelButton* control);
    void Tab7BBTasks_Action(BevelButton* control, QAction* item);
    void Tab7BBResetRecord_Action(BevelButton* control);
    void Tab7BBUpdateRecord_Action(BevelButton* control);
    void Tab7TFRecordLabel_TextChange(TextField* control);
    void Tab7CSignForm_Paint(Canvas* control, QPainter& g);

protected:
    void ClearFormControls() override;
    bool LoadList(QString* error) override;
    void WriteResetStatus() override;

private:
    bool PrintTemplate();
    bool SaveAttachments();
    // The link check and the preview work on the form as it stands, unsaved edits included.
    bool CheckFormLinks();
    bool SendFormPreview();

    const TemplatesPageControls& ui;
    EditorPanel* m_panel = nullptr;
    // The form as the HTML mailing editor's receiver (a child of the page).
    PanelMailingTarget* m_mailingTarget = nullptr;
};
