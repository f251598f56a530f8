#pragma once
// The start-up tasks of the application object that need no window: the workspace
// folder tree, the database key, missing database files and the seven connections.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace StartupTasks {
// The seven work folders, in the order they are prepared.
const QStringList& WorkFolders();

// Creates every missing work folder (each with its Attachments folder), Temporary,
// Databases and Backups, logging each creation; empties the Attachments folders and
// Temporary that exist.
void PrepareWorkFolders();

// Deletes the items directly inside a folder (sub-folders as a whole); nothing is logged.
void EmptyFolder(const QString& path);

enum class KeyChoice { Standard, Individual, Abandoned };

// Decides the key of the seven data files. signIn asks the user for the system
// password and returns it once it opened the file App().DBSecurity names, or the data
// file the decision names beside a Security.db that refuses it (App().DBSecurity then
// names that file, and Security.db is logged as damaged); empty: the user quit.
KeyChoice ChooseDatabaseKey(const std::function<QByteArray()>& signIn);

// Creates every missing data file with the key in force, in the fixed order.
void CreateMissingDatabases();

// A write to a data file that was cut off (a crash, a kill, a power loss) leaves its
// rollback journal beside it, and the first connection that reads the file puts the
// old pages back under an exclusive lock. Done here for every data file that has one,
// one after another on this thread, before the list read-ahead opens its connections
// beside the start-up's own, so that two connections never meet over a rollback. A file
// with damage that shows without a key is not opened. Each file rolled back is logged.
// The settings file is looked at the same way. A journal that is not hot (its writer cut
// off before its header reached the disk) is taken over by a write of the engine's and
// removed, which is logged too.
void RollBackLeftJournals();

// A profile file made before the index of the address look-ups gets it here, once (the
// addition is logged), before the list read-ahead reads the file beside: a write beside
// that read would have to wait for its end. A file that is missing, damaged or does not
// open is left to the connection step that follows.
void CompleteProfileIndexes();

// Removes what a start killed while it built a file left behind: settings files under
// construction (System/AppSettings.db.<random>.new) and data files under construction
// (Workspace/Databases/<file>.db.creating), each with its journal. Only a start that
// holds the single-instance lock builds them, so the caller must hold it: then no
// other running start can be writing one.
void RemoveUnfinishedFiles();

// Opens the seven connections in their fixed order; each file must also pass the key
// check (its tables exist and read, no page is missing). When one fails, every
// connection is closed again (the program never works on a half-opened set), the file
// and the engine's reason are logged, the failure is shown with a note naming the file,
// and false is returned. A damaged file is not even opened. A file that another
// program holds is waited for a while and then named as in use, never as damaged. On success the archive's
// support indexes are added where a file made before them lacks them.
bool ConnectDatabases();
}  // namespace StartupTasks
