#pragma once
// The checkpoints of the send journal's write-ahead log, which wait for the disk: copying
// the logged pages into the file syncs both files, and the first commit after a checkpoint
// that caught up starts the log again from its beginning and syncs its new header. The
// window's connection makes none of them: its own automatic checkpoints are off, and once
// the log holds kFrames frames a worker makes a checkpoint on a connection of its own to
// the file and starts the log again there (with a write of its own). Meanwhile the
// window's writers that can wait do (WritesWait): the send hands over its next message a
// moment later, so that no commit of the window meets the worker's, and the log stays
// within about kFrames frames however fast the send goes.
#include <QFuture>

class Database;

namespace SendJournalCheckpoints {
constexpr int kFrames = 1000;  // about 4 MB of logged pages

// Call on the journal's connection after each open: its automatic checkpoints off, its
// commits watched.
void Install(Database& journal);
// True while a writer of the window's connection that can wait should wait before its
// next commit (and ask again a few milliseconds later): a worker's checkpoint runs, or
// one is due and begins now. A checkpoint that failed, or could not copy the whole log
// (a reader held part of it), is tried again only after another kFrames frames.
bool WritesWait();
// Whether a worker checkpoints the journal now.
bool Running();
// The running checkpoint, which a writer that waits rests on until it has ended (an empty
// future when none runs).
QFuture<void> Ending();
// Waits for a running checkpoint: before the journal's connection closes or its file goes.
void Wait();
// Before the journal's connection closes: the last connection's close copies the log into
// the file, syncing both, and that wait for the disk is a worker's. A worker copies the
// whole log (a checkpoint as above, the log not started again), and this waits for it, so
// that the close finds nothing to copy and only removes the log. A log the worker could not
// copy whole is left to the close.
void CopyBeforeClose(const Database& journal);
// The same for a caller that takes steps, not waited for: true while a worker copies the
// log (the step's thread rests until its end), false once the close finds nothing left to
// copy (then CopyBeforeClose waits for nothing).
bool CopyingBeforeClose(const Database& journal);
// A checkpoint as above begun now, whatever the log holds, not waited for (the quit's
// beginning): it copies the bulk of the log early, and starts the log again, so that a
// commit of the window's connection meanwhile has no new start of the log to sync; the
// close then copies only what came after (the worker's own write at least).
void StartCopy(const Database& journal);
// The checkpoints the workers made since the process started, and those that failed.
int Made();
int Failed();
}  // namespace SendJournalCheckpoints
