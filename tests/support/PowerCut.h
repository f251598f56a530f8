#pragma once
// A power cut simulated as the engine's makers simulate theirs. Install() puts a recording
// VFS in front of the default one; while a recording runs it logs, for every file of one
// folder opened through it, each write, truncate, sync and delete, from a starting point
// that counts as on the disk (the files as the engine sees them when the recording starts),
// and every flush of the folder itself (a removal reaches the disk for sure only with one).
// States() then builds the disk states a cut at each point may leave: for each file every
// change up to its last sync kept, and of the later ones none, all, a random subset, only
// the journals' or only the data files' (a last removal that no flush of the folder
// followed: undone, made, at random, undone, made); each state is written to a folder of its own,
// where the caller opens it with the real Database and checks it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class Database;

namespace PowerCut {
// Once, before the connections to be recorded open.
void Install();
// A descriptor flushed with success (a test that stands in front of fsync and fdatasync
// itself calls it; the recording logs the flush of its folder).
void FlushMade(int fd);
// Starts a recording of the files in folder (an absolute path).
void Start(const QString& folder);
// Stops it; the log stays for States().
void Stop();
// The operations logged by the last recording, and of them the syncs.
int Operations();
int Syncs();

// A fault planted for a test: the next count syncs of any file fail, as a failing disk's do.
void FailNextSyncs(int count);
// How many of those are still to fail (0 once the last has failed).
int FailingSyncsLeft();
// A fault planted for a test: of the writes into the file whose path ends with suffix
// (a journal's "UserProfiles.db-journal"), counted from this call on and on any thread,
// the nth fails as a failing disk's does (SQLITE_IOERR_WRITE, nothing written); nth 0
// plants none and only counts. An empty suffix ends the count.
void FailWrite(const QString& suffix, int nth);
// The writes into that file counted since FailWrite, and whether the planted one failed.
int WritesCounted();
bool WriteFailed();
// The same for the engine's syncs of the file whose path ends with suffix: the nth fails
// (SQLITE_IOERR_FSYNC), counted from this call on; nth 0 only counts.
void FailSync(const QString& suffix, int nth);
int SyncsCounted();
bool SyncFailed();

struct Outcome {
    int states = 0;
    QStringList failures;  // one line per state that failed the check
};
// Builds the states of at most maxCuts cut points (spread over the log, every sync's
// neighbours first) into sub-folders of workFolder and runs check on each (the folder,
// holding the recorded files under their own names; it returns an empty text when the
// state is sound, else what is wrong).
Outcome States(const QString& workFolder, const std::function<QString(const QString& folder)>& check,
               int maxCuts = 120);
// The states a cut just after the recording's last operation may leave (each way of keeping
// what was not synced): what a power cut finds right after the caller saw its work end.
Outcome StatesAtEnd(const QString& workFolder, const std::function<QString(const QString& folder)>& check);
// What is wrong with an opened state's integrity; empty when the engine finds it whole.
QString IntegrityComplaint(Database& db);
// The outcome in one line, for the test's log and its failure message.
QString Summary(const Outcome& outcome);
}  // namespace PowerCut
