#pragma once
// How far long work on a worker has come, by the bytes its thread has read and written
// (/proc/self/task/<thread>/io, page-cache hits included), for the window's thread to show
// while the work runs. The worker says beforehand about how many bytes the work moves; where
// the system tells no counts, the share stays 0 until the work ends.
// Kept over the engine's progress handler: within a VACUUM or sqlcipher_export of a large file
// that stands still for up to half a second at a time, while these counts go on.
#include <QtGlobal>

#include <mutex>

class ThreadIoProgress {
public:
    // On the worker, before the work: its thread's reads and writes count from now on.
    void Start();
    // On the worker: about how many bytes the work reads and writes in all.
    void Expect(qint64 bytes);
    // On the worker, once what is left is known better: about how many bytes the rest of
    // the work moves. From here the share goes on from where it stands to 1 over those
    // bytes, whatever the part done moved against its expectation; it never goes back.
    void ExpectRest(qint64 bytes);
    // On the worker: bytes the work moved that the thread's counts do not show (a file's
    // pages sent to the disk by a sync, which the system writes on the thread's behalf).
    void Count(qint64 bytes);
    // On the worker, after the work: the share stays where it stood (the thread goes on
    // to other work).
    void Stop();
    // On any thread: the share of the expected bytes moved so far, 0 to 1.
    double Part() const;

private:
    // Written by the worker, read by the window's thread: one set, under m_mutex.
    struct State {
        qint64 thread = 0;  // while the work runs
        qint64 atStart = 0;
        qint64 moved = 0;  // once stopped
        qint64 expected = 0;
        qint64 counted = 0;
        // The rest as last said (ExpectRest): its bytes, the bytes moved and the share then.
        qint64 rest = 0;
        qint64 restFrom = 0;
        double restFromPart = 0.0;
    };
    // The bytes the thread of the process has read and written so far; -1 when unknown.
    static qint64 BytesOf(qint64 thread);
    // With m_mutex held: the bytes the work has moved since its start, and its share by them.
    qint64 Moved() const;
    double PartAt(qint64 moved) const;

    mutable std::mutex m_mutex;
    State m_state;
};
