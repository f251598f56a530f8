#include "records/ListPrefetch.h"

#include "platform/MemoryAllocator.h"
#include "database/Database.h"
#include "database/WorkerStop.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>


namespace ListPrefetch {
namespace {
constexpr qsizetype kFreeAsideFrom = 20000;

template <class Row>
struct Read {
    QFuture<std::optional<QVector<Row>>> future;
    std::shared_ptr<WorkerStop> stop;  // the quit's: the read ends where it stands
    bool started = false;
    qint64 changesBefore = 0;
    std::optional<Database::ChangeMark> markBefore;  // when the read began with one
    quint64 serial = 0;  // which read a watcher was told of
    // The profiles': where the file's record of changes stood before the rows were read
    // (written by the worker, read once its rows have arrived).
    std::shared_ptr<ProfileChangeLog::Position> logAt;
};

Read<ProfileTable::Row>& Profiles() {
    static Read<ProfileTable::Row> read;
    return read;
}

Read<RecordQueries::ArchiveRow>& Archive() {
    static Read<RecordQueries::ArchiveRow> read;
    return read;
}

// On a worker: load's result on a connection of its own to the file, unless the stop was
// asked for (before, or while it read: its connection is interrupted then).
template <class Result, class Load>
std::optional<Result> ReadStoppably(const QString& path, const QByteArray& key, const std::shared_ptr<WorkerStop>& stop,
                                    Load& load) {
    Result result;
    bool read = false;
    {
        Database db;
        QString error;
        // A read that has not begun when the quit stops it gives up.
        read = db.Open(path, key) && stop->Hold(db);
        // The list is read once from first to last row, so its pages need not stay in
        // memory for a later read (the window's connection keeps its own): a list's worth
        // of the file less while the rows shown and the rows read anew are held side by
        // side. Should the setting fail, the read is the same, with more memory.
        if (read) (void)db.Exec(QStringLiteral("PRAGMA cache_size=-2048"));
        read = read && load(db, result, &error, stop.get());
        stop->Release();
        // Rows cut short by the stop are no list.
        if (stop->Asked()) read = false;
    }
    // The connection's read pages are freed with it: a list's worth of the file.
    MemoryAllocator::ReturnFreedPagesAside();
    if (!read) return std::nullopt;
    return std::optional<Result>(std::move(result));
}

template <class Row, class Load>
void StartRead(Read<Row>& read, const QString& path, const QByteArray& key, qint64 changesSoFar, Load load) {
    read.started = true;
    read.changesBefore = changesSoFar;
    read.markBefore = std::nullopt;
    ++read.serial;
    read.stop = std::make_shared<WorkerStop>();
    read.future = QtConcurrent::run([path, key, load, stop = read.stop]() mutable {
        return ReadStoppably<QVector<Row>>(path, key, stop, load);
    });
}

// The stop of the read of the profiles' changes under way (one at a time).
std::shared_ptr<WorkerStop>& ChangesStop() {
    static std::shared_ptr<WorkerStop> stop;
    return stop;
}
bool g_changeReadsStopped = false;  // the window's thread's

void Interrupt(const std::shared_ptr<WorkerStop>& stop) {
    if (stop) stop->Ask();
}

// Rows read and not taken are freed on a worker thread: for a whole profile list that is
// a pause of its own (no one else holds them; their texts are shared safely).
template <class Row>
void FreeAside(std::optional<QVector<Row>>&& result) {
    if (!result || result->size() < kFreeAsideFrom) return;
    (void)QtConcurrent::run([rows = std::move(*result)]() mutable {
        rows = {};
        MemoryAllocator::ReturnFreedPagesAside();
    });
}

// Whether every row the connection changed itself between the marks was reported by the
// engine one by one, in the same opening of the file: its holder reads those rows again
// (DatabaseChangeMarks::RowChange from before.reported on) and has the file as the
// connection sees it. A rollback meanwhile leaves no row unaccounted for: the rows it undid
// were reported as they were written, and are read again as they are now. Dropping such
// rows instead had a send's quality batches, every few hundred milliseconds, make every
// read of a long list stale on its arrival, read again and again while the send ran. A
// commit of another connection meanwhile does not drop the rows either: they are taken with
// the mark of their read's beginning, and its holder sees the file's version move on from
// it (and counts it as no change when it was the program's own write of the engine's
// tables aside).
bool OwnChangesReported(const Database::ChangeMark& before, const Database::ChangeMark& now) {
    return before.IsValid() && now.IsValid() && before.opening == now.opening &&
           now.written - before.written == now.reported - before.reported;
}

// Whether the connection's own changes since the read began (its mark then, or its count of
// changes then) make the rows of the read stale.
bool Stale(const std::optional<Database::ChangeMark>& before, qint64 changesBefore, Database& own) {
    return !own.IsOpen() || (before ? !OwnChangesReported(*before, own.Marks().Now())
                                    : own.Marks().ChangesSinceOpen() != changesBefore);
}

// own: the page's connection, whose changes since the read began make the rows stale;
// mark: the profiles' rule (the connection's whole mark) in place of its count of changes.
template <class Row>
bool Take(Read<Row>& read, QVector<Row>& rows, Database* own = nullptr, Database::ChangeMark* mark = nullptr) {
    if (!read.started) return false;
    read.started = false;
    // Moved out of the future, so that the rows have no second owner to copy them for.
    std::optional<QVector<Row>> result = read.future.takeResult();
    read.future = {};
    if (!result) return false;
    const std::optional<Database::ChangeMark> before = std::exchange(read.markBefore, std::nullopt);
    if (own && Stale(before, read.changesBefore, *own)) {
        FreeAside(std::move(result));
        return false;
    }
    rows = std::move(*result);
    if (mark && own) {
        *mark = own->Marks().Now();
        if (before) {
            // The rows are those of the read's beginning; a rollback since is taken in with
            // the rows read again from before.reported on (above), so only a later one
            // leaves them stale.
            const qint64 rollbacks = mark->rollbacks;
            *mark = *before;
            mark->rollbacks = rollbacks;
        }
    }
    return true;
}

template <class Row>
void Watch(Read<Row>& read, QObject* context, std::function<void()> arrived) {
    // A watcher reports through posted events, also for a read that ends meanwhile.
    auto* watcher = new QFutureWatcher<std::optional<QVector<Row>>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [&read, watcher, context, serial = read.serial, arrived = std::move(arrived)]() mutable {
                         watcher->deleteLater();
                         // Not when the rows were dropped meanwhile (taken, a quit).
                         if (!read.started) return;
                         // A newer read took its place ("Show all", a task's end): whoever waited
                         // for this one waits for that one, which would otherwise tell no one.
                         if (read.serial != serial && !read.future.isFinished()) {
                             Watch(read, context, std::move(arrived));
                             return;
                         }
                         arrived();
                     });
    watcher->setFuture(read.future);
}

template <class Row>
bool BeingRead(Read<Row>& read, QObject* context, std::function<void()> arrived) {
    if (!read.started || read.future.isFinished()) return false;
    Watch(read, context, std::move(arrived));
    return true;
}
// Drops the read that a new one replaces without waiting for it: one still running is
// asked to stop (it ends where it reads) and its rows, if any, are freed once it has ended;
// waiting for it held the window for a second or more (a refresh at a rename's end while
// "Show all" read every profile).
template <class Row>
void Replace(Read<Row>& read) {
    if (!read.started) return;
    read.started = false;
    read.markBefore = std::nullopt;
    QFuture<std::optional<QVector<Row>>> future = std::exchange(read.future, {});
    if (future.isFinished()) {
        FreeAside(future.takeResult());
        return;
    }
    Interrupt(read.stop);
    auto* watcher = new QFutureWatcher<std::optional<QVector<Row>>>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher] {
        watcher->deleteLater();
        FreeAside(watcher->future().takeResult());
    });
    watcher->setFuture(future);
}

// The profiles, with where the file's record of changes stood before them.
void StartProfileRead(const QString& path, const QByteArray& key, qint64 changesSoFar) {
    Replace(Profiles());
    auto logAt = std::make_shared<ProfileChangeLog::Position>();
    Profiles().logAt = logAt;
    StartRead(Profiles(), path, key, changesSoFar,
              [logAt](Database& db, QVector<ProfileTable::Row>& rows, QString* error, WorkerStop* stop) {
                  return ProfileTable::LoadRows(db, rows, error, logAt.get(), stop);
              });
}
}  // namespace

void StartProfiles(const QString& path, const QByteArray& key, const Database::ChangeMark& before) {
    StartProfileRead(path, key, before.written);
    Profiles().markBefore = before;
}

void StartProfiles(const QString& path, const QByteArray& key, qint64 changesSoFar) {
    StartProfileRead(path, key, changesSoFar);
}

void StartArchive(const QString& path, const QByteArray& key, qint64 changesSoFar) {
    Replace(Archive());
    StartRead(Archive(), path, key, changesSoFar,
              [](Database& db, QVector<RecordQueries::ArchiveRow>& rows, QString* error, WorkerStop*) {
                  return RecordQueries::LoadArchive(db, rows, error);
              });
}

bool TakeProfiles(Database& own, QVector<ProfileTable::Row>& rows, Database::ChangeMark& seen,
                  ProfileChangeLog::Position* logAt) {
    const std::shared_ptr<ProfileChangeLog::Position> read = std::exchange(Profiles().logAt, nullptr);
    const bool taken = Take(Profiles(), rows, &own, &seen);
    if (logAt) *logAt = taken && read ? *read : ProfileChangeLog::Position{};
    return taken;
}

bool TakeProfiles(Database& own, QVector<ProfileTable::Row>& rows) {
    Database::ChangeMark unused;
    return TakeProfiles(own, rows, unused);
}

bool TakeArchive(Database& own, QVector<RecordQueries::ArchiveRow>& rows) { return Take(Archive(), rows, &own); }

bool ProfilesBeingRead(QObject* context, std::function<void()> arrived) {
    return BeingRead(Profiles(), context, std::move(arrived));
}

bool ProfilesAwaited() { return Profiles().started; }

bool ProfilesHold(Database& own) {
    const Read<ProfileTable::Row>& read = Profiles();
    return read.started && read.future.isFinished() && !Stale(read.markBefore, read.changesBefore, own);
}

bool ArchiveBeingRead(QObject* context, std::function<void()> arrived) {
    return BeingRead(Archive(), context, std::move(arrived));
}

QFuture<std::optional<ProfileTable::Changes>> ReadProfileChanges(const QString& path, const QByteArray& key,
                                                                 QVector<ProfileTable::Row> held, qsizetype atMost,
                                                                 const ProfileChangeLog::Position& from) {
    auto stop = std::make_shared<WorkerStop>();
    if (g_changeReadsStopped) stop->Ask();
    ChangesStop() = stop;
    return QtConcurrent::run([path, key, stop, held = std::move(held), atMost, from]() mutable {
        // Let go here, on the worker, as the read ends.
        QVector<ProfileTable::Row> rows = std::exchange(held, {});
        // Only the rows the file's record lists since from (none when it cannot tell).
        const auto recorded = [&](Database& db, ProfileTable::Changes& changes, QString* error) -> std::optional<bool> {
            if (!from.IsValid()) return std::nullopt;
            std::vector<qint64> rowids;
            ProfileChangeLog::Position at;
            ReadGuard read(db);
            if (!read.Begun()) return false;
            const ProfileChangeLog::Since since = ProfileChangeLog::ChangedSince(db, from, rowids, at, error);
            read.End();
            if (since == ProfileChangeLog::Since::Unaccounted) return std::nullopt;
            if (since == ProfileChangeLog::Since::Failed) return false;
            // The rows as they are now, by rowid, in stretches as below: what changed after
            // the record's place is recorded after it, and read again by the next follow.
            QVector<ProfileTable::Row> stored;
            for (size_t first = 0; first < rowids.size(); first += size_t(kChangesStretch)) {
                if (stop->Asked()) return false;
                const auto begin = rowids.cbegin() + qsizetype(first);
                const std::vector<qint64> stretch(begin, begin + qsizetype(std::min(rowids.size() - first,
                                                                                   size_t(kChangesStretch))));
                QVector<ProfileTable::Row> read;
                if (!ProfileTable::LoadRowsOf(db, stretch, read, error)) return false;
                stored += std::move(read);
            }
            changes = ProfileTable::ChangeFinder::Among(rows, rowids, std::move(stored), atMost);
            changes.logAt = at;
            return true;
        };
        auto load = [&](Database& db, ProfileTable::Changes& changes, QString* error, WorkerStop*) {
            if (const std::optional<bool> told = recorded(db, changes, error)) return *told;
            // Every profile compared: the record's place first, so that what changes
            // during the read is recorded after it.
            const ProfileChangeLog::Position at = ProfileChangeLog::Now(db);
            ProfileTable::ChangeFinder finder(std::exchange(rows, {}), atMost);
            qint64 after = std::numeric_limits<qint64>::min();
            for (;;) {
                // Between two stretches no statement runs for the stop to interrupt.
                if (stop->Asked()) return false;
                QVector<ProfileTable::Row> stretch;
                if (!ProfileTable::LoadRowsAfter(db, after, kChangesStretch, stretch, error)) return false;
                const bool last = stretch.size() < kChangesStretch;
                if (!stretch.isEmpty()) after = stretch.constLast().Rowid();
                if (!finder.Compare(std::move(stretch)) || last) break;
            }
            changes = finder.Finish();
            changes.logAt = at;
            return true;
        };
        return ReadStoppably<ProfileTable::Changes>(path, key, stop, load);
    });
}

void StopChangeReads() {
    g_changeReadsStopped = true;
    Interrupt(ChangesStop());
}

void Drop() {
    // The quit waits for no whole read: each ends where it is, and its rows are dropped.
    for (const std::shared_ptr<WorkerStop>& stop : {Profiles().stop, Archive().stop, ChangesStop()}) Interrupt(stop);
    QVector<ProfileTable::Row> profiles;
    Take(Profiles(), profiles);
    QVector<RecordQueries::ArchiveRow> archive;
    Take(Archive(), archive);
}
}  // namespace ListPrefetch
