#pragma once
// The mailing lists page of the main window: its controls (the table MailingListsPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "pages/RecordPages.h"
#include "pages/SaveInSteps.h"
#include "widgets/TaskMenus.h"
#include "pages/mailinglists/MailingListsPageControls.h"
#include "pages/mailings/MailingsPageControls.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordQueries.h"

#include <functional>
#include <memory>
#include <optional>


class MailingListsPage : public RecordPage {
    Q_OBJECT
public:
    // mailings: the controls of the mailings page, which the invitation fills.
    MailingListsPage(const MailingListsPageControls& controls, const MailingsPageControls& mailings,
                     ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();

    // Record list and form (pages/RecordPages.h).
    MainPage PageId() const override { return MainPage::MailingLists; }
    Listbox* RecordList() const override { return ui.Tab4LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    QString UnsavedFlag() const override;
    bool ShowRecord(const QString& key) override;
    // What ShowRecord reads on the window's thread (the list: its members are counted aside
    // or from the held profiles), and the line that says to wait for it.
    QList<const Database*> ShowReads() const override;
    // A new label moves into the profiles and scheduled mailings, in one unit with the list.
    QList<const Database*> Writes() const override;
    Label* StatusLine() const override { return ui.Tab4STStatus; }
    bool StepsUnderWay() const override { return TaskRunning() || (m_saveInSteps && m_saveInSteps->Running()); }
    SaveOutcome UpdateRecord() override;
    // Deletes the shown list with its entries and scheduled mailings, in steps (a run of
    // the subscription tasks); false when refused or declined, true when started (the
    // run's end shows the outcome).
    bool DeleteListRecord();
    // The source-code assistant for the selected list: opened when the system mailbox is
    // set and the list is public; otherwise the note that says why not. False when not opened.
    bool OpenSourceCodeAssistant();
    // Takes in a newly stored list: its row at its place in label order, the running
    // numbers renewed, the count line. The selection, the form and its edits stay.
    void AddListRow(const QString& label, const QString& description);

    // The tasks of the task menu, which the list's context menu shows as well.
    enum class Task { Merge, Duplicate, Invite, SubscribeAll, UnsubscribeAll, SourceCodeAssistant };
    // A task's handler: what runs it on the label of the list shown (false: it ended
    // early), and whether a run it starts ends the task at its own end (RunEnded).
    struct TaskHandler {
        bool (MailingListsPage::*run)(const QString& label) = nullptr;
        bool endsWithItsRun = false;
    };
    using TaskRow = TaskMenus::Row<Task, TaskHandler>;
    // The rows of both menus in menu order, in the current language.
    static QList<TaskRow> TaskRows();
    // Runs a task on the list shown in the form. True when the task ran to its end or, for
    // the subscription tasks, was started (their end comes when their run has ended);
    // false when it stopped early.
    bool ExecuteTab4BBTasks(Task task);
    // Whether a subscription task of this page runs.
    bool TaskRunning() const;
    const ListSubscriptionRun* Run() const;
    // Decides the form's state and shows it: sign, status line, Save and Reload.
    void RenderFormState() override;

    // A saved change still being written over the members in steps (a new label or new
    // options): the quit's line that says what it is and what aborting it does; empty
    // when none runs. Until its commit has begun it can be aborted: the stop takes it back
    // (the list keeps what it had) and tells no one. Once its commit is on its way the stop
    // lets it end as stored. The log says which.
    bool ChangeUnderWay() const;
    bool ChangeAbortable() const;
    QString ChangeUnderWayLine() const;
    void StopChangeUnderWay();
    // The quit's question that offered to abort the change went by itself.
    void NoteQuitQuestionOutlived();

    // Stand-ins for the dialogs of the merge and the duplicate (WMergeList and
    // WDuplicateList when unset): the chosen target list or the new label, "*2" when
    // cancelled.
    struct ListDialogs {
        std::function<QString()> mergeTarget;
        std::function<QString()> duplicateLabel;
    };
    static void SetListDialogs(ListDialogs dialogs);

public Q_SLOTS:
    void Tab4BBAddRecord_Action(BevelButton* control);
    void Tab4BBDeleteRecord_Action(BevelButton* control);
    void Tab4LBRecords_Open(Listbox* control);
    bool Tab4LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool Tab4LBRecords_CellClick(Listbox* control, int row, int column, int x, int y);
    void Tab4LBRecords_KeyUp(Listbox* control, const QString& key);
    void Tab4LBRecords_MouseExit(Listbox* control);
    void Tab4LBRecords_MouseEnter(Listbox* control);
    void Tab4LBRecords_Change(Listbox* control);
    bool Tab4LBRecords_ContextualMenuAction(Listbox* control, QAction* item);
    bool Tab4LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y);
    void Tab4BBResetRecord_Action(BevelButton* control);
    void Tab4BBUpdateRecord_Action(BevelButton* control);
    void Tab4CSignForm_Paint(Canvas* control, QPainter& g);
    void Tab4TAListDescription_TextChange(MyTextArea* control);
    void Tab4TFRecordLabel_TextChange(TextField* control);
    void Tab4STRecordShortDescription_MouseExit(Label* control);
    void Tab4STRecordShortDescription_MouseEnter(Label* control);
    void Tab4STRecordLabel_MouseExit(Label* control);
    void Tab4STRecordLabel_MouseEnter(Label* control);
    void Tab4BBTasks_Open(BevelButton* control);
    void Tab4BBTasks_Action(BevelButton* control, QAction* item);
    void Tab4CBInternalList_Action(CheckBox* control);
    void Tab4CBOptionsSendWelcome_Action(CheckBox* control);
    void Tab4CBOptionsSendGoodbye_Action(CheckBox* control);
    void Tab4CBOptionsRequireOptOut_Action(CheckBox* control);

protected:
    void ClearFormControls() override;
    bool LoadList(QString* error) override;
    void AfterRefresh() override { RenderFormState(); }

private:
    // The statistics line of the shown list: "Please wait..." until the members, counted
    // aside, arrive for the list still shown.
    void CountMembers(const QString& label);
    // The members of a list: from the profiles the profile page holds when it holds every
    // one as the file does (done is then called through the event loop, as for a read),
    // otherwise counted aside while the window answers; none when they could not be counted.
    void CountMembersThen(const QString& label, std::function<void(std::optional<RecordQueries::MemberCounts>)> done);
    // The same count, waited for: the page takes no input until it has come (the rest of
    // the window answers meanwhile). None when it failed or a quit ended the wait.
    std::optional<qint64> MembersNow(const QString& label);
    // The list's member counts and, withProfiles, the number of all profiles, waited for
    // in the same way (always read aside then, for both to come from one moment).
    struct ListReach {
        RecordQueries::MemberCounts counts;
        qint64 profiles = 0;
    };
    std::optional<ListReach> ReachNow(const QString& label, bool withProfiles);
    // The tasks (pages/mailinglists/ListTasks.cpp); each returns false on an early end.
    bool MergeList(const QString& label);
    bool DuplicateList(const QString& label);
    bool PrepareInvitation(const QString& label);
    bool ChangeAllSubscriptions(const QString& label, bool subscribe);
    bool SubscribeAll(const QString& label) { return ChangeAllSubscriptions(label, true); }
    bool UnsubscribeAll(const QString& label) { return ChangeAllSubscriptions(label, false); }
    bool SourceCodeAssistant(const QString& /*label*/) { return OpenSourceCodeAssistant(); }
    // The refusal while other background work runs; true when refused (the note shown).
    bool RefusedTaskAsBusy();
    void Notify(const QString& headline, const QString& message);
    // Starts a subscription run in cooperative steps; false when it could not begin.
    bool StartRun(const ListSubscriptionTask& task);
    // The end of a run: pages refreshed, status text, mails requested, button enabled.
    void RunEnded(const SaveInSteps::Outcome& outcome);
    bool SelfServiceOn() const;

    // The subscription tasks' runs (their end: RunEnded), driven as a Save in steps is.
    SaveInSteps* m_taskSteps = nullptr;
    int m_deletedRow = -1;  // the row of the list a running deletion takes away
    const MailingsPageControls& m_mailings;
    SaveOutcome Failed(const QString& operation, const QString& error);
    // The end of a save's commit (AsideCommit::StartUnit): the row and the pages take what was written
    // and the status line says so, or the save failed and the form may be saved again.
    void SaveCommitted(const QString& key, const RecordWrites::ListValues& values, bool changed, bool committed,
                       const QString& failure);
    // A Save whose change reaches every profile runs in steps (its end: SaveStepsEnded).
    SaveInSteps* m_saveInSteps = nullptr;
    // What that change is while it runs: the label stored before, the new one, the members.
    struct UnderWay {
        QString from, to;
        qint64 members = 0;
    };
    UnderWay m_underWay;
    // The log line of a quit that reached the change under way: kept, or taken back.
    void LogQuitReached(bool kept, bool outlivedQuestion) const;
    const MailingListsPageControls& ui;
};
