#pragma once
// A transaction of the window's connection whose waits for the disk are made by a worker,
// so that neither its writing nor its commit holds the window. The engine keeps its own
// sync level and order throughout (a power cut finds the transaction whole or absent):
// the commit runs on a worker, with the connection (Database::Aside), while the window's
// thread leaves the connection alone; after the commit the worker syncs the file's folder
// as well, so that the journal's removal is on the disk when the transaction reports
// Committed. The transaction's pages stay in the engine's cache until its commit: an owner
// whose writes grow past EndDue() ends the transaction there and puts the rest into one of
// its own, so that the file never holds pages of an open transaction.
// The caller writes between Begin() and the first EndStep(), marking those writes with an
// OwnWrites scope, then calls EndStep() once per step until it returns something other
// than Working, resting between calls while Waiting() (CooperativeThread::RestBeforeNextStep).
// From Begin() until the commit is on the disk the file is the transaction's: any other
// statement of the window's thread that writes the file (on this connection or another)
// first has the transaction out of its way (Database::FileGate); the other statement then
// runs after it, outside the transaction. A read on another connection passes beside it
// while the file holds no page of it; it waits only while the engine commits it.
// A statement that meets the transaction open waits for no disk: an owner that can write
// it again (SetRedoable) has it rolled back (its pages are only in the cache; so also while
// the commit's worker syncs the journal, before the engine has the commit), and an owner
// that cannot begins its ending in the same step as its last write, so that no other
// statement meets it open. Once the worker's commit is in the engine, the statement waits
// for that commit's end (the engine holds the connection and the file's lock until its
// pages are on the disk); after it, not for the folder's sync.
// An owner asks Continue() before each piece of its own writes, until its ending begins:
// the one way to go on after such an early end, which tells it whether to write on, to
// put what it has not written yet into a transaction of its own, to write again what the
// transaction held, or to retry or fail its unit.
// A process killed at any point leaves the transaction whole or not begun.
// A file attached to the connection that the transaction writes as well (KeepAttached)
// commits with it, in the engine's multi-file order, and is kept as the connection's own
// file is: a statement of the window's thread on another connection of that file meets
// the same gate.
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

    // Before Begin(): a file attached to the connection (as the engine names it) that the
    // transaction writes too, kept with the connection's own until the commit is on the disk.
    void KeepAttached(const QString& file) { m_attachedGate.file = file; }
    // BEGIN. False (with the connection's error) on failure.
    [[nodiscard]] bool Begin();
    // Writes that must commit with whatever the transaction holds when it ends (a record of
    // what it covers): run once, as the owner's, when the ending begins, also when another
    // writer makes it end early. False rolls the transaction back.
    void SetLastWrites(std::function<bool()> lastWrites) { m_lastWrites = std::move(lastWrites); }
    // The owner can write again everything it wrote into the transaction: a statement that
    // needs the file meanwhile rolls the transaction back (Continue(): RolledBack), which
    // waits for no disk, instead of committing it on the window's thread.
    void SetRedoable() { m_redoable = true; }
    // Whether the pages the transaction changed have grown past what a rollback beside it
    // undoes in a few milliseconds (1 MiB; far below the point where the engine would put
    // some into the file itself, in the middle of an owner's write on the window's
    // thread): then the owner ends the transaction (EndStep) and puts the rest of its
    // writes into a new one. Until then they stay in the engine's cache, and other
    // connections go on reading beside them.
    bool EndDue() const;
    // One piece of the ending. Failed: rolled back (or, when only the folder's sync after
    // the commit failed, committed but not known to be on the disk), the connection's
    // error logged by the caller; Committed: the commit is done and on the disk.
    [[nodiscard]] State EndStep();
    // Whether the last step left a worker waiting for the disk.
    bool Waiting() const { return m_asideRunning; }
    // Whether the commit's worker has the connection in the engine now, or may take it
    // there at any moment (it does so, without asking, once it has synced the journal):
    // a statement of this thread on the connection could wait on the engine for the
    // commit's end. Once false it stays so until the next commit begins.
    bool WorkerMayHoldConnection() const {
        if (!m_asideRunning || m_aside.isFinished()) return false;
        const Database::AsideWork::Reach reach = m_work.Reached();
        return reach == Database::AsideWork::Reach::Outside || reach == Database::AsideWork::Reach::InEngine;
    }
    // Blocks until the worker has ended (a caller that runs every step at once).
    void WaitAside() {
        if (m_asideRunning) m_aside.waitForFinished();
    }
    // Whether the transaction still takes writes: false once it ended, also when another
    // writer made it end early or the engine ended it after a failed write.
    bool IsOpen() const { return Continue() == Standing::Open; }
    // What the owner finds when it comes back to write more; it writes only on Open.
    //   Open: the transaction takes the owner's writes.
    //   EndedEarly: another statement made it end, and what it held is committed and on
    //     the disk: the owner puts the rest into a transaction of its own.
    //   RolledBack: another statement needed the file before any page of the transaction
    //     was in it (also while its commit's worker still synced the journal, before the
    //     engine began the commit), and the transaction was rolled back (SetRedoable owners
    //     only): the owner writes again what it held, last writes included, in a
    //     transaction of its own. It may find this also after its ending began.
    //   Failed: it ended without its writes (rolled back, or not known to be on the disk),
    //     by an early end, or the engine ended it by itself after a failed write (the
    //     connection then refuses the owner's writes: none runs outside the transaction):
    //     the owner retries or fails its unit whole and logs Failure().
    enum class Standing { Open, EndedEarly, RolledBack, Failed };
    Standing Continue() const;
    // Why the transaction failed (the engine's code and message), empty while it did not.
    QString Failure() const { return m_failure; }
    // Rolls back at once (after the worker has ended).
    void Rollback();
    // An owner whose write into the open transaction failed: the transaction fails whole
    // now (rolled back, unless the engine did so already), and ends as Failed with the
    // failed call's own failure in Failure().
    State FailWhole() { return Fail(); }
    // A caller that cannot take steps (the quit): the ending at once on this thread.
    State EndNow();

private:
    enum class Stage { Open, Committing, Done };
    // The gate of an attached file: it answers as the transaction's own.
    struct AttachedGate : Database::FileGate {
        explicit AttachedGate(AsideSyncedTransaction& owner) : owner(owner) {}
        const Database& GateOwner() const override { return owner.GateOwner(); }
        QString GateFile() const override { return file; }
        bool OwnerWriting() const override { return owner.OwnerWriting(); }
        bool KeepsReadersOut() const override { return owner.KeepsReadersOut(); }
        bool YieldsByCommit() const override { return owner.YieldsByCommit(); }
        void Yield() override { owner.Yield(); }
        AsideSyncedTransaction& owner;
        QString file;
        bool open = false;
    };
    // Database::FileGate
    const Database& GateOwner() const override { return m_db; }
    QString GateFile() const override { return m_file; }
    bool OwnerWriting() const override { return m_owning > 0; }
    bool KeepsReadersOut() const override;
    bool YieldsByCommit() const override {
        return m_stage == Stage::Open && !m_db.EngineEndedTransaction() && (!m_redoable || PagesInFile());
    }
    void Yield() override;
    // Whether the file may hold pages of the open transaction (the engine's, when its
    // cache ran full).
    bool PagesInFile() const;
    // Rolls the open transaction back for another statement (its pages only in the cache).
    void YieldByRollback();

    // Runs the commit on a worker; the connection is the worker's until it has ended.
    void StartCommit();
    // True once no worker runs; a failed work ends the transaction as failed.
    bool AsideEnded(bool* failed);
    // The file is no longer kept: the gate closed.
    void Release();
    State Fail();

    Database& m_db;
    QString m_file;
    std::function<bool()> m_lastWrites;
    bool m_gated = false;
    AttachedGate m_attachedGate{*this};
    bool m_endedEarly = false;
    bool m_redoable = false;
    bool m_rolledBack = false;
    qint64 m_pagesWrittenAtBegin = -1;
    QString m_failure;
    int m_owning = 0;
    Stage m_stage = Stage::Open;
    State m_result = State::Working;
    bool m_open = false;
    bool m_asideRunning = false;
    Database::AsideWork m_work;
    QFuture<bool> m_aside;
};
