#pragma once
// The engine's planner takes a table's size from sqlite_stat1, written when the file was
// last analysed. Recorded while a table held a handful of rows, that size makes every
// read of the grown table look cheapest as a whole-table scan: a read that continues in
// rowid order from its last key would then start from the first row again, batch after
// batch. Before such reads, and after work that adds many rows, a recorded size that
// has fallen far behind the table is brought up to date the cheap way (the highest
// rowid, one index descent, in place of a new analysis that reads every row).
#include "platform/Database.h"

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

// The same for a task in steps on the GUI thread, which must not wait for the disk: the
// sizes that are behind are looked up on the connection, but written and committed (with
// the file's syncs) through a connection of its own on a worker thread; once that has
// ended, the connection takes the new figures. The connection itself writes nothing.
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
    // True while the write is under way. Once it has ended, the connection given to
    // Begin takes the new figures (once), and this is false.
    bool Pending();

private:
    Database* m_db = nullptr;
    qint64 m_versionBefore = -1;  // the connection's view of the file as the write began
    Database::CommitsAside m_window;  // the connection's marks hold still while the write is under way
    QFuture<QString> m_write;  // empty when written, else what failed
    std::shared_ptr<std::atomic<bool>> m_abandoned;
    bool m_writing = false;
};
}  // namespace PlannerStatistics
