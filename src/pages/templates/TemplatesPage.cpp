#include "pages/templates/TemplatesPage.h"

#include "pages/EditorPanel.h"

#include "platform/DateTimes.h"
#include "platform/PackedAttachments.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "values/ValueForms.h"

#include <QSignalBlocker>

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

TemplatesPage::TemplatesPage(const TemplatesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("TemplatesPage"));
    EditorPanel::Members m;
    m.prefix = QStringLiteral("Tab7");
    m.subject = ui.Tab7TFRecordSubject;
    m.bodies = ui.Tab7TPMailBodies;
    m.bodyText = ui.Tab7TAMessageBodyText;
    m.bodyHtml = ui.Tab7TAMessageBodyHTML;
    m.status = ui.Tab7STStatus;
    m.sign = ui.Tab7CSignForm;
    m.attachments = ui.Tab7LBAttachments;
    m.attachmentsAdd = ui.Tab7BBAttachmentsAdd;
    m.attachmentsDelete = ui.Tab7BBAttachmentsDelete;
    m.assistant = ui.Tab7BBFormatHTMLMailingAssistant;
    m.unsavedKey = QString::fromLatin1(DBStatusKey::UnsavedActionsTabTemplates);
    m.stagingFolder = RecordPages::WorkFolder("CurrentTemplate/Attachments");
    m.attachmentHint = WMainTexts::SayInfoAttachmentsLong();
    m.subjectList = PlaceholderMenus::SubjectList::A;
    m.onlyWhileEnabled = true;
    m.htmlSwitchGate = ui.Tab7TFRecordLabel;
    m.hintGate = ui.Tab7LBRecords;
    m_panel = new EditorPanel(m, dbStatus, this);
}

QStringList TemplatesPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabTemplates), QString::fromLatin1(DBStatusKey::SelectedEntryTabTemplates), QString::fromLatin1(DBStatusKey::UnsavedActionsTabTemplates)};
}

QStringList TemplatesPage::Setup() {
    ui.Tab7TPMailBodies->setCurrentIndex(0);
    return Page::Setup();
}

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void TemplatesPage::Tab7BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteTemplateRecord(); }
void TemplatesPage::Tab7BBAddRecord_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7LBRecords_Open(Listbox* /*control*/) {}
bool TemplatesPage::Tab7LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool TemplatesPage::Tab7LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void TemplatesPage::Tab7LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowLoadRecordHeadline())) return;
    if (IsDeleteKey(key)) {
        DeleteTemplateRecord();
        return;
    }
    const int row = RecordPages::SelectedRow(ui.Tab7LBRecords);
    if (row >= 0) {
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabTemplates), row);
        ShowRecord(RowKey(row));
    }
    ui.Tab7CSignForm->update();
}
void TemplatesPage::Tab7LBRecords_MouseExit(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBRecords_MouseEnter(Listbox* /*control*/) {}
void TemplatesPage::Tab7LBRecords_Change(Listbox* /*control*/) {}
bool TemplatesPage::Tab7LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
bool TemplatesPage::Tab7LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
void TemplatesPage::Tab7BBTasks_Open(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void TemplatesPage::Tab7BBFormatInsertTable_Action(BevelButton* /*control*/) { m_panel->InsertTable(); }
void TemplatesPage::Tab7BBFormatInsertLink_Action(BevelButton* /*control*/) { m_panel->InsertLink(); }
void TemplatesPage::Tab7BBFormatInsertImage_Action(BevelButton* /*control*/) { m_panel->InsertImage(); }
void TemplatesPage::Tab7BBFormatHTMLMenu_Action(BevelButton* /*control*/, QAction* item) { m_panel->TagChosen(item); }
void TemplatesPage::Tab7BBFormatHTMLMenu_Open(BevelButton* control) { m_panel->FillTagMenu(control); }
void TemplatesPage::Tab7BBPreviewHTML_Action(BevelButton* /*control*/) { m_panel->Preview(); }
void TemplatesPage::Tab7BBFormatInsertList_Action(BevelButton* /*control*/) { m_panel->InsertList(); }
void TemplatesPage::Tab7BBFormatColours_Action(BevelButton* /*control*/) { m_panel->InsertColour(); }
void TemplatesPage::Tab7BBFormatFonts_Action(BevelButton* /*control*/, QAction* item) { m_panel->FontChosen(item); }
void TemplatesPage::Tab7BBFormatFonts_Open(BevelButton* control) { m_panel->FillFontMenu(control); }
void TemplatesPage::Tab7BBFormatHTMLMailingAssistant_Action(BevelButton* /*control*/) { m_panel->OpenAssistant(); }
void TemplatesPage::Tab7BBFormatImportHTMLFile_Action(BevelButton* /*control*/) { m_panel->ImportFile(); }
void TemplatesPage::Tab7BBFormatHTMLStructure_Action(BevelButton* /*control*/) { m_panel->InsertStructure(); }
void TemplatesPage::Tab7BBResetRecord_Action(BevelButton* /*control*/) {}
void TemplatesPage::Tab7BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab7BBUpdateRecord, ui.Tab7BBResetRecord, ui.Tab7STStatus, ui.Tab7CSignForm, ui.Tab7TFRecordLabel, false});
}
void TemplatesPage::Tab7LBAttachments_Change(Listbox* /*control*/) { m_panel->SelectionChanged(); }
void TemplatesPage::Tab7LBAttachments_DropObject(Listbox* /*control*/, const QMimeData* item, int /*action*/) { m_panel->Dropped(item); }
void TemplatesPage::Tab7LBAttachments_Open(Listbox* /*control*/) { m_panel->AcceptDrops(); }
void TemplatesPage::Tab7LBAttachments_MouseExit(Listbox* /*control*/) { m_panel->AttachmentHintExit(); }
void TemplatesPage::Tab7LBAttachments_MouseEnter(Listbox* /*control*/) { m_panel->AttachmentHintEnter(); }
void TemplatesPage::Tab7BBAttachmentsAdd_Action(BevelButton* /*control*/) { m_panel->AddChosenFile(); }
void TemplatesPage::Tab7BBAttachmentsDelete_Action(BevelButton* /*control*/) { m_panel->DeleteSelected(); }
void TemplatesPage::Tab7TFRecordSubject_TextChange(TextField* /*control*/) { m_panel->MarkChanged(); }
bool TemplatesPage::Tab7TFRecordSubject_ContextualMenuAction(TextField* /*control*/, QAction* item) { return m_panel->SubjectChosen(item); }
bool TemplatesPage::Tab7TFRecordSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* menu, int /*x*/, int /*y*/) { return m_panel->BuildSubjectMenu(menu); }
void TemplatesPage::Tab7TFRecordSubject_MouseEnter(TextField* /*control*/) { m_panel->FieldHintEnter(); }
void TemplatesPage::Tab7TFRecordSubject_MouseExit(TextField* /*control*/) { m_panel->FieldHintExit(); }
void TemplatesPage::Tab7TFRecordLabel_TextChange(TextField* /*control*/) {}
void TemplatesPage::Tab7TPMailBodies_Change(TabPanel* /*control*/) { m_panel->PanelSwitched(); }
void TemplatesPage::Tab7TPMailBodies_MouseEnter(TabPanel* /*control*/) { m_panel->FieldHintEnter(); }
void TemplatesPage::Tab7TPMailBodies_MouseExit(TabPanel* /*control*/) { m_panel->FieldHintExit(); }
void TemplatesPage::Tab7TAMessageBodyText_TextChange(MyTextArea* /*control*/) { m_panel->MarkChanged(); }
bool TemplatesPage::Tab7TAMessageBodyText_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* menu, int /*x*/, int /*y*/) { return m_panel->BuildBodyMenu(menu); }
bool TemplatesPage::Tab7TAMessageBodyText_ContextualMenuAction(MyTextArea* control, QAction* item) { return m_panel->BodyChosen(control, item); }
void TemplatesPage::Tab7TAMessageBodyHTML_TextChange(MyTextArea* /*control*/) { m_panel->MarkChanged(); }
bool TemplatesPage::Tab7TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* /*control*/, QMenu* menu, int /*x*/, int /*y*/) { return m_panel->BuildBodyMenu(menu); }
bool TemplatesPage::Tab7TAMessageBodyHTML_ContextualMenuAction(MyTextArea* control, QAction* item) { return m_panel->BodyChosen(control, item); }
void TemplatesPage::Tab7CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}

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
    ui.Tab7CSignForm->update();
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
    return true;
}

bool TemplatesPage::ShowRecord(const QString& key) {
    const QString folder = ResetWorkFolder();
    PackedAttachments::EmptyFolder(folder);
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), key,
                                   record, found, &error))
        return ShowFailed(error);
    if (!found) return ShowFailed(QStringLiteral("no template with the given key"));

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
        area->setPlainText(record.Text(QString::fromLatin1(column)));
    }
    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    if (unpacked.result == PackedAttachments::UnpackResult::Unreadable ||
        unpacked.result == PackedAttachments::UnpackResult::WriteFailed)
        RecordPages::LogFailure(QStringLiteral("ShowRecord TabTemplates: attachments"), unpacked.error);
    RecordPages::FillAttachmentList(ui.Tab7LBAttachments, folder);
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("Label")));
    DBStatus().insert(UnsavedFlag(), false);
    ui.Tab7CSignForm->update();
    return true;
}

// ---- Saving and deleting --------------------------------------------------------------

RecordPage::SaveOutcome TemplatesPage::UpdateRecord() {
    const QString key = DBStatus().value(KeyField()).toString();
    RecordWrites::MailingValues values;
    values.saveTime = SqlDateTimeNow();
    values.label = ui.Tab7TFRecordLabel->text();
    values.subject = ui.Tab7TFRecordSubject->text();
    values.bodyText = ui.Tab7TAMessageBodyText->toPlainText();
    values.bodyHtml = ui.Tab7TAMessageBodyHTML->toPlainText();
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
    if (!RecordWrites::WriteTemplate(App().DBMailingTemplates, key, values, &error)) {
        RecordPages::LogFailure(QStringLiteral("Save template"), error);
        return SaveOutcome::Failed;
    }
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
        RecordPages::SelectRow(list, RowOfKey(values.label));
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabTemplates), RecordPages::SelectedRow(list));
    }
    RefreshPages({.scheduler = true});
    RefillPopup(qobject_cast<PopupMenu*>(Controls().Lookup(QStringLiteral("Tab2PMMailingTemplate"))),
                App().DBMailingTemplates, QStringLiteral("Templates"));
    return SaveOutcome::Stored;
}

bool TemplatesPage::DeleteTemplateRecord() {
    if (RecordPages::SelectedRow(ui.Tab7LBRecords) < 0) return false;
    if (!Ask(SayProject::WindowDeleteRecordHeadline(), SayProject::WindowDeleteRecordMessage(), Say1::Delete(),
             Say1::Cancel()))
        return false;
    return DeleteShownRecord(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"),
                             DBStatusKey::SelectedEntryTabTemplates, ui.Tab7STDBContents, ui.Tab7STStatus,
                             ui.Tab7CSignForm, {.mailing = true, .scheduler = true}, true);
}
