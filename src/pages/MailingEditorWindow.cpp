#include "pages/MailingEditorWindow.h"

#include "bodyhelpers/BodyBlocks.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WindowForm.h"
#include "pages/FormSign.h"
#include "pages/PanelMailingTarget.h"
#include "pages/RecordPages.h"
#include "platform/PackedAttachments.h"
#include "platform/gui/EventBinding.h"
#include "storage/MyLog.h"
#include "texts/SayProject.h"

#include <QCloseEvent>
#include <QDir>
#include <QSignalBlocker>

namespace {
const QColor kSignGreen(178, 243, 226);
const QColor kSignRed(255, 112, 112);
const QColor kRed(255, 0, 0);
const QColor kProgress(0, 153, 114);
const QString kUnsavedKey = QStringLiteral("FlagUnsavedModifications");
}  // namespace

MailingEditorWindow::MailingEditorWindow(const QString& name, const QSize& designSize,
                                         const QList<ControlSpec>& controls, const QString& title,
                                         const QString& stagingFolder)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_form(WindowForm::Make(this, designSize, QColor(232, 232, 232), true)),
      m_controls(m_form, designSize),
      m_name(name),
      m_stagingFolder(stagingFolder) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setMaximumSize(32000, 32000);
    ControlTable::Apply(m_controls, controls);
    ControlTable::ApplyFocusOrder(this);
    TPMailBodies()->setCurrentIndex(0);
    QDir().mkpath(m_stagingFolder);
    m_state.insert(kUnsavedKey, false);
}

EditorPanel::Members MailingEditorWindow::PanelMembers() {
    EditorPanel::Members m;
    m.windowName = m_name;
    m.subject = TFRecordSubject();
    m.bodies = TPMailBodies();
    m.bodyText = TAMessageBodyText();
    m.bodyHtml = TAMessageBodyHTML();
    m.status = STStatus();
    m.sign = CSignForm();
    m.attachments = LBAttachments();
    m.attachmentsAdd = BBAttachmentsAdd();
    m.attachmentsDelete = BBAttachmentsDelete();
    m.assistant = BBFormatHTMLMailingAssistant();
    m.unsavedKey = kUnsavedKey;
    m.stagingFolder = m_stagingFolder;
    m.subjectList = PlaceholderMenus::SubjectList::A;
    m.changed = [this] { Changed(); };
    m.selectionIsEdit = true;
    return m;
}

void MailingEditorWindow::MakePanel(const EditorPanel::Members& members) {
    m_panel = new EditorPanel(members, m_state, this);
    m_target = new PanelMailingTarget(members, this);
}

void MailingEditorWindow::BindHandlers() {
    m_unbound = m_panel->Bind(m_controls) + EventBinding::Bind(this, m_controls);
    m_controls.RunOpenHandlers();
    // The HTML body helpers reach this form by its names while it is open.
    BodyBlocks::Register(m_controls, m_name, QString());
}

bool MailingEditorWindow::FlagUnsavedModifications() const { return m_state.value(kUnsavedKey).toBool(); }

QColor MailingEditorWindow::SignColour() const { return FormComplete() ? kSignGreen : kSignRed; }

void MailingEditorWindow::Changed() {
    m_state.insert(kUnsavedKey, true);
    // The buttons follow at once, also while the window is not on screen to paint.
    FollowSign();
    CSignForm()->repaint();
}

void MailingEditorWindow::FollowSign() {
    const bool complete = FormComplete();
    BBTasks()->setEnabled(complete);
    BBAddRecord()->setEnabled(complete);
    if (!STStatus()->text().isEmpty()) STStatus()->clear();
}

void MailingEditorWindow::ShowStatus(const QString& text, const QColor& colour) {
    RecordPages::SetTextColour(STStatus(), colour);
    STStatus()->setText(text);
}

void MailingEditorWindow::ShowSaving() {
    BBAddRecord()->setEnabled(false);
    BBAddRecord()->repaint();
    ShowStatus(SayProject::StatusAddingRecord(), kProgress);
    STStatus()->repaint();
}

void MailingEditorWindow::Refused(const QString& text) {
    ShowStatus(text, kRed);
    BBAddRecord()->setEnabled(true);
}

void MailingEditorWindow::PaintSign(QPainter& g) const { FormSign::Draw(g, SignColour()); }

void MailingEditorWindow::closeEvent(QCloseEvent* event) {
    const bool forcedQuit = App().DataExchange.value(QStringLiteral("ForcedQuit"), false).toBool();
    if (!forcedQuit && FlagUnsavedModifications() && !FlagRecordSaved &&
        WGenericTwoButtonDialogue::instance()
                ->ShowMe(this, SayProject::WindowDiscardInputHeadline(), SayProject::WindowDiscardInputMessage(),
                         SayProject::ButtonDiscardInputYes(), SayProject::ButtonDiscardInputNo())
                .toInt() == 2) {
        event->ignore();
        return;
    }
    CleanUp();
    BodyBlocks::Unregister(this);
    Forget();
    event->accept();
}

void MailingEditorWindow::CleanUp() {
    {
        const QSignalBlocker blocker(LBAttachments());
        LBAttachments()->setRowCount(0);
    }
    if (!PackedAttachments::EmptyFolder(m_stagingFolder))
        MyLog::Write(QStringLiteral("Warning"),
                     m_name + QStringLiteral(": some staged attachments could not be removed."), false);
}
