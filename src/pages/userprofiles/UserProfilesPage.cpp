#include "pages/userprofiles/UserProfilesPage.h"

#include "pages/TaskMenus.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"
#include <QHeaderView>
#include <QSet>
#include <algorithm>
#include <QSignalBlocker>
#include "texts/Say1.h"
#include "values/ValueForms.h"

UserProfilesPage::UserProfilesPage(const UserProfilesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("UserProfilesPage"));
}

QStringList UserProfilesPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabUserProfiles), QString::fromLatin1(DBStatusKey::SelectedEntryTabUserProfiles), QString::fromLatin1(DBStatusKey::UnsavedActionsTabUserProfiles)};
}

QStringList UserProfilesPage::FilterTargetRows() {
    return {SayProject::EMailAddress(),  SayProject::Salutation(),   SayProject::FirstName(),
            SayProject::LastName(),      SayProject::CustomField1(), SayProject::CustomField2(),
            SayProject::CustomField3(),  SayProject::CustomField4(), SayProject::CustomField5(),
            SayProject::CustomField6(),  SayProject::SubscribedLists(), SayProject::Language(),
            SayProject::ProfileQuality()};
}

QStringList UserProfilesPage::FilterOperatorRows() {
    return {Say1::CompareContains(), Say1::CompareDoesNotContain(), Say1::CompareIsEqualTo(),
            Say1::CompareBeginsWith(), Say1::CompareEndsWith()};
}

QStringList UserProfilesPage::Setup() {
    for (auto [popup, rows] : {std::pair{ui.Tab3PMFilterTarget, FilterTargetRows()},
                               std::pair{ui.Tab3PMFilterOperator, FilterOperatorRows()}}) {
        const QSignalBlocker blocker(popup);
        popup->clear();
        popup->addItems(rows);
        popup->setCurrentIndex(0);
    }
    TaskMenus::DrawDots(ui.Tab3BBFilterActions);
    return Page::Setup();
}

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
void UserProfilesPage::Tab3BBAddRecord_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3BBDeleteRecords_Action(BevelButton* /*control*/) {
    DeleteUserProfileRecords();
    const int row = RecordPages::SelectedRow(ui.Tab3LBRecords);
    if (row >= 0) {
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabUserProfiles), row);
        ShowRecord(RowKey(row));
    }
    ui.Tab3CSignForm->update();
}
void UserProfilesPage::Tab3LBRecords_Open(Listbox* /*control*/) {}
bool UserProfilesPage::Tab3LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_CellTextPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_CompareRows(Listbox* /*control*/, int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
void UserProfilesPage::Tab3LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowPerformTaskUnsavedRecordHeadline())) return;
    if (IsDeleteKey(key)) DeleteUserProfileRecords();
}
void UserProfilesPage::Tab3LBRecords_Change(Listbox* /*control*/) {}
void UserProfilesPage::Tab3LBRecords_MouseExit(Listbox* /*control*/) {}
void UserProfilesPage::Tab3LBRecords_MouseEnter(Listbox* /*control*/) {}
bool UserProfilesPage::Tab3LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void UserProfilesPage::Tab3BBTasks_Open(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void UserProfilesPage::Tab3TFRecordEMail_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3STRecordEMail_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordEMail_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordFirstName_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordFirstName_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordLastName_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordLastName_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3TFRecordFirstName_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3TFRecordLastName_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab3BBUpdateRecord, ui.Tab3BBResetRecord, ui.Tab3STStatus, ui.Tab3CSignForm, ui.Tab3TFRecordEMail, true});
}
void UserProfilesPage::Tab3BBResetRecord_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3PMRecordStatus_Change(PopupMenu* /*control*/) {}
void UserProfilesPage::Tab3PMRecordLanguage_Change(PopupMenu* /*control*/) {}
void UserProfilesPage::Tab3STRecordLanguage_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordLanguage_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordLists_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordLists_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3TFRecordCustom3_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom3_Open(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom3_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom3_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3TFRecordCustom2_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3TFRecordCustom1_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom2_Open(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom2_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom2_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom1_Open(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom1_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom1_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3TFRecordCustom4_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom4_Open(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom4_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom4_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3TFRecordCustom5_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom5_Open(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom5_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom5_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom6_Open(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom6_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordCustom6_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3TFRecordCustom6_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3TFRecordSalutation_TextChange(TextField* /*control*/) {}
void UserProfilesPage::Tab3STRecordSalutation_MouseExit(Label* /*control*/) {}
void UserProfilesPage::Tab3STRecordSalutation_MouseEnter(Label* /*control*/) {}
void UserProfilesPage::Tab3CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
bool UserProfilesPage::Tab3LBRecordLists_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void UserProfilesPage::Tab3PMFilterTarget_Change(PopupMenu* /*control*/) {}
void UserProfilesPage::Tab3BBFilterReset_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3BBFilterActions_Action(BevelButton* /*control*/, QAction* /*item*/) {}
void UserProfilesPage::Tab3BBFilterActions_Open(BevelButton* control) {
    TaskMenus::Fill(control, {WMainTexts::SayTab3BBFilterPredefinedMenu1(), WMainTexts::SayTab3BBFilterPredefinedMenu2(),
                              WMainTexts::SayTab3BBFilterPredefinedMenu3(), WMainTexts::SayTab3BBFilterPredefinedMenu4(),
                              WMainTexts::SayTab3BBFilterPredefinedMenu5()});
}
void UserProfilesPage::Tab3BBFilterSearch_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3TFFilterSearch_TextChange(TextField* /*control*/) {}
bool UserProfilesPage::Tab3TFFilterSearch_KeyDown(TextField* /*control*/, const QString& /*key*/) { return false; }

// ---- Record list and form -------------------------------------------------------------

void UserProfilesPage::Tab3PMRecordStatus_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->clear();
    control->addItems({SayProject::UserProfileStatusActive(), SayProject::UserProfileStatusDisabled(),
                       SayProject::UserProfileStatusBlocked()});
    control->setCurrentIndex(-1);
}

QString UserProfilesPage::RowKey(int row) const { return RecordPages::CellText(ui.Tab3LBRecords, row, 1); }
QString UserProfilesPage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabUserProfiles); }
QString UserProfilesPage::UnsavedFlag() const {
    return QString::fromLatin1(DBStatusKey::UnsavedActionsTabUserProfiles);
}

QList<TextField*> UserProfilesPage::FormFields() const {
    return {ui.Tab3TFRecordEMail,   ui.Tab3TFRecordSalutation, ui.Tab3TFRecordFirstName, ui.Tab3TFRecordLastName,
            ui.Tab3TFRecordCustom1, ui.Tab3TFRecordCustom2,    ui.Tab3TFRecordCustom3,   ui.Tab3TFRecordCustom4,
            ui.Tab3TFRecordCustom5, ui.Tab3TFRecordCustom6};
}

void UserProfilesPage::ClearFormControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Tab3BBDeleteRecords, ui.Tab3BBTasks, ui.Tab3PMFilterTarget,
                                                      ui.Tab3PMFilterOperator, ui.Tab3BBFilterSearch,
                                                      ui.Tab3BBFilterReset})
        w->setEnabled(false);
    for (TextField* field : FormFields()) {
        const QSignalBlocker blocker(field);
        field->clear();
        field->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab3LBRecordLists);
        ui.Tab3LBRecordLists->clearSelection();
        ui.Tab3LBRecordLists->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab3PMRecordLanguage);
        ui.Tab3PMRecordLanguage->setCurrentIndex(-1);
        ui.Tab3PMRecordLanguage->setEnabled(false);
    }
    const QSignalBlocker blocker(ui.Tab3PMRecordStatus);
    ui.Tab3PMRecordStatus->setCurrentIndex(-1);
    ui.Tab3PMRecordStatus->setEnabled(false);
}

bool UserProfilesPage::ReloadChoices(bool keepChosen, QString* error) {
    QStringList lists, languages;
    qint64 profiles = 0;
    const bool ok = RecordQueries::LoadLabels(App().DBMailingLists, QStringLiteral("Lists"), lists, error) &&
                    RecordQueries::LoadLabels(App().DBMailingLanguages, QStringLiteral("Languages"), languages, error) &&
                    RecordQueries::CountRows(App().DBUserProfiles, QStringLiteral("UserProfiles"), profiles, error);
    // The lists chosen in the form (the user's edit) stay chosen when they still exist.
    QSet<QString> chosenLists;
    if (keepChosen)
        for (const QModelIndex& index : ui.Tab3LBRecordLists->selectionModel()->selectedRows())
            chosenLists.insert(RecordPages::CellText(ui.Tab3LBRecordLists, index.row(), 0));
    const QString chosenLanguage = keepChosen ? ui.Tab3PMRecordLanguage->currentText() : QString();
    {
        const QSignalBlocker blocker(ui.Tab3LBRecordLists);
        ui.Tab3LBRecordLists->setRowCount(0);
        ui.Tab3LBRecordLists->setRowCount(int(lists.size()));
        for (int row = 0; row < lists.size(); ++row) {
            RecordPages::SetCell(ui.Tab3LBRecordLists, row, 0, lists[row]);
            if (chosenLists.contains(lists[row]))
                ui.Tab3LBRecordLists->selectionModel()->select(ui.Tab3LBRecordLists->model()->index(row, 0),
                                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    RecordPages::FillPopup(ui.Tab3PMRecordLanguage, languages, chosenLanguage);
    if (!keepChosen) {
        ui.Tab3PMFilterTarget->setEnabled(profiles > 0);
        ui.Tab3PMFilterOperator->setEnabled(profiles > 0);
    }
    return ok;
}

bool UserProfilesPage::LoadList(QString* error) {
    QVector<RecordQueries::ProfileRow> rows;
    if (!RecordQueries::LoadProfiles(App().DBUserProfiles, rows, error)) return false;
    ui.Tab3STDBContents->setText(RecordPages::CountText(rows.size()));
    Listbox* list = ui.Tab3LBRecords;
    list->setUpdatesEnabled(false);
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) RecordPages::SetProfileRow(list, row, rows[row]);
    list->setUpdatesEnabled(true);
    return true;
}

bool UserProfilesPage::ShowRecord(const QString& key) {
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBUserProfiles, QStringLiteral("UserProfiles"), QStringLiteral("EMailAddress"),
                                   key, record, found, &error))
        return ShowFailed(error);
    if (!found) return ShowFailed(QStringLiteral("no profile with the given key"));

    const QList<TextField*> fields = FormFields();
    for (TextField* field : fields) field->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Tab3LBRecordLists, ui.Tab3PMRecordLanguage,
                                                      ui.Tab3PMRecordStatus, ui.Tab3BBDeleteRecords, ui.Tab3BBTasks,
                                                      ui.Tab3PMFilterTarget, ui.Tab3PMFilterOperator})
        w->setEnabled(true);
    const QStringList columns = {QStringLiteral("EMailAddress"), QStringLiteral("Salutation"),
                                 QStringLiteral("FirstName"),    QStringLiteral("LastName"),
                                 QStringLiteral("CustomField1"), QStringLiteral("CustomField2"),
                                 QStringLiteral("CustomField3"), QStringLiteral("CustomField4"),
                                 QStringLiteral("CustomField5"), QStringLiteral("CustomField6")};
    for (int i = 0; i < fields.size(); ++i) {
        const QSignalBlocker blocker(fields[i]);
        fields[i]->setText(record.Text(columns[i]));
        fields[i]->setCursorPosition(0);
    }
    // Exactly the lists with a subscription in state OK are chosen.
    QSet<QString> subscribed;
    for (const ValueForms::SubscriptionEntry& entry :
         ValueForms::ParseSubscriptions(record.Text(QStringLiteral("SubscribedLists"))))
        if (entry.state == QLatin1String(ValueForms::kStateOk)) subscribed.insert(entry.label);
    {
        Listbox* lists = ui.Tab3LBRecordLists;
        const QSignalBlocker blocker(lists);
        lists->clearSelection();
        for (int row = 0; row < lists->rowCount(); ++row)
            if (subscribed.contains(RecordPages::CellText(lists, row, 0)))
                lists->selectionModel()->select(lists->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    RecordPages::ChoosePopupEntry(ui.Tab3PMRecordLanguage, record.Text(QStringLiteral("Language")));
    {
        const QString status = record.Text(QStringLiteral("ProfileStatus"));
        const QSignalBlocker blocker(ui.Tab3PMRecordStatus);
        const int row = status == u"OK" ? 0 : status == u"DISABLED" ? 1 : status == u"BLOCKED" ? 2 : -1;
        ui.Tab3PMRecordStatus->setCurrentIndex(row);
    }
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("EMailAddress")));
    DBStatus().insert(UnsavedFlag(), false);
    ui.Tab3CSignForm->update();
    return true;
}

// ---- Saving and deleting --------------------------------------------------------------

RecordPage::SaveOutcome UserProfilesPage::UpdateRecord() {
    const QString key = DBStatus().value(KeyField()).toString();
    RecordWrites::ProfileValues values;
    values.saveTime = SqlDateTimeNow();
    values.address = ui.Tab3TFRecordEMail->text();
    QString error;
    bool taken = false;
    if (!RecordWrites::AddressTaken(App().DBUserProfiles, values.address, key, taken, &error)) {
        RecordPages::LogFailure(QStringLiteral("Save profile"), error);
        return SaveOutcome::Failed;
    }
    if (taken) {
        Refuse(ui.Tab3STStatus, SayProject::StatusKeyFieldAlreadyExists());
        return SaveOutcome::Refused;
    }
    if (!ValueForms::IsValidEMailAddress(values.address)) {
        Refuse(ui.Tab3STStatus, SayProject::StatusInvalidAddressFormat());
        return SaveOutcome::Refused;
    }
    ShowWaitNotice(ui.Tab3STStatus);
    values.salutation = ui.Tab3TFRecordSalutation->text();
    values.firstName = ui.Tab3TFRecordFirstName->text();
    values.lastName = ui.Tab3TFRecordLastName->text();
    values.customFields = {ui.Tab3TFRecordCustom1->text(), ui.Tab3TFRecordCustom2->text(), ui.Tab3TFRecordCustom3->text(),
                           ui.Tab3TFRecordCustom4->text(), ui.Tab3TFRecordCustom5->text(), ui.Tab3TFRecordCustom6->text()};
    values.language = ui.Tab3PMRecordLanguage->currentText();
    for (const QModelIndex& index : ui.Tab3LBRecordLists->selectionModel()->selectedRows())
        values.selectedLists << RecordPages::CellText(ui.Tab3LBRecordLists, index.row(), 0);
    std::sort(values.selectedLists.begin(), values.selectedLists.end());
    values.statusRow = ui.Tab3PMRecordStatus->currentIndex();
    QString subscriptions, status;
    qint64 quality = 0;
    if (!RecordWrites::WriteProfile(App().DBUserProfiles, key, values, subscriptions, status, quality, &error)) {
        RecordPages::LogFailure(QStringLiteral("Save profile"), error);
        return SaveOutcome::Failed;
    }
    Listbox* list = ui.Tab3LBRecords;
    const int row = RowOfKey(key);
    if (row >= 0) {
        RecordPages::SetProfileRow(list, row,
                                   RecordQueries::BuildProfileRow(values.address, values.firstName, values.lastName,
                                                                  subscriptions, status, quality, values.saveTime));
        const int column = list->horizontalHeader()->sortIndicatorSection();
        RecordPages::SortRows(list, column >= 0 && column < list->columnCount() ? column : 1);
        RecordPages::SelectRow(list, RowOfKey(values.address));
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabUserProfiles), RecordPages::SelectedRow(list));
    }
    return SaveOutcome::Stored;
}

bool UserProfilesPage::DeleteUserProfileRecords() {
    const QList<int> marked = MarkedRows();
    if (marked.isEmpty()) return false;
    // Background work that writes profiles keeps them.
    if (RefusedAsBusy()) return false;
    const bool showAll = ui.Tab3BBFilterReset->isEnabled();
    if (!Ask(SayProject::WindowDeleteUserProfilesHeadline(), SayProject::WindowDeleteUserProfilesMessage(),
             Say1::Delete(), Say1::Cancel()))
        return false;
    ShowWaitNotice(ui.Tab3STStatus);
    QStringList addresses;
    for (int row : marked) addresses << RowKey(row);
    QString error;
    if (!RecordWrites::DeleteProfiles(App().DBUserProfiles, addresses, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete profiles"), error);
        Refuse(ui.Tab3STStatus, SayProject::StatusRecordUpdateFailed());
        return false;
    }
    if (marked.size() > 100) {
        RefreshPages({.userProfiles = true});
        ui.Tab3STStatus->setText(SayProject::StatusProfilesDeleted());
        return true;
    }
    RemoveRows(marked);
    ui.Tab3STDBContents->setText(RecordPages::CountText(ui.Tab3LBRecords->rowCount()));
    SelectAfterDeletion(marked.constLast(), DBStatusKey::SelectedEntryTabUserProfiles);
    ui.Tab3CSignForm->update();
    ui.Tab3STStatus->setText(SayProject::StatusProfilesDeleted());
    ui.Tab3BBFilterReset->setEnabled(showAll);
    return true;
}
