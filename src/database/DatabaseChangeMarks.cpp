/*
 * Turns what SQLite reports through its hooks, its change total and the file's version into marks
 * that can be compared, so that a holder of read rows can tell whether they still match the file.
 * Opened ties the hooks to a handle and starts the counts anew; from then on the row hook counts
 * and queues changes while statements run. Now gathers the counts into a mark, and
 * OnlyReportedBetween compares two of them. The Exec methods correct the counts for writes that
 * would otherwise distort the comparison.
 */
#include "database/DatabaseChangeMarks.h"

#include "database/Database.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>

void DatabaseChangeMarks::Opened(sqlite3* handle) {
    m_engineTableChanges = 0;
    m_reported = 0;
    m_rollbacks = 0;
    m_acceptedVersions = 0;
    m_commitsAside = std::make_shared<std::atomic<int>>(0);  // a write aside of the former opening no longer counts
    m_rowChanges.clear();
    m_rowChangesOverflowed = false;
    sqlite3_update_hook(handle, &DatabaseChangeMarks::RowReported, this);
    sqlite3_rollback_hook(handle, &DatabaseChangeMarks::RolledBack, this);
    // Shared by all objects and counted from 1, so a mark from one opening does not match
    // another's, and 0 can stand for no opening.
    static std::atomic<quint32> opened{0};
    m_openSerial = ++opened;
}

void DatabaseChangeMarks::RowReported(void* self, int operation, const char* file, const char* table,
                                      long long rowid) {
    auto* marks = static_cast<DatabaseChangeMarks*>(self);
    // Counted before the filters below, since sqlite3_total_changes also counts rows of other
    // tables and attached files. The third row since the opening gets sequence 2.
    const qint64 sequence = marks->m_reported++;
    if (marks->m_collected && std::strcmp(file, "main") == 0 && marks->m_collectedTable == table)
        marks->m_collected->push_back(qint64(rowid));
    if (marks->m_watchedTable.isEmpty() || std::strcmp(file, "main") != 0 || marks->m_watchedTable != table) return;
    if (marks->m_rowChanges.size() >= kRowChangesKept) {
        marks->m_rowChangesOverflowed = true;
        return;
    }
    const RowChange::Kind kind = operation == SQLITE_INSERT   ? RowChange::Inserted
                                 : operation == SQLITE_DELETE ? RowChange::Deleted
                                                              : RowChange::Updated;
    marks->m_rowChanges.append({sequence, qint64(rowid), kind});
    // Called only as the list goes from empty to one row; further rows stay silent until
    // TakeRowChanges empties it.
    if (marks->m_rowChanges.size() == 1 && marks->m_rowsPending) marks->m_rowsPending();
}

void DatabaseChangeMarks::RolledBack(void* self) { ++static_cast<DatabaseChangeMarks*>(self)->m_rollbacks; }

qint64 DatabaseChangeMarks::DataVersion() {
    sqlite3* handle = m_db.Handle();
    if (!handle) return -1;
    // The statement would wait on the engine for the worker's flush or commit.
    if (const std::optional<qint64> held = m_db.VersionWhileWorkerHolds()) return *held;
    // Read straight from the engine, so that the connection's last error stays its caller's.
    qint64 version = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    // Runs on failure too: finalizing a null statement does nothing, and version is then still -1.
    sqlite3_finalize(statement);
    return version;
}

void DatabaseChangeMarks::AcceptEngineTableCommits(qint64 versionBefore) {
    const qint64 now = DataVersion();
    // With versionBefore 7 and 9 now, 2 is added, so later marks show 9 - 2 = 7 as before the
    // write. A failed read on either side adds nothing.
    if (versionBefore >= 0 && now > versionBefore) m_acceptedVersions += now - versionBefore;
}

DatabaseChangeMarks::CommitsAside DatabaseChangeMarks::BeginEngineTableCommitsAside(qint64* versionBefore) {
    const qint64 version = DataVersion();
    if (versionBefore) *versionBefore = version;
    CommitsAside aside;
    if (!m_db.IsOpen() || version < 0) return aside;
    // Only the first of overlapping writes fixes the version; a later one would otherwise take in
    // commits of the first.
    if (m_commitsAside->load() == 0) m_versionAside = version - m_acceptedVersions;
    ++*m_commitsAside;
    aside.m_open = m_commitsAside;
    return aside;
}

DatabaseChangeMarks::Mark DatabaseChangeMarks::Now() {
    Mark mark;
    sqlite3* handle = m_db.Handle();
    if (!handle) return mark;
    const qint64 version = DataVersion();
    // A version that cannot be read leaves -1 in the mark, which makes it invalid, so it never
    // vouches for a copy.
    if (m_commitsAside->load() > 0) mark.dataVersion = m_versionAside;
    else if (version >= 0) mark.dataVersion = version - m_acceptedVersions;
    mark.opening = m_openSerial;
    mark.written = qint64(sqlite3_total_changes(handle));
    mark.reported = m_reported;
    mark.rollbacks = m_rollbacks;
    return mark;
}

// If written goes from 10 to 14 but reported only from 10 to 13, one row changed without a report
// and the answer is false.
bool DatabaseChangeMarks::OnlyReportedBetween(const Mark& from, const Mark& to) {
    return from.IsValid() && to.IsValid() && from.opening == to.opening && from.dataVersion == to.dataVersion &&
           from.rollbacks == to.rollbacks && to.written - from.written == to.reported - from.reported;
}

qint64 DatabaseChangeMarks::ChangesSinceOpen() const {
    sqlite3* handle = m_db.Handle();
    return handle ? qint64(sqlite3_total_changes(handle)) - m_engineTableChanges : 0;
}

namespace {
// Runs the statement and adds the rows it changed to counted.
bool ExecCounted(Database& db, const QString& sql, const QVariantList& params, qint64& counted) {
    sqlite3* handle = db.Handle();
    const qint64 before = handle ? qint64(sqlite3_total_changes(handle)) : 0;
    const bool ok = db.Exec(sql, params);
    // The handle is asked for again because the one from before the statement may no longer be the
    // connection's. Rows are counted even if Exec failed.
    if ((handle = db.Handle())) counted += qint64(sqlite3_total_changes(handle)) - before;
    return ok;
}
}  // namespace

bool DatabaseChangeMarks::ExecOnEngineTables(const QString& sql, const QVariantList& params) {
    return ExecCounted(m_db, sql, params, m_engineTableChanges);
}

bool DatabaseChangeMarks::ExecWithoutRowid(const QString& sql, const QVariantList& params) {
    return ExecCounted(m_db, sql, params, m_reported);
}

quint64 DatabaseChangeMarks::ChangeStamp() const {
    sqlite3* handle = m_db.Handle();
    if (!handle) return 0;
    // The opening fills the upper half and the row total the lower: opening 2 with 5 rows gives 2
    // * 4294967296 + 5 = 8589934597.
    return (quint64(m_openSerial) << 32) | quint32(sqlite3_total_changes(handle));
}

void DatabaseChangeMarks::WatchRows(const QString& table, std::function<void()> pending) {
    // Kept as UTF-8 to compare directly with the names the hook passes; an empty name ends the
    // watching.
    m_watchedTable = table.toUtf8();
    m_rowsPending = std::move(pending);
    m_rowChanges.clear();
    m_rowChangesOverflowed = false;
}

void DatabaseChangeMarks::CollectRows(const QByteArray& table, std::vector<qint64>* into) {
    m_collectedTable = into ? table : QByteArray();
    m_collected = into;
}

QVector<DatabaseChangeMarks::RowChange> DatabaseChangeMarks::TakeRowChanges(bool* overflowed) {
    if (overflowed) *overflowed = m_rowChangesOverflowed;
    m_rowChangesOverflowed = false;
    return std::exchange(m_rowChanges, {});
}
