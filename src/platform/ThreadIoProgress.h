#pragma once
// How far long work on a worker has come, by what its thread has read and written (the
// bytes of its reads and writes of files, those the page cache answers included), for the
// window's thread to show while the work runs: some engine calls (a compaction's copy
// back into the file, a check of every page) run for seconds without telling anything
// until they end. The worker says beforehand about how many bytes the work moves. The
// system tells each thread's counts (/proc/self/task/<thread>/io); where it does not, the
// share stays 0 until the work ends.
#include <QtGlobal>

#include <atomic>

class ThreadIoProgress {
public:
    // On the worker, before the work: its thread's reads and writes count from now on.
    void Start();
    // On the worker: about how many bytes the work reads and writes in all.
    void Expect(qint64 bytes) { m_expected.store(bytes, std::memory_order_relaxed); }
    // On the worker, after the work: the share stays where it stood (the thread goes on
    // to other work).
    void Stop();
    // On any thread: the share of the expected bytes moved so far, 0 to 1.
    double Part() const;

private:
    // The bytes the thread of the process has read and written so far; -1 when unknown.
    static qint64 BytesOf(qint64 thread);
    std::atomic<qint64> m_thread{0};  // while the work runs
    std::atomic<qint64> m_atStart{0};
    std::atomic<qint64> m_moved{0};  // once stopped
    std::atomic<qint64> m_expected{0};
};
