#include "pages/mailinglists/MailingListsPage.h"

#include "dialogs/WAddList.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "pages/TaskMenus.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "values/ValueForms.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"

#include <QSignalBlocker>

#include <stdexcept>

MailingListsPage::MailingListsPage(const MailingListsPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("MailingListsPage"));
}

QStringList MailingListsPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabLists), QString::fromLatin1(DBStatusKey::SelectedEntryTabLists), QString::fromLatin1(DBStatusKey::UnsavedActionsTabLists)};
}

QStringList MailingListsPage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void MailingListsPage::Tab4BBAddRecord_Action(BevelButton* /*control*/) { WAddList::instance()->ShowWindow(); }
void MailingListsPage::Tab4BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteListRecord(); }
void MailingListsPage::Tab4LBRecords_Open(Listbox* /*control*/) {}
bool MailingListsPage::Tab4LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool MailingListsPage::Tab4LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void MailingListsPage::Tab4LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowLoadRecordHeadline())) return;
    if (IsDeleteKey(key)) DeleteListRecord();
}
void MailingListsPage::Tab4LBRecords_MouseExit(Listbox* /*control*/) {}
void MailingListsPage::Tab4LBRecords_MouseEnter(Listbox* /*control*/) {}
void MailingListsPage::Tab4LBRecords_Change(Listbox* /*control*/) {}
bool MailingListsPage::Tab4LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool MailingListsPage::Tab4LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void MailingListsPage::Tab4BBResetRecord_Action(BevelButton* /*control*/) {}
void MailingListsPage::Tab4BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab4BBUpdateRecord, ui.Tab4BBResetRecord, ui.Tab4STStatus, ui.Tab4CSignForm, ui.Tab4TFRecordLabel, true});
}
void MailingListsPage::Tab4CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void MailingListsPage::Tab4TAListDescription_TextChange(MyTextArea* /*control*/) {}
void MailingListsPage::Tab4TFRecordLabel_TextChange(TextField* /*control*/) {}
void MailingListsPage::Tab4STRecordShortDescription_MouseExit(Label* /*control*/) {}
void MailingListsPage::Tab4STRecordShortDescription_MouseEnter(Label* /*control*/) {}
void MailingListsPage::Tab4STRecordLabel_MouseExit(Label* /*control*/) {}
void MailingListsPage::Tab4STRecordLabel_MouseEnter(Label* /*control*/) {}
void MailingListsPage::Tab4BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {WMainTexts::SayTab4BBTasksMenu1(), WMainTexts::SayTab4BBTasksMenu2(), TaskMenus::kSeparator,
                              WMainTexts::SayTab4BBTasksMenu3(), WMainTexts::SayTab4BBTasksMenu4(), WMainTexts::SayTab4BBTasksMenu5(),
                              TaskMenus::kSeparator, SayProject::MenuListsCommandMails()});
}
void MailingListsPage::Tab4BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    // Row 7: the source-code assistant; the other tasks come with their dialogs.
    if (TaskMenus::RowOf(item) == 7) OpenSourceCodeAssistant();
}

bool MailingListsPage::OpenSourceCodeAssistant() {
    const int row = RecordPages::SelectedRow(ui.Tab4LBRecords);
    if (row < 0) {
        ui.Tab4BBTasks->setEnabled(false);
        return false;
    }
    const QString label = RowKey(row);
    if (App().ConfigDetails.value(QStringLiteral("SystemMailAccountAddress")).toString().isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(nullptr);
        return false;
    }
    bool ok = false;
    const auto rows = App().DBMailingLists.Select(
        QStringLiteral("SELECT Label, InternalList FROM Lists WHERE Label = ? AND InternalList = 'FALSE'"), {label}, &ok);
    if (!ok) throw std::runtime_error("The mailing list could not be read from the database.");
    if (rows.isEmpty()) {
        WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()),
                                                      SayProject::WindowImportantInformationHeadline(),
                                                      SayProject::WindowNotificationInternalListMessage(), Say1::Okay());
        return false;
    }
    WSourceCodeGenerator::instance()->ShowMe(label);
    return true;
}
void MailingListsPage::Tab4CBInternalList_Action(CheckBox* /*control*/) {}
void MailingListsPage::Tab4CBOptionsSendWelcome_Action(CheckBox* /*control*/) {}
void MailingListsPage::Tab4CBOptionsSendGoodbye_Action(CheckBox* /*control*/) {}
void MailingListsPage::Tab4CBOptionsRequireOptOut_Action(CheckBox* /*control*/) {}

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
    ui.Tab4CSignForm->update();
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
        // The list shows the labels in byte order, as the table sorts them.
        int row = 0;
        while (row < list->rowCount() && RecordPages::CellText(list, row, 1).compare(label) < 0) ++row;
        list->insertRow(row);
        RecordPages::SetCell(list, row, 1, label);
        RecordPages::SetCell(list, row, 2, description);
        for (int r = 0; r < list->rowCount(); ++r) RecordPages::SetCell(list, r, 0, QString::number(r + 1));
    }
    ui.Tab4STDBContents->setText(RecordPages::CountText(list->rowCount()));
}

bool MailingListsPage::ShowRecord(const QString& key) {
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingLists, QStringLiteral("Lists"), QStringLiteral("Label"), key, record,
                                   found, &error))
        return ShowFailed(error);
    if (!found) return ShowFailed(QStringLiteral("no mailing list with the given key"));
    const QString label = record.Text(QStringLiteral("Label"));
    RecordQueries::MemberCounts counts;
    qint64 lists = 0;
    if (!RecordQueries::CountListMembers(App().DBUserProfiles, label, counts, &error) ||
        !RecordQueries::CountRows(App().DBMailingLists, QStringLiteral("Lists"), lists, &error))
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
    ui.Tab4STRecordStatistics->setText(
        TextComposition::ListStatisticsLine(counts.members, counts.subscribers, counts.optIn, counts.optOut));
    // The last list cannot be deleted.
    ui.Tab4BBDeleteRecord->setEnabled(lists > 1);
    ui.Tab4BBTasks->setEnabled(true);
    DBStatus().insert(KeyField(), label);
    DBStatus().insert(UnsavedFlag(), false);
    ui.Tab4CSignForm->update();
    return true;
}

// ---- Saving and deleting --------------------------------------------------------------

RecordPage::SaveOutcome MailingListsPage::UpdateRecord() {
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
    if (!RecordWrites::ListChanged(App().DBMailingLists, key, values, changed, &error))
        return Failed(QStringLiteral("Save mailing list"), error);
    if (changed && App().ConfigDetails.value(QStringLiteral("SelfServiceStatus")).toBool()) {
        if (!Ask(SayProject::WindowConfirmActionHeadline(), SayProject::WindowListEditRecordWarningMessage(),
                 Say1::Proceed(), Say1::Cancel()) ||
            !Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowListGeneralWarningMessage(),
                 Say1::Proceed(), Say1::Cancel()))
            return SaveOutcome::Refused;
    }
    ShowWaitNotice(ui.Tab4STStatus);
    if (!RecordWrites::WriteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, key, values, changed,
                                 &error))
        return Failed(QStringLiteral("Save mailing list"), error);
    const int row = DBStatus().value(QString::fromLatin1(DBStatusKey::SelectedEntryTabLists)).toInt();
    if (row >= 0 && row < ui.Tab4LBRecords->rowCount()) {
        RecordPages::SetCell(ui.Tab4LBRecords, row, 1, values.label);
        RecordPages::SetCell(ui.Tab4LBRecords, row, 2, values.description);
        RecordPages::SortRows(ui.Tab4LBRecords, 1);
        for (int r = 0; r < ui.Tab4LBRecords->rowCount(); ++r) RecordPages::SetCell(ui.Tab4LBRecords, r, 0, QString::number(r + 1));
        RecordPages::SelectRow(ui.Tab4LBRecords, RowOfKey(values.label));
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabLists), RecordPages::SelectedRow(ui.Tab4LBRecords));
    }
    if (changed) RefreshPages({.userProfiles = true, .scheduler = true, .dataExchange = true});
    RefillPopup(MailingListPopup(), App().DBMailingLists, QStringLiteral("Lists"));
    return SaveOutcome::Stored;
}

RecordPage::SaveOutcome MailingListsPage::Failed(const QString& operation, const QString& error) {
    RecordPages::LogFailure(operation, error);
    return SaveOutcome::Failed;
}

PopupMenu* MailingListsPage::MailingListPopup() const {
    return qobject_cast<PopupMenu*>(Controls().Lookup(QStringLiteral("Tab2PMMailingList")));
}

bool MailingListsPage::DeleteListRecord() {
    if (ui.Tab4LBRecords->rowCount() == 1) return false;
    const QString label = DBStatus().value(KeyField()).toString();
    QString error;
    qint64 count = 0;
    if (!RecordQueries::CountRows(App().DBMailingLists, QStringLiteral("Lists"), count, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete mailing list"), error);
        return false;
    }
    if (count <= 1 || label.isEmpty()) return false;  // the last list stays
    // Background work that writes profiles and scheduled mailings keeps them.
    if (RefusedAsBusy()) return false;
    if (!Ask(SayProject::WindowDeleteRecordHeadline(), SayProject::WindowDeleteRecordMessage(), Say1::Delete(),
             Say1::Cancel()))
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
    if (App().ConfigDetails.value(QStringLiteral("SelfServiceStatus")).toBool() &&
        !Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowListGeneralWarningMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    ShowWaitNotice(ui.Tab4STStatus);
    const int noted = RecordPages::SelectedRow(ui.Tab4LBRecords);
    const RecordWrites::DeleteResult result =
        RecordWrites::DeleteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, label, &error);
    if (result != RecordWrites::DeleteResult::Deleted) {
        if (result == RecordWrites::DeleteResult::Failed) {
            RecordPages::LogFailure(QStringLiteral("Delete mailing list"), error);
            Refuse(ui.Tab4STStatus, SayProject::StatusRecordUpdateFailed());
        } else {
            ui.Tab4STStatus->clear();
        }
        return false;
    }
    RefreshPages({.userProfiles = true, .lists = true, .scheduler = true, .dataExchange = true});
    RefillPopup(MailingListPopup(), App().DBMailingLists, QStringLiteral("Lists"));
    SelectAfterDeletion(noted, DBStatusKey::SelectedEntryTabLists);
    ui.Tab4CSignForm->update();
    ui.Tab4STStatus->setText(SayProject::StatusRecordDeleted());
    return true;
}
