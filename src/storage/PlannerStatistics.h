#pragma once
// The engine's planner takes a table's size from sqlite_stat1, written when the file was
// last analysed. Recorded while a table held a handful of rows, that size makes every
// read of the grown table look cheapest as a whole-table scan: a read that continues in
// rowid order from its last key would then start from the first row again, batch after
// batch. Before such reads, and after work that adds many rows, a recorded size that
// has fallen far behind the table is brought up to date the cheap way (the highest
// rowid, one index descent, in place of a new analysis that reads every row).
#include "database/Database.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>

namespace PlannerStatistics {
// Sets, on this connection's main file, the recorded size of every table that now
// reaches more than four times the rows recorded (and more than a few dozen) to the
// rows it reaches, and has the connection plan with the new figures. Writes only when a
// size is behind; nothing while the connection is inside a transaction. False on a
// database failure (logged); the file is then unchanged. The rows it writes are the
// engine's own: they do not count as changed rows of the connection.
bool BringUpToDate(Database& db);

// The same for a task in steps on the GUI thread, which must not wait for the disk nor
// for a lock: the sizes that are behind are looked up on the connection, but written and
// committed (with the file's syncs) through a connection of its own on a worker thread;
// once that has ended, the connection takes the new figures. The connection itself writes
// nothing. Its look-up and its taking of the figures (which needs the file to itself for a
// moment) never wait for another connection: met by one that reads or writes the file,
// they are tried again at the next Pending(), for at most a minute (then logged; the
// connection plans with the figures it had meanwhile).
class Aside {
public:
    Aside() = default;
    ~Aside();  // a write that waits for the file to be free gives up; one under way is waited for
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

    // Looks up what is behind on db (nothing while db is inside a transaction) and starts
    // the write of it. A failure is logged; the figures stay as they were. The write's
    // commit changes no row: rows the connection holds read stay current.
    void Begin(Database& db);
    // True while the look-up, the write or the taking of the figures is still to be done.
    // Once it is false, the connection given to Begin plans with the new figures.
    bool Pending();
    // For a step that found it Pending(): the step's thread rests until the write's worker
    // has ended. A look-up or a taking of the figures that met another connection holding
    // the file (perhaps another process's, which tells no end) is tried again after retryMs.
    void Rest(int retryMs) const;

private:
    enum class Stage { Idle, LookUp, Writing, Reload };
    // Tries the look-up without waiting for a lock: the write starts, or nothing is
    // behind, or it failed (logged); Stage::LookUp stays while the file is held.
    void LookUp();
    // Tries the connection's taking of the figures in the same way.
    void Reload();
    // Whether a look-up or reload met by other connections for too long gives up (logged).
    bool GivesUp(const QString& what);

    Database* m_db = nullptr;
    Stage m_stage = Stage::Idle;
    QElapsedTimer m_tried;  // since the first try of the stage
    qint64 m_versionBefore = -1;  // the connection's view of the file as the write began
    DatabaseChangeMarks::CommitsAside m_window;  // the connection's marks hold still while the write is under way
    QFuture<QString> m_write;  // empty when written, else what failed
    std::shared_ptr<std::atomic<bool>> m_abandoned;
};
}  // namespace PlannerStatistics
