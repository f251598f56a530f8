#pragma once
// A transaction of the window's connection kept open across steps, whose waits for the disk
// are made by a worker, so that neither its writing nor its commit holds the window: every
// such transaction of the program is one (a command mail's unit, a part of the profile
// clean-up, a send's quality batch, the settling's rows, a list task, an import). The engine
// keeps its own sync level and order throughout (a power cut finds the transaction whole or
// absent): its flushes and its commit run on a worker with the connection (AsideWork) while
// the window's thread leaves the connection alone; after the commit the worker syncs the
// file's folder as well, so that the journal's removal is on the disk when the transaction
// reports Committed. A process killed at any point leaves the transaction whole or not begun.
//
// Where it stands (Phase), and what moves it (the owner's calls, the worker's end, a
// statement of the window's thread that meets it); every change goes through Move():
//
//              Begin()          Flush(), ReadAside()
//   NotBegun ──────────► Open ──────────────────────► Aside
//   (every step           │ ▲      the worker's end     │   a worker puts the pages into the
//    refused)             │ └───────────────────────────┘   file, or reads pages the owner is
//                         │                                 to change into the cache; the
//                         │                                 transaction stays open
//                         │ EndStep(): last writes, then the commit's worker
//                         ▼
//                    Committing ──── the worker's end ──► Committed
//                (the journal synced outside the engine,
//                 then the engine's commit, then the folder)
//   Open, Aside, Committing ── a failed write, flush, read or commit, the engine ending it,
//                              FailWhole(), Rollback() ──► Failed
//   Open, Committing (not yet in the engine) ── a statement meets it, redoable owner,
//                                 no page in the file ──► RolledBack
//   Open ── RollbackPiece() ──► RollingBack ── the worker's end ──► Failed
//           (a worker plays the journal back, into the file where pages of it are there)
//
// The owner writes between Begin() and its ending (OwnWrites marks those writes; BeginWith()
// begins and makes the first ones), asks Continue() before each piece of them, may have a
// worker put the pages written so far into the file (Flush()), and takes its ending a piece
// per step (EndStep()); an owner on a CooperativeThread asks ContinuePiece() and EndPiece(),
// which rest its thread while a worker waits for the disk. A step before Begin() is refused:
// it must not touch a transaction that another owner holds on the connection.
//
// From Begin() until the commit is on the disk its file, and each attached file it writes
// (KeepAttached, committed in the engine's multi-file order), is the transaction's: every
// other statement of the window's thread that touches one, on any connection, meets its gate
// (FileGates) first. ReactionTo alone decides what becomes of the transaction, by the phase,
// by whether the file holds its pages (a flush, or the engine's full cache, put them there)
// and by what the owner bears (SetWhole, SetRedoable); docs/ARCHITECTURE.md ("A transaction
// kept open across steps") tables every case; a rollback aside (RollbackPiece) is waited for
// as a commit in the engine is. Reads on another connection pass beside it while the file
// holds none of its pages.
#include "database/AsideWork.h"
#include "database/Database.h"
#include "database/FileGates.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CooperativeThread;

// Told on the window's thread whenever work of an aside transaction has ended there: a
// worker's flush or commit, or a transaction that let its files go. What waits until no
// read or write of a file would wait (a record page's command put off, a record whose show
// waits) connects to Ended() and looks again.
class AsideEnds : public QObject {
    Q_OBJECT
public:
    static AsideEnds& Instance();
Q_SIGNALS:
    void Ended();
};

class AsideSyncedTransaction {
public:
    // Where the transaction stands (the diagram above).
    enum class Phase { NotBegun, Open, Aside, Committing, Committed, RolledBack, RollingBack, Failed };
    // What EndStep() says.
    enum class State { Working, Committed, Failed };

    explicit AsideSyncedTransaction(Database& db);
    // A transaction still open is rolled back (after the worker has ended).
    ~AsideSyncedTransaction();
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
    void KeepAttached(const QString& file);
    // Before Begin(): the owner can write again everything it wrote into the transaction: a
    // statement that needs the file meanwhile rolls the transaction back (Continue():
    // RolledBack), which waits for no disk, instead of committing it on the window's thread.
    void SetRedoable() { m_yielding = Yielding::ByRollback; }
    // Before Begin(): the owner's writes are one unit that must neither end early nor be
    // written again: a statement that would need the transaction out of its way is refused
    // while it is open (above).
    void SetWhole() { m_yielding = Yielding::Never; }
    // Writes that must commit with whatever the transaction holds when it ends (a record of
    // what it covers): run once, as the owner's, when the ending begins, also when another
    // writer makes it end early. False rolls the transaction back.
    void SetLastWrites(std::function<bool()> lastWrites) { m_lastWrites = std::move(lastWrites); }

    // BEGIN. False (with the connection's error) on failure; refused once begun.
    [[nodiscard]] bool Begin();
    // Begin() and then the owner's writes, as the owner's: false when either failed, the
    // transaction then rolled back (or never begun), the failed call's error kept on the
    // connection for the owner's log.
    [[nodiscard]] bool BeginWith(const std::function<bool()>& writes);
    // Whether the pages the transaction changed have grown past what a rollback beside it
    // undoes in a few milliseconds (1 MiB; far below the point where the engine would put
    // some into the file itself, in the middle of an owner's write on the window's
    // thread): then the owner ends the transaction (EndStep) and puts the rest of its
    // writes into a new one. Until then they stay in the engine's cache, and other
    // connections go on reading beside them.
    bool EndDue() const;
    // Open: a worker puts the pages changed so far into the file (the journal synced first);
    // the transaction stays open and all or nothing. The owner rests while Continue() says
    // Waiting. False (nothing done) in any other phase.
    [[nodiscard]] bool Flush();
    // Open: a worker steps statement (a read of the owner's on this connection, prepared
    // and bound on this thread) to its end with the connection, so that the pages it
    // touches are in the engine's cache before the owner's writes over them: where they
    // must come from the disk, the worker waits for it, not this thread. The owner rests
    // while Continue() says Waiting, as after a flush, and leaves the statement alone
    // meanwhile. A read that fails fails the transaction. False (nothing done) in any
    // other phase.
    [[nodiscard]] bool ReadAside(Database::KeptStatement& statement);
    // One piece of the ending. Failed: rolled back (or, when only the folder's sync after
    // the commit failed, committed but not known to be on the disk), or refused before
    // Begin(); Committed: the commit is done and on the disk.
    [[nodiscard]] State EndStep();
    // Between an owner's looks at a worker that waits for the disk.
    static constexpr int kRestMs = 2;
    // One piece of the ending for an owner that takes steps: EndStep() (EndNow() when now),
    // and while the worker waits for the disk, the step's thread rests until the worker's
    // end is told (CooperativeThread::RestUntilWoken; nothing outside a step), so that the
    // waiting costs the window no time. (restMs: the rest when no worker runs.)
    [[nodiscard]] State EndPiece(bool now = false, int restMs = kRestMs);
    // EndPiece of an owned transaction that goes once it has ended: Working while it goes
    // on; otherwise its end, and why it failed in *failure.
    [[nodiscard]] static State EndPieceOf(std::unique_ptr<AsideSyncedTransaction>& transaction, QString* failure);
    // Whether a worker of the transaction still waits for the disk (a flush, a read or the commit);
    // once it has ended, the next Continue() or EndStep() takes its end.
    bool Waiting() const;
    // Whether the worker has the connection in the engine now, or may take it there at any
    // moment (it does so, without asking, once it has synced the journal): a statement of
    // this thread on the connection could wait on the engine for the worker's end. Once
    // false it stays so until the next worker starts.
    bool WorkerMayHoldConnection() const;
    // Blocks until the worker has ended (a caller that runs every step at once).
    void WaitAside() const;
    // Told on this thread, from its event loop, each time a worker of the transaction has
    // ended (a flush or the commit): the owner then takes its end (EndStep, Continue). The
    // call may end the owner, and with it the transaction.
    void OnWorkerEnd(std::function<void()> told) { m_workerEnded = std::move(told); }
    // Whether the transaction still takes writes: false once it ended, also when another
    // writer made it end early or the engine ended it after a failed write.
    bool IsOpen() { return Continue() == Standing::Open; }
    // What the owner finds when it comes back to write more; it writes only on Open.
    //   Open: the transaction takes the owner's writes.
    //   Waiting: a worker has the connection (a flush, a read, or the ending's commit): the
    //     owner rests and asks again (the end of a flush or a read is taken here).
    //   EndedEarly: another statement made it end, and what it held is committed and on
    //     the disk: the owner puts the rest into a transaction of its own.
    //   RolledBack: another statement needed the file before any page of the transaction
    //     was in it (also while its commit's worker still synced the journal, before the
    //     engine began the commit), and the transaction was rolled back (SetRedoable owners
    //     only): the owner writes again what it held, last writes included, in a
    //     transaction of its own. It may find this also after its ending began.
    //   Committed: its own ending is through (EndStep() said Committed): what it held is
    //     committed and on the disk, and it takes no more writes.
    //   Failed: it ended without its writes (rolled back, or not known to be on the disk),
    //     by an early end, a failed flush, or the engine ended it by itself after a failed
    //     write (the connection then refuses the owner's writes: none runs outside the
    //     transaction), or it was never begun: the owner retries or fails its unit whole
    //     and logs Failure().
    enum class Standing { Open, Waiting, EndedEarly, RolledBack, Committed, Failed };
    Standing Continue();
    // Continue() for an owner that takes steps: while it says Waiting, the step's thread
    // rests until the worker's end is told (restMs, when the end is there to take).
    Standing ContinuePiece(int restMs = kRestMs);
    // What an owner that writes in steps does as its step comes back to the transaction,
    // read from ContinuePiece() the same way for every such owner:
    //   Write: Open, the transaction takes its writes;
    //   Rest: Waiting, the step's thread rests (restMs) and the owner asks again next step;
    //   Anew: EndedEarly or Committed, what it held is on the disk: the rest of its writes
    //     go into a transaction of its own;
    //   Again: RolledBack, what it held is gone: written again in a transaction of its own;
    //   Fail: Failed, ended without its writes (Failure() says why).
    // An owner that can bear neither an early end nor a rollback fails on Anew and Again.
    enum class Way { Write, Rest, Anew, Again, Fail };
    Way ContinueWay(int restMs = kRestMs);
    Phase CurrentPhase() const { return m_phase; }
    // Why the transaction failed (the engine's code and message), empty while it did not.
    QString Failure() const { return m_failure; }
    // Rolls back at once (after the worker has ended); the transaction has then failed. A
    // caller that cannot take steps (a run torn down, the quit): the journal is played back
    // on this thread (waiting for a rollback aside under way instead).
    void Rollback();
    // One piece of a rollback for an owner that takes steps: a worker has the engine play
    // the journal back (its old pages read and decrypted into the cache, and written into
    // the file where the transaction's pages are there already, the file then synced), so
    // that none of it holds the window; the step's thread rests until the worker's end is
    // told. Working while it runs (a flush or read under way ends first); Failed once the
    // transaction is rolled back (or had ended without its writes already, or was never
    // begun). A commit under way ends as it ends: Committed once it is on the disk.
    [[nodiscard]] State RollbackPiece();
    // An owner whose write into the open transaction failed: the transaction fails whole
    // now (rolled back, unless the engine did so already), and ends as Failed with the
    // failed call's own failure in Failure().
    State FailWhole();
    // A caller that cannot take steps (the quit): the ending at once on this thread.
    State EndNow();

    // Whether a worker of a transaction has the connection now (Database::WorkerHolds): a
    // statement of the window's thread on it would wait for the worker on the engine.
    static bool WorkerHolds(const Database& db) { return db.WorkerHolds(); }
    // Whether a read of the window's thread on db now would wait for the work of such a
    // transaction: a worker holds db, or another connection's transaction keeps one of db's
    // files while its worker writes or commits it (or its pages are in the file). What the
    // window can put off (a record chosen in a list) asks this first and comes back later.
    static bool ReadWaits(const Database& db) { return db.WorkerHolds() || FileGates::ReadWaits(db); }
    // The same for a write on db (a transaction's begin, an attach or a detach among them):
    // a worker holds db, or meeting a gate of one of db's files now would have this thread
    // wait for another transaction's work on the disk (its commit begun or waited for there).
    // What can wait by event asks this first and comes back once AsideEnds tells an end.
    static bool WriteWaits(const Database& db) { return db.WorkerHolds() || FileGates::WriteWaits(db); }
    // The same for any of the connections (a null one never waits).
    static bool AnyReadWaits(const QList<const Database*>& connections) {
        for (const Database* db : connections)
            if (db && ReadWaits(*db)) return true;
        return false;
    }

private:
    // What a statement that meets the transaction makes it do (ReactionTo).
    enum class Reaction {
        Passes,          // beside it: the transaction goes on
        Refused,         // the statement fails at once; the transaction goes on
        WaitsFirst,      // the rollback aside is waited for (then nothing is left of it), the statement runs after
        RollsBackFirst,  // the transaction is rolled back (no page of it in a file), the statement runs after
        CommitsFirst,    // the transaction ends now on this thread (a flush let end first), the statement runs after
        LetsGo,          // the commit is done, its folder's sync goes on: the files are let go
        FailsFirst,      // the transaction fails whole first (rolled back, unless the engine did so)
    };
    // What the owner can bear when a statement needs the file.
    enum class Yielding { ByCommit, ByRollback, Never };
    // What happens to the transaction.
    enum class Event { Begun, AsideStarted, CommitStarted, RollbackStarted, WorkerDone, RolledBackForOther, Failed };
    // The one transition: the phase an event leads to from a phase, none when it has no
    // place there (then nothing may be done).
    static std::optional<Phase> Next(Phase from, Event event);
    // Moves the phase (the event must have a place: see Next).
    void Move(Event event);
    bool Allows(Event event) const { return Next(m_phase, event).has_value(); }

    // The gate of a file the transaction keeps: the connection's own, or an attached one;
    // each answers for the transaction.
    struct KeptFile : FileGate {
        KeptFile(AsideSyncedTransaction& owner, QString file) : owner(owner), file(std::move(file)) {}
        const Database& GateOwner() const override { return owner.m_db; }
        QString GateFile() const override { return file; }
        bool YieldsByCommit() const override { return owner.YieldsByCommit(); }
        Verdict Meet(Meeting meeting, bool ownerConnection) override { return owner.Met(*this, meeting, ownerConnection); }
        bool ReadWaits(bool ownerConnection) const override { return owner.ReadWaits(*this, ownerConnection); }
        bool WriteWaits(bool ownerConnection) const override { return owner.WriteWaits(*this, ownerConnection); }
        AsideSyncedTransaction& owner;
        QString file;
        bool pagesFlushed = false;  // a flush of the transaction put pages into the file
    };
    using Meeting = FileGate::Meeting;
    using Verdict = FileGate::Verdict;
    bool YieldsByCommit() const;
    Reaction ReactionTo(const KeptFile& file, Meeting meeting, bool ownerConnection) const;
    Verdict Met(KeptFile& file, Meeting meeting, bool ownerConnection);
    bool ReadWaits(const KeptFile& file, bool ownerConnection) const;
    bool WriteWaits(const KeptFile& file, bool ownerConnection) const;
    // Whether the file may hold pages of the open transaction: a flush put them there, or
    // the engine did when its cache ran full (then every file that the transaction changed).
    bool PagesIn(const KeptFile& file) const;
    bool PagesInAnyFile() const;
    // Whether the engine has put pages into the files beyond the transaction's flushes (asks
    // the engine: only while no worker has the connection).
    bool EngineWrotePages() const;
    // Rolls the open transaction back for another statement (its pages only in the cache).
    void YieldByRollback();

    // Hands the connection to a worker for the work (the connection is the worker's until
    // it has ended).
    void StartWorker(AsideKind kind);
    void StartWorker(AsideWork work);
    // The worker's end, told on this thread by its watch.
    void WorkerEnded();
    // The step's thread (if any) rests until the worker's end is told.
    void RestUntilWorkerEnds();
    // Takes the worker's end (waiting for it when wait); false while it still runs. A failed
    // work fails the transaction.
    bool TakeWorkerEnd(bool wait);
    bool WorkerRuns() const { return m_asideRunning && m_work.Reached() != AsideWork::Reach::Called; }
    void OpenGates();
    // The files are no longer kept: the gates closed.
    void Release();
    State Fail();
    std::vector<KeptFile*> Files();

    Database& m_db;
    Phase m_phase = Phase::NotBegun;
    Yielding m_yielding = Yielding::ByCommit;
    KeptFile m_main{*this, QString()};
    std::vector<std::unique_ptr<KeptFile>> m_attached;
    bool m_gated = false;
    std::function<bool()> m_lastWrites;
    bool m_endedEarly = false;
    qint64 m_pagesWrittenKnown = -1;  // the engine's count of pages written, at the begin and after each flush
    bool m_engineWroteAtEnd = false;  // pages the engine wrote beyond the flushes, as the commit or the rollback aside began
    QString m_failure;
    int m_owning = 0;
    bool m_asideRunning = false;
    AsideWork m_work;
    mutable QFuture<bool> m_aside;  // (waiting for it changes nothing one can see)
    std::unique_ptr<QFutureWatcher<bool>> m_watch;  // tells the worker's end on this thread
    std::function<void()> m_workerEnded;
    QPointer<CooperativeThread> m_resting;  // the owner's thread, resting until the worker's end
};
