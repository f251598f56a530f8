#pragma once
// The engine says that it has played a journal back onto its file (a write cut off by a
// crash or a kill, undone at the next read of the file) only in its own log. Listening
// there lets the start name the files it found cut off, and never take the journal that
// another process's transaction keeps beside the file while it runs (and removes when it
// commits, perhaps while the start looks) for one.
#include <QString>

namespace JournalPlayback {
// Before the engine's first use in the process (ProgramProcess::Prepare): the engine
// takes its log hook only then. False when it refused.
bool Listen();
// How many times the engine has played back the journal at this path since Listen().
int PlaybacksOf(const QString& journalPath);
}  // namespace JournalPlayback
