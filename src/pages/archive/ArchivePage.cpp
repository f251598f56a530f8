#include "pages/archive/ArchivePage.h"

#include "pages/TemplateFromMailing.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"

#include <QRegularExpression>
#include <QTableWidgetItem>

#include "platform/PackedAttachments.h"
#include "texts/TextComposition.h"
#include "values/ValueForms.h"

#include <QSignalBlocker>

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

ArchivePage::ArchivePage(const ArchivePageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("ArchivePage"));
}

QStringList ArchivePage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabArchive), QString::fromLatin1(DBStatusKey::SelectedEntryTabArchive)};
}

QStringList ArchivePage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void ArchivePage::Tab5LBRecords_Open(Listbox* /*control*/) {}
bool ArchivePage::Tab5LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool ArchivePage::Tab5LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool ArchivePage::Tab5LBRecords_CellTextPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void ArchivePage::Tab5LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    if (IsDeleteKey(key)) DeleteArchiveRecords();
}
void ArchivePage::Tab5LBRecords_Change(Listbox* /*control*/) {}
void ArchivePage::Tab5LBRecords_MouseExit(Listbox* /*control*/) {}
void ArchivePage::Tab5LBRecords_MouseEnter(Listbox* /*control*/) {}
bool ArchivePage::Tab5LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool ArchivePage::Tab5LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void ArchivePage::Tab5LBRecords_DoubleClick(Listbox* /*control*/) {}
void ArchivePage::Tab5BBDeleteRecords_Action(BevelButton* /*control*/) {
    DeleteArchiveRecords();
    ui.Tab5TAMessageBodyText->clear();
    ui.Tab5TAMessageBodyHTML->clear();
    const int row = RecordPages::SelectedRow(ui.Tab5LBRecords);
    if (row >= 0) {
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabArchive), row);
        ShowRecord(RowKey(row));
    }
}
void ArchivePage::Tab5BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (TaskMenus::RowOf(item) == 1) SaveAsTemplate();
}
void ArchivePage::Tab5BBTasks_Open(BevelButton* /*control*/) {}
void ArchivePage::Tab5BBPreviewHTML_Action(BevelButton* /*control*/) {}

// ---- Record list and form -------------------------------------------------------------

QString ArchivePage::RowKey(int row) const { return RecordPages::CellTag(ui.Tab5LBRecords, row, 1).toString(); }
QString ArchivePage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabArchive); }

// The archive's reset keeps the key of the mailing shown last (and its attachment
// folder, which holds that mailing's files).
void ArchivePage::WriteResetStatus() {}

void ArchivePage::ClearFormControls() {
    ui.Tab5BBDeleteRecords->setEnabled(false);
    ui.Tab5BBTasks->setEnabled(false);
    for (TextArea* area : {ui.Tab5TAMessageBodyText, ui.Tab5TAMessageBodyHTML}) {
        const QSignalBlocker blocker(area);
        area->clear();
        area->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab5TPMailBodies);
        ui.Tab5TPMailBodies->setCurrentIndex(0);
        ui.Tab5TPMailBodies->setEnabled(false);
    }
    RecordPages::SetTextColour(ui.Tab5STRecordStatistics, QColor(0, 0, 0));
    ui.Tab5STRecordStatistics->clear();
}

bool ArchivePage::LoadList(QString* error) {
    QVector<RecordQueries::ArchiveRow> rows;
    if (!RecordQueries::LoadArchive(App().DBMailArchive, rows, error)) return false;
    ui.Tab5STDBContents->setText(RecordPages::CountText(rows.size()));
    Listbox* list = ui.Tab5LBRecords;
    list->setUpdatesEnabled(false);
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const RecordQueries::ArchiveRow& r = rows[row];
        RecordPages::SetCell(list, row, 0, QString::number(row + 1) + r.suffix, r.status);
        RecordPages::SetCell(list, row, 1, r.dateText, r.identifier);
        RecordPages::SetCell(list, row, 2, r.targetText);
        RecordPages::SetCell(list, row, 3, r.subject);
        RecordPages::SetCell(list, row, 4, r.attachments ? QStringLiteral("\u2714") : QString(), {}, r.attachments);
    }
    list->setUpdatesEnabled(true);
    return true;
}

bool ArchivePage::ShowRecord(const QString& key) {
    const QString folder = RecordPages::WorkFolder("CurrentArchive/Attachments");
    PackedAttachments::EmptyFolder(folder);
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailArchive, QStringLiteral("Archive"), QStringLiteral("Identifier"), key,
                                   record, found, &error))
        return ShowFailed(error);
    if (!found) return ShowFailed(QStringLiteral("no archived mailing with the given key"));

    ui.Tab5TPMailBodies->setEnabled(true);
    ui.Tab5TAMessageBodyText->setEnabled(true);
    ui.Tab5TAMessageBodyHTML->setEnabled(true);
    const QString status = record.Text(QStringLiteral("MailingStatus"));
    // A running mailing can be neither deleted nor handed to a task while it runs.
    if (status == u"OK" || status == u"PAUSED" || status == u"ACTIVE") {
        ui.Tab5BBDeleteRecords->setEnabled(status != u"ACTIVE");
        ui.Tab5BBTasks->setEnabled(status != u"ACTIVE");
    }
    {
        const QSignalBlocker blocker(ui.Tab5TAMessageBodyText);
        ui.Tab5TAMessageBodyText->setPlainText(record.Text(QStringLiteral("MessageBodyText")));
    }
    {
        const QSignalBlocker blocker(ui.Tab5TAMessageBodyHTML);
        ui.Tab5TAMessageBodyHTML->setPlainText(record.Text(QStringLiteral("MessageBodyHTML")));
    }
    // A count that is no number counts as 0 (the share is then 0 %).
    const qint64 total = ValueForms::ParseInteger(record.Value(QStringLiteral("MailsTotal"))).value_or(0);
    const qint64 sent = ValueForms::ParseInteger(record.Value(QStringLiteral("MailsSent"))).value_or(0);
    QColor colour;  // the later rule wins
    const bool failed = !record.Text(QStringLiteral("RecipientsFailed")).isEmpty();
    const bool pending = !record.Text(QStringLiteral("RecipientsPending")).isEmpty();
    if (failed) colour = QColor(255, 0, 0);
    if (pending) colour = QColor(0, 153, 114);
    if (!failed && !pending) colour = QColor(22, 62, 255);
    RecordPages::SetTextColour(ui.Tab5STRecordStatistics, colour);
    ui.Tab5STRecordStatistics->setText(TextComposition::ArchiveStatisticsLine(status, total, sent));

    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    if (unpacked.result == PackedAttachments::UnpackResult::Unreadable ||
        unpacked.result == PackedAttachments::UnpackResult::WriteFailed) {
        if (unpacked.result == PackedAttachments::UnpackResult::Unreadable) PackedAttachments::EmptyFolder(folder);
        RecordPages::LogFailure(QStringLiteral("ShowRecord TabArchive: attachments"), unpacked.error);
    }
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("Identifier")));
    return true;
}

// ---- Deleting -------------------------------------------------------------------------

bool ArchivePage::DeleteArchiveRecords() {
    const QList<int> marked = MarkedRows();
    if (marked.isEmpty()) return false;
    if (!Ask(SayProject::WindowDeleteRecordsHeadline(), SayProject::WindowDeleteRecordsMessage(), Say1::Delete(),
             Say1::Cancel()))
        return false;
    QStringList identifiers;
    for (int row : marked) identifiers << RowKey(row);
    QStringList deleted;
    QString error;
    if (!RecordWrites::DeleteArchiveRecords(App().DBMailArchive, identifiers, deleted, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete archive records"), error);
        Refuse(ui.Tab5STRecordStatistics, SayProject::StatusRecordUpdateFailed());
        return false;
    }
    if (marked.size() > 100) {
        RefreshPages({.archive = true});
        return true;
    }
    QList<int> gone;
    for (int row : marked)
        if (deleted.contains(RowKey(row))) gone << row;
    RemoveRows(gone);
    // The running number before the status becomes the row's position again.
    static const QRegularExpression number(QStringLiteral("^\\d+ "));
    for (int row = 0; row < ui.Tab5LBRecords->rowCount(); ++row) {
        QString text = RecordPages::CellText(ui.Tab5LBRecords, row, 0);
        text.replace(number, QString::number(row + 1) + u' ');
        if (QTableWidgetItem* item = ui.Tab5LBRecords->item(row, 0)) item->setText(text);
    }
    qint64 count = 0;
    if (RecordQueries::CountRows(App().DBMailArchive, QStringLiteral("Archive"), count, &error))
        ui.Tab5STDBContents->setText(RecordPages::CountText(count));
    else
        RecordPages::LogFailure(QStringLiteral("Count archive records"), error);
    SelectAfterDeletion(marked.constLast(), DBStatusKey::SelectedEntryTabArchive);
    ui.Tab5STRecordStatistics->setText(SayProject::StatusRecordsDeleted());
    return true;
}

void ArchivePage::SaveAsTemplate() {
    if (RecordPages::SelectedRow(ui.Tab5LBRecords) < 0) {
        ui.Tab5BBTasks->setEnabled(false);
        return;
    }
    ui.Tab5BBTasks->setEnabled(false);
    ui.Tab5BBTasks->repaint();
    TemplateFromMailing::Source source;
    TemplateFromMailing::PageSource(QStringLiteral("WMain.TabArchive"), Controls(), source);
    const QString label = TemplateFromMailing::CreateTemplateFromMailing(source, parent(), Controls());
    if (label.compare(u"FALSE", Qt::CaseInsensitive) == 0) return;
    RecordPages::SetTextColour(ui.Tab5STRecordStatistics, QColor(22, 62, 255));
    ui.Tab5STRecordStatistics->setText(SayProject::StatusTemplateAdded() + u' ' + label);
}
