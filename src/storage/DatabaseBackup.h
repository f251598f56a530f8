#pragma once
// Backups of the seven database files in Workspace/Databases/Backups, three
// generations each: "<file>.backup1" (newest) to "<file>.backup3" (oldest).
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Database;
class DatabaseCopy;

// Workspace/Databases/Backups/<fileName>.backup<generation> (generation 1..3).
QString BackupFilePath(const QString& fileName, int generation);

// A backup, in short steps for a cooperative thread, when one is due ("DatabaseBackupInterval"
// days since "LastDatabaseBackup"; 1 → 1, 2 → 7, 3 → 14, 4 → 30 days, any other number 0
// days; a missing or unreadable value reads as its default, 7 days; a "LastDatabaseBackup"
// ahead of the clock makes one due at once and is logged) or when forced;
// "DatabaseBackupInterval" 0 switches backups off, forced or not. Each file is copied into a
// temporary file, a few hundred pages per step, or (compacted aside) analysed and exported
// anew by the engine on a worker; only when all seven copies exist and pass their check are
// the generations rotated. Then "LastDatabaseBackup" becomes the start time, the settings
// are saved silently and "Internal database backup successfully completed." is logged. A
// failed copy leaves every generation as it was and logs an "Error" line.
// The generations move under a journal: once all seven copies are complete and flushed, a
// journal file says so, and a run cut off after that point is finished at the next start
// (RecoverInterruptedBackup); cut off before, it leaves every generation as it was. A run
// destroyed before its end (a quit at once) stops the compaction or check under way aside
// where it stands, instead of waiting for its end, and removes its copies.
class DatabaseBackupRun {
public:
    DatabaseBackupRun(bool forced, const QDateTime& now = QDateTime::currentDateTime());
    ~DatabaseBackupRun();

    // With compact aside, the analysis, the compacted copy and its check run through
    // connections of their own on worker threads, while the steps only look whether they
    // have ended: no step waits for them (the quit uses it, when nothing else uses the files;
    // a commit of the window's still on its way to the disk on a file is waited for first,
    // the steps resting meanwhile, up to a minute).
    void SetCompactAside(bool aside) { m_compactAside = aside; }
    void SetPagesPerStep(int pages) { m_pagesPerStep = pages; }
    // With waits aside, each wait for the disk (a copy flushed, the journal written, the
    // generations of a file moved, the journal removed, the dropped generations freed, the
    // settings saved) and for a copy's key still being derived runs on a worker thread,
    // while the steps only look whether it has ended and rest meanwhile (an import and the
    // quit use it, whose windows go on). The writes come in the same order, so a run cut
    // off anywhere leaves what it leaves without. Run in steps, the generations move on a
    // worker whatever the waits.
    void SetWaitsAside(bool aside) { m_waitsAside = aside; }
    [[nodiscard]] bool Step();  // true while more steps follow
    bool Done() const { return m_phase == Phase::Done; }
    // Whether a backup was made (false when none was due, when backups are off, or on failure).
    bool Made() const { return m_made; }
    // The file whose being in use by another program stopped the backup; empty otherwise.
    QString FileInUse() const { return m_fileInUse; }
    // The file whose copy failed and kept the backup from being made, and why (a file in
    // use is told by FileInUse instead); empty otherwise.
    QString FailedFile() const { return m_failedFile; }
    QString Failure() const { return m_failure; }
    // Whether the run goes ahead (known after the first step; false once it has ended).
    bool Working() const { return m_phase != Phase::Decide && m_phase != Phase::Done; }
    // How far the run has come, 0 to 100, by the files' weights and how far the current one
    // has come (the bytes its work aside has moved, or the pages copied of it); between
    // two points as the work goes.
    double Percent() const;
    // Whether the last step only looked whether the work waited for aside had ended (with
    // waits aside): how many such steps come follows the disk's speed, not the work.
    bool LastStepOnlyWaited() const { return m_onlyWaited; }

private:
    enum class Phase { Decide, Analyse, Compact, Copy, Verify, Rotate, Cleanup, Finish, Done };
    // One function per phase; each returns what Step() returns.
    bool StepDecide();
    bool StepAnalyse();
    bool StepCompact();
    bool StepCopy();
    bool StepVerify();
    bool StepRotate();
    bool StepCleanup();
    bool StepFinish();

    // Ends the run without a backup: the message is logged, with the word that the
    // generations were kept; fileName and cause (when known) are what FailedFile and
    // Failure tell.
    bool Fail(const QString& message, const QString& fileName = {}, const QString& cause = {});
    // The live file itself is damaged: its backup fails.
    bool FileDamaged(const QString& fileName, const QString& damage);
    bool StartCopy();
    // With the compaction aside: the files weighed by the work their compaction does (a
    // file with much free space is rewritten twice over), so that the progress goes on as
    // evenly as that work does; on a worker.
    bool WeighFiles();
    // The copy of the file is in place under its name: its check follows.
    bool CopyPlaced(const QString& fileName);
    bool WriteRotationJournal();
    void StartCompactionAside(const QString& fileName);
    void StartVerifyAside(const QString& fileName);
    // Whether the work aside still runs (after a short pause, so a waiting loop does not spin).
    bool AsideUnderWay() const;
    void NoteCompactionFailure(const QString& fileName, int code, const QString& message);
    // Moves on to the next file when the copy passed its check, fails the run otherwise.
    bool CopyChecked(const QString& fileName, const QString& damage);
    bool RotationFailed(const QString& fileName, const QString& failure);
    // Runs work that waits (it returns its failure, empty when none): on a worker with
    // waits aside, else at once; then (given the failure) takes the run on and returns
    // what Step() returns.
    using AfterWait = std::function<bool(const QString& failure)>;
    bool WaitAside(std::function<QString()> work, AfterWait then);
    // The same on a worker whatever the waits: the steps rest until it has ended.
    bool RunAside(std::function<QString()> work, AfterWait then);
    // With waits aside: sends the pages copied so far to the disk on a worker, unless the
    // last such call still runs.
    // The step while a wait runs aside: a rest until it has ended, then what follows it.
    bool StepWhileWaiting();

    bool m_forced;
    QDateTime m_now;
    bool m_compactAside = false;
    bool m_waitsAside = false;
    QFuture<QString> m_wait;
    AfterWait m_afterWait;   // set while a wait runs aside
    bool m_copyKeyReady = false;  // the current file's copy key is derived (with waits aside)
    std::shared_ptr<struct CompactionJob> m_compaction;
    int m_pagesPerStep = 256;
    Phase m_phase = Phase::Decide;
    int m_index = 0;
    std::unique_ptr<Database> m_source;  // the connection the copy reads through, when not the application's
    std::unique_ptr<DatabaseCopy> m_copy;
    // How much each file counts in the progress: its size when the run began; with the
    // compaction aside, the bytes its analysis, compaction and copy move (WeighFiles).
    QList<qint64> m_weights;
    QList<qint64> m_checkWeights;  // of those, what the engine's check of each copy reads
    QHash<QString, QByteArray> m_copySalts;  // the salt of each file's copy
    bool m_made = false;
    QElapsedTimer m_commitWait;  // since the file's analysis waits for a commit under way
    QString m_fileInUse;
    QString m_failedFile;
    QString m_failure;
    bool m_onlyWaited = false;  // of the last step
};

// At start-up, before any connection is open: finishes a rotation of the generations
// that was cut off after its journal was written, and removes partial copies.
// Returns true when a rotation was finished.
bool RecoverInterruptedBackup();
// Whether a rotation of the generations was left unfinished (its journal stands): the
// next start finishes it.
bool BackupRotationUnfinished();
