#pragma once
// The scheduled-mailing editor: the window in which the user writes one new scheduled
// mailing (language, target list, send date rule, subject, bodies and staged
// attachments, optionally filled from a template) and stores it. At most one is open;
// it is not modal.
//
//   WAddScheduledMailing* editor = WAddScheduledMailing::instance();  // open one, or a new one
//   editor->show();
//
// Its controls are its own table (AddScheduledMailing.controls) and the rows both mailing
// editors share (pages/MailingEditorWindow). The subject, bodies, format bar and
// attachment list are the message editor panel of the pages (pages/EditorPanel) with the
// staging folder Workspace/NewScheduledMailing/Attachments. The HTML body helpers reach
// the editor as MailingForm::ScheduledMailingEditor while it is open. After a save the
// main window's scheduler page is reloaded.
#include "pages/SingleEditor.h"
#include "widgets/TaskMenus.h"
#include "pages/Page.h"
#include "pages/scheduler/AddScheduledMailingControls.h"
#include "platform/Localized.h"
#include "widgets/Controls.h"

#include <QWidget>

#include <functional>

// What the scheduled-mailing editor asks of the main window (WAddScheduledMailing::Links),
// installed by the scheduler page; while none is installed, nothing beyond the editor's own
// store happens.
struct AddScheduledMailingLinks {
    // A scheduled mailing was stored: the scheduler page reads its list anew.
    std::function<void()> scheduledMailingAdded;
    // The editor stored its mailing as a new template: the main window's pages take it
    // in (their lists and the mailings page's template pop-up).
    std::function<void()> templateAdded;
};

// instance(), IfOpen(), SetLinks(), StagingFolder() and OpenTarget() (the receiver of the
// HTML mailing editor's result while an editor is open) come from SingleEditor.
class WAddScheduledMailing : public SingleEditor<WAddScheduledMailing, AddScheduledMailingLinks> {
    Q_OBJECT
public:
    static constexpr const char* kWorkFolder = "NewScheduledMailing";
    static constexpr MailingForm kForm = MailingForm::ScheduledMailingEditor;
    // The labels of a table changed in the files (told by the scheduler page): its pop-up
    // is read anew, the chosen list or language kept while it exists or under its new
    // label when it moved; the template pop-up, which loads what it is given, shows no choice.
    void FollowLabels(const RecordPages::LabelsChanged& change);

    ONDR_SAY_MEMBER(WAddScheduledMailing, SayTitle, "Ondrelo | Add Scheduled Mailing")
    ONDR_SAY_MEMBER(WAddScheduledMailing, SayInfoTextEditField, "Open text edit field's context menu for options.")
    ONDR_SAY_MEMBER(WAddScheduledMailing, SayInfoAttachments, "Buttons for file operations, drag && drop supported.")
    ONDR_SAY_MEMBER(WAddScheduledMailing, SayTemplateNotLoaded, "The template could not be loaded.")

    // The editor's own controls; those both editors hold are in form().
    const AddScheduledMailingControls& ui() const { return m_ui; }

    // The tasks of the task menu: the form saved as a template, and the two tasks of
    // every mailing form (EditorPanel::FormTask). What a task did shows in its own window
    // or the status line; the menu has nothing to follow.
    enum class Task { SaveAsTemplate, CheckLinks, SendPreview };
    using TaskRow = TaskMenus::Row<Task, void (WAddScheduledMailing::*)()>;
    static QList<TaskRow> TaskRows();

    // Language, list, subject, one body and a complete date line.
    bool FormComplete() const override;
    // The send date code of the form ("5.3", "14"), "" while the chosen line is incomplete.
    QString FormTimeCode() const;

public Q_SLOTS:
    void BBAddRecord_Action(BevelButton* control);
    void PMMonth_Open(PopupMenu* control);
    void PMMonth_Change(PopupMenu* control);
    void PMDay_Open(PopupMenu* control);
    void PMDay_Change(PopupMenu* control);
    void PMDays_Open(PopupMenu* control);
    void PMDays_Change(PopupMenu* control);
    void RBRelativeDate_Action(RadioButton* control);
    void RBAbsoluteDate_Action(RadioButton* control);
    void PMMailingTemplate_Change(PopupMenu* control);
    void PMMailingTemplate_Open(PopupMenu* control);
    void PMMailingLanguage_Change(PopupMenu* control);
    void PMMailingLanguage_Open(PopupMenu* control);
    void BBTasks_Open(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);
    void PMMailingList_Change(PopupMenu* control);
    void PMMailingList_Open(PopupMenu* control);

private:
    friend class SingleEditor<WAddScheduledMailing, AddScheduledMailingLinks>;
    WAddScheduledMailing();
    bool Save();
    void SaveAsTemplate();
    void CheckFormLinks();
    void SendFormPreview();
    // The date line switched: the other line's pop-ups emptied and disabled.
    void SetDateMode(bool absolute);
    // The day lowered to fit the chosen month.
    void KeepDayValid();
    void FillLabels(PopupMenu* popup, Database& db, const QString& table);

    AddScheduledMailingControls m_ui;
};
