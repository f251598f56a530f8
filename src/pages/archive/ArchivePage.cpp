/*
 * Lists the archived mailings, shows the selected one and runs the tasks and the deletion offered
 * for it. In the list, column 0 carries a mailing's status as its tag and column 1 the record's
 * key; the handlers find the record and its state through these tags, not through the visible
 * text. Showing a record also unpacks its attachments into a work folder, which printing and the
 * attachments window read later, while the tasks that copy a mailing unpack the stored attachments
 * anew. A deletion changes the list only after its commit has succeeded.
 */
#include "pages/archive/ArchivePage.h"

#include "settings/Settings.h"

#include "archivewindows/DeliveryRecipients.h"
#include "archivewindows/EmptyRowStripes.h"
#include "archivewindows/WMailingAttachments.h"
#include "archivewindows/WMailingRecipients.h"
#include "contentwindows/WPreviewHTML.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/PrinterChoice.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/MailingPrint.h"
#include "pages/PageServices.h"
#include "widgets/TaskMenus.h"
#include "pages/TemplateFromMailing.h"
#include "pages/WMainTexts.h"
#include "pages/mailings/MailingLoad.h"
#include "platform/Localized.h"
#include "database/AsideCommit.h"
#include "codecs/PackedAttachments.h"
#include "records/ListPrefetch.h"
#include "records/RecordWrites.h"
#include "sending/ResumeRecipients.h"
#include "sending/SendEngine.h"
#include "storage/ArchiveNotSent.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "texts/TextComposition.h"
#include "texts/TextValues.h"
#include "values/ValueForms.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QTextDocument>
#include <memory>

namespace ArchivePageTexts {
// Added to the delete question when marked mailings still wait for recipients.
ONDR_SAY(ArchivePage, SayPendingNotSentSingular, "1 recipient will not receive the mailing.")
ONDR_SAY(ArchivePage, SayPendingNotSentPlural, "%1 recipients will not receive the mailing.")
}  // namespace ArchivePageTexts

namespace {
const QColor kGrey(96, 96, 96);

// The recipients the marked mailings still wait for (a paused or stopped send).
qint64 PendingRecipients(const QStringList& identifiers) {
    qint64 pending = 0;
    // The query counts the bars in RecipientsPending by the length the text loses without them: 40
    // characters with 3 bars give 40 - 37 = 3. A NULL column makes the whole expression NULL,
    // which adds 0.
    for (const QString& identifier : identifiers)
        pending += App().DBMailArchive
                       .SelectValue(QStringLiteral("SELECT length(RecipientsPending) - "
                                                   "length(replace(RecipientsPending, '|', '')) FROM Archive "
                                                   "WHERE Identifier = ?"),
                                    {identifier})
                       .toLongLong();
    return pending;
}

// Every item of a folder (files and others), in name order.
QStringList FolderItems(const QString& folder) {
    // The entries "." and ".." have to be left out, or an empty folder would list two items and
    // the callers' tests for "no attachments" would fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString StagingFolder() { return RecordPages::WorkFolder("CurrentArchive/Attachments"); }
}  // namespace

void ArchivePage::SetPrinterChooser(PrinterChooser chooser) { PrinterChoice::SetChooser(std::move(chooser)); }

ArchivePage::ArchivePage(const ArchivePageControls& controls, const MailingsPageControls& mailingsControls,
                         ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls), mailings(mailingsControls) {
    setObjectName(QStringLiteral("ArchivePage"));
}

// The status entries this page writes: ShowRecord sets the key of the record shown, ShowRow the
// number of the selected row.
QStringList ArchivePage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabArchive),
            QString::fromLatin1(DBStatusKey::SelectedEntryTabArchive)};
}

QStringList ArchivePage::Setup() {
    EmptyRowStripes::Install(ui.Tab5LBRecords);
    // A send the mailings page starts is listed here at once.
    PageServices::SetStartedMailingLister([self = QPointer<ArchivePage>(this)](const SendRequest& request,
                                                                               const QDateTime& when) {
        // The lister is held outside the page, so it keeps a guarded pointer: a send started after
        // the page is gone adds no row.
        if (self) self->AddStartedMailingRow(request, when);
    });
    return Page::Setup();
}

// The one table of the page's tasks: the button's menu, the context menu and the dispatch in
// ExecuteTab5BBTasks all use it. A task's id, caption and handler therefore stay together, and a
// change of order here cannot make a menu item run another task's handler.
QList<ArchivePage::TaskRow> ArchivePage::TaskRows() {
    return {{Task::PrintMailing, WMainTexts::SayTab5BBTasksMenu1(), &ArchivePage::PrintMailing},
            {Task::SaveAsTemplate, WMainTexts::SayTab5BBTasksMenu2(), &ArchivePage::SaveAsTemplate},
            TaskRow::Separator(),
            {Task::ShowAttachments, WMainTexts::SayTab5BBTasksMenu3(), &ArchivePage::ShowAttachments},
            {Task::ShowDeliveryReport, WMainTexts::SayTab5BBTasksMenu4(), &ArchivePage::ShowDeliveryReport},
            TaskRow::Separator(),
            {Task::LoadAsNewMailing, WMainTexts::SayTab5BBTasksMenu5(), &ArchivePage::LoadAsNewMailing},
            {Task::ResumeDelivery, WMainTexts::SayTab5BBTasksMenu6(), &ArchivePage::ResumeDelivery}};
}

// ---- The record list ------------------------------------------------------------------

void ArchivePage::Tab5LBRecords_Open(Listbox* control) {
    control->setHorizontalHeaderLabels({WMainTexts::SayTab5LBRecords0(), WMainTexts::SayTab5LBRecords1(),
                                        WMainTexts::SayTab5LBRecords2(), WMainTexts::SayTab5LBRecords3(),
                                        WMainTexts::SayTab5LBRecords4()});
}

bool ArchivePage::Tab5LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, control->columnWidth(column), control->rowHeight(row)),
               row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
    return false;
}

// An unknown status gives an invalid colour, which Tab5LBRecords_CellTextPaint takes as the sign
// to leave the cell undrawn.
QColor ArchivePage::StateColour(const QString& status) {
    if (status == u"OK") return QColor(22, 62, 255);
    if (status == u"PAUSED") return QColor(160, 160, 160);
    if (status == u"ACTIVE") return QColor(0, 153, 114);
    return QColor();
}

// Draws only the number and status column, and only for a state with a colour of its own. The
// result tells whether the text was drawn here: false for the other columns and states, true after
// drawing.
bool ArchivePage::Tab5LBRecords_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int /*y*/) {
    if (column != 0) return false;
    const QColor colour = StateColour(RecordPages::CellTag(control, row, 0).toString());
    if (!colour.isValid()) return false;
    const QRect cell(0, 0, control->columnWidth(column), control->rowHeight(row));
    g.setFont(control->font());
    g.setPen(colour);
    const QString text = RecordPages::CellText(control, row, column);
    // The text is shortened to the width of the rectangle it is drawn in: in a cell 100 wide with
    // x = 4, both are 94. A change of the margin of 2 has to be made in both places.
    g.drawText(cell.adjusted(x, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               g.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - x - 2));
    return true;
}

void ArchivePage::ShowRow(int row) {
    // Cleared before the row is tested, so that neither a missing selection nor a failed read
    // leaves the bodies of the mailing shown before.
    ui.Tab5TAMessageBodyText->clear();
    ui.Tab5TAMessageBodyHTML->clear();
    if (row < 0) return;
    DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabArchive), row);
    ShowRecord(RowKey(row));
}

// The shown record sets both buttons by its state; the selection then sets the task
// button by the selected row's state tag, so that a single selected "ACTIVE" mailing
// keeps it disabled whichever of the two events comes first.
void ArchivePage::FollowSelection() {
    const QList<int> marked = MarkedRows();
    if (marked.isEmpty()) {
        ui.Tab5BBDeleteRecords->setEnabled(false);
        ui.Tab5BBTasks->setEnabled(false);
        return;
    }
    // With several rows marked only the task button goes off, as a task works on a single record.
    // The delete button keeps its state, because a deletion takes all marked rows.
    if (marked.size() >= 2) {
        ui.Tab5BBTasks->setEnabled(false);
        return;
    }
    ui.Tab5BBTasks->setEnabled(RecordPages::CellTag(ui.Tab5LBRecords, marked.first(), 0).toString() != u"ACTIVE");
}

bool ArchivePage::Tab5LBRecords_CellClick(Listbox* /*control*/, int row, int /*column*/, int /*x*/, int /*y*/) {
    ShowRow(row);
    return false;
}

void ArchivePage::Tab5LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    if (IsDeleteKey(key)) {
        DeleteArchiveRecords();
        return;
    }
    // The key may have moved the selection, so the row is asked from the list and shown anew, even
    // when it is the same one as before.
    ShowRow(RecordPages::SelectedRow(ui.Tab5LBRecords));
}

void ArchivePage::Tab5LBRecords_Change(Listbox* /*control*/) {
    // Several marked rows have no single record to show, so the texts of the last one go. A single
    // row is not loaded here: the click and key handlers do that through ShowRow, and this handler
    // only sets the buttons.
    if (MarkedRows().size() >= 2) {
        ui.Tab5TAMessageBodyText->clear();
        ui.Tab5TAMessageBodyHTML->clear();
        ui.Tab5STRecordStatistics->clear();
        RecordPages::SetTextColour(ui.Tab5STRecordStatistics, QColor(0, 0, 0));
    }
    FollowSelection();
}

void ArchivePage::Tab5LBRecords_MouseExit(Listbox* /*control*/) { ui.Tab5STRecordStatistics->clear(); }

void ArchivePage::Tab5LBRecords_MouseEnter(Listbox* control) {
    RecordPages::SetTextColour(ui.Tab5STRecordStatistics, kGrey);
    ui.Tab5STRecordStatistics->setText(control->rowCount() > 0 ? WMainTexts::SayInfoRecordListBoxArchive()
                                                               : WMainTexts::SayInfoArchiveListBoxEmpty());
}

bool ArchivePage::Tab5LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* menu, int /*x*/, int /*y*/) {
    // The tasks work on one record, so with no row or several rows marked the menu stays unfilled.
    if (MarkedRows().size() != 1) return false;
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}

bool ArchivePage::Tab5LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* item) {
    // Items are matched by the task id they carry and not by caption or position; one without an
    // id is passed back as not handled.
    const auto task = TaskMenus::IdOf<Task>(item);
    if (!task) return false;
    ExecuteTab5BBTasks(*task);
    return true;
}

void ArchivePage::Tab5LBRecords_DoubleClick(Listbox* /*control*/) {
    // Goes through the common entry and not straight to ShowDeliveryReport, so that a double-click
    // is put off or refused under the same conditions as the menu item.
    if (RecordPages::SelectedRow(ui.Tab5LBRecords) >= 0) ExecuteTab5BBTasks(Task::ShowDeliveryReport);
}

void ArchivePage::Tab5BBDeleteRecords_Action(BevelButton* /*control*/) {
    // When no row is marked or the question is declined, the deletion's callback does not run, so
    // the selected row is shown from here. After a commit, the callback does it, which is what the
    // argument true asks for.
    if (!DeleteArchiveRecords(true)) ShowRow(RecordPages::SelectedRow(ui.Tab5LBRecords));
}

void ArchivePage::Tab5BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab5BBTasks(*task);
}

void ArchivePage::Tab5BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void ArchivePage::Tab5BBPreviewHTML_Action(BevelButton* /*control*/) {
    const int row = RecordPages::SelectedRow(ui.Tab5LBRecords);
    // The preview takes the HTML from the text area, so it shows the record loaded last; the
    // subject comes from column 3 of the selected row and is empty without a selection.
    WPreviewHTML::instance()->ShowMe(row >= 0 ? RecordPages::CellText(ui.Tab5LBRecords, row, 3) : QString(),
                                     ui.Tab5TAMessageBodyHTML->toPlainText());
}

// ---- Tasks ------------------------------------------------------------------------------

QList<const Database*> ArchivePage::Writes() const { return {&App().DBMailArchive, &App().DBMailingTemplates}; }

void ArchivePage::ExecuteTab5BBTasks(Task task) {
    // A task that is put off ends this call at once. The function handed over repeats the whole
    // call, so the checks are made again when its turn comes; it holds the task by value because
    // this call is over by then.
    if (TaskPutOff([this, task] { ExecuteTab5BBTasks(task); })) return;
    if (!BeginTask(ui.Tab5BBTasks, nullptr)) return;
    const QList<TaskRow> rows = TaskRows();
    // An id that has no row in the table gives null, and nothing is run.
    if (const TaskRow* row = TaskMenus::Find(rows, task)) (this->*row->handler)();
    // SaveAsTemplate returns with the button disabled, also when it fails, so the button is
    // enabled here whatever the handler did. FollowSelection must come after this line, or its
    // "off" for a running mailing would be undone.
    ui.Tab5BBTasks->setEnabled(true);
    // A mailing the task has just set running keeps the button off, as its selection would.
    if (MarkedRows().size() == 1) FollowSelection();
}

void ArchivePage::Notify(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()), headline, message, Say1::Okay());
}

void ArchivePage::NotifyDatabaseError(const QString& operation, const QString& error) {
    // The exact operation and error go to the log, while the user is given a general message.
    RecordPages::LogFailure(operation, error);
    Notify(SayThreads::InfoSpecialMailsDBError(), SayThreads::InfoDatabaseError());
}

QString ArchivePage::AttachmentListing(const QString& folder) {
    const QStringList items = FolderItems(folder);
    if (items.isEmpty()) return QString();
    const QString eol = ValueForms::LineEnd();
    QString listing = eol + eol + eol + u'[' + SayProject::Attachments() + QStringLiteral("] ") + eol + eol;
    for (const QString& name : items) {
        if (PackedAttachments::IsSystemFileName(name)) continue;
        // Short sizes are padded on the left so that they line up: a text of 9 characters, the " |
        // " included, gets 6 spaces to reach 15. A longer one stays as it is.
        QString size = TextComposition::SizeText(QFileInfo(folder + u'/' + name).size()) + QStringLiteral(" | ");
        while (size.size() < 15) size.prepend(u' ');
        listing += size + u'\t' + name + eol;
    }
    return listing;
}

void ArchivePage::PrintMailing() {
    // The list of attachments follows the body.
    MailingPrint::Print(ui.Tab5TAMessageBodyText, ui.Tab5TAMessageBodyHTML, qobject_cast<QWidget*>(parent()),
                        AttachmentListing(StagingFolder()));
}

void ArchivePage::ShowAttachments() {
    // This is the folder ShowRecord fills, so the files are those of the record shown last;
    // nothing is read from the database here.
    const QString folder = StagingFolder();
    const QStringList items = FolderItems(folder);
    if (items.isEmpty()) {
        Notify(SayProject::WindowNotificationAttachmentsHeadline(),
               SayProject::WindowNotificationNoAttachmentsMessage());
        return;
    }
    QStringList files;
    for (const QString& name : items)
        if (!PackedAttachments::IsSystemFileName(name)) files << folder + u'/' + name;
    (new WMailingAttachments())->ShowMe(files);
}

void ArchivePage::ShowDeliveryReport() {
    // The report is read from the archive by key and not taken from the page, so its counts are
    // those stored now, also when a send has changed them since the row was shown.
    const QString key = RowKey(RecordPages::SelectedRow(ui.Tab5LBRecords));
    DeliveryReportData data;
    QString error;
    if (!DeliveryReport::Read(App().DBMailArchive, key, data, &error)) {
        NotifyDatabaseError(QStringLiteral("Show delivery report"), error);
        return;
    }
    (new WMailingRecipients())->ShowMe(data.recipients, data.counts, data.mailingStatus, data.mailingOrigin);
}

void ArchivePage::LoadAsNewMailing() {
    if (PageServices::Busy(BusyScope::MailTasks)) {
        Notify(SayProject::WindowNotificationOtherTaskRunningHeadline(),
               SayProject::WindowNotificationOtherTaskRunningMessage());
        return;
    }
    // The enabled reset button is taken as the sign that the mailings page holds something that
    // would be overwritten. Only then is the user asked, and declining leaves both pages as they
    // are.
    if (mailings.Tab2BBMailingReset->isEnabled() &&
        !Ask(SayProject::FormConfirmArchiveMailingHeadline(), SayProject::FormConfirmArchiveMailingMessage(),
             SayProject::ButtonConfirmProceed(), Say1::Cancel()))
        return;
    // The selected record and its own attachments are read first: a record that cannot
    // be read changes nothing of the mailings page.
    const QString key = RowKey(RecordPages::SelectedRow(ui.Tab5LBRecords));
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailArchive, QStringLiteral("Archive"), QStringLiteral("Identifier"), key,
                                   record, found, &error) ||
        !found) {
        NotifyDatabaseError(QStringLiteral("Load as new mailing"),
                            found ? error : QStringLiteral("no archived mailing with the given key"));
        return;
    }
    // A folder of its own, so that unpacking here does not disturb the files of the shown record
    // that printing and the attachments window rely on.
    const QString staging = RecordPages::WorkFolder("Temporary/ArchivedMailingAttachments");
    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), staging);
    if (unpacked.result == PackedAttachments::UnpackResult::Unreadable ||
        unpacked.result == PackedAttachments::UnpackResult::WriteFailed) {
        // A failed write may have left some files behind; they go, so that a later use of the same
        // folder does not pick them up.
        PackedAttachments::EmptyFolder(staging);
        NotifyDatabaseError(QStringLiteral("Load as new mailing: attachments"), unpacked.error);
        return;
    }
    MailingLoad::LoadAsNewMailing(mailings, WindowPages(), DBStatus(), MailingLoad::OfRecord(record, staging));
    // Has to follow the load, which is given this folder as the source of the attachments.
    PackedAttachments::EmptyFolder(staging);
    // QDir::rmdir removes only an empty folder, so if a file could not be deleted above, the
    // folder stays with it.
    QDir().rmdir(staging);
}

void ArchivePage::ResumeDelivery() {
    // The conditions that need no record come first: the settings, then the network, then other
    // running tasks. Each one that fails tells the user and returns before the archive row is read
    // or the list changed.
    const QStringList missing = WFeatureRequiresConfiguration::MissingOf(
        {QStringLiteral("SystemMailAccountAddress"), QStringLiteral("SMTPServerAddress"), QStringLiteral("SMTPPort"),
         QStringLiteral("SMTPUserName"), QStringLiteral("SMTPPassword"), QStringLiteral("AdminEMailAddress")});
    if (!missing.isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, missing);
        return;
    }
    // Only the answer 1 counts as connected; whatever else the check returns ends the task.
    if (CheckNetworkConnectivity(Settings::Flag(SettingKey::ReliableWANCheck)) != 1) {
        Notify(SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
               SayProject::WindowNotificationDisconnectedFromNetworkMessage());
        return;
    }
    if (PageServices::Busy(BusyScope::AllTasks)) {
        Notify(SayProject::WindowNotificationOtherTaskRunningHeadline(),
               SayProject::WindowNotificationOtherTaskRunningMessage());
        return;
    }
    const int row = RecordPages::SelectedRow(ui.Tab5LBRecords);
    const QString key = RowKey(row);
    bool ok = false;
    // The recipients are read afresh by key, because the list row holds none of them and the
    // database may have changed since it was filled.
    const auto rows = App().DBMailArchive.Select(
        QStringLiteral("SELECT Identifier, TargetList, RecipientsPending, RecipientsFailed FROM Archive "
                       "WHERE Identifier = ?"),
        {key}, &ok);
    if (!ok || rows.isEmpty()) {
        NotifyDatabaseError(QStringLiteral("Resume delivery"),
                            ok ? QStringLiteral("no archived mailing with the given key")
                               : App().DBMailArchive.ErrorMessage());
        return;
    }
    // Both columns must be empty for the mailing to count as complete. Failed recipients alone are
    // enough to resume it, even when none is pending.
    if (rows.first().Text(QStringLiteral("RecipientsPending")).isEmpty() &&
        rows.first().Text(QStringLiteral("RecipientsFailed")).isEmpty()) {
        Notify(SayProject::WindowNotificationResumeMailingHeadline(),
               SayProject::WindowNotificationAlreadyCompletedMailingMessage());
        return;
    }
    // A mailing whose list is gone reaches no one: its recipients are marked as not sent.
    const QString list = rows.first().Text(QStringLiteral("TargetList"));
    // Three answers are kept apart: no value means the lists could not be read and ends the task,
    // false means the list is gone and leads to the question below, true goes on without asking.
    const std::optional<bool> listExists = ResumeRecipients::ListExists(App().DBMailingLists, list);
    if (!listExists) {
        NotifyDatabaseError(QStringLiteral("Resume delivery"), App().DBMailingLists.ErrorMessage());
        return;
    }
    if (!*listExists && !Ask(SayProject::WindowNotificationResumeMailingHeadline(),
                             SayResumeListDeletedMessage().replace(QStringLiteral("<.ListLabel>"), list),
                             Say1::Proceed(), Say1::Cancel()))
        return;
    ui.Tab5BBDeleteRecords->setEnabled(false);
    // The send reads the row itself: its texts, its own attachments (staged for the run)
    // and its recipients; it sets the row "ACTIVE" and ends as a database error when it
    // cannot.
    SendRequest request;
    request.source = SendSource::Archive;
    request.archiveId = key;
    switch (PageServices::StartSend(request)) {
    // The busy test above does not settle it: StartSend decides for itself and may still refuse,
    // so the same message is given here.
    case PageServices::SendStart::Busy:
        Notify(SayProject::WindowNotificationOtherTaskRunningHeadline(),
               SayProject::WindowNotificationOtherTaskRunningMessage());
        return;
    case PageServices::SendStart::Failed:
        return;  // its activity window shows why; the row stays as it was
    case PageServices::SendStart::Started:
        break;
    }
    // Reached only after a successful start. The tag "ACTIVE" matters more than the text:
    // FollowSelection, run at the end of ExecuteTab5BBTasks, reads it to keep the task button off.
    // The row with index 4 now reads "5 (ACTIVE)".
    RecordPages::SetCell(ui.Tab5LBRecords, row, 0, QString::number(row + 1) + QStringLiteral(" (ACTIVE)"),
                         QStringLiteral("ACTIVE"));
    RecordPages::SetTextColour(ui.Tab5STRecordStatistics, QColor(0, 0, 0));
    ui.Tab5STRecordStatistics->clear();
}

void ArchivePage::AddStartedMailingRow(const SendRequest& request, const QDateTime& when) {
    Listbox* list = ui.Tab5LBRecords;
    bool attachments = false;
    // System files do not count as attachments, so a folder that holds nothing else gets no tick.
    // The other places that show a folder's files leave them out by the same test.
    for (const auto& file : PackedAttachments::FolderFiles(request.attachmentFolder))
        if (!PackedAttachments::IsSystemFileName(file.name)) attachments = true;
    const QLocale locale;
    const int row = list->rowCount();
    {
        // The row grows and is filled cell by cell; the list's signals are held back meanwhile, so
        // no handler sees a row whose status or key is not set yet. The inner block ends the
        // silence before the count is read.
        const QSignalBlocker blocker(list);
        list->setRowCount(row + 1);
        // The cells must follow the layout LoadList uses, status tag in column 0 and key in column
        // 1, because RowKey, the colouring and the button states treat both kinds of row alike.
        RecordPages::SetCell(list, row, 0, QString::number(row + 1) + QStringLiteral(" (ACTIVE)"),
                             QStringLiteral("ACTIVE"));
        RecordPages::SetCell(list, row, 1,
                             locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
                                 locale.toString(when.time(), QLocale::ShortFormat),
                             request.archiveId);
        RecordPages::SetCell(list, row, 2, request.targetList + QStringLiteral(" \u2192 ") + request.language);
        RecordPages::SetCell(list, row, 3, request.subject);
        RecordPages::SetCell(list, row, 4, attachments ? QStringLiteral("\u2714") : QString(), {}, attachments);
    }
    // The run records its row with the recipients it selects; the count includes it.
    qint64 count = 0;
    QString error;
    if (RecordQueries::CountRows(App().DBMailArchive, QStringLiteral("Archive"), count, &error))
        ui.Tab5STDBContents->setText(RecordPages::CountText(count + 1));
    else
        RecordPages::LogFailure(QStringLiteral("Count Archive"), error);
}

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
        // Emptying the area would otherwise send its change signal, as if the user had edited the
        // text.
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

bool ArchivePage::ListBeingRead(std::function<void()> arrived) {
    return ListPrefetch::ArchiveBeingRead(this, std::move(arrived));
}

bool ArchivePage::StartListRead() {
    // After a long task (a send, a self-service run) the thousands of rows are read on a
    // connection of their own, their dates turned into texts there too.
    const Database& own = App().DBMailArchive;
    // A closed database has no file to read ahead from, and false tells the caller that no read
    // was started.
    if (!own.IsOpen()) return false;
    ListPrefetch::StartArchive(own.DatabaseFile(), App().DatabaseKey, own.Marks().ChangesSinceOpen());
    return true;
}

bool ArchivePage::LoadList(QString* error) {
    QVector<RecordQueries::ArchiveRow> rows;
    // Rows read ahead are used when there are any to take; otherwise the archive is read here on
    // the page's own connection. Only a failure of this second read fails the whole call, and it
    // returns before the list on the screen is touched.
    if (!ListPrefetch::TakeArchive(App().DBMailArchive, rows) && !RecordQueries::LoadArchive(App().DBMailArchive, rows, error)) return false;
    ui.Tab5STDBContents->setText(RecordPages::CountText(rows.size()));
    Listbox* list = ui.Tab5LBRecords;
    // Painting stops while thousands of cells are set, which would otherwise cause needless
    // redraws. No return may be put between here and the line that turns it on again, or the list
    // would stay frozen.
    list->setUpdatesEnabled(false);
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const RecordQueries::ArchiveRow& r = rows[row];
        // The tags set here are what the rest of the page works with: the status in column 0 for
        // colours and buttons, the identifier in column 1 as the key for each read and deletion.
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
    // Emptied before the read, so that a record that cannot be shown does not leave another
    // mailing's files to be printed or opened under its name.
    PackedAttachments::EmptyFolder(folder);
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailArchive, QStringLiteral("Archive"), QStringLiteral("Identifier"), key,
                                   record, found, &error))
        return ShowFailed(error);
    if (!found) return ShowFailed(QStringLiteral("no archived mailing with the given key"));

    // ClearFormControls disables these controls; they come back only here, after the record has
    // been found.
    ui.Tab5TPMailBodies->setEnabled(true);
    ui.Tab5TAMessageBodyText->setEnabled(true);
    ui.Tab5TAMessageBodyHTML->setEnabled(true);
    // A status other than the three tested below leaves both buttons as they were.
    const QString status = record.Text(QStringLiteral("MailingStatus"));
    // A running mailing can be neither deleted nor handed to a task while it runs.
    if (status == u"OK" || status == u"PAUSED" || status == u"ACTIVE") {
        ui.Tab5BBDeleteRecords->setEnabled(status != u"ACTIVE");
        ui.Tab5BBTasks->setEnabled(status != u"ACTIVE");
    }
    {
        // Setting the text is no edit, so the area's change signal is held back for it.
        const QSignalBlocker blocker(ui.Tab5TAMessageBodyText);
        ui.Tab5TAMessageBodyText->setPlainText(record.Text(QStringLiteral("MessageBodyText")));
    }
    {
        const QSignalBlocker blocker(ui.Tab5TAMessageBodyHTML);
        ui.Tab5TAMessageBodyHTML->setPlainText(record.Text(QStringLiteral("MessageBodyHTML")));
    }
    QColor colour;  // the later rule wins
    const bool failed = !record.Text(QStringLiteral("RecipientsFailed")).isEmpty();
    const bool pending = !record.Text(QStringLiteral("RecipientsPending")).isEmpty();
    // Pending outweighs failed: a mailing with both is green, one with failed recipients alone is
    // red, and one with neither is blue.
    if (failed) colour = QColor(255, 0, 0);
    if (pending) colour = QColor(0, 153, 114);
    if (!failed && !pending) colour = QColor(22, 62, 255);
    RecordPages::SetTextColour(ui.Tab5STRecordStatistics, colour);
    // The counts as the delivery report and the activity window give them: with refused
    // recipients or recipients not sent the share processed would hide them.
    qint64 notSent = ArchiveNotSent::Count(App().DBMailArchive, key);
    // A negative count means that it could not be read. That is logged and taken as 0, so the rest
    // of the record is still shown.
    if (notSent < 0) {
        RecordPages::LogFailure(QStringLiteral("ShowRecord TabArchive: recipients not sent"),
                                App().DBMailArchive.ErrorMessage());
        notSent = 0;
    }
    ui.Tab5STRecordStatistics->setText(TextComposition::ArchiveStatisticsLine(
        status, TextComposition::CountsOfRow(record.Text(QStringLiteral("MailsTotal")),
                                             record.Text(QStringLiteral("MailsSent")),
                                             record.Text(QStringLiteral("RecipientsSuccess")),
                                             record.Text(QStringLiteral("RecipientsFailed")), notSent)));

    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    if (unpacked.result == PackedAttachments::UnpackResult::Unreadable ||
        unpacked.result == PackedAttachments::UnpackResult::WriteFailed) {
        // Unreadable attachments leave an empty folder, while after a failed write the files that
        // did arrive stay available. In both cases the record counts as shown and the user finds
        // its texts; the problem goes to the log only.
        if (unpacked.result == PackedAttachments::UnpackResult::Unreadable) PackedAttachments::EmptyFolder(folder);
        RecordPages::LogFailure(QStringLiteral("ShowRecord TabArchive: attachments"), unpacked.error);
    }
    // Noted at the end, past the returns for a failed read or a missing record, so the key stored
    // here belongs to a record that is on the page.
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("Identifier")));
    return true;
}

// ---- Deleting -------------------------------------------------------------------------

bool ArchivePage::DeleteArchiveRecords(bool showSelected) {
    const QList<int> marked = MarkedRows();
    if (marked.isEmpty()) return false;
    QStringList identifiers;
    // Keys are collected, not row numbers: the commit ends later, and by then rows may have been
    // added or the list read anew.
    for (int row : marked) identifiers << RowKey(row);
    // A mailing still waiting for recipients never reaches them once deleted: the
    // question says how many.
    QString message = SayProject::WindowDeleteRecordsMessage();
    if (const qint64 pending = PendingRecipients(identifiers); pending > 0)
        message += u' ' +
                   (pending == 1 ? ArchivePageTexts::SayPendingNotSentSingular()
                                 : ArchivePageTexts::SayPendingNotSentPlural().arg(QLocale().toString(pending)));
    if (!Ask(SayProject::WindowDeleteRecordsHeadline(), message, Say1::Delete(), Say1::Cancel())) return false;
    // Written now, committed by a worker: the list follows once the commit is on the disk.
    const auto deleted = std::make_shared<QStringList>();
    // The list of deleted keys is shared because the write fills it now and this callback reads it
    // after the commit, when the locals are gone. With up to 100 marked rows they are taken out
    // one by one; from 101 on, the list is read again.
    const auto ended = [this, deleted, noted = marked.constLast(), many = marked.size() > 100,
                        showSelected](bool committed) {
        if (committed) ArchiveRecordsDeleted(*deleted, noted, many);
        // Runs after a failed commit too, so the form shows the selected record again whichever
        // way the deletion ended.
        if (showSelected) ShowRow(RecordPages::SelectedRow(ui.Tab5LBRecords));
    };
    // The write refers to the locals of this function, so it has to run before the call returns;
    // ended holds copies and may run later.
    return CommitDeletion(
        App().DBMailArchive, QStringLiteral("Delete archive records"), ui.Tab5STRecordStatistics,
        [&] { return RecordWrites::DeleteArchiveRows(App().DBMailArchive, identifiers, *deleted); }, ended);
}

void ArchivePage::ArchiveRecordsDeleted(const QStringList& deleted, int noted, bool many) {
    if (many) {
        // The list is read anew; the line no longer waits.
        RefreshPages({.archive = true});
        ui.Tab5STRecordStatistics->setText(SayProject::StatusRecordsDeleted());
        return;
    }
    QList<int> gone;
    // Each key is looked up in the list as it stands now. One that is no longer there is skipped,
    // and the rows are gathered before any is removed, since a removal shifts the numbers of those
    // below it.
    for (const QString& key : deleted)
        if (const int row = RowOfKey(key); row >= 0) gone << row;
    RemoveRows(gone);
    // The running number before the status becomes the row's position again.
    static const QRegularExpression number(QStringLiteral("^\\d+ "));
    // Rows below a removed one still show their old number: "7 (ACTIVE)" that has moved up to
    // index 4 becomes "5 (ACTIVE)". The pattern takes the space along with the digits, so the
    // replacement puts one back.
    for (int row = 0; row < ui.Tab5LBRecords->rowCount(); ++row) {
        QString text = RecordPages::CellText(ui.Tab5LBRecords, row, 0);
        text.replace(number, QString::number(row + 1) + u' ');
        if (QTableWidgetItem* item = ui.Tab5LBRecords->item(row, 0)) item->setText(text);
    }
    qint64 count = 0;
    QString error;
    if (RecordQueries::CountRows(App().DBMailArchive, QStringLiteral("Archive"), count, &error))
        ui.Tab5STDBContents->setText(RecordPages::CountText(count));
    else
        RecordPages::LogFailure(QStringLiteral("Count archive records"), error);
    // Selects by the last marked row's old number, so it must wait until the rows are removed and
    // renumbered. The status text follows it, because showing a record writes to the same line.
    SelectAfterDeletion(noted, DBStatusKey::SelectedEntryTabArchive);
    ui.Tab5STRecordStatistics->setText(SayProject::StatusRecordsDeleted());
}

void ArchivePage::SaveAsTemplate() {
    if (RecordPages::SelectedRow(ui.Tab5LBRecords) < 0) {
        ui.Tab5BBTasks->setEnabled(false);
        return;
    }
    ui.Tab5BBTasks->setEnabled(false);
    // Drawn at once, as the reading and packing that follow hold up the event loop and the button
    // would still look enabled.
    ui.Tab5BBTasks->repaint();
    // Gives the stored texts and the status line; its folder is that of the shown record and is
    // replaced below by the staging folder.
    TemplateFromMailing::Source source = TemplateFromMailing::ArchivedSource(ui.Tab5STRecordStatistics, ui.Tab5LBRecords);
    // The template takes the stored record's own attachments, whatever the page showed last.
    const QString key = RowKey(RecordPages::SelectedRow(ui.Tab5LBRecords));
    const QString staging = RecordPages::WorkFolder("Temporary/ArchivedMailingAttachments");
    bool read = false;
    // The flag read tells a failed query from a record whose attachments column is empty; the
    // returned value alone could not.
    const QVariant packed = App().DBMailArchive.SelectValue(
        QStringLiteral("SELECT Attachments FROM Archive WHERE Identifier = ?"), {key}, &read);
    if (!read) {
        NotifyDatabaseError(QStringLiteral("Save as template: attachments"), App().DBMailArchive.ErrorMessage());
        return;
    }
    const PackedAttachments::UnpackOutcome unpacked = PackedAttachments::UnpackAttachments(packed, staging);
    if (unpacked.result == PackedAttachments::UnpackResult::Unreadable ||
        unpacked.result == PackedAttachments::UnpackResult::WriteFailed) {
        // Nothing has been written to the templates yet, so clearing the partly unpacked files is
        // all there is to undo.
        PackedAttachments::EmptyFolder(staging);
        NotifyDatabaseError(QStringLiteral("Save as template: attachments"), unpacked.error);
        return;
    }
    source.folder = staging;
    // The attachments are packed before the call returns: the staging folder may go.
    TemplateFromMailing::CreateTemplateFromMailing(
        source, parent(), mailings.Tab2PMMailingTemplate, this, [this](const QString& label) {
            // The failure has been logged already, so the success text is just left out. This may
            // run long after the function has returned, once the commit is on the disk, and for
            // that reason it uses nothing but the page itself.
            if (label.compare(u"FALSE", Qt::CaseInsensitive) == 0) return;
            RecordPages::SetTextColour(ui.Tab5STRecordStatistics, QColor(22, 62, 255));
            ui.Tab5STRecordStatistics->setText(SayProject::StatusTemplateAdded() + u' ' + label);
        });
    PackedAttachments::EmptyFolder(staging);
    QDir().rmdir(staging);
}
