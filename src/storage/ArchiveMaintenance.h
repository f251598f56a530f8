#pragma once
// Maintenance of the mailing archive (Archive and Extras of MailArchive.db, through
// App().DBMailArchive).
#include <QDateTime>

#include <memory>

class AsideSyncedTransaction;
class Database;

// Deletes the completed mailings (MailingStatus "OK") whose AdditionDate is
// strictly earlier than now minus the period of "MailArchiveCleanup" (1 → 30,
// 2 → 90, 3 → 180, 4 → 365 days), with their Extras rows, in one transaction that
// is rolled back on failure. "MailArchiveCleanup" 0 switches it off; a missing or
// unreadable value reads as its default, 90 days; any other number deletes nothing and
// logs a warning. Logs "Mailing archive successfully cleaned up." and returns true when
// the clean-up ran; false when it is off, the number unknown, or the database failed (an
// "Error" line then).
// It selects through the archive's status-and-date index (added first when the file
// lacks it), so the recipient lists of the rows that stay are never read.
bool CleanupMailArchive();
bool CleanupMailArchiveAt(const QDateTime& now);

// Sets every archive mailing still "ACTIVE" to "PAUSED"; other columns unchanged.
// True when the change succeeded (also when there was nothing to change).
bool PauseActiveMailings();

// The same for a task's end on the GUI thread, in steps whose waits for the disk a worker
// makes (AsideSyncedTransaction): the caller calls Step() until it returns false, resting
// while Waiting(). Nothing is written when no mailing is active (the look goes through the
// status-and-date index). A failure is logged; the mailings then stay as they were.
class ActiveMailingsPause {
public:
    ActiveMailingsPause();
    ~ActiveMailingsPause();  // a pause still open is rolled back
    ActiveMailingsPause(const ActiveMailingsPause&) = delete;
    ActiveMailingsPause& operator=(const ActiveMailingsPause&) = delete;

    // One piece; true while more follow.
    [[nodiscard]] bool Step();
    bool Waiting() const;
    // The rest at once (a caller that cannot take steps).
    void RunToEnd();
    // Once Step() returned false: whether the mailings are paused (or none was active).
    bool Succeeded() const { return m_succeeded; }

private:
    bool Fail();
    std::unique_ptr<AsideSyncedTransaction> m_commit;
    bool m_begun = false;
    bool m_done = false;
    bool m_succeeded = false;
};

// Adds the archive's support indexes (status and date; coupon records by mailing) to a
// MailArchive.db made before them. Logs what it added, or a "Warning" when it failed
// (the clean-up then still works, only slower). False on failure.
bool EnsureArchiveIndexes(Database& db);
