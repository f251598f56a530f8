#pragma once
// Work on a connection that a worker does while the connection waits for it, so that the
// window's thread does not wait for the disk: AsideSyncedTransaction makes it, for the
// transactions it keeps open across steps, and nothing else does. Nothing else of the
// connection's thread may write on the connection meanwhile (the engine's mutex holds any
// statement that tries until the work is done); the users of the connection that can be
// put off (the profile list's catch-up, the change marks) ask Database::WorkerHolds().
// The engine makes the work with its own sync level and in its own order, so that a power
// cut finds the transaction whole or absent:
//   Flush writes the pages changed so far into the file (the journal synced first), the
//     transaction staying open;
//   Commit commits (the journal synced, the pages and the file's first page written and
//     synced, the journal removed) and then syncs the file's folder, so that the journal's
//     removal, the commit's last mark, is on the disk.
//   Read steps a read-only statement of the owner's, prepared on the connection's thread,
//     to its end: the pages it touches come into the engine's cache, from the disk where
//     they must, so that the owner's next statements over them find them there and its
//     thread waits for no disk (the transaction staying open; nothing is written).
//   Rollback rolls the transaction back: the engine plays the journal back (into its cache,
//     and into the file where pages of the transaction are there already, which it then
//     syncs) and removes it, so that neither the reading and decrypting of the old pages
//     nor that sync holds the connection's thread.
// Flush and Commit begin by syncing the journal's content outside the engine (through a descriptor of
// the journal's own: the engine locks only the data file), so that the engine's own journal
// sync, which holds the connection and may hold the file's lock, has little left: meanwhile
// the window's thread reads on the connection and other connections read the file, the
// transaction's pages being only in the engine's cache.
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class Database;
struct sqlite3;
struct sqlite3_stmt;

enum class AsideKind { Flush, Commit, Read, Rollback };

class AsideWork {
public:
    AsideWork() = default;
    // Made on the connection's thread, which from here on leaves the connection to the
    // worker until Reached() says it is through with the engine. Refused (Run() fails at
    // once, TakeOutcome says why) while the engine has ended the connection's transaction.
    static AsideWork For(Database& db, AsideKind kind);
    // Read: the statement is the caller's, bound, and untouched by it until the work has
    // ended (the worker resets it); refused when it would write.
    static AsideWork ForRead(Database& db, sqlite3_stmt* statement);
    AsideKind Kind() const { return m_kind; }
    // On any thread; false when the engine or a sync failed (see TakeOutcome). A commit
    // through with the engine has AsideEnds::Ended told on the window's thread before its
    // folder's sync.
    bool Run() const;
    // Where the work stands, for a statement of another thread that meets it.
    enum class Reach {
        Outside,    // not yet in the engine: its journal's sync; the file holds none of its pages
        InEngine,   // the engine writes, syncs and commits: the connection and the file are its
        Committed,  // the commit is done, its last mark (the folder's sync) goes to the disk
        Called,     // called off before it reached the engine (CallOff): it ends without using it
        Through,    // a flush, a read or a rollback that is through with the engine (or failed before it)
    };
    Reach Reached() const { return m_reach ? Reach(m_reach->load()) : Reach::Outside; }
    // On the connection's thread: true when the work had not reached the engine and now
    // never will, so that the connection (its transaction still open) is that thread's
    // again at once, while the worker ends its journal's sync on its own descriptor.
    bool CallOff() const;
    // Once the work has ended, on the connection's thread: true when it succeeded, else its
    // error becomes the connection's (for the caller's log).
    bool TakeOutcome(Database& db) const;

private:
    // The connection is free of the work again (once, however it ended).
    void ReleaseHold() const;
    struct Outcome {
        int code = 0;
        QString message;
    };
    sqlite3* m_db = nullptr;  // none: refused (the outcome says why)
    sqlite3_stmt* m_statement = nullptr;  // a read's
    int m_lockWaitMs = 0;     // the connection's wait for a file another connection holds
    AsideKind m_kind = AsideKind::Flush;
    bool m_inTransaction = false;  // whether the engine held a transaction open as the work was made
    QString m_journal;
    QString m_folder;
    std::shared_ptr<Outcome> m_outcome;
    std::shared_ptr<std::atomic<int>> m_reach = std::make_shared<std::atomic<int>>(int(Reach::Outside));
    std::shared_ptr<std::atomic<bool>> m_committing;  // the connection's: a commit runs aside
    std::shared_ptr<std::atomic<int>> m_holds;        // the connection's: works that hold it
    std::shared_ptr<std::atomic<bool>> m_holding = std::make_shared<std::atomic<bool>>(false);  // this work holds it
};

// What a connection knows of the work aside on it (kept by Database).
class ConnectionAside {
public:
    // A worker commits the connection's transaction inside the engine now.
    bool Commits() const { return m_committing->load(); }
    // A worker has the connection, from the work's making until it is through with the
    // engine: a statement of the connection's thread would wait for it on the engine.
    bool Holds() const { return m_holds->load() > 0; }
    // The file's version as the work took the connection, while it holds it.
    std::optional<qint64> HeldVersion() const { return Holds() ? std::optional<qint64>(m_heldVersion) : std::nullopt; }

private:
    friend class AsideWork;
    std::shared_ptr<std::atomic<bool>> m_committing = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> m_holds = std::make_shared<std::atomic<int>>(0);
    qint64 m_heldVersion = -1;
};
