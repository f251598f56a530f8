#pragma once
// Maintenance of the mailing archive (Archive and Extras of MailArchive.db, through
// App().DBMailArchive).
#include <QDateTime>
#include <QString>

#include <memory>

class AsideSyncedTransaction;
class Database;

// One change of the archive in steps whose waits for the disk a worker makes
// (AsideSyncedTransaction): the caller calls Step() until it returns false, resting while
// Waiting() (a step of a CooperativeThread rests by itself). Its writes and the beginning
// of its commit come in one step, so that no statement of the window meets them open. A
// failure is logged; the archive then stays as it was.
class ArchiveChangeAside {
public:
    ArchiveChangeAside(const ArchiveChangeAside&) = delete;
    ArchiveChangeAside& operator=(const ArchiveChangeAside&) = delete;
    virtual ~ArchiveChangeAside();  // a change still open is rolled back

    // One piece; true while more follow.
    [[nodiscard]] bool Step();
    bool Waiting() const;
    // The rest at once (a caller that cannot take steps).
    void RunToEnd();
    // Once Step() returned false: whether the change is stored (or had nothing to write).
    bool Succeeded() const { return m_succeeded; }

protected:
    explicit ArchiveChangeAside(QString who);
    // What the change is to write, read before its transaction: Write, Nothing (it is done,
    // Succeeded() as nothingSucceeds says), or Failed (logged as the connection's failure).
    enum class Plan { Write, Nothing, Failed };
    virtual Plan Prepare(Database& db) = 0;
    virtual bool NothingSucceeds() const { return true; }
    // The writes, in the change's transaction.
    virtual bool Write(Database& db) = 0;
    // Once the change is on the disk.
    virtual void Stored() {}

private:
    bool Fail();
    QString m_who;  // the log's name of the change
    std::unique_ptr<AsideSyncedTransaction> m_commit;
    bool m_begun = false;
    bool m_done = false;
    bool m_succeeded = false;
};

// Deletes the completed mailings (MailingStatus "OK") whose AdditionDate is
// strictly earlier than now minus the period of "MailArchiveCleanup" (1 → 30,
// 2 → 90, 3 → 180, 4 → 365 days), with their Extras rows, in one transaction that
// is rolled back on failure. "MailArchiveCleanup" 0 switches it off; a missing or
// unreadable value reads as its default, 90 days; any other number deletes nothing and
// logs a warning. Logs "Mailing archive successfully cleaned up." once the deletion is on
// the disk; Succeeded() then says that the clean-up ran (false when it is off, the number
// unknown, or the database failed: an "Error" line then).
// It selects through the archive's status-and-date index (added first when the file
// lacks it), so the recipient lists of the rows that stay are never read. The start-up
// takes its steps with the window answering.
class ArchiveCleanup : public ArchiveChangeAside {
public:
    explicit ArchiveCleanup(const QDateTime& now);

private:
    Plan Prepare(Database& db) override;
    bool NothingSucceeds() const override { return false; }
    bool Write(Database& db) override;
    void Stored() override;
    QDateTime m_now;
    QString m_cutOff;
};

// Sets every archive mailing still "ACTIVE" to "PAUSED"; other columns unchanged.
// True when the change succeeded (also when there was nothing to change).
bool PauseActiveMailings();

// The same for a task's end on the GUI thread and for the start-up, in steps: nothing is
// written when no mailing is active (the look goes through the status-and-date index).
class ActiveMailingsPause : public ArchiveChangeAside {
public:
    ActiveMailingsPause();

private:
    Plan Prepare(Database& db) override;
    bool Write(Database& db) override;
};

// Adds the archive's support indexes (status and date; coupon records by mailing) to a
// MailArchive.db made before them. Logs what it added, or a "Warning" when it failed
// (the clean-up then still works, only slower). False on failure.
bool EnsureArchiveIndexes(Database& db);
