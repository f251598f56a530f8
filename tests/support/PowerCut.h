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
// where the caller opens it with the real Database and checks it. A recording of a tree of
// folders (StartTree) follows the names as well, for work that renames and links files.
//
// What it sees: the engine's file calls through the VFS (open, write, truncate, sync,
// delete), and, as the test's executable stands in front of the C library's, fsync(2),
// fdatasync(2), rename(2), renameat2(2) of paths given from the working folder, link(2),
// unlink(2), remove(3), mkdir(2), rmdir(2) and truncate(2). The program's own writes to a
// file are seen only as its contents at the file's flush.
// What it does not see, so a test of work that uses them proves nothing of them: linkat(2),
// unlinkat(2), renameat(2) (and renameat2 relative to a folder's descriptor), ftruncate(2),
// sync_file_range(2), syncfs(2) and sync(2), and writes through mapped memory. After a
// tree's recording TreeComplaint names a name, a folder or a logged file's contents that
// such an unseen call left otherwise than the log has it.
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
// A recording of a whole tree of folders instead (a base folder with its data files, their
// backup generations and the settings in folders of their own): besides the engine's writes,
// truncates and syncs it logs every name made, linked, renamed and removed below root and
// every folder made and removed there, whoever makes the change (the engine, or the
// program's own rename(2), link(2), unlink(2), remove(3), mkdir(2), rmdir(2) and
// truncate(2), which the test's executable stands in front of as of fsync), the contents of
// each file the program writes itself as they stand at its flush, and every flush of a
// folder below root. The states then keep the entries of each folder as they stood at its
// last flush and, of its later changes in their order, none, all or the first few at random
// ("journals": none, "data": all), and stand as a copy of the tree (a file's names linked).
void StartTree(const QString& root);
// Stops it; the log stays for States().
void Stop();
// After a tree's recording, with no connection open on its files: where the tree on the
// disk differs from what the log leaves (a name or folder, or the contents of a file the
// engine wrote), as a change the recording did not see would make it; empty when none.
QString TreeComplaint();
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
// States() for work on the program's base folder (recorded with StartTree(home)): each
// state is checked as the base folder (ONDRELO_HOME there during the check, home again
// after), and check also tells whether the work had taken effect in it; both counts, the
// time taken and the first failures go to the test's log, with the words for the two
// outcomes.
struct HomeOutcome : Outcome {
    int before = 0;  // the work had not taken effect
    int after = 0;
};
HomeOutcome StatesAsHome(const QString& home, const std::function<QString(bool* tookEffect)>& check, int maxCuts,
                         const char* beforeWords, const char* afterWords);
// What is wrong with an opened state's integrity; empty when the engine finds it whole.
QString IntegrityComplaint(Database& db);
// The outcome in one line, for the test's log and its failure message.
QString Summary(const Outcome& outcome);
}  // namespace PowerCut
