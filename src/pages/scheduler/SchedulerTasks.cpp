// The scheduler page's task menu and the template load of its form.
#include "pages/scheduler/SchedulerPage.h"

#include "pages/EditorPanel.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/MailingPrint.h"
#include "pages/MailingTasks.h"
#include "pages/PageServices.h"
#include "pages/SaveAttachmentsTask.h"
#include "pages/TaskMenus.h"
#include "pages/TemplateFromMailing.h"
#include "pages/WMainTexts.h"
#include "pages/mailings/MailingLoad.h"
#include "platform/Localized.h"
#include "platform/PackedAttachments.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTextDocument>

namespace SchedulerPageTexts {
ONDR_SAY(WMain, SayTab8TemplateNotLoaded, "The template could not be loaded.")
}  // namespace SchedulerPageTexts

namespace {
const QColor kStatusBlue(22, 62, 255);
const QColor kRed(255, 0, 0);

// The folder dialog, or a test's answer.
FolderChoice& FolderSlot() {
    static FolderChoice choice;
    return choice;
}

QStringList FolderItems(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder of its own under Workspace/Temporary, emptied.
QString FreshTemporaryFolder(const char* name) {
    const QString folder = RecordPages::WorkFolder("Temporary") + u'/' + QString::fromLatin1(name);
    PackedAttachments::EmptyFolder(folder);
    QDir().mkpath(folder);
    return folder;
}

void RemoveTemporaryFolder(const QString& folder) {
    PackedAttachments::EmptyFolder(folder);
    QDir().rmdir(folder);
}

// Whether an unpack left every file in place.
bool Unpacked(const PackedAttachments::UnpackOutcome& outcome) {
    return outcome.result != PackedAttachments::UnpackResult::Unreadable &&
           outcome.result != PackedAttachments::UnpackResult::WriteFailed;
}
}  // namespace

void SchedulerPage::SetPrinterChooser(PrinterChooser chooser) { MailingPrint::SetPrinterChooser(std::move(chooser)); }
void SchedulerPage::SetFolderChooser(FolderChooser chooser) { FolderSlot().Set(std::move(chooser)); }

QStringList SchedulerPage::TaskRows() {
    return {WMainTexts::SayTab8BBTasksMenu1(), WMainTexts::SayTab8BBTasksMenu2(), WMainTexts::SayTab8BBTasksMenu3(),
            TaskMenus::kSeparator,             WMainTexts::SayTab5BBTasksMenu5(), TaskMenus::kSeparator,
            SayProject::ValidateLinks(),       SayProject::SendPreview()};
}

void SchedulerPage::Notify(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()), headline, message, Say1::Okay());
}

bool SchedulerPage::ExecuteTab8BBTasks(int index) {
    if (!BeginTask(ui.Tab8BBTasks, ui.Tab8BBUpdateRecord)) return false;
    // Links and preview work on the form as it stands, unsaved edits included.
    const MailingSourceForm form{ui.Tab8TFRecordSubject->text(), ui.Tab8TAMessageBodyText->Text(),
                                 ui.Tab8TAMessageBodyHTML->Text(), true, ResetWorkFolder(),
                                 qobject_cast<QWidget*>(parent()), {}};
    bool done = true;
    switch (index) {
    case 0: done = PrintMailing(); break;
    case 1: done = SaveAsTemplate(); break;
    case 2: done = SaveAttachments(); break;
    case 4: done = LoadAsNewMailing(); break;
    case 6: done = !MailingTasks::CheckLinks(form).isEmpty(); break;
    case 7: done = MailingTasks::SendPreview(form) == MailingTasks::Outcome::Started; break;
    default: break;
    }
    if (!done) return EndTaskEarly(ui.Tab8BBTasks);
    // A note the task wrote into the status line stays until the next change of the form.
    ui.Tab8BBTasks->setEnabled(true);
    ui.Tab8CSignForm->update();
    return true;
}

bool SchedulerPage::PrintMailing() {
    // A cancelled print dialog still ends the task; a cancelled body choice does not.
    return MailingPrint::Print(ui.Tab8TAMessageBodyText, ui.Tab8TAMessageBodyHTML,
                               qobject_cast<QWidget*>(parent())) != MailingPrint::Outcome::ChoiceCancelled;
}

bool SchedulerPage::SaveAsTemplate() {
    // Everything comes from the stored record, its own attachments included: the staging
    // folder may hold unsaved changes of the form.
    const int row = RecordPages::SelectedRow(ui.Tab8LBRecords);
    if (row < 0) return false;
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBScheduler, QStringLiteral("Mailings"), QStringLiteral("Identifier"),
                                   RowKey(row), record, found, &error) ||
        !found) {
        RecordPages::LogFailure(QStringLiteral("Save scheduled mailing as template"),
                                found ? error : QStringLiteral("no scheduled mailing with the given key"));
        Notify(SayThreads::InfoSpecialMailsDBError(), SayThreads::InfoDatabaseError());
        return false;
    }
    const QString folder = FreshTemporaryFolder("ScheduledMailingTemplate");
    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    if (!Unpacked(unpacked)) {
        RemoveTemporaryFolder(folder);
        RecordPages::LogFailure(QStringLiteral("Save scheduled mailing as template: attachments"), unpacked.error);
        Notify(SayThreads::InfoSpecialMailsDBError(), SayThreads::InfoDatabaseError());
        return false;
    }
    TemplateFromMailing::Source source;
    source.status = ui.Tab8STStatus;
    source.notice = SayProject::PleaseWaitDBAccess();
    source.subject = record.Text(QStringLiteral("Subject"));
    source.bodyText = record.Text(QStringLiteral("MessageBodyText"));
    source.bodyHtml = record.Text(QStringLiteral("MessageBodyHTML"));
    source.folder = folder;
    const QString label = TemplateFromMailing::CreateTemplateFromMailing(source, parent(), Controls());
    RemoveTemporaryFolder(folder);
    if (label.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
        RecordPages::SetTextColour(ui.Tab8STStatus, kRed);
        ui.Tab8STStatus->setText(SayProject::StatusRecordUpdateFailed());
        return false;
    }
    RecordPages::SetTextColour(ui.Tab8STStatus, kStatusBlue);
    ui.Tab8STStatus->setText(SayProject::StatusTemplateAdded() + u' ' + label);
    return true;
}

bool SchedulerPage::SaveAttachments() {
    return SaveAttachmentsTask::RunAndShow(qobject_cast<QWidget*>(parent()), ResetWorkFolder(), FolderSlot(),
                                           ui.Tab8STStatus);
}

bool SchedulerPage::LoadAsNewMailing() {
    if (PageServices::Busy(BusyScope::MailTasks)) {
        Notify(SayProject::WindowNotificationOtherTaskRunningHeadline(),
               SayProject::WindowNotificationOtherTaskRunningMessage());
        return false;
    }
    if (m_mailings.Tab2BBMailingReset && m_mailings.Tab2BBMailingReset->isEnabled() &&
        !Ask(SayProject::FormConfirmArchiveMailingHeadline(), SayProject::FormConfirmArchiveMailingMessage(),
             SayProject::ButtonConfirmProceed(), Say1::Cancel()))
        return false;
    // The record is read before anything of the mailings page changes: a record deleted
    // meanwhile leaves that page as it was.
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBScheduler, QStringLiteral("Mailings"), QStringLiteral("Identifier"),
                                   RowKey(RecordPages::SelectedRow(ui.Tab8LBRecords)), record, found, &error) ||
        !found) {
        RecordPages::LogFailure(QStringLiteral("Load scheduled mailing as new mailing"),
                                found ? error : QStringLiteral("no scheduled mailing with the given key"));
        Notify(SayThreads::InfoSpecialMailsDBError(), SayThreads::InfoDatabaseError());
        return false;
    }
    MailingLoad::Mailing mailing;
    mailing.subject = record.Text(QStringLiteral("Subject"));
    mailing.bodyText = record.Text(QStringLiteral("MessageBodyText"));
    mailing.bodyHtml = record.Text(QStringLiteral("MessageBodyHTML"));
    mailing.targetList = record.Text(QStringLiteral("TargetList"));
    mailing.language = record.Text(QStringLiteral("Language"));
    mailing.attachmentFolder = ResetWorkFolder();
    MailingLoad::LoadAsNewMailing(m_mailings, WindowPages(), DBStatus(), mailing);
    return true;
}

// ---- Template load ---------------------------------------------------------------------

bool SchedulerPage::LoadChosenTemplate() {
    PopupMenu* popup = ui.Tab8PMMailingTemplate;
    if (popup->currentIndex() < 0) return false;
    const bool hasContent = !ui.Tab8TFRecordSubject->text().isEmpty() ||
                            !ui.Tab8TAMessageBodyText->toPlainText().isEmpty() ||
                            !ui.Tab8TAMessageBodyHTML->toPlainText().isEmpty() || ui.Tab8LBAttachments->rowCount() > 0;
    if (hasContent && !Ask(SayProject::WindowConfirmActionHeadline(), SayProject::WindowConfirmOverwriteFormMessage(),
                           SayProject::ButtonConfirmProceed(), Say1::Cancel())) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(-1);
        return false;
    }
    // The template is read and unpacked aside first: a template that is gone or whose
    // attachments cannot be unpacked leaves the form as it was.
    DatabaseRow record;
    bool found = false;
    QString error;
    const QString folder = FreshTemporaryFolder("SchedulerTemplateLoad");
    bool loaded = RecordQueries::ReadRecord(App().DBMailingTemplates, QStringLiteral("Templates"),
                                            QStringLiteral("Label"), popup->currentText(), record, found, &error) &&
                  found;
    if (loaded) {
        const PackedAttachments::UnpackOutcome unpacked =
            PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
        loaded = Unpacked(unpacked);
        if (!loaded) error = unpacked.error;
    } else if (!found && error.isEmpty()) {
        error = QStringLiteral("no template with the given label");
    }
    if (!loaded) {
        RemoveTemporaryFolder(folder);
        RecordPages::LogFailure(QStringLiteral("Load template into scheduled mailing"), error);
        {
            const QSignalBlocker blocker(popup);
            popup->setCurrentIndex(-1);
        }
        RecordPages::SetTextColour(ui.Tab8STStatus, kRed);
        ui.Tab8STStatus->setText(SchedulerPageTexts::SayTab8TemplateNotLoaded());
        return false;
    }
    const QString staging = ResetWorkFolder();
    PackedAttachments::EmptyFolder(staging);
    QDir().mkpath(staging);
    for (const QString& name : FolderItems(folder)) QFile::rename(folder + u'/' + name, staging + u'/' + name);
    RemoveTemporaryFolder(folder);
    {
        const QSignalBlocker blocker(ui.Tab8TFRecordSubject);
        ui.Tab8TFRecordSubject->setText(record.Text(QStringLiteral("Subject")));
        ui.Tab8TFRecordSubject->setCursorPosition(0);
    }
    for (auto [area, column] : {std::pair{ui.Tab8TAMessageBodyText, "MessageBodyText"},
                                std::pair{ui.Tab8TAMessageBodyHTML, "MessageBodyHTML"}}) {
        const QSignalBlocker blocker(area);
        area->LoadText(record.Text(QString::fromLatin1(column)));
    }
    RecordPages::FillAttachmentList(ui.Tab8LBAttachments, staging);
    m_panel->SelectionChanged();
    MarkUnsaved();
    return true;
}
