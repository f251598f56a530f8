#pragma once
// The file of the send engine's recipient journal as the file-level maintenance sees
// it. The journal holds rows only while a send runs and until it is settled, so code
// that replaces or re-encrypts the data files empties it (with its -wal and -shm
// companions) instead of copying it; the engine makes it again under the key in force.
#include <QString>

namespace SendJournalFile {
QString Path();  // Workspace/Databases/SendJournal.db
// Closes App().DBSendJournal once a worker's checkpoint of the file has ended, a worker
// having copied its log into the file first (SendJournalCheckpoints::CopyBeforeClose).
void Close();
// Closes the journal (as Close) and deletes the file and its companions. False when a
// file stayed.
bool Discard();
}  // namespace SendJournalFile
