#include "pages/userprofiles/UserProfilesPage.h"
#include "database/AsideCommit.h"

#include "pages/FormSign.h"
#include "pages/PageServices.h"
#include "widgets/TaskMenus.h"
#include "pages/userprofiles/ProfileFormLabels.h"
#include "pages/userprofiles/ProfileListFollow.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileSearchPanel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "dataexchange/ImportRun.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WGenericDialogues.h"
#include "database/AsideRead.h"
#include "database/AsideSyncedTransaction.h"
#include "windowing/EventBinding.h"
#include "records/ListChoice.h"
#include "records/ListPrefetch.h"
#include "records/ListSubscriptionRun.h"
#include "records/ProfileSearch.h"
#include <QDateTime>
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "pages/WMainTexts.h"
#include "texts/SayProject.h"
#include <QHeaderView>
#include <QPointer>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <utility>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include "texts/Say1.h"
#include "texts/TextComposition.h"
#include "values/ValueForms.h"

namespace {
// How long after a first row changed by other work the list takes the changed rows in.
constexpr int kCatchUpAfterMs = 150;
}  // namespace

UserProfilesPage::UserProfilesPage(const UserProfilesPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : RecordPage(registry, dbStatus, parent), ui(controls), m_labels(new ProfileFormLabels(controls, [this] { ShowPageState(); }, this)),
      m_tasks(new ProfileTasks(*this, controls)),
      m_searchPanel(new ProfileSearchPanel(*this, controls)) {
    setObjectName(QStringLiteral("UserProfilesPage"));
    // The rows of the list live in a model of their own (100,000 profiles and more).
    ui.Tab3LBRecords->setModel(new ProfileListModel(ui.Tab3LBRecords));
    m_catchUp = new QTimer(this);
    m_catchUp->setObjectName(QStringLiteral("ListCatchUp"));
    m_catchUp->setSingleShot(true);
    m_catchUp->setInterval(kCatchUpAfterMs);
    connect(m_catchUp, &QTimer::timeout, this, [this] { (void)CatchUp(); });
    m_follow = new ProfileListFollow(
        ProfileListRow::Model(ui.Tab3LBRecords),
        [this](ProfileListFollowing::Followed followed) {
            // What it cannot take in has the list read anew aside, as after a long task.
            if (followed == ProfileListFollowing::Followed::ReadAnew) RefreshAside();
            else if (followed != ProfileListFollowing::Followed::Dropped) m_searchPanel->ShowListCount();
        },
        this);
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
    // The engine reports every profile row the page's connection changes; the list takes
    // them in a moment after the first, and before any answer from the held rows.
    App().DBUserProfiles.Marks().WatchRows(QStringLiteral("UserProfiles"), [timer = QPointer<QTimer>(m_catchUp)] {
        if (timer && !timer->isActive()) timer->start();
    });
    // What other connections and processes commit reaches the list a moment later.
    m_follow->Start();
    // The lists page counts a list's members from the profiles held here, while they hold.
    PageServices::SetHeldMemberCounter(
        [self = QPointer<UserProfilesPage>(this)](const QString& label) -> std::optional<PageServices::HeldListCounts> {
            if (!self || !self->HoldsEveryProfile()) return std::nullopt;
            const ProfileListModel* model = ProfileListRow::Model(self->ui.Tab3LBRecords);
            const std::optional<RecordQueries::MemberCounts> counts = model->KeptMemberCounts(label);
            if (!counts) return std::nullopt;
            return PageServices::HeldListCounts{*counts, qint64(model->HeldProfiles())};
        });
    return Page::Setup() + EventBinding::Bind(m_labels, Controls()) + EventBinding::Bind(m_tasks, Controls()) +
           EventBinding::Bind(m_searchPanel, Controls());
}

// ---- Profile list (the rows: pages/userprofiles/ProfileListRow) ----------------------------

// The add-subscriber dialog belongs to the subscriber dialogs; until they exist the button
// does nothing.
void UserProfilesPage::Tab3BBAddRecord_Action(BevelButton* /*control*/) { WAddUserProfile::instance()->ShowWindow(); }

void UserProfilesPage::Tab3BBDeleteRecords_Action(BevelButton* /*control*/) {
    // A cancelled or refused deletion leaves the form and its unsaved edits alone; a deletion
    // under way selects and shows the next row once its commit is on the disk
    // (ProfilesDeleted).
    if (DeleteUserProfileRecords() && CommandPutOff()) return;  // its line says to wait
    RenderFormState();
}

void UserProfilesPage::Tab3LBRecords_Open(ModelListbox* control) {
    ProfileListModel* model = ProfileListRow::Model(control);
    // A click on a heading sorts by that column, ascending first (the model says so); a
    // further click reverses.
    model->SetHeadings({WMainTexts::SayTab3LBRecords0(), SayProject::EMailAddress(), WMainTexts::SayTab3LBRecords2(),
                        WMainTexts::SayTab3LBRecords3(), WMainTexts::SayTab3LBRecords4()});
    QHeaderView* header = control->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    if (control->property("profileSortBound").toBool()) return;
    control->setProperty("profileSortBound", true);
    // A long list is ordered aside; meanwhile the heading shows its new arrow at once, the
    // busy pointer stands over the list and the status line says to wait, as for a search.
    connect(header, &QHeaderView::sortIndicatorChanged, model, [this, model, control](int column, Qt::SortOrder order) {
        if (column < 0 || column >= model->columnCount()) return;
        control->viewport()->setCursor(Qt::BusyCursor);
        model->SortAside(column, order);
        if (!model->SortingAside()) return;
        if (!m_sortNoticeShown) m_statusBeforeSort = ui.Tab3STStatus->text();
        m_sortNoticeShown = true;
        ui.Tab3STStatus->setText(SayProject::PleaseWaitDBAccess());
        control->horizontalHeader()->viewport()->update();
    });
    connect(model, &ProfileListModel::Sorted, control, [this, model, control] {
        if (model->SortingAside()) return;
        control->viewport()->unsetCursor();
        if (!m_sortNoticeShown) return;
        m_sortNoticeShown = false;
        // A text written meanwhile (a save, a search) stays.
        if (ui.Tab3STStatus->text() == SayProject::PleaseWaitDBAccess()) ui.Tab3STStatus->setText(m_statusBeforeSort);
    });
}

bool UserProfilesPage::Tab3LBRecords_CellBackgroundPaint(ModelListbox* control, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, control->columnWidth(column), control->rowHeight(row)), ProfileListRow::RowBackground(row));
    return false;
}

bool UserProfilesPage::Tab3LBRecords_CellTextPaint(ModelListbox* control, QPainter& g, int row, int column, int x, int /*y*/) {
    if (column != ProfileListRow::State) return false;
    const QRect cell(0, 0, control->columnWidth(column), control->rowHeight(row));
    g.setFont(control->font());
    g.setPen(ProfileListRow::QualityColour(RecordPages::CellTag(control, row, column).toInt()));
    g.drawText(cell.adjusted(x, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               g.fontMetrics().elidedText(RecordPages::CellText(control, row, column), Qt::ElideRight,
                                          cell.width() - x - 2));
    return true;
}

bool UserProfilesPage::Tab3LBRecords_CellClick(ModelListbox* /*control*/, int row, int /*column*/, int /*x*/, int /*y*/) {
    return LoadClickedRow(row, DBStatusKey::SelectedEntryTabUserProfiles);
}

bool UserProfilesPage::Tab3LBRecords_CompareRows(ModelListbox* control, int row1, int row2, int column, int& result) {
    if (column != ProfileListRow::State && column != ProfileListRow::Date) return false;
    result = ProfileListRow::Compare(column, RecordPages::CellTag(control, row1, column), QString(),
                                     RecordPages::CellTag(control, row2, column), QString());
    return true;
}

void UserProfilesPage::Tab3LBRecords_KeyUp(ModelListbox* control, const QString& key) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowPerformTaskUnsavedRecordHeadline())) return;
    if (IsDeleteKey(key)) {
        DeleteUserProfileRecords();
        return;
    }
    const QList<int> marked = MarkedRows();
    if (marked.size() > 1) {
        CleanTab3FormFields();
        return;
    }
    if (const int row = RecordPages::SelectedRow(control); row >= 0) {
        DBStatus().insert(QString::fromLatin1(DBStatusKey::SelectedEntryTabUserProfiles), row);
        ShowOrAwait(RowKey(row), DBStatusKey::SelectedEntryTabUserProfiles);
        return;
    }
    RenderFormState();
}

void UserProfilesPage::Tab3LBRecords_Change(ModelListbox* control) {
    const qsizetype selected = control->selectionModel()->selectedRows().size();
    if (selected > 1) CleanTab3FormFields();
    // A profile chosen whose show waits: the line says to wait.
    if (selected > 0 && AwaitedShowKey().isNull()) ShowEditHint();
}

void UserProfilesPage::ShowEditHint() {
    RecordPages::SetTextColour(ui.Tab3STStatus, QColor(22, 62, 255));
    ui.Tab3STStatus->setText(SayProject::StatusEditRecord());
}

void UserProfilesPage::ShowPageState() {
    RenderFormState();
    // A profile chosen whose show waits for a commit: the line says to wait.
    if (!AwaitedShowKey().isNull()) {
        ShowWaitNotice(ui.Tab3STStatus);
        return;
    }
    // A record chosen in the list and not edited: what the user can do, as after the click
    // that chose it.
    const bool unsaved = DBStatus().value(UnsavedFlag()).toBool();
    if (!unsaved && ui.Tab3TFRecordEMail->isEnabled() && RecordPages::SelectedRow(ui.Tab3LBRecords) >= 0)
        ShowEditHint();
}

void UserProfilesPage::Tab3LBRecords_MouseEnter(ModelListbox* control) {
    ProfileFormLabels::ShowHint(
        ui, control->rowCount() > 0 ? WMainTexts::SayInfoRecordListBox() : WMainTexts::SayInfoUsersListBoxEmpty());
}
// The hint goes; the line says the page's state again (a task may have ended meanwhile).
void UserProfilesPage::Tab3LBRecords_MouseExit(ModelListbox* /*control*/) { ShowPageState(); }

// ---- Form --------------------------------------------------------------------------------

void UserProfilesPage::RenderFormState() {
    FormSign::Apply(FormSign::Decide({ui.Tab3LBRecords->rowCount(), ui.Tab3TFRecordEMail->isEnabled(),
                                      DBStatus().value(UnsavedFlag()).toBool(),
                                      !ui.Tab3TFRecordEMail->text().isEmpty() &&
                                          ui.Tab3PMRecordLanguage->currentIndex() >= 0}),
                    ui.Tab3CSignForm, ui.Tab3STStatus, ui.Tab3BBUpdateRecord, ui.Tab3BBResetRecord);
}

void UserProfilesPage::Tab3CSignForm_Paint(Canvas* control, QPainter& g) { FormSign::Draw(g, FormSign::FillOf(control)); }

void UserProfilesPage::MarkChanged() {
    DBStatus().insert(UnsavedFlag(), true);
    RenderFormState();
}

bool UserProfilesPage::CleanTab3FormFields() {
    DropAwaitedShow();
    for (TextField* field : FormFields()) {
        const QSignalBlocker blocker(field);
        field->clear();
        field->setEnabled(false);
    }
    for (PopupMenu* popup : {ui.Tab3PMRecordLanguage, ui.Tab3PMRecordStatus}) {
        const QSignalBlocker blocker(popup);
        popup->setCurrentIndex(-1);
        popup->setEnabled(false);
    }
    {
        const QSignalBlocker blocker(ui.Tab3LBRecordLists);
        ui.Tab3LBRecordLists->clearSelection();
        ui.Tab3LBRecordLists->setEnabled(false);
    }
    m_shownLists.clear();
    m_shown.reset();
    DBStatus().insert(KeyField(), QString());
    DBStatus().insert(UnsavedFlag(), false);
    RenderFormState();
    return true;
}

namespace {
// Takes a typed or pasted ",", "|" or "'" out of the address; the caret keeps its index.
// As many of each as the stored address holds stay (an import can bring one), so
// editing such a profile never turns it silently into another address.
QString CleanAddressInput(const QString& text, const QString& stored, int& caret) {
    QString cleaned = text;
    for (const QChar c : {QChar(u','), QChar(u'|'), QChar(u'\'')}) {
        qsizetype excess = cleaned.count(c) - stored.count(c);
        // The newest ones stand before the caret; take those first, then what follows it.
        for (int i = std::min<int>(caret, int(cleaned.size())) - 1; i >= 0 && excess > 0; --i)
            if (cleaned[i] == c) {
                cleaned.remove(i, 1);
                --excess;
            }
        for (int i = 0; i < cleaned.size() && excess > 0;)
            if (cleaned[i] == c) {
                cleaned.remove(i, 1);
                --excess;
            } else {
                ++i;
            }
    }
    caret = std::min<int>(caret, int(cleaned.size()));
    return cleaned;
}
}  // namespace

void UserProfilesPage::Tab3TFRecordEMail_TextChange(TextField* control) {
    const QString text = control->text();
    int caret = control->hasSelectedText() ? control->selectionStart() : control->cursorPosition();
    const QString cleaned = CleanAddressInput(text, DBStatus().value(KeyField()).toString(), caret);
    if (cleaned != text) {
        const QSignalBlocker blocker(control);
        control->setText(cleaned);
        control->setCursorPosition(caret);
    }
    MarkChanged();
}
void UserProfilesPage::Tab3TFRecordSalutation_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordFirstName_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordLastName_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordCustom1_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordCustom2_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordCustom3_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordCustom4_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordCustom5_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3TFRecordCustom6_TextChange(TextField* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3PMRecordStatus_Change(PopupMenu* /*control*/) { MarkChanged(); }
void UserProfilesPage::Tab3PMRecordLanguage_Change(PopupMenu* /*control*/) { MarkChanged(); }
bool UserProfilesPage::Tab3LBRecordLists_CellClick(Listbox* /*control*/, int /*row*/, int /*column*/, int /*x*/, int /*y*/) {
    MarkChanged();
    return false;
}

void UserProfilesPage::Tab3BBUpdateRecord_Action(BevelButton* /*control*/) {
    SaveCommand({ui.Tab3BBUpdateRecord, ui.Tab3BBResetRecord, ui.Tab3STStatus, ui.Tab3CSignForm, ui.Tab3TFRecordEMail, true});
}

void UserProfilesPage::Tab3BBResetRecord_Action(BevelButton* /*control*/) { ReloadCommand(); }

// ---- Captions and help texts --------------------------------------------------------------

// ---- The list's rows and the changes told ----------------------------------------------

bool UserProfilesPage::CatchUp(qint64 toldFrom, qint64 toldTo) {
    Database& own = App().DBUserProfiles;
    if (AsideSyncedTransaction::ReadWaits(own)) {
        // An answer from the held rows catches up first anyway, once the worker is through.
        if (!m_catchUp->isActive()) m_catchUp->start();
        return false;
    }
    if (ListPrefetch::ProfilesAwaited()) {
        // Every profile is being read aside, and those rows replace the held ones: the rows
        // reported meanwhile are kept for them, to be read again as they are taken
        // (LoadList), since the read may have seen them before they changed.
        if (!m_catchUp->isActive()) m_catchUp->start();
        return false;
    }
    if (ListSubscriptionRun::AnyRunning() || ImportRun::AnyWriting()) {
        // A list task or a label's move rewrites every profile it reaches, one slice after
        // another, and an import writes its profiles one after another (one of them may
        // hold a field of megabytes, 138 ms of a processor to look up here), and no one
        // else writes the profiles meanwhile: its end reads the list anew, so its rows are
        // not read again here slice by slice (thousands a moment).
        if (!m_catchUp->isActive()) m_catchUp->start();
        return false;
    }
    ProfileListModel* model = ProfileListRow::Model(ui.Tab3LBRecords);
    // A worker gathers the rows' texts from the table shared with it for a moment: an edit
    // now would copy a million rows here. The catch-up comes a moment later, and after a
    // few tries at once whatever holds the table.
    constexpr int kPutOffAtMost = 10;
    if (model->TableShared() && m_catchUpsPutOff < kPutOffAtMost) {
        ++m_catchUpsPutOff;
        if (!m_catchUp->isActive()) m_catchUp->start();
        return false;
    }
    m_catchUpsPutOff = 0;
    model->CatchUp(own, toldFrom, toldTo);
    return true;
}

bool UserProfilesPage::HoldsEveryProfile() {
    Database& own = App().DBUserProfiles;
    return CatchUp() && ProfileListRow::Model(ui.Tab3LBRecords)->HoldsEveryProfile(own.Marks().Now());
}

void UserProfilesPage::ChangesTold() { (void)CatchUp(); }

void UserProfilesPage::ChangesTold(const Database::ChangeMark& before, qint64 toldTo) {
    (void)CatchUp(before.reported, toldTo);
}

Database::ChangeMark UserProfilesPage::ToldFrom() {
    Database& own = App().DBUserProfiles;
    // (A write the gate refuses fails on its own, with the refusal.)
    (void)own.ClearWay(true);
    return own.Marks().Now();
}

Database::ChangeMark UserProfilesPage::ReadAheadMark() {
    Database& own = App().DBUserProfiles;
    return own.InTransaction() ? Database::ChangeMark{} : own.Marks().Now();
}

// ---- Record list and form -------------------------------------------------------------

void UserProfilesPage::Tab3PMRecordStatus_Open(PopupMenu* control) {
    const QSignalBlocker blocker(control);
    control->clear();
    control->addItems({SayProject::UserProfileStatusActive(), SayProject::UserProfileStatusDisabled(),
                       SayProject::UserProfileStatusBlocked()});
    control->setCurrentIndex(-1);
}

QString UserProfilesPage::RowKey(int row) const { return ProfileListRow::Model(ui.Tab3LBRecords)->Address(row); }
int UserProfilesPage::RowOfKey(const QString& key) const { return ProfileListRow::Model(ui.Tab3LBRecords)->RowOf(key); }
QString UserProfilesPage::KeyField() const { return QString::fromLatin1(DBStatusKey::DBKeyFieldTabUserProfiles); }
QString UserProfilesPage::UnsavedFlag() const {
    return QString::fromLatin1(DBStatusKey::UnsavedActionsTabUserProfiles);
}

QList<TextField*> UserProfilesPage::FormFields() const {
    return {ui.Tab3TFRecordEMail,   ui.Tab3TFRecordSalutation, ui.Tab3TFRecordFirstName, ui.Tab3TFRecordLastName,
            ui.Tab3TFRecordCustom1, ui.Tab3TFRecordCustom2,    ui.Tab3TFRecordCustom3,   ui.Tab3TFRecordCustom4,
            ui.Tab3TFRecordCustom5, ui.Tab3TFRecordCustom6};
}

QSet<QString> UserProfilesPage::ChosenLists() const {
    QSet<QString> chosen;
    for (const QModelIndex& index : ui.Tab3LBRecordLists->selectionModel()->selectedRows())
        chosen.insert(RecordPages::CellText(ui.Tab3LBRecordLists, index.row(), 0));
    return chosen;
}

void UserProfilesPage::ShowSubscribedLists(const QString& subscriptions) {
    // Exactly the lists with a subscription in state OK are chosen.
    QSet<QString> subscribed;
    for (const ValueForms::SubscriptionEntry& entry : ValueForms::ParseSubscriptions(subscriptions))
        if (entry.state == QLatin1String(ValueForms::kStateOk)) subscribed.insert(entry.label);
    Listbox* lists = ui.Tab3LBRecordLists;
    {
        const QSignalBlocker blocker(lists);
        lists->clearSelection();
        for (int row = 0; row < lists->rowCount(); ++row)
            if (subscribed.contains(RecordPages::CellText(lists, row, 0)))
                lists->selectionModel()->select(lists->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A list of an entry that has no row is not shown, and a save leaves its entry alone.
    m_shownLists = ChosenLists();
}

void UserProfilesPage::WriteResetStatus() {
    RecordPage::WriteResetStatus();
    RenderFormState();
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
    m_shownLists.clear();
    m_shown.reset();
    {
        const QSignalBlocker blocker(ui.Tab3PMRecordLanguage);
        ui.Tab3PMRecordLanguage->setCurrentIndex(-1);
        ui.Tab3PMRecordLanguage->setEnabled(false);
    }
    const QSignalBlocker blocker(ui.Tab3PMRecordStatus);
    ui.Tab3PMRecordStatus->setCurrentIndex(-1);
    ui.Tab3PMRecordStatus->setEnabled(false);
}

void UserProfilesPage::FollowLabels(const RecordPages::LabelsChanged& change) {
    using Table = RecordPages::LabelsChanged::Table;
    if (change.MovesChoice(Table::Languages)) {
        RecordPages::FollowLabel(ui.Tab3PMRecordLanguage, change.from, change.to);
        // The stored language moved as well: a language the user left stays left.
        if (m_shown && m_shown->language == change.from) m_shown->language = change.to;
    }
    if (change.Moved(Table::Lists)) {
        // The stored subscriptions moved; what the form shows as stored moves with them,
        // and the user's edit of the choice stays an edit.
        const ListChoice::Choice followed = ListChoice::Followed(
            {m_shownLists, ChosenLists()}, change.from, change.to, change.move == RecordPages::LabelsChanged::Move::Copy);
        m_shownLists = followed.shown;
        RecordPages::FollowLabel(ui.Tab3LBRecordLists, change, followed.chosen);
        if (m_shown) m_shown->movedLists << change.from << change.to;
    }
    // An open Add Subscriber window offers what the files hold now.
    const bool renamed = change.MovesChoice(change.table);
    if (change.table == Table::Languages)
        WAddUserProfile::ChoicesChanged(WAddUserProfile::Choices::Languages, renamed ? change.from : QString(), change.to);
    else if (change.table == Table::Lists)
        // A merge emptied its list into the other: a choice of it follows its members.
        WAddUserProfile::ChoicesChanged(
            WAddUserProfile::Choices::Lists,
            renamed || (change.Moved(Table::Lists) && change.move == RecordPages::LabelsChanged::Move::Merge)
                ? change.from
                : QString(),
            change.to);
}

bool UserProfilesPage::ReloadChoices(bool keepChosen, QString* error) {
    QStringList lists, languages;
    bool profiles = false;
    const bool ok = RecordQueries::LoadLabels(App().DBMailingLists, QStringLiteral("Lists"), lists, error) &&
                    RecordQueries::LoadLabels(App().DBMailingLanguages, QStringLiteral("Languages"), languages, error) &&
                    RecordQueries::HasRows(App().DBUserProfiles, QStringLiteral("UserProfiles"), profiles, error);
    // The lists chosen in the form (the user's edit) stay chosen when they still exist.
    const QSet<QString> chosenLists = keepChosen ? ChosenLists() : QSet<QString>();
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
        ui.Tab3PMFilterTarget->setEnabled(profiles);
        ui.Tab3PMFilterOperator->setEnabled(profiles);
    }
    return ok;
}

bool UserProfilesPage::ListBeingRead(std::function<void()> arrived) {
    if (ListPrefetch::ProfilesBeingRead(this, arrived)) return true;
    if (ListPrefetch::ProfilesHold(App().DBUserProfiles)) return false;
    // No rows read ahead that can be taken (none read, or the read began within a
    // transaction of the page's connection, or that connection changed rows it cannot
    // read again since): the list is read aside anew, whatever its length, rather than on
    // the window's thread, its search kept as it was asked for.
    const Database& own = App().DBUserProfiles;
    if (!own.IsOpen()) return false;
    ListPrefetch::StartProfiles(own.DatabaseFile(), App().DatabaseKey, ReadAheadMark());
    return ListPrefetch::ProfilesBeingRead(this, std::move(arrived));
}

// A scan of every profile on the window's thread stops it in proportion to the file, and
// a list that is short now may be long a moment later (an import, another process).
bool UserProfilesPage::ListReadAsideOnly() const { return true; }

bool UserProfilesPage::StartListRead() {
    const Database& own = App().DBUserProfiles;
    if (!own.IsOpen()) return false;
    ListPrefetch::StartProfiles(own.DatabaseFile(), App().DatabaseKey, ReadAheadMark());
    // The refresh after a task that changed many rows: the list keeps its search.
    m_keepSearch = true;
    return true;
}

RecordPage::FormKeeping UserProfilesPage::KeepListState() const {
    // A filtered list stays filtered: "Show all" and "Search" keep their state.
    return {{ui.Tab3BBFilterSearch, ui.Tab3BBFilterSearch->isEnabled()},
            {ui.Tab3BBFilterReset, ui.Tab3BBFilterReset->isEnabled()}};
}

bool UserProfilesPage::ListReadOutstanding() const { return ListPrefetch::ProfilesAwaited(); }

void UserProfilesPage::ListAwaited() {
    ui.Tab3STDBContents->clear();
    ui.Tab3STStatus->setText(SayProject::PleaseWaitDBAccess());
}

bool UserProfilesPage::LoadList(QString* error) {
    QVector<ProfileTable::Row> rows;
    Database& own = App().DBUserProfiles;
    Database::ChangeMark seen;
    ProfileChangeLog::Position logAt;
    if (!ListPrefetch::TakeProfiles(own, rows, seen, &logAt)) {
        // The read aside failed (or the file is closed): the list is never read on the
        // window's thread instead; the next refresh reads it aside again.
        (void)own.Marks().TakeRowChanges();
        if (error) *error = QStringLiteral("the profile list could not be read");
        return false;
    }
    // The rows reported changed before the read began are in its rows; those reported since
    // (a send's quality batch, kept while the read ran: CatchUp) are read again as the rows
    // are taken (the refresh waited for them: ListBeingRead).
    ProfileListRow::FillEvery(ui.Tab3LBRecords, ui.Tab3STDBContents, std::move(rows), seen, logAt, &own);
    // A refresh after a task keeps the search the list showed, its result read anew; any
    // other refresh shows every profile.
    m_searchPanel->FollowListRead(std::exchange(m_keepSearch, false));
    RenderFormState();
    return true;
}

QList<const Database*> UserProfilesPage::ShowReads() const { return {&App().DBUserProfiles}; }
QList<const Database*> UserProfilesPage::RefreshReads() const {
    return {&App().DBUserProfiles, &App().DBMailingLists, &App().DBMailingLanguages};
}

bool UserProfilesPage::ShowRecord(const QString& key) {
    DatabaseRow record;
    bool found = false;
    QString error;
    if (!RecordQueries::ReadRecord(App().DBUserProfiles, QStringLiteral("UserProfiles"), QStringLiteral("EMailAddress"),
                                   key, record, found, &error))
        return ShowFailed(error);
    if (!found) {
        if (key.isEmpty()) return ShowFailed(QStringLiteral("no profile with the given key"));
        // Deleted by another connection or process since the list was read: its row goes at
        // once, and the list follows the file a moment later.
        if (const int row = RowOfKey(key); row >= 0) {
            const QSignalBlocker blocker(ui.Tab3LBRecords);
            ui.Tab3LBRecords->model()->removeRow(row);
            m_searchPanel->ShowListCount();
        }
        m_follow->LookNow();
        return ShowGone(ui.Tab3STStatus);
    }

    const QList<TextField*> fields = FormFields();
    for (TextField* field : fields) field->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Tab3LBRecordLists, ui.Tab3PMRecordLanguage,
                                                      ui.Tab3PMRecordStatus, ui.Tab3BBDeleteRecords, ui.Tab3BBTasks,
                                                      ui.Tab3PMFilterTarget, ui.Tab3PMFilterOperator})
        w->setEnabled(true);
    QStringList texts;
    for (const QString& column : RecordWrites::ProfileTextColumns()) texts << record.Text(column);
    FillForm(texts, record.Text(QStringLiteral("Language")), record.Text(QStringLiteral("ProfileStatus")),
             record.Text(QStringLiteral("SubscribedLists")));
    DBStatus().insert(KeyField(), record.Text(QStringLiteral("EMailAddress")));
    DBStatus().insert(UnsavedFlag(), false);
    RenderFormState();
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
    // A profile without a language is in no mailing's selection.
    if (ui.Tab3PMRecordLanguage->currentIndex() < 0 || ui.Tab3PMRecordLanguage->currentText().isEmpty()) {
        Refuse(ui.Tab3STStatus, SayProject::StatusRequiredFieldMissing());
        return SaveOutcome::Refused;
    }
    ShowWaitNotice(ui.Tab3STStatus);
    values.salutation = ui.Tab3TFRecordSalutation->text();
    values.firstName = ui.Tab3TFRecordFirstName->text();
    values.lastName = ui.Tab3TFRecordLastName->text();
    values.customFields = {ui.Tab3TFRecordCustom1->text(), ui.Tab3TFRecordCustom2->text(), ui.Tab3TFRecordCustom3->text(),
                           ui.Tab3TFRecordCustom4->text(), ui.Tab3TFRecordCustom5->text(), ui.Tab3TFRecordCustom6->text()};
    values.language = ui.Tab3PMRecordLanguage->currentText();
    // The user's edit of the lists goes onto the subscriptions as they are stored now.
    values.shownLists = m_shownLists.values();
    values.selectedLists = ChosenLists().values();
    std::sort(values.shownLists.begin(), values.shownLists.end());
    std::sort(values.selectedLists.begin(), values.selectedLists.end());
    values.statusRow = ui.Tab3PMRecordStatus->currentIndex();
    // Only what the user changed is written: what another task stored meanwhile stays.
    values.shown = m_shown;
    // Written now, committed by a worker: the window waits for no disk, and the success text
    // comes once the commit and its folder are on the disk.
    // The callback's copy is taken when the commit ends, after the write has filled it.
    const auto written = std::make_shared<RecordWrites::WrittenProfile>();
    RecordWrites::Outcome outcome = RecordWrites::Outcome::Failed;
    const auto write = [&] {
        outcome = RecordWrites::WriteProfile(App().DBUserProfiles, key, values, *written, &error);
        return outcome == RecordWrites::Outcome::Written;
    };
    QString failure;
    const AsideCommit* commit = AsideCommit::Start(
        App().DBUserProfiles, write,
        [this, key, written, saveTime = values.saveTime, shown = m_shown, shownLists = m_shownLists](
            bool committed, const QString& why) {
            // A failed commit leaves the file as the form found it: the form's entries are
            // measured against that again when they are saved again.
            if (!committed && DBStatus().value(KeyField()).toString() == written->texts.value(0)) {
                m_shown = shown;
                m_shownLists = shownLists;
            }
            SaveCommitted(key, *written, saveTime, committed, why);
        },
        this, &failure);
    if (!commit) {
        // The begin or the commit's start failed, or the write did (its own error).
        if (outcome == RecordWrites::Outcome::Written || error.isEmpty()) error = failure;
        return NotWritten(outcome == RecordWrites::Outcome::Gone ? outcome : RecordWrites::Outcome::Failed,
                          QStringLiteral("Save profile"), error);
    }
    // The form shows what was written, changes of other tasks included.
    FillForm(written->texts, written->language, written->status, written->subscriptions);
    return SaveOutcome::Committing;
}

void UserProfilesPage::SaveCommitted(const QString& key, const RecordWrites::WrittenProfile& written,
                                     const QString& saveTime, bool committed, const QString& failure) {
    if (!committed) {
        RecordPages::LogFailure(QStringLiteral("Save profile"), failure);
        // The profile is still stored under the address it had: the next Save looks for it there.
        SaveEnded(false, written.texts.value(0), key);
        return;
    }
    ModelListbox* list = ui.Tab3LBRecords;
    const int row = RowOfKey(key);
    if (row >= 0) {
        ProfileListRow::SetRow(list, row,
                               RecordQueries::BuildProfileRow(written.texts.value(0), written.texts.value(2),
                                                              written.texts.value(3), written.subscriptions,
                                                              written.status, written.quality, saveTime));
        (void)ProfileListRow::PlaceAsChosen(list, row);
        // The highlight is on the profile the form shows now: the saved one, or one chosen
        // meanwhile (a deletion goes by the highlight).
        SelectChosenRow(DBStatusKey::SelectedEntryTabUserProfiles);
        ChangesTold();  // the held row is the stored one
    }
    SaveEnded(true, written.texts.value(0));
    if (!written.overridden.isEmpty()) TellOverridden(written.overridden);
}

void UserProfilesPage::FillForm(const QStringList& texts, const QString& language, const QString& status,
                                const QString& subscriptions) {
    const QList<TextField*> fields = FormFields();
    for (int i = 0; i < fields.size(); ++i) {
        const QSignalBlocker blocker(fields[i]);
        fields[i]->setText(texts.value(i));
        fields[i]->setCursorPosition(0);
    }
    ShowSubscribedLists(subscriptions);
    RecordPages::ChoosePopupEntry(ui.Tab3PMRecordLanguage, language);
    const int statusRow = status == u"OK" ? 0 : status == u"DISABLED" ? 1 : status == u"BLOCKED" ? 2 : -1;
    {
        const QSignalBlocker blocker(ui.Tab3PMRecordStatus);
        ui.Tab3PMRecordStatus->setCurrentIndex(statusRow);
    }
    m_shown = RecordWrites::ShownProfile{texts, language, statusRow, status, subscriptions, {}};
}

void UserProfilesPage::TellOverridden(const QStringList& columns) {
    // The fields by the captions the form gives them.
    const QList<std::pair<QString, Label*>> captions = {
        {QStringLiteral("EMailAddress"), ui.Tab3STRecordEMail},   {QStringLiteral("Salutation"), ui.Tab3STRecordSalutation},
        {QStringLiteral("FirstName"), ui.Tab3STRecordFirstName},  {QStringLiteral("LastName"), ui.Tab3STRecordLastName},
        {QStringLiteral("CustomField1"), ui.Tab3STRecordCustom1}, {QStringLiteral("CustomField2"), ui.Tab3STRecordCustom2},
        {QStringLiteral("CustomField3"), ui.Tab3STRecordCustom3}, {QStringLiteral("CustomField4"), ui.Tab3STRecordCustom4},
        {QStringLiteral("CustomField5"), ui.Tab3STRecordCustom5}, {QStringLiteral("CustomField6"), ui.Tab3STRecordCustom6},
        {QStringLiteral("SubscribedLists"), ui.Tab3STRecordLists}, {QStringLiteral("Language"), ui.Tab3STRecordLanguage},
        {QStringLiteral("ProfileStatus"), ui.Tab3STRecordStatus}};
    QStringList fields;
    for (const auto& [column, label] : captions)
        if (columns.contains(column)) fields << label->text();
    // Shown once the save has ended, over the form that shows what was written.
    QMetaObject::invokeMethod(this, [this, fields] {
        WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()), SayChangedMeanwhileHeadline(),
                                                      SayChangedMeanwhileMessage().arg(fields.join(QStringLiteral(", "))),
                                                      Say1::Okay());
    }, Qt::QueuedConnection);
}

void UserProfilesPage::AddProfileRow(const RecordQueries::ProfileRow& profile) {
    ModelListbox* list = ui.Tab3LBRecords;
    // The list may have taken the row in already, once the add's commit was on the disk.
    if (RowOfKey(profile.stored.address) < 0) {
        // Its rowid keeps the held rows in the file's order.
        bool ok = false;
        const qint64 rowid = App().DBUserProfiles
                                 .SelectValue(QStringLiteral("SELECT rowid FROM UserProfiles WHERE EMailAddress = ?"),
                                              {profile.stored.address}, &ok)
                                 .toLongLong();
        // The selection follows its rows through the sort.
        const QSignalBlocker blocker(list);
        ProfileListRow::PlaceAsChosen(list, ProfileListRow::Model(list)->AppendRow(profile, ok ? rowid : 0));
    }
    ChangesTold();
    m_searchPanel->ShowListCount();
}

bool UserProfilesPage::DeleteUserProfileRecords() {
    const QList<int> marked = MarkedRows();
    if (marked.isEmpty()) return false;
    // An earlier commit still on its way: the deletion follows it, the form answering meanwhile.
    if (PutOff([this] { (void)DeleteUserProfileRecords(); })) return true;
    // Background work that writes profiles keeps them.
    if (RefusedAsBusy()) return false;
    const bool showAll = ui.Tab3BBFilterReset->isEnabled();
    if (!Ask(SayProject::WindowDeleteUserProfilesHeadline(), SayProject::WindowDeleteUserProfilesMessage(),
             Say1::Delete(), Say1::Cancel()))
        return false;
    QStringList addresses;
    for (int row : marked) addresses << RowKey(row);
    const Database::ChangeMark before = ToldFrom();
    // Written now, committed by a worker: the list follows once the commit is on the disk.
    const auto ended = [this, addresses, before, noted = marked.constLast(), showAll,
                        chosen = ChosenKey()](bool committed) {
        if (!committed) return;
        ProfilesDeleted(addresses, before, noted, chosen);
        ui.Tab3BBFilterReset->setEnabled(showAll);
    };
    return CommitDeletion(
        App().DBUserProfiles, QStringLiteral("Delete profiles"), ui.Tab3STStatus,
        [&] { return RecordWrites::DeleteProfileRows(App().DBUserProfiles, addresses); }, ended);
}

void UserProfilesPage::ProfilesDeleted(const QStringList& addresses, const Database::ChangeMark& before, int noted,
                                       const QString& chosenBefore) {
    // The rows go in one pass, however many (the list is not read again); a row the list
    // took in meanwhile as gone is gone already.
    QList<int> rows = ProfileListRow::Model(ui.Tab3LBRecords)->RowsOf(addresses).values();
    std::sort(rows.begin(), rows.end());
    {
        const QSignalBlocker blocker(ui.Tab3LBRecords);
        ProfileListRow::Model(ui.Tab3LBRecords)->RemoveRowsAt(rows);
    }
    ChangesTold(before);
    m_searchPanel->ShowListCount();
    // The line says so while the form follows the deletion, not over a profile chosen since.
    const bool follows = FollowsDeletion(addresses, chosenBefore);
    SelectAfterDeletion(noted, DBStatusKey::SelectedEntryTabUserProfiles, follows);
    ui.Tab3CSignForm->update();
    if (follows) ui.Tab3STStatus->setText(SayProject::StatusProfilesDeleted());
}

void UserProfilesPage::AfterRefresh() {
    // The refresh after a task left the form as it was or showed the kept record anew: the
    // line says so, whatever a hint or the wait notice wrote into it before.
    ShowPageState();
    m_searchPanel->RunAgainAfterRefresh();
}
