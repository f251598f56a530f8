#include "pages/scheduler/WAddScheduledMailing.h"
#include "windowing/WindowBuild.h"

#include "bodyhelpers/BodyBlocks.h"
#include "htmleditorwindows/MailingTargets.h"
#include "pages/EditorPanel.h"
#include "pages/PageServices.h"
#include "pages/PanelMailingTarget.h"
#include "pages/RecordPages.h"
#include "widgets/TaskMenus.h"
#include "pages/TemplateFromMailing.h"
#include "pages/scheduler/SendDateFields.h"
#include "platform/DateTimes.h"
#include "codecs/PackedAttachments.h"
#include "platform/Paths.h"
#include "records/RecordQueries.h"
#include "records/RecordWrites.h"
#include "records/SendDateRules.h"
#include "storage/Identifiers.h"
#include "texts/SayProject.h"
#include "widgets/SingleWindow.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>

namespace {
constexpr QSize kDesignSize(900, 406);
// The group box is made before the rows both editors share, the subject and the choices
// of template, language, list and date after them.
constexpr int kOwnRowsFirst = 1;
const QColor kRed(255, 0, 0);
const QColor kNoticeBlue(22, 62, 255);
}  // namespace

WAddScheduledMailing::WAddScheduledMailing()
    : SingleEditor(QStringLiteral("WAddScheduledMailing"), kDesignSize, SayTitle()) {
    WindowBuild::Build(this, m_controls, EditorTable(AddScheduledMailingControls::Table(), kOwnRowsFirst), [&] {
        m_ui.STAbsoluteDate->setText(QStringLiteral("."));
        EditorPanel::Members m = PanelMembers(m_ui.TFRecordSubject);
        m.attachmentHint = SayInfoAttachments();
        m.fieldHint = SayInfoTextEditField();
        MakePanel(m);
    }, m_shared, m_ui);
    Opened();
    // The HTML mailing editor hands its result to the open editor only (a closed one is
    // never made anew for it).
    MailingTargets::Register(kForm, [] { return OpenTarget(); });
}

QString WAddScheduledMailing::FormTimeCode() const {
    if (m_ui.RBAbsoluteDate->isChecked()) {
        if (m_ui.PMDay->currentIndex() < 0 || m_ui.PMMonth->currentIndex() < 0) return QString();
        return SendDateRules::FixedDateCode(m_ui.PMDay->currentIndex() + 1, m_ui.PMMonth->currentIndex() + 1);
    }
    if (m_ui.RBRelativeDate->isChecked() && m_ui.PMDays->currentIndex() >= 0)
        return SendDateRules::DayCountCode(m_ui.PMDays->currentIndex() + 1);
    return QString();
}

bool WAddScheduledMailing::FormComplete() const {
    return m_ui.PMMailingLanguage->currentIndex() >= 0 && m_ui.PMMailingList->currentIndex() >= 0 &&
           !m_ui.TFRecordSubject->text().isEmpty() &&
           (!m_shared.TAMessageBodyText->toPlainText().isEmpty() ||
            !m_shared.TAMessageBodyHTML->toPlainText().isEmpty()) &&
           !FormTimeCode().isEmpty();
}

// ---- Life cycle -------------------------------------------------------------------------

void WAddScheduledMailing::FillLabels(PopupMenu* popup, Database& db, const QString& table) {
    QStringList labels;
    QString error;
    if (!RecordQueries::LoadLabels(db, table, labels, &error))
        RecordPages::LogFailure(QStringLiteral("WAddScheduledMailing: ") + table, error);
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(labels);  // the database's order, nothing chosen
    popup->setCurrentIndex(-1);
}

void WAddScheduledMailing::FollowLabels(const RecordPages::LabelsChanged& change) {
    using Table = RecordPages::LabelsChanged::Table;
    if (change.table == Table::Templates) {
        FillLabels(m_ui.PMMailingTemplate, App().DBMailingTemplates, QStringLiteral("Templates"));
        return;
    }
    const bool languages = change.table == Table::Languages;
    PopupMenu* popup = languages ? m_ui.PMMailingLanguage : m_ui.PMMailingList;
    QString chosen = popup->currentIndex() >= 0 ? popup->currentText() : QString();
    if (change.MovesChoice(change.table) && chosen == change.from) chosen = change.to;
    if (languages) FillLabels(popup, App().DBMailingLanguages, QStringLiteral("Languages"));
    else FillLabels(popup, App().DBMailingLists, QStringLiteral("Lists"));
    if (!chosen.isEmpty()) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(popup->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    FollowSign();
}

void WAddScheduledMailing::PMMailingList_Open(PopupMenu* control) {
    FillLabels(control, App().DBMailingLists, QStringLiteral("Lists"));
}
void WAddScheduledMailing::PMMailingLanguage_Open(PopupMenu* control) {
    FillLabels(control, App().DBMailingLanguages, QStringLiteral("Languages"));
}
void WAddScheduledMailing::PMMailingTemplate_Open(PopupMenu* control) {
    FillLabels(control, App().DBMailingTemplates, QStringLiteral("Templates"));
}
void WAddScheduledMailing::PMMailingList_Change(PopupMenu* /*control*/) { Changed(); }
void WAddScheduledMailing::PMMailingLanguage_Change(PopupMenu* /*control*/) { Changed(); }

// ---- Send date --------------------------------------------------------------------------

void WAddScheduledMailing::PMMonth_Open(PopupMenu* control) { SendDateFields::FillMonths(control); }
void WAddScheduledMailing::PMDay_Open(PopupMenu* control) { SendDateFields::FillDays(control); }
void WAddScheduledMailing::PMDays_Open(PopupMenu* control) { SendDateFields::FillDayCounts(control); }

void WAddScheduledMailing::SetDateMode(bool absolute) {
    // Clearing a selection is a change of that pop-up: its handler marks the form.
    SendDateFields::SetMode({m_ui.PMDay, m_ui.PMMonth, m_ui.PMDays, m_ui.STAbsoluteDate, m_ui.STRelativeDate}, absolute,
                            false);
}

void WAddScheduledMailing::RBAbsoluteDate_Action(RadioButton* control) {
    if (control->isChecked()) SetDateMode(true);
    FollowSign();
    m_shared.CSignForm->repaint();
}
void WAddScheduledMailing::RBRelativeDate_Action(RadioButton* control) {
    if (control->isChecked()) SetDateMode(false);
    FollowSign();
    m_shared.CSignForm->repaint();
}

void WAddScheduledMailing::KeepDayValid() {
    const int day = m_ui.PMDay->currentIndex() + 1;
    const int month = m_ui.PMMonth->currentIndex() + 1;
    if (day >= 1 && month >= 1) {
        const int valid = SendDateRules::ClampDay(day, month);
        if (valid != day) {
            const QSignalBlocker blocker(m_ui.PMDay);
            m_ui.PMDay->setCurrentIndex(valid - 1);
        }
    }
    Changed();
}
void WAddScheduledMailing::PMMonth_Change(PopupMenu* /*control*/) { KeepDayValid(); }
void WAddScheduledMailing::PMDay_Change(PopupMenu* /*control*/) { KeepDayValid(); }
void WAddScheduledMailing::PMDays_Change(PopupMenu* /*control*/) { Changed(); }

// ---- Template ---------------------------------------------------------------------------

void WAddScheduledMailing::PMMailingTemplate_Change(PopupMenu* control) {
    if (m_panel->LoadTemplate(control) == EditorPanel::TemplateLoad::Failed) ShowStatus(SayTemplateNotLoaded(), kRed);
}

// ---- Saving -----------------------------------------------------------------------------

void WAddScheduledMailing::BBAddRecord_Action(BevelButton* /*control*/) {
    ShowSaving();
    Save();
}

// False when nothing was stored; the editor then stays open with its input and its
// staged files.
bool WAddScheduledMailing::Save() {
    RecordWrites::MailingValues values;
    values.timeCode = FormTimeCode();
    values.saveTime = SqlDateTimeNow();
    const QString identifier = CreateUniqueIdentifier(false, false, true);
    values.language = m_ui.PMMailingLanguage->currentText();
    values.targetList = m_ui.PMMailingList->currentText();
    values.subject = m_ui.TFRecordSubject->text();
    values.bodyText = m_shared.TAMessageBodyText->Text();
    values.bodyHtml = m_shared.TAMessageBodyHTML->Text();
    QString error;
    // Packed in memory: no container file is left behind.
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(StagingFolder(), &error);
    const QString operation = QStringLiteral("Add scheduled mailing");
    if (!packed) {
        StoreFailed(operation, error);
        return false;
    }
    values.attachments = *packed;
    // Written now, committed by a worker: the page takes the mailing in once it is on the disk.
    return StoreAside(
        App().DBScheduler, operation,
        [&](QString* failure) { return RecordWrites::InsertScheduledMailing(App().DBScheduler, identifier, values, failure); },
        [] {
            // The page's list is read anew, so the new row stands in its send-date order.
            if (TheLinks().scheduledMailingAdded) TheLinks().scheduledMailingAdded();
        });
}

// ---- Tasks ------------------------------------------------------------------------------

QList<WAddScheduledMailing::TaskRow> WAddScheduledMailing::TaskRows() {
    using FormTask = EditorPanel::FormTask;
    return {{Task::SaveAsTemplate, SayProject::SaveMailingAsTemplate(), &WAddScheduledMailing::SaveAsTemplate},
            {Task::CheckLinks, EditorPanel::FormTaskCaption(FormTask::CheckLinks), &WAddScheduledMailing::CheckFormLinks},
            {Task::SendPreview, EditorPanel::FormTaskCaption(FormTask::SendPreview),
             &WAddScheduledMailing::SendFormPreview}};
}

void WAddScheduledMailing::BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void WAddScheduledMailing::BBTasks_Action(BevelButton* control, QAction* item) {
    const auto task = TaskMenus::IdOf<Task>(item);
    if (!task) return;
    control->setEnabled(false);
    control->repaint();
    const QList<TaskRow> rows = TaskRows();
    if (const TaskRow* row = TaskMenus::Find(rows, *task)) (this->*row->handler)();
    control->setEnabled(true);
}

void WAddScheduledMailing::SaveAsTemplate() {
    TemplateFromMailing::Source source;
    source.status = m_shared.STStatus;
    source.notice = SayProject::PleaseWaitDBAccessShort();
    source.subject = m_ui.TFRecordSubject->text();
    source.bodyText = m_shared.TAMessageBodyText->Text();
    source.bodyHtml = m_shared.TAMessageBodyHTML->Text();
    source.folder = StagingFolder();
    // The main window's pages take the new template in through the links.
    TemplateFromMailing::CreateTemplateFromMailing(source, nullptr, nullptr, this, [this](const QString& label) {
        if (label != u"FALSE" && TheLinks().templateAdded) TheLinks().templateAdded();
        // A template that could not be stored is said so, not announced as saved.
        if (label == u"FALSE")
            ShowStatus(SayProject::StatusRecordUpdateFailed(), kRed);
        else
            ShowStatus(SayProject::StatusTemplateAdded() + u' ' + label, kNoticeBlue);
    });
}

void WAddScheduledMailing::CheckFormLinks() {
    (void)m_panel->RunFormTask(EditorPanel::FormTask::CheckLinks, StagingFolder(), this,
                               [] { return PageServices::SelfServiceWatchOn(); });
}

void WAddScheduledMailing::SendFormPreview() {
    (void)m_panel->RunFormTask(EditorPanel::FormTask::SendPreview, StagingFolder(), this,
                               [] { return PageServices::SelfServiceWatchOn(); });
}
