#include "pages/languages/LanguagesPage.h"

#include "settings/Settings.h"

#include "contenttools/MailingLinks.h"
#include "contenttools/PlaceholderMenus.h"
#include "contentwindows/WConditionalStatementTool.h"
#include "contentwindows/WValidateLinks.h"
#include "dialogs/WAddLanguage.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WReplaceLanguage.h"
#include "pages/AsideCount.h"
#include "pages/EditorPanel.h"
#include "pages/FormSign.h"
#include "pages/MailingTasks.h"
#include "pages/PageServices.h"
#include "pages/SaveInSteps.h"
#include "records/ListSubscriptionRun.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "texts/Say1.h"
#include "texts/TextComposition.h"
#include "values/ValueForms.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>

#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "database/AsideCommit.h"
#include "texts/SayProject.h"
#include "dialogs/FieldFilters.h"

LanguagesPage::LanguagesPage(const LanguagesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls) {
    setObjectName(QStringLiteral("LanguagesPage"));
    m_saveInSteps = new SaveInSteps(this);
    m_saveInSteps->SetQuitReached([this](bool kept, bool outlived) { LogQuitReached(kept, outlived); });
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
    links.selfServiceWatchOn = [] { return PageServices::SelfServiceWatchOn(); };
    WAddLanguage::SetLinks(std::move(links));
    return Page::Setup();
}

void LanguagesPage::LanguageAdded(const QString& label) {
    Listbox* list = ui.Tab6LBRecords;
    const int row = list->rowCount();
    list->setRowCount(row + 1);
    RecordPages::SetCell(list, row, 0, label, label);
    RecordPages::SortRows(list, 0);
    // A shown language may be deleted now that it is not the only one.
    if (!DBStatus().value(KeyField()).toString().isEmpty()) ui.Tab6BBDeleteRecord->setEnabled(list->rowCount() > 1);
    // A mailing being composed keeps the language it has chosen. No profile carries the new
    // language yet: the profile page keeps its rows.
    RefreshPages({.scheduler = true, .dataExchange = true, .userProfileChoices = true},
                 {.table = RecordPages::LabelsChanged::Table::Languages});
}

namespace {
const QColor kGrey(96, 96, 96);
const QColor kRed(255, 0, 0);
constexpr int kExceptionsPage = 6;

using PlaceholderMenus::SystemMail;
const SystemMail kMails[] = {SystemMail::OptInRequest, SystemMail::Welcome, SystemMail::ProfileData,
                             SystemMail::OptOutRequest, SystemMail::Goodbye, SystemMail::System};
}  // namespace

// ---- Record list ------------------------------------------------------------------------

bool LanguagesPage::Tab6LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, control->columnWidth(column), control->rowHeight(row)),
               row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
    return false;  // the selection is still drawn over it
}

bool LanguagesPage::Tab6LBRecords_CellClick(Listbox* /*control*/, int row, int /*column*/, int /*x*/, int /*y*/) {
    return LoadClickedRow(row, DBStatusKey::SelectedEntryTabLanguages);
}

void LanguagesPage::Tab6LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    LoadOnKey(key, DBStatusKey::SelectedEntryTabLanguages, [this] { DeleteLanguageRecord(); });
}

void LanguagesPage::Tab6LBRecords_Change(Listbox* /*control*/) {
    SelectionChanged(ui.Tab6STStatus, ui.Tab6BBDeleteRecord, ui.Tab6BBTasks);
}

void LanguagesPage::Tab6LBRecords_MouseEnter(Listbox* control) {
    ShowHint(control->rowCount() > 1 ? WMainTexts::SayInfoRecordListBox()
                                     : WMainTexts::SayInfoRecordListBoxLastMandatoryEntry());
}
void LanguagesPage::Tab6LBRecords_MouseExit(Listbox* /*control*/) { ui.Tab6STStatus->clear(); }

bool LanguagesPage::Tab6LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int /*x*/, int /*y*/) {
    if (RecordPages::SelectedRow(control) < 0) return false;  // no menu without a language
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}

bool LanguagesPage::Tab6LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab6BBTasks(*task);
    return false;
}

// ---- Form -------------------------------------------------------------------------------

void LanguagesPage::Tab6BBAddRecord_Action(BevelButton* /*control*/) {
    WAddLanguage* editor = WAddLanguage::instance();
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void LanguagesPage::Tab6BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteLanguageRecord(); }

void LanguagesPage::Tab6BBResetRecord_Action(BevelButton* /*control*/) { ReloadCommand(); }

void LanguagesPage::Tab6BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab6BBUpdateRecord, ui.Tab6BBResetRecord, ui.Tab6STStatus, ui.Tab6CSignForm, ui.Tab6TFRecordLabel, true});
}

void LanguagesPage::Tab6TFRecordLabel_TextChange(TextField* control) {
    // Commas, bars and apostrophes would break the stored lists that name a language.
    FieldFilters::DropSeparators(control);
    MarkChanged();
}

void LanguagesPage::Tab6STRecordLabel_MouseEnter(Label* /*control*/) { ShowHint(SayProject::InfoCommandTagLanguage()); }
void LanguagesPage::Tab6STRecordLabel_MouseExit(Label* /*control*/) { ui.Tab6STStatus->clear(); }

void LanguagesPage::RenderFormState() {
    bool complete = !ui.Tab6TFRecordLabel->text().isEmpty();
    for (QWidget* control : TextControls()) {
        if (!complete) break;
        if (auto* field = qobject_cast<QLineEdit*>(control)) complete = !field->text().isEmpty();
        else if (auto* area = qobject_cast<QTextEdit*>(control)) complete = !area->document()->isEmpty();
    }
    FormSign::Apply(FormSign::Decide({ui.Tab6LBRecords->rowCount(), ui.Tab6TFRecordLabel->isEnabled(),
                                      DBStatus().value(UnsavedFlag()).toBool(), complete}),
                    ui.Tab6CSignForm, ui.Tab6STStatus, ui.Tab6BBUpdateRecord, ui.Tab6BBResetRecord);
}

void LanguagesPage::Tab6CSignForm_Paint(Canvas* control, QPainter& g) { FormSign::Draw(g, FormSign::FillOf(control)); }

void LanguagesPage::MarkChanged() {
    DBStatus().insert(UnsavedFlag(), true);
    RenderFormState();
}

void LanguagesPage::ShowHint(const QString& text) {
    RecordPages::SetTextColour(ui.Tab6STStatus, kGrey);
    ui.Tab6STStatus->setText(text);
}

// ---- The sixteen texts ------------------------------------------------------------------

TextField* LanguagesPage::SubjectOfPage(int page) const {
    const QList<TextField*> subjects = {ui.Tab6TFRecordOptInRequestSubject, ui.Tab6TFRecordWelcomeSubject,
                                        ui.Tab6TFRecordProfileDataSubject,  ui.Tab6TFRecordOptOutRequestSubject,
                                        ui.Tab6TFRecordGoodbyeSubject,      ui.Tab6TFRecordSystemSubject};
    return page >= 0 && page < subjects.size() ? subjects[page] : nullptr;
}

MyTextArea* LanguagesPage::BodyOfPage(int page) const {
    const QList<MyTextArea*> bodies = {ui.Tab6TARecordOptInRequestBody, ui.Tab6TARecordWelcomeBody,
                                       ui.Tab6TARecordProfileDataBody,  ui.Tab6TARecordOptOutRequestBody,
                                       ui.Tab6TARecordGoodbyeBody,      ui.Tab6TARecordSystemBody};
    return page >= 0 && page < bodies.size() ? bodies[page] : nullptr;
}

void LanguagesPage::LoadPreset(QWidget* field, const char* key) {
    // Asked every time, also over an empty field.
    if (!Ask(SayProject::WindowConfirmActionHeadline(), SayProject::WindowConfirmReplaceLanguageDefaultText(),
             Say1::Proceed(), Say1::Cancel()))
        return;
    // A language without built-in presets has none to load: the field stays as it is.
    const QString name = QString::fromLatin1(key);
    if (!Settings::Has(name)) return;
    const QString preset = Settings::Text(name);
    // The assignment is an edit like any other: the field's change handler marks the form.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->setText(preset);
    else if (auto* area = qobject_cast<QTextEdit*>(field)) area->setPlainText(preset);
}

void LanguagesPage::FieldHintEnter(const QWidget* field) {
    if (field->isEnabled()) ShowHint(WMainTexts::SayInfoTextEditField());
}

void LanguagesPage::FieldHintExit() { ui.Tab6STStatus->clear(); }

QStringList LanguagesPage::MenuEntries(const QWidget* field) const {
    for (int page = 0; page < kExceptionsPage; ++page) {
        const bool body = field == BodyOfPage(page);
        if (!body && field != SubjectOfPage(page)) continue;
        QStringList entries = PlaceholderMenus::SystemMailEntries(kMails[page], body);
        if (body) entries << PlaceholderMenus::kSeparator << SayProject::ConditionalStatementsTool();
        return entries;
    }
    return {};
}

bool LanguagesPage::BuildFieldMenu(const QWidget* field, QMenu* menu) const {
    // Built afresh at every request, from the two token lists of the moment.
    const QStringList entries = MenuEntries(field);
    for (const QString& entry : entries) {
        if (entry == PlaceholderMenus::kSeparator) menu->addSeparator();
        else menu->addAction(entry);
    }
    return !entries.isEmpty();
}

bool LanguagesPage::FieldMenuChosen(QWidget* field, QAction* item) {
    if (!item || item->isSeparator() || !field->isEnabled()) return false;
    const QString caption = item->text();
    if (qobject_cast<QTextEdit*>(field) && caption == SayProject::ConditionalStatementsTool()) {
        const QString block = WConditionalStatementTool::instance()->ShowMe(Window());
        // An assistant closed without a block leaves the text and its selection alone.
        if (!block.isEmpty()) EditorPanel::InsertIntoField(field, block);
        return false;
    }
    EditorPanel::InsertIntoField(field, caption);
    return false;
}

#define ONDR_LANGUAGE_MAIL_FIELD(Name, Kind)                                                                   \
    void LanguagesPage::Name##_TextChange(Kind* /*control*/) { MarkChanged(); }                                \
    void LanguagesPage::Name##_MouseEnter(Kind* control) { FieldHintEnter(control); }                          \
    void LanguagesPage::Name##_MouseExit(Kind* /*control*/) { FieldHintExit(); }                               \
    bool LanguagesPage::Name##_ConstructContextualMenu(Kind* control, QMenu* menu, int /*x*/, int /*y*/) {     \
        return BuildFieldMenu(control, menu);                                                                  \
    }                                                                                                          \
    bool LanguagesPage::Name##_ContextualMenuAction(Kind* control, QAction* item) {                            \
        return FieldMenuChosen(control, item);                                                                 \
    }

ONDR_LANGUAGE_MAIL_FIELD(Tab6TFRecordOptInRequestSubject, TextField)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TARecordOptInRequestBody, MyTextArea)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TFRecordWelcomeSubject, TextField)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TARecordWelcomeBody, MyTextArea)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TFRecordProfileDataSubject, TextField)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TARecordProfileDataBody, MyTextArea)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TFRecordOptOutRequestSubject, TextField)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TARecordOptOutRequestBody, MyTextArea)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TFRecordGoodbyeSubject, TextField)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TARecordGoodbyeBody, MyTextArea)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TFRecordSystemSubject, TextField)
ONDR_LANGUAGE_MAIL_FIELD(Tab6TARecordSystemBody, MyTextArea)
#undef ONDR_LANGUAGE_MAIL_FIELD

void LanguagesPage::Tab6TFRecordErrorNoProfileFound_TextChange(TextField* /*control*/) { MarkChanged(); }
void LanguagesPage::Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* /*control*/) { MarkChanged(); }
void LanguagesPage::Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* /*control*/) { MarkChanged(); }
void LanguagesPage::Tab6TFRecordErrorIllogicalAction_TextChange(TextField* /*control*/) { MarkChanged(); }

#define ONDR_LANGUAGE_PRESET(Button, Field, Key) \
    void LanguagesPage::Tab6BBLoadDefault##Button##_Action(BevelButton* /*control*/) { LoadPreset(ui.Field, Key); }

ONDR_LANGUAGE_PRESET(OptInSubject, Tab6TFRecordOptInRequestSubject, "LanguageDefaultOptInMessageSubject")
ONDR_LANGUAGE_PRESET(OptInBody, Tab6TARecordOptInRequestBody, "LanguageDefaultOptInMessageBody")
ONDR_LANGUAGE_PRESET(WelcomeSubject, Tab6TFRecordWelcomeSubject, "LanguageDefaultWelcomeMessageSubject")
ONDR_LANGUAGE_PRESET(WelcomeBody, Tab6TARecordWelcomeBody, "LanguageDefaultWelcomeMessageBody")
ONDR_LANGUAGE_PRESET(OptOutSubject, Tab6TFRecordOptOutRequestSubject, "LanguageDefaultOptOutMessageSubject")
ONDR_LANGUAGE_PRESET(OptOutBody, Tab6TARecordOptOutRequestBody, "LanguageDefaultOptOutMessageBody")
ONDR_LANGUAGE_PRESET(GoodbyeSubject, Tab6TFRecordGoodbyeSubject, "LanguageDefaultGoodbyeMessageSubject")
ONDR_LANGUAGE_PRESET(GoodbyeBody, Tab6TARecordGoodbyeBody, "LanguageDefaultGoodbyeMessageBody")
// The system mail's two keys differ in their middle word; both names are shared with the
// settings and the language editor.
ONDR_LANGUAGE_PRESET(SystemSubject, Tab6TFRecordSystemSubject, "LanguageDefaultErrorMessageSubject")
ONDR_LANGUAGE_PRESET(SystemBody, Tab6TARecordSystemBody, "LanguageDefaultSystemMessageBody")
ONDR_LANGUAGE_PRESET(ProfileDataSubject, Tab6TFRecordProfileDataSubject, "LanguageDefaultProfileDataMessageSubject")
ONDR_LANGUAGE_PRESET(ProfileDataBody, Tab6TARecordProfileDataBody, "LanguageDefaultProfileDataMessageBody")
ONDR_LANGUAGE_PRESET(ErrorNoProfileFound, Tab6TFRecordErrorNoProfileFound, "LanguageDefaultErrorNoProfileFound")
ONDR_LANGUAGE_PRESET(ErrorProfileAccessDisabled, Tab6TFRecordErrorProfileAccessDisabled,
                     "LanguageDefaultErrorProfileAccessDisabled")
ONDR_LANGUAGE_PRESET(ErrorNoMatchingMailingList, Tab6TFRecordErrorNoMatchingMailingList,
                     "LanguageDefaultErrorNoMatchingMailingList")
ONDR_LANGUAGE_PRESET(ErrorIllogicalAction, Tab6TFRecordErrorIllogicalAction, "LanguageDefaultErrorIllogicalAction")
#undef ONDR_LANGUAGE_PRESET

// ---- Tasks ------------------------------------------------------------------------------

QList<LanguagesPage::TaskRow> LanguagesPage::TaskRows() {
    return {{Task::MarkDefaultLanguage, WMainTexts::SayTab6BBTasksMenu1(), &LanguagesPage::MarkSelectedAsDefault},
            TaskRow::Separator(),
            {Task::CheckLinks, SayProject::ValidateLinks(), &LanguagesPage::CheckShownLinks},
            {Task::SendPreview, SayProject::SendPreviewActiveTab(), &LanguagesPage::SendShownPreview}};
}

void LanguagesPage::Tab6BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void LanguagesPage::Tab6BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab6BBTasks(*task);
}

QWidget* LanguagesPage::Window() const { return qobject_cast<QWidget*>(parent()); }

void LanguagesPage::Notice(const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(Window(), headline, message, Say1::Okay());
}

bool LanguagesPage::ExecuteTab6BBTasks(Task task) {
    if (TaskPutOff([this, task] { (void)ExecuteTab6BBTasks(task); })) return true;
    // Unsaved edits are not saved by a task: the stored record replaces them at the end.
    if (!BeginTask(ui.Tab6BBTasks, ui.Tab6BBUpdateRecord)) return false;
    const QList<TaskRow> rows = TaskRows();
    const TaskRow* row = TaskMenus::Find(rows, task);
    const bool ranThrough = !row || (this->*row->handler)();
    if (!ranThrough) {
        ui.Tab6BBTasks->setEnabled(true);
        return false;
    }
    // The default mark's commit tells its own end (MarkedDefault).
    if (row && task == Task::MarkDefaultLanguage) return true;
    TaskEnded(false);
    return true;
}

void LanguagesPage::TaskEnded(bool stored) {
    ShowRecord(DBStatus().value(KeyField()).toString());
    ui.Tab6BBTasks->setEnabled(true);
    RenderFormState();
    // Only the default-language task stores anything; after the others the status line
    // stays as the sign leaves it.
    if (stored) ui.Tab6STStatus->setText(SayProject::StatusRecordUpdated());
}

bool LanguagesPage::MarkDefaultLanguage(int row) {
    // Run only once no earlier change of the file is under way (the flow put it off until
    // then): what this change reads is what that change left.
    const QString label = RowKey(row);
    bool found = false;
    QString error;
    ShowWaitNotice(ui.Tab6STStatus);
    // Written now, committed by a worker; the task ends once the marks are on the disk.
    if (!RecordWrites::MarkDefaultLanguage(
            App().DBMailingLanguages, label, found, &error,
            RecordWrites::CommitAside([this](bool committed, const QString& why) { MarkedDefault(committed, why); }, this))) {
        // A language that is gone meanwhile changes nothing; a failure keeps the old marks.
        RecordPages::LogFailure(QStringLiteral("Mark default language"), found ? error : QStringLiteral("no language ") + label);
        Refuse(ui.Tab6STStatus, SayProject::StatusRecordUpdateFailed());
        return false;
    }
    CommitBegun();
    return true;
}

void LanguagesPage::MarkedDefault(bool committed, const QString& failure) {
    CommitEnded();
    if (!committed) {
        // The old marks stay.
        RecordPages::LogFailure(QStringLiteral("Mark default language"), failure);
        ui.Tab6BBTasks->setEnabled(true);
        Refuse(ui.Tab6STStatus, SayProject::StatusRecordUpdateFailed());
        return;
    }
    RefreshPages({.languages = true});
    // The row of the language the form shows: the marked one, or one chosen meanwhile.
    RecordPages::SelectRow(ui.Tab6LBRecords, RowOfKey(DBStatus().value(KeyField()).toString()));
    TaskEnded(true);
}

QStringList LanguagesPage::SystemMailLinks(const QString& body) { return MailingLinks::Collect(body, QString()); }

bool LanguagesPage::CheckShownLinks() {
    const int page = ui.Tab6TPSystemMails->currentIndex();
    if (!BodyOfPage(page)) {
        Notice(SayProject::WindowNotificationLinkValidationHeadline(),
               SayProject::WindowNotificationIllogicalActionForTabMessage());
        return false;
    }
    if (!MailingTasks::NetworkUsable(Window())) return false;
    // The subject is not searched.
    const QStringList links = SystemMailLinks(BodyOfPage(page)->Text());
    if (links.isEmpty())
        Notice(SayProject::WindowNotificationLinkValidationHeadline(), SayProject::WindowNotificationNoLinksFoundMessage());
    else
        WValidateLinks::instance()->ShowMe(links);
    return true;
}

bool LanguagesPage::SendShownPreview() {
    const int page = ui.Tab6TPSystemMails->currentIndex();
    if (!BodyOfPage(page)) {
        Notice(SayProject::WindowNotificationSendPreviewHeadline(),
               SayProject::WindowNotificationIllogicalActionForTabMessage());
        return false;
    }
    // The texts as they stand in the form, saved or not; a system mail has a text body only.
    MailingSourceForm form;
    form.subject = SubjectOfPage(page)->text();
    form.bodyText = BodyOfPage(page)->Text();
    form.hasHtml = false;
    form.owner = Window();
    return MailingTasks::SendPreview(form) == MailingTasks::Outcome::Started;
}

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
    } else if (auto* area = qobject_cast<MyTextArea*>(control)) {
        area->LoadText(text);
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
    RenderFormState();
}

bool LanguagesPage::LoadList(QString* error) {
    QVector<RecordQueries::LanguageRow> rows;
    if (!RecordQueries::LoadLanguages(App().DBMailingLanguages, rows, error)) return false;
    Listbox* list = ui.Tab6LBRecords;
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) RecordPages::SetCell(list, row, 0, rows[row].text, rows[row].label);
    RenderFormState();
    return true;
}

QList<const Database*> LanguagesPage::ShowReads() const { return {&App().DBMailingLanguages, &App().DBUserProfiles}; }
QList<const Database*> LanguagesPage::Writes() const {
    return {&App().DBMailingLanguages, &App().DBUserProfiles, &App().DBScheduler};
}

bool LanguagesPage::ShowRecord(const QString& key) {
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBMailingLanguages, QStringLiteral("Languages"), QStringLiteral("Label"), key,
                                   record, found, &error))
        return ShowFailed(error);
    if (!found) return key.isEmpty() ? ShowFailed(QStringLiteral("no language with the given key")) : ShowGone(ui.Tab6STStatus);
    const QString label = record.Text(QStringLiteral("Label"));
    qint64 languages = 0;
    if (!RecordQueries::CountRows(App().DBMailingLanguages, QStringLiteral("Languages"), languages, &error))
        return ShowFailed(error);

    ui.Tab6TPSystemMails->setEnabled(true);
    for (const FormField& field : LanguageFormFields(ui)) {
        field.control->setEnabled(true);
        SetFieldText(field.control, record.Text(QString::fromLatin1(field.column)));
    }
    // The last language cannot be deleted.
    ui.Tab6BBDeleteRecord->setEnabled(languages > 1);
    ui.Tab6BBTasks->setEnabled(true);
    DBStatus().insert(KeyField(), label);
    DBStatus().insert(UnsavedFlag(), false);
    CountProfiles(label);
    RenderFormState();
    return true;
}

std::optional<LanguagesPage::LanguageReach> LanguagesPage::ReachNow(const QString& label) {
    QWidget* panel = ui.Tab6LBRecords->parentWidget();
    panel->setEnabled(false);
    // The line says to wait meanwhile, and then what it said before (a command that waited
    // has its own wait notice there, which the end of what it waited for takes away).
    const QString said = ui.Tab6STStatus->text();
    ShowWaitNotice(ui.Tab6STStatus);
    const std::optional<LanguageReach> reach = AsideCount::Awaited<LanguageReach>(
        App().DBUserProfiles, this, [label](Database& profiles) -> std::optional<LanguageReach> {
            LanguageReach counts;
            QString error;
            if (!RecordQueries::CountLanguageProfiles(profiles, label, counts.profiles, counts.all, &error))
                return std::nullopt;
            return counts;
        });
    panel->setEnabled(true);
    ui.Tab6STStatus->setText(said);
    return reach;
}

void LanguagesPage::CountProfiles(const QString& label) {
    // A count over every profile: aside, the line follows when it arrives.
    using Counts = std::pair<qint64, qint64>;  // (with this language, all)
    AsideCount::Then<Counts>(
        App().DBUserProfiles, this, std::nullopt,
        [label](Database& profiles) -> std::optional<Counts> {
            Counts counts;
            QString error;
            if (!RecordQueries::CountLanguageProfiles(profiles, label, counts.first, counts.second, &error))
                return std::nullopt;
            return counts;
        },
        AsideCount::IntoLine<Counts>(
            ui.Tab6STRecordStatistics, [this, label] { return DBStatus().value(KeyField()).toString() == label; },
            QStringLiteral("ShowRecord TabLanguages"), QStringLiteral("the profiles could not be counted"),
            [](const Counts& counts) { return TextComposition::LanguageStatisticsLine(counts.first, counts.second); }));
}

// ---- Saving and deleting --------------------------------------------------------------

namespace {
// After the deletion question's message: the profiles that take the replacement.
ONDR_SAY(LanguagesPage, SayProfilesConcerned, "Profiles with this language: %1.")
}  // namespace

QList<QWidget*> LanguagesPage::TextControls() const {
    return {ui.Tab6TFRecordOptInRequestSubject, ui.Tab6TARecordOptInRequestBody, ui.Tab6TFRecordWelcomeSubject,
            ui.Tab6TARecordWelcomeBody, ui.Tab6TFRecordProfileDataSubject, ui.Tab6TARecordProfileDataBody,
            ui.Tab6TFRecordOptOutRequestSubject, ui.Tab6TARecordOptOutRequestBody, ui.Tab6TFRecordGoodbyeSubject,
            ui.Tab6TARecordGoodbyeBody, ui.Tab6TFRecordSystemSubject, ui.Tab6TARecordSystemBody,
            ui.Tab6TFRecordErrorNoProfileFound, ui.Tab6TFRecordErrorProfileAccessDisabled,
            ui.Tab6TFRecordErrorNoMatchingMailingList, ui.Tab6TFRecordErrorIllogicalAction};
}

RecordPage::SaveOutcome LanguagesPage::UpdateRecord() {
    // Run only once no earlier change of the file is under way (the flow put it off until
    // then): what this change reads is what that change left.
    const QString key = DBStatus().value(KeyField()).toString();
    const QString saveTime = SqlDateTimeNow();
    // The request mails need their confirmation links: missing ones are appended and
    // announced once.
    bool appended = false;
    for (auto [area, placeholder] : {std::pair{ui.Tab6TARecordOptInRequestBody, "<.OptInConfirmLink>"},
                                     std::pair{ui.Tab6TARecordOptOutRequestBody, "<.OptOutConfirmLink>"}}) {
        QString body = area->Text();
        if (RecordWrites::EnsurePlaceholder(body, QString::fromLatin1(placeholder))) {
            area->setPlainText(body);
            appended = true;
        }
    }
    if (appended && !Ask(SayProject::WindowNotificationMissingCommandTagsHeadline(),
                         SayProject::WindowNotificationMissingCommandTagsMessage(), Say1::Proceed(), Say1::Cancel())) {
        // Declined: the appended tag stays in the form, which may be saved again; no text.
        ui.Tab6STStatus->clear();
        return SaveOutcome::Refused;
    }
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
    // A new label reaches the profiles: it runs as a list task, not beside one, nor beside
    // what reads the profiles in steps (an export) or waits for them (the special mails).
    const bool relabel = label != key;
    if (relabel && RefusedAsBusy(BusyScope::AllTasksAndSpecialMails)) return SaveOutcome::Refused;
    ShowWaitNotice(ui.Tab6STStatus);
    QStringList texts;
    for (QWidget* control : TextControls()) {
        if (auto* field = qobject_cast<QLineEdit*>(control)) texts << field->text();
        else if (auto* area = qobject_cast<MyTextArea*>(control)) texts << area->Text();
    }
    if (relabel) {
        // What the change reaches: the status line counts the profiles done out of all.
        const std::optional<LanguageReach> reach = ReachNow(key);
        if (!reach) {
            RecordPages::LogFailure(QStringLiteral("Save language"), QStringLiteral("the profiles could not be counted"));
            return SaveOutcome::Failed;
        }
        ShowWaitNotice(ui.Tab6STStatus);
        // Every profile of the language follows: a run in steps, the form held until its end.
        if (!m_saveInSteps->Start(RecordWrites::LanguageRelabel(key, label, texts, saveTime), ui.Tab6STStatus,
                                  HeldInSteps(),
                                  [this, key, label](SaveInSteps::Ended ended, const QString& why) {
                                      m_underWay = {};
                                      SaveStepsEnded(ended, key, QStringLiteral("Save language"), why,
                                                     [&] { SaveCommitted(key, label, true, QString()); });
                                  },
                                  &error, reach->all)) {
            RecordPages::LogFailure(QStringLiteral("Save language"), error);
            return SaveOutcome::Failed;
        }
        m_underWay = {key, label, reach->profiles, false};
        return SaveOutcome::Running;
    }
    // Written now, committed by a worker: the window waits for no disk, and the success
    // text and the pages' refresh come once the commit and its folder are on the disk.
    if (const RecordWrites::Outcome outcome = RecordWrites::WriteLanguage(
            App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler, key, label, texts, saveTime, &error,
            RecordWrites::CommitAside(
                [this, key, label](bool committed, const QString& why) { SaveCommitted(key, label, committed, why); },
                this));
        outcome != RecordWrites::Outcome::Written)
        return NotWritten(outcome, QStringLiteral("Save language"), error);
    return SaveOutcome::Committing;
}

void LanguagesPage::SaveCommitted(const QString& key, const QString& label, bool committed, const QString& failure) {
    if (!committed) {
        RecordPages::LogFailure(QStringLiteral("Save language"), failure);
        // The file keeps the language under its label as it was: the form names it so again.
        if (DBStatus().value(KeyField()).toString() == label) DBStatus().insert(KeyField(), key);
        SaveEnded(false, key);
        return;
    }
    Listbox* list = ui.Tab6LBRecords;
    if (const int row = RowOfKey(key); row >= 0) {
        bool ok = false;
        const bool isDefault =
            App().DBMailingLanguages.SelectValue(QStringLiteral("SELECT DefaultLanguage FROM Languages WHERE Label = ?"),
                                                 {label}, &ok).toString() == u"TRUE";
        RecordPages::SetCell(list, row, 0, isDefault ? label + u' ' + SayProject::DefaultLanguage() : label, label);
        RecordPages::SortRows(list, 0);
        // The row of the language the form shows now: the saved one, or one chosen meanwhile.
        SelectChosenRow(DBStatusKey::SelectedEntryTabLanguages);
    }
    // Profiles and scheduled mailings carry the new label now, kept forms as well.
    const RecordPages::LabelsChanged relabel{.table = RecordPages::LabelsChanged::Table::Languages, .from = key, .to = label};
    // The profile list shows no language: its rows stay, its form follows.
    if (label.compare(key, Qt::CaseInsensitive) != 0)
        RefreshPages({.scheduler = true, .dataExchange = true, .userProfileChoices = true}, relabel);
    else RefreshPages({}, relabel);
    SaveEnded(true, label);
}

QList<QWidget*> LanguagesPage::HeldInSteps() const {
    return {ui.Tab6LBRecords,   ui.Tab6TFRecordLabel,  ui.Tab6TPSystemMails,
            ui.Tab6BBAddRecord, ui.Tab6BBDeleteRecord, ui.Tab6BBTasks};
}

bool LanguagesPage::DeleteLanguageRecord() {
    if (ui.Tab6LBRecords->rowCount() == 1) return false;
    // An earlier commit still on its way: the deletion follows it, the form answering meanwhile.
    if (PutOff([this] { (void)DeleteLanguageRecord(); })) return true;
    // Run only once no earlier change of the file is under way (the flow put it off until
    // then): what this deletion reads is what that change left.
    const QString label = DBStatus().value(KeyField()).toString();
    QString error;
    qint64 count = 0;
    if (!RecordQueries::CountRows(App().DBMailingLanguages, QStringLiteral("Languages"), count, &error)) {
        RecordPages::LogFailure(QStringLiteral("Delete language"), error);
        return false;
    }
    if (count <= 1 || label.isEmpty()) return false;  // the last language stays
    // Every profile of the language takes the replacement: it runs as a list task, not
    // beside one, nor beside what reads the profiles in steps or waits for them.
    if (RefusedAsBusy(BusyScope::AllTasksAndSpecialMails)) return false;
    // The question says how many profiles the deletion reaches; the status line counts them
    // out of all profiles.
    const std::optional<LanguageReach> reach = ReachNow(label);
    if (!reach) {
        RecordPages::LogFailure(QStringLiteral("Delete language"), QStringLiteral("the profiles could not be counted"));
        Refuse(ui.Tab6STStatus, SayProject::StatusRecordUpdateFailed());
        return false;
    }
    if (!Ask(SayProject::WindowDeleteRecordHeadline(),
             SayProject::WindowDeleteRecordMessage() + u' ' + SayProfilesConcerned().arg(ShownCount(reach->profiles)),
             Say1::Delete(), Say1::Cancel()))
        return false;
    const QString replacement =
        WReplaceLanguage::instance()->ShowMe(qobject_cast<QWidget*>(parent()), label, WMainTexts::SayTab6()).toString();
    if (replacement == u"*2" || replacement.isEmpty()) return false;
    ShowWaitNotice(ui.Tab6STStatus);
    const int noted = RecordPages::SelectedRow(ui.Tab6LBRecords);
    const RecordWrites::DeleteResult result =
        RecordWrites::LanguageDeletable(App().DBMailingLanguages, label, replacement, &error);
    // A run in steps over the profiles, the window answering between them, the form held
    // until its end; the deletion is shown once its commit is on the disk.
    const bool started =
        result == RecordWrites::DeleteResult::Deleted &&
        m_saveInSteps->Start(RecordWrites::LanguageDeletion(label, replacement), ui.Tab6STStatus, HeldInSteps(),
                             [this, label, replacement, noted](SaveInSteps::Ended ended, const QString& why) {
                                 m_underWay = {};
                                 LanguageDeleted(label, replacement, noted, ended == SaveInSteps::Ended::Stored, why);
                             },
                             &error, reach->all);
    if (!started) {
        if (result != RecordWrites::DeleteResult::Refused) {
            RecordPages::LogFailure(QStringLiteral("Delete language"), error);
            Refuse(ui.Tab6STStatus, SayDeletionFailed().arg(error));
        } else {
            ui.Tab6STStatus->clear();
        }
        return false;
    }
    m_underWay = {label, replacement, reach->profiles, true};
    // The language is deleted once: its button rests until the end is told.
    ui.Tab6BBDeleteRecord->setEnabled(false);
    CommitBegun();
    return true;
}

void LanguagesPage::LanguageDeleted(const QString& label, const QString& replacement, int noted, bool committed,
                                    const QString& failure) {
    CommitEnded();
    if (!committed) {
        // Nothing of the deletion is kept: its one transaction was rolled back.
        RecordPages::LogFailure(QStringLiteral("Delete language"), failure);
        ui.Tab6BBDeleteRecord->setEnabled(RecordPages::RowCount(ui.Tab6LBRecords) > 1);
        Refuse(ui.Tab6STStatus, SayDeletionFailed().arg(failure));
        return;
    }
    // The line says so while the form follows the deletion, not over a language chosen since.
    const bool follows = FollowsDeletion({label}, label);
    // What carried the deleted language carries its replacement now, kept forms as well; the
    // profile list shows no language, so its rows stay.
    RefreshPages({.languages = true, .scheduler = true, .dataExchange = true, .userProfileChoices = true},
                 {.table = RecordPages::LabelsChanged::Table::Languages, .from = label, .to = replacement});
    SelectAfterDeletion(noted, DBStatusKey::SelectedEntryTabLanguages, follows);
    RenderFormState();
    if (follows) ui.Tab6STStatus->setText(SayProject::StatusRecordDeleted());
}
