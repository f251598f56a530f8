/*
 * Counts the profiles, lists, languages and subscriptions of one run and turns them into two
 * texts. Step() moves m_phase from Idle through Tables and Profiles to Compose: the small tables
 * are read on the calling thread, the profiles by a worker that AsideRead starts. The worker gets
 * copies of the label counts and the date limit and shares the stop flag with the object; its
 * figures come back through TakeProfileCount(). A failed read sets the phase back to Idle, so
 * Compose() never sees partial figures.
 */
#include "statistics/HomeScreenStatistics.h"

#include "database/AsideRead.h"
#include "database/AsideSyncedTransaction.h"
#include "platform/DateTimes.h"
#include "database/WorkerEnds.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "storage/PlannerStatistics.h"
#include "values/ValueForms.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QVarLengthArray>

namespace {
// One clock for all instances, made at first use; the reference lets SetClock() assign to it.
// Empty means the system time.
std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

// Read on the worker without a lock, so it has to be set while no pass is running.
std::function<void(Database&)>& BatchHook() {
    static std::function<void(Database&)> hook;
    return hook;
}

// Bits of what one profile holds for one list label.
enum : int { kAny = 1, kOk = 2, kOptIn = 4, kOptOut = 8 };
}  // namespace

HomeScreenStatistics::HomeScreenStatistics(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("HomeScreenStatistics"));
}

HomeScreenStatistics::~HomeScreenStatistics() { Stop(); }

void HomeScreenStatistics::SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

void HomeScreenStatistics::SetBatchHook(std::function<void(Database&)> hook) { BatchHook() = std::move(hook); }

// Does not wait for the worker: the pass holds its own reference to the flag, which therefore
// outlives this object, and dropping the future discards its result. Output and m_figures stay
// untouched.
void HomeScreenStatistics::Stop() {
    if (m_stop) *m_stop = true;
    m_stop.reset();
    m_count = {};
    m_counting = false;
    m_phase = Phase::Idle;
}

void HomeScreenStatistics::Begin() {
    // Taken once, so that the limit below and the moment shown in the second text belong together.
    m_now = Clock() ? Clock()() : QDateTime::currentDateTime();
    // A run at 10:00 on 31 March counts from 10:00 on 1 March.
    m_since = SqlDateTime(m_now.addDays(-30));
    // Stop() sets the phase to Idle, so it has to come before the phase is set to Tables below.
    Stop();
    m_figures = {};
    m_labels.clear();
    m_failed = false;
    m_phase = Phase::Tables;
}

// False means finished or failed, which Failed() tells apart. Either way the phase is Idle again,
// and one more call would begin a new run.
bool HomeScreenStatistics::Step() {
    switch (m_phase) {
    case Phase::Idle:
        Begin();
        return true;
    case Phase::Tables:
        // A commit of the window's files on its way to the disk (a page's Save) is not met:
        // the read would wait for it on the window's thread.
        if (AsideSyncedTransaction::AnyReadWaits(
                {&App().DBMailingLists, &App().DBMailingLanguages, &App().DBUserProfiles})) {
            // The phase stays as it is, so the next step asks again.
            WorkerEnds::RestUntilNextAsideEnd();
            return true;
        }
        if (!ReadTables()) return false;
        // The batches go on from their last key only while the planner knows the
        // table's size (a failure is logged; the figures are read either way). The file
        // is written and synced aside: the window goes on meanwhile.
        m_plannerStatistics.Begin(App().DBUserProfiles);
        m_phase = Phase::Profiles;
        return true;
    case Phase::Profiles: {
        if (AsideSyncedTransaction::AnyReadWaits({&App().DBUserProfiles})) {
            WorkerEnds::RestUntilNextAsideEnd();
            return true;
        }
        if (m_plannerStatistics.Pending()) {
            m_plannerStatistics.Rest(kRestMs);
            return true;
        }
        // Steps pass here repeatedly while the worker counts; the flag keeps a second pass from
        // being started.
        if (!m_counting) {
            if (!App().DBUserProfiles.IsOpen())
                return Fail(QStringLiteral("the user profiles"), App().DBUserProfiles.ErrorMessage());
            StartProfileCount();
        }
        if (!m_count.isFinished()) {
            WorkerEnds::RestUntil(m_count);
            return true;
        }
        // Reached once the future is finished, so taking the result does not block this thread.
        if (!TakeProfileCount()) return false;
        m_phase = Phase::Compose;
        return true;
    }
    case Phase::Compose:
        Compose();
        m_phase = Phase::Idle;
        return false;
    }
    return false;
}

// Returns false in every case, so that a caller can log, end the run and leave with one return
// statement.
bool HomeScreenStatistics::Fail(const QString& what, const QString& error) {
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("Start page statistics: reading %1 failed: %2").arg(what, error));
    m_failed = true;
    m_phase = Phase::Idle;
    return false;
}

bool HomeScreenStatistics::ReadTables() {
    bool ok = false;
    Database& lists = App().DBMailingLists;
    const auto rows = lists.Select(QStringLiteral("SELECT Label, InternalList FROM Lists"), {}, &ok);
    if (!ok) return Fail(QStringLiteral("the mailing lists"), lists.ErrorMessage());
    for (const DatabaseRow& row : rows) {
        // Counts rows, not distinct labels: two lists labelled "News" give 2, and a subscription
        // to "News" later counts twice.
        ++m_labels[row.Text(QStringLiteral("Label"))];
        if (row.Text(QStringLiteral("InternalList")) == u"TRUE") ++m_figures.internal;
    }
    m_figures.lists = rows.size();

    Database& languages = App().DBMailingLanguages;
    m_figures.languages = languages.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Languages"), {}, &ok).toLongLong();
    if (!ok) return Fail(QStringLiteral("the languages"), languages.ErrorMessage());
    // Without a default language the value is invalid though ok is true; its text is then empty,
    // which is no failure.
    const QVariant label = languages.SelectValue(
        QStringLiteral("SELECT Label FROM Languages WHERE DefaultLanguage = 'TRUE' LIMIT 1"), {}, &ok);
    if (!ok) return Fail(QStringLiteral("the languages"), languages.ErrorMessage());
    m_figures.defaultLabel = label.toString();
    return true;
}

namespace {
// The profiles in row order, batch after batch, each counted in one pass: status, dates
// and the subscription entries of the lists that exist. Ends early (with no figures) once
// the run that asked for it is stopped.
template <class Count>
std::optional<Count> CountProfiles(Database& db, const QHash<QString, int>& labels, const QString& since,
                                   const std::atomic<bool>& stop) {
    Count count;
    HomeScreenStatistics::Figures& f = count.figures;
    qint64 lastRowId = 0;
    for (;;) {
        if (stop) return std::nullopt;
        if (BatchHook()) BatchHook()(db);
        bool ok = false;
        // Going on after the last rowid spares rereading earlier rows. With 4500 profiles the
        // batches hold 2000, 2000 and 500 rows, and a fourth, empty one ends the loop.
        const auto rows =
            db.Select(QStringLiteral("SELECT rowid, ProfileStatus, AdditionDate, UpdateDate, SubscribedLists "
                                     "FROM UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ?"),
                      {lastRowId, HomeScreenStatistics::kBatchRows}, &ok);
        if (!ok) {
            // The figures are incomplete here; TakeProfileCount() looks at the error before it
            // uses them.
            count.error = db.ErrorMessage();
            return count;
        }
        if (rows.isEmpty()) return count;
        for (const DatabaseRow& row : rows) {
            // Has to be set before the "continue" below, or the same batch would be read again
            // without end.
            lastRowId = row.Value(0).toLongLong();
            ++f.profiles;
            if (row.Text(QStringLiteral("ProfileStatus")) == u"OK") ++f.active;
            const QString added = row.Text(QStringLiteral("AdditionDate"));
            const QString changed = row.Text(QStringLiteral("UpdateDate"));
            // Dates are compared as text, so the columns must hold the form SqlDateTime() gives.
            // The limit itself still counts.
            if (!added.isEmpty() && added >= since) ++f.fresh;
            // Equal dates mean that the profile was not changed after it was added. One added and
            // later changed within the 30 days counts as both fresh and updated.
            if (!changed.isEmpty() && changed >= since && added != changed) ++f.updated;
            if (labels.isEmpty()) continue;

            // A profile counts at most once per list and figure.
            QVarLengthArray<QPair<QString, int>, 8> held;
            for (const ValueForms::SubscriptionEntry& entry :
                 ValueForms::ParseSubscriptions(row.Text(QStringLiteral("SubscribedLists")))) {
                if (!labels.contains(entry.label)) continue;
                int bits = kAny;
                // An entry in some other state keeps kAny alone and counts in "entries" only.
                if (entry.state == QLatin1String(ValueForms::kStateOk)) bits |= kOk;
                else if (entry.state == QLatin1String(ValueForms::kStateOptIn)) bits |= kOptIn;
                else if (entry.state == QLatin1String(ValueForms::kStateOptOut)) bits |= kOptOut;
                // Repeated entries of a label merge their bits: "News" once as OK and once as
                // opt-in gives one entry, one subscribed and one opt-in.
                auto it = std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.first == entry.label; });
                if (it == held.end()) held.append({entry.label, bits});
                else it->second |= bits;
            }
            for (const auto& [label, bits] : held) {
                // A label that two rows of Lists share adds 2 to each figure it touches.
                const int times = labels.value(label);
                f.entries += times;
                if (bits & kOk) f.subscribed += times;
                if (bits & kOptIn) f.optIn += times;
                if (bits & kOptOut) f.optOut += times;
            }
        }
    }
}
}  // namespace

void HomeScreenStatistics::StartProfileCount() {
    m_counting = true;
    // A new flag for each pass: stopping an old one, which may still be finishing its batch,
    // cannot end the next.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    // Labels and limit are captured by value because Begin() may change the members while an
    // earlier pass still reads them.
    m_count = AsideRead::Run<ProfileCount>(
        App().DBUserProfiles, [labels = m_labels, since = m_since, stop = m_stop](Database& db) {
            return CountProfiles<ProfileCount>(db, labels, since, *stop);
        });
}

bool HomeScreenStatistics::TakeProfileCount() {
    m_counting = false;
    m_stop.reset();
    const std::optional<ProfileCount> count = m_count.takeResult();
    m_count = {};
    // A stopped pass also returns nothing, but Stop() has dropped its future by then, so that case
    // does not arrive here.
    if (!count) return Fail(QStringLiteral("the user profiles"), QStringLiteral("the file could not be opened"));
    if (!count->error.isEmpty()) return Fail(QStringLiteral("the user profiles"), count->error);
    const Figures& p = count->figures;
    Figures& f = m_figures;
    // Copied field by field: assigning the whole struct would overwrite what ReadTables() found
    // with the worker's zeros and empty label.
    f.profiles = p.profiles;
    f.active = p.active;
    f.fresh = p.fresh;
    f.updated = p.updated;
    f.entries = p.entries;
    f.subscribed = p.subscribed;
    f.optIn = p.optIn;
    f.optOut = p.optOut;
    return true;
}

void HomeScreenStatistics::Compose() {
    const QString first = FirstText(m_figures);
    const QString second = SecondText(m_figures, m_now);
    // Into the output the property holds now, both texts before the mark.
    if (!Output) Output = std::make_shared<HomeScreenStatisticsOutput>();
    Output->first = first;
    Output->second = second;
    Output->written = true;
}
