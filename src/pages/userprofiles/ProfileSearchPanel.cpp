#include "pages/userprofiles/ProfileSearchPanel.h"

#include "dialogs/WGenericDialogues.h"
#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "database/AsideRead.h"
#include "records/ListPrefetch.h"
#include "settings/AppState.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QSignalBlocker>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>

namespace UserProfilesPageTexts {
// The count under a search's or filter's result: the rows found, not the file's.
ONDR_SAY(UserProfilesPage, SayRecordFound, "record found.")
ONDR_SAY(UserProfilesPage, SayRecordsFound, "records found.")
}  // namespace UserProfilesPageTexts

ProfileSearchPanel::ProfileSearchPanel(UserProfilesPage& page, const UserProfilesPageControls& controls)
    : QObject(&page), m_page(page), ui(controls) {}

void ProfileSearchPanel::FollowListRead(bool keep) {
    if (keep) KeepSearch();
    else m_search.reset();
    ShowSearchButtons();
}

void ProfileSearchPanel::Tab3BBFilterActions_Open(BevelButton* control) {
    // A menu of choices: each row carries its filter.
    using Filter = ProfileSearch::Filter;
    TaskMenus::Fill(control, QList<TaskMenus::Row<Filter>>{
                                 {Filter::AddedLast30Days, WMainTexts::SayTab3BBFilterPredefinedMenu1()},
                                 {Filter::PendingOptIn, WMainTexts::SayTab3BBFilterPredefinedMenu2()},
                                 {Filter::PendingOptOut, WMainTexts::SayTab3BBFilterPredefinedMenu3()},
                                 {Filter::WithoutSubscriptions, WMainTexts::SayTab3BBFilterPredefinedMenu4()},
                                 {Filter::DisabledOrBlocked, WMainTexts::SayTab3BBFilterPredefinedMenu5()}});
}

// ---- Filter and search --------------------------------------------------------------------

namespace {
QString ComparisonText(ProfileSearch::Comparison comparison) {
    using C = ProfileSearch::Comparison;
    switch (comparison) {
    case C::Contains: return Say1::CompareContains();
    case C::DoesNotContain: return Say1::CompareDoesNotContain();
    case C::IsEqualTo: return Say1::CompareIsEqualTo();
    case C::BeginsWith: return Say1::CompareBeginsWith();
    case C::EndsWith: return Say1::CompareEndsWith();
    case C::GreaterThan: return Say1::CompareGreaterThan();
    case C::LessThan: return Say1::CompareLessThan();
    }
    return QString();
}
}  // namespace

bool ProfileSearchPanel::ConfirmAndClean() {
    if (!m_page.ConfirmLeavingUnsaved(SayProject::WindowPerformTaskUnsavedRecordHeadline())) return false;
    m_page.CleanTab3FormFields();
    return true;
}

void ProfileSearchPanel::Tab3PMFilterTarget_Change(PopupMenu* control) {
    const QSignalBlocker blocker(ui.Tab3PMFilterOperator);
    ui.Tab3PMFilterOperator->clear();
    for (ProfileSearch::Comparison comparison : ProfileSearch::ComparisonsOf(control->currentIndex()))
        ui.Tab3PMFilterOperator->addItem(ComparisonText(comparison));
    ui.Tab3PMFilterOperator->setCurrentIndex(0);
}

void ProfileSearchPanel::Tab3TFFilterSearch_TextChange(TextField* control) {
    // The text is searched as typed, apostrophes included ("O'Brien"): it is a bound value.
    ui.Tab3BBFilterSearch->setEnabled(!control->text().isEmpty());
}

bool ProfileSearchPanel::Tab3TFFilterSearch_KeyDown(TextField* control, const QString& key) {
    if (key != QString(QChar(13)) || control->text().isEmpty()) return false;
    if (ConfirmAndClean()) SearchUserProfiles();
    return true;
}

void ProfileSearchPanel::Tab3BBFilterSearch_Action(BevelButton* /*control*/) {
    if (ConfirmAndClean()) SearchUserProfiles();
}

void ProfileSearchPanel::SearchUserProfiles() {
    ui.Tab3STStatus->setText(SayProject::PleaseWaitDBAccess());
    ui.Tab3STStatus->repaint();
    ui.Tab3BBFilterSearch->setEnabled(false);
    ui.Tab3BBFilterSearch->repaint();
    // The comparison is recognised by its text, as the pop-up shows it.
    const QString chosen = ui.Tab3PMFilterOperator->currentText();
    const int field = ui.Tab3PMFilterTarget->currentIndex();
    ProfileSearch::Comparison comparison = ProfileSearch::Comparison::Contains;
    for (ProfileSearch::Comparison c : ProfileSearch::ComparisonsOf(field))
        if (ComparisonText(c) == chosen) comparison = c;
    ShowQueryResult(ProfileSearch::SearchQuery(field, comparison, ui.Tab3TFFilterSearch->text()),
                    ui.Tab3BBFilterSearch);
}

void ProfileSearchPanel::Tab3BBFilterActions_Action(BevelButton* control, QAction* item) {
    const auto filter = TaskMenus::IdOf<ProfileSearch::Filter>(item);
    if (!filter) return;
    if (!ConfirmAndClean()) return;
    ui.Tab3STStatus->setText(SayProject::PleaseWaitDBAccess());
    ui.Tab3STStatus->repaint();
    control->setEnabled(false);
    control->repaint();
    ShowQueryResult(ProfileSearch::FilterQuery(*filter, QDateTime::currentDateTime()), control);
}

// What a search or filter read aside: its rows, and the number of all profiles when none
// matched (whether "Show all" applies).
struct ProfileSearchPanel::Found {
    QVector<RecordQueries::ListedProfile> rows;
    // The same rows as the list's table holds them, made by the worker that read them: a
    // result of a million rows is a pause of its own to make on the window's thread.
    QVector<ProfileTable::Row> table;
    bool failed = false;  // the query failed: the list stays
    qint64 all = 0;       // -1 when the count failed
    QString error;
    bool datedByAddition = false;  // a filter's rows
    int shown = 0;                 // the rows the list shows already (answered from held rows)
};

void ProfileSearchPanel::ShowQueryResult(const ProfileSearch::Query& query, BevelButton* started, bool again) {
    const int round = ++m_listRound;
    if (m_page.HoldsEveryProfile() && ProfileTable::Answers(query)) {
        // Every profile is held as the file holds it: the answer comes from the rows, in the
        // file's order, through the event loop as a read's would.
        QMetaObject::invokeMethod(this, [this, round, query, started, again] {
            if (round != m_listRound) return;  // a later search has its own
            if (!m_page.HoldsEveryProfile()) return ShowQueryResult(query, started, again);
            ProfileListModel* model = ProfileListRow::Model(ui.Tab3LBRecords);
            Found found;
            {
                const QSignalBlocker blocker(ui.Tab3LBRecords);
                found.shown = model->ShowMatching(query);
            }
            found.all = model->HeldProfiles();
            ShowFound(std::move(found), query, started, again);
        }, Qt::QueuedConnection);
        return;
    }
    // The query reads every profile: it runs aside while the window answers, the wait
    // notice and the disabled button standing. The end of the table, which splits the read
    // into stretches, is read aside too: on the page's connection it would wait for the
    // disk while a worker's commit of the file (an import's, a send's) is in the engine.
    AsideRead::Start<qint64>(
        App().DBUserProfiles, this,
        [](Database& profiles) -> std::optional<qint64> { return ProfileSearch::TableEnd(profiles); },
        [this, round, query, started, again](std::optional<qint64> end) {
            if (round != m_listRound) return;  // a later search has its own
            ReadInStretches(query, end.value_or(-1), started, again);
        },
        AsideRead::kUserReadHeldFileWaits);
}

void ProfileSearchPanel::ReadInStretches(const ProfileSearch::Query& query, qint64 tableEnd, BevelButton* started,
                                         bool again) {
    const int round = m_listRound;
    // A long table is read in stretches side by side, each on a connection of its own, and
    // their rows are put one after another.
    const QVector<ProfileSearch::Part> parts =
        ProfileSearch::Parts(query, tableEnd, std::max(1, QThread::idealThreadCount() / 2));
    struct Gathered {
        QVector<std::optional<Found>> parts;
        qsizetype left = 0;
    };
    auto gathered = std::make_shared<Gathered>();
    gathered->parts.resize(parts.size());
    gathered->left = parts.size();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        AsideRead::Start<Found>(
            App().DBUserProfiles, this,
            [part = parts.at(i)](Database& profiles) -> std::optional<Found> {
                Found found;
                found.datedByAddition = part.query.isFilter;
                if (!part.query.matchesNothing && !ProfileSearch::Run(profiles, part.query, found.rows, &found.error)) {
                    found.failed = true;
                    return found;
                }
                found.table.reserve(found.rows.size());
                for (const RecordQueries::ListedProfile& p : std::as_const(found.rows))
                    found.table.append(ProfileTable::Row(p, found.datedByAddition ? p.date : QString()));
                bool ok = false;
                if (found.rows.isEmpty())
                    found.all = profiles.SelectValue(part.count.sql, part.count.params, &ok).toLongLong();
                if (found.rows.isEmpty() && !ok) {
                    found.all = -1;  // the count failed: logged, the search itself stands
                    found.error = profiles.ErrorMessage();
                }
                return found;
            },
            [this, round, query, started, again, gathered, i, isFilter = query.isFilter](std::optional<Found> found) {
                gathered->parts[i] = std::move(found);
                if (--gathered->left > 0 || round != m_listRound) return;  // a later search has its own
                // The parts are put one after another on a worker: a result of a few hundred
                // thousand rows is moved row by row, tens of milliseconds of a processor.
                auto* watcher = new QFutureWatcher<Found>(this);
                connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, round, query, started, again] {
                    watcher->deleteLater();
                    Found whole = watcher->future().takeResult();
                    if (round == m_listRound) return ShowFound(std::move(whole), query, started, again);
                    // A later search has its own: these rows are freed aside as well.
                    (void)QtConcurrent::run([whole = std::move(whole)]() mutable { whole = {}; });
                });
                watcher->setFuture(QtConcurrent::run([parts = std::exchange(gathered->parts, {}), isFilter]() mutable {
                    return Joined(std::move(parts), isFilter);
                }));
            },
            AsideRead::kUserReadHeldFileWaits);
    }
}

ProfileSearchPanel::Found ProfileSearchPanel::Joined(QVector<std::optional<Found>> parts, bool isFilter) {
    Found whole;
    whole.datedByAddition = isFilter;
    qsizetype rows = 0;
    for (std::optional<Found>& piece : parts) {
        if (!piece) piece = Found{{}, {}, true, 0, QStringLiteral("the profiles could not be opened"), isFilter, 0};
        if (piece->failed) return std::move(*piece);
        rows += piece->rows.size();
    }
    whole.rows.reserve(rows);
    whole.table.reserve(rows);
    for (std::optional<Found>& piece : parts) {
        whole.rows.append(std::move(piece->rows));
        whole.table.append(std::move(piece->table));
        if (whole.all >= 0) whole.all = piece->all < 0 ? -1 : whole.all + piece->all;
        if (piece->all < 0) whole.error = piece->error;
    }
    return whole;
}

void ProfileSearchPanel::ShowFound(Found&& found, const ProfileSearch::Query& query, BevelButton* started, bool again) {
    if (again) {
        // The search the list showed, run anew after a task: a result that failed, matches
        // nothing or leaves out the open record ends the search; the list, read anew by the
        // refresh, shows every profile, and the open record stays.
        const QString open = m_page.DBStatus().value(m_page.KeyField()).toString();
        const bool holdsOpen = open.isEmpty() ||
                               (found.shown > 0 ? m_page.RowOfKey(open) >= 0
                                                : std::any_of(found.rows.cbegin(), found.rows.cend(),
                                                              [&open](const RecordQueries::ListedProfile& row) {
                                                                  return row.address == open;
                                                              }));
        if (found.failed) RecordPages::LogFailure(QStringLiteral("Search profiles"), found.error);
        if (found.failed || (found.rows.isEmpty() && found.shown == 0) || !holdsOpen) {
            EndSearch();
            m_page.RenderFormState();
            return;
        }
    }
    if (found.failed) {
        // The list stays as it was.
        RecordPages::LogFailure(QStringLiteral("Search profiles"), found.error);
        started->setEnabled(true);
        m_page.RenderFormState();
        m_page.Refuse(ui.Tab3STStatus, SayProject::StatusRecordUpdateFailed());
        Q_EMIT m_page.SearchDone(false);
        return;
    }
    if (found.rows.isEmpty() && found.shown == 0) {
        if (found.all < 0) RecordPages::LogFailure(QStringLiteral("Search profiles"), found.error);
        ui.Tab3LBRecords->clearSelection();
        // The search has ended: the page says so while its note is open.
        started->setEnabled(true);
        ui.Tab3BBFilterReset->setEnabled(std::max<qint64>(found.all, 0) != ui.Tab3LBRecords->rowCount());
        m_page.RenderFormState();
        ui.Tab3STStatus->setText(SayProject::StatusSelectRecord());
        WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(m_page.parent()),
                                                      SayProject::WindowNotificationSearchHeadline(),
                                                      SayProject::WindowNotificationNoRecordsFoundMessage(),
                                                      Say1::Okay());
        Q_EMIT m_page.SearchDone(false);
        return;
    }
    if (found.shown > 0) ProfileListRow::Shown(ui.Tab3LBRecords, ui.Tab3STDBContents);
    else {
        (void)m_page.CatchUp();
        ProfileListRow::Fill(ui.Tab3LBRecords, ui.Tab3STDBContents, std::move(found.rows), found.datedByAddition,
                             App().DBUserProfiles.Marks().Now(), std::move(found.table));
    }
    ShowFoundCount();
    m_search = ShownSearch{query, started};
    if (again) SelectShownRecord();
    started->setEnabled(started != ui.Tab3BBFilterSearch || !ui.Tab3TFFilterSearch->text().isEmpty());
    ui.Tab3BBFilterReset->setEnabled(true);
    m_page.RenderFormState();
    RecordPages::SetTextColour(ui.Tab3STStatus, QColor(22, 62, 255));
    ui.Tab3STStatus->setText(SayProject::StatusSelectRecord());
    Q_EMIT m_page.SearchDone(true);
}

namespace {
// A search as it runs anew: a filter counts its days from now.
ProfileSearch::Query Renewed(const ProfileSearch::Query& query) {
    return query.isFilter ? ProfileSearch::FilterQuery(query.filter, QDateTime::currentDateTime()) : query;
}
}  // namespace

void ProfileSearchPanel::KeepSearch() {
    if (!m_search || !ProfileTable::Answers(m_search->query)) return;
    ModelListbox* list = ui.Tab3LBRecords;
    ProfileListModel* model = ProfileListRow::Model(list);
    // The record the refresh keeps shown, when the file still holds it, stays in the list.
    const QString kept = m_page.RefreshKeptKey();
    const bool stored = !kept.isEmpty() && model->RowOf(kept) >= 0;
    m_search->query = Renewed(m_search->query);
    int matching = 0;
    {
        const QSignalBlocker blocker(list);
        matching = model->ShowMatching(m_search->query);
    }
    if (matching == 0 || (stored && model->RowOf(kept) < 0)) return EndSearch();
    ProfileListRow::Shown(list, ui.Tab3STDBContents);
    ShowFoundCount();
}

void ProfileSearchPanel::ShowFoundCount() {
    ui.Tab3STDBContents->setText(TextComposition::CountWithText(RecordPages::RowCount(ui.Tab3LBRecords),
                                                                UserProfilesPageTexts::SayRecordFound(),
                                                                UserProfilesPageTexts::SayRecordsFound(),
                                                                TextComposition::CountForm::Grouped));
}

void ProfileSearchPanel::ShowListCount() {
    if (m_search) return ShowFoundCount();
    ui.Tab3STDBContents->setText(RecordPages::CountText(ui.Tab3LBRecords->rowCount()));
}

void ProfileSearchPanel::EndSearch() {
    m_search.reset();
    ModelListbox* list = ui.Tab3LBRecords;
    ProfileListModel* model = ProfileListRow::Model(list);
    if (model->rowCount() != model->HeldProfiles()) {
        {
            const QSignalBlocker blocker(list);
            model->ShowEveryProfile();
        }
        ProfileListRow::Shown(list, ui.Tab3STDBContents);
        SelectShownRecord();
    }
    if (ui.Tab3PMFilterTarget->currentIndex() != 0) ui.Tab3PMFilterTarget->setCurrentIndex(0);  // refills the comparisons
    ui.Tab3PMFilterOperator->setCurrentIndex(0);
    ui.Tab3TFFilterSearch->clear();
    ShowSearchButtons();
}

void ProfileSearchPanel::ShowSearchButtons() {
    ui.Tab3BBFilterSearch->setEnabled(!ui.Tab3TFFilterSearch->text().isEmpty() && ui.Tab3PMFilterTarget->isEnabled());
    ui.Tab3BBFilterReset->setEnabled(m_search.has_value());
}

void ProfileSearchPanel::SelectShownRecord() {
    const int row = m_page.RowOfKey(m_page.DBStatus().value(m_page.KeyField()).toString());
    if (row >= 0) RecordPages::SelectRow(ui.Tab3LBRecords, row);
}

void ProfileSearchPanel::RunAgainAfterRefresh() {
    // A search the rows just read answer was shown by LoadList already.
    if (m_search && !ProfileTable::Answers(m_search->query))
        ShowQueryResult(Renewed(m_search->query), m_search->started, true);
}

void ProfileSearchPanel::Tab3BBFilterReset_Action(BevelButton* control) {
    if (!ConfirmAndClean()) return;
    m_search.reset();
    ui.Tab3STStatus->setText(SayProject::PleaseWaitDBAccess());
    control->setEnabled(false);
    control->repaint();
    if (ui.Tab3PMFilterTarget->currentIndex() != 0) {
        ui.Tab3PMFilterTarget->setCurrentIndex(0);  // its change handler refills the comparisons
    }
    ui.Tab3PMFilterOperator->setCurrentIndex(0);
    ui.Tab3TFFilterSearch->clear();
    const int round = ++m_listRound;
    if (m_page.HoldsEveryProfile()) {
        // Every profile is held as the file holds it: the refresh shows them again.
        QMetaObject::invokeMethod(this, [this, round] {
            if (round != m_listRound) return;  // a search or filter came after the click
            // A refresh that waits for every profile read aside shows them (the search is gone).
            if (m_page.RefreshFromHeld([this](QString*) {
                    ProfileListRow::Model(ui.Tab3LBRecords)->ShowEveryProfile();
                    ProfileListRow::Shown(ui.Tab3LBRecords, ui.Tab3STDBContents);
                    m_page.RenderFormState();
                    return true;
                }))
                ui.Tab3STStatus->setText(SayProject::StatusSelectRecord());
        }, Qt::QueuedConnection);
        return;
    }
    // Every profile is read aside while the window answers, the wait notice standing; the
    // refresh then takes the rows (a long list is read again aside when this connection
    // changed one meanwhile).
    const auto showAll = [this, round] {
        if (round != m_listRound) return;  // a search or filter came after the click
        m_page.RefreshPages({.userProfiles = true});
        // Rows that the page's own connection made stale meanwhile (a send's quality batch)
        // are read again aside: the wait notice stands until they arrive.
        if (!ListPrefetch::ProfilesAwaited()) ui.Tab3STStatus->setText(SayProject::StatusSelectRecord());
    };
    ListPrefetch::StartProfiles(App().DBUserProfiles.DatabaseFile(), App().DatabaseKey, m_page.ReadAheadMark());
    // A read already done comes through the event loop as well, like any other.
    if (!ListPrefetch::ProfilesBeingRead(this, showAll))
        QMetaObject::invokeMethod(this, showAll, Qt::QueuedConnection);
}
