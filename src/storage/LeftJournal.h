#pragma once
// A rollback journal left beside the name a new database file is about to take. The
// journal holds the old pages of a file that is gone (removed by hand after a crash, or
// replaced): played back onto the new file, which the engine does with the first read of
// any file that finds a journal beside it, it would destroy that file. It belongs to no
// file any more, so it is set aside under a name of its own and kept, never deleted.
#include <QString>

class Database;

namespace LeftJournal {
// The journal a file at path has (path + "-journal").
QString JournalOf(const QString& path);
// Moves a journal beside path (of any size) to a new name beside it
// ("<file>-journal.orphaned-<date and time>"), durably, and logs it as a warning of the
// caller. True when there was none or it was set aside; false (logged as an error) when it
// could not be moved, and the new file must then not take the name.
bool SetAsideBefore(const QString& path, const QString& caller);
// A journal still beside the file of db once db has read it is not hot: the engine plays a
// hot one back at that read. A writer cut off before its journal's header reached the disk
// leaves one so (its header zeroed, the file untouched), and the engine only takes it over
// at the file's next write, which a file seldom written may not see for long. That write
// is made here (the file's user version written as it stands): its journal replaces the
// left one and goes at its commit. A journal of another connection's write under way is
// waited for the same way. True when no journal is left; false when the write failed.
bool SettleAfterOpen(Database& db);
}  // namespace LeftJournal
