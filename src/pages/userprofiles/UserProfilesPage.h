#pragma once
// The user profiles page of the main window: its controls (the table UserProfilesPage.controls),
// the handlers of the list's and the form's events and its share of DBStatus. Its parts
// have handlers of their own: the form's labels (ProfileFormLabels), the task menu
// (ProfileTasks) and the search and filters (ProfileSearchPanel); the rows of the list live
// in ProfileListModel. Handlers are bound by name (windowing/EventBinding.h) and
// receive the control first.
#include "pages/RecordPages.h"
#include "pages/userprofiles/ProfileFormLabels.h"
#include "pages/userprofiles/ProfileSearchPanel.h"
#include "pages/userprofiles/ProfileTasks.h"
#include "pages/userprofiles/UserProfilesPageControls.h"
#include "platform/Localized.h"
#include "records/ProfileBulkEdits.h"
#include "records/ProfileSearch.h"
#include "records/RecordWrites.h"

#include <QSet>

class ProfileListFollow;
class QTimer;

class UserProfilesPage : public RecordPage {
    Q_OBJECT
    // The page's parts work on its list and form as the page itself does.
    friend class ProfileTasks;
    friend class ProfileSearchPanel;

public:
    UserProfilesPage(const UserProfilesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;
    // The rows of the profile filter's two pop-ups, in the current language.
    static QStringList FilterTargetRows();
    static QStringList FilterOperatorRows();

    // Record list and form (pages/RecordPages.h).
    MainPage PageId() const override { return MainPage::UserProfiles; }
    // The form's language and subscriptions follow a moved label.
    void FollowLabels(const RecordPages::LabelsChanged& change) override;
    ModelListbox* RecordList() const override { return ui.Tab3LBRecords; }
    QString RowKey(int row) const override;
    int RowOfKey(const QString& key) const override;
    QString KeyField() const override;
    QString UnsavedFlag() const override;
    bool ShowRecord(const QString& key) override;
    // What ShowRecord reads on the window's thread (the profile), and the line that says to
    // wait for it.
    QList<const Database*> ShowReads() const override;
    // A refresh reads the lists and languages for the form's choices as well.
    QList<const Database*> RefreshReads() const override;
    Label* StatusLine() const override { return ui.Tab3STStatus; }

    SaveOutcome UpdateRecord() override;
    // Deletes the marked profiles; their rows go once the deletion's commit is on the disk
    // (it waits for the disk on a worker). False when no row is marked, declined, or the
    // write failed at once.
    bool DeleteUserProfileRecords();
    // Empties and disables the form, clears the shown key and the unsaved flag.
    bool CleanTab3FormFields();
    // Decides the form's state and shows it: sign, status line, Save and Reload.
    void RenderFormState() override;
    // The form's state as RenderFormState shows it; with a record chosen in the list and
    // not edited, the line says that it can be edited (as the choice itself does).
    void ShowPageState();
    // The note after a save whose edits replaced what another task had stored meanwhile;
    // %1: the captions of those fields.
    ONDR_SAY_MEMBER(UserProfilesPage, SayChangedMeanwhileHeadline, "The profile had changed meanwhile")
    ONDR_SAY_MEMBER(UserProfilesPage, SayChangedMeanwhileMessage,
                    "Another task changed this profile while you were editing it. Your entries were saved and "
                    "replace its changes in: %1.")

    // Adds a newly stored profile to the list with the page's own row cells, sorted as
    // the user chose, and renews the count line. The form and its edits stay untouched.
    void AddProfileRow(const RecordQueries::ProfileRow& profile);

    // The parts of the page with handlers of their own.
    ProfileFormLabels* FormLabels() const { return m_labels; }
    ProfileTasks* Tasks() const { return m_tasks; }
    ProfileSearchPanel* Search() const { return m_searchPanel; }

Q_SIGNALS:
    // A search or filter has shown what it found (matched) or its no-match steps or its
    // failure (not matched); the search panel says so.
    void SearchDone(bool matched);

public Q_SLOTS:
    void Tab3BBAddRecord_Action(BevelButton* control);
    void Tab3BBDeleteRecords_Action(BevelButton* control);
    void Tab3LBRecords_Open(ModelListbox* control);
    bool Tab3LBRecords_CellBackgroundPaint(ModelListbox* control, QPainter& g, int row, int column);
    bool Tab3LBRecords_CellTextPaint(ModelListbox* control, QPainter& g, int row, int column, int x, int y);
    bool Tab3LBRecords_CellClick(ModelListbox* control, int row, int column, int x, int y);
    bool Tab3LBRecords_CompareRows(ModelListbox* control, int row1, int row2, int column, int& result);
    void Tab3LBRecords_KeyUp(ModelListbox* control, const QString& key);
    void Tab3LBRecords_Change(ModelListbox* control);
    void Tab3LBRecords_MouseExit(ModelListbox* control);
    void Tab3LBRecords_MouseEnter(ModelListbox* control);
    void Tab3TFRecordEMail_TextChange(TextField* control);
    void Tab3TFRecordFirstName_TextChange(TextField* control);
    void Tab3TFRecordLastName_TextChange(TextField* control);
    void Tab3BBUpdateRecord_Action(BevelButton* control);
    void Tab3BBResetRecord_Action(BevelButton* control);
    void Tab3PMRecordStatus_Open(PopupMenu* control);
    void Tab3PMRecordStatus_Change(PopupMenu* control);
    void Tab3PMRecordLanguage_Change(PopupMenu* control);
    void Tab3TFRecordCustom3_TextChange(TextField* control);
    void Tab3TFRecordCustom2_TextChange(TextField* control);
    void Tab3TFRecordCustom1_TextChange(TextField* control);
    void Tab3TFRecordCustom4_TextChange(TextField* control);
    void Tab3TFRecordCustom5_TextChange(TextField* control);
    void Tab3TFRecordCustom6_TextChange(TextField* control);
    void Tab3TFRecordSalutation_TextChange(TextField* control);
    void Tab3CSignForm_Paint(Canvas* control, QPainter& g);
    bool Tab3LBRecordLists_CellClick(Listbox* control, int row, int column, int x, int y);

protected:
    void ClearFormControls() override;
    void WriteResetStatus() override;
    bool ReloadChoices(bool keepChosen, QString* error) override;
    bool LoadList(QString* error) override;
    bool ListBeingRead(std::function<void()> arrived) override;
    bool ListReadAsideOnly() const override;
    bool StartListRead() override;
    void ListAwaited() override;
    bool ListReadOutstanding() const override;
    FormKeeping KeepListState() const override;
    // A search whose result a refresh could not show from the rows it read runs again.
    void AfterRefresh() override;

private:
    // Sets the unsaved flag and shows the form's new state.
    void MarkChanged();
    // Whether the list's model holds every profile as the file holds it (the rows the page's
    // connection changed taken in first).
    bool HoldsEveryProfile();
    // The model takes in the rows the page's connection reported changed (toldFrom: see
    // ProfileListCatchUp), unless the read would wait for a worker (its flush or
    // commit, on the connection or on a file another connection's unit keeps with its own:
    // AsideSyncedTransaction::ReadWaits), so the rows are taken in a moment later,
    // and until then the held rows do not count as the file's (false).
    bool CatchUp(qint64 toldFrom = -1, qint64 toldTo = -1);
    // After a change that the page wrote: the model takes in the rows changed meanwhile
    // (and, without a mark, those the page wrote, read again). With the connection's mark
    // taken before the page's own write (ToldFrom), the rows of that write are the page's,
    // put into the model by the page itself; with toldTo (Marks().ReportedRows() right after
    // that write) only those, not what others wrote after it, before the page was told (a
    // change whose commit a worker made).
    void ChangesTold();
    void ChangesTold(const Database::ChangeMark& before, qint64 toldTo = -1);
    // The connection's mark just before a write of the page: the transaction of another
    // owner that keeps the file has ended first, so that what it wrote is not the page's.
    static Database::ChangeMark ToldFrom();
    // The mark a read of every profile aside begins with (none within a transaction of the
    // connection, whose rows the read would not see).
    static Database::ChangeMark ReadAheadMark();
    // The ten text fields of the form, in their fixed order.
    QList<TextField*> FormFields() const;
    // The labels of the chosen rows of the form's list choice.
    QSet<QString> ChosenLists() const;
    // Chooses exactly the lists with an OK entry in subscriptions, and takes that choice
    // as the one the form shows as stored.
    void ShowSubscribedLists(const QString& subscriptions);
    // Fills the form's fields, language, status and lists with a profile as stored, and
    // takes it as what the form shows (m_shown).
    void FillForm(const QStringList& texts, const QString& language, const QString& status,
                  const QString& subscriptions);
    // The note after a save whose edits replaced what another task had stored meanwhile in
    // the given columns (RecordWrites::WrittenProfile::overridden).
    void TellOverridden(const QStringList& columns);
    // The end of a save's commit (AsideCommit): the held row takes what was written and the
    // status line says so, or the save failed and the form may be saved again.
    void SaveCommitted(const QString& key, const RecordWrites::WrittenProfile& written, const QString& saveTime,
                       bool committed, const QString& failure);
    // The end of a deletion's committed commit: the rows of the addresses go (before: the
    // connection's mark before the write), the row noted is selected, the line says so,
    // unless a profile was chosen meanwhile (chosenBefore: the one chosen as it began).
    void ProfilesDeleted(const QStringList& addresses, const Database::ChangeMark& before, int noted,
                         const QString& chosenBefore);
    // The profile as the form showed it when it was filled (or last saved): a save writes
    // only what the user changed against it (RecordWrites::WriteProfile).
    std::optional<RecordWrites::ShownProfile> m_shown;
    // The lists the form showed as subscribed when it was filled, moved with the labels
    // since: a save writes only the difference of the choice to these (records/ListChoice).
    QSet<QString> m_shownLists;
    // "Edit the selected record or choose another one." in the line's blue.
    void ShowEditHint();
    // Set by the refresh after a task (RefreshAside, which reads the list anew): the list
    // that refresh loads keeps the search it showed.
    bool m_keepSearch = false;
    const UserProfilesPageControls& ui;
    ProfileFormLabels* m_labels;
    ProfileTasks* m_tasks;
    ProfileSearchPanel* m_searchPanel;
    // While a long list is ordered aside, the status line holds the wait notice; this is
    // what it held before, given back when the order arrives.
    bool m_sortNoticeShown = false;
    QString m_statusBeforeSort;
    // Takes in the rows that other work on the page's connection changed (a send's quality,
    // a self-service run, the clean-up), a moment after the first of them, so that the
    // list shows them and the held rows stay current.
    QTimer* m_catchUp = nullptr;
    int m_catchUpsPutOff = 0;  // in a row, while a worker shared the table
    // Takes in what other connections and processes commit to the file.
    ProfileListFollow* m_follow = nullptr;
};
