#include "pages/languages/LanguagesPage.h"

#include "dialogs/WAddLanguage.h"
#include "dialogs/WReplaceLanguage.h"
#include "mainwindow/BackgroundTimer.h"
#include "pages/MailingTasks.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "texts/TextComposition.h"
#include "values/ValueForms.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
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

QStringList LanguagesPage::Setup() {
    // The language editor reaches the main window through the page.
    // A window made anew installs its own page; one that is gone is not called.
    WAddLanguage::Links links;
    links.languageAdded = [page = QPointer<LanguagesPage>(this)](const QString& label) {
        if (page) page->LanguageAdded(label);
    };
    links.sendPreview = [](const QString& subject, const QString& body, QWidget* owner, std::function<bool()> extraBusy) {
        MailingTasks::SendPreview({subject, body, QString(), false, QString(), owner, std::move(extraBusy)});
    };
    links.checkLinks = [](const QString& body, QWidget* owner) {
        MailingTasks::CheckLinks({QString(), body, QString(), false, QString(), owner, {}});
    };
    links.selfServiceWatchOn = [page = QPointer<LanguagesPage>(this)] {
        const auto* watch =
            page ? qobject_cast<QTimer*>(page->Controls().Lookup(QStringLiteral("TimerThreadSelfService"))) : nullptr;
        return watch && BackgroundTimer::IsEnabled(watch);
    };
    WAddLanguage::SetLinks(std::move(links));
    return Page::Setup();
}

void LanguagesPage::LanguageAdded(const QString& label) {
    Listbox* list = ui.Tab6LBRecords;
    const int row = list->rowCount();
    list->setRowCount(row + 1);
    RecordPages::SetCell(list, row, 0, label, label);
    RecordPages::SortRows(list, 0);
    RefreshPages({.userProfiles = true, .scheduler = true, .dataExchange = true});
    // A mailing being composed keeps the language it has chosen.
    auto* popup = qobject_cast<PopupMenu*>(Controls().Lookup(QStringLiteral("Tab2PMMailingLanguage")));
    if (!popup) return;
    const QString chosen = popup->currentText();
    RefillPopup(popup, App().DBMailingLanguages, QStringLiteral("Languages"));
    if (!chosen.isEmpty()) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(popup->findText(chosen));
    }
}

// Handlers whose behaviour comes with the page's own subsystem do nothing until then
// (and report an event as not handled).
bool LanguagesPage::Tab6LBRecords_CellBackgroundPaint(Listbox* /*control*/, QPainter& /*g*/, int /*row*/, int /*column*/) { return false; }
bool LanguagesPage::Tab6LBRecords_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowLoadRecordHeadline())) return;
    if (IsDeleteKey(key)) DeleteLanguageRecord();
}
void LanguagesPage::Tab6LBRecords_MouseExit(Listbox* /*control*/) {}
void LanguagesPage::Tab6LBRecords_MouseEnter(Listbox* /*control*/) {}
void LanguagesPage::Tab6LBRecords_Change(Listbox* /*control*/) {}
bool LanguagesPage::Tab6LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* /*item*/) { return false; }
bool LanguagesPage::Tab6LBRecords_ConstructContextualMenu(Listbox* /*control*/, QMenu* /*menu*/, int /*x*/, int /*y*/) { return false; }
void LanguagesPage::Tab6BBAddRecord_Action(BevelButton* /*control*/) {
    WAddLanguage* editor = WAddLanguage::instance();
    editor->show();
    editor->raise();
    editor->activateWindow();
}
void LanguagesPage::Tab6BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteLanguageRecord(); }
void LanguagesPage::Tab6BBResetRecord_Action(BevelButton* /*control*/) {}
void LanguagesPage::Tab6BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab6BBUpdateRecord, ui.Tab6BBResetRecord, ui.Tab6STStatus, ui.Tab6CSignForm, ui.Tab6TFRecordLabel, true});
}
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

// ---- Saving and deleting --------------------------------------------------------------

QList<QWidget*> LanguagesPage::TextControls() const {
    return {ui.Tab6TFRecordOptInRequestSubject, ui.Tab6TARecordOptInRequestBody, ui.Tab6TFRecordWelcomeSubject,
            ui.Tab6TARecordWelcomeBody, ui.Tab6TFRecordProfileDataSubject, ui.Tab6TARecordProfileDataBody,
            ui.Tab6TFRecordOptOutRequestSubject, ui.Tab6TARecordOptOutRequestBody, ui.Tab6TFRecordGoodbyeSubject,
            ui.Tab6TARecordGoodbyeBody, ui.Tab6TFRecordSystemSubject, ui.Tab6TARecordSystemBody,
            ui.Tab6TFRecordErrorNoProfileFound, ui.Tab6TFRecordErrorProfileAccessDisabled,
            ui.Tab6TFRecordErrorNoMatchingMailingList, ui.Tab6TFRecordErrorIllogicalAction};
}

RecordPage::SaveOutcome LanguagesPage::UpdateRecord() {
    const QString key = DBStatus().value(KeyField()).toString();
    const QString saveTime = SqlDateTimeNow();
    // The request mails need their confirmation links: missing ones are appended and
    // announced once.
    bool appended = false;
    for (auto [area, placeholder] : {std::pair{ui.Tab6TARecordOptInRequestBody, "<.OptInConfirmLink>"},
                                     std::pair{ui.Tab6TARecordOptOutRequestBody, "<.OptOutConfirmLink>"}}) {
        QString body = area->toPlainText();
        if (RecordWrites::EnsurePlaceholder(body, QString::fromLatin1(placeholder))) {
            area->setPlainText(body);
            appended = true;
        }
    }
    if (appended && !Ask(SayProject::WindowNotificationMissingCommandTagsHeadline(),
                         SayProject::WindowNotificationMissingCommandTagsMessage(), Say1::Proceed(), Say1::Cancel()))
        return SaveOutcome::Refused;
    const QString label = ui.Tab6TFRecordLabel->text();
    QString error;
    bool taken = false;
    if (!RecordWrites::LabelTaken(App().DBMailingLanguages, QStringLiteral("Languages"), label, key, taken, &error)) {
        RecordPages::LogFailure(QStringLiteral("Save language"), error);
        return SaveOutcome::Failed;
    }
    if (taken) {
        Refuse(ui.Tab6STStatus, SayProject::StatusKeyFieldAlreadyExists());
        return SaveOutcome::Refused;
    }
    if (!ValueForms::IsValidLabel(label)) {
        Refuse(ui.Tab6STStatus, SayProject::StatusKeyFieldInvalidFormat());
        return SaveOutcome::Refused;
    }
    const bool renamed = label.compare(key, Qt::CaseInsensitive) != 0;
    ShowWaitNotice(ui.Tab6STStatus);
    QStringList texts;
    for (QWidget* control : TextControls()) {
        if (auto* field = qobject_cast<QLineEdit*>(control)) texts << field->text();
        else if (auto* area = qobject_cast<QTextEdit*>(control)) texts << area->toPlainText();
    }
    if (!RecordWrites::WriteLanguage(App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler, key, label,
                                     texts, saveTime, &error)) {
        RecordPages::LogFailure(QStringLiteral("Save language"), error);
        return SaveOutcome::Failed;
    }
    Listbox* list = ui.Tab6LBRecords;
    const int row = RowOfKey(key);
    if (row >= 0) {
        bool ok = false;
        const bool isDefault =
            App().DBMailingLanguages.SelectValue(QStringLiteral("SELECT DefaultLanguage FROM Languages WHERE Label = ?"),
                                                 {label}, &ok).toString() == u"TRUE";
        RecordPages::SetCell(list, row, 0, isDefault ? label + u' ' + SayProject::DefaultLanguage() : label, label);
        RecordPages::SortRows(list, 0);
        RecordPages::SelectRow(list, RowOfKey(label));
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabLanguages), RecordPages::SelectedRow(list));
    }
    if (renamed) RefreshPages({.userProfiles = true, .scheduler = true, .dataExchange = true});
    RefillPopup(qobject_cast<PopupMenu*>(Controls().Lookup(QStringLiteral("Tab2PMMailingLanguage"))),
                App().DBMailingLanguages, QStringLiteral("Languages"));
    return SaveOutcome::Stored;
}

bool LanguagesPage::DeleteLanguageRecord() {
    if (ui.Tab6LBRecords->rowCount() == 1) return false;
    const QString label = DBStatus().value(KeyField()).toString();
    QString error;
    qint64 count = 0;
    if (!RecordQueries::CountRows(App().DBMailingLanguages, QStringLiteral("Languages"), count, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete language"), error);
        return false;
    }
    if (count <= 1 || label.isEmpty()) return false;  // the last language stays
    // Background work that writes profiles and scheduled mailings keeps them.
    if (RefusedAsBusy()) return false;
    if (!Ask(SayProject::WindowDeleteRecordHeadline(), SayProject::WindowDeleteRecordMessage(), Say1::Delete(),
             Say1::Cancel()))
        return false;
    const QString replacement =
        WReplaceLanguage::instance()->ShowMe(qobject_cast<QWidget*>(parent()), label, WMainTexts::SayTab6()).toString();
    if (replacement == u"*2" || replacement.isEmpty()) return false;
    ShowWaitNotice(ui.Tab6STStatus);
    const int noted = RecordPages::SelectedRow(ui.Tab6LBRecords);
    const RecordWrites::DeleteResult result = RecordWrites::DeleteLanguage(
        App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler, label, replacement, &error);
    if (result != RecordWrites::DeleteResult::Deleted) {
        if (result == RecordWrites::DeleteResult::Failed) {
            RecordPages::LogFailure(QStringLiteral("Delete language"), error);
            Refuse(ui.Tab6STStatus, SayProject::StatusRecordUpdateFailed());
        } else {
            ui.Tab6STStatus->clear();
        }
        return false;
    }
    RefreshPages({.userProfiles = true, .languages = true, .scheduler = true, .dataExchange = true});
    RefillPopup(qobject_cast<PopupMenu*>(Controls().Lookup(QStringLiteral("Tab2PMMailingLanguage"))),
                App().DBMailingLanguages, QStringLiteral("Languages"));
    SelectAfterDeletion(noted, DBStatusKey::SelectedEntryTabLanguages);
    ui.Tab6CSignForm->update();
    ui.Tab6STStatus->setText(SayProject::StatusRecordDeleted());
    return true;
}
