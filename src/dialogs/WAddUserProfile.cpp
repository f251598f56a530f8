/*
 * Takes in one new subscriber: fills the form's menus and lists from the database, follows the
 * user's edits, and writes the profile with a commit that ends later. Edits pass through Changed,
 * which marks the form and lets FollowSign set the Add button from FormComplete.
 * BBAddRecord_Action checks the input, starts the write and leaves the rest to a callback, which
 * hands the row to the profile page, asks for the checked mails and closes the window. m_commit,
 * m_closeWhenTold and the two public flags tie that callback to closeEvent, so a close during the
 * commit waits for its end. The hooks must be installed beforehand; an unset one is passed over.
 */
#include "dialogs/WAddUserProfile.h"

#include "dialogs/AddWindowSave.h"
#include "dialogs/FieldFilters.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WindowForm.h"
#include "database/AsideCommit.h"
#include "platform/DateTimes.h"
#include "windowing/Anchors.h"
#include "windowing/WindowBuild.h"
#include "profilewrites/ProfileWrites.h"
#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/EscapeCloses.h"
#include "widgets/SingleWindow.h"

#include <QCloseEvent>
#include <QPainter>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <array>
#include <tuple>
#include <utility>

namespace {
constexpr QSize kDesignSize(900, 283);

// A reference to the shared slot, not a copy of the pointer, so closeEvent can empty it as well as
// IfOpen read it.
QPointer<WAddUserProfile>& OpenWindow() {
    return SingleWindow<WAddUserProfile>::Slot();
}
// The static inside the function is made at the first call, so a hook can be installed before any
// window exists. The three functions below work the same way.
WAddUserProfile::RowAdder& TheRowAdder() {
    static WAddUserProfile::RowAdder adder;
    return adder;
}
WAddUserProfile::MailRequester& TheMailRequester() {
    static WAddUserProfile::MailRequester requester;
    return requester;
}
WAddUserProfile::LanguageSuggester& TheLanguageSuggester() {
    static WAddUserProfile::LanguageSuggester suggester;
    return suggester;
}
WAddUserProfile::BusyTest& TheBusyTest() {
    static WAddUserProfile::BusyTest test;
    return test;
}

// Asks the settings at each call instead of keeping the answer, so a switch made while the window
// is open counts at the next list change and at the save.
bool SelfServiceOn() { return Settings::Flag(SettingKey::SelfServiceStatus); }

// Whether the settings a special mail needs are all given.
QStringList SpecialMailSettings() {
    // One list serves both the completeness test and the note that names the missing settings, so
    // the two cannot disagree.
    return {QStringLiteral("SystemMailAccountAddress"), QStringLiteral("SMTPServerAddress"), QStringLiteral("SMTPPort"),
            QStringLiteral("SMTPUserName"), QStringLiteral("SMTPPassword"), QStringLiteral("AdminEMailAddress")};
}
bool MailSettingsComplete() { return WFeatureRequiresConfiguration::MissingOf(SpecialMailSettings()).isEmpty(); }

// Re-places a control at a new rectangle in form coordinates, keeping its anchors.
void PlaceInForm(QWidget* form, QWidget* control, int left, int width) {
    // A control's position counts from its parent, while the layout counts from the form. With a
    // parent 10 pixels into the form, a wanted left of 24 becomes 14 inside that parent. Top and
    // height stay as they are.
    const QPoint origin = control->parentWidget()->mapTo(form, QPoint(0, 0));
    QRect rect(control->pos() + origin, control->size());
    rect.moveLeft(left);
    rect.setWidth(width);
    Anchors::Place(control, rect.translated(-origin), Anchors::LocksOf(control));
}

// A share of a width in whole pixels, the fraction dropped.
int Share(int base, double percent, double add = 0) { return int(double(base) * percent / 100.0 + add); }
}  // namespace

// Installing replaces the hook before it; an empty function takes it away, since the callers test
// the hook before they call it.
void WAddUserProfile::SetRowAdder(RowAdder adder) { TheRowAdder() = std::move(adder); }
void WAddUserProfile::SetMailRequester(MailRequester requester) { TheMailRequester() = std::move(requester); }
void WAddUserProfile::SetBusyTest(BusyTest test) { TheBusyTest() = std::move(test); }
void WAddUserProfile::SetLanguageSuggester(LanguageSuggester suggester) {
    TheLanguageSuggester() = std::move(suggester);
}

// The constructor is private, so the lambda written inside this member function is what lets
// SingleWindow make the window.
WAddUserProfile* WAddUserProfile::instance() {
    return SingleWindow<WAddUserProfile>::Get([] { return new WAddUserProfile(); });
}

WAddUserProfile* WAddUserProfile::IfOpen() { return OpenWindow().data(); }

void WAddUserProfile::RenewCustomFieldCaptions() {
    if (WAddUserProfile* open = IfOpen())
        for (int number = 1; number <= 6; ++number) open->ShowCustomCaption(number);
}

// Choices are remembered by their text, not their row, because reading the file anew may move, add
// or remove rows.
void WAddUserProfile::ChoicesChanged(Choices which, const QString& from, const QString& to) {
    WAddUserProfile* open = IfOpen();
    if (!open) return;
    // An empty from leaves each label as it is. With from "News" and to "Updates", a chosen "News"
    // is looked for as "Updates", and other labels are looked for under their own names.
    const auto moved = [&](const QString& label) { return !from.isEmpty() && label == from ? to : label; };
    if (which == Choices::Languages) {
        PopupMenu* popup = open->m_ui.PMRecordLanguage;
        // Must be read before the menu is cleared. With nothing chosen the text stays empty, and
        // the filler's own choice then stands.
        const QString chosen = popup->currentIndex() >= 0 ? moved(popup->currentText()) : QString();
        // Without the blocker the refill would look like the user's choice and mark the form as
        // changed. The filler has a blocker of its own on the same menu; when that one ends it
        // restores the blocked state it found, so the signals stay off until this one goes.
        const QSignalBlocker quiet(popup);
        // The filler appends its entries, so the old ones would otherwise stand twice.
        popup->clear();
        open->PMRecordLanguage_Open(popup);  // the default language chosen
        // A language that is gone from the file is not found, and the one chosen by the filler
        // remains.
        if (const int entry = popup->findText(chosen); !chosen.isEmpty() && entry >= 0) popup->setCurrentIndex(entry);
    } else {
        Listbox* list = open->m_ui.LBRecordLists;
        // A set, so two chosen lists that become one, such as "A" merged into a chosen "B", end as
        // a single entry.
        QSet<QString> chosen;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            if (const QTableWidgetItem* item = list->item(index.row(), 0)) chosen.insert(moved(item->text()));
        const QSignalBlocker quiet(list);
        // Needs no clearing beforehand: the filler sets the row count, replaces the items and
        // drops the selection, which is then rebuilt by name.
        open->LBRecordLists_Open(list);
        for (int row = 0; row < list->rowCount(); ++row)
            if (chosen.contains(list->item(row, 0)->text()))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The chosen language may have vanished, so Add has to be judged again. Changed would do that
    // too, but it would also mark the input as unsaved.
    open->FollowSign();
}

// m_form is declared before m_controls in the class, so the form already exists when the registry
// is given it.
WAddUserProfile::WAddUserProfile()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), true)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WAddUserProfile"));
    // Closed is gone: the next opening starts empty.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SayTitle());
    EscapeCloses::Install(this);
    // The window grows in width only.
    m_designHeight = height();
    // The maximum height is the height the window has now, so it cannot grow taller, while the
    // width may go up to 32000.
    setMaximumSize(32000, m_designHeight);
    m_form->setMaximumSize(32000, kDesignSize.height());

    // Sets the control pointers in m_ui; what follows in this constructor, and the open handlers
    // it runs, depend on them.
    WindowBuild::Build(this, m_controls, m_ui);
    m_ui.STStatus->clear();
    // The pop-ups and the lists fill themselves now, quietly; what the program puts into
    // the form is no input of the user's.
    m_controls.RunOpenHandlers();
    // Reset after the open handlers, because filling a control may have run an edit handler that
    // set it.
    FlagUnsavedModifications = false;
    FollowSign();
    // Comes after the build because GB1 has to exist first; from here on its resizes drive the
    // layout of the text fields.
    m_ui.GB1->installEventFilter(this);
}

void WAddUserProfile::ShowWindow() {
    show();
    // A minimised window stays minimised after show, so asking for the open window again would
    // otherwise not bring it into view.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

bool WAddUserProfile::eventFilter(QObject* watched, QEvent* event) {
    // The event is observed, not consumed: it goes on to the base class, and GB1 still handles its
    // own resize.
    if (watched == m_ui.GB1 && event->type() == QEvent::Resize) Event_Resized();
    return QWidget::eventFilter(watched, event);
}

// Lays out by the form's width alone, so it can be run any number of times with the same result;
// nothing is derived from the former positions.
void WAddUserProfile::Event_Resized() {
    const int width = m_form->width();
    // The first row: address, salutation, first and last name.
    const int a = width - 84;
    // The 84 taken off are the left margin of 24, three gaps of 12 and 24 at the right. At the
    // design width of 900, a is 816 and the columns become 308, 99, 204 and 204 pixels; the
    // salutation's 99.99998 loses its fraction.
    const int addressWidth = Share(a, 37.7451);
    const int salutationWidth = Share(a, 12.2549);
    const int nameWidth = a * 25 / 100;
    int left = 24;
    for (const auto& [label, field, columnWidth] :
         {std::tuple<QWidget*, QWidget*, int>{m_ui.STRecordEMail, m_ui.TFRecordEMail, addressWidth},
          {m_ui.STRecordSalutation, m_ui.TFRecordSalutation, salutationWidth},
          {m_ui.STRecordFirstName, m_ui.TFRecordFirstName, nameWidth},
          {m_ui.STRecordLastName, m_ui.TFRecordLastName, nameWidth}}) {
        // Label and field get the same left edge and width, so each caption stays above its
        // field's column.
        PlaceInForm(m_form, label, left, columnWidth);
        PlaceInForm(m_form, field, left, columnWidth);
        left += columnWidth + 12;
    }
    // The custom fields: two rows of three columns, the third column a pixel wider and
    // its field one more.
    const int b = width - 436;
    // The 436 taken off are the left edge at 388, two gaps of 12 and 24 at the right. At a width
    // of 900, b is 464: 154.67 gives 154 for the first two columns, and the added 1 gives 155 for
    // the last.
    const int customWidth = Share(b, 33.3333);
    const int lastWidth = Share(b, 33.3333, 1);
    const QList<std::pair<QWidget*, QWidget*>> rows[2] = {
        {{m_ui.STRecordCustom1, m_ui.TFRecordCustom1}, {m_ui.STRecordCustom2, m_ui.TFRecordCustom2},
         {m_ui.STRecordCustom3, m_ui.TFRecordCustom3}},
        {{m_ui.STRecordCustom4, m_ui.TFRecordCustom4}, {m_ui.STRecordCustom5, m_ui.TFRecordCustom5},
         {m_ui.STRecordCustom6, m_ui.TFRecordCustom6}}};
    for (const auto& row : rows) {
        left = 388;
        for (int column = 0; column < 3; ++column) {
            const int labelWidth = column == 2 ? lastWidth : customWidth;
            PlaceInForm(m_form, row[column].first, left, labelWidth);
            // At a width of 900 the last column starts at 720 and its field is 156 wide, ending at
            // 876, which leaves the same 24 pixels as the left margin.
            PlaceInForm(m_form, row[column].second, left, column == 2 ? labelWidth + 1 : labelWidth);
            left += labelWidth + 12;
        }
    }
}

// ---- Form state -------------------------------------------------------------------------

bool WAddUserProfile::FormComplete() const {
    // Tests for presence only. An address such as "abc" turns the sign green and enables Add; its
    // form is checked when the user saves.
    return !m_ui.TFRecordEMail->text().isEmpty() && m_ui.PMRecordLanguage->currentIndex() >= 0 &&
           m_ui.PMRecordStatus->currentIndex() >= 0;
}

void WAddUserProfile::Changed() {
    FlagUnsavedModifications = true;
    // Save follows at once, also while the window is not on screen to paint.
    FollowSign();
    // Paints at once instead of waiting for the event loop. The paint handler calls FollowSign
    // again, which does no harm since it derives everything from the form.
    m_ui.CSignForm->repaint();
}

// Also empties the status line, so a refusal text goes away with the user's next edit.
void WAddUserProfile::FollowSign() {
    // An add whose commit waits for the disk keeps Add off and its progress text.
    if (m_commit && m_commit->Pending()) return;
    m_ui.BBAddRecord->setEnabled(FormComplete());
    if (!m_ui.STStatus->text().isEmpty()) m_ui.STStatus->clear();
}

void WAddUserProfile::CSignForm_Paint(Canvas* /*control*/, QPainter& g) {
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    // A one-pixel pen makes the frame 41 by 21 pixels, so a fill of 39 by 19 starting at 1,1
    // covers just its inside.
    g.fillRect(1, 1, 39, 19, FormComplete() ? QColor(178, 243, 226) : QColor(255, 112, 112));
    FollowSign();
}

void WAddUserProfile::ShowStatus(const QString& text, const QColor& colour) {
    AddWindowSave::ShowStatus(m_ui.STStatus, text, colour);
}

void WAddUserProfile::ShowCustomCaption(int number) {
    using Text = QString (*)(const QString&);
    // Both arrays are in field order and read at number - 1, so field 3 uses entry 2 of each. A
    // new entry has to go to the same place in both.
    static const std::array<Text, 6> defaults = {&SayProject::CustomField1, &SayProject::CustomField2,
                                                 &SayProject::CustomField3, &SayProject::CustomField4,
                                                 &SayProject::CustomField5, &SayProject::CustomField6};
    using UI = AddUserProfileControls;
    static constexpr std::array<Label* UI::*, 6> labels = {&UI::STRecordCustom1, &UI::STRecordCustom2,
                                                           &UI::STRecordCustom3, &UI::STRecordCustom4,
                                                           &UI::STRecordCustom5, &UI::STRecordCustom6};
    if (number < 1 || number > int(labels.size())) return;
    Label* label = m_ui.*labels[number - 1];
    // A name given in the settings wins; an empty one falls back to the built-in caption, so the
    // label is not left blank.
    const QString caption = Settings::Text(SettingKey::UsersCustomField(number));
    label->setText(caption.isEmpty() ? defaults[number - 1](QString()) : caption);
}

// ---- Filling ------------------------------------------------------------------------------

void WAddUserProfile::PMRecordStatus_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    // The order is bound to kStates in BBAddRecord_Action, which turns the chosen index into the
    // stored word. Reordering or inserting an entry here alone would store the wrong status.
    control->addItems({SayProject::UserProfileStatusActive(), SayProject::UserProfileStatusDisabled(),
                       SayProject::UserProfileStatusBlocked()});
    // A status is thus chosen from the start, and FormComplete waits for the address and the
    // language.
    control->setCurrentIndex(0);
}

void WAddUserProfile::PMRecordLanguage_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    bool ok = false;
    const QVector<DatabaseRow> rows =
        App().DBMailingLanguages.Select(QStringLiteral("SELECT Label,DefaultLanguage FROM Languages"), {}, &ok);
    if (!ok)
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add subscriber: the languages could not be read: ") +
                                                  App().DBMailingLanguages.ErrorMessage());
    // The first row marked TRUE, in any letter case, becomes the choice. With no such row and no
    // usable suggestion it stays -1: no language is chosen, and Add stays off until the user picks
    // one.
    int chosen = -1;
    for (const DatabaseRow& row : rows) {
        control->addItem(row.Text(QStringLiteral("Label")));
        if (chosen < 0 && row.Text(QStringLiteral("DefaultLanguage")).compare(u"TRUE", Qt::CaseInsensitive) == 0)
            chosen = control->count() - 1;
    }
    // The language the user is working in wins over the default: a subscriber added
    // beside a German mailing should get it.
    if (TheLanguageSuggester())
        if (const QString suggested = TheLanguageSuggester()(); !suggested.isEmpty())
            if (const int entry = control->findText(suggested, Qt::MatchFixedString | Qt::MatchCaseSensitive); entry >= 0)
                chosen = entry;
    control->setCurrentIndex(chosen);
}

void WAddUserProfile::LBRecordLists_Open(Listbox* control) {
    const QSignalBlocker quiet(control);
    bool ok = false;
    const QVector<DatabaseRow> rows = App().DBMailingLists.Select(QStringLiteral("SELECT Label FROM Lists"), {}, &ok);
    if (!ok)
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add subscriber: the mailing lists could not be read: ") +
                                                  App().DBMailingLists.ErrorMessage());
    // Sets the exact number of rows, so a refill with fewer lists drops the surplus ones. The
    // table owns the items set below and deletes those they replace.
    control->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        control->setItem(row, 0, new QTableWidgetItem(rows[row].Text(QStringLiteral("Label"))));
    control->clearSelection();
}

// Decided when the open handlers run; RequestMails asks again at the save, in case self-service
// was switched meanwhile.
void WAddUserProfile::CBSendProfileDataSystemMail_Open(CheckBox* control) { control->setEnabled(SelfServiceOn()); }

// Each number needs a slot of its own name, and all six lead to ShowCustomCaption, which
// RenewCustomFieldCaptions uses too.
#define ONDR_CUSTOM_CAPTION(N) \
    void WAddUserProfile::STRecordCustom##N##_Open(Label* /*control*/) { ShowCustomCaption(N); }
ONDR_CUSTOM_CAPTION(1)
ONDR_CUSTOM_CAPTION(2)
ONDR_CUSTOM_CAPTION(3)
ONDR_CUSTOM_CAPTION(4)
ONDR_CUSTOM_CAPTION(5)
ONDR_CUSTOM_CAPTION(6)
#undef ONDR_CUSTOM_CAPTION

// ---- Edits --------------------------------------------------------------------------------

void WAddUserProfile::TFRecordEMail_TextChange(TextField* control) {
    // Cleaned before Changed runs, so an address left empty by the cleaning counts as missing.
    FieldFilters::DropSeparators(control);
    Changed();
}

void WAddUserProfile::LBRecordLists_Change(Listbox* control) {
    // The welcome mails need a list and self-service, read anew at every change.
    const bool anyList = !control->selectionModel()->selectedRows().isEmpty();
    if (anyList && SelfServiceOn()) {
        m_ui.CBSendWelcomeSystemMail->setEnabled(true);
    } else {
        // Disabling alone would not be enough: RequestMails looks at the check mark, so a mark
        // left from an earlier selection would still ask for the welcome mails.
        m_ui.CBSendWelcomeSystemMail->setEnabled(false);
        m_ui.CBSendWelcomeSystemMail->setChecked(false);
    }
    Changed();
}

// These fields need no cleaning and steer no other control, so marking the form and following the
// sign is all their edits do.
#define ONDR_EDIT(Name, Kind) \
    void WAddUserProfile::Name(Kind* /*control*/) { Changed(); }
ONDR_EDIT(TFRecordSalutation_TextChange, TextField)
ONDR_EDIT(TFRecordFirstName_TextChange, TextField)
ONDR_EDIT(TFRecordLastName_TextChange, TextField)
ONDR_EDIT(TFRecordCustom1_TextChange, TextField)
ONDR_EDIT(TFRecordCustom2_TextChange, TextField)
ONDR_EDIT(TFRecordCustom3_TextChange, TextField)
ONDR_EDIT(TFRecordCustom4_TextChange, TextField)
ONDR_EDIT(TFRecordCustom5_TextChange, TextField)
ONDR_EDIT(TFRecordCustom6_TextChange, TextField)
ONDR_EDIT(PMRecordStatus_Change, PopupMenu)
ONDR_EDIT(PMRecordLanguage_Change, PopupMenu)
#undef ONDR_EDIT

// ---- Help texts -----------------------------------------------------------------------

#define ONDR_HELP(Caption, Text)                                                                  \
    void WAddUserProfile::Caption##_MouseEnter(Label* /*control*/) { ShowStatus(Text(), AddWindowSave::kHint); } \
    void WAddUserProfile::Caption##_MouseExit(Label* /*control*/) { m_ui.STStatus->clear(); }
ONDR_HELP(STRecordEMail, SayProject::InfoCommandTagRecipient)
ONDR_HELP(STRecordSalutation, SayProject::InfoCommandTagSalutation)
ONDR_HELP(STRecordFirstName, SayProject::InfoCommandTagFirstName)
ONDR_HELP(STRecordLastName, SayProject::InfoCommandTagLastName)
ONDR_HELP(STRecordLists, SayProject::InfoCommandTagSubscribedLists)
ONDR_HELP(STRecordLanguage, SayProject::InfoCommandTagLanguage)
ONDR_HELP(STRecordCustom1, SayProject::InfoCommandTagCustomField1)
ONDR_HELP(STRecordCustom2, SayProject::InfoCommandTagCustomField2)
ONDR_HELP(STRecordCustom3, SayProject::InfoCommandTagCustomField3)
ONDR_HELP(STRecordCustom4, SayProject::InfoCommandTagCustomField4)
ONDR_HELP(STRecordCustom5, SayProject::InfoCommandTagCustomField5)
ONDR_HELP(STRecordCustom6, SayProject::InfoCommandTagCustomField6)
#undef ONDR_HELP

// ---- Save and close -----------------------------------------------------------------------

void WAddUserProfile::Refuse(const QString& text) { AddWindowSave::Refuse(m_ui.BBAddRecord, m_ui.STStatus, text); }

// Runs from the cheapest check to the write: busy test, address form, duplicate lookup, then the
// insert. A refusal before the insert has changed nothing in the file.
void WAddUserProfile::BBAddRecord_Action(BevelButton* control) {
    // A task that holds the profiles in its transaction would refuse the write with an
    // engine error: said as the other commands say it, and the window keeps its input.
    if (TheBusyTest() && TheBusyTest()()) {
        m_ui.STStatus->clear();
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                      SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                      Say1::Okay());
        // Leaves before Begin, so the button needs no Refuse to become usable again.
        return;
    }
    // From here on, each way out that stores nothing has to go through Refuse, which enables the
    // button again and keeps the input.
    AddWindowSave::Begin(control, m_ui.STStatus);

    const QString address = m_ui.TFRecordEMail->text();
    if (!ValueForms::IsValidEMailAddress(address)) return Refuse(SayProject::StatusInvalidAddressFormat());
    Database& profiles = App().DBUserProfiles;
    bool taken = false;
    QString error;
    // The return value says whether the lookup worked, and taken holds its answer. A failed lookup
    // must not pass for a free address, so it refuses the save.
    if (!RecordWrites::AddressTaken(profiles, address, QStringLiteral(""), taken, &error)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add subscriber: ") + error);
        return Refuse(SayProject::StatusRecordUpdateFailed());
    }
    // Addresses are compared ignoring letter case: another case of a stored one is no new subscriber.
    if (taken) return Refuse(SayStatusExistingRecord());

    // One instant for every date the save writes.
    const QString now = SqlDateTimeNow();
    // Each selected list becomes one entry with the OK state and the common instant. With no list
    // selected the entries stay empty, which is allowed.
    QList<ValueForms::SubscriptionEntry> entries;
    for (int row = 0; row < m_ui.LBRecordLists->rowCount(); ++row)
        if (QTableWidgetItem* item = m_ui.LBRecordLists->item(row, 0); item && item->isSelected())
            entries.append({item->text(), QString::fromLatin1(ValueForms::kStateOk), now});
    const QString subscriptions = ValueForms::WriteSubscriptions(entries);
    // The stored words do not depend on the language of the menu's texts, hence the way over the
    // index: entry 1 gives DISABLED. The bounds keep the index inside the array, so -1 would read
    // as 0.
    static const char* const kStates[] = {"OK", "DISABLED", "BLOCKED"};
    const QString status = QString::fromLatin1(kStates[qBound(0, m_ui.PMRecordStatus->currentIndex(), 2)]);
    const QString first = m_ui.TFRecordFirstName->text();
    const QString last = m_ui.TFRecordLastName->text();
    ProfileWrites::NewProfile profile;
    profile.address = address;
    profile.salutation = m_ui.TFRecordSalutation->text();
    profile.firstName = first;
    profile.lastName = last;
    profile.customFields = {m_ui.TFRecordCustom1->text(), m_ui.TFRecordCustom2->text(), m_ui.TFRecordCustom3->text(),
                            m_ui.TFRecordCustom4->text(), m_ui.TFRecordCustom5->text(), m_ui.TFRecordCustom6->text()};
    profile.subscribedLists = subscriptions;
    profile.language = m_ui.PMRecordLanguage->currentText();
    profile.status = status;
    // A new profile starts with equal addition and update dates, and its subscriptions carry the
    // same instant.
    profile.additionDate = now;
    profile.updateDate = now;
    // Written now, committed by a worker: the window answers meanwhile, and the page takes
    // the row in (and the checked mails are asked for) once the profile is on the disk.
    const auto added = [this, address, row = RecordQueries::BuildProfileRow(address, first, last, subscriptions, status,
                                                                            100, now)](bool committed,
                                                                                       const QString& failure) {
        // May run long after this method has returned, so address and row are held as copies. The
        // mail boxes are read from the form itself, which is still there because a close waits for
        // this call.
        if (!committed) {
            NotStored(failure);
            // The close given meanwhile comes now, asking about the input it would drop.
            if (std::exchange(m_closeWhenTold, false)) close();
            return;
        }
        // Must be set before close is called below, or closeEvent would ask about input that is
        // already stored.
        FlagRecordSaved = true;
        m_closeWhenTold = false;  // it closes now
        if (TheRowAdder()) TheRowAdder()(row);
        // A checked box that cannot be served is said, not dropped in silence.
        if (!RequestMails(address))
            WFeatureRequiresConfiguration::instance()->ShowMe(
                this, WFeatureRequiresConfiguration::MissingOf(SpecialMailSettings()));
        // Comes last because closing also deletes the window, and the steps above still use it.
        close();
    };
    QString failure;
    // Null means that no commit is under way, and the failure is then handled right here;
    // otherwise the pointer makes FollowSign and closeEvent wait for the end.
    m_commit = AsideCommit::Start(
        profiles,
        [&] {
            if (ProfileWrites::Insert(profiles, profile)) return true;
            error = profiles.ErrorMessage();  // before the rollback
            return false;
        },
        added, this, &failure);
    // The message of a failed insert is the more exact one and wins. When error is empty, the
    // write itself reported nothing, and the reason from Start is logged.
    if (!m_commit) NotStored(error.isEmpty() ? failure : error);
}

// Serves both moments of failure, the start of the write and the end of its commit, so the user
// sees the same refusal and the log holds the cause.
void WAddUserProfile::NotStored(const QString& error) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("Add subscriber: the profile could not be stored: ") + error);
    Refuse(SayProject::StatusRecordUpdateFailed());
}

bool WAddUserProfile::RequestMails(const QString& address) {
    QList<SpecialMailTask> tasks;
    if (m_ui.CBSendProfileDataSystemMail->isChecked()) tasks << SpecialMailTask::ProfileMail;
    if (m_ui.CBSendWelcomeSystemMail->isChecked()) tasks << SpecialMailTask::WelcomeMailAllLists;
    // Nothing was asked for, so nothing can be missing: the settings are not looked at and no note
    // appears.
    if (tasks.isEmpty()) return true;
    // All or nothing: if self-service is off or a setting is missing, neither mail is requested,
    // and the caller tells the user. The profile is stored by then and stays so.
    if (!SelfServiceOn() || !MailSettingsComplete()) return false;
    // The queue serves them in this order: the profile data first.
    for (const SpecialMailTask task : std::as_const(tasks))
        if (TheMailRequester()) TheMailRequester()(task, {address});
    return true;
}

// Takes the same way as the window's own close button, so the question about unsaved input is
// asked in closeEvent for both.
void WAddUserProfile::BBCancel_Action(BevelButton* /*control*/) { close(); }

void WAddUserProfile::closeEvent(QCloseEvent* event) {
    // An add still waiting for the disk keeps the profile it wrote: the window closes as
    // saved once its end is told (at the quit the add goes on by itself).
    if (!AddWindowSave::Closes(this, event, m_commit, FlagUnsavedModifications && !FlagRecordSaved, m_closeWhenTold))
        return;
    // Emptied now because the deletion may come later: a call of instance in between has to make a
    // new window, not bring back the closed one.
    if (OpenWindow() == this) OpenWindow() = nullptr;
    event->accept();
}
