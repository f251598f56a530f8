// The scheduler page's task menu and the notice of its form's template load.
#include "pages/scheduler/SchedulerPage.h"

#include "pages/EditorPanel.h"
#include "dialogs/PrinterChoice.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/MailingPrint.h"
#include "pages/PageServices.h"
#include "pages/SaveAttachmentsTask.h"
#include "widgets/TaskMenus.h"
#include "pages/TemplateFromMailing.h"
#include "pages/WMainTexts.h"
#include "pages/mailings/MailingLoad.h"
#include "platform/Localized.h"
#include "codecs/PackedAttachments.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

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
}  // namespace

void SchedulerPage::SetPrinterChooser(PrinterChooser chooser) { PrinterChoice::SetChooser(std::move(chooser)); }
void SchedulerPage::SetFolderChooser(FolderChooser chooser) { FolderSlot().Set(std::move(chooser)); }

QList<SchedulerPage::TaskRow> SchedulerPage::TaskRows() {
    using FormTask = EditorPanel::FormTask;
    return {{Task::PrintMailing, WMainTexts::SayTab8BBTasksMenu1(), &SchedulerPage::PrintMailing},
            {Task::SaveAsTemplate, WMainTexts::SayTab8BBTasksMenu2(), &SchedulerPage::SaveAsTemplate},
            {Task::SaveAttachments, WMainTexts::SayTab8BBTasksMenu3(), &SchedulerPage::SaveAttachments},
            TaskRow::Separator(),
            {Task::LoadAsNewMailing, WMainTexts::SayTab5BBTasksMenu5(), &SchedulerPage::LoadAsNewMailing},
            TaskRow::Separator(),
            {Task::CheckLinks, EditorPanel::FormTaskCaption(FormTask::CheckLinks), &SchedulerPage::CheckFormLinks},
            {Task::SendPreview, EditorPanel::FormTaskCaption(FormTask::SendPreview), &SchedulerPage::SendFormPreview}};
}

void SchedulerPage::Notify(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()), headline, message, Say1::Okay());
}

bool SchedulerPage::ExecuteTab8BBTasks(Task task) {
    if (TaskPutOff([this, task] { (void)ExecuteTab8BBTasks(task); })) return true;
    if (!BeginTask(ui.Tab8BBTasks, ui.Tab8BBUpdateRecord)) return false;
    const QList<TaskRow> rows = TaskRows();
    const TaskRow* row = TaskMenus::Find(rows, task);
    const bool done = !row || (this->*row->handler)();
    if (!done) return EndTaskEarly(ui.Tab8BBTasks);
    // A note the task wrote into the status line stays until the next change of the form.
    ui.Tab8BBTasks->setEnabled(true);
    ui.Tab8CSignForm->update();
    return true;
}

bool SchedulerPage::CheckFormLinks() {
    return m_panel->RunFormTask(EditorPanel::FormTask::CheckLinks, ResetWorkFolder(), qobject_cast<QWidget*>(parent()));
}

bool SchedulerPage::SendFormPreview() {
    return m_panel->RunFormTask(EditorPanel::FormTask::SendPreview, ResetWorkFolder(), qobject_cast<QWidget*>(parent()));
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
    if (!unpacked.Complete()) {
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
    const auto failed = std::make_shared<bool>(false);
    // The attachments are packed before the call returns: the folder may go.
    TemplateFromMailing::CreateTemplateFromMailing(
        source, parent(), m_mailings.Tab2PMMailingTemplate, this, [this, failed](const QString& label) {
            if (label.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
                *failed = true;
                RecordPages::SetTextColour(ui.Tab8STStatus, kRed);
                ui.Tab8STStatus->setText(SayProject::StatusRecordUpdateFailed());
                return;
            }
            RecordPages::SetTextColour(ui.Tab8STStatus, kStatusBlue);
            ui.Tab8STStatus->setText(SayProject::StatusTemplateAdded() + u' ' + label);
        });
    RemoveTemporaryFolder(folder);
    return !*failed;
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
    MailingLoad::LoadAsNewMailing(m_mailings, WindowPages(), DBStatus(),
                                  MailingLoad::OfRecord(record, ResetWorkFolder()));
    return true;
}

// ---- Template load ---------------------------------------------------------------------

bool SchedulerPage::LoadChosenTemplate() {
    switch (m_panel->LoadTemplate(ui.Tab8PMMailingTemplate)) {
    case EditorPanel::TemplateLoad::Loaded:
        ui.Tab8TFRecordSubject->setCursorPosition(0);
        return true;
    case EditorPanel::TemplateLoad::Failed:
        RecordPages::SetTextColour(ui.Tab8STStatus, kRed);
        ui.Tab8STStatus->setText(SchedulerPageTexts::SayTab8TemplateNotLoaded());
        return false;
    case EditorPanel::TemplateLoad::NotLoaded:
        break;
    }
    return false;
}
