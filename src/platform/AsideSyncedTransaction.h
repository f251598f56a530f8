#pragma once
// A transaction of the window's connection whose waits for the disk are made by a worker,
// so that its commit holds the window no longer than its writes. The engine's own syncs
// are off while it is open; in their place, in the order the engine would keep:
//   1. the journal (and, the first time, its folder) is synced, holding the old pages;
//   2. the changed pages go into the file and the file is synced;
//   3. the commit (the file's first page, the journal's header zeroed: the journal is
//      kept, not deleted, while the transaction ends) runs; the connection then takes the
//      write lock again at once and holds it while a worker syncs the file and the journal
//      and empties the journal, so that no other write can begin a journal of its own in
//      that file meanwhile; then the lock goes and the engine removes the empty journal
//      when the connection deletes its journals again (a file not in that mode: the
//      journal's removal by the commit, and the file and its folder synced after it).
// Every sync goes through the engine's own descriptors (Database::FlushAside): a
// descriptor of the file opened and closed beside the engine would drop its locks.
// The caller writes between Begin() and the first EndStep(), marking those writes with an
// OwnWrites scope, then calls EndStep() once per step until it returns something other
// than Working, resting between calls while Waiting() (CooperativeThread::RestBeforeNextStep).
// From Begin() until the journal is empty and the modes are restored the file is the
// transaction's: any other statement of the window's thread that writes the file (on this
// connection or another), or reads it on another connection, first makes the transaction
// end at once (Database::FileGate); the other statement then runs after the commit, outside
// the transaction. A caller whose transaction ended that way finds IsOpen() false and puts
// what it has not written yet into a transaction of its own.
// A process killed at any point leaves the transaction whole or not begun: the journal is
// emptied only after the new pages are in the file and on the disk.
#include "platform/Database.h"

#include <QFuture>
#include <QString>

#include <functional>

class AsideSyncedTransaction : private Database::FileGate {
public:
    enum class State { Working, Committed, Failed };

    explicit AsideSyncedTransaction(Database& db);
    // A transaction still open is rolled back (after the worker has ended).
    ~AsideSyncedTransaction() override;
    AsideSyncedTransaction(const AsideSyncedTransaction&) = delete;
    AsideSyncedTransaction& operator=(const AsideSyncedTransaction&) = delete;

    // Marks the caller's own writes into the open transaction (they pass the file's gate).
    class OwnWrites {
    public:
        explicit OwnWrites(AsideSyncedTransaction& transaction) : m_transaction(transaction) { ++m_transaction.m_owning; }
        ~OwnWrites() { --m_transaction.m_owning; }
        OwnWrites(const OwnWrites&) = delete;
        OwnWrites& operator=(const OwnWrites&) = delete;
    private:
        AsideSyncedTransaction& m_transaction;
    };

    // The engine's syncs off, then BEGIN. False (with the connection's error) on failure,
    // the syncs then as before.
    [[nodiscard]] bool Begin();
    // Writes that must commit with whatever the transaction holds when it ends (a record of
    // what it covers): run once, as the owner's, when the ending begins, also when another
    // writer makes it end early. False rolls the transaction back.
    void SetLastWrites(std::function<bool()> lastWrites) { m_lastWrites = std::move(lastWrites); }
    // One piece of putting the pages changed so far into the file (the journal synced
    // first), the transaction staying open: true while more calls follow. False when it
    // is done or failed; after a failure IsOpen() is false (rolled back).
    [[nodiscard]] bool FlushStep();
    // One piece of the ending. Failed: rolled back (or, when only the sync after the
    // commit failed, committed but not known to be on the disk), the connection's error
    // logged by the caller; Committed: the commit is done and on the disk.
    [[nodiscard]] State EndStep();
    // Whether the last EndStep left a worker waiting for the disk.
    bool Waiting() const { return m_asideRunning; }
    // Blocks until the worker has ended (a caller that runs every step at once).
    void WaitAside() {
        if (m_asideRunning) m_aside.waitForFinished();
    }
    // Whether the transaction still takes writes: false once it ended, also when another
    // writer made it end early.
    bool IsOpen() const { return m_open; }
    // Rolls back at once (after the worker has ended); the engine's syncs as before.
    void Rollback();
    // A caller that cannot take steps (the quit): the ending at once on this thread.
    State EndNow();

private:
    enum class Stage { SyncJournal, Flush, SyncFile, Commit, SyncAfter, Done };
    // Database::FileGate
    const Database& GateOwner() const override { return m_db; }
    QString GateFile() const override { return m_file; }
    bool OwnerWriting() const override { return m_owning > 0; }
    void Yield() override;

    // Runs the flush on a worker, then empties the journal (when given).
    void StartAside(Database::AsideFlush flush, QString emptied);
    void RestoreJournalMode();
    void EndHold();
    // True once no worker runs; a failed sync ends the transaction as failed.
    bool AsideEnded(bool* failed);
    void RestoreSyncs();
    // The file is no longer kept: the modes restored, the lock held after the commit let go.
    void Release();
    State Fail();

    Database& m_db;
    QString m_file;
    std::function<bool()> m_lastWrites;
    QString m_savedSyncMode;
    bool m_journalPersisted = false;  // the journal mode set to PERSIST for the transaction
    bool m_holding = false;           // the write lock taken again after the commit
    bool m_gated = false;
    int m_owning = 0;
    Stage m_stage = Stage::SyncJournal;
    State m_result = State::Working;
    bool m_open = false;
    bool m_flushing = false;
    bool m_asideRunning = false;
    QFuture<bool> m_aside;
};
