#include "pages/templates/TemplatesPage.h"

#include "pages/EditorPanel.h"

#include "platform/DateTimes.h"
#include "codecs/PackedAttachments.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "values/ValueForms.h"

#include <QSignalBlocker>

#include "dialogs/PrinterChoice.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/MailingPrint.h"
#include "pages/FormSign.h"
#include "pages/PageServices.h"
#include "pages/PanelMailingTarget.h"
#include "pages/SaveAttachmentsTask.h"
#include "widgets/TaskMenus.h"
#include "pages/templates/TemplateLabel.h"
#include "pages/WMainTexts.h"
#include "pages/templates/WAddTemplate.h"
#include "platform/Localized.h"
#include "texts/SayProject.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTextDocument>

namespace {
// The folder dialog, or a test's answer.
FolderChoice& FolderSlot() {
    static FolderChoice choice;
    return choice;
}
}  // namespace

TemplatesPage::TemplatesPage(const TemplatesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("TemplatesPage"));
    EditorPanel::Members m = ONDR_PANEL_MEMBERS(ui, Tab7, ui.Tab7TFRecordSubject, MailingForm::TemplatesPage);
    m.unsavedKey = QString::fromLatin1(DBStatusKey::UnsavedActionsTabTemplates);
    m.stagingFolder = RecordPages::WorkFolder("CurrentTemplate/Attachments");
    m.attachmentHint = WMainTexts::SayInfoAttachmentsLong();
    m.subjectList = PlaceholderMenus::SubjectList::A;
    m.onlyWhileEnabled = true;
    m.htmlSwitchGate = ui.Tab7TFRecordLabel;
    m.hintGate = ui.Tab7LBRecords;
    // The sign's state is decided here, not while it paints.
    m.changed = [this] { RenderFormState(); };
    m_panel = new EditorPanel(m, dbStatus, this);
}

QStringList TemplatesPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabTemplates), QString::fromLatin1(DBStatusKey::SelectedEntryTabTemplates), QString::fromLatin1(DBStatusKey::UnsavedActionsTabTemplates)};
}

QStringList TemplatesPage::Setup() {
    ui.Tab7TPMailBodies->setCurrentIndex(0);
    // The template editor reaches the main window through the page; a window made anew
    // installs its own page, and one that is gone is not called.
    WAddTemplate::Links links;
    links.templateAdded = [page = QPointer<TemplatesPage>(this)](const QString& label, const QString& subject,
                                                                 bool attachments) {
        if (page) page->TemplateAdded(label, subject, attachments);
    };
    links.selfServiceWatchOn = [] { return PageServices::SelfServiceWatchOn(); };
    WAddTemplate::SetLinks(std::move(links));
    // The receivers of a finished HTML mailing: this page's form, by the template it shows,
    // and the open editor's (none while no editor is open, so a closed editor is never made
    // anew for it).
    m_mailingTarget =
        new PanelMailingTarget(m_panel->members(), this, [this] { return DBStatus().value(KeyField()).toString(); });
    QPointer<MailingTarget> pageTarget = m_mailingTarget;
    MailingTargets::Register(MailingForm::TemplatesPage, [pageTarget]() -> MailingTarget* { return pageTarget.data(); });
    MailingTargets::Register(WAddTemplate::kForm, [] { return WAddTemplate::OpenTarget(); });
    return m_panel->Bind(Controls()) + Page::Setup();
}

void TemplatesPage::TemplateAdded(const QString& label, const QString& subject, bool attachments) {
    Listbox* list = ui.Tab7LBRecords;
    const int selected = RecordPages::SelectedRow(list);
    const QString selectedKey = selected >= 0 ? RowKey(selected) : QString();
    {
        const QSignalBlocker blocker(list);
        const int row = list->rowCount();
        list->setRowCount(row + 1);
        RecordPages::SetCell(list, row, 1, label);
        RecordPages::SetCell(list, row, 2, subject);
        RecordPages::SetCell(list, row, 3, attachments ? QStringLiteral("\u2714") : QString(), {}, attachments);
        // In label order, as the list is loaded, and numbered from 1 again.
        RecordPages::SortRows(list, 1);
        for (int r = 0; r < list->rowCount(); ++r) RecordPages::SetCell(list, r, 0, QString::number(r + 1));
    }
    if (!selectedKey.isEmpty()) {
        const int row = RowOfKey(selectedKey);
        RecordPages::SelectRow(list, row);
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabTemplates), row);
    }
    qint64 count = 0;
    QString error;
    if (RecordQueries::CountRows(App().DBMailingTemplates, QStringLiteral("Templates"), count, &error))
        ui.Tab7STDBContents->setText(RecordPages::CountText(count));
    else
        RecordPages::LogFailure(QStringLiteral("Count Templates"), error);
    RenderFormState();
    RefreshPages({.scheduler = true}, {.table = RecordPages::LabelsChanged::Table::Templates});
}

// ---- Tasks ---------------------------------------------------------------------------

QList<TemplatesPage::TaskRow> TemplatesPage::TaskRows() {
    using FormTask = EditorPanel::FormTask;
    return {{Task::PrintTemplate, WMainTexts::SayTab7BBTasksMenu1(), &TemplatesPage::PrintTemplate},
            {Task::SaveAttachments, WMainTexts::SayTab7BBTasksMenu2(), &TemplatesPage::SaveAttachments},
            TaskRow::Separator(),
            {Task::CheckLinks, EditorPanel::FormTaskCaption(FormTask::CheckLinks), &TemplatesPage::CheckFormLinks},
            {Task::SendPreview, EditorPanel::FormTaskCaption(FormTask::SendPreview), &TemplatesPage::SendFormPreview}};
}

void TemplatesPage::SetPrinterChooser(PrinterChooser chooser) { PrinterChoice::SetChooser(std::move(chooser)); }
void TemplatesPage::SetFolderChooser(FolderChooser chooser) { FolderSlot().Set(std::move(chooser)); }

bool TemplatesPage::ExecuteTab7BBTasks(Task task) {
    if (TaskPutOff([this, task] { (void)ExecuteTab7BBTasks(task); })) return true;
    if (!BeginTask(ui.Tab7BBTasks, ui.Tab7BBUpdateRecord)) return false;
    const QList<TaskRow> rows = TaskRows();
    const TaskRow* row = TaskMenus::Find(rows, task);
    const bool done = !row || (this->*row->handler)();
    ui.Tab7BBTasks->setEnabled(true);
    // The sign is drawn again; a result the task wrote into the status line stays.
    if (done) ui.Tab7CSignForm->update();
    return done;
}

bool TemplatesPage::CheckFormLinks() {
    return m_panel->RunFormTask(EditorPanel::FormTask::CheckLinks, ResetWorkFolder(), qobject_cast<QWidget*>(parent()));
}

bool TemplatesPage::SendFormPreview() {
    return m_panel->RunFormTask(EditorPanel::FormTask::SendPreview, ResetWorkFolder(), qobject_cast<QWidget*>(parent()));
}

bool TemplatesPage::PrintTemplate() {
    // A cancelled print dialog still ends the task; a cancelled body choice does not.
    return MailingPrint::Print(ui.Tab7TAMessageBodyText, ui.Tab7TAMessageBodyHTML,
                               qobject_cast<QWidget*>(parent())) != MailingPrint::Outcome::ChoiceCancelled;
}

bool TemplatesPage::SaveAttachments() {
    return SaveAttachmentsTask::RunAndShow(qobject_cast<QWidget*>(parent()), ResetWorkFolder(), FolderSlot(),
                                           ui.Tab7STStatus);
}

void TemplatesPage::Tab7BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteTemplateRecord(); }
void TemplatesPage::Tab7BBAddRecord_Action(BevelButton* /*control*/) {
    WAddTemplate* editor = WAddTemplate::instance();
    editor->show();
    editor->raise();
    editor->activateWindow();
}
void TemplatesPage::Tab7LBRecords_Open(Listbox* control) {
    control->setHorizontalHeaderLabels({WMainTexts::SayTab4LBRecords0(), WMainTexts::SayTab7LBRecords1(),
                                        WMainTexts::SayTab7LBRecords2(), WMainTexts::SayTab7LBRecords3()});
}
bool TemplatesPage::Tab7LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, control->columnWidth(column), control->rowHeight(row)),
               row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
    return false;
}
bool TemplatesPage::Tab7LBRecords_CellClick(Listbox* /*control*/, int row, int /*column*/, int /*x*/, int /*y*/) {
    return LoadClickedRow(row, DBStatusKey::SelectedEntryTabTemplates);
}
void TemplatesPage::Tab7LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    LoadOnKey(key, DBStatusKey::SelectedEntryTabTemplates, [this] { DeleteTemplateRecord(); });
}
void TemplatesPage::Tab7LBRecords_MouseExit(Listbox* /*control*/) { ui.Tab7STStatus->clear(); }
void TemplatesPage::Tab7LBRecords_MouseEnter(Listbox* control) {
    RecordPages::SetTextColour(ui.Tab7STStatus, QColor(96, 96, 96));
    ui.Tab7STStatus->setText(control->rowCount() > 0 ? WMainTexts::SayInfoRecordListBox()
                                                     : WMainTexts::SayInfoTemplatesListBoxEmpty());
}
void TemplatesPage::Tab7LBRecords_Change(Listbox* /*control*/) {
    SelectionChanged(ui.Tab7STStatus, ui.Tab7BBDeleteRecord, ui.Tab7BBTasks);
}
bool TemplatesPage::Tab7LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int /*x*/, int /*y*/) {
    if (RecordPages::SelectedRow(control) < 0) return false;
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}
bool TemplatesPage::Tab7LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* item) {
    const auto task = TaskMenus::IdOf<Task>(item);
    if (!task) return false;
    ExecuteTab7BBTasks(*task);
    return true;
}
void TemplatesPage::Tab7BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }
void TemplatesPage::Tab7BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab7BBTasks(*task);
}
void TemplatesPage::Tab7BBResetRecord_Action(BevelButton* /*control*/) { ReloadCommand(); }
void TemplatesPage::Tab7BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab7BBUpdateRecord, ui.Tab7BBResetRecord, ui.Tab7STStatus, ui.Tab7CSignForm, ui.Tab7TFRecordLabel, false});
}
void TemplatesPage::Tab7TFRecordLabel_TextChange(TextField* control) {
    TemplateLabel::KeepClean(control);
    m_panel->MarkChanged();
}
void TemplatesPage::Tab7CSignForm_Paint(Canvas* control, QPainter& g) { FormSign::Draw(g, FormSign::FillOf(control)); }

void TemplatesPage::RenderFormState() {
    const bool complete = !ui.Tab7TFRecordLabel->text().isEmpty() && !ui.Tab7TFRecordSubject->text().isEmpty() &&
                          (!ui.Tab7TAMessageBodyText->toPlainText().isEmpty() ||
                           !ui.Tab7TAMessageBodyHTML->toPlainText().isEmpty());
    FormSign::Apply(FormSign::Decide({ui.Tab7LBRecords->rowCount(), ui.Tab7TFRecordLabel->isEnabled(),
                                      DBStatus().value(UnsavedFlag()).toBool(), complete}),
                    ui.Tab7CSignForm, ui.Tab7STStatus, ui.Tab7BBUpdateRecord, ui.Tab7BBResetRecord);
}

void TemplatesPage::WriteResetStatus() {
    RecordPage::WriteResetStatus();
    RenderFormState();
}

// ---- Record list and form -------------------------------------------------------------

QString TemplatesPage::RowKey(int row) const { return RecordPages::CellText(ui.Tab7LBRecords, row, 1); }
QString TemplatesPage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabTemplates); }
QString TemplatesPage::UnsavedFlag() const { return QString::fromLatin1(DBStatusKey::UnsavedActionsTabTemplates); }
QString TemplatesPage::ResetWorkFolder() const { return RecordPages::WorkFolder("CurrentTemplate/Attachments"); }

void TemplatesPage::ClearFormControls() {
    ui.Tab7BBDeleteRecord->setEnabled(false);
    ui.Tab7BBTasks->setEnabled(false);
    for (TextField* field : {ui.Tab7TFRecordLabel, ui.Tab7TFRecordSubject}) {
        const QSignalBlocker blocker(field);
        field->clear();
        field->setEnabled(false);
    }
    for (TextArea* area : {static_cast<TextArea*>(ui.Tab7TAMessageBodyText),
                           static_cast<TextArea*>(ui.Tab7TAMessageBodyHTML)}) {
        const QSignalBlocker blocker(area);
        area->clear();
        area->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab7TPMailBodies);
        ui.Tab7TPMailBodies->setCurrentIndex(0);
        ui.Tab7TPMailBodies->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab7LBAttachments);
        ui.Tab7LBAttachments->setRowCount(0);
        ui.Tab7LBAttachments->setEnabled(false);
    }
    ui.Tab7BBAttachmentsAdd->setEnabled(false);
    ui.Tab7BBAttachmentsDelete->setEnabled(false);
    // The format bar goes off with the HTML field it writes into.
    if (m_panel) m_panel->FormCleared();
    RenderFormState();
}

bool TemplatesPage::LoadList(QString* error) {
    QVector<RecordQueries::TemplateRow> rows;
    if (!RecordQueries::LoadTemplates(App().DBMailingTemplates, rows, error)) return false;
    ui.Tab7STDBContents->setText(RecordPages::CountText(rows.size()));
    Listbox* list = ui.Tab7LBRecords;
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        RecordPages::SetCell(list, row, 0, QString::number(row + 1));
        RecordPages::SetCell(list, row, 1, rows[row].label);
        RecordPages::SetCell(list, row, 2, rows[row].subject);
        RecordPages::SetCell(list, row, 3, rows[row].attachments ? QStringLiteral("\u2714") : QString(), {},
                             rows[row].attachments);
    }
    RenderFormState();
    return true;
}

QList<const Database*> TemplatesPage::ShowReads() const { return {&App().DBMailingTemplates}; }

bool TemplatesPage::ShowRecord(const QString& key) {
    const QString folder = ResetWorkFolder();
    PackedAttachments::EmptyFolder(folder);
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), key,
                                   record, found, &error))
        return ShowFailed(error);
    if (!found) return key.isEmpty() ? ShowFailed(QStringLiteral("no template with the given key")) : ShowGone(ui.Tab7STStatus);

    for (QWidget* w : std::initializer_list<QWidget*>{ui.Tab7TPMailBodies, ui.Tab7TFRecordLabel, ui.Tab7TFRecordSubject,
                                                      ui.Tab7LBAttachments, ui.Tab7TAMessageBodyText,
                                                      ui.Tab7TAMessageBodyHTML, ui.Tab7BBAttachmentsAdd,
                                                      ui.Tab7BBDeleteRecord, ui.Tab7BBTasks})
        w->setEnabled(true);
    for (auto [field, column] : {std::pair{ui.Tab7TFRecordLabel, "Label"}, std::pair{ui.Tab7TFRecordSubject, "Subject"}}) {
        const QSignalBlocker blocker(field);
        field->setText(record.Text(QString::fromLatin1(column)));
        field->setCursorPosition(0);
    }
    for (auto [area, column] : {std::pair{ui.Tab7TAMessageBodyText, "MessageBodyText"},
                                std::pair{ui.Tab7TAMessageBodyHTML, "MessageBodyHTML"}}) {
        const QSignalBlocker blocker(area);
        area->LoadText(record.Text(QString::fromLatin1(column)));
    }
    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    if (!unpacked.Complete())
        RecordPages::LogFailure(QStringLiteral("ShowRecord TabTemplates: attachments"), unpacked.error);
    RecordPages::FillAttachmentList(ui.Tab7LBAttachments, folder);
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("Label")));
    DBStatus().insert(UnsavedFlag(), false);
    RenderFormState();
    return true;
}

// ---- Saving and deleting --------------------------------------------------------------

RecordPage::SaveOutcome TemplatesPage::UpdateRecord() {
    const QString key = DBStatus().value(KeyField()).toString();
    RecordWrites::MailingValues values;
    values.saveTime = SqlDateTimeNow();
    values.label = ui.Tab7TFRecordLabel->text();
    values.subject = ui.Tab7TFRecordSubject->text();
    values.bodyText = ui.Tab7TAMessageBodyText->Text();
    values.bodyHtml = ui.Tab7TAMessageBodyHTML->Text();
    QString error;
    bool taken = false;
    if (!RecordWrites::LabelTaken(App().DBMailingTemplates, QStringLiteral("Templates"), values.label, key, taken,
                                  &error)) {
        RecordPages::LogFailure(QStringLiteral("Save template"), error);
        return SaveOutcome::Failed;
    }
    if (taken) {
        Refuse(ui.Tab7STStatus, SayProject::StatusKeyFieldAlreadyExists());
        return SaveOutcome::Refused;
    }
    if (!ValueForms::IsValidLabel(values.label)) {
        Refuse(ui.Tab7STStatus, SayProject::StatusKeyFieldInvalidFormat());
        return SaveOutcome::Refused;
    }
    ShowWaitNotice(ui.Tab7STStatus);
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(ResetWorkFolder(), &error);
    if (!packed) {
        RecordPages::LogFailure(QStringLiteral("Save template"), error);
        return SaveOutcome::Failed;
    }
    values.attachments = *packed;
    // Written now, committed by a worker: the list and the other pages follow once the commit
    // is on the disk.
    const SaveOutcome outcome = CommitSave(
        App().DBMailingTemplates, QStringLiteral("Save template"),
        [&](QString* failure) { return RecordWrites::WriteTemplate(App().DBMailingTemplates, key, values, failure); },
        [this, key, values](bool committed) { TemplateSaved(key, values, committed); });
    // The form now holds the template under its new label; an HTML mailing editor opened
    // from it follows (and follows it back should the commit fail).
    if (key != values.label && (outcome == SaveOutcome::Committing || outcome == SaveOutcome::Stored))
        m_mailingTarget->Renamed(key, values.label);
    return outcome;
}

void TemplatesPage::TemplateSaved(const QString& key, const RecordWrites::MailingValues& values, bool committed) {
    if (committed) {
        Listbox* list = ui.Tab7LBRecords;
        const int row = RowOfKey(key);
        if (row >= 0) {
            RecordPages::SetCell(list, row, 1, values.label);
            RecordPages::SetCell(list, row, 2, values.subject);
            // The mark follows what was stored.
            const bool marked = !PackedAttachments::IsNone(values.attachments);
            RecordPages::SetCell(list, row, 3, marked ? QStringLiteral("\u2714") : QString(), {}, marked);
            RecordPages::SortRows(list, 1);
            for (int r = 0; r < list->rowCount(); ++r) RecordPages::SetCell(list, r, 0, QString::number(r + 1));
            // The row of the template the form shows now: the saved one, or one chosen meanwhile.
            SelectChosenRow(DBStatusKey::SelectedEntryTabTemplates);
        }
        RefreshPages({.scheduler = true}, {.table = RecordPages::LabelsChanged::Table::Templates});
    } else if (key != values.label) {
        m_mailingTarget->Renamed(values.label, key);
    }
    SaveEnded(committed, values.label, key);
}

bool TemplatesPage::DeleteTemplateRecord() {
    if (RecordPages::SelectedRow(ui.Tab7LBRecords) < 0) return false;
    // An earlier commit still on its way: the deletion follows it, the form answering meanwhile.
    if (PutOff([this] { (void)DeleteTemplateRecord(); })) return true;
    if (!Ask(SayProject::WindowDeleteRecordHeadline(), SayProject::WindowDeleteRecordMessage(), Say1::Delete(),
             Say1::Cancel()))
        return false;
    return DeleteShownRecord(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"),
                             DBStatusKey::SelectedEntryTabTemplates, ui.Tab7STDBContents, ui.Tab7STStatus,
                             ui.Tab7CSignForm, {.mailing = true, .scheduler = true}, true);
}
