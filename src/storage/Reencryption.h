#pragma once
// Re-encryption of the seven open data files under a new key, in short steps of a
// cooperative thread, as a journaled change:
//  1. the key in force is proven on every file;
//  2. a safety copy of every file (under the key in force) is made and flushed;
//  3. a journal (holding no key, only the salt at the head of each file) says that a
//     change is under way;
//  4. the forced backup runs, and every backup generation is copied under the new key
//     beside itself (flushed; the start after a kill puts such a copy in its place);
//  5. each file is copied page by page into a new file under the new key; when the
//     copy is complete it replaces the file in one rename, and the connection is
//     opened again on it with the new key (which proves the key);
//  6. every file is verified under the new key on a fresh connection and flushed to
//     the disk, Security.db records the completed change, the owner's work ahead of the
//     commit runs, the journal says that the change is committed (which commits it), the
//     owner's work after the commit runs, and then the journal is removed;
//  7. the generations' copies take their places, each keeping the modification time
//     of the backup it is (the time its restore button names).
// A generation whose copy cannot be made stops the change (it would not open after it).
// A failure before step 6 sets every replaced file back under the previous key; a
// change cut off at any moment is put back at the next start
// (PasswordChangeRecovery::RecoverAtStartup), so one key always opens all seven files.
#include "database/DerivedKeys.h"
#include "settings/AppState.h"
#include "storage/PasswordChangeProgress.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/MyIdentity.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class AsideSyncedTransaction;
class Database;
class DatabaseCopy;
class QuitHoldBack;

class Reencryption {
public:
    // connections: open connections, re-keyed in this order. backupFolder: where the
    // safety copies and the journal go (emptied first; removed once nothing needs it).
    Reencryption(QList<Database*> connections, QByteArray oldKey, QByteArray newKey,
                 QString backupFolder);
    ~Reencryption();

    // The forced backup, run after the safety copies are taken and before the first
    // file is re-keyed. Its outcome does not stop the change. A step function that returns
    // true while more steps follow.
    void SetForcedBackupSteps(std::function<bool()> step) { m_forcedBackupStep = std::move(step); }
    // Pages copied per step (a few hundred keep a step short).
    void SetPagesPerStep(int pages) { m_pagesPerStep = pages; }
    // Whether the backup generations are re-encrypted after a successful change.
    void SetReencryptGenerations(bool on) { m_generations = on; }
    // The owner's work at the commit, in steps that return true while more follow. ahead
    // runs once Security.db records the change, before the journal says it is committed,
    // and tells whether the secrets stand in Security.db then (the committed journal names
    // it, for a start that finds it); after runs once that journal is on the disk, before
    // it goes. Their outcomes do not stop the change.
    void SetCommitWork(std::function<bool(bool* secretsInDataFile)> ahead, std::function<bool()> after) {
        m_commitAhead = std::move(ahead);
        m_commitAfter = std::move(after);
    }

    // One piece of work; returns true while more steps follow.
    [[nodiscard]] bool Step();

    bool Done() const { return m_phase == Phase::Done; }
    bool Succeeded() const { return Done() && m_failure.isEmpty(); }
    // Whether the change is complete: every file is under the new key and the journal
    // is gone, so no start puts it back; the clean-up and the generations may follow.
    bool Committed() const { return m_committed; }
    // After a failure: whether every file is under the previous key (again).
    bool RolledBack() const { return m_rolledBack; }
    // What went wrong: the file and the engine's message (never a key).
    QString Failure() const { return m_failure; }
    QString BackupFolder() const { return m_backupFolder; }
    // After a committed change: the backups whose copy under the new key could not take
    // their place (they stay under the previous key; logged).
    QStringList Unfinished() const { return m_unfinished; }
    // The backups found damaged (they stay as they are; logged).
    QStringList Damaged() const { return m_damaged; }
    // Share of the work done, 0 to 100.
    int Progress() const;

private:
    enum class Phase { Check, SafetyCopy, Journal, ForcedBackup, Generations, Rekey, Verify, Flush, Commit,
                       CommitAhead, CommittedJournal, CommitAfter, JournalRemoval, Cleanup, GenerationsSwap,
                       GenerationsCleanup, RollBack, Done };

    void Fail(int index, const QString& message);
    bool StartRollBack();
    // One step of each phase; each returns true while more steps follow.
    bool StepCheck();
    bool StepSafetyCopy();
    bool StepJournal();
    bool StepForcedBackup();
    bool StepRekey();
    bool StepVerify();
    bool StepFlush();
    bool StepCommit();
    bool StepCommittedJournal();
    bool StepJournalRemoval();
    bool StepCleanup();
    bool StepGenerations();
    bool StepGenerationsSwap();
    bool StepGenerationsCleanup();
    bool StepRollBack();
    bool WriteJournal();
    // Work that waits for the disk, on a worker: begun by the first call (start), the step's
    // thread resting until it has ended; then its result, once (nothing while it runs).
    std::optional<bool> DiskWait(const std::function<QFuture<bool>()>& start);
    bool PutBackFromSafetyCopy(int index);
    QString CopyPath(int index) const;
    QString SetAsidePath(int index) const;
    QString FileName(int index) const;
    int CopyShare() const;
    void Finish();
    void NoteDamagedGeneration(const QString& generation, const QString& damage);
    // Chooses the new salts of the copies under the new key (and, with safety copies, of
    // the safety copies under the old key) and derives their keys, and the old keys of
    // the files they are copied from, side by side on worker threads.
    void DeriveKeysAhead(const QStringList& sources, bool withSafetyCopies);
    // A new salt for the copy of each source under the key (into salts, by the source's
    // path), and the requests that derive their keys.
    static QList<DerivedKeys::Request> ChooseSalts(const QByteArray& key, const QStringList& sources,
                                                   QHash<QString, QByteArray>& salts);
    // Makes the copy of source under the key, with the key derived ahead over the salt
    // chosen for it (salts: by the source's path).
    std::unique_ptr<DatabaseCopy> CopyUnder(Database& source, const QString& target, const QByteArray& key,
                                            const QHash<QString, QByteArray>& salts) const;
    std::unique_ptr<DatabaseCopy> CopyUnderNewKey(Database& source, const QString& target) const;
    // One step of the copy that make begins (at the first call), with every wait for the
    // disk on a worker; true while more steps follow, then the copy is done (m_copy tells
    // how it ended).
    bool StepCopyAside(const std::function<std::unique_ptr<DatabaseCopy>()>& make);

    QList<Database*> m_connections;
    QByteArray m_oldKey;
    QByteArray m_newKey;
    QHash<QString, QByteArray> m_newSalts;     // of the copies under the new key, by the source's path
    QHash<QString, QByteArray> m_safetySalts;    // of the safety copies under the old key, likewise
    QHash<QString, QByteArray> m_rollbackSalts;  // of the copies that set a replaced file back
    QString m_backupFolder;
    PasswordChangeJournal::Contents m_journal;  // as written when the change began
    std::function<bool()> m_forcedBackupStep;
    std::function<bool(bool*)> m_commitAhead;
    std::function<bool()> m_commitAfter;
    bool m_secretsInDataFile = false;
    int m_pagesPerStep = 256;
    bool m_generations = true;
    Phase m_phase = Phase::Check;
    int m_index = 0;
    int m_waitSteps = 0;         // steps spent waiting for a busy connection
    std::unique_ptr<DatabaseCopy> m_copy;
    QFuture<bool> m_diskWait;    // a sync on a worker (DiskWait)
    std::unique_ptr<AsideSyncedTransaction> m_record;  // the completed change, committed aside
    bool m_recorded = false;     // ... and on the disk
    QStringList m_swapped;       // files replaced by their re-keyed copy
    // Backup generations: the files still to do and the finished copies.
    QStringList m_generationFiles;
    QStringList m_generationDone;
    std::unique_ptr<Database> m_generation;
    bool m_committed = false;
    bool m_rolledBack = true;   // false once a file could not be set back
    bool m_keepCopies = false;
    QString m_failure;
    QStringList m_unfinished;
    QStringList m_damaged;
};

// The worker of one password change, driven by the progress of the System Password
// window (its task and new key). It re-keys the seven connections of the application
// object. For a system password the secrets are copied into Security.db before the
// commit; once the change is committed it puts the new key in force, sets
// "SecurityLevel" and moves the secrets where that level keeps them, each write on a
// worker, before the journal goes and before the clean-up and the backup generations (a
// kill after the commit leaves the next start to empty them in the settings file, or its
// loading of the settings to move them); in every case it ends with PasswordChangeEnded and its result (and, after
// a failure, the file and the engine's message). While it runs, the progress holds the
// share done (0 to 100). The new key is emptied from the progress when the work is
// done. While it runs, a request to quit the program is held back and repeated once
// the change is over. The progress must outlive the worker.
class PasswordChangeWorker {
public:
    explicit PasswordChangeWorker(PasswordChangeProgress* progress);
    ~PasswordChangeWorker();

    void SetForcedBackupSteps(std::function<bool()> step) { m_forcedBackupStep = std::move(step); }
    // Where the safety copies go (default: Workspace/Databases/Backups/PasswordChange).
    void SetBackupFolder(const QString& folder) { m_backupFolder = folder; }
    void SetPagesPerStep(int pages) { m_pagesPerStep = pages; }

    [[nodiscard]] bool Step();

private:
    void End();
    // The new key and the level, once the change is committed.
    void TakeNewKey();
    // The work at the commit (Reencryption::SetCommitWork).
    bool StepSecretsAhead(bool* inDataFile);
    bool StepSecretsAfter();
    // One step of a move of the secrets to place on a worker, begun at the first call; true
    // while it runs, then *moved tells whether they are there.
    bool StepSecretsMove(MyIdentity::SecretsPlace place, bool* moved);

    PasswordChangeProgress* m_progress;
    std::function<bool()> m_forcedBackupStep;
    QString m_backupFolder;
    int m_pagesPerStep = 256;
    std::unique_ptr<Reencryption> m_work;
    std::unique_ptr<QuitHoldBack> m_holdQuit;
    std::optional<MyIdentity::OrderedSave> m_secretsMove;  // under way
    QByteArray m_previousKey;  // the key in force when the change began
    bool m_keyTaken = false;
    bool m_ended = false;
};

// Whether a password change is running right now (shut-down waits for it).
bool PasswordChangeRunning();
