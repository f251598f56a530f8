#pragma once
// The journal of a database restore, and the two ways to end a swap of the seven files
// as a whole: completing it (every checked copy in place) or rolling it back (every
// file from before the restore in place). The journal is written before the first live
// file is moved and removed after the last step, so that a restore cut off in between
// (a kill, a power loss) is ended the same way at the next start. Like the journal of a
// password change it holds no key: for each file it names the salt at the head of the
// file from before the restore and of its checked copy (a copy is a byte copy of the
// backup file, so it carries the backup's salt).
#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

namespace RestoreJournal {
// Workspace/Databases/RestoreUnderWay.journal
QString Path();
// The checked copy waits beside its live file, so that putting it in place is a rename
// within one folder.
QString CopyPath(const QString& fileName);
// The live file while the copies are put in place.
QString AsidePath(const QString& fileName);

enum class Direction {
    Forward,  // the restore is being completed
    Back      // the restore is being rolled back
};

struct Contents {
    int generation = 0;
    Direction direction = Direction::Forward;
    QMap<QString, QByteArray> oldSalts;  // file name -> salt of the live file (empty: there was none)
    QMap<QString, QByteArray> newSalts;  // file name -> salt of its checked copy
};

// Writes the journal durably (temporary file, flushed, renamed).
bool Write(const Contents& contents);
// Reads it; false when there is none or it is unreadable.
bool Read(Contents* contents);

// Why the restore cannot be completed from the files at hand (a file has neither its
// checked copy waiting nor the copy already in place); empty when it can.
QString CompletionBlocker(const Contents& contents);

// Completes the swap: each live file not yet replaced is moved aside and its checked
// copy renamed into its place; then the files from before go, the send journal (which
// described them) is discarded and the journal is removed last. Safe to run again on
// what an interrupted run left. Returns what failed, empty on success (the journal
// then stays).
QString Complete(const Contents& contents);

// Rolls the swap back: the journal is rewritten to say so, every file moved aside goes
// back to its place, a file that did not exist before the restore is removed, the
// copies go and the journal is removed last. Safe to run again. Returns what failed,
// empty on success (the journal then stays).
QString RollBack(Contents contents);

// Test seam: called after every durable step of a restore and of its completion or
// roll-back, so that a test can cut the work off between any two steps.
void SetStepObserver(std::function<void()> observer);
void StepDone();
// The durable steps made so far in the process, on any thread: a swap's progress.
int StepsDone();
}  // namespace RestoreJournal
