#pragma once
// The language editor: the window in which the user writes a new language (a label,
// the subject and body of the six system mails, four self-service error texts), checks
// the links of a mail, sends a mail as a preview and stores the language.
//
//   WAddLanguage::instance()->show();   // the open editor with its content, or a new one
//
// What the editor asks of the main window (the refresh after a save, the preview run and
// the link check) comes through Links, which the languages page installs.
#include "dialogs/AddLanguageControls.h"
#include "database/AsideCommit.h"
#include "platform/Localized.h"
#include "widgets/TaskMenus.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class WAddLanguage : public QWidget {
    Q_OBJECT
public:
    struct Links {
        // A language was stored: the main window's lists take it in.
        std::function<void(const QString& label)> languageAdded;
        // The preview of one mail (text body only) to the administrator; extraBusy holds
        // while the editor's own condition refuses it.
        std::function<void(const QString& subject, const QString& body, QWidget* owner,
                           std::function<bool()> extraBusy)>
            sendPreview;
        // The link check of one body.
        std::function<void(const QString& body, QWidget* owner)> checkLinks;
        // Whether the self-service watch timer is on (a preview waits for it).
        std::function<bool()> selfServiceWatchOn;
    };
    static void SetLinks(Links links);

    // The open editor, or a new one (built and filled, not shown).
    static WAddLanguage* instance();
    // The open editor, or null.
    static WAddLanguage* IfOpen();

    ONDR_SAY_MEMBER(WAddLanguage, SayTitle, "Ondrelo | Add Language")
    ONDR_SAY_MEMBER(WAddLanguage, SayStatusExistingRecord, "There already exists a language using the same label.")
    ONDR_SAY_MEMBER(WAddLanguage, SayInfoTextEditField, "Open text edit field's context menu for options.")

    bool FlagRecordSaved = false;
    bool FlagUnsavedModifications = false;

    const AddLanguageControls& ui() const { return m_ui; }

    // The sixteen text fields in the column order of the Languages table.
    QList<QWidget*> TextFields() const;
    // The subject field and body area of a mail page (0..5); null for "Exceptions".
    TextField* SubjectOfPage(int page) const;
    MyTextArea* BodyOfPage(int page) const;
    // Whether the label and the twelve subjects and bodies hold text.
    bool FormComplete() const;
    // The colour the form sign shows.
    QColor SignColour() const;

public Q_SLOTS:
    void TFRecordLabel_TextChange(TextField* control);
    void STRecordLabel_MouseExit(Label* control);
    void STRecordLabel_MouseEnter(Label* control);
    void BBAddRecord_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
    void TPSystemMails_MouseExit(TabPanel* control);
    void TPSystemMails_MouseEnter(TabPanel* control);
    void TFRecordOptOutRequestSubject_TextChange(TextField* control);
    bool TFRecordOptOutRequestSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool TFRecordOptOutRequestSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool TARecordOptOutRequestBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TARecordOptOutRequestBody_TextChange(MyTextArea* control);
    bool TARecordOptOutRequestBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    void TFRecordGoodbyeSubject_TextChange(TextField* control);
    bool TFRecordGoodbyeSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool TFRecordGoodbyeSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    void TARecordGoodbyeBody_TextChange(MyTextArea* control);
    bool TARecordGoodbyeBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TARecordGoodbyeBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TFRecordSystemSubject_TextChange(TextField* control);
    bool TFRecordSystemSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool TFRecordSystemSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    void TARecordSystemBody_TextChange(MyTextArea* control);
    bool TARecordSystemBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TARecordSystemBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TARecordWelcomeBody_TextChange(MyTextArea* control);
    bool TARecordWelcomeBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TARecordWelcomeBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TFRecordWelcomeSubject_TextChange(TextField* control);
    bool TFRecordWelcomeSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool TFRecordWelcomeSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool TARecordOptInRequestBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TARecordOptInRequestBody_TextChange(MyTextArea* control);
    bool TARecordOptInRequestBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    void TFRecordOptInRequestSubject_TextChange(TextField* control);
    bool TFRecordOptInRequestSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool TFRecordOptInRequestSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    void TARecordProfileDataBody_TextChange(MyTextArea* control);
    bool TARecordProfileDataBody_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TARecordProfileDataBody_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TFRecordProfileDataSubject_TextChange(TextField* control);
    bool TFRecordProfileDataSubject_ContextualMenuAction(TextField* control, QAction* item);
    bool TFRecordProfileDataSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    void TFRecordErrorProfileAccessDisabled_TextChange(TextField* control);
    void TFRecordErrorNoProfileFound_TextChange(TextField* control);
    void TFRecordErrorNoMatchingMailingList_TextChange(TextField* control);
    void TFRecordErrorIllogicalAction_TextChange(TextField* control);
    void CSignForm_Paint(Canvas* control, QPainter& g);
    void BBTasks_Open(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);

public:
    // The tasks of the task menu on the mail of the tab shown (page): its links checked, or
    // the mail sent as a preview.
    enum class Task { CheckLinks, SendPreview };
    using TaskRow = TaskMenus::Row<Task, void (WAddLanguage::*)(int page)>;
    static QList<TaskRow> TaskRows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WAddLanguage();
    // Fills the sixteen fields with the default texts of the settings.
    void FillDefaults();
    // Every edit: the form counts as changed and the sign follows at once.
    void Changed();
    // Save and tasks enabled exactly while the form is complete; the status line emptied.
    void FollowSign();
    // The menu of one subject or body field, and the insertion of the chosen token.
    bool BuildMenu(QWidget* field, QMenu* menu);
    bool Insert(QWidget* field, QAction* item);
    void ShowStatus(const QString& text, const QColor& colour);
    void Note(const QString& headline, const QString& message);
    void CheckLinks(int page);
    void SendPreview(int page);
    // False when the language was not stored; true once it is written and its commit under
    // way (Added tells its end), or while it waits for the way to its file (Store follows).
    bool Save();
    // Stores the language once nothing holds the way to its file; false when it was not.
    bool Store(const QString& label);
    // The language could not be stored: logged with why, and the save may be tried again.
    void Failed(const QString& error);
    // The end of the language's commit (AsideCommit::StartUnit): the page shows the language and the
    // editor closes.
    void Added(const QString& label, bool committed, const QString& failure);

    QWidget* m_form;
    ControlRegistry m_controls;
    AddLanguageControls m_ui;
    bool m_shownOnce = false;
    QPointer<QObject> m_awaited;     // the save's wait for the way to the languages' file
    QPointer<AsideCommit> m_commit;  // the language's commit while it is under way
    bool m_closeWhenTold = false;  // a close waits for the commit's end
};
