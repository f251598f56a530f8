#pragma once
// Re-encryption of the seven open data files under a new key, one file per step of a
// cooperative thread. It is safe: the current key is proven on every file first, a
// private copy of every file is taken, every re-key is checked, and when one fails the
// files already changed are set back to the previous key (from the private copy as the
// last resort), so that one key always opens all seven files.
#include "settings/AppState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Database;
class QuitHoldBack;

class Reencryption {
public:
    // connections: open connections, re-keyed in this order. backupFolder: where the
    // private copies go (emptied first; removed again once nothing needs it).
    Reencryption(QList<Database*> connections, QByteArray oldKey, QByteArray newKey,
                 QString backupFolder);
    ~Reencryption();

    // Called once after the private copies are taken and before the first re-key (the
    // regular forced backup). Its outcome does not stop the change.
    void SetForcedBackup(std::function<void()> backup) { m_forcedBackup = std::move(backup); }

    // One piece of work; returns true while more steps follow.
    bool Step();
    // Runs every step at once (for callers without an event loop).
    bool RunToEnd();

    bool Done() const { return m_phase == Phase::Done; }
    bool Succeeded() const { return Done() && m_failure.isEmpty(); }
    // After a failure: whether every file is under the previous key (again).
    bool RolledBack() const { return m_rolledBack; }
    // What went wrong: the file and the engine's message (never a key).
    QString Failure() const { return m_failure; }
    QString BackupFolder() const { return m_backupFolder; }

private:
    enum class Phase { Check, Backup, ForcedBackup, Rekey, RollBack, Done };

    void Fail(int index, const QString& message);
    bool RestoreOldKey(int index, bool rekeyed);
    bool RestoreFromCopy(int index);
    QString CopyPath(int index) const;
    void Finish();

    QList<Database*> m_connections;
    QByteArray m_oldKey;
    QByteArray m_newKey;
    QString m_backupFolder;
    std::function<void()> m_forcedBackup;
    Phase m_phase = Phase::Check;
    int m_index = 0;
    int m_failedIndex = -1;   // the file whose re-key failed
    int m_waitSteps = 0;      // steps spent waiting for a busy connection
    bool m_rolledBack = true;   // false once a file could not be set back
    bool m_keepCopies = false;
    QString m_failure;
};

// The worker of one password change, driven by the communication dictionary of the
// System Password window ("Task", "Password", "Status"). It re-keys the seven
// connections of the application object; on success it puts the new key in force and
// sets "SecurityLevel"; in every case it ends with "Status" 100 and writes "Result"
// ("OK" or "Error") and, after a failure, "Error" (the file and the engine's message).
// "Password" is removed from the dictionary when the work is done. While it runs, a
// request to quit the program is held back and repeated once the change is over.
class PasswordChangeWorker {
public:
    explicit PasswordChangeWorker(Dictionary* communication);
    ~PasswordChangeWorker();

    void SetForcedBackup(std::function<void()> backup) { m_forcedBackup = std::move(backup); }
    // Where the private copies go (default: Workspace/Databases/Backups/PasswordChange).
    void SetBackupFolder(const QString& folder) { m_backupFolder = folder; }

    bool Step();

private:
    void End();

    Dictionary* m_communication;
    std::function<void()> m_forcedBackup;
    QString m_backupFolder;
    std::unique_ptr<Reencryption> m_work;
    std::unique_ptr<QuitHoldBack> m_holdQuit;
    bool m_ended = false;
};

// Whether a password change is running right now (shut-down waits for it).
bool PasswordChangeRunning();
