#include "storage/DatabaseBackup.h"

#include "settings/AppState.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

#include <QFile>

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
    for (const QString& fileName : BackupOrder()) QFile::remove(StagedPath(fileName));
}

// Shifts the generations of one file and puts the staged copy in as the newest.
bool Rotate(const QString& fileName) {
    QFile::remove(BackupFilePath(fileName, 3));
    if (QFile::exists(BackupFilePath(fileName, 2)))
        QFile::rename(BackupFilePath(fileName, 2), BackupFilePath(fileName, 3));
    if (QFile::exists(BackupFilePath(fileName, 1)))
        QFile::rename(BackupFilePath(fileName, 1), BackupFilePath(fileName, 2));
    return QFile::rename(StagedPath(fileName), BackupFilePath(fileName, 1));
}
}  // namespace

QString BackupFilePath(const QString& fileName, int generation) {
    return Paths::Backups() + u'/' + fileName + QStringLiteral(".backup%1").arg(generation);
}

bool BackupDatabases(bool forced) { return BackupDatabasesAt(forced, QDateTime::currentDateTime()); }

bool BackupDatabasesAt(bool forced, const QDateTime& nowGiven) {
    // Stored date-times have whole seconds; compare at that precision.
    QDateTime now = nowGiven;
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));

    Dictionary& config = App().ConfigDetails;
    const std::optional<qint64> interval = ValueForms::ParseInteger(config.value(QStringLiteral("DatabaseBackupInterval")));
    if (!interval || *interval == 0) return false;

    if (!forced) {
        QDateTime last = NeverDateTime();
        if (config.contains(QStringLiteral("LastDatabaseBackup"))) {
            const QDateTime stored = ParseSqlDateTime(config.value(QStringLiteral("LastDatabaseBackup")).toString());
            if (stored.isValid()) last = stored;  // unreadable text: treated as never
        }
        if (now < last.addDays(IntervalDays(*interval))) return false;
    }

    // Copy every file first; the generations move only when all seven copies exist.
    RemoveStaged();
    for (const QString& fileName : BackupOrder()) {
        Database& db = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
        // A failed analysis or compaction does not spoil the copy; it is only noted.
        if (!db.Exec(QStringLiteral("ANALYZE")) || !db.Exec(QStringLiteral("VACUUM")))
            MyLog::Write(QStringLiteral("Warning"), QStringLiteral("BackupDatabases: %1 could not be compacted (%2: %3).")
                                                        .arg(fileName)
                                                        .arg(db.ErrorCode())
                                                        .arg(db.ErrorMessage()));
        if (!db.BackupTo(StagedPath(fileName))) {
            const QString message = QStringLiteral("BackupDatabases: Backup of %1 failed; no backup was made. "
                                                   "DB engine error... %2: %3")
                                        .arg(fileName)
                                        .arg(db.ErrorCode())
                                        .arg(db.ErrorMessage());
            RemoveStaged();
            LogError(message);
            return false;
        }
    }
    for (const QString& fileName : BackupOrder()) {
        if (!Rotate(fileName)) {
            RemoveStaged();
            LogError(QStringLiteral("BackupDatabases: The backup copy of %1 could not be put in place.").arg(fileName));
            return false;
        }
    }

    config.insert(QStringLiteral("LastDatabaseBackup"), SqlDateTime(now));
    MyIdentity::ConfigSave(true);
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Internal database backup successfully completed."));
    return true;
}
