#include "storage/SendJournalCheckpoints.h"

#include "platform/CooperativeThread.h"
#include "database/AsideRead.h"
#include "database/Database.h"
#include "database/WorkerEnds.h"
#include "storage/MyLog.h"

#include <QSemaphore>
#include <sqlite3.h>

#include <memory>

namespace SendJournalCheckpoints {
namespace {
struct Outcome {
    QString error;           // empty when it ran
    bool restarted = false;  // the whole log was copied and it starts again
};

// Touched on the journal connection's thread only (the window's).
const Database* g_journal = nullptr;
QFuture<std::optional<Outcome>> g_checkpoint;
// Released by the checkpoint's worker as it begins: a wait for a checkpoint that no worker
// has taken yet would run it on the waiting thread (the pool hands a waiting thread a task
// that has not started), syncs and all.
std::shared_ptr<QSemaphore> g_begun;
qint64 g_frames = 0;       // in the log after the connection's last commit
qint64 g_dueAt = kFrames;  // the frames from which the next checkpoint is due
int g_made = 0;
int g_failed = 0;
// A copy before the close has ended since the connection's last commit: the close has
// nothing left to copy (or, where it could not copy the whole log, copies the rest itself).
bool g_closeCopied = false;
bool g_closing = false;  // the checkpoint under way is a copy before the close

// Takes the outcome of a checkpoint that has ended (once).
void TakeEnded() {
    if (!g_checkpoint.isValid() || !g_checkpoint.isFinished()) return;
    const std::optional<Outcome> outcome = g_checkpoint.takeResult();
    g_checkpoint = {};
    if (g_closing) g_closeCopied = true;
    g_closing = false;
    if (!outcome || !outcome->error.isEmpty()) {
        // Nothing is lost: the log keeps its pages until a later checkpoint copies them.
        ++g_failed;
        g_dueAt = g_frames + kFrames;
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("SendJournal: The write-ahead log could not be copied into the journal file: ") +
                         (outcome ? outcome->error : QStringLiteral("the file could not be opened")));
        return;
    }
    ++g_made;
    if (outcome->restarted) {
        g_frames = 1;  // the worker's own write
        g_dueAt = kFrames;
    } else {
        g_dueAt = g_frames + kFrames;
    }
}

// restartLog: once the whole log is copied, the log starts again (the journal goes on
// being written); without it the log stays as it is (the journal closes next).
void Start(const Database& journal, bool restartLog) {
    g_begun = std::make_shared<QSemaphore>();
    g_closing = !restartLog;
    g_checkpoint = AsideRead::Run<Outcome>(journal, [restartLog, begun = g_begun](Database& own) -> std::optional<Outcome> {
        begun->release();
        Outcome outcome;
        bool ok = false;
        // The syncs the window's connection would make; passive: it takes no lock that a
        // writer would wait for.
        const QVector<DatabaseRow> rows = own.Exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
                                              ? own.Select(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"), {}, &ok)
                                              : QVector<DatabaseRow>();
        if (!ok || rows.isEmpty()) {
            outcome.error = EngineErrorText(own.LastFailure());
            return outcome;
        }
        const qint64 logged = rows.first().Value(1).toLongLong(), copied = rows.first().Value(2).toLongLong();
        if (!restartLog || logged <= 0 || copied != logged) return outcome;
        // Everything is in the file: the first commit now starts the log again and syncs
        // its header. This one is it, on this thread (the file's header page written as it
        // stands), so that no commit of the window's connection has that wait.
        const QVariant version = own.SelectValue(QStringLiteral("PRAGMA user_version"), {}, &ok);
        if (!ok || !own.Exec(QStringLiteral("PRAGMA user_version = %1").arg(version.toLongLong()))) {
            outcome.error = EngineErrorText(own.LastFailure());
            return outcome;
        }
        outcome.restarted = true;
        return outcome;
    });
}

// Called by the engine after each commit of the connection, on its thread, with the
// frames the log now holds.
int AfterCommit(void*, sqlite3*, const char*, int frames) {
    // Fewer than before: the log started again from its beginning.
    if (frames < g_frames) g_dueAt = kFrames;
    g_frames = frames;
    g_closeCopied = false;
    return SQLITE_OK;
}
}  // namespace

void Install(Database& journal) {
    if (!journal.Handle()) return;
    Wait();
    g_journal = &journal;
    g_frames = 0;
    g_dueAt = kFrames;
    g_closeCopied = false;
    // In place of the engine's automatic checkpoints, which this hook replaces.
    sqlite3_wal_hook(journal.Handle(), &AfterCommit, nullptr);
}

bool WritesWait() {
    TakeEnded();
    if (g_checkpoint.isValid()) return true;
    if (g_frames < g_dueAt || !g_journal || !g_journal->IsOpen()) return false;
    Start(*g_journal, true);
    return true;
}

bool Running() {
    TakeEnded();
    return g_checkpoint.isValid();
}

QFuture<void> Ending() {
    TakeEnded();
    return g_checkpoint.isValid() ? QFuture<void>(g_checkpoint) : QFuture<void>();
}

void Wait() {
    if (g_checkpoint.isValid()) {
        // A file that cannot be opened ends the task before it begins.
        while (!g_begun->tryAcquire(1, 5))
            if (g_checkpoint.isFinished()) break;
        g_checkpoint.waitForFinished();
    }
    TakeEnded();
}

void StartCopy(const Database& journal) {
    TakeEnded();
    // A checkpoint under way copies the log as well; what comes after it, the close copies.
    if (g_checkpoint.isValid() || !journal.IsOpen() || g_journal != &journal) return;
    Start(journal, true);
}

void CopyBeforeClose(const Database& journal) {
    Wait();
    if (!journal.IsOpen() || g_journal != &journal || g_closeCopied) return;
    Start(journal, false);
    Wait();
}

bool CopyingBeforeClose(const Database& journal) {
    TakeEnded();
    if (!g_checkpoint.isValid()) {
        // Nothing runs: the close's copy begins, unless one ended since the last commit.
        if (!journal.IsOpen() || g_journal != &journal || g_closeCopied) return false;
        Start(journal, false);
    }
    // A checkpoint under way (the close's, or one that starts the log again, which the
    // close's then follows): the step rests until it has ended, and asks again.
    (void)WorkerEnds::StillRuns(g_checkpoint);
    return true;
}

int Made() {
    TakeEnded();
    return g_made;
}

int Failed() {
    TakeEnded();
    return g_failed;
}
}  // namespace SendJournalCheckpoints
