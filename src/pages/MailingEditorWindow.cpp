/*
 * Runs an editor window from its making to its close, around the unsaved flag in m_state that it
 * shares with the panel. An edit reaches Changed, which sets the flag and lets the buttons and the
 * sign follow FormComplete. A store goes through StoreAside to a callback that either refuses it
 * or closes the window. Cancel, a finished store and a close by the user all end in closeEvent,
 * which weighs the flag, FlagRecordSaved and m_commit before it cleans up. A subclass fills
 * m_shared first, then uses PanelMembers, MakePanel and Opened in that order.
 */
#include "pages/MailingEditorWindow.h"

#include "bodyhelpers/BodyBlocks.h"
#include "dialogs/AddWindowSave.h"
#include "dialogs/WindowForm.h"
#include "pages/FormSign.h"
#include "pages/PanelMailingTarget.h"
#include "pages/RecordPages.h"
#include "database/AsideCommit.h"
#include "codecs/PackedAttachments.h"
#include "storage/MyLog.h"
#include "texts/SayProject.h"
#include "widgets/EscapeCloses.h"

#include <QCloseEvent>
#include <QDir>
#include <QSignalBlocker>

#include <utility>

namespace {
const QColor kSignGreen(178, 243, 226);
const QColor kSignRed(255, 112, 112);
const QColor kRed(255, 0, 0);
const QColor kProgress(0, 153, 114);
const QString kUnsavedKey = QStringLiteral("FlagUnsavedModifications");
}  // namespace

namespace {
// Where the shared rows join the group box's focus order: after the window's own controls.
int SharedTabBase(const QList<ControlSpec>& ownControls) {
    // Starts at -1 so that a table without GB1 rows gives 0; GB1 rows with tab indexes 0, 4 and 1
    // give 5, whatever their order.
    int last = -1;
    for (const ControlSpec& row : ownControls)
        if (qstrcmp(row.parent, "GB1") == 0) last = qMax(last, row.tabIndex);
    return last + 1;
}
}  // namespace

// Members are initialised in the order the header declares them, so m_frame has to stay declared
// before m_controls, which is built on it.
MailingEditorWindow::MailingEditorWindow(const QString& name, MailingForm form, const QSize& designSize,
                                         const QString& title, const QString& stagingFolder)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_frame(WindowForm::Make(this, designSize, QColor(232, 232, 232), true)),
      m_controls(m_frame, designSize),
      m_form(form),
      m_stagingFolder(stagingFolder) {
    setObjectName(name);
    // An accepted close deletes the window, so it has to be made with new, and pointers to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    EscapeCloses::Install(this);
    setMaximumSize(32000, 32000);
    QDir().mkpath(m_stagingFolder);
    m_state.insert(kUnsavedKey, false);
}

// With five own rows and ownRowsFirst 2, rows 0 and 1 come first, then the shared rows, then rows
// 2 to 4.
QList<ControlSpec> MailingEditorWindow::EditorTable(const QList<ControlSpec>& ownControls, int ownRowsFirst) {
    return ownControls.mid(0, ownRowsFirst) +
           ControlTable::Fragment(MailingEditorControls::Table(), "GB1", SharedTabBase(ownControls)) +
           ownControls.mid(ownRowsFirst);
}

EditorPanel::Members MailingEditorWindow::PanelMembers(TextField* subject) {
    EditorPanel::Members m = ONDR_PANEL_MEMBERS(m_shared, , subject, m_form);
    m.unsavedKey = kUnsavedKey;
    m.stagingFolder = m_stagingFolder;
    m.subjectList = PlaceholderMenus::SubjectList::A;
    m.changed = [this] { Changed(); };
    m.selectionIsEdit = true;
    return m;
}

void MailingEditorWindow::MakePanel(const EditorPanel::Members& members) {
    m_shared.TPMailBodies->setCurrentIndex(0);
    m_panel = new EditorPanel(members, m_state, this);
    m_target = new PanelMailingTarget(members, this);
    m_panel->Bind(m_controls);
}

void MailingEditorWindow::Opened() {
    m_controls.RunOpenHandlers();
    // The HTML body helpers reach this form by its names while it is open.
    BodyBlocks::Register(ONDR_BODY_BLOCK(m_shared, , nullptr), m_form);
}

bool MailingEditorWindow::FlagUnsavedModifications() const { return m_state.value(kUnsavedKey).toBool(); }

QColor MailingEditorWindow::SignColour() const { return FormComplete() ? kSignGreen : kSignRed; }

void MailingEditorWindow::Changed() {
    m_state.insert(kUnsavedKey, true);
    // The buttons follow at once, also while the window is not on screen to paint.
    FollowSign();
    // Unlike update, repaint does not wait for the event loop: a visible sign asks SignColour for
    // its new colour within this call.
    m_shared.CSignForm->repaint();
}

void MailingEditorWindow::FollowSign() {
    // A store whose commit waits for the disk keeps Add off and its progress text.
    if (m_commit && m_commit->Pending()) return;
    const bool complete = FormComplete();
    m_shared.BBTasks->setEnabled(complete);
    m_shared.BBAddRecord->setEnabled(complete);
    // A refusal in the status line stays readable until this runs, normally at the next edit.
    if (!m_shared.STStatus->text().isEmpty()) m_shared.STStatus->clear();
}

void MailingEditorWindow::ShowStatus(const QString& text, const QColor& colour) {
    RecordPages::SetTextColour(m_shared.STStatus, colour);
    m_shared.STStatus->setText(text);
}

// Both controls are repainted directly because the writes that follow hold up the event loop, and
// a queued paint would come only after them.
void MailingEditorWindow::ShowSaving() {
    m_shared.BBAddRecord->setEnabled(false);
    m_shared.BBAddRecord->repaint();
    ShowStatus(SayProject::StatusAddingRecord(), kProgress);
    m_shared.STStatus->repaint();
}

void MailingEditorWindow::Refused(const QString& text) {
    ShowStatus(text, kRed);
    // Enabled here and not through FollowSign, which would clear the text just shown.
    m_shared.BBAddRecord->setEnabled(true);
}

bool MailingEditorWindow::StoreAside(Database& db, const QString& operation,
                                     const std::function<bool(QString* error)>& writes, std::function<void()> stored) {
    QString error;
    QString failure;
    // The writes lambda refers to the local error, so it may run only during Start; the callback
    // outlives this call and therefore holds its own copies of operation and stored.
    m_commit = AsideCommit::Start(
        db, [&] { return writes(&error); },
        [this, operation, stored = std::move(stored)](bool committed, const QString& why) {
            if (!committed) {
                // The unsaved flag is left set, so the input still counts as unsaved and can be
                // stored again.
                StoreFailed(operation, why);
                // The close given meanwhile comes now, asking about the input it would drop.
                if (std::exchange(m_closeWhenTold, false)) close();
                return;
            }
            if (stored) stored();
            // Has to be set before close(): the unsaved flag is still true here, and closeEvent
            // would otherwise ask about a record already stored.
            FlagRecordSaved = true;
            m_closeWhenTold = false;  // it closes now
            close();
        },
        this, &failure);
    if (m_commit) return true;
    // The writes' own error comes first; when they gave none, the reason reported by Start is
    // logged.
    StoreFailed(operation, error.isEmpty() ? failure : error);
    return false;
}

// The error's details go to the log only; the user sees the general text.
void MailingEditorWindow::StoreFailed(const QString& operation, const QString& error) {
    MyLog::Write(QStringLiteral("Error"), operation + QStringLiteral(": ") + error, false);
    Refused(SayProject::StatusRecordUpdateFailed());
}

void MailingEditorWindow::CSignForm_Paint(Canvas*, QPainter& g) { FormSign::Draw(g, SignColour()); }

void MailingEditorWindow::BBCancel_Action(BevelButton*) { close(); }

// The input counts as unsaved only with the flag set and the record not stored: true and not false
// asks, true and not true does not. When the close is held back, the return comes before any
// cleaning up, so the list and the staged files stay usable.
void MailingEditorWindow::closeEvent(QCloseEvent* event) {
    // A close while the store's commit is under way keeps the record: the window closes as
    // saved once the commit's end is told.
    if (!AddWindowSave::Closes(this, event, m_commit, FlagUnsavedModifications() && !FlagRecordSaved, m_closeWhenTold))
        return;
    CleanUp();
    BodyBlocks::Unregister(this);
    Forget();
    event->accept();
}

void MailingEditorWindow::CleanUp() {
    {
        // Keeps the list's signals from its handlers while the rows go, so that emptying it is not
        // taken for an edit.
        const QSignalBlocker blocker(m_shared.LBAttachments);
        m_shared.LBAttachments->setRowCount(0);
    }
    if (!PackedAttachments::EmptyFolder(m_stagingFolder))
        MyLog::Write(QStringLiteral("Warning"),
                     MailingForms::OpenerName(m_form) + QStringLiteral(": some staged attachments could not be removed."),
                     false);
}
