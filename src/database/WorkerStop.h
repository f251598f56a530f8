#pragma once
// A stop for work on a worker thread that reads or writes a file through a connection of
// its own, asked for by another thread (the quit): the connection is interrupted where
// it stands (the engine ends the statement under way, and a transaction it was in rolls
// back), work that opens its connection only after the request gives up at once, and
// work that waits for no statement (a sync, a rename) looks between its pieces. Both
// threads hold it (a std::shared_ptr, or a member of a job they share).
#include <QMutex>
#include <QVarLengthArray>

class Database;
struct sqlite3;

class WorkerStop {
public:
    // On the worker, once its connection is open: a connection the stop interrupts from now
    // on (a work that reads on several side by side holds each). False when the stop was
    // asked for already (the connection is not kept).
    bool Hold(Database& db);
    // On the worker, before its connections close: no stop reaches them any more.
    void Release();
    // The same for one of them.
    void Release(Database& db);
    // On any thread: the connection held is interrupted, and the work is told to stop.
    void Ask();
    // On any thread: whether the stop was asked for.
    bool Asked() const;

private:
    mutable QMutex m_mutex;
    QVarLengthArray<sqlite3*, 4> m_held;
    bool m_asked = false;
};
