#pragma once
// What the engine's counters say of a connection's file, so that a copy of rows read from
// it (the profile list's held rows, a statement's cached values) knows whether it still
// holds what the file holds. One per connection (Database::Marks()), used on the
// connection's thread. A copy stays what the file holds only while nothing but the changes
// the engine reported row by row (RowChange) happened since the copy's mark: no commit of
// another connection or process (PRAGMA data_version), no rollback of this connection (rows
// reported may be undone), no row this connection changed unreported (a table emptied at
// once), and the same opening of the file. A row that a REPLACE deletes on a conflict is
// neither reported nor counted, so no mark can show it: the connection refuses a REPLACE of
// the table it watches (WatchRows).
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Database;
struct sqlite3;

class DatabaseChangeMarks {
public:
    explicit DatabaseChangeMarks(Database& db) : m_db(db) {}
    DatabaseChangeMarks(const DatabaseChangeMarks&) = delete;
    DatabaseChangeMarks& operator=(const DatabaseChangeMarks&) = delete;

    struct Mark {
        quint32 opening = 0;
        qint64 written = -1;      // rows changed through this connection (sqlite3_total_changes)
        qint64 reported = -1;     // of those, the rows the engine reported one by one
        qint64 rollbacks = -1;
        qint64 dataVersion = -1;  // changes with every commit of another connection
        bool IsValid() const { return opening != 0 && written >= 0 && dataVersion >= 0; }
        bool operator==(const Mark&) const = default;
    };
    // The connection's mark now. While a worker holds the connection (Database::WorkerHolds)
    // it asks the engine nothing: the file's version is the one read as the worker took the
    // connection, which no other connection can change while this one's transaction keeps
    // the file.
    Mark Now();
    // Mark::reported now, without asking the engine for the file's version.
    qint64 ReportedRows() const { return m_reported; }
    // The file's version for commits of other connections, as the engine gives it now (-1
    // when it cannot be read); while a worker holds the connection, as above.
    qint64 DataVersion();
    // Whether between the two marks only rows that the engine reported changed the file.
    static bool OnlyReportedBetween(const Mark& from, const Mark& to);

    // After a commit the program made through a connection of its own to this file that
    // wrote only the engine's own tables (the planner's figures, written aside): the file's
    // versions since versionBefore (DataVersion as that write began) count as no change.
    void AcceptEngineTableCommits(qint64 versionBefore);
    // Such a write under way, from its beginning until the object goes: meanwhile the marks
    // give the file's version as the write began, so that a mark taken after its commit and
    // before AcceptEngineTableCommits is the same as the marks after. A commit of another
    // connection in that time shows in the marks once the write has ended (and was not
    // accepted with it). The object may outlive the connection.
    class CommitsAside {
    public:
        CommitsAside() = default;
        ~CommitsAside() { End(); }
        CommitsAside(CommitsAside&& other) noexcept : m_open(std::exchange(other.m_open, nullptr)) {}
        CommitsAside& operator=(CommitsAside&& other) noexcept {
            if (this != &other) {
                End();
                m_open = std::exchange(other.m_open, nullptr);
            }
            return *this;
        }
        CommitsAside(const CommitsAside&) = delete;
        CommitsAside& operator=(const CommitsAside&) = delete;

    private:
        friend class DatabaseChangeMarks;
        void End() {
            if (m_open) --*m_open;
            m_open = nullptr;
        }
        std::shared_ptr<std::atomic<int>> m_open;
    };
    // Begins one; versionBefore: DataVersion now, for AcceptEngineTableCommits.
    [[nodiscard]] CommitsAside BeginEngineTableCommitsAside(qint64* versionBefore);

    // The rows of the file's tables inserted, changed or deleted through this connection
    // since it was opened (the engine's own tables, written by ExecOnEngineTables, do not
    // count: what was read of the data before such a write still holds).
    qint64 ChangesSinceOpen() const;
    // Runs one statement that writes only the engine's own tables (the planner's
    // statistics in sqlite_stat1), whose rows ChangesSinceOpen leaves out.
    bool ExecOnEngineTables(const QString& sql, const QVariantList& params);
    // Runs one statement that writes only a table without rowids of the file, whose rows
    // the engine does not report one by one: they are counted as reported, being no rows
    // a copy held in memory can hold (the rows of rowid tables are reported by the engine).
    [[nodiscard]] bool ExecWithoutRowid(const QString& sql, const QVariantList& params);
    // Changes whenever this connection writes a row or is opened anew, so values read
    // from the file may be kept while it stays the same. Writes of other connections are
    // not seen: the program holds one connection per file. Inside a transaction that may
    // still be rolled back, read values must not be kept.
    quint64 ChangeStamp() const;

    // The rows of one table of the connection's own file (not an attached one) inserted,
    // changed or deleted through this connection, as the engine reports them, kept from the
    // call on until taken; pending is called (at the engine's report: it runs no statement)
    // when a first row waits to be taken. Survives a new opening of the connection.
    struct RowChange {
        qint64 sequence = 0;  // the reported count (Mark::reported) before this row
        qint64 rowid = 0;
        enum Kind : quint8 { Inserted, Updated, Deleted } kind = Updated;
    };
    void WatchRows(const QString& table, std::function<void()> pending = {});
    // The rows reported since the last call, oldest first; overflowed: more than
    // kRowChangesKept rows came meanwhile, and those beyond were not kept.
    QVector<RowChange> TakeRowChanges(bool* overflowed = nullptr);
    static constexpr qsizetype kRowChangesKept = 100000;
    // From the call on, the rowid of every row of table (in the connection's own file) that
    // the engine reports is added to into as well, until the call with none (into null):
    // for a writer that records its own changes. into must outlive the collection.
    void CollectRows(const QByteArray& table, std::vector<qint64>* into);

private:
    friend class Database;
    // The connection opened its file anew: the counts start again and the engine's reports
    // come here.
    void Opened(sqlite3* handle);
    // The engine's reports: a row changed (its update hook), a transaction rolled back.
    static void RowReported(void* self, int operation, const char* file, const char* table, long long rowid);
    static void RolledBack(void* self);

    Database& m_db;
    quint32 m_openSerial = 0;
    qint64 m_reported = 0;    // rows the engine reported (or ExecWithoutRowid counted), since the open
    // (A worker that has the connection counts its rollback: a failed commit's, or an owner's
    // rolled back aside.)
    std::atomic<qint64> m_rollbacks{0};
    qint64 m_acceptedVersions = 0;  // versions of the engine's own commits aside
    // Writes of the engine's tables aside under way (CommitsAside), and the marks' version
    // while there are any.
    std::shared_ptr<std::atomic<int>> m_commitsAside = std::make_shared<std::atomic<int>>(0);
    qint64 m_versionAside = -1;
    qint64 m_engineTableChanges = 0;  // rows of the engine's own tables, since the open
    QByteArray m_watchedTable;
    std::function<void()> m_rowsPending;
    QVector<RowChange> m_rowChanges;
    bool m_rowChangesOverflowed = false;
    QByteArray m_collectedTable;
    std::vector<qint64>* m_collected = nullptr;
};
