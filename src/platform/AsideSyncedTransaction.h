#pragma once
// A transaction of the window's connection whose waits for the disk are made by a worker,
// so that its commit holds the window no longer than its writes. The engine's own syncs
// are off while it is open; in their place, in the order the engine would keep:
//   1. the journal (and, the first time, its folder) is synced, holding the old pages;
//   2. the changed pages go into the file and the file is synced;
//   3. the commit (the file's first page, the journal's header zeroed: the journal is
//      kept, not deleted, while the transaction ends) runs, and the file and the journal
//      are synced after it; the worker then empties the journal, and the engine removes
//      it when the connection deletes its journals again (a file not in that mode: the
//      journal's removal by the commit, and the file and its folder synced after it).
// The caller writes between Begin() and the first EndStep(), then calls EndStep() once
// per step until it returns something other than Working, resting between calls while
// Waiting() (CooperativeThread::RestBeforeNextStep). A process killed at any point leaves
// the transaction whole or not begun: the journal is removed only after the new pages
// are in the file. While it is open no other code may write through the connection.
#include "platform/Database.h"

#include <QFuture>
#include <QString>

class AsideSyncedTransaction {
public:
    enum class State { Working, Committed, Failed };

    explicit AsideSyncedTransaction(Database& db);
    // A transaction still open is rolled back (after the worker has ended).
    ~AsideSyncedTransaction();
    AsideSyncedTransaction(const AsideSyncedTransaction&) = delete;
    AsideSyncedTransaction& operator=(const AsideSyncedTransaction&) = delete;

    // The engine's syncs off, then BEGIN. False (with the connection's error) on failure,
    // the syncs then as before.
    [[nodiscard]] bool Begin();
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
    bool IsOpen() const { return m_open; }
    // Rolls back at once (after the worker has ended); the engine's syncs as before.
    void Rollback();
    // A caller that cannot take steps (the quit): the ending at once on this thread.
    State EndNow();

private:
    enum class Stage { SyncJournal, Flush, SyncFile, Commit, SyncAfter, Done };
    // Syncs files, then the folder (when given), then empties the journal emptied (when given).
    void StartAside(QStringList files, QString folder, QString emptied);
    void RestoreJournalMode();
    // True once no worker runs; a failed sync ends the transaction as failed.
    bool AsideEnded(bool* failed);
    void RestoreSyncs();
    State Fail();

    Database& m_db;
    QString m_savedSyncMode;
    bool m_journalPersisted = false;  // the journal mode set to PERSIST for the transaction
    Stage m_stage = Stage::SyncJournal;
    State m_result = State::Working;
    bool m_open = false;
    bool m_flushing = false;
    bool m_asideRunning = false;
    QFuture<bool> m_aside;
};
