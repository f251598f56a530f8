/*
 * Runs the window in which a new mailing template is written, and stores it. The constructor
 * builds the controls and the message editor panel, and edits then come back through the handlers.
 * Saving goes through Save(), which checks the label, looks for a duplicate, packs the staged
 * files and hands the insert to StoreAside; once that has succeeded, TheLinks() tells the main
 * window. The task menu goes through the same panel and staging folder.
 */
#include "pages/templates/WAddTemplate.h"
#include "windowing/WindowBuild.h"

#include "bodyhelpers/BodyBlocks.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/EditorPanel.h"
#include "pages/PanelMailingTarget.h"
#include "pages/RecordPages.h"
#include "widgets/TaskMenus.h"
#include "pages/templates/TemplateLabel.h"
#include "platform/DateTimes.h"
#include "codecs/PackedAttachments.h"
#include "platform/Paths.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/SingleWindow.h"

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <utility>

namespace {
constexpr QSize kDesignSize(900, 406);
}  // namespace

WAddTemplate::WAddTemplate() : SingleEditor(QStringLiteral("WAddTemplate"), kDesignSize, SayTitle()) {
    const QList<ControlSpec>& own = AddTemplateControls::Table();
    // The panel is made in a callback because PanelMembers needs the subject field, which is in
    // m_ui only once the controls have been built.
    WindowBuild::Build(this, m_controls, EditorTable(own, int(own.size())), [&] {
        EditorPanel::Members m = PanelMembers(m_ui.TFRecordSubject);
        m.attachmentHint = SayInfoAttachments();
        m.fieldHint = SayInfoTextEditField();
        m.copyFailedNote = SayAttachmentNotAdded();
        MakePanel(m);
    }, m_shared, m_ui);
    Opened();
}

// Nothing is trimmed, so a lone space counts as filled. A label, a subject and only an HTML body
// give true; with both bodies empty the result is false. Whether the label is valid is left to
// Save().
bool WAddTemplate::FormComplete() const {
    return !m_ui.TFRecordLabel->text().isEmpty() && !m_ui.TFRecordSubject->text().isEmpty() &&
           (!m_shared.TAMessageBodyText->toPlainText().isEmpty() ||
            !m_shared.TAMessageBodyHTML->toPlainText().isEmpty());
}

// ---- Life cycle -------------------------------------------------------------------------

// ---- Fields -----------------------------------------------------------------------------

void WAddTemplate::TFRecordLabel_TextChange(TextField* control) {
    // Comes before Changed(), so that whatever follows the edit sees the label as KeepClean left
    // it.
    TemplateLabel::KeepClean(control);
    Changed();
}

// ---- Saving -----------------------------------------------------------------------------

void WAddTemplate::BBAddRecord_Action(BevelButton* /*control*/) {
    // Shown first, because the checks, the packing and the insert in Save() run before this
    // handler returns.
    ShowSaving();
    Save();
}

// False when the template was not stored; the editor then stays open with its input and
// its staged files.
bool WAddTemplate::Save() {
    RecordWrites::MailingValues values;
    values.label = m_ui.TFRecordLabel->text();
    if (!ValueForms::IsValidLabel(values.label)) {
        Refused(SayProject::StatusKeyFieldInvalidFormat());
        return false;
    }
    QString error;
    bool taken = false;
    const QString operation = QStringLiteral("Add template");
    // Holds error by reference, so it reports the text written by whichever call has just failed,
    // and returns false so that a caller can leave with its result.
    const auto failed = [this, &error, &operation] {
        StoreFailed(operation, error);
        return false;
    };
    // The return value only says whether the lookup worked; the answer is in taken. A failed
    // lookup must not pass for a free label.
    if (!RecordWrites::LabelTaken(App().DBMailingTemplates, QStringLiteral("Templates"), values.label, QString(), taken,
                                  &error))
        return failed();
    if (taken) {
        Refused(SayStatusExistingRecord());
        return false;
    }
    values.subject = m_ui.TFRecordSubject->text();
    values.bodyText = m_shared.TAMessageBodyText->Text();
    values.bodyHtml = m_shared.TAMessageBodyHTML->Text();
    values.saveTime = SqlDateTimeNow();
    // Packed in memory: no container file is left behind.
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(StagingFolder(), &error);
    // No value means that packing failed. A template without attachments still has a value, which
    // IsNone recognises below.
    if (!packed) return failed();
    // values must be complete here: the insert borrows it by reference, while the success callback
    // takes its own copy because the commit may end after Save() has returned.
    values.attachments = *packed;
    // Written now, committed by a worker: the page takes the template in once it is on the disk.
    return StoreAside(
        App().DBMailingTemplates, operation,
        [&](QString* failure) { return RecordWrites::InsertTemplate(App().DBMailingTemplates, values, failure); },
        [values] {
            // The mark on the page follows what was stored.
            if (TheLinks().templateAdded)
                TheLinks().templateAdded(values.label, values.subject, !PackedAttachments::IsNone(values.attachments));
        });
}

// ---- Tasks ------------------------------------------------------------------------------

void WAddTemplate::BBTasks_Open(BevelButton* control) {
    // These rows carry the FormTask ids that BBTasks_Action reads back, so both must keep to the
    // same enum.
    TaskMenus::Fill(control, EditorPanel::FormTaskRows());
}

void WAddTemplate::BBTasks_Action(BevelButton* control, QAction* item) {
    const auto task = TaskMenus::IdOf<EditorPanel::FormTask>(item);
    if (!task) return;
    // Disabled so that a second task can't be started from the button during the first; repaint()
    // draws this at once instead of waiting for the event loop.
    control->setEnabled(false);
    control->repaint();
    // A copy, so the task's callback doesn't depend on the links staying as they are. Without an
    // installed function the watch counts as off.
    const auto watchOn = TheLinks().selfServiceWatchOn;
    // What the task did shows in its own window; the menu has nothing to follow.
    (void)m_panel->RunFormTask(*task, StagingFolder(), this, [watchOn] { return watchOn && watchOn(); });
    control->setEnabled(true);
}
