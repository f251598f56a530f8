#pragma once
// A read of the window's thread must not stand still while a worker has its connection in
// the engine, or commits a file the read needs (AsideSyncedTransaction's flushes and
// commits): the engine's mutex or the file's lock would hold the window for the worker's
// writing and syncs. Every read of Database (Select, SelectEach) asks here first: while a
// worker is in its way, the thread's event loop turns (the window paints, timers and the
// other tasks' steps run; user input waits for the read's end) until the worker's end is
// told (AsideEnds::Ended), and the read then runs on what the worker left.
class Database;
struct sqlite3;

namespace WorkerWaits {
// Whether a read of connection on this thread would now wait for a worker: one has the
// connection, or the worker of a transaction that keeps one of its files (FileGates)
// commits it in the engine and the read would meet it.
bool InWay(const Database& connection);
// A read of the connection's thread that runs beside the connection's worker while that is
// outside the engine (its journal's sync, the sync of the pages it put into the file): the
// worker enters the engine only after the read (ReadTurn). Held for one statement that
// calls nothing but the engine; empty when none was needed.
class ReadTurn {
public:
    ReadTurn() = default;
    explicit ReadTurn(sqlite3* db) : m_db(db) {}
    ~ReadTurn();
    ReadTurn(ReadTurn&& other) noexcept : m_db(other.m_db) { other.m_db = nullptr; }
    ReadTurn& operator=(ReadTurn&&) = delete;
    ReadTurn(const ReadTurn&) = delete;
    ReadTurn& operator=(const ReadTurn&) = delete;

private:
    sqlite3* m_db = nullptr;
};
// Before a read: while InWay, this thread's event loop turns until the worker's end is
// told. With beside, a read on the worker's own connection while the worker is outside
// the engine takes its turn there at once instead (the read then sees what the
// connection's transaction holds, as ever). Where turning the loop is not safe the read
// waits on the engine as before: on a thread without the application's event loop, at the
// process's end, and while a connection of this thread holds a transaction of its own
// making within the current event (what other events write on it would join that
// transaction).
[[nodiscard]] ReadTurn LetThrough(const Database& connection, bool beside);
// The worker's side (AsideWork): held around each call of the engine that holds the
// connection (a flush of the pages, the commit). It waits until the reads that took their
// turn beside it have ended; a read that still runs after a short while (one that met a
// gate and waits itself) is not waited for longer: the worker goes in, and the read waits
// on the engine as it would have before.
class EngineTurn {
public:
    explicit EngineTurn(sqlite3* db);
    ~EngineTurn();
    EngineTurn(const EngineTurn&) = delete;
    EngineTurn& operator=(const EngineTurn&) = delete;

private:
    sqlite3* m_db;
};
// The worker's side of a commit: held from its first call of the engine to the end of the
// engine's commit, while the file is the commit's (reads of other connections wait for it).
class EngineCommit {
public:
    explicit EngineCommit(sqlite3* db);
    ~EngineCommit();
    EngineCommit(const EngineCommit&) = delete;
    EngineCommit& operator=(const EngineCommit&) = delete;

private:
    sqlite3* m_db;
};
// Whether a worker commits db's transaction in the engine now.
bool CommitsInEngine(sqlite3* db);
// Whether a connection of this thread holds a transaction that is neither a worker's nor
// kept across steps (no gate of its file is open): one begun and to be ended within the
// event being delivered, which nothing else may write into meanwhile.
bool EventTransactionOpenHere();
// The connections of this thread, as Database makes and destroys them.
void Made(const Database* connection);
void Gone(const Database* connection);
}  // namespace WorkerWaits

namespace FileGates {
// Whether a read on connection now would meet a gate of another connection whose worker
// commits in the engine: the read would wait for that commit's end.
bool WorkerInWay(const Database& connection);
}  // namespace FileGates
