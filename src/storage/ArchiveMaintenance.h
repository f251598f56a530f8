#pragma once
// Maintenance of the mailing archive (Archive and Extras of MailArchive.db, through
// App().DBMailArchive).
#include <QDateTime>

class Database;

// Deletes the completed mailings (MailingStatus "OK") whose AdditionDate is
// strictly earlier than now minus the period of "MailArchiveCleanup" (1 → 30,
// 2 → 90, 3 → 180, 4 → 365 days), with their Extras rows, in one transaction that
// is rolled back on failure. "MailArchiveCleanup" 0 switches it off; any other
// value (missing, unreadable, unknown) deletes nothing. Logs "Mailing archive
// successfully cleaned up." and returns true when the clean-up ran; false when it
// is off, the value is unknown, or the database failed (an "Error" line then).
// It selects through the archive's status-and-date index (added first when the file
// lacks it), so the recipient lists of the rows that stay are never read.
bool CleanupMailArchive();
bool CleanupMailArchiveAt(const QDateTime& now);

// Sets every archive mailing still "ACTIVE" to "PAUSED"; other columns unchanged.
// True when the change succeeded (also when there was nothing to change).
bool PauseActiveMailings();

// Adds the archive's support indexes (status and date; coupon records by mailing) to a
// MailArchive.db made before them. Logs what it added, or a "Warning" when it failed
// (the clean-up then still works, only slower). False on failure.
bool EnsureArchiveIndexes(Database& db);
