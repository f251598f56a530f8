#pragma once
// The template editor: the window in which the user writes a new mailing template (its
// label, default subject, text and HTML bodies and staged attachments) and stores it.
// At most one is open; it is not modal.
//
//   WAddTemplate* editor = WAddTemplate::instance();   // the open editor, or a new one
//   editor->show();
//
// Its controls are its own table (AddTemplate.controls) and the rows both mailing editors
// share (pages/MailingEditorWindow). The subject, bodies, format bar and attachment list
// are the message editor panel of the pages (pages/EditorPanel), here with the editor's
// staging folder Workspace/NewTemplate/Attachments and its own unsaved flag. The HTML
// body helpers reach the editor as MailingForm::TemplateEditor while it is open; the HTML
// mailing editor hands its result to the editor's MailingTarget, which goes when the
// editor closes.
//
// What the editor asks of the main window comes through Links, which the templates page
// installs.
#include "pages/SingleEditor.h"
#include "pages/templates/AddTemplateControls.h"
#include "platform/Localized.h"
#include "widgets/Controls.h"

#include <QWidget>
#include <functional>

// What the template editor asks of the main window (WAddTemplate::Links).
struct AddTemplateLinks {
    // A template was stored: the main window's lists take it in.
    std::function<void(const QString& label, const QString& subject, bool attachments)> templateAdded;
    // Whether the self-service watch timer is on (the editor's preview waits for it).
    std::function<bool()> selfServiceWatchOn;
};

// instance(), IfOpen(), SetLinks(), StagingFolder() and OpenTarget() (the receiver of the
// HTML mailing editor's result, registered for kForm by the templates page)
// come from SingleEditor.
class WAddTemplate : public SingleEditor<WAddTemplate, AddTemplateLinks> {
    Q_OBJECT
public:
    static constexpr const char* kWorkFolder = "NewTemplate";
    static constexpr MailingForm kForm = MailingForm::TemplateEditor;

    ONDR_SAY_MEMBER(WAddTemplate, SayTitle, "Ondrelo | Add Template")
    ONDR_SAY_MEMBER(WAddTemplate, SayStatusExistingRecord, "There already exists a template using the same label.")
    ONDR_SAY_MEMBER(WAddTemplate, SayInfoTextEditField, "Open element's context menu for options.")
    ONDR_SAY_MEMBER(WAddTemplate, SayInfoAttachments, "Buttons for file operations, drag && drop supported.")
    ONDR_SAY_MEMBER(WAddTemplate, SayAttachmentNotAdded, "The file could not be added as an attachment.")

    // The editor's own controls; those both editors hold are in form().
    const AddTemplateControls& ui() const { return m_ui; }

    // Label and subject filled and at least one body.
    bool FormComplete() const override;

public Q_SLOTS:
    void BBAddRecord_Action(BevelButton* control);
    void TFRecordLabel_TextChange(TextField* control);
    void BBTasks_Open(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);

private:
    friend class SingleEditor<WAddTemplate, AddTemplateLinks>;
    WAddTemplate();
    bool Save();

    AddTemplateControls m_ui;
};
