#include "platform/database/WorkerWaits.h"

#include "platform/database/AsideSyncedTransaction.h"
#include "platform/database/Database.h"
#include "platform/database/FileGates.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <thread>
#include <vector>

namespace WorkerWaits {
namespace {
// Every connection object of the process with the thread that made it (a connection may go
// on another thread than its own: a worker's result that holds one).
struct MadeConnection {
    const Database* connection;
    std::thread::id thread;
};
// Never destroyed: connections of static objects go at the process's very end.
std::mutex& MadeLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::vector<MadeConnection>& MadeList() {
    static auto* made = new std::vector<MadeConnection>;
    return *made;
}

// Who has the engine of a connection that a worker holds: the worker inside a call of the
// engine, or reads of the connection's thread beside it.
struct Turn {
    bool worker = false;
    bool committing = false;
    int reads = 0;
    bool Idle() const { return !worker && !committing && reads <= 0; }
};
struct Turns {
    std::mutex lock;
    std::condition_variable readsEnded;
    std::unordered_map<sqlite3*, Turn> of;
};
Turns& TheTurns() {
    static auto* turns = new Turns;
    return *turns;
}
// Whether a read on db may take its turn beside the worker now (and takes it).
bool TakeReadTurn(sqlite3* db) {
    Turns& turns = TheTurns();
    const std::lock_guard lock(turns.lock);
    Turn& turn = turns.of[db];
    if (turn.worker) return false;
    ++turn.reads;
    return true;
}
// How long a worker waits for the reads beside it: they are one statement of a small read
// each; one that lasts longer waits itself (a gate it met), and would wait for the worker.
constexpr std::chrono::milliseconds kReadsBesideWait{250};
}  // namespace

ReadTurn::~ReadTurn() {
    if (!m_db) return;
    Turns& turns = TheTurns();
    {
        const std::lock_guard lock(turns.lock);
        auto at = turns.of.find(m_db);
        if (at != turns.of.end() && --at->second.reads <= 0 && at->second.Idle()) turns.of.erase(at);
    }
    turns.readsEnded.notify_all();
}

EngineTurn::EngineTurn(sqlite3* db) : m_db(db) {
    Turns& turns = TheTurns();
    std::unique_lock lock(turns.lock);
    (void)turns.readsEnded.wait_for(lock, kReadsBesideWait, [&] { return turns.of[db].reads <= 0; });
    turns.of[db].worker = true;
}

namespace {
// The worker's mark of db (Turn::worker or Turn::committing) set or taken away.
void MarkWorker(sqlite3* db, bool Turn::*mark, bool set) {
    Turns& turns = TheTurns();
    const std::lock_guard lock(turns.lock);
    if (set) {
        turns.of[db].*mark = true;
        return;
    }
    auto at = turns.of.find(db);
    if (at == turns.of.end()) return;
    at->second.*mark = false;
    if (at->second.Idle()) turns.of.erase(at);
}
}  // namespace

EngineTurn::~EngineTurn() { MarkWorker(m_db, &Turn::worker, false); }

EngineCommit::EngineCommit(sqlite3* db) : m_db(db) { MarkWorker(m_db, &Turn::committing, true); }

EngineCommit::~EngineCommit() { MarkWorker(m_db, &Turn::committing, false); }

bool CommitsInEngine(sqlite3* db) {
    Turns& turns = TheTurns();
    const std::lock_guard lock(turns.lock);
    const auto at = turns.of.find(db);
    return at != turns.of.end() && at->second.committing;
}

void Made(const Database* connection) {
    const std::lock_guard lock(MadeLock());
    MadeList().push_back({connection, std::this_thread::get_id()});
}

void Gone(const Database* connection) {
    const std::lock_guard lock(MadeLock());
    std::vector<MadeConnection>& made = MadeList();
    made.erase(std::remove_if(made.begin(), made.end(), [connection](const MadeConnection& one) {
                   return one.connection == connection;
               }),
               made.end());
}

bool EventTransactionOpenHere() {
    const std::thread::id here = std::this_thread::get_id();
    const std::lock_guard lock(MadeLock());
    const std::vector<MadeConnection>& all = MadeList();
    return std::any_of(all.cbegin(), all.cend(), [here](const MadeConnection& made) {
        const Database* db = made.connection;
        return made.thread == here && db->Handle() && !db->WorkerHolds() && !sqlite3_get_autocommit(db->Handle()) &&
               !FileGates::IsOpen(db->DatabaseFile());
    });
}

bool InWay(const Database& connection) { return connection.WorkerHolds() || FileGates::WorkerInWay(connection); }

ReadTurn LetThrough(const Database& connection, bool beside) {
    if (!InWay(connection)) return {};
    // Only its own worker: beside it, while it is outside the engine.
    if (beside && !FileGates::WorkerInWay(connection) && TakeReadTurn(connection.Handle()))
        return ReadTurn(connection.Handle());
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown() || QThread::currentThread() != app->thread()) return {};
    if (EventTransactionOpenHere()) return {};
    QEventLoop waiting;
    // Every worker's end is told there; the hold the read waits for is gone by then.
    QObject::connect(&AsideEnds::Instance(), &AsideEnds::Ended, &waiting, [&waiting, &connection] {
        if (!InWay(connection)) waiting.quit();
    });
    // Looked at again now that the news of an end that came meanwhile is on its way.
    if (!InWay(connection)) return {};
    // User input stays queued: a command given meanwhile runs after the read's caller, not
    // inside it.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    return {};
}

}  // namespace WorkerWaits
