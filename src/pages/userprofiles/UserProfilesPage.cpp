#include "pages/userprofiles/UserProfilesPage.h"

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"
#include <QSignalBlocker>
#include "texts/Say1.h"

UserProfilesPage::UserProfilesPage(const UserProfilesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent), ui(controls) {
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
void UserProfilesPage::Tab3BBDeleteRecords_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3LBRecords_Open(Listbox* /*control*/) {}
bool UserProfilesPage::Tab3LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_CellTextPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
bool UserProfilesPage::Tab3LBRecords_CompareRows(Listbox* /*control*/, int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
void UserProfilesPage::Tab3LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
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
void UserProfilesPage::Tab3BBUpdateRecord_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3BBResetRecord_Action(BevelButton* /*control*/) {}
void UserProfilesPage::Tab3PMRecordStatus_Open(PopupMenu* /*control*/) {}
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
