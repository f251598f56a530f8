#pragma once
// The message editor panel of the Mailings, Templates and Scheduler pages: subject and
// body fields with their placeholder menus, the body panel switch, the HTML format bar,
// the attachment list with its staging folder, the editing hints, and the load of a
// stored template into the form. Each host (a page,
// an editor window) makes one with its own members (EditorPanel::Members) and binds it
// (Bind): the panel's handlers are named after its controls without the host's prefix
// ("TFSubject_TextChange" handles "Tab2TFSubject" on the mailings page), so the host
// declares none of them.
//
// Every edit sets the page's unsaved flag in DBStatus and repaints the page's sign.
#include "contenttools/MailingForm.h"
#include "contenttools/PlaceholderMenus.h"
#include "widgets/TaskMenus.h"
#include "windowing/ControlTable.h"
#include "settings/AppState.h"
#include "widgets/Controls.h"
#include "widgets/MyTextArea.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QMimeData;
struct MailingSourceForm;

// The panel's members for the controls of a host's generated struct whose names carry the
// host's prefix ("Tab7TPMailBodies"; none in an editor window), with its subject field, the
// prefix and the host's form as the panel's; the host adds what is its own.
#define ONDR_PANEL_MEMBERS(ui, tab, subjectField, mailingForm)                                           \
    [&] {                                                                                                 \
        EditorPanel::Members members;                                                                     \
        members.prefix = QStringLiteral(#tab);                                                            \
        members.form = (mailingForm);                                                                     \
        members.subject = (subjectField);                                                                 \
        members.bodies = (ui).tab##TPMailBodies;                                                          \
        members.bodyText = (ui).tab##TAMessageBodyText;                                                   \
        members.bodyHtml = (ui).tab##TAMessageBodyHTML;                                                   \
        members.status = (ui).tab##STStatus;                                                              \
        members.sign = (ui).tab##CSignForm;                                                               \
        members.attachments = (ui).tab##LBAttachments;                                                    \
        members.attachmentsAdd = (ui).tab##BBAttachmentsAdd;                                              \
        members.attachmentsDelete = (ui).tab##BBAttachmentsDelete;                                        \
        members.assistant = (ui).tab##BBFormatHTMLMailingAssistant;                                       \
        return members;                                                                                   \
    }()

class EditorPanel : public QObject {
    Q_OBJECT
public:
    struct Members {
        QString prefix;  // "Tab2", "Tab7", "Tab8": the host's prefix of the panel's control names
        // The form the body helpers and the HTML mailing editor reach the panel's fields by.
        MailingForm form = MailingForm::MailingsPage;
        TextField* subject = nullptr;
        TabPanel* bodies = nullptr;
        MyTextArea* bodyText = nullptr;
        MyTextArea* bodyHtml = nullptr;
        Label* status = nullptr;
        Canvas* sign = nullptr;
        Listbox* attachments = nullptr;
        BevelButton* attachmentsAdd = nullptr;
        BevelButton* attachmentsDelete = nullptr;
        BevelButton* assistant = nullptr;
        QString unsavedKey;     // "UnsavedActionsTabMailing", ...
        QString stagingFolder;  // absolute path of the page's attachment folder
        QString attachmentHint;
        PlaceholderMenus::SubjectList subjectList = PlaceholderMenus::SubjectList::A;
        // Pages 7 and 8: menus act only on enabled fields, drops only on an enabled list.
        bool onlyWhileEnabled = false;
        // The HTML page switch enables the bar only while this is enabled (none: always).
        QWidget* htmlSwitchGate = nullptr;
        // The hints of the fields show only while this list has a selected row (none: always).
        Listbox* hintGate = nullptr;
        // The hint of the subject field and body panel ("": the main window's text).
        QString fieldHint;
        // The note after a file that could not be staged ("": the panel's own text).
        QString copyFailedNote;
        // Runs after every edit has set the unsaved flag (none: the sign is repainted), for
        // a form that decides its state outside the sign's painting.
        std::function<void()> changed;
        // The editor windows: a new selection in the attachment list counts as an edit.
        bool selectionIsEdit = false;
    };

    EditorPanel(const Members& members, Dictionary& dbStatus, QObject* page);

    // The open-file dialog of the add button (parent, initial folder -> file or "").
    // Tests install their own; an empty chooser restores the dialog.
    using FileChooser = std::function<QString(QWidget*, const QString&)>;
    static void SetFileChooser(FileChooser chooser);
    // The HTML mailing editor: opens one for the form that opens it and calls closed when
    // it closes. Until one is installed the assistant buttons stay disabled.
    using AssistantOpener = std::function<void(MailingForm origin, std::function<void()> closed)>;
    static void SetAssistantOpener(AssistantOpener opener);

    const Members& members() const { return m; }

    // Binds the panel's handlers to the host's controls (the members' prefix before each
    // name; the subject field under the host's own name). Returns the handlers that found
    // no control. Called once the host's table was applied, before its own handlers are
    // bound, so the panel's open handlers run first.
    QStringList Bind(ControlRegistry& registry);

    // ---- Fields --------------------------------------------------------------------------
    void MarkChanged();
    bool BuildSubjectMenu(QMenu* menu) const;
    bool BuildBodyMenu(QMenu* menu) const;
    bool SubjectChosen(QAction* item);
    bool BodyChosen(MyTextArea* field, QAction* item);
    void FieldHintEnter();
    void FieldHintExit();

    // ---- Attachments ----------------------------------------------------------------------
    void Dropped(const QMimeData* data);
    void DeleteSelected();
    void SelectionChanged();
    void AttachmentHintEnter();
    void AttachmentHintExit();
    // Takes one file as a drop or the add button does (notes, replace question, copy). A
    // system file (PackedAttachments::IsSystemFileName) is refused with a note: no save
    // or send would take it along.
    void TakeFile(const QString& path);
    // The list made anew from the files of folder, in name order; system files stay in
    // the folder without a row.
    static void ListFolder(Listbox* list, const QString& folder);

    // ---- Template load ---------------------------------------------------------------------
    enum class TemplateLoad {
        NotLoaded,  // no template chosen, or the question answered "Cancel" (the choice cleared)
        Loaded,     // subject, bodies, staged files and list are the template's
        Failed,     // gone, unreadable or not unpackable: the form as it was, the choice cleared
    };
    // Loads the template chosen in popup into the form: a form with content asks first;
    // the template is read and its attachments unpacked aside, and only when both worked
    // are subject, bodies, the staged files and the list replaced and the form marked
    // changed. The host shows its own notice of a failure, which is logged.
    TemplateLoad LoadTemplate(PopupMenu* popup);

    // ---- Link check and preview ------------------------------------------------------------
    // The two tasks every mailing form's task menu ends with: the link check, then the
    // preview. A host whose menu holds nothing else shows their rows; a host with tasks
    // of its own gives them ids of its own table and runs them through RunFormTask.
    enum class FormTask { CheckLinks, SendPreview };
    // A row's handler runs its task on the form; true when the task did its work (links
    // found, the preview started).
    using FormTaskRow = TaskMenus::Row<FormTask, bool (*)(const MailingSourceForm& form)>;
    static QList<FormTaskRow> FormTaskRows();
    static QString FormTaskCaption(FormTask task);
    // Runs the task on the form as it stands, unsaved edits included, with the files staged
    // in folder and the notices within owner; busy (none: only the send starter's test)
    // refuses a preview as another running task. True when the task did its work.
    bool RunFormTask(FormTask task, const QString& folder, QWidget* owner, std::function<bool()> busy = {}) const;

    // ---- Format bar -----------------------------------------------------------------------
    // After the page's form was reset (its fields emptied and disabled): the format bar
    // and its captions go off with it until a record is shown and its HTML page chosen.
    void FormCleared();

    // Text in place of a field's selection (at the cursor when none), as typing does.
    static void InsertIntoField(QWidget* field, const QString& text);

public Q_SLOTS:
    // The handlers of the panel's controls; each host's prefix goes before the name.
    void TFSubject_TextChange(TextField* control);
    bool TFSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y);
    bool TFSubject_ContextualMenuAction(TextField* control, QAction* item);
    void TFSubject_MouseEnter(TextField* control);
    void TFSubject_MouseExit(TextField* control);
    void TPMailBodies_Change(TabPanel* control);
    void TPMailBodies_MouseEnter(TabPanel* control);
    void TPMailBodies_MouseExit(TabPanel* control);
    void TAMessageBodyText_TextChange(MyTextArea* control);
    bool TAMessageBodyText_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TAMessageBodyText_ContextualMenuAction(MyTextArea* control, QAction* item);
    void TAMessageBodyHTML_TextChange(MyTextArea* control);
    bool TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TAMessageBodyHTML_ContextualMenuAction(MyTextArea* control, QAction* item);
    void LBAttachments_Open(Listbox* control);
    void LBAttachments_Change(Listbox* control);
    void LBAttachments_DropObject(Listbox* control, const QMimeData* item, int action);
    void LBAttachments_MouseEnter(Listbox* control);
    void LBAttachments_MouseExit(Listbox* control);
    void BBAttachmentsAdd_Action(BevelButton* control);
    void BBAttachmentsDelete_Action(BevelButton* control);
    void BBFormatHTMLMenu_Open(BevelButton* control);
    void BBFormatHTMLMenu_Action(BevelButton* control, QAction* item);
    void BBFormatFonts_Open(BevelButton* control);
    void BBFormatFonts_Action(BevelButton* control, QAction* item);
    void BBFormatInsertList_Action(BevelButton* control);
    void BBFormatInsertTable_Action(BevelButton* control);
    void BBFormatInsertLink_Action(BevelButton* control);
    void BBFormatInsertImage_Action(BevelButton* control);
    void BBFormatColours_Action(BevelButton* control);
    void BBFormatHTMLStructure_Action(BevelButton* control);
    void BBFormatImportHTMLFile_Action(BevelButton* control);
    void BBFormatHTMLMailingAssistant_Action(BevelButton* control);
    void BBPreviewHTML_Action(BevelButton* control);

private:
    QWidget* Window() const;
    // Replaces the staged file of another letter case (or the same name) with path.
    void ReplaceStaged(const QString& path, const QString& staged, const QString& name);
    void CopyFailed(const QString& name) const;
    // Subject, a body or an attachment row holds something.
    bool HoldsContent() const;
    // The unpacked files of a template moved into the emptied staging folder.
    void StageUnpacked(const QString& folder);
    bool HintsAllowed() const;
    // The format bar writes only into an HTML field the user can edit.
    bool HtmlEditable() const { return m.bodyHtml && m.bodyHtml->isEnabled(); }
    void Note(const QString& message) const;
    int RowOfName(const QString& name) const;
    void SetRow(int row, const QString& name, qint64 bytes);

    Members m;
    Dictionary& m_dbStatus;
};
