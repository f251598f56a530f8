#include "pages/mailinglists/MailingListsPage.h"

#include "settings/Settings.h"

#include "dialogs/WAddList.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "pages/FormSign.h"
#include "widgets/TaskMenus.h"
#include "platform/DateTimes.h"
#include "codecs/TextOrder.h"
#include "pages/AsideCount.h"
#include "pages/PageServices.h"
#include "pages/SaveInSteps.h"
#include "database/AsideCommit.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "values/ValueForms.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"
#include "dialogs/FieldFilters.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

#include <memory>

namespace {
// What a Save that changes the list's label or options does to the entries still waiting
// for a confirmation, said after the question's warning: the opt-in entries go, and the
// opt-out entries become confirmed subscriptions again (the confirmation sent names the
// list as it was).
ONDR_SAY(MailingListsPage, SayPendingEntriesOnChange,
         "Members who have not yet confirmed their subscription leave the list; members who have not yet "
         "confirmed leaving it stay subscribed.")
// How many members such a Save reaches, said after each of its two questions.
ONDR_SAY(MailingListsPage, SayPendingMembersConcerned,
         "Members of the list: %1; waiting to confirm their subscription: %2; waiting to confirm leaving: %3.")
ONDR_SAY(MailingListsPage, SayMembersConcerned, "Members of the list concerned: %1.")
}  // namespace


MailingListsPage::MailingListsPage(const MailingListsPageControls& controls, const MailingsPageControls& mailings,
                                   ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), m_mailings(mailings), ui(controls) {
    setObjectName(QStringLiteral("MailingListsPage"));
    m_saveInSteps = new SaveInSteps(this);
    m_saveInSteps->SetQuitReached([this](bool kept, bool outlived) { LogQuitReached(kept, outlived); });
    m_taskSteps = new SaveInSteps(this, QStringLiteral("ThreadListSubscriptions"), false);
}

QStringList MailingListsPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabLists), QString::fromLatin1(DBStatusKey::SelectedEntryTabLists), QString::fromLatin1(DBStatusKey::UnsavedActionsTabLists)};
}

void MailingListsPage::Tab4BBAddRecord_Action(BevelButton* /*control*/) { WAddList::instance()->ShowWindow(); }
void MailingListsPage::Tab4BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteListRecord(); }
void MailingListsPage::Tab4LBRecords_Open(Listbox* control) {
    control->setHorizontalHeaderLabels(
        {WMainTexts::SayTab4LBRecords0(), WMainTexts::SayTab4LBRecords1(), WMainTexts::SayTab4LBRecords2()});
}
bool MailingListsPage::Tab4LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    return RecordPages::PaintStripe(control, g, row, column);
}
bool MailingListsPage::Tab4LBRecords_CellClick(Listbox* /*control*/, int row, int /*column*/, int /*x*/, int /*y*/) {
    return LoadClickedRow(row, DBStatusKey::SelectedEntryTabLists);
}
void MailingListsPage::Tab4LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    LoadOnKey(key, DBStatusKey::SelectedEntryTabLists, [this] { DeleteListRecord(); });
}
void MailingListsPage::Tab4LBRecords_MouseExit(Listbox* /*control*/) { ui.Tab4STStatus->clear(); }
void MailingListsPage::Tab4LBRecords_MouseEnter(Listbox* /*control*/) {
    ShowListHint(ui.Tab4STStatus, WMainTexts::SayInfoRecordListBox(), WMainTexts::SayInfoRecordListBoxLastMandatoryEntry());
}
void MailingListsPage::Tab4LBRecords_Change(Listbox* /*control*/) {
    SelectionChanged(ui.Tab4STStatus, ui.Tab4BBDeleteRecord, ui.Tab4BBTasks);
}
bool MailingListsPage::Tab4LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab4BBTasks(*task);
    return false;
}
bool MailingListsPage::Tab4LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int /*x*/, int /*y*/) {
    // No menu without a chosen list; true shows the page's own items.
    if (RecordPages::SelectedRow(control) < 0) return false;
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}
void MailingListsPage::Tab4BBResetRecord_Action(BevelButton* /*control*/) { ReloadCommand(); }
void MailingListsPage::Tab4BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab4BBUpdateRecord, ui.Tab4BBResetRecord, ui.Tab4STStatus, ui.Tab4CSignForm, ui.Tab4TFRecordLabel, true});
}
void MailingListsPage::Tab4CSignForm_Paint(Canvas* control, QPainter& g) { FormSign::Draw(g, FormSign::FillOf(control)); }
void MailingListsPage::RenderFormState() {
    FormSign::Apply(FormSign::Decide({ui.Tab4LBRecords->rowCount(), ui.Tab4TFRecordLabel->isEnabled(),
                                      DBStatus().value(UnsavedFlag()).toBool(), !ui.Tab4TFRecordLabel->text().isEmpty()}),
                    ui.Tab4CSignForm, ui.Tab4STStatus, ui.Tab4BBUpdateRecord, ui.Tab4BBResetRecord);
}
void MailingListsPage::Tab4TAListDescription_TextChange(MyTextArea* /*control*/) { MarkUnsaved(); }
void MailingListsPage::Tab4TFRecordLabel_TextChange(TextField* control) {
    // Characters that would break a subscription list are dropped silently; the caret
    // stays where it was among the characters that remain.
    FieldFilters::DropSeparators(control);
    MarkUnsaved();
}
void MailingListsPage::Tab4STRecordShortDescription_MouseExit(Label* /*control*/) { ui.Tab4STStatus->clear(); }
void MailingListsPage::Tab4STRecordShortDescription_MouseEnter(Label* /*control*/) {
    ShowHint(ui.Tab4STStatus, SayProject::InfoCommandTagListDescription());
}
void MailingListsPage::Tab4STRecordLabel_MouseExit(Label* /*control*/) { ui.Tab4STStatus->clear(); }
void MailingListsPage::Tab4STRecordLabel_MouseEnter(Label* /*control*/) {
    ShowHint(ui.Tab4STStatus, SayProject::InfoCommandTagListLabel());
}
QList<MailingListsPage::TaskRow> MailingListsPage::TaskRows() {
    using P = MailingListsPage;
    return {{Task::Merge, WMainTexts::SayTab4BBTasksMenu1(), {&P::MergeList, true}},
            {Task::Duplicate, WMainTexts::SayTab4BBTasksMenu2(), {&P::DuplicateList, true}},
            TaskRow::Separator(),
            {Task::Invite, WMainTexts::SayTab4BBTasksMenu3(), {&P::PrepareInvitation}},
            {Task::SubscribeAll, WMainTexts::SayTab4BBTasksMenu4(), {&P::SubscribeAll, true}},
            {Task::UnsubscribeAll, WMainTexts::SayTab4BBTasksMenu5(), {&P::UnsubscribeAll, true}},
            TaskRow::Separator(),
            {Task::SourceCodeAssistant, SayProject::MenuListsCommandMails(), {&P::SourceCodeAssistant}}};
}
void MailingListsPage::Tab4BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }
void MailingListsPage::Tab4BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab4BBTasks(*task);
}

bool MailingListsPage::OpenSourceCodeAssistant() {
    // Tasks work on the list shown in the form, never on the label field's text.
    const QString label = DBStatus().value(KeyField()).toString();
    if (Settings::Text(SettingKey::SystemMailAccountAddress).isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, {QStringLiteral("SystemMailAccountAddress")});
        return false;
    }
    bool ok = false;
    const auto rows = App().DBMailingLists.Select(
        QStringLiteral("SELECT Label, InternalList FROM Lists WHERE Label = ? AND InternalList = 'FALSE'"), {label}, &ok);
    if (!ok) {
        RecordPages::LogFailure(QStringLiteral("Source code assistant"), App().DBMailingLists.ErrorMessage());
        return false;
    }
    if (rows.isEmpty()) {
        Notify(SayProject::WindowImportantInformationHeadline(), SayProject::WindowNotificationInternalListMessage());
        return false;
    }
    WSourceCodeGenerator::instance()->ShowMe(label);
    return true;
}
void MailingListsPage::Tab4CBInternalList_Action(CheckBox* control) {
    // The self-service options do not apply to an internal list; their values stay.
    for (CheckBox* option : {ui.Tab4CBOptionsSendWelcome, ui.Tab4CBOptionsSendGoodbye, ui.Tab4CBOptionsRequireOptOut})
        option->setEnabled(!control->isChecked());
    MarkUnsaved();
}
void MailingListsPage::Tab4CBOptionsSendWelcome_Action(CheckBox* /*control*/) { MarkUnsaved(); }
void MailingListsPage::Tab4CBOptionsSendGoodbye_Action(CheckBox* /*control*/) { MarkUnsaved(); }
void MailingListsPage::Tab4CBOptionsRequireOptOut_Action(CheckBox* /*control*/) { MarkUnsaved(); }

// ---- Record list and form -------------------------------------------------------------

QString MailingListsPage::RowKey(int row) const { return RecordPages::CellText(ui.Tab4LBRecords, row, 1); }
QString MailingListsPage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabLists); }
QString MailingListsPage::UnsavedFlag() const { return QString::fromLatin1(DBStatusKey::UnsavedActionsTabLists); }

void MailingListsPage::ClearFormControls() {
    ui.Tab4BBDeleteRecord->setEnabled(false);
    ui.Tab4BBTasks->setEnabled(false);
    {
        const QSignalBlocker blocker(ui.Tab4TFRecordLabel);
        ui.Tab4TFRecordLabel->clear();
        ui.Tab4TFRecordLabel->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab4TAListDescription);
        ui.Tab4TAListDescription->clear();
        ui.Tab4TAListDescription->setEnabled(false);
    }
    for (CheckBox* box : {ui.Tab4CBInternalList, ui.Tab4CBOptionsSendWelcome, ui.Tab4CBOptionsSendGoodbye,
                          ui.Tab4CBOptionsRequireOptOut}) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
        box->setEnabled(false);
    }
    // The statistics belong to the list shown; with none shown there are none.
    ui.Tab4STRecordStatistics->clear();
    RenderFormState();
}

bool MailingListsPage::LoadList(QString* error) {
    QVector<RecordQueries::ListRow> rows;
    if (!RecordQueries::LoadLists(App().DBMailingLists, rows, error)) return false;
    ui.Tab4STDBContents->setText(RecordPages::CountText(rows.size()));
    Listbox* list = ui.Tab4LBRecords;
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        RecordPages::SetCell(list, row, 0, QString::number(row + 1));
        RecordPages::SetCell(list, row, 1, rows[row].label);
        RecordPages::SetCell(list, row, 2, rows[row].description);
    }
    return true;
}

void MailingListsPage::AddListRow(const QString& label, const QString& description) {
    Listbox* list = ui.Tab4LBRecords;
    {
        const QSignalBlocker quiet(list);
        // The list shows the labels in the user's order of letters, as it is loaded.
        const QCollator collator = TextOrder::Collator();
        int row = 0;
        while (row < list->rowCount() && collator.compare(RecordPages::CellText(list, row, 1), label) < 0) ++row;
        list->insertRow(row);
        RecordPages::SetCell(list, row, 1, label);
        RecordPages::SetCell(list, row, 2, description);
        for (int r = 0; r < list->rowCount(); ++r) RecordPages::SetCell(list, r, 0, QString::number(r + 1));
    }
    ui.Tab4STDBContents->setText(RecordPages::CountText(list->rowCount()));
}

QList<const Database*> MailingListsPage::ShowReads() const { return {&App().DBMailingLists}; }
QList<const Database*> MailingListsPage::Writes() const {
    return {&App().DBMailingLists, &App().DBUserProfiles, &App().DBScheduler};
}

bool MailingListsPage::ShowRecord(const QString& key) {
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingLists, QStringLiteral("Lists"), QStringLiteral("Label"), key, record,
                                   found, &error))
        return ShowFailed(error);
    if (!found) return key.isEmpty() ? ShowFailed(QStringLiteral("no mailing list with the given key")) : ShowGone(ui.Tab4STStatus);
    const QString label = record.Text(QStringLiteral("Label"));
    qint64 lists = 0;
    if (!RecordQueries::CountRows(App().DBMailingLists, QStringLiteral("Lists"), lists, &error))
        return ShowFailed(error);

    ui.Tab4TFRecordLabel->setEnabled(true);
    ui.Tab4TAListDescription->setEnabled(true);
    {
        const QSignalBlocker blocker(ui.Tab4TFRecordLabel);
        ui.Tab4TFRecordLabel->setText(label);
        ui.Tab4TFRecordLabel->setCursorPosition(0);
    }
    {
        const QSignalBlocker blocker(ui.Tab4TAListDescription);
        ui.Tab4TAListDescription->setPlainText(record.Text(QStringLiteral("Description")));
    }
    const bool internal = record.Text(QStringLiteral("InternalList")) == u"TRUE";
    const QList<QPair<CheckBox*, const char*>> boxes = {{ui.Tab4CBInternalList, "InternalList"},
                                                        {ui.Tab4CBOptionsSendWelcome, "SendWelcomeMail"},
                                                        {ui.Tab4CBOptionsSendGoodbye, "SendGoodbyeMail"},
                                                        {ui.Tab4CBOptionsRequireOptOut, "RequireOptOut"}};
    for (const auto& [box, column] : boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(record.Text(QString::fromLatin1(column)) == u"TRUE");
        // The options of an internal list do not apply: they stay disabled.
        box->setEnabled(box == ui.Tab4CBInternalList || !internal);
    }
    CountMembers(label);
    // The last list cannot be deleted.
    ui.Tab4BBDeleteRecord->setEnabled(lists > 1);
    ui.Tab4BBTasks->setEnabled(true);
    DBStatus().insert(KeyField(), label);
    DBStatus().insert(UnsavedFlag(), false);
    RenderFormState();
    return true;
}

void MailingListsPage::CountMembers(const QString& label) {
    using RecordQueries::MemberCounts;
    CountMembersThen(label, AsideCount::IntoLine<MemberCounts>(
                                ui.Tab4STRecordStatistics,
                                [this, label] { return DBStatus().value(KeyField()).toString() == label; },
                                QStringLiteral("ShowRecord TabLists"), QStringLiteral("the members could not be counted"),
                                [](const MemberCounts& counts) {
                                    return TextComposition::ListStatisticsLine(counts.members, counts.subscribers,
                                                                               counts.optIn, counts.optOut);
                                }));
}

void MailingListsPage::CountMembersThen(const QString& label,
                                        std::function<void(std::optional<RecordQueries::MemberCounts>)> done) {
    // The counts the profile page keeps over the profiles it holds as the file holds them
    // are taken at once; otherwise the count reads every profile aside while the form answers.
    AsideCount::Then<RecordQueries::MemberCounts>(
        App().DBUserProfiles, this, PageServices::HeldMemberCounts(label),
        [label](Database& profiles) -> std::optional<RecordQueries::MemberCounts> {
            RecordQueries::MemberCounts counts;
            QString error;
            if (!RecordQueries::CountListMembers(profiles, label, counts, &error)) return std::nullopt;
            return counts;
        },
        std::move(done));
}

std::optional<qint64> MailingListsPage::MembersNow(const QString& label) {
    const std::optional<ListReach> reach = ReachNow(label, false);
    return reach ? std::optional<qint64>(reach->counts.members) : std::nullopt;
}

std::optional<MailingListsPage::ListReach> MailingListsPage::ReachNow(const QString& label, bool withProfiles) {
    // The profile page's counts over every profile it holds as the file holds them are
    // taken at once (a save of a list of a million members asks them before it begins).
    if (const std::optional<PageServices::HeldListCounts> held = PageServices::HeldListReach(label))
        return ListReach{held->counts, withProfiles ? held->profiles : 0};
    QWidget* panel = ui.Tab4LBRecords->parentWidget();
    panel->setEnabled(false);
    ShowWaitNotice(ui.Tab4STStatus);
    const std::optional<ListReach> counted = AsideCount::Awaited<ListReach>(
        App().DBUserProfiles, this, [label, withProfiles](Database& profiles) -> std::optional<ListReach> {
            ListReach reach;
            QString error;
            if (!RecordQueries::CountListMembers(profiles, label, reach.counts, &error)) return std::nullopt;
            if (withProfiles &&
                !RecordQueries::CountRows(profiles, QStringLiteral("UserProfiles"), reach.profiles, &error))
                return std::nullopt;
            return reach;
        });
    panel->setEnabled(true);
    ui.Tab4STStatus->clear();
    return counted;
}

// ---- Saving and deleting --------------------------------------------------------------

RecordPage::SaveOutcome MailingListsPage::UpdateRecord() {
    // Run only once no earlier change of the file is under way (the flow put it off until
    // then): what this save reads is what that change left.
    const QString key = DBStatus().value(KeyField()).toString();
    RecordWrites::ListValues values;
    values.label = ui.Tab4TFRecordLabel->text();
    values.description = ui.Tab4TAListDescription->toPlainText();
    values.internal = ui.Tab4CBInternalList->isChecked();
    values.sendWelcome = ui.Tab4CBOptionsSendWelcome->isChecked();
    values.sendGoodbye = ui.Tab4CBOptionsSendGoodbye->isChecked();
    values.requireOptOut = ui.Tab4CBOptionsRequireOptOut->isChecked();
    values.saveTime = SqlDateTimeNow();
    QString error;
    bool taken = false;
    if (!RecordWrites::LabelTaken(App().DBMailingLists, QStringLiteral("Lists"), values.label, key, taken, &error))
        return Failed(QStringLiteral("Save mailing list"), error);
    if (taken) {
        Refuse(ui.Tab4STStatus, SayProject::StatusKeyFieldAlreadyExists());
        return SaveOutcome::Refused;
    }
    if (!ValueForms::IsValidLabel(values.label)) {
        Refuse(ui.Tab4STStatus, SayProject::StatusKeyFieldInvalidFormat());
        return SaveOutcome::Refused;
    }
    bool changed = false;
    if (const RecordWrites::Outcome outcome = RecordWrites::ListChanged(App().DBMailingLists, key, values, changed, &error);
        outcome != RecordWrites::Outcome::Written)
        return NotWritten(outcome, QStringLiteral("Save mailing list"), error);
    // What the change reaches: the list's members (the questions name them) and the
    // profiles it goes through (the status line counts them out of that total).
    std::optional<ListReach> reach;
    if (changed && !(reach = ReachNow(key, true)))
        return Failed(QStringLiteral("Save mailing list"), QStringLiteral("the members could not be counted"));
    if (changed && Settings::Flag(SettingKey::SelfServiceStatus)) {
        const RecordQueries::MemberCounts& counts = reach->counts;
        if (!Ask(SayProject::WindowConfirmActionHeadline(),
                 SayProject::WindowListEditRecordWarningMessage() + u' ' + SayPendingEntriesOnChange() + u' ' +
                     SayPendingMembersConcerned().arg(ShownCount(counts.members), ShownCount(counts.optIn),
                                                      ShownCount(counts.optOut)),
                 Say1::Proceed(), Say1::Cancel()) ||
            !Ask(SayProject::WindowImportantInformationHeadline(),
                 SayProject::WindowListGeneralWarningMessage() + u' ' +
                     SayMembersConcerned().arg(ShownCount(counts.members)),
                 Say1::Proceed(), Say1::Cancel()))
            return SaveOutcome::Refused;
    }
    // A change that reaches the profiles runs as a list task: not beside one, nor beside
    // what reads the profiles in steps (an export) or waits for them (the special mails).
    if (changed && RefusedAsBusy(BusyScope::AllTasksAndSpecialMails)) return SaveOutcome::Refused;
    ShowWaitNotice(ui.Tab4STStatus);
    if (changed) {
        // Every member's entry follows: a run in steps, the form held until its end.
        const QList<QWidget*> held = {ui.Tab4LBRecords,         ui.Tab4TFRecordLabel,     ui.Tab4TAListDescription,
                                      ui.Tab4CBInternalList,    ui.Tab4CBOptionsSendWelcome,
                                      ui.Tab4CBOptionsSendGoodbye, ui.Tab4CBOptionsRequireOptOut,
                                      ui.Tab4BBAddRecord,       ui.Tab4BBDeleteRecord,    ui.Tab4BBTasks};
        if (!m_saveInSteps->Start(RecordWrites::ListRelabel(key, values), ui.Tab4STStatus, held,
                                  [this, key, values](SaveInSteps::Ended ended, const QString& why) {
                                      m_underWay = {};
                                      SaveStepsEnded(ended, key, QStringLiteral("Save mailing list"), why,
                                                     [&] { SaveCommitted(key, values, true, true, QString()); });
                                  },
                                  &error, reach->profiles))
            return Failed(QStringLiteral("Save mailing list"), error);
        m_underWay = {key, values.label, reach->counts.members};
        return SaveOutcome::Running;
    }
    // Written now, committed by a worker: the window waits for no disk, and the success
    // text and the pages' refresh come once the commit and its folder are on the disk.
    if (const RecordWrites::Outcome outcome = RecordWrites::WriteList(
            App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, key, values, changed, &error,
            RecordWrites::CommitAside([this, key, values, changed](bool committed, const QString& why) {
                SaveCommitted(key, values, changed, committed, why);
            }, this));
        outcome != RecordWrites::Outcome::Written)
        return NotWritten(outcome, QStringLiteral("Save mailing list"), error);
    return SaveOutcome::Committing;
}

void MailingListsPage::SaveCommitted(const QString& key, const RecordWrites::ListValues& values, bool changed,
                                     bool committed, const QString& failure) {
    if (!committed) {
        RecordPages::LogFailure(QStringLiteral("Save mailing list"), failure);
        // The file keeps the list under its label as it was: the form names it so again.
        if (DBStatus().value(KeyField()).toString() == values.label) DBStatus().insert(KeyField(), key);
        SaveEnded(false, key);
        return;
    }
    Listbox* list = ui.Tab4LBRecords;
    if (const int row = RowOfKey(key); row >= 0) {
        RecordPages::SetCell(list, row, 1, values.label);
        RecordPages::SetCell(list, row, 2, values.description);
        RecordPages::SortRows(list, 1);
        for (int r = 0; r < list->rowCount(); ++r) RecordPages::SetCell(list, r, 0, QString::number(r + 1));
        // The row of the list the form shows now: the saved one, or one chosen meanwhile.
        SelectChosenRow(DBStatusKey::SelectedEntryTabLists);
    }
    // Profiles and scheduled mailings carry a new label now, kept forms as well.
    const RecordPages::LabelsChanged relabel{.table = RecordPages::LabelsChanged::Table::Lists, .from = key,
                                             .to = values.label};
    // The subscriptions of the profile list changed: it is read aside again.
    if (changed)
        RefreshPages({.userProfiles = true, .scheduler = true, .dataExchange = true, .readAside = true}, relabel);
    else RefreshPages({}, relabel);
    // The members' entries changed (waiting opt-ins gone, waiting opt-outs confirmed): the
    // member line of the list the form still shows follows the file.
    if (changed && DBStatus().value(KeyField()).toString() == values.label) CountMembers(values.label);
    SaveEnded(true, values.label);
}

RecordPage::SaveOutcome MailingListsPage::Failed(const QString& operation, const QString& error) {
    RecordPages::LogFailure(operation, error);
    return SaveOutcome::Failed;
}

bool MailingListsPage::DeleteListRecord() {
    if (ui.Tab4LBRecords->rowCount() == 1) return false;
    // An earlier commit still on its way: the deletion follows it, the form answering meanwhile.
    if (PutOff([this] { (void)DeleteListRecord(); })) return true;
    const QString label = DBStatus().value(KeyField()).toString();
    QString error;
    // The last list stays, and so does a label the file no longer holds.
    switch (RecordWrites::ListDeletable(App().DBMailingLists, label, &error)) {
    case RecordWrites::DeleteResult::Deleted: break;
    case RecordWrites::DeleteResult::Refused: return false;
    case RecordWrites::DeleteResult::Failed:
        RecordPages::LogFailure(QStringLiteral("Delete mailing list"), error);
        return false;
    }
    // Background work that writes profiles and scheduled mailings keeps them.
    if (RefusedAsBusy()) return false;
    // The first question says what goes with the list: its members' subscriptions, and the
    // paused mailings to it, which would find nobody subscribed to send on to.
    const std::optional<qint64> members = MembersNow(label);
    qint64 paused = 0;
    if (!members || !RecordQueries::CountPausedMailings(App().DBMailArchive, label, paused, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete mailing list"),
                                members ? error : QStringLiteral("the members could not be counted"));
        Refuse(ui.Tab4STStatus, SayProject::StatusRecordUpdateFailed());
        return false;
    }
    if (!Ask(SayProject::WindowDeleteRecordHeadline(), TextComposition::ListDeletionMessage(*members, paused),
             Say1::Delete(), Say1::Cancel()))
        return false;
    bool scheduled = false;
    if (!RecordWrites::ListHasScheduledMailings(App().DBScheduler, label, scheduled, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete mailing list"), error);
        return false;
    }
    if (scheduled && !Ask(SayProject::WindowNotificationAssociatedScheduledMailingsHeadline(),
                          SayProject::WindowNotificationAssociatedScheduledMailingsMessage(), Say1::Proceed(),
                          Say1::Cancel()))
        return false;
    if (Settings::Flag(SettingKey::SelfServiceStatus) &&
        !Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowListGeneralWarningMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    // The entries go from every profile in steps, with the count of profiles done in
    // the status line; the run's end (RunEnded) shows the outcome.
    m_deletedRow = RecordPages::SelectedRow(ui.Tab4LBRecords);
    for (BevelButton* button : {ui.Tab4BBDeleteRecord, ui.Tab4BBTasks}) button->setEnabled(false);
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::Delete;
    task.label = label;
    return StartRun(task);
}
