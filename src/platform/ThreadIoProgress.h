#pragma once
// How far long work on a worker has come, by what its thread has read and written (the
// bytes of its reads and writes of files, those the page cache answers included), for the
// window's thread to show while the work runs: some engine calls (a compaction's copy
// back into the file, a check of every page) run for seconds without telling anything
// until they end. The worker says beforehand about how many bytes the work moves. The
// system tells each thread's counts (/proc/self/task/<thread>/io); where it does not, the
// share stays 0 until the work ends. Work that learns on its way what is left of it (a
// stretch that read less than expected, a copy whose size is now known) says so, so that
// the share neither jumps at the end nor stands still there.
#include <QtGlobal>

#include <atomic>

class ThreadIoProgress {
public:
    // On the worker, before the work: its thread's reads and writes count from now on.
    void Start();
    // On the worker: about how many bytes the work reads and writes in all.
    void Expect(qint64 bytes) { m_expected.store(bytes, std::memory_order_relaxed); }
    // On the worker, once what is left is known better: about how many bytes the rest of
    // the work moves. From here the share goes on from where it stands to 1 over those
    // bytes, whatever the part done moved against its expectation; it never goes back.
    void ExpectRest(qint64 bytes);
    // On the worker: bytes the work moved that the thread's counts do not show (a file's
    // pages sent to the disk by a sync, which the system writes on the thread's behalf).
    void Count(qint64 bytes) { m_counted.fetch_add(bytes, std::memory_order_relaxed); }
    // On the worker, after the work: the share stays where it stood (the thread goes on
    // to other work).
    void Stop();
    // On any thread: the share of the expected bytes moved so far, 0 to 1.
    double Part() const;

private:
    // The bytes the thread of the process has read and written so far; -1 when unknown.
    static qint64 BytesOf(qint64 thread);
    // The bytes the work has moved since its start.
    qint64 Moved() const;
    // The share by the expectation alone.
    double ExpectedPart(qint64 moved) const;
    std::atomic<qint64> m_thread{0};  // while the work runs
    std::atomic<qint64> m_atStart{0};
    std::atomic<qint64> m_moved{0};  // once stopped
    std::atomic<qint64> m_expected{0};
    std::atomic<qint64> m_counted{0};
    // The rest as last said (ExpectRest): its bytes, the bytes moved and the share when it
    // was said. Written by the worker alone; the version is odd while it writes, so that a
    // reader on another thread takes the three from the same saying.
    std::atomic<unsigned> m_restVersion{0};
    std::atomic<qint64> m_rest{0};
    std::atomic<qint64> m_restFrom{0};
    std::atomic<double> m_restFromPart{0.0};
};
