#pragma once
// The record lists and forms of the main window's pages, shared by every page:
// RefreshTabs (reload the flagged pages in page order), ResetTabForm (empty one page's
// form by its name) and ShowRecord (load one record into its page's form). The window
// only forwards to these; each page's own branch lives in its page object.
//
// Rules every page follows here:
// - Forms are filled with signals blocked, so no change handler runs while the program
//   sets a control; the unsaved flag is written false as the last step.
// - Selection across a refresh follows the record: the row of the key that was
//   selected is selected again; only when that record is gone does the kept position
//   decide.
// - A page whose unsaved flag is set keeps its form, work folder and flag through a
//   refresh: its list, count label and choice pop-ups are reloaded and the shown
//   record's row is selected, unless the record itself is gone. A label that the change
//   behind the refresh moved (a language deleted with its replacement, a relabel, a
//   merge) moves in the kept form first (Page::FollowLabels), so its save writes what
//   the change wrote; a choice that is gone leaves the form incomplete.
// - Every statement is checked: a failure leaves the page in its reset state and
//   writes one "Error" line to the log.
#include "pages/BusyScope.h"
#include "pages/Page.h"
#include "pages/RecordFlow.h"
#include "pages/SaveInSteps.h"
#include "records/RecordQueries.h"
#include "records/RecordWrites.h"
#include "widgets/Controls.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <functional>

class QPainter;
class QTableWidgetItem;

// A page that lists records and shows one of them in its form (pages 3 to 8).
class RecordPage : public Page {
    Q_OBJECT
public:
    RecordPage(ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    ~RecordPage() override;

    MainPage PageId() const override = 0;
    // A Listbox, or a ModelListbox for a list too long for one item per cell.
    virtual QTableView* RecordList() const = 0;
    // The key that a row hands to ShowRecord.
    virtual QString RowKey(int row) const = 0;
    // The page's DBStatus keys: the shown record's key and the unsaved flag (none on
    // the archive page).
    virtual QString KeyField() const = 0;
    virtual QString UnsavedFlag() const { return QString(); }
    // The attachment work folder that the reset empties ("" for none).
    virtual QString ResetWorkFolder() const { return QString(); }

    // The page's branch of ResetTabForm: list emptied, form emptied and disabled,
    // choices refilled, work folder emptied, key empty and flag false.
    void ResetForm();
    void ResetTabForm(RecordPages::FormReset /*how*/) override { ResetForm(); }
    // The same without emptying the list (a display that failed).
    void ResetFormKeepingList();
    // The page's step of RefreshTabs. A page out of sight whose list is still being read
    // aside at start-up does not wait for it: its list follows when the read is done, or
    // when the page is shown, whichever comes first.
    void Refresh();
    // The same after a long task changed many rows: a page whose list is read aside reads
    // it aside again and takes the rows when the read is done, also while it is in sight;
    // meanwhile its list stays empty (the form keeps unsaved edits, as in any refresh).
    // Other pages refresh as usual.
    void RefreshAside();
    // The page's step of RefreshTabs after a change that altered none of its rows but the
    // choices of its form: its rows, their order and the selection stay; the form is reset
    // and the selected record shown again with the new choices, or kept with its edits.
    void RefreshChoices();
    // The page has just been shown.
    void Shown();
    // The page's branch of ShowRecord; false when the record could not be shown (the
    // page is then reset and the failure logged, or, for a record gone, the status line
    // says so: ShowGone).
    virtual bool ShowRecord(const QString& key) = 0;
    // ShowRecord, then the form's state; a record gone keeps the status line's word.
    bool ShowAndRender(const QString& key);

    // The row whose key is key, or -1 (a page with a long list finds it in its model).
    virtual int RowOfKey(const QString& key) const;

    // ---- Saving and deleting (pages/RecordSaving.cpp) -----------------------------------
    // The outcomes of a page's branch of UpdateRecord: stored; refused (a validation
    // message is on the status label, or the user declined a question and it is empty);
    // gone (the record no longer exists: another connection or process deleted it, and
    // nothing was written); a database failure (nothing of the save stays written);
    // committing (written, its commit under way on a worker: the page tells its end with
    // SaveEnded, and only then does the status line say that the record was updated);
    // running (a change over every profile runs in steps, pages/SaveInSteps: the form is
    // held and stays unsaved under its key until the page tells the end with SaveStepsEnded).
    enum class SaveOutcome { Stored, Refused, Gone, Failed, Committing, Running };
    // The page's branch; pages without one store nothing.
    virtual SaveOutcome UpdateRecord() { return SaveOutcome::Stored; }
    // Shows the state of the form (pages/FormSign.h) at once; pages whose sign paints it
    // afresh leave this empty.
    virtual void RenderFormState() {}
    // The commands given that wait for what runs before them (pages/RecordFlow.h), in the
    // order given: each with the record it was given for and whether it is a Save.
    const QList<RecordFlow::Waiting>& WaitingCommands() const { return m_flow.commands; }

protected:
    struct SaveControls {
        BevelButton* save = nullptr;
        BevelButton* reset = nullptr;
        Label* status = nullptr;
        Canvas* sign = nullptr;
        TextField* keyField = nullptr;  // none on the scheduler page
        bool busyTest = false;
    };
    // The Save command: busy test, buttons off, the branch, then flags, key, sign and text.
    // A record gone keeps the user's entries in the form, unsaved, and says that it no
    // longer exists.
    void SaveCommand(const SaveControls& controls);
    // The end of a save whose branch said Committing: committed (on the disk), the success
    // text; otherwise the failure text, and the form, when it still shows the record saved
    // (key), unsaved again so that it may be saved again, under the key the record is
    // still stored by (storedKey, when the save would have changed it).
    void SaveEnded(bool committed, const QString& key, const QString& storedKey = QString());
    // The end of a save whose branch said Running (its run told how it ended, logged under
    // operation with failure): stored, the form is stored under its key field's text and
    // stored takes in what was written and says so (SaveEnded); gone or failed, nothing of
    // it stays and the form says so, unsaved under key, the record's key.
    void SaveStepsEnded(SaveInSteps::Ended ended, const QString& key, const QString& operation, const QString& failure,
                        const std::function<void()>& stored);
    // A branch's write (one RecordWrites::Outcome, its error) begun and handed to its commit's
    // worker (AsideCommit) in this step: Committing while the commit waits for the disk, then
    // stored is told on this thread, committed once it is on the disk, or not (logged under
    // operation: nothing was kept). Otherwise what NotWritten says of the write, or of a
    // begin or commit that failed at once.
    SaveOutcome CommitSave(Database& db, const QString& operation,
                           const std::function<RecordWrites::Outcome(QString* error)>& write,
                           std::function<void(bool committed)> stored);
    // The branch's outcome of a write that stored nothing (RecordWrites::Outcome): gone or
    // failed, logged under operation with the error.
    static SaveOutcome NotWritten(RecordWrites::Outcome written, const QString& operation, const QString& error);
    // Whether background work of the scope refuses the change; shows the busy note when it does.
    bool RefusedAsBusy(BusyScope scope = BusyScope::RecordWrites);
    // The generic question within the main window; false when the second button answers.
    bool Ask(const QString& headline, const QString& message, const QString& proceed, const QString& cancel);
    // A red validation message.
    static void Refuse(Label* status, const QString& message);
    // The wait notice, drawn at once.
    static void ShowWaitNotice(Label* status);
    // The window's pages in page order (1..9), for RefreshTabs.
    QList<Page*> WindowPages() const;
    bool RefreshPages(const RecordPages::Flags& flags);
    // The same after labels changed: every page follows the change first.
    bool RefreshPages(const RecordPages::Flags& flags, const RecordPages::LabelsChanged& change);
    // Whether the form follows a deletion of these records once it is done: it shows (or
    // waits to show) one of them, or none, or still the one it showed when the deletion
    // began (chosenBefore, ChosenKey() then). A record chosen while the deletion's commit was
    // on its way stays in the form. Asked as the deletion's end begins, before its refresh.
    bool FollowsDeletion(const QStringList& deleted, const QString& chosenBefore) const;
    // After a deletion that the form follows: selects the noted row (or the new last) and
    // shows it, or resets the form when the list is empty. Otherwise the row of the record
    // the form shows is selected. The selection is stored under selectedKey.
    void SelectAfterDeletion(int noted, const char* selectedKey, bool follows = true);
    // Whether a released key is forward delete or backspace.
    static bool IsDeleteKey(const QString& key);
    // A deletion's writes (true when done; else the connection's error says why) begun and
    // handed to its commit's worker (AsideCommit) in this step, the wait notice on status
    // meanwhile: true while the commit waits for the disk; ended is told on this thread
    // once it is on the disk, or not (then logged under operation, with the database-error
    // text on status). False when the writes or the begin failed at once (logged, the text
    // shown, nothing kept).
    bool CommitDeletion(Database& db, const QString& operation, Label* status, const std::function<bool()>& writes,
                        std::function<void(bool committed)> ended);
    // Deletes the record whose key the page stores (asked before); once the deletion's commit
    // is on the disk (it waits for the disk on a worker, the wait notice shown meanwhile),
    // removes the row that holds that key, renumbers column 0 when asked, refreshes the
    // flagged pages, sets the counter, selects the next row and shows the success text. A
    // failure changes nothing and shows the database-error text. False when nothing was
    // begun (no record shown, or the write failed at once).
    bool DeleteShownRecord(Database& db, const QString& table, const QString& keyColumn, const char* selectedKey,
                           Label* counter, Label* status, Canvas* sign, const RecordPages::Flags& refresh,
                           bool renumber = false);
    // The selected rows of the record list, ascending.
    QList<int> MarkedRows() const;
    // Removes the given rows (any order) from the record list, the highest first.
    void RemoveRows(QList<int> rows);
    // When the form holds unsaved changes, asks whether to go on; false to stop.
    bool ConfirmLeavingUnsaved(const QString& headline);

    // ---- What the user asks while a commit is on its way to the disk -------------------
    // The window's connections that the page's ShowRecord reads (none: it never waits), and
    // the page's status line.
    virtual QList<const Database*> ShowReads() const { return {}; }
    virtual Label* StatusLine() const { return nullptr; }
    // Whether showing the record of key now would wait for a commit or flush under way on a
    // file that the show reads (AsideSyncedTransaction::ReadWaits). The record the form
    // shows, unedited, never waits: the form holds it already.
    bool ShowMustWait(const QString& key) const;
    // Shows the record of key (ShowAndRender), or, when that would wait, empties and disables
    // the form (no stale record stays to be edited and saved over the stored one), says to
    // wait and shows it once the show no longer waits (its row still in the list; the
    // selection then stored under selectedKey, when given). Any other show or reset of the
    // form meanwhile drops it. True when shown or awaited, false when the show failed.
    bool ShowOrAwait(const QString& key, const char* selectedKey = nullptr);
    // The key of the record whose show waits (null when none), and dropping it.
    QString AwaitedShowKey() const {
        return m_flow.state == RecordFlow::State::ShowAwaited ? m_flow.showKey : QString();
    }
    void DropAwaitedShow();
    // The record the form shows, or the one it waits to show; empty when none.
    QString ChosenKey() const;
    // After a commit's end: the list's highlight and the entry under selectedKey follow the
    // record the form shows or waits to show; with none chosen the selection stays.
    void SelectChosenRow(const char* selectedKey);
    // The window's connections that the page's Save and deletions write (their files and
    // those a unit attaches); by default what ShowRecord reads.
    virtual QList<const Database*> Writes() const { return ShowReads(); }
    // The window's connections that a refresh of the page reads (its choices, the record it
    // shows); by default what ShowRecord reads. A refresh that waited for its list read aside
    // is put off while a read of them would wait for a commit under way.
    virtual QList<const Database*> RefreshReads() const { return ShowReads(); }
    // A command (Save, Delete, a task: TaskPutOff) while a commit of this page has still to tell its
    // end, while a statement on a file of Writes() would wait for a commit or flush under
    // way, while the list waits for its rows read aside (ListReadOutstanding), or while
    // anything else waits (a show, an earlier command): put off, the line saying to wait, and
    // run again after what waits before it, so that the window's thread waits for no disk.
    // True when put off. A command whose turn comes while the form shows another record than
    // the one it was given for is refused, the line saying so (pages/RecordFlow.h).
    bool PutOff(std::function<void()> command, bool save = false);
    bool CommandPutOff() const { return !m_flow.commands.isEmpty(); }
    // Whether a change of the page's own runs in steps (a list's deletion, a Save over every
    // profile): a command that waits runs after its end, which the page tells (StepsEnded).
    virtual bool StepsUnderWay() const { return false; }
    void StepsEnded();
    // Whether a Save of this page is still committing (its end not yet told).
    bool SaveUnderWay() const { return m_flow.saves > 0; }
    // A commit of the page begun (a save's or deletion's) and its end told: what PutOff
    // waits for.
    void CommitBegun() { Feed({RecordFlow::Event::CommitBegun}); }
    void CommitEnded() { Feed({RecordFlow::Event::CommitEnded}); }

    // ---- Record list and form handlers shared by the record pages --------------------
    // Sets the unsaved flag and shows the form's new state at once.
    void MarkUnsaved();
    // A click on a row: the unsaved-edit question first; Cancel returns true (the click
    // is consumed: selection and edits stay). Otherwise the row's record is shown, its
    // index stored under selectedKey, and false lets the click proceed; true as well when
    // the record was gone and its row went with it (no other row is chosen in its place).
    bool LoadClickedRow(int row, const char* selectedKey);
    // The Reload command: asks before the entries go, then shows the record as stored.
    void ReloadCommand();
    // A released key: the unsaved-edit question for every key (Cancel ends); Delete and
    // Backspace run deleteRecord; any other key shows the selected row's record again.
    void LoadOnKey(const QString& key, const char* selectedKey, const std::function<void()>& deleteRecord);
    // The record list's hover help: the mandatory-entry text while the list holds at most
    // one row.
    void ShowListHint(Label* status, const QString& manyRows, const QString& lastRow) const;
    // Hover help in the status line (grey).
    static void ShowHint(Label* status, const QString& text);
    // The selection changed: none selected disables delete and task buttons (never
    // enables them); a selection shows the edit hint in blue.
    void SelectionChanged(Label* status, QWidget* deleteButton, QWidget* taskButton);

    // ---- The frame of a page's task menu ---------------------------------------------
    // The gate of the page's tasks, for the task button and the list's context menu alike:
    // a task given while a commit of the page has still to tell its end, a write of the
    // page would wait, or a command waits already waits behind them as a Save does
    // (PutOff) and is given again (again) in its turn, for the record chosen when it was
    // given. True when put off.
    bool TaskPutOff(std::function<void()> again) { return PutOff(std::move(again)); }
    // Before a task: no selected row disables the task button and stops; a form ready to
    // save asks the "Important information" question (Cancel stops, the button keeps its
    // state); then the button is disabled and drawn at once. False: do not run the task.
    bool BeginTask(BevelButton* taskButton, const QWidget* saveButton);
    // Every early end: the button enabled again; returns false.
    static bool EndTaskEarly(BevelButton* taskButton);
    // The common end: the button enabled again and the form's state shown; returns true.
    bool EndTask(BevelButton* taskButton);

protected:
    // Empties and disables the form's controls (not the list, not DBStatus).
    virtual void ClearFormControls() = 0;
    // Refills the choice pop-ups and lists; with keepChosen a chosen label that still
    // exists stays chosen, otherwise nothing is chosen.
    virtual bool ReloadChoices(bool /*keepChosen*/, QString* /*error*/) { return true; }
    // Fills the record list (and the count label) from the database, in display order.
    virtual bool LoadList(QString* error) = 0;
    // The reset; false (error says why) when the choices could not be reloaded.
    bool ResetFormQuietly(bool emptyList, QString* error);
    // Writes the reset state of the page's DBStatus keys (the flag last).
    virtual void WriteResetStatus();
    // A display that could not be completed: the page is reset (its list kept) and
    // one log line written. Returns false for the caller to pass on.
    bool ShowFailed(const QString& error);
    // A display of a record that no longer exists (deleted by another connection or
    // process since the list was read): the page is reset (its list kept) and the status
    // line says so. Returns false for the caller to pass on.
    bool ShowGone(Label* status);
    // Called once a refresh has reloaded the list and shown the record it selects.
    virtual void AfterRefresh() {}
    // While a refresh runs (LoadList, AfterRefresh): the key of the record it keeps shown,
    // the form's kept record or the selected row's, also across a wait for the list being
    // read aside; empty when none.
    QString RefreshKeptKey() const { return m_flow.refreshKey; }
    // Whether the page's list is still being read aside; if it is, arrived is called
    // (queued) when the read is done. Pages whose list is not read aside say no.
    virtual bool ListBeingRead(std::function<void()> /*arrived*/) { return false; }
    // Whether a refresh waits for the list read aside also while the page is shown: a list
    // never read on the window's thread (the profiles', at every length).
    virtual bool ListReadAsideOnly() const { return false; }
    // Starts reading the page's list aside anew; false for pages whose list is not read aside.
    virtual bool StartListRead() { return false; }
    // The page waits for its list being read aside, which it does not show meanwhile.
    virtual void ListAwaited() {}
    // Whether a read of the page's list aside has begun whose rows are not taken yet.
    virtual bool ListReadOutstanding() const { return false; }
    // The steps of a refresh, with show (false and why in its argument when it failed) in
    // place of the list's reload: the rows come from what the page holds already. Not while a
    // refresh waits for its rows read aside, which replace the held ones once they are in
    // (false then: nothing was shown, the wait notice stands).
    bool RefreshFromHeld(const std::function<bool(QString*)>& show);
    // What of the controls around the list a form reset changes but a refresh that keeps
    // the rows gives back (the filter buttons of a filtered list).
    using FormKeeping = QList<std::pair<QWidget*, bool>>;
    virtual FormKeeping KeepListState() const { return {}; }
    static void RestoreListState(const FormKeeping& kept) {
        for (const auto& [control, enabled] : kept) control->setEnabled(enabled);
    }

private:
    // inSight: the refresh waits for a list being read aside also while the page is shown;
    // show: what replaces the reload of the list (RefreshFromHeld).
    void Refresh(bool inSight, const std::function<bool(QString*)>& show = {});
    // The refresh that takes the list a refresh did not wait for, once.
    void RefreshAwaitedList();
    bool ListAwaitedNow() const {
        return m_flow.state == RecordFlow::State::ListAwaited || m_flow.state == RecordFlow::State::RefreshHeld;
    }
    SaveControls m_saving;  // the controls of the last Save, for SaveEnded
    // A Save's commit begun, and its end told (counted, then shown: ShowSaveEnd).
    void SaveCommitBegun();
    void SaveCommitEnded();
    void ShowSaveEnd(bool committed, const QString& key, const QString& storedKey = QString());

    // What waits, and the one way it changes (pages/RecordFlow.h): every command and event
    // goes through Feed, which takes the transition and carries out its action. Facts are
    // what the page sees now; a caller that has judged the show already gives its word.
    RecordFlow::Action Feed(const RecordFlow::Input& input);
    RecordFlow::Action Feed(const RecordFlow::Input& input, const RecordFlow::Facts& facts);
    RecordFlow::Facts FactsNow(const RecordFlow::Input& input) const;
    void Perform(const RecordFlow::Transition& transition);
    // The look at what waits, on the next turn of the event loop (one however often asked).
    void LookAgain();
    void ShowAwaited(const QString& key, const char* selectedKey);
    // Nothing waits any more: the wait notice gives way to the form's state, and to the
    // success text when what the form shows is the record last stored, unedited.
    void SayWhatIsTrue();
    RecordFlow::Flow m_flow;
    bool m_lookPosted = false;
    QMetaObject::Connection m_ended;  // to AsideEnds::Ended
};

namespace RecordPages {

// ---- The three operations ----------------------------------------------------------
// pages: the window's page objects in page order; each is reached by its Page::PageId.
bool RefreshTabs(const QList<Page*>& pages, const Flags& flags);
// The same after labels changed: every page follows the change (Page::FollowLabels),
// then the flagged pages refresh.
bool RefreshTabs(const QList<Page*>& pages, const Flags& flags, const LabelsChanged& change);
// The page whose PageId is page resets its form (the start page has none), or shows the
// record of key (record pages only; the others change nothing).
bool ResetTabForm(const QList<Page*>& pages, MainPage page, FormReset how = FormReset::Choices);
bool ShowRecord(const QList<Page*>& pages, MainPage page, const QString& key);

// ---- Cells and rows of the record lists ------------------------------------------------
// A cell's tag (a hidden value kept with the cell) and a row's tag; read through the
// list's model, so they serve a ModelListbox as well.
QVariant CellTag(const QTableView* list, int row, int column);
QVariant RowTag(const QTableView* list, int row);
QString CellText(const QTableView* list, int row, int column);
// Sets a cell's text, and its tag when tag is valid; centred when asked.
QTableWidgetItem* SetCell(Listbox* list, int row, int column, const QString& text, const QVariant& tag = {},
                          bool centred = false);
void SetRowTag(Listbox* list, int row, const QVariant& tag);
// The selected row: the current row when it is selected, else the first selected, else -1.
int SelectedRow(const QTableView* list);
// Selects exactly this row (-1: none).
void SelectRow(QTableView* list, int row);
// The number of rows, and the removal of every row.
int RowCount(const QTableView* list);
void ClearRows(QTableView* list);
// Sorts the rows by a column through the list's CompareRows handler (text order where
// it leaves the order open). Rows keep their items and tags.
void SortRows(Listbox* list, int column);

// "12 records in database." ("0 records ...", "1 record ...").
QString CountText(qint64 count);

// The striped rows of the record lists: #F4F4F4 for even rows, #FFFFFF for odd ones.
QColor StripeColour(int row);
// Fills a cell's background with its stripe; returns false so that the list still draws
// its selection highlight over it.
bool PaintStripe(const Listbox* list, QPainter& g, int row, int column);

// ---- Forms --------------------------------------------------------------------------
// Refills a pop-up with labels; keep names the label to choose again (nothing is
// chosen when it is empty or gone).
void FillPopup(PopupMenu* popup, const QStringList& labels, const QString& keep = QString());
// Chooses the first entry whose text equals text exactly; none when there is none.
// The pop-up's signals are blocked, as a form is filled: its change handler does not
// run, so the caller brings the page's state (counts, sign, buttons) up to date.
void ChoosePopupEntry(PopupMenu* popup, const QString& text);
// A choice that shows a label that moved shows its new label: the entry of the new label
// when the pop-up has one, else the chosen entry renamed. Signals blocked, as a form is filled.
void FollowLabel(PopupMenu* popup, const QString& from, const QString& to);
// The same for a list of labels with several chosen rows (a profile's subscriptions), whose
// choice after the move the caller gives (records/ListChoice): exactly the labels of chosen
// are chosen. A rename renames the row of from when the list has no row of to; a chosen
// label without a row gets one, which the next reload of the choices places.
void FollowLabel(Listbox* list, const LabelsChanged& change, const QSet<QString>& chosen);
// The row text of an attachment: its size (TextComposition::SizeText), " | " and the
// name: "1.50 MB | offer.pdf", "45 bytes | flyer.txt".
QString AttachmentRowText(const QString& name, qint64 bytes);
// The rows of an attachment list, one per file of folder; the name as cell tag.
void FillAttachmentList(Listbox* list, const QString& folder);
// Text colour of a label.
void SetTextColour(QLabel* label, const QColor& colour);
// One "Error" line in the log for an operation that failed.
void LogFailure(const QString& operation, const QString& error);
// The attachment work folders, under Workspace.
QString WorkFolder(const char* relative);

}  // namespace RecordPages
