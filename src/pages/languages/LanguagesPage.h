#pragma once
// The languages page of the main window: its controls (the table LanguagesPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
//
// The form edits one language: its label and sixteen texts on the system-mail panel (a
// subject and a body for each of six system mails, four error texts). Every edit marks
// the form unsaved and decides the form sign at once (pages/FormSign.h); every text
// has a preset button, and the subjects and bodies have placeholder menus. The task
// menu makes the language the default one, checks the links of the shown mail and
// sends it to the administrator as a preview.
#include "pages/RecordPages.h"
#include "platform/Localized.h"
#include "widgets/TaskMenus.h"
#include "pages/languages/LanguagesPageControls.h"

#include <optional>

class LanguagesPage : public RecordPage {
    Q_OBJECT
public:
    LanguagesPage(const LanguagesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    // Record list and form (pages/RecordPages.h).
    MainPage PageId() const override { return MainPage::Languages; }
    Listbox* RecordList() const override { return ui.Tab6LBRecords; }
    QString RowKey(int row) const override;
    QString KeyField() const override;
    QString UnsavedFlag() const override;
    bool ShowRecord(const QString& key) override;
    // What ShowRecord reads (the language on the window's thread, its share of the profiles
    // aside, which counts what is committed), and the line that says to wait for it.
    QList<const Database*> ShowReads() const override;
    // A new label or a deletion moves into the profiles and scheduled mailings, in one unit.
    QList<const Database*> Writes() const override;
    Label* StatusLine() const override { return ui.Tab6STStatus; }
    bool StepsUnderWay() const override { return m_saveInSteps && m_saveInSteps->Running(); }
    void RenderFormState() override;

    // A deletion or a saved new label still being written over the profiles in steps
    // (pages/languages/LanguageChangeUnderWay.cpp): the quit's line that says what it is and
    // what aborting it does; empty when none runs. Until its commit has begun it can be
    // aborted: the stop takes it back (the language stays as it was) and tells no one. Once
    // its commit is on its way the stop lets it end as stored. The log says which.
    bool ChangeUnderWay() const { return StepsUnderWay(); }
    bool ChangeAbortable() const;
    QString ChangeUnderWayLine() const;
    void StopChangeUnderWay();
    // The quit's question that offered to abort the change went by itself.
    void NoteQuitQuestionOutlived();

    // The status line after a deletion that failed (its transaction was rolled back), with
    // the engine's reason.
    ONDR_SAY_MEMBER(LanguagesPage, SayDeletionFailed,
                    "The language could not be deleted (%1). It stays, and its profiles and scheduled mailings keep "
                    "it.")

    SaveOutcome UpdateRecord() override;
    // Deletes the shown language after the user chose its replacement; false when
    // refused or cancelled, true once written and its commit under way (its end is shown).
    bool DeleteLanguageRecord();
    // A language the editor stored: its row in the list, the pages that offer languages.
    void LanguageAdded(const QString& label);

    // The tasks of the task button and the list's context menu: the selected language
    // marked as the default one, the links of the shown mail's body checked, the shown mail
    // sent as a preview.
    enum class Task { MarkDefaultLanguage, CheckLinks, SendPreview };
    // A task's handler is false when the task stopped early (a notice shown, nothing done).
    using TaskRow = TaskMenus::Row<Task, bool (LanguagesPage::*)()>;
    // The rows of both menus, in menu order.
    static QList<TaskRow> TaskRows();
    // Runs a task. True when the frame ran to its end (the stored record shown again),
    // false when it stopped early.
    bool ExecuteTab6BBTasks(Task task);
    // The links of a system mail's body, as the link check hands them over.
    static QStringList SystemMailLinks(const QString& body);
    // The menu entries of a subject or body field (kSeparator for a separator), empty for
    // a field without a menu.
    QStringList MenuEntries(const QWidget* field) const;
    // The subject field and body area of a panel page (0..5); null for "Exceptions" (6).
    TextField* SubjectOfPage(int page) const;
    MyTextArea* BodyOfPage(int page) const;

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
    void Tab6TFRecordLabel_TextChange(TextField* control);
    void Tab6STRecordLabel_MouseExit(Label* control);
    void Tab6STRecordLabel_MouseEnter(Label* control);
    void Tab6CSignForm_Paint(Canvas* control, QPainter& g);
    void Tab6BBTasks_Open(BevelButton* control);
    void Tab6BBTasks_Action(BevelButton* control, QAction* item);
    // The twelve subject and body fields: change tracking, hover help, placeholder menus.
    void Tab6TFRecordOptInRequestSubject_TextChange(TextField* control);
    void Tab6TFRecordOptInRequestSubject_MouseEnter(TextField* control);
    void Tab6TFRecordOptInRequestSubject_MouseExit(TextField* control);
    bool Tab6TFRecordOptInRequestSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool Tab6TFRecordOptInRequestSubject_ContextualMenuAction(TextField* control, QAction* item);
    void Tab6TARecordOptInRequestBody_TextChange(MyTextArea* control);
    void Tab6TARecordOptInRequestBody_MouseEnter(MyTextArea* control);
    void Tab6TARecordOptInRequestBody_MouseExit(MyTextArea* control);
    bool Tab6TARecordOptInRequestBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool Tab6TARecordOptInRequestBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void Tab6TFRecordWelcomeSubject_TextChange(TextField* control);
    void Tab6TFRecordWelcomeSubject_MouseEnter(TextField* control);
    void Tab6TFRecordWelcomeSubject_MouseExit(TextField* control);
    bool Tab6TFRecordWelcomeSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool Tab6TFRecordWelcomeSubject_ContextualMenuAction(TextField* control, QAction* item);
    void Tab6TARecordWelcomeBody_TextChange(MyTextArea* control);
    void Tab6TARecordWelcomeBody_MouseEnter(MyTextArea* control);
    void Tab6TARecordWelcomeBody_MouseExit(MyTextArea* control);
    bool Tab6TARecordWelcomeBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool Tab6TARecordWelcomeBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void Tab6TFRecordProfileDataSubject_TextChange(TextField* control);
    void Tab6TFRecordProfileDataSubject_MouseEnter(TextField* control);
    void Tab6TFRecordProfileDataSubject_MouseExit(TextField* control);
    bool Tab6TFRecordProfileDataSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool Tab6TFRecordProfileDataSubject_ContextualMenuAction(TextField* control, QAction* item);
    void Tab6TARecordProfileDataBody_TextChange(MyTextArea* control);
    void Tab6TARecordProfileDataBody_MouseEnter(MyTextArea* control);
    void Tab6TARecordProfileDataBody_MouseExit(MyTextArea* control);
    bool Tab6TARecordProfileDataBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool Tab6TARecordProfileDataBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void Tab6TFRecordOptOutRequestSubject_TextChange(TextField* control);
    void Tab6TFRecordOptOutRequestSubject_MouseEnter(TextField* control);
    void Tab6TFRecordOptOutRequestSubject_MouseExit(TextField* control);
    bool Tab6TFRecordOptOutRequestSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool Tab6TFRecordOptOutRequestSubject_ContextualMenuAction(TextField* control, QAction* item);
    void Tab6TARecordOptOutRequestBody_TextChange(MyTextArea* control);
    void Tab6TARecordOptOutRequestBody_MouseEnter(MyTextArea* control);
    void Tab6TARecordOptOutRequestBody_MouseExit(MyTextArea* control);
    bool Tab6TARecordOptOutRequestBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool Tab6TARecordOptOutRequestBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void Tab6TFRecordGoodbyeSubject_TextChange(TextField* control);
    void Tab6TFRecordGoodbyeSubject_MouseEnter(TextField* control);
    void Tab6TFRecordGoodbyeSubject_MouseExit(TextField* control);
    bool Tab6TFRecordGoodbyeSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool Tab6TFRecordGoodbyeSubject_ContextualMenuAction(TextField* control, QAction* item);
    void Tab6TARecordGoodbyeBody_TextChange(MyTextArea* control);
    void Tab6TARecordGoodbyeBody_MouseEnter(MyTextArea* control);
    void Tab6TARecordGoodbyeBody_MouseExit(MyTextArea* control);
    bool Tab6TARecordGoodbyeBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool Tab6TARecordGoodbyeBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void Tab6TFRecordSystemSubject_TextChange(TextField* control);
    void Tab6TFRecordSystemSubject_MouseEnter(TextField* control);
    void Tab6TFRecordSystemSubject_MouseExit(TextField* control);
    bool Tab6TFRecordSystemSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool Tab6TFRecordSystemSubject_ContextualMenuAction(TextField* control, QAction* item);
    void Tab6TARecordSystemBody_TextChange(MyTextArea* control);
    void Tab6TARecordSystemBody_MouseEnter(MyTextArea* control);
    void Tab6TARecordSystemBody_MouseExit(MyTextArea* control);
    bool Tab6TARecordSystemBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool Tab6TARecordSystemBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    // The four error texts: change tracking only.
    void Tab6TFRecordErrorNoProfileFound_TextChange(TextField* control);
    void Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* control);
    void Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* control);
    void Tab6TFRecordErrorIllogicalAction_TextChange(TextField* control);
    // The sixteen preset buttons.
    void Tab6BBLoadDefaultOptInSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultOptInBody_Action(BevelButton* control);
    void Tab6BBLoadDefaultWelcomeSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultWelcomeBody_Action(BevelButton* control);
    void Tab6BBLoadDefaultProfileDataSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultProfileDataBody_Action(BevelButton* control);
    void Tab6BBLoadDefaultOptOutSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultOptOutBody_Action(BevelButton* control);
    void Tab6BBLoadDefaultGoodbyeSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultGoodbyeBody_Action(BevelButton* control);
    void Tab6BBLoadDefaultSystemSubject_Action(BevelButton* control);
    void Tab6BBLoadDefaultSystemBody_Action(BevelButton* control);
    void Tab6BBLoadDefaultErrorNoProfileFound_Action(BevelButton* control);
    void Tab6BBLoadDefaultErrorProfileAccessDisabled_Action(BevelButton* control);
    void Tab6BBLoadDefaultErrorNoMatchingMailingList_Action(BevelButton* control);
    void Tab6BBLoadDefaultErrorIllogicalAction_Action(BevelButton* control);

protected:
    void ClearFormControls() override;
    bool LoadList(QString* error) override;

private:
    // Shows the language's share of the profiles in the statistics line once counted aside.
    void CountProfiles(const QString& label);
    // The sixteen text controls, in the column order of the Languages table.
    QList<QWidget*> TextControls() const;
    // Every edit of the form: unsaved, and the sign decided at once.
    void MarkChanged();
    // Replaces the field's text by the setting's preset after the question.
    void LoadPreset(QWidget* field, const char* key);
    void FieldHintEnter(const QWidget* field);
    void FieldHintExit();
    bool BuildFieldMenu(const QWidget* field, QMenu* menu) const;
    bool FieldMenuChosen(QWidget* field, QAction* item);
    void ShowHint(const QString& text);
    // The tasks; false when the task stopped early (a notice shown, nothing done).
    bool MarkSelectedAsDefault() { return MarkDefaultLanguage(RecordPages::SelectedRow(ui.Tab6LBRecords)); }
    bool MarkDefaultLanguage(int row);
    // The end of the default mark's commit (AsideCommit::StartUnit): the task ends, or it failed.
    void MarkedDefault(bool committed, const QString& failure);
    // A task that ran through: the stored record shown again; stored: the status line says so.
    void TaskEnded(bool stored);
    // The end of a save's commit (AsideCommit::StartUnit): the row and the pages take what was written and
    // the status line says so, or the save failed and the form may be saved again.
    void SaveCommitted(const QString& key, const QString& label, bool committed, const QString& failure);
    // A Save whose change reaches every profile runs in steps (its end: SaveStepsEnded).
    SaveInSteps* m_saveInSteps = nullptr;
    // The end of a deletion's commit (AsideCommit::StartUnit): the pages follow and the next record is
    // shown, or nothing was deleted.
    // What a change in steps over the profiles (a new label, a deletion) holds until its end.
    QList<QWidget*> HeldInSteps() const;
    void LanguageDeleted(const QString& label, const QString& replacement, int noted, bool committed,
                         const QString& failure);
    // The profiles of a language and all profiles, counted aside while the page waits (its
    // form held); none when they could not be counted.
    struct LanguageReach {
        qint64 profiles = 0;
        qint64 all = 0;
    };
    std::optional<LanguageReach> ReachNow(const QString& label);
    // What a change in steps is while it runs: the label stored before, the new one (a
    // relabel) or the replacement (a deletion), the profiles of the language.
    struct UnderWay {
        QString from, to;
        qint64 profiles = 0;
        bool deletion = false;
    };
    UnderWay m_underWay;
    // The log line of a quit that reached the change under way: kept, or taken back.
    void LogQuitReached(bool kept, bool outlivedQuestion) const;
    bool CheckShownLinks();
    bool SendShownPreview();
    void Notice(const QString& headline, const QString& message);
    QWidget* Window() const;

    const LanguagesPageControls& ui;
};
