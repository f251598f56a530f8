#include "storage/DatabaseBackup.h"

#include "settings/Settings.h"

#include "settings/AppState.h"
#include "platform/DatabaseCopy.h"
#include "platform/DateTimes.h"
#include "platform/FileSync.h"
#include "platform/Paths.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The fixed order in which the files are backed up.
const QStringList& BackupOrder() {
    static const QStringList order = {
        QStringLiteral("UserProfiles.db"),     QStringLiteral("MailingLists.db"), QStringLiteral("MailArchive.db"),
        QStringLiteral("MailingLanguages.db"), QStringLiteral("MailingTemplates.db"), QStringLiteral("Scheduler.db"),
        QStringLiteral("Security.db")};
    return order;
}

QString StagedPath(const QString& fileName) {
    return Paths::Backups() + u'/' + fileName + QStringLiteral(".backup-new");
}

QString SetAsidePath(const QString& fileName) { return BackupFilePath(fileName, 3) + QStringLiteral(".old"); }

// While it exists, the seven staged copies are complete and the generations are moving.
QString RotationJournal() { return Paths::Backups() + QStringLiteral("/Rotation.journal"); }

int IntervalDays(qint64 interval) {
    switch (interval) {
    case 1: return 1;
    case 2: return 7;
    case 3: return 14;
    case 4: return 30;
    default: return 0;
    }
}

void LogError(const QString& message) { MyLog::Write(QStringLiteral("Error"), message); }

void RemoveStaged() {
    for (const QString& fileName : BackupOrder()) {
        const QString staged = StagedPath(fileName);
        for (const QString& path : {staged, staged + QStringLiteral("-journal"), staged + QStringLiteral(".partial"),
                                    staged + QStringLiteral(".partial-journal")})
            QFile::remove(path);
    }
}

// Shifts the generations of one file and puts the staged copy in as the newest. It
// can be repeated after a cut-off at any point and ends in the same place: the
// oldest generation is dropped only while the newest still stands in its place. The
// first step that fails stops the shift and is returned as the reason (empty: done).
QString Rotate(const QString& fileName) {
    const QString staged = StagedPath(fileName);
    if (!QFile::exists(staged)) return {};  // this file's rotation is complete
    const auto name = [&fileName](int generation) { return fileName + QStringLiteral(".backup%1").arg(generation); };
    const QString first = BackupFilePath(fileName, 1);
    const QString second = BackupFilePath(fileName, 2);
    const QString third = BackupFilePath(fileName, 3);
    if (QFile::exists(first)) {
        if (QFile::exists(second)) {
            // The oldest is set aside and removed in pieces later (freeing a big file
            // at once takes long).
            if (QFile::exists(third) && !FileSync::RenameDurably(third, SetAsidePath(fileName)))
                return QStringLiteral("%1 could not be removed").arg(name(3));
            if (!FileSync::RenameDurably(second, third))
                return QStringLiteral("%1 could not be renamed to %2").arg(name(2), name(3));
        }
        if (!FileSync::RenameDurably(first, second))
            return QStringLiteral("%1 could not be renamed to %2").arg(name(1), name(2));
    }
    if (!FileSync::RenameDurably(staged, first))
        return QStringLiteral("the new copy could not be renamed to %1").arg(name(1));
    return {};
}

// The same shift, one move per call, for a run cut into short steps (each move waits for
// the disk). True when a move was made and the file's rotation may have more to do.
bool RotateOneMove(const QString& fileName, QString& failure) {
    const QString staged = StagedPath(fileName);
    if (!QFile::exists(staged)) return false;
    const auto name = [&fileName](int generation) { return fileName + QStringLiteral(".backup%1").arg(generation); };
    const QString first = BackupFilePath(fileName, 1);
    const QString second = BackupFilePath(fileName, 2);
    const QString third = BackupFilePath(fileName, 3);
    if (QFile::exists(first) && QFile::exists(second) && QFile::exists(third)) {
        if (!FileSync::RenameDurably(third, SetAsidePath(fileName))) failure = QStringLiteral("%1 could not be removed").arg(name(3));
    } else if (QFile::exists(first) && QFile::exists(second)) {
        if (!FileSync::RenameDurably(second, third))
            failure = QStringLiteral("%1 could not be renamed to %2").arg(name(2), name(3));
    } else if (QFile::exists(first)) {
        if (!FileSync::RenameDurably(first, second))
            failure = QStringLiteral("%1 could not be renamed to %2").arg(name(1), name(2));
    } else if (!FileSync::RenameDurably(staged, first)) {
        failure = QStringLiteral("the new copy could not be renamed to %1").arg(name(1));
    }
    return failure.isEmpty();
}

// What makes a database unusable for a backup, the same check as at start-up; empty
// when it is sound.
QString Damage(const QString& fileName, Database& db) {
    if (!db.IsOpen()) return QStringLiteral("the database is not connected");
    return DatabaseKeyCheck::CheckOpenDatabase(db, DatabaseSchema::Find(fileName)->tables);
}
}  // namespace

// One file's analysis and compaction on a worker thread, through a connection of its
// own; the result is read back on the GUI thread once the future has finished.
struct CompactionJob {
    QFuture<void> future;
    QString fileName;
    int errorCode = 0;
    QString errorMessage;
};

QString BackupFilePath(const QString& fileName, int generation) {
    return Paths::Backups() + u'/' + fileName + QStringLiteral(".backup%1").arg(generation);
}

bool BackupDatabases(bool forced) { return BackupDatabasesAt(forced, QDateTime::currentDateTime()); }

bool BackupDatabasesAt(bool forced, const QDateTime& now) {
    DatabaseBackupRun run(forced, now);
    run.SetCompact(true);
    run.SetPagesPerStep(-1);
    return run.RunToEnd();
}

DatabaseBackupRun::DatabaseBackupRun(bool forced, const QDateTime& now) : m_forced(forced) {
    // Stored date-times have whole seconds; compare at that precision.
    m_now = now;
    m_now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

DatabaseBackupRun::~DatabaseBackupRun() {
    // A compaction still under way is waited for: its connection must not outlive the files.
    if (m_compaction) m_compaction->future.waitForFinished();
    // Cut off before the journal: no generation has moved; the partial copies go.
    if (m_phase != Phase::Done && m_phase != Phase::Rotate && m_phase != Phase::Cleanup &&
        m_phase != Phase::Finish) {
        m_copy.reset();
        RemoveStaged();
    }
}

bool DatabaseBackupRun::RunToEnd() {
    while (Step()) {
    }
    return m_made;
}

bool DatabaseBackupRun::Fail(const QString& message) {
    m_copy.reset();
    RemoveStaged();
    LogError(message);
    m_phase = Phase::Done;
    return false;
}

bool DatabaseBackupRun::StartCopy() {
    const QString fileName = BackupOrder().at(m_index);
    Database& db = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
    m_copy = std::make_unique<DatabaseCopy>(db, StagedPath(fileName), QByteArray(), m_pagesPerStep);
    m_phase = Phase::Copy;
    return true;
}

int DatabaseBackupRun::Percent() const {
    const int files = int(BackupOrder().size());
    // The files count by their size: the archive may be most of the work.
    const auto share = [this](int index, double part) {
        qint64 before = 0, total = 0;
        for (int i = 0; i < m_sizes.size(); ++i) {
            total += m_sizes.at(i);
            if (i < index) before += m_sizes.at(i);
        }
        if (total <= 0) return 0;
        const double current = index < m_sizes.size() ? part * double(m_sizes.at(index)) : 0.0;
        return int(90.0 * (double(before) + current) / double(total));
    };
    switch (m_phase) {
    case Phase::Decide: return 0;
    case Phase::Analyse:
    case Phase::Compact: return share(m_index, 0.0);
    case Phase::Verify: return share(m_index, 1.0);
    case Phase::Copy:
        return share(m_index, m_copy && m_copy->PageCount() > 0 ? double(m_copy->PagesDone()) / m_copy->PageCount() : 0.0);
    case Phase::Rotate:
    case Phase::Cleanup: return 90 + 9 * std::min(m_index, files) / files;
    case Phase::Finish:
    case Phase::Done: return 100;
    }
    return 0;
}

bool DatabaseBackupRun::Step() {
    switch (m_phase) {
    case Phase::Decide: return StepDecide();
    case Phase::Analyse: return StepAnalyse();
    case Phase::Compact: return StepCompact();
    case Phase::Copy: return StepCopy();
    case Phase::Verify: return StepVerify();
    case Phase::Rotate: return StepRotate();
    case Phase::Cleanup: return StepCleanup();
    case Phase::Finish: return StepFinish();
    case Phase::Done: return false;
    }
    return false;
}

bool DatabaseBackupRun::StepDecide() {
    const std::optional<qint64> interval =
        ValueForms::ParseInteger(Settings::Value(QStringLiteral("DatabaseBackupInterval")));
    if (!interval || *interval == 0) {
        m_phase = Phase::Done;
        return false;
    }
    if (!m_forced) {
        QDateTime last = NeverDateTime();
        if (Settings::Has(QStringLiteral("LastDatabaseBackup"))) {
            const QDateTime stored = ParseSqlDateTime(Settings::Text(QStringLiteral("LastDatabaseBackup")));
            if (stored.isValid()) last = stored;  // unreadable text: treated as never
        }
        if (m_now < last.addDays(IntervalDays(*interval))) {
            m_phase = Phase::Done;
            return false;
        }
    }
    // Without readable settings the due date cannot be stored: every quit would make a
    // backup and soon push every good generation out. Only a forced backup runs then.
    if (!m_forced && !MyIdentity::SettingsFileDamage().isEmpty()) {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("BackupDatabases: The settings cannot be read; no backup is made at quit."));
        m_phase = Phase::Done;
        return false;
    }
    // Copy every file first; the generations move only when all seven copies exist and
    // each has passed the same check as a database at start-up.
    RemoveStaged();
    m_sizes.clear();
    for (const QString& fileName : BackupOrder())
        m_sizes << std::max<qint64>(1, QFileInfo(DatabaseSchema::FilePath(fileName)).size());
    m_index = 0;
    m_phase = Phase::Analyse;
    return true;
}

bool DatabaseBackupRun::StepAnalyse() {
    if (m_index >= BackupOrder().size()) return WriteRotationJournal();
    const QString fileName = BackupOrder().at(m_index);
    Database& db = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
    if (const QString damage = Damage(fileName, db); !damage.isEmpty())
        return Fail(QStringLiteral("BackupDatabases: %1 cannot be used (%2); no backup was made.").arg(fileName, damage));
    // A failed analysis or compaction does not spoil the copy; it is only noted.
    // Both read or rewrite the whole file in one engine call, so a cooperative run
    // either leaves them to the next backup at quit or runs them aside.
    if (m_compactAside) {
        StartCompactionAside(fileName, db);
        return true;
    }
    if (m_compact && (!db.Exec(QStringLiteral("ANALYZE")) || !db.Exec(QStringLiteral("VACUUM"))))
        NoteCompactionFailure(fileName, db.ErrorCode(), db.ErrorMessage());
    return StartCopy();
}

bool DatabaseBackupRun::WriteRotationJournal() {
    // Every copy is complete and on the disk: from here on the rotation is
    // finished even when the run is cut off.
    if (!FileSync::SyncFolder(Paths::Backups()) ||
        !FileSync::WriteFileDurably(RotationJournal(), QByteArrayLiteral("rotate\n")))
        return Fail(QStringLiteral("BackupDatabases: The backup journal could not be written; no backup was made."));
    m_index = 0;
    m_phase = Phase::Rotate;
    return true;
}

void DatabaseBackupRun::StartCompactionAside(const QString& fileName, Database& db) {
    auto job = std::make_shared<CompactionJob>();
    job->fileName = fileName;
    const QString path = DatabaseSchema::FilePath(fileName);
    const QByteArray key = db.EncryptionKey();
    job->future = QtConcurrent::run([job, path, key] {
        Database own;
        if (!own.Open(path, key) || !own.Exec(QStringLiteral("ANALYZE")) || !own.Exec(QStringLiteral("VACUUM"))) {
            job->errorCode = own.ErrorCode();
            job->errorMessage = own.ErrorMessage();
        }
        own.Close();
    });
    m_compaction = std::move(job);
    m_phase = Phase::Compact;
}

void DatabaseBackupRun::NoteCompactionFailure(const QString& fileName, int code, const QString& message) {
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("BackupDatabases: %1 could not be compacted (%2: %3).").arg(fileName).arg(code).arg(message));
}

bool DatabaseBackupRun::AsideUnderWay() const {
    if (m_compaction->future.isFinished()) {
        // Returns at once; it orders the job's writes before the reads of its result,
        // which isFinished() alone does not promise.
        m_compaction->future.waitForFinished();
        return false;
    }
    // Nothing to do but wait; a short pause keeps the loop from spinning.
    QThread::msleep(5);
    return true;
}

bool DatabaseBackupRun::StepCompact() {
    if (AsideUnderWay()) return true;
    if (m_compaction->errorCode != 0 || !m_compaction->errorMessage.isEmpty())
        NoteCompactionFailure(m_compaction->fileName, m_compaction->errorCode, m_compaction->errorMessage);
    m_compaction.reset();
    return StartCopy();
}

bool DatabaseBackupRun::StepCopy() {
    if (m_copy->Step()) return true;
    const QString fileName = BackupOrder().at(m_index);
    if (!m_copy->Succeeded()) {
        return Fail(QStringLiteral("BackupDatabases: Backup of %1 failed; no backup was made. "
                                   "DB engine error... %2: %3")
                        .arg(fileName)
                        .arg(m_copy->ErrorCode())
                        .arg(m_copy->ErrorMessage()));
    }
    m_copy.reset();
    if (m_compactAside) {
        StartVerifyAside(fileName);
        return true;
    }
    // The check opens the copy (deriving its key takes a while): a step of its own.
    m_phase = Phase::Verify;
    return true;
}

void DatabaseBackupRun::StartVerifyAside(const QString& fileName) {
    // The check opens the copy (deriving its key takes a while): it runs aside too.
    auto job = std::make_shared<CompactionJob>();
    job->fileName = fileName;
    const QByteArray key = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName)).EncryptionKey();
    job->future = QtConcurrent::run([job, fileName, key] {
        Database copy;
        job->errorMessage = copy.Open(StagedPath(fileName), key) ? Damage(fileName, copy) : copy.ErrorMessage();
        copy.Close();
    });
    m_compaction = std::move(job);
    m_phase = Phase::Verify;
}

bool DatabaseBackupRun::StepVerify() {
    if (!m_compaction) {
        // The copy must pass the same check before it may replace a generation.
        const QString fileName = BackupOrder().at(m_index);
        Database copy;
        const QString damage =
            copy.Open(StagedPath(fileName), DatabaseSchema::Connection(*DatabaseSchema::Find(fileName)).EncryptionKey())
                ? Damage(fileName, copy)
                : copy.ErrorMessage();
        copy.Close();
        return CopyChecked(fileName, damage);
    }
    if (AsideUnderWay()) return true;
    const QString damage = m_compaction->errorMessage;
    const QString fileName = m_compaction->fileName;
    m_compaction.reset();
    return CopyChecked(fileName, damage);
}

bool DatabaseBackupRun::CopyChecked(const QString& fileName, const QString& damage) {
    if (!damage.isEmpty())
        return Fail(QStringLiteral("BackupDatabases: Backup of %1 failed; no backup was made. The copy cannot be "
                                   "used (%2).")
                        .arg(fileName, damage));
    ++m_index;
    m_phase = Phase::Analyse;
    return true;
}

bool DatabaseBackupRun::StepRotate() {
    // One file per step; cut off in between, the next start finishes the rest.
    if (m_index >= BackupOrder().size()) {
        FileSync::RemoveDurably(RotationJournal());
        m_index = 0;
        m_phase = Phase::Cleanup;
        return true;
    }
    // One move per step: each waits for the disk.
    const QString fileName = BackupOrder().at(m_index);
    QString failure;
    if (RotateOneMove(fileName, failure)) return true;
    if (!failure.isEmpty()) return RotationFailed(fileName, failure);
    ++m_index;
    return true;
}

bool DatabaseBackupRun::RotationFailed(const QString& fileName, const QString& failure) {
    // The journal stays: the next start finishes the rotation.
    LogError(QStringLiteral("BackupDatabases: The backup copy of %1 could not be put in place: %2.").arg(fileName, failure));
    m_phase = Phase::Done;
    return false;
}

bool DatabaseBackupRun::StepCleanup() {
    // The dropped generations, one piece per step.
    while (m_index < BackupOrder().size()) {
        if (FileSync::RemoveInPieces(SetAsidePath(BackupOrder().at(m_index)))) return true;
        ++m_index;
    }
    m_phase = Phase::Finish;
    return true;
}

bool DatabaseBackupRun::StepFinish() {
    Settings::Set(QStringLiteral("LastDatabaseBackup"), SqlDateTime(m_now));
    MyIdentity::ConfigSave(true);
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Internal database backup successfully completed."));
    m_made = true;
    m_phase = Phase::Done;
    return false;
}

bool RecoverInterruptedBackup() {
    bool finished = false;
    if (QFile::exists(RotationJournal())) {
        bool all = true;
        for (const QString& fileName : BackupOrder()) all = Rotate(fileName).isEmpty() && all;
        if (all) {
            FileSync::RemoveDurably(RotationJournal());
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("BackupDatabases: An interrupted backup was completed at start-up."));
            finished = true;
        } else {
            LogError(QStringLiteral("BackupDatabases: An interrupted backup could not be completed at start-up."));
            return false;
        }
    }
    RemoveStaged();
    for (const QString& fileName : BackupOrder()) QFile::remove(SetAsidePath(fileName));
    return finished;
}
