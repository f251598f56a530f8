#pragma once
// A stop for work on a worker thread that reads or writes a file through a connection of
// its own, asked for by another thread (the quit): the connection is interrupted where
// it stands (the engine ends the statement under way, and a transaction it was in rolls
// back), work that opens its connection only after the request gives up at once, and
// work that waits for no statement (a sync, a rename) looks between its pieces. Both
// threads hold it (a std::shared_ptr, or a member of a job they share).
#include <QMutex>

class Database;
struct sqlite3;

class WorkerStop {
public:
    // On the worker, once its connection is open: the connection a stop interrupts from
    // now on. False when the stop was asked for already (the connection is not kept).
    bool Hold(Database& db);
    // On the worker, before its connection closes: no stop reaches the connection any more.
    void Release();
    // On any thread: the connection held is interrupted, and the work is told to stop.
    void Ask();
    // On any thread: whether the stop was asked for.
    bool Asked() const;

private:
    mutable QMutex m_mutex;
    sqlite3* m_held = nullptr;
    bool m_asked = false;
};
