/*
 * Lists the scheduled mailings and holds the form in which the chosen one is edited, saved or
 * deleted. ShowRecord fills the form from the database with signals blocked and puts the record's
 * key into DBStatus; from then on MarkEdited lets changes raise the unsaved flag. RenderFormState
 * derives sign, status and buttons from the list, the form and that flag, and has to run after
 * each change of them. UpdateRecord packs the attachments and writes the row, and MailingSaved
 * brings the list up to date once the commit has ended. New mailings are made in a separate editor
 * window that Setup links back to this page.
 */
#include "pages/scheduler/SchedulerPage.h"

#include "pages/scheduler/SendDateFields.h"
#include "settings/Settings.h"

#include "pages/EditorPanel.h"

#include "codecs/PackedAttachments.h"
#include "pages/TemplateFromMailing.h"
#include "records/RecordWrites.h"
#include "records/SendDateRules.h"
#include "platform/DateTimes.h"
#include "texts/Say1.h"

#include "htmleditorwindows/MailingTargets.h"
#include "pages/FormSign.h"
#include "pages/PanelMailingTarget.h"
#include "pages/scheduler/WAddScheduledMailing.h"

#include <QPointer>

#include <QSignalBlocker>

#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

// The mailings page's controls are taken in for one purpose: a template made in the
// scheduled-mailing editor has to appear in that page's template pop-up as well.
SchedulerPage::SchedulerPage(const SchedulerPageControls& controls, const MailingsPageControls& mailings,
                             ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls), m_mailings(mailings) {
    setObjectName(QStringLiteral("SchedulerPage"));
    EditorPanel::Members m = ONDR_PANEL_MEMBERS(ui, Tab8, ui.Tab8TFRecordSubject, MailingForm::SchedulerPage);
    m.unsavedKey = QString::fromLatin1(DBStatusKey::UnsavedActionsTabScheduler);
    m.stagingFolder = RecordPages::WorkFolder("CurrentScheduledMailing/Attachments");
    m.attachmentHint = WMainTexts::SayInfoAttachmentsLong();
    m.subjectList = PlaceholderMenus::SubjectList::B;
    m.onlyWhileEnabled = true;
    m.htmlSwitchGate = ui.Tab8TFRecordSubject;
    m.hintGate = ui.Tab8LBRecords;
    // The sign's state is decided here, not while it paints.
    m.changed = [this] { RenderFormState(); };
    m_panel = new EditorPanel(m, dbStatus, this);
}

QStringList SchedulerPage::StatusKeys() {
    return {QString::fromLatin1(DBStatusKey::DBKeyFieldTabScheduler), QString::fromLatin1(DBStatusKey::SelectedEntryTabScheduler), QString::fromLatin1(DBStatusKey::UnsavedActionsTabScheduler)};
}

QStringList SchedulerPage::Setup() {
    // The controls get their starting state before Bind connects the handlers, so none of these
    // steps is taken for an action of the user.
    ui.Tab8TPMailBodies->setCurrentIndex(0);
    // The full stop between day and month is the same in every language.
    ui.Tab8STAbsoluteDate->setText(QStringLiteral("."));
    ui.Tab8PMMailingList->clear();
    ui.Tab8LBRecords->setRowCount(0);
    ui.Tab8LBAttachments->setRowCount(0);
    // The format bar's menu buttons carry their menus before the handlers are bound.
    for (BevelButton* button : {ui.Tab8BBFormatHTMLMenu, ui.Tab8BBFormatFonts})
        if (!button->menu()) TaskMenus::FillEntries(button, {});
    // The scheduled-mailing editor reaches the main window through the page; a window made
    // anew installs its own page, and one that is gone is not called.
    WAddScheduledMailing::Links links;
    links.scheduledMailingAdded = [page = QPointer<SchedulerPage>(this)] {
        if (page) page->RefreshPages({.scheduler = true});
    };
    links.templateAdded = [page = QPointer<SchedulerPage>(this)] {
        if (page) TemplateFromMailing::TakeInNewTemplate(page->parent(), page->m_mailings.Tab2PMMailingTemplate);
    };
    WAddScheduledMailing::SetLinks(std::move(links));
    // The HTML mailing editor's result comes into this page's form, for the scheduled
    // mailing it shows.
    QPointer<MailingTarget> pageTarget =
        new PanelMailingTarget(m_panel->members(), this, [this] { return DBStatus().value(KeyField()).toString(); });
    // The QPointer turns null when the target is deleted, so a later lookup gets null and no
    // dangling pointer. The target's key function reads DBStatus when it is called and so names
    // the mailing shown at that moment, not the one shown during Setup.
    MailingTargets::Register(MailingForm::SchedulerPage, [pageTarget]() -> MailingTarget* { return pageTarget.data(); });
    return m_panel->Bind(Controls()) + Page::Setup();
}

void SchedulerPage::Tab8BBDeleteRecord_Action(BevelButton* /*control*/) { DeleteScheduledMailingRecord(); }
void SchedulerPage::Tab8BBAddRecord_Action(BevelButton* /*control*/) {
    // The editor (the open one, or a new one) adds its record itself; this page's form
    // does not change.
    WAddScheduledMailing* editor = WAddScheduledMailing::instance();
    // The editor may be open already behind another window, where show alone would change nothing;
    // raise and activateWindow bring it forward and give it the keyboard.
    editor->show();
    editor->raise();
    editor->activateWindow();
}
void SchedulerPage::Tab8CSignForm_Paint(Canvas* control, QPainter& g) { FormSign::Draw(g, FormSign::FillOf(control)); }

// Subject, language, list, a send date and one of the two bodies are needed. An empty code from
// FormTimeCode stands for an unfinished date, for example a day without a month.
bool SchedulerPage::FormComplete() const {
    if (ui.Tab8TFRecordSubject->text().isEmpty() || ui.Tab8PMMailingLanguage->currentIndex() < 0 ||
        ui.Tab8PMMailingList->currentIndex() < 0)
        return false;
    if (ui.Tab8TAMessageBodyText->toPlainText().isEmpty() && ui.Tab8TAMessageBodyHTML->toPlainText().isEmpty())
        return false;
    return !FormTimeCode().isEmpty();
}

// Four facts decide the sign: the number of rows, whether a record is shown, whether it has
// unsaved changes and whether the form is complete. The enabled subject field serves as the mark
// of a shown record, since ClearFormControls switches it off and ShowRecord switches it on.
void SchedulerPage::RenderFormState() {
    FormSign::Apply(FormSign::Decide({ui.Tab8LBRecords->rowCount(), ui.Tab8TFRecordSubject->isEnabled(),
                                      DBStatus().value(UnsavedFlag()).toBool(), FormComplete()}),
                    ui.Tab8CSignForm, ui.Tab8STStatus, ui.Tab8BBUpdateRecord, ui.Tab8BBResetRecord);
}

void SchedulerPage::WriteResetStatus() {
    RecordPage::WriteResetStatus();
    // Comes after the base method, so that the status belonging to the form's state is the one
    // that stays.
    RenderFormState();
}
void SchedulerPage::Tab8BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab8BBUpdateRecord, ui.Tab8BBResetRecord, ui.Tab8STStatus, ui.Tab8CSignForm, nullptr, false});
}
void SchedulerPage::Tab8BBResetRecord_Action(BevelButton* /*control*/) { ReloadCommand(); }
void SchedulerPage::Tab8LBRecords_Open(Listbox* control) {
    // One title for each column LoadList fills: send date, list with language, subject, attachment
    // mark. A change of the order has to be made there and in MailingSaved too.
    control->setHorizontalHeaderLabels({WMainTexts::SayTab8LBRecords0(), WMainTexts::SayTab5LBRecords2(),
                                        WMainTexts::SayTab7LBRecords2(), WMainTexts::SayTab7LBRecords3()});
}
bool SchedulerPage::Tab8LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    return RecordPages::PaintStripe(control, g, row, column);
}
bool SchedulerPage::Tab8LBRecords_CellClick(Listbox* /*control*/, int row, int /*column*/, int /*x*/, int /*y*/) {
    return LoadClickedRow(row, DBStatusKey::SelectedEntryTabScheduler);
}
void SchedulerPage::Tab8LBRecords_KeyUp(Listbox* /*control*/, const QString& key) {
    LoadOnKey(key, DBStatusKey::SelectedEntryTabScheduler, [this] { DeleteScheduledMailingRecord(); });
}
void SchedulerPage::Tab8LBRecords_MouseExit(Listbox* /*control*/) { ui.Tab8STStatus->clear(); }
void SchedulerPage::Tab8LBRecords_MouseEnter(Listbox* control) {
    ShowHint(ui.Tab8STStatus, control->rowCount() > 0 ? WMainTexts::SayInfoRecordListBox()
                                                      : WMainTexts::SayInfoSchedulerListBoxEmpty());
}
void SchedulerPage::Tab8LBRecords_Change(Listbox* /*control*/) {
    SelectionChanged(ui.Tab8STStatus, ui.Tab8BBDeleteRecord, ui.Tab8BBTasks);
}
bool SchedulerPage::Tab8LBRecords_ContextualMenuAction(Listbox* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab8BBTasks(*task);
    return false;
}
bool SchedulerPage::Tab8LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int /*x*/, int /*y*/) {
    // No menu without a selected row; true shows the page's own items.
    if (RecordPages::SelectedRow(control) < 0) return false;
    TaskMenus::FillContextMenu(menu, TaskRows());
    return true;
}
void SchedulerPage::Tab8PMMailingList_Change(PopupMenu* /*control*/) { MarkEdited(); }
void SchedulerPage::Tab8PMMailingLanguage_Change(PopupMenu* /*control*/) { MarkEdited(); }
void SchedulerPage::Tab8PMDays_Change(PopupMenu* /*control*/) { MarkEdited(); }
void SchedulerPage::Tab8STRecordStatistics_Open(Label* control) {
    // Without a stored setting the scheduler is shown as disabled.
    const bool enabled = Settings::Flag(SettingKey::ScheduledMailingsStatus, false);
    control->setText(enabled ? SayProject::SchedulerEnabled() : SayProject::SchedulerDisabled());
}
void SchedulerPage::Tab8PMMailingTemplate_Open(PopupMenu* control) {
    QStringList templates;
    QString error;
    if (!RecordQueries::LoadLabels(App().DBMailingTemplates, QStringLiteral("Templates"), templates, &error))
        RecordPages::LogFailure(QStringLiteral("Load Templates"), error);
    RecordPages::FillPopup(control, templates);
}
void SchedulerPage::Tab8PMMailingTemplate_Change(PopupMenu* /*control*/) { LoadChosenTemplate(); }
void SchedulerPage::Tab8BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }
void SchedulerPage::Tab8BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    if (const auto task = TaskMenus::IdOf<Task>(item)) ExecuteTab8BBTasks(*task);
}

// ---- Record list and form -------------------------------------------------------------

void SchedulerPage::Tab8PMDay_Open(PopupMenu* control) { SendDateFields::FillDays(control); }

void SchedulerPage::Tab8PMMonth_Open(PopupMenu* control) { SendDateFields::FillMonths(control); }

void SchedulerPage::Tab8PMDays_Open(PopupMenu* control) { SendDateFields::FillDayCounts(control); }

// Column 0 is ordered by the send-date rules in the row tags: fixed dates in calendar
// order first, then the day counts by their number.
bool SchedulerPage::Tab8LBRecords_CompareRows(Listbox* control, int row1, int row2, int column, int& result) {
    if (column != 0) return false;
    // The tags are the stored time codes, not the shown text. As text, a count of 10 would stand
    // before a count of 2.
    result = SendDateRules::Compare(RecordPages::RowTag(control, row1).toString(),
                                    RecordPages::RowTag(control, row2).toString());
    return true;
}

// The identifier hangs on the cell in column 0 and the time code on the row itself. The two tags
// are separate: this one finds the record, the other one sorts it. Both move with the row, so a
// row number may change while the key holds.
QString SchedulerPage::RowKey(int row) const { return RecordPages::CellTag(ui.Tab8LBRecords, row, 0).toString(); }
QString SchedulerPage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabScheduler); }
QString SchedulerPage::UnsavedFlag() const { return QString::fromLatin1(DBStatusKey::UnsavedActionsTabScheduler); }
QString SchedulerPage::ResetWorkFolder() const {
    // The panel's staging folder, set in the constructor, has to be this same path: files added in
    // the form are packed from here on saving.
    return RecordPages::WorkFolder("CurrentScheduledMailing/Attachments");
}

void SchedulerPage::SetDateMode(bool absolute) {
    SendDateFields::SetMode({ui.Tab8PMDay, ui.Tab8PMMonth, ui.Tab8PMDays, ui.Tab8STAbsoluteDate, ui.Tab8STRelativeDate},
                            absolute, true);
}

// Brings the form into its state without a record: everything empty and disabled. Signals are
// blocked while values are cleared, so that no change handler runs for it. The record's key and
// the unsaved flag are not reset by the method itself.
void SchedulerPage::ClearFormControls() {
    ui.Tab8BBDeleteRecord->setEnabled(false);
    ui.Tab8BBTasks->setEnabled(false);
    for (PopupMenu* popup : {ui.Tab8PMMailingTemplate, ui.Tab8PMMailingLanguage, ui.Tab8PMMailingList, ui.Tab8PMDay,
                             ui.Tab8PMMonth, ui.Tab8PMDays}) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(-1);
        popup->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab8TFRecordSubject);
        ui.Tab8TFRecordSubject->clear();
        ui.Tab8TFRecordSubject->setEnabled(false);
    }
    for (RadioButton* radio : {ui.Tab8RBAbsoluteDate, ui.Tab8RBRelativeDate}) {
        const QSignalBlocker blocker(radio);
        // Both off: exclusivity would keep one of them on.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
        radio->setEnabled(false);
    }
    ui.Tab8STAbsoluteDate->setEnabled(false);
    ui.Tab8STRelativeDate->setEnabled(false);
    for (TextArea* area : {static_cast<TextArea*>(ui.Tab8TAMessageBodyText),
                           static_cast<TextArea*>(ui.Tab8TAMessageBodyHTML)}) {
        const QSignalBlocker blocker(area);
        area->clear();
        area->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab8TPMailBodies);
        ui.Tab8TPMailBodies->setCurrentIndex(0);
        ui.Tab8TPMailBodies->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab8LBAttachments);
        ui.Tab8LBAttachments->setRowCount(0);
        ui.Tab8LBAttachments->setEnabled(false);
    }
    ui.Tab8BBAttachmentsAdd->setEnabled(false);
    ui.Tab8BBAttachmentsDelete->setEnabled(false);
    // The format bar goes off with the HTML field it writes into.
    if (m_panel) m_panel->FormCleared();
    RenderFormState();
}

void SchedulerPage::FollowLabels(const RecordPages::LabelsChanged& change) {
    using Table = RecordPages::LabelsChanged::Table;
    // A label that moved is followed in place, without reading the tables again, and a chosen
    // entry keeps its meaning under the new name. Other changes leave these two pop-ups alone. The
    // editor window has pop-ups of its own and is told only if it is open.
    if (change.MovesChoice(Table::Languages))
        RecordPages::FollowLabel(ui.Tab8PMMailingLanguage, change.from, change.to);
    if (change.MovesChoice(Table::Lists)) RecordPages::FollowLabel(ui.Tab8PMMailingList, change.from, change.to);
    if (WAddScheduledMailing* editor = WAddScheduledMailing::IfOpen()) editor->FollowLabels(change);
}

bool SchedulerPage::ReloadChoices(bool keepChosen, QString* error) {
    QStringList templates, languages, lists;
    // The chain stops at the first failing table, yet all three pop-ups are refilled with what has
    // come in, and the result tells the caller about the failure. Each current text is read before
    // its own pop-up is refilled; an empty label asks for no choice.
    const bool ok =
        RecordQueries::LoadLabels(App().DBMailingTemplates, QStringLiteral("Templates"), templates, error) &&
        RecordQueries::LoadLabels(App().DBMailingLanguages, QStringLiteral("Languages"), languages, error) &&
        RecordQueries::LoadLabels(App().DBMailingLists, QStringLiteral("Lists"), lists, error);
    RecordPages::FillPopup(ui.Tab8PMMailingTemplate, templates,
                           keepChosen ? ui.Tab8PMMailingTemplate->currentText() : QString());
    RecordPages::FillPopup(ui.Tab8PMMailingLanguage, languages,
                           keepChosen ? ui.Tab8PMMailingLanguage->currentText() : QString());
    RecordPages::FillPopup(ui.Tab8PMMailingList, lists, keepChosen ? ui.Tab8PMMailingList->currentText() : QString());
    return ok;
}

bool SchedulerPage::LoadList(QString* error) {
    QVector<RecordQueries::SchedulerRow> rows;
    // A failed read returns before any control is touched, so the earlier rows stay in view.
    if (!RecordQueries::LoadScheduledMailings(App().DBScheduler, rows, error)) return false;
    ui.Tab8STDBContents->setText(RecordPages::CountText(rows.size()));
    Listbox* list = ui.Tab8LBRecords;
    list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const RecordQueries::SchedulerRow& r = rows[row];
        RecordPages::SetCell(list, row, 0, r.ruleText, r.identifier);
        RecordPages::SetRowTag(list, row, r.timeCode);
        RecordPages::SetCell(list, row, 1, r.targetText);
        RecordPages::SetCell(list, row, 2, r.subject);
        RecordPages::SetCell(list, row, 3, r.attachments ? QStringLiteral("\u2714") : QString(), {}, r.attachments);
    }
    // Sorting waits until each row has its time code, because the order of column 0 is taken from
    // these tags. The form's state follows, as the number of rows is part of it.
    RecordPages::SortRows(list, 0);
    RenderFormState();
    return true;
}

// These lists must keep up with the code: ShowRecord reads the scheduler database alone, while
// LoadList and ReloadChoices together read the four named in RefreshReads.
QList<const Database*> SchedulerPage::ShowReads() const { return {&App().DBScheduler}; }
QList<const Database*> SchedulerPage::Writes() const { return {&App().DBScheduler, &App().DBMailingTemplates}; }
// A refresh also reads the choices of the form: the templates, languages and lists.
QList<const Database*> SchedulerPage::RefreshReads() const {
    return {&App().DBScheduler, &App().DBMailingTemplates, &App().DBMailingLanguages, &App().DBMailingLists};
}

bool SchedulerPage::ShowRecord(const QString& key) {
    const QString folder = ResetWorkFolder();
    // Emptied before the record is read, so that files of the mailing shown before cannot mix with
    // the new ones or be packed into it on the next save.
    PackedAttachments::EmptyFolder(folder);
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBScheduler, QStringLiteral("Mailings"), QStringLiteral("Identifier"), key,
                                   record, found, &error))
        return ShowFailed(error);
    // An empty key is reported as an error, since no record can have been meant. A real key
    // without a row means that the mailing has gone since the list was read, which gets its own
    // notice.
    if (!found) return key.isEmpty() ? ShowFailed(QStringLiteral("no scheduled mailing with the given key")) : ShowGone(ui.Tab8STStatus);

    // Save and Reset are missing here because RenderFormState decides them. It looks at the
    // subject field, so the enabling has to come before it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.Tab8TPMailBodies, ui.Tab8PMMailingTemplate, ui.Tab8PMMailingLanguage, ui.Tab8PMMailingList,
             ui.Tab8TFRecordSubject, ui.Tab8RBAbsoluteDate, ui.Tab8RBRelativeDate, ui.Tab8PMDay, ui.Tab8STAbsoluteDate,
             ui.Tab8PMMonth, ui.Tab8PMDays, ui.Tab8STRelativeDate, ui.Tab8TAMessageBodyText, ui.Tab8TAMessageBodyHTML,
             ui.Tab8BBAttachmentsAdd, ui.Tab8LBAttachments, ui.Tab8BBDeleteRecord, ui.Tab8BBTasks})
        w->setEnabled(true);
    {
        const QSignalBlocker blocker(ui.Tab8TFRecordSubject);
        ui.Tab8TFRecordSubject->setText(record.Text(QStringLiteral("Subject")));
        // A long subject then shows its beginning instead of its end.
        ui.Tab8TFRecordSubject->setCursorPosition(0);
    }
    for (auto [area, column] : {std::pair{ui.Tab8TAMessageBodyText, "MessageBodyText"},
                                std::pair{ui.Tab8TAMessageBodyHTML, "MessageBodyHTML"}}) {
        const QSignalBlocker blocker(area);
        area->LoadText(record.Text(QString::fromLatin1(column)));
    }
    // The send-date rule: the stored day and month are shown as stored (nothing clamps
    // the day while the form is filled); a value without an entry chooses none.
    const SendDateRules::Rule rule = SendDateRules::Parse(record.Text(QStringLiteral("TimeCode")));
    // Whatever is not a fixed date goes to the relative line, a code that could not be understood
    // included; that one ends with no day count chosen.
    const bool absolute = rule.kind == SendDateRules::Rule::FixedDate;
    {
        // Checking one button unchecks the other through their exclusivity, so both have to be
        // silent.
        const QSignalBlocker a(ui.Tab8RBAbsoluteDate), r(ui.Tab8RBRelativeDate);
        (absolute ? ui.Tab8RBAbsoluteDate : ui.Tab8RBRelativeDate)->setChecked(true);
    }
    // The mode is set before the choices, because switching between the lines clears choices.
    SetDateMode(absolute);
    // Turns a number counted from 1 into an index counted from 0. In a pop-up of 12 months, 3
    // gives index 2 and 12 gives 11, while 0 and 13 give -1, which is no choice.
    const auto choose = [](PopupMenu* popup, int number) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(number >= 1 && number <= popup->count() ? number - 1 : -1);
    };
    if (absolute) {
        choose(ui.Tab8PMMonth, rule.month);
        choose(ui.Tab8PMDay, rule.day);
    } else {
        // Relies on the pop-up holding its counts in order from 1, so that 5 days stand at index
        // 4. The 0 for any other kind of rule selects nothing.
        choose(ui.Tab8PMDays, rule.kind == SendDateRules::Rule::DaysAfter ? rule.days : 0);
    }
    RecordPages::ChoosePopupEntry(ui.Tab8PMMailingLanguage, record.Text(QStringLiteral("Language")));
    RecordPages::ChoosePopupEntry(ui.Tab8PMMailingList, record.Text(QStringLiteral("TargetList")));

    const PackedAttachments::UnpackOutcome unpacked =
        PackedAttachments::UnpackAttachments(record.Value(QStringLiteral("Attachments")), folder);
    // Damaged attachments do not keep the mailing from being shown. The failure is logged, and the
    // list below shows the files that did arrive in the folder.
    if (!unpacked.Complete())
        RecordPages::LogFailure(QStringLiteral("ShowRecord TabScheduler: attachments"), unpacked.error);
    RecordPages::FillAttachmentList(ui.Tab8LBAttachments, folder);
    // From here on edits belong to this record, since MarkEdited goes by the key. The unsaved flag
    // is lowered after all filling is done, so nothing set above can leave it raised.
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("Identifier")));
    DBStatus().insert(UnsavedFlag(), false);
    RenderFormState();
    return true;
}

// ---- Send date controls ---------------------------------------------------------------

// Switching the line clears the other line's choice; only a cleared choice is an edit.
void SchedulerPage::Tab8RBAbsoluteDate_Action(RadioButton* control) {
    if (!control->isChecked()) return;
    // Has to be read before SetDateMode, which clears the day count. With 14 days chosen the
    // switch is an edit; with no count chosen the form merely changes its line and stays unmarked.
    const bool cleared = ui.Tab8PMDays->currentIndex() >= 0;
    SetDateMode(true);
    if (cleared) MarkEdited();
}
void SchedulerPage::Tab8RBRelativeDate_Action(RadioButton* control) {
    if (!control->isChecked()) return;
    // Day or month alone is enough, since the switch loses either of them.
    const bool cleared = ui.Tab8PMDay->currentIndex() >= 0 || ui.Tab8PMMonth->currentIndex() >= 0;
    SetDateMode(false);
    if (cleared) MarkEdited();
}
void SchedulerPage::Tab8PMDay_Change(PopupMenu* /*control*/) { KeepDayValid(); }
void SchedulerPage::Tab8PMMonth_Change(PopupMenu* /*control*/) { KeepDayValid(); }

void SchedulerPage::KeepDayValid() {
    // No choice is index -1 and becomes 0 here, so the test below skips a date that is still
    // incomplete. With day 31 and a month of 30 days the valid day is 30, and index 29 is chosen.
    // The blocker keeps that correction from calling this method again; the whole step counts as
    // one edit.
    const int day = ui.Tab8PMDay->currentIndex() + 1;
    const int month = ui.Tab8PMMonth->currentIndex() + 1;
    if (day >= 1 && month >= 1) {
        const int valid = SendDateRules::ClampDay(day, month);
        if (valid != day) {
            const QSignalBlocker blocker(ui.Tab8PMDay);
            ui.Tab8PMDay->setCurrentIndex(valid - 1);
        }
    }
    MarkEdited();
}

void SchedulerPage::MarkEdited() {
    // Pop-ups filled or cleared by a form reset are no edits of a shown record.
    if (DBStatus().value(KeyField()).toString().isEmpty()) return;
    MarkUnsaved();
}

// Gives the code that is stored, or an empty string while the date is unfinished. The day is read
// from the entry's text, the month from its position, because its text need not be a number: day 5
// in the third month calls FixedDateCode(5, 3). With neither button checked the relative line is
// used, and it is empty unless a count is chosen.
QString SchedulerPage::FormTimeCode() const {
    if (ui.Tab8RBAbsoluteDate->isChecked()) {
        if (ui.Tab8PMDay->currentIndex() < 0 || ui.Tab8PMMonth->currentIndex() < 0) return QString();
        return SendDateRules::FixedDateCode(ui.Tab8PMDay->currentText().toInt(), ui.Tab8PMMonth->currentIndex() + 1);
    }
    return ui.Tab8PMDays->currentIndex() < 0 ? QString() : ui.Tab8PMDays->currentText();
}

// ---- Saving and deleting --------------------------------------------------------------

RecordPage::SaveOutcome SchedulerPage::UpdateRecord() {
    // Whatever enabled Save, a mailing without its list or language is not stored: it
    // would reach nobody.
    if (ui.Tab8PMMailingLanguage->currentIndex() < 0 || ui.Tab8PMMailingList->currentIndex() < 0) {
        Refuse(ui.Tab8STStatus, SayProject::StatusRequiredFieldMissing());
        return SaveOutcome::Refused;
    }
    // Taken once at the start: another mailing may be chosen before the commit has ended, and the
    // end of the save must still refer to this one.
    const QString identifier = DBStatus().value(KeyField()).toString();
    RecordWrites::MailingValues values;
    values.saveTime = SqlDateTimeNow();
    values.timeCode = FormTimeCode();
    values.language = ui.Tab8PMMailingLanguage->currentText();
    values.targetList = ui.Tab8PMMailingList->currentText();
    values.subject = ui.Tab8TFRecordSubject->text();
    values.bodyText = ui.Tab8TAMessageBodyText->Text();
    values.bodyHtml = ui.Tab8TAMessageBodyHTML->Text();
    ShowWaitNotice(ui.Tab8STStatus);
    QString error;
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(ResetWorkFolder(), &error);
    // Without the packed files nothing is written, so the stored mailing keeps its earlier texts
    // and attachments together.
    if (!packed) {
        RecordPages::LogFailure(QStringLiteral("Save scheduled mailing"), error);
        return SaveOutcome::Failed;
    }
    values.attachments = *packed;
    // Written now, committed by a worker: the list follows once the commit is on the disk.
    return CommitSave(
        App().DBScheduler, QStringLiteral("Save scheduled mailing"),
        [&](QString* failure) {
            // Runs while this method is still active, so references to its variables are enough.
            // The closing function comes later and therefore holds copies.
            return RecordWrites::WriteScheduledMailing(App().DBScheduler, identifier, values, failure);
        },
        [this, identifier, values](bool committed) { MailingSaved(identifier, values, committed); });
}

void SchedulerPage::MailingSaved(const QString& identifier, const RecordWrites::MailingValues& values,
                                 bool committed) {
    Listbox* list = ui.Tab8LBRecords;
    // The row is looked up by key again, because the list may have been sorted or reloaded since
    // the save began. If the commit failed or the row is gone, the list stays as it is.
    if (const int row = RowOfKey(identifier); committed && row >= 0) {
        RecordPages::SetCell(list, row, 0, SendDateRules::RuleText(values.timeCode), identifier);
        RecordPages::SetRowTag(list, row, values.timeCode);
        // Cells, tags and the mark have to look as LoadList writes them, or a row would change its
        // appearance with the next refresh. List Friends with language English reads Friends, an
        // arrow, English.
        RecordPages::SetCell(list, row, 1, values.targetList + QStringLiteral(" \u2192 ") + values.language);
        RecordPages::SetCell(list, row, 2, values.subject);
        const bool marked = !PackedAttachments::IsNone(values.attachments);
        RecordPages::SetCell(list, row, 3, marked ? QStringLiteral("\u2714") : QString(), {}, marked);
        RecordPages::SortRows(list, 0);
        // The row of the mailing the form shows now: the saved one, or one chosen meanwhile.
        SelectChosenRow(DBStatusKey::SelectedEntryTabScheduler);
    }
    // Called after a failed commit as well, so that each save is brought to an end.
    SaveEnded(committed, identifier);
}

bool SchedulerPage::DeleteScheduledMailingRecord() {
    // When the deletion is put off, the whole method runs again later: the selection is checked
    // anew and the question is asked then, not now. True means in that case that the deletion is
    // waiting, not that the record is gone.
    if (RecordPages::SelectedRow(ui.Tab8LBRecords) < 0) return false;
    // An earlier commit still on its way: the deletion follows it, the form answering meanwhile.
    if (PutOff([this] { (void)DeleteScheduledMailingRecord(); })) return true;
    if (!Ask(SayProject::WindowDeleteRecordHeadline(), SayProject::WindowDeleteRecordMessage(), Say1::Delete(),
             Say1::Cancel()))
        return false;
    return DeleteShownRecord(App().DBScheduler, QStringLiteral("Mailings"), QStringLiteral("Identifier"),
                             DBStatusKey::SelectedEntryTabScheduler, ui.Tab8STDBContents, ui.Tab8STStatus,
                             ui.Tab8CSignForm, {});
}

