/*
 * Drives the mail editor controls that a host page hands over: subject, text and HTML bodies,
 * attachment list and format bar. Control events arrive in thin handlers that pass to shared
 * methods, and edits end in MarkChanged, which sets the unsaved flag and tells the host.
 * Attachments are real files in a staging folder; each list row carries its file name as a tag, so
 * folder and list have to be changed together. Loading a template prepares everything in a
 * temporary folder before it touches the form. The code blocks widget signals while it changes
 * lists and fields itself, so that its own changes do not count as user edits.
 */
#include "pages/EditorPanel.h"

#include "bodyhelpers/HtmlBodyFunctions.h"
#include "contenttools/FormatBarMenus.h"
#include "contentwindows/WConditionalStatementTool.h"
#include "contentwindows/WPreviewHTML.h"
#include "dialogs/WGenericDialogues.h"
#include "mail/Placeholders.h"
#include "pages/MailingTasks.h"
#include "pages/RecordPages.h"
#include "widgets/FileDialogTitles.h"
#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "codecs/PackedAttachments.h"
#include "windowing/EventBinding.h"
#include "records/RecordQueries.h"
#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ShownTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>

namespace EditorPanelTexts {
// The default text of CopyFailed; a host's copyFailedNote takes its place when it is not empty.
ONDR_SAY(EditorPanel, SayCopyFailedMessage,
         "The file could not be copied into the attachments of the form. Please check that it can be read and that "
         "there is enough free disk space.")
ONDR_SAY(EditorPanel, SayDeleteFailedMessage,
         "The file could not be removed from the attachments of the form. Please check the permissions of the "
         "program's work folder.")
}  // namespace EditorPanelTexts

namespace {
const QColor kHintGrey(96, 96, 96);

// One chooser for all panels, created on first use. While it is empty, the add button opens Qt's
// file dialogue.
EditorPanel::FileChooser& Chooser() {
    static EditorPanel::FileChooser chooser;
    return chooser;
}
// Shared by all panels as well. While it is empty, there is no HTML mailing editor to open and the
// assistant button does nothing.
EditorPanel::AssistantOpener& Opener() {
    static EditorPanel::AssistantOpener opener;
    return opener;
}

// The action's text is the entry itself. SubjectChosen and BodyChosen later read it back, so the
// caption is also what gets inserted.
void FillMenu(QMenu* menu, const QStringList& entries) {
    for (const QString& entry : entries) {
        if (entry == PlaceholderMenus::kSeparator) menu->addSeparator();
        else menu->addAction(entry);
    }
}
}  // namespace

EditorPanel::EditorPanel(const Members& members, Dictionary& dbStatus, QObject* page)
    : QObject(page), m(members), m_dbStatus(dbStatus) {
    // The prefix keeps the names of several panels apart.
    setObjectName(members.prefix + QStringLiteral("EditorPanel"));
}

// Connects the handlers below by name: controls are looked up under the host's prefix, and the
// subject field is handed in under the name that its handlers start with.
QStringList EditorPanel::Bind(ControlRegistry& registry) {
    // Each host names its subject field in its own way ("Tab2TFSubject", "TFRecordSubject"):
    // it hands the field itself.
    QHash<QString, QWidget*> handed;
    if (m.subject) handed.insert(QStringLiteral("TFSubject"), m.subject);
    return EventBinding::BindUnder(this, registry, m.prefix, handed);
}

// ---- Handlers ----------------------------------------------------------------------------

void EditorPanel::TFSubject_TextChange(TextField* /*control*/) { MarkChanged(); }
// True reports the menu event as handled; the entries come from BuildSubjectMenu and the choice
// returns through the next handler.
bool EditorPanel::TFSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* menu, int /*x*/, int /*y*/) {
    return BuildSubjectMenu(menu);
}
bool EditorPanel::TFSubject_ContextualMenuAction(TextField* /*control*/, QAction* item) { return SubjectChosen(item); }
void EditorPanel::TFSubject_MouseEnter(TextField* /*control*/) { FieldHintEnter(); }
void EditorPanel::TFSubject_MouseExit(TextField* /*control*/) { FieldHintExit(); }
void EditorPanel::TPMailBodies_MouseEnter(TabPanel* /*control*/) { FieldHintEnter(); }
void EditorPanel::TPMailBodies_MouseExit(TabPanel* /*control*/) { FieldHintExit(); }
void EditorPanel::TAMessageBodyText_TextChange(MyTextArea* /*control*/) { MarkChanged(); }
bool EditorPanel::TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* menu, int /*x*/, int /*y*/) {
    return BuildBodyMenu(menu);
}
bool EditorPanel::TAMessageBodyText_ContextualMenuAction(MyTextArea* control, QAction* item) {
    return BodyChosen(control, item);
}
void EditorPanel::TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) { MarkChanged(); }
bool EditorPanel::TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* menu, int /*x*/, int /*y*/) {
    return BuildBodyMenu(menu);
}
bool EditorPanel::TAMessageBodyHTML_ContextualMenuAction(MyTextArea* control, QAction* item) {
    return BodyChosen(control, item);
}
// The delete button follows each selection change. Where the host treats the selection as part of
// the record, the change also counts as an edit, which is why code that alters rows blocks the
// list's signals first.
void EditorPanel::LBAttachments_Change(Listbox* /*control*/) {
    SelectionChanged();
    if (m.selectionIsEdit) MarkChanged();
}
void EditorPanel::LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* item, int /*action*/) { Dropped(item); }
void EditorPanel::LBAttachments_MouseEnter(Listbox* /*control*/) { AttachmentHintEnter(); }
void EditorPanel::LBAttachments_MouseExit(Listbox* /*control*/) { AttachmentHintExit(); }
void EditorPanel::BBAttachmentsDelete_Action(BevelButton* /*control*/) { DeleteSelected(); }

// Static, so it changes the behaviour of all panels at once; an empty function brings back the
// file dialogue.
void EditorPanel::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }
void EditorPanel::SetAssistantOpener(AssistantOpener opener) { Opener() = std::move(opener); }

// Owner for the dialogues, taken from the subject field; without that field they get a null owner.
QWidget* EditorPanel::Window() const { return m.subject ? m.subject->window() : nullptr; }

// Inserts at the cursor and replaces a selection. A widget of another kind is left alone.
void EditorPanel::InsertIntoField(QWidget* field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->insert(text);
    } else if (auto* area = qobject_cast<QTextEdit*>(field)) {
        // textCursor() returns a copy, so it has to be set back for the field's visible cursor to
        // follow the insertion.
        QTextCursor cursor = area->textCursor();
        cursor.insertText(text);
        area->setTextCursor(cursor);
    }
}

// ---- Fields ------------------------------------------------------------------------------

void EditorPanel::MarkChanged() {
    m_dbStatus.insert(m.unsavedKey, true);
    // A host callback takes over the whole reaction; the sign is repainted here only when there is
    // none.
    if (m.changed) m.changed();
    else if (m.sign) m.sign->repaint();
}

bool EditorPanel::BuildSubjectMenu(QMenu* menu) const {
    FillMenu(menu, PlaceholderMenus::SubjectEntries(m.subjectList));
    return true;
}

bool EditorPanel::BuildBodyMenu(QMenu* menu) const {
    FillMenu(menu, PlaceholderMenus::BodyEntries());
    return true;
}

bool EditorPanel::SubjectChosen(QAction* item) {
    // A choice without an item, or on a disabled field when the host asks for that check, inserts
    // nothing but still counts as handled.
    if (!item || (m.onlyWhileEnabled && !m.subject->isEnabled())) return true;
    InsertIntoField(m.subject, item->text());
    return true;
}

// Two captions are commands: one opens the assistant, one inserts the removal module. Any other
// caption is inserted as it stands. The comparison is by shown text, so the menu must build these
// two entries from the same SayProject functions.
bool EditorPanel::BodyChosen(MyTextArea* field, QAction* item) {
    if (!item || !field || (m.onlyWhileEnabled && !field->isEnabled())) return true;
    const QString caption = item->text();
    if (caption == SayProject::ConditionalStatementsTool()) {
        const QString block = WConditionalStatementTool::instance()->ShowMe(Window());
        // An assistant closed without a block leaves the selection as it was.
        if (!block.isEmpty()) InsertIntoField(field, block);
    } else if (caption == SayProject::ListRemovalModule()) {
        // The argument tells whether the field is the HTML body, so that each body gets the module
        // in its own form.
        InsertIntoField(field, PlaceholderMenus::RemovalModule(field == m.bodyHtml));
    } else {
        InsertIntoField(field, caption);
    }
    return true;
}

void EditorPanel::TPMailBodies_Change(TabPanel* /*control*/) {
    // Page 0 is handled as the text body and page 1 as the HTML body; another index changes
    // nothing. A disabled gate leaves the format buttons as they are.
    const int page = m.bodies->currentIndex();
    if (page == 0) {
        SwitchMailBodyFormatButtons(m.form, false);
    } else if (page == 1) {
        if (m.htmlSwitchGate && !m.htmlSwitchGate->isEnabled()) return;
        SwitchMailBodyFormatButtons(m.form, true);
        // Without an HTML mailing editor to open, its button stays off.
        if (!Opener() && m.assistant) m.assistant->setEnabled(false);
    }
}

// Without a gate list the hints always show; with one, they need a selected row there. Enter and
// exit ask the same question, so with no row selected a passing mouse neither overwrites nor
// clears the status line.
bool EditorPanel::HintsAllowed() const { return !m.hintGate || RecordPages::SelectedRow(m.hintGate) > -1; }

void EditorPanel::FieldHintEnter() {
    if (!HintsAllowed()) return;
    RecordPages::SetTextColour(m.status, kHintGrey);
    m.status->setText(m.fieldHint.isEmpty() ? WMainTexts::SayInfoTextEditField() : m.fieldHint);
}

void EditorPanel::FieldHintExit() {
    if (HintsAllowed()) m.status->clear();
}

// ---- Attachments -------------------------------------------------------------------------

void EditorPanel::ListFolder(Listbox* list, const QString& folder) {
    // Emptying and refilling the list would otherwise reach LBAttachments_Change and could mark
    // the record as changed merely by showing it.
    const QSignalBlocker blocker(list);
    list->setRowCount(0);
    for (const PackedAttachments::AttachmentFile& file : PackedAttachments::FolderFiles(folder)) {
        if (PackedAttachments::IsSystemFileName(file.name)) continue;
        const int row = list->rowCount();
        list->setRowCount(row + 1);
        // The cell shows name and size, while the tag holds the bare file name. RowOfName and
        // DeleteSelected depend on the tag to find the file.
        RecordPages::SetCell(list, row, 0, RecordPages::AttachmentRowText(file.name, file.size), file.name);
    }
}

void EditorPanel::LBAttachments_Open(Listbox* /*control*/) {
    m.attachments->setAcceptDrops(true);
    // In a Qt scroll area the drop events arrive at the viewport, so enabling the outer widget
    // alone would not be enough.
    m.attachments->viewport()->setAcceptDrops(true);
}

void EditorPanel::Dropped(const QMimeData* data) {
    if (!data || !data->hasUrls()) return;
    if (m.onlyWhileEnabled && !m.attachments->isEnabled()) return;
    for (const QUrl& url : data->urls()) {
        // Entries that are not local files are passed over: a web address followed by two files
        // takes the first of the two files.
        if (!url.isLocalFile()) continue;
        TakeFile(url.toLocalFile());  // the first file only
        return;
    }
}

void EditorPanel::BBAttachmentsAdd_Action(BevelButton* /*control*/) {
    const QString folder = GetLastNativePath();
    QString file;
    if (Chooser()) file = Chooser()(Window(), folder);
    else file = QFileDialog::getOpenFileName(Window(), FileDialogTitles::Open(), folder, FileTypes::AnyFileFilter());
    SetLastNativePath(file);
    // A cancelled dialogue gives an empty path, which TakeFile ignores.
    TakeFile(file);
}

void EditorPanel::Note(const QString& message) const {
    WGenericOneButtonDialogue::instance()->ShowMe(Window(), SayProject::WindowImportantInformationHeadline(), message,
                                                  Say1::Okay());
}

// Compares exactly, including letter case, so callers must pass the name as it is staged. Gives -1
// when no row has it.
int EditorPanel::RowOfName(const QString& name) const {
    for (int row = 0; row < m.attachments->rowCount(); ++row)
        if (RecordPages::CellTag(m.attachments, row, 0).toString() == name) return row;
    return -1;
}

// A negative row means append; otherwise the given row is rewritten in place. The signals are
// blocked because the caller reports the edit itself.
void EditorPanel::SetRow(int row, const QString& name, qint64 bytes) {
    const QSignalBlocker blocker(m.attachments);
    if (row < 0) {
        row = m.attachments->rowCount();
        m.attachments->setRowCount(row + 1);
    }
    RecordPages::SetCell(m.attachments, row, 0, RecordPages::AttachmentRowText(name, bytes), name);
}

// Entry for both dropped and chosen files. Empty and missing paths end silently, folders and
// system file names end with a note, and only then is the staging folder looked at.
void EditorPanel::TakeFile(const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo source(path);
    if (!source.exists()) return;
    if (source.isDir()) {
        Note(SayProject::WindowNotificationNoFolderUploads());
        return;
    }
    const QString name = source.fileName();
    if (PackedAttachments::IsSystemFileName(name)) {
        Note(SayProject::WindowNotificationNoSystemFileUploads());
        return;
    }
    // With "Report.pdf" staged, choosing "report.pdf" is a replacement. Ignoring the case also
    // avoids two names that a case-insensitive file system would treat as one file.
    QString staged;  // the staged file of the same name, letter case ignored
    for (const auto& file : PackedAttachments::FolderFiles(m.stagingFolder))
        if (file.name.compare(name, Qt::CaseInsensitive) == 0) {
            staged = file.name;
            break;
        }
    const QString target = m.stagingFolder + u'/' + name;
    if (!staged.isEmpty()) {
        // The staged file itself, chosen again, already is what it would be replaced with.
        if (QFileInfo(m.stagingFolder + u'/' + staged).canonicalFilePath() == source.canonicalFilePath()) return;
        // Both names go to ReplaceStaged, as the old file may differ from the new one in letter
        // case.
        const bool replace =
            WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmReplaceAttachmentHeadline(),
                                               SayProject::WindowConfirmReplaceAttachmentMessage(),
                                               SayProject::ButtonConfirmProceed(), Say1::Cancel());
        if (replace) ReplaceStaged(path, staged, name);
    } else if (!QFile::copy(path, target)) {
        CopyFailed(name);
    } else {
        // The size is read from the staged copy, so the row describes what is in the folder.
        SetRow(-1, name, QFileInfo(target).size());
    }
    MarkChanged();
}

void EditorPanel::CopyFailed(const QString& name) const {
    // Logged before the note, which is a dialogue the user has to answer.
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("EditorPanel: the attachment %1 could not be copied.").arg(name));
    Note(m.copyFailedNote.isEmpty() ? EditorPanelTexts::SayCopyFailedMessage() : m.copyFailedNote);
}

void EditorPanel::ReplaceStaged(const QString& path, const QString& staged, const QString& name) {
    // The new file arrives under a hidden name (never packed or sent) before the old one
    // goes, so a copy that fails leaves the staged file and its row as they were.
    const QString target = m.stagingFolder + u'/' + name;
    const QString incoming = m.stagingFolder + QStringLiteral("/.incoming-") + name;
    // QFile::copy never overwrites, so a leftover of an earlier attempt would make this copy fail.
    QFile::remove(incoming);
    if (!QFile::copy(path, incoming)) {
        // A copy that broke off may have left part of the file behind.
        QFile::remove(incoming);
        CopyFailed(name);
        return;
    }
    // Looked up under the old spelling while the row still carries it; after a replacement the tag
    // holds the new one.
    const int row = RowOfName(staged);
    // The old file has to go before the rename, since QFile::rename refuses an existing target. If
    // it cannot be removed, the new copy is dropped and the old file and its row remain.
    if (!QFile::remove(m.stagingFolder + u'/' + staged)) {
        QFile::remove(incoming);
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("EditorPanel: the staged attachment %1 could not be replaced.").arg(staged));
        Note(EditorPanelTexts::SayDeleteFailedMessage());
        return;
    }
    if (!QFile::rename(incoming, target)) {
        QFile::remove(incoming);
        // The old file is gone: so is its row.
        if (row >= 0) {
            const QSignalBlocker blocker(m.attachments);
            m.attachments->removeRow(row);
        }
        CopyFailed(name);
        return;
    }
    // The row names the file as now stored, with its size.
    SetRow(row, name, QFileInfo(target).size());
}

void EditorPanel::DeleteSelected() {
    // Negative when nothing is selected; the question is then skipped and only the clean-up at the
    // end runs.
    const int row = RecordPages::SelectedRow(m.attachments);
    if (row >= 0 &&
        WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmDeleteFileHeadline(),
                                           SayProject::WindowConfirmDeleteFileMessage(),
                                           SayProject::ButtonConfirmDeleteFile(), Say1::Cancel())) {
        const QString name = RecordPages::CellTag(m.attachments, row, 0).toString();
        const QString file = m.stagingFolder + u'/' + name;
        // A file that is already gone counts as deleted, so its row can still be removed. An empty
        // name would make the path point at the staging folder itself, so it never reaches the
        // removal. When the removal fails, the row stays, because the file does too.
        if (!name.isEmpty() && QFileInfo::exists(file) && !QFile::remove(file)) {
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("EditorPanel: the staged attachment %1 could not be deleted.").arg(name));
            Note(EditorPanelTexts::SayDeleteFailedMessage());
        } else {
            const QSignalBlocker blocker(m.attachments);
            m.attachments->removeRow(row);
            MarkChanged();
        }
    }
    // The button follows the selection, which every use clears.
    {
        // With the signals blocked, clearing the selection is not taken for an edit. The Change
        // handler does not run either, so the button is switched off by hand below.
        const QSignalBlocker blocker(m.attachments);
        m.attachments->clearSelection();
        m.attachments->setCurrentCell(-1, -1);
    }
    m.attachmentsDelete->setEnabled(false);
}

void EditorPanel::SelectionChanged() {
    m.attachmentsDelete->setEnabled(RecordPages::SelectedRow(m.attachments) >= 0);
}

void EditorPanel::AttachmentHintEnter() {
    // Unlike the field hints, the attachment hints do not depend on a selected row in the gate
    // list.
    RecordPages::SetTextColour(m.status, kHintGrey);
    m.status->setText(LabelCaption(m.attachmentHint));
}

void EditorPanel::AttachmentHintExit() { m.status->clear(); }

// ---- Template load -----------------------------------------------------------------------

namespace {
// Reads the template and unpacks its attachments into folder; error says why not.
bool ReadTemplateAside(const QString& label, const QString& folder, DatabaseRow& record, QString& error) {
    // Works on the given folder and record only and never on the form. Reading comes first, so a
    // missing template unpacks nothing. Success needs the complete set of attachments, not just
    // some of them.
    bool found = false;
    if (!RecordQueries::ReadRecord(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), label,
                                   record, found, &error))
        return false;
    if (!found) {
        error = QStringLiteral("no template with this label");
        return false;
    }
    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    error = unpacked.error;
    return unpacked.Complete();
}
}  // namespace

// One filled field or one attachment row is enough; LoadTemplate then asks before it overwrites.
bool EditorPanel::HoldsContent() const {
    return !m.subject->text().isEmpty() || !m.bodyText->toPlainText().isEmpty() ||
           !m.bodyHtml->toPlainText().isEmpty() || m.attachments->rowCount() > 0;
}

// One row per task keeps caption and action together. The handlers reduce different results to one
// bool: the link check succeeds when it returns something that is not empty, the preview when it
// was started.
QList<EditorPanel::FormTaskRow> EditorPanel::FormTaskRows() {
    return {{FormTask::CheckLinks, SayProject::ValidateLinks(),
             [](const MailingSourceForm& form) { return !MailingTasks::CheckLinks(form).isEmpty(); }},
            {FormTask::SendPreview, SayProject::SendPreview(), [](const MailingSourceForm& form) {
                 return MailingTasks::SendPreview(form) == MailingTasks::Outcome::Started;
             }}};
}

QString EditorPanel::FormTaskCaption(FormTask task) {
    const QList<FormTaskRow> rows = FormTaskRows();
    const FormTaskRow* row = TaskMenus::Find(rows, task);
    // An unknown task gives an empty caption instead of failing.
    return row ? row->caption : QString();
}

bool EditorPanel::RunFormTask(FormTask task, const QString& folder, QWidget* owner, std::function<bool()> busy) const {
    const QList<FormTaskRow> rows = FormTaskRows();
    const FormTaskRow* row = TaskMenus::Find(rows, task);
    // Takes the texts as they stand in the fields now, so unsaved edits are included.
    const MailingSourceForm form{m.subject->text(), m.bodyText->Text(), m.bodyHtml->Text(), true, folder, owner,
                                 std::move(busy)};
    // An unknown task gives false without calling anything.
    return row && row->handler(form);
}

// NotLoaded means nothing was chosen or the user declined, Failed that the template could not be
// prepared. In both cases the form keeps its content; after a choice the popup is reset as well,
// so the same template can be picked again.
EditorPanel::TemplateLoad EditorPanel::LoadTemplate(PopupMenu* popup) {
    if (popup->currentIndex() < 0) return TemplateLoad::NotLoaded;
    const auto clearChoice = [popup] {
        // Resetting the popup must not raise another change event, which could lead back into a
        // load.
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(-1);
    };
    if (HoldsContent() && !WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmActionHeadline(),
                                                              SayProject::WindowConfirmOverwriteFormMessage(),
                                                              SayProject::ButtonConfirmProceed(), Say1::Cancel())) {
        clearChoice();
        return TemplateLoad::NotLoaded;
    }
    // Read and unpacked aside first: a template that is gone or cannot be read, or whose
    // attachments cannot be unpacked, leaves the form and its staged files as they were.
    const QString label = popup->currentText();
    const QString temporary = RecordPages::WorkFolder("Temporary");
    QDir().mkpath(temporary);
    // QTemporaryDir removes the folder with whatever is left in it when the method ends, on each
    // way out.
    QTemporaryDir aside(temporary + QStringLiteral("/TemplateXXXXXX"));
    DatabaseRow record;
    QString error = aside.errorString();
    // The error starts as the folder's own and is the one logged if the folder could not be made.
    // Otherwise the read is tried and puts its own reason there.
    if (!aside.isValid() || !ReadTemplateAside(label, aside.path(), record, error)) {
        RecordPages::LogFailure(MailingForms::OpenerName(m.form) + QStringLiteral(": the template ") + label + QStringLiteral(" was not loaded"),
                                error);
        clearChoice();
        return TemplateLoad::Failed;
    }
    // The point of no return: the staged files are emptied here, so it must stay after the checks
    // above.
    StageUnpacked(aside.path());
    {
        // Each of the three fields would otherwise report an edit of its own; one MarkChanged at
        // the end covers them all.
        const QSignalBlocker subject(m.subject), text(m.bodyText), html(m.bodyHtml);
        m.subject->setText(record.Text(QStringLiteral("Subject")));
        m.bodyText->LoadText(record.Text(QStringLiteral("MessageBodyText")));
        m.bodyHtml->LoadText(record.Text(QStringLiteral("MessageBodyHTML")));
    }
    ListFolder(m.attachments, m.stagingFolder);
    // ListFolder refills the list with its signals blocked, so the delete button has to be brought
    // up to date by hand.
    SelectionChanged();
    MarkChanged();
    return TemplateLoad::Loaded;
}

// Empties the staging folder first, so the files of the old form do not mix with those of the
// template. A file that can be neither moved nor copied is logged, and the others still go over.
void EditorPanel::StageUnpacked(const QString& folder) {
    PackedAttachments::EmptyFolder(m.stagingFolder);
    QDir().mkpath(m.stagingFolder);
    for (const PackedAttachments::AttachmentFile& file : PackedAttachments::FolderFiles(folder)) {
        const QString from = folder + u'/' + file.name;
        const QString to = m.stagingFolder + u'/' + file.name;
        // The list is made from the folder, so a file that could not be staged has no row.
        if (!QFile::rename(from, to) && !QFile::copy(from, to))
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("EditorPanel: a template attachment could not be staged: ") + file.name);
    }
}

// ---- Format bar --------------------------------------------------------------------------

void EditorPanel::FormCleared() { SwitchMailBodyFormatButtons(m.form, false); }

// Fills the button's menu when the control opens; the Action handler gets the chosen item back and
// turns its entry into a snippet.
void EditorPanel::BBFormatHTMLMenu_Open(BevelButton* control) {
    TaskMenus::FillEntries(control, FormatBarMenus::TagEntries());
}

void EditorPanel::BBFormatHTMLMenu_Action(BevelButton* /*control*/, QAction* item) {
    if (!HtmlEditable()) return;
    const QString snippet = FormatBarMenus::TagSnippet(TaskMenus::EntryOf(item));
    // An entry without a snippet leaves the body and its selection untouched.
    if (!snippet.isEmpty()) InsertIntoField(m.bodyHtml, snippet);
}

void EditorPanel::BBFormatFonts_Open(BevelButton* control) {
    // Offers the font families installed on this computer. The caption is the family name, which
    // the Action handler puts into the span.
    TaskMenus::FillEntries(control, FormatBarMenus::FontEntries(QFontDatabase::families()));
}

void EditorPanel::BBFormatFonts_Action(BevelButton* /*control*/, QAction* item) {
    if (!HtmlEditable()) return;
    if (item && !item->text().isEmpty()) InsertIntoField(m.bodyHtml, FormatBarMenus::FontSpan(item->text()));
}

void EditorPanel::BBFormatInsertList_Action(BevelButton* /*control*/) {
    // The insert tools work from m.form and not through InsertIntoField. HtmlEditable is asked
    // first in each of them, so nothing opens when the HTML body may not be edited.
    if (HtmlEditable()) InsertHTMLList(Window(), m.form);
}
void EditorPanel::BBFormatInsertTable_Action(BevelButton* /*control*/) {
    if (HtmlEditable()) InsertHTMLTable(Window(), m.form);
}
void EditorPanel::BBFormatInsertLink_Action(BevelButton* /*control*/) {
    if (HtmlEditable()) InsertHTMLLink(Window(), m.form);
}
void EditorPanel::BBFormatInsertImage_Action(BevelButton* /*control*/) {
    if (HtmlEditable()) InsertHTMLImage(Window(), m.form);
}
void EditorPanel::BBFormatColours_Action(BevelButton* /*control*/) {
    if (HtmlEditable()) InsertHTMLColour(m.form);
}
void EditorPanel::BBFormatHTMLStructure_Action(BevelButton* /*control*/) {
    if (HtmlEditable()) InsertHTMLStructure(m.form);
}
void EditorPanel::BBFormatImportHTMLFile_Action(BevelButton* /*control*/) {
    if (HtmlEditable()) ImportHTMLFile(m.form);
}

void EditorPanel::BBPreviewHTML_Action(BevelButton* /*control*/) {
    // Shows the current content of the fields, saved or not, and is not tied to HtmlEditable,
    // since it changes nothing in the form.
    WPreviewHTML::instance()->ShowMe(ReplaceTypographicCharacters(m.subject->text()),
                                     ReplaceTypographicCharacters(m.bodyHtml->Text()));
}

void EditorPanel::BBFormatHTMLMailingAssistant_Action(BevelButton* /*control*/) {
    if (!Opener() || !m.assistant || !HtmlEditable()) return;
    // Disabled before the opener is called: if the opener calls back at once, the button still
    // ends up enabled. Meanwhile a second click cannot open the editor again.
    m.assistant->setEnabled(false);
    // The callback may come after the page and its button are gone. It therefore captures only
    // this guarded pointer, which turns null with the button, and not the panel.
    QPointer<BevelButton> button = m.assistant;
    Opener()(m.form, [button] {
        if (button) button->setEnabled(true);
    });
}
