#pragma once
// The mailing archive page of the main window: its controls (the table ArchivePage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "pages/RecordPages.h"
#include "widgets/TaskMenus.h"
#include "platform/Localized.h"
#include "pages/archive/ArchivePageControls.h"
#include "pages/mailings/MailingsPageControls.h"

#include <QColor>
#include <functional>

class QDateTime;
class QPrinter;
struct SendRequest;

class ArchivePage : public RecordPage {
    Q_OBJECT
public:
    // mailings: the controls of the mailings page, which "Load as new mailing..." fills.
    ArchivePage(const ArchivePageControls& controls, const MailingsPageControls& mailings, ControlRegistry& registry,
                Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    // Record list and form (pages/RecordPages.h).
    MainPage PageId() const override { return MainPage::MailingArchive; }
    Listbox* RecordList() const override { return ui.Tab5LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    bool ShowRecord(const QString& key) override;
    // Where a deletion's or a waiting task's notice stands; the tasks wait for commits of
    // the archive's file, which they read, and of the templates' ("Save as template" stores
    // one, a mailing loaded as new fills the mailings page's template choice).
    Label* StatusLine() const override { return ui.Tab5STRecordStatistics; }
    QList<const Database*> Writes() const override;

    // Deletes the marked archived mailings with their coupon records (a mailing being sent
    // stays); the list follows once the deletion's commit is on the disk (it waits for the
    // disk on a worker), and then, with showSelected, the selected row is shown. False when
    // no row is marked, declined, or the write failed at once.
    bool DeleteArchiveRecords(bool showSelected = false);
    // The task "Save as template" for the selected archived mailing.
    void SaveAsTemplate();

    // The question before a resume of a mailing whose list no longer exists.
    ONDR_SAY_MEMBER(ArchivePage, SayResumeListDeletedMessage,
                    "The list \"<.ListLabel>\" of this mailing no longer exists. Its pending recipients will not "
                    "receive it; they are marked in the archive as not sent.")

    // The tasks of the task menu, which the list's context menu shows as well.
    enum class Task {
        PrintMailing,
        SaveAsTemplate,
        ShowAttachments,
        ShowDeliveryReport,
        LoadAsNewMailing,
        ResumeDelivery
    };
    using TaskRow = TaskMenus::Row<Task, void (ArchivePage::*)()>;
    // The rows of both menus, in menu order.
    static QList<TaskRow> TaskRows();
    // Runs a task for the selected row; with no row selected the task button is disabled
    // and nothing runs.
    void ExecuteTab5BBTasks(Task task);
    // Lists a mailing whose send has just started (the mailings page's send) as the last
    // row, "ACTIVE", and counts it; its archive row is being written by the run.
    void AddStartedMailingRow(const SendRequest& request, const QDateTime& when);
    // The listing printed after a body: three line ends, "[Attachments] ", two line ends,
    // then one line per file of the folder (size padded to 15, a tab, the name; names
    // beginning with "_" or "." left out). Empty for an empty folder.
    static QString AttachmentListing(const QString& folder);

    // The colour of a row's number by its state tag ("OK", "PAUSED", "ACTIVE"); invalid
    // for any other.
    static QColor StateColour(const QString& status);

    // Where the print dialog comes from (tests answer it): sets the printer up, false
    // when cancelled.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;
    static void SetPrinterChooser(PrinterChooser chooser);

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
    bool ListBeingRead(std::function<void()> arrived) override;
    bool StartListRead() override;
    void WriteResetStatus() override;

private:
    // The end of a deletion's committed commit: the deleted rows go (many: the list is read
    // anew), the count and the selection follow, and the status line says so.
    void ArchiveRecordsDeleted(const QStringList& deleted, int noted, bool many);
    // Shows a row as a click, a key and the delete button do (-1: only empties the bodies).
    void ShowRow(int row);
    // The record buttons after a selection change.
    void FollowSelection();
    void PrintMailing();
    void ShowAttachments();
    void ShowDeliveryReport();
    void LoadAsNewMailing();
    void ResumeDelivery();
    // The notice of one button within the main window.
    void Notify(const QString& headline, const QString& message);
    // A record that could not be read: one log line and the database notice.
    void NotifyDatabaseError(const QString& operation, const QString& error);
    const ArchivePageControls& ui;
    const MailingsPageControls& mailings;
};
