#pragma once
// A copy of an open database into a new file through the engine's backup API, cut
// into steps of a bounded number of pages, so that a big file never holds up the
// event loop. The copy is encrypted with a key of its own: copying under another key
// is how a file is re-keyed without one long call. Writes made through the source
// connection between two steps reach the copy too (the engine carries them over), so
// the finished copy matches the source as it is at the end.
#include "database/DerivedKeys.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <atomic>

class Database;
struct sqlite3_backup;

class DatabaseCopy {
public:
    // pagesPerStep -1 copies everything in one step; an empty key is the source's own.
    // The target is created afresh (an existing file of that name is replaced only
    // when the copy is complete: the copy goes to a temporary name first).
    DatabaseCopy(Database& source, QString targetPath, QByteArray key, int pagesPerStep = 256);
    // An unfinished copy is abandoned and its partial file removed.
    ~DatabaseCopy();
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    // The key's derived form for the copy (over the copy's new salt), when it was derived
    // beforehand; it must belong to the key given (or the source's, when none is given).
    void SetTargetKey(const DerivedKey& key) { m_targetKey = key; }

    // Without the flush at the end, the finished copy is flushed on a worker (the steps
    // meanwhile only look whether it has ended) and then takes its name; with place at
    // once, it takes its name at once and the caller flushes it later.
    void SetFlushAtEnd(bool flush) { m_flushAtEnd = flush; }
    // With place at once, the step that copies the last pages also flushes the copy and
    // gives it its name, so that a caller who puts the copy in its source's place in
    // that same step misses no write made through the source in between. Otherwise the
    // flush and the rename (each waits for the disk) are steps of their own.
    void SetPlaceAtOnce(bool atOnce) { m_placeAtOnce = atOnce; }

    // Without writeback waits, a step leaves its pages to the system instead of sending
    // them to the disk and waiting for the last step's: the caller has that done on a
    // worker thread by StartWritebackAside.
    void SetWritebackWaits(bool wait) { m_writebackWaits = wait; }
    // Sends the pages copied so far to the disk on a worker (unless the last one still
    // runs), through the descriptor kept beside the copy's connection: one opened and
    // closed beside it would drop the engine's locks on the copy. The copy takes its
    // name only in a step after the last such worker has ended; no step waits for one.
    void StartWritebackAside();

    // A step copies its pages in slices and stops after the slice that reaches this time,
    // so that a slow machine (a busy processor, a disk that holds the writes up) shortens
    // the steps instead of lengthening them. 0 or less: the pages of a step come in one go.
    void SetStepTimeLimit(int milliseconds) { m_stepTimeLimitMs = milliseconds; }

    // Copies the next pages; returns true while more steps follow. A source that is
    // busy right now (another connection writes) is tried again at the next step.
    [[nodiscard]] bool Step();

    bool Done() const { return m_done; }
    // The copy is complete, flushed to the disk and in place under its name.
    bool Succeeded() const { return m_done && m_errorCode == 0; }
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }
    // Progress in pages (both 0 until the first step).
    int PagesDone() const { return m_total - m_remaining; }
    int PageCount() const { return m_total; }
    QString TargetPath() const { return m_targetPath; }

private:
    bool Start();
    // One step's pages, in slices until the step's time is up; the engine's result.
    int CopyPages();
    // Once every page is copied: flushes the copy and gives it its name, a step each.
    bool Place();
    void Fail(int code, const QString& message);
    // Sends the pages written so far to the disk; false when the system reports a
    // write-back error.
    static bool WriteBack(int fd);
    // Fails the copy when a write-back of it failed (on a worker too); true then.
    bool FailIfWritebackFailed();
    static QString NotOnDisk();
    void Abandon();
    void CloseFlushFd();

    Database& m_source;
    QString m_targetPath;
    QString m_partialPath;
    QByteArray m_key;
    DerivedKey m_targetKey;
    int m_pagesPerStep;
    int m_stepTimeLimitMs = 25;
    Database* m_target = nullptr;
    sqlite3_backup* m_backup = nullptr;
    int m_busySteps = 0;
    int m_flushFd = -1;  // the partial file, for flushing step by step
    QFuture<void> m_writeback;  // StartWritebackAside's worker
    std::atomic<bool> m_writebackFailed{false};  // a write-back of the copy failed (set on a worker)
    int m_total = 0;
    int m_remaining = 0;
    bool m_started = false;
    bool m_copied = false;  // every page is in the copy, which is closed
    bool m_synced = false;  // the copy is flushed to the disk
    QFuture<bool> m_syncAside;  // the flush on a worker, once started
    bool m_syncingAside = false;
    bool m_flushAtEnd = true;
    bool m_placeAtOnce = false;
    bool m_writebackWaits = true;
    bool m_done = false;
    int m_errorCode = 0;
    QString m_errorMessage;
};
