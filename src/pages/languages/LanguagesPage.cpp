#include "pages/languages/LanguagesPage.h"

#include "texts/TextComposition.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include "pages/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

LanguagesPage::LanguagesPage(const LanguagesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("LanguagesPage"));
}

QStringList LanguagesPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabLanguages), QString::fromLatin1(DBStatusKey::SelectedEntryTabLanguages), QString::fromLatin1(DBStatusKey::UnsavedActionsTabLanguages)};
}

QStringList LanguagesPage::Setup() { return Page::Setup(); }

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
bool LanguagesPage::Tab6LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool LanguagesPage::Tab6LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6LBRecords_KeyUp(Listbox* /*control*/, const QString& /*key*/) {}
void LanguagesPage::Tab6LBRecords_MouseExit(Listbox* /*control*/) {}
void LanguagesPage::Tab6LBRecords_MouseEnter(Listbox* /*control*/) {}
void LanguagesPage::Tab6LBRecords_Change(Listbox* /*control*/) {}
bool LanguagesPage::Tab6LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool LanguagesPage::Tab6LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6BBAddRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBDeleteRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBResetRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBUpdateRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultOptInSubject_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultProfileDataBody_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordProfileDataSubject_TextChange(TextField* /*control*/) {}
bool LanguagesPage::Tab6TFRecordProfileDataSubject_ContextualMenuAction(TextField* /*control*/, QAction* /*item*/) { return false; }
bool LanguagesPage::Tab6TFRecordProfileDataSubject_ConstructContextualMenu(TextField* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6TFRecordProfileDataSubject_MouseEnter(TextField* /*control*/) {}
void LanguagesPage::Tab6TFRecordProfileDataSubject_MouseExit(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultProfileDataSubject_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorNoProfileFound_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorNoProfileFound_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorProfileAccessDisabled_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorNoMatchingMailingList_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordErrorIllogicalAction_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6BBLoadDefaultErrorIllogicalAction_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6TFRecordLabel_TextChange(TextField* /*control*/) {}
void LanguagesPage::Tab6STRecordLabel_MouseExit(Label* /*control*/) {}
void LanguagesPage::Tab6STRecordLabel_MouseEnter(Label* /*control*/) {}
void LanguagesPage::Tab6CSignForm_Paint(Canvas* /*control*/, QPainter& /*g*/) {}
void LanguagesPage::Tab6BBTasks_Open(BevelButton* control) {
    TaskMenus::Fill(control, {WMainTexts::SayTab6BBTasksMenu1(), TaskMenus::kSeparator, SayProject::ValidateLinks(),
                              SayProject::SendPreviewActiveTab()});
}
void LanguagesPage::Tab6BBTasks_Action(BevelButton* /*control*/, QAction* /*item*/) {}

// ---- Record list and form -------------------------------------------------------------

namespace {
// The seventeen fields of the language form with their columns, in their fixed order.
struct FormField {
    QWidget* control;
    const char* column;
};
}  // namespace

static QList<FormField> LanguageFormFields(const LanguagesPageControls& ui) {
    return {{ui.Tab6TFRecordLabel, "Label"},
            {ui.Tab6TFRecordOptInRequestSubject, "OptInSubject"},
            {ui.Tab6TARecordOptInRequestBody, "OptInMessageBody"},
            {ui.Tab6TFRecordWelcomeSubject, "WelcomeSubject"},
            {ui.Tab6TARecordWelcomeBody, "WelcomeMessageBody"},
            {ui.Tab6TFRecordProfileDataSubject, "ProfileDataSubject"},
            {ui.Tab6TARecordProfileDataBody, "ProfileDataMessageBody"},
            {ui.Tab6TFRecordOptOutRequestSubject, "OptOutSubject"},
            {ui.Tab6TARecordOptOutRequestBody, "OptOutMessageBody"},
            {ui.Tab6TFRecordGoodbyeSubject, "GoodbyeSubject"},
            {ui.Tab6TARecordGoodbyeBody, "GoodbyeMessageBody"},
            {ui.Tab6TFRecordSystemSubject, "SystemSubject"},
            {ui.Tab6TARecordSystemBody, "SystemMessageBody"},
            {ui.Tab6TFRecordErrorNoProfileFound, "NoProfileFoundMessage"},
            {ui.Tab6TFRecordErrorProfileAccessDisabled, "ProfileAccessDisabledMessage"},
            {ui.Tab6TFRecordErrorNoMatchingMailingList, "NoMatchingMailingListMessage"},
            {ui.Tab6TFRecordErrorIllogicalAction, "IllogicalActionMessage"}};
}

static void SetFieldText(QWidget* control, const QString& text) {
    const QSignalBlocker blocker(control);
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
        area->setPlainText(text);
    }
}

QString LanguagesPage::RowKey(int row) const { return RecordPages::CellTag(ui.Tab6LBRecords, row, 0).toString(); }
QString LanguagesPage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabLanguages); }
QString LanguagesPage::UnsavedFlag() const { return QString::fromLatin1(DBStatusKey::UnsavedActionsTabLanguages); }

void LanguagesPage::ClearFormControls() {
    ui.Tab6BBDeleteRecord->setEnabled(false);
    ui.Tab6BBTasks->setEnabled(false);
    for (const FormField& field : LanguageFormFields(ui)) {
        SetFieldText(field.control, QString());
        field.control->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab6TPSystemMails);
        ui.Tab6TPSystemMails->setCurrentIndex(0);
        ui.Tab6TPSystemMails->setEnabled(false);
    }
    // The statistics belong to the language shown; with none shown there are none.
    ui.Tab6STRecordStatistics->clear();
    ui.Tab6CSignForm->update();
}

bool LanguagesPage::LoadList(QString* error) {
    QVector<RecordQueries::LanguageRow> rows;
    if (!RecordQueries::LoadLanguages(App().DBMailingLanguages, rows, error)) return false;
    Listbox* list = ui.Tab6LBRecords;
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) RecordPages::SetCell(list, row, 0, rows[row].text, rows[row].label);
    return true;
}

bool LanguagesPage::ShowRecord(const QString& key) {
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingLanguages, QStringLiteral("Languages"), QStringLiteral("Label"), key,
                                   record, found, &error))
        return ShowFailed(error);
    if (!found) return ShowFailed(QStringLiteral("no language with the given key"));
    const QString label = record.Text(QStringLiteral("Label"));
    qint64 languages = 0, inLanguage = 0, allProfiles = 0;
    if (!RecordQueries::CountRows(App().DBMailingLanguages, QStringLiteral("Languages"), languages, &error) ||
        !RecordQueries::CountLanguageProfiles(App().DBUserProfiles, label, inLanguage, allProfiles, &error))
        return ShowFailed(error);

    ui.Tab6TPSystemMails->setEnabled(true);
    for (const FormField& field : LanguageFormFields(ui)) {
        field.control->setEnabled(true);
        SetFieldText(field.control, record.Text(QString::fromLatin1(field.column)));
    }
    // The last language cannot be deleted.
    ui.Tab6BBDeleteRecord->setEnabled(languages > 1);
    ui.Tab6BBTasks->setEnabled(true);
    ui.Tab6STRecordStatistics->setText(TextComposition::LanguageStatisticsLine(inLanguage, allProfiles));
    DBStatus().insert(KeyField(), label);
    DBStatus().insert(UnsavedFlag(), false);
    ui.Tab6CSignForm->update();
    return true;
}
