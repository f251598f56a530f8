#include "storage/DatabaseBackup.h"

#include "settings/AppState.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "storage/DatabaseKeyCheck.h"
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

// Shifts the generations of one file and puts the staged copy in as the newest. Each
// step needs the one before (a generation only moves onto a free name); the first that
// fails stops the shift and is returned as the reason, the newer generations staying
// where they are.
QString Rotate(const QString& fileName) {
    const auto name = [&fileName](int generation) { return fileName + QStringLiteral(".backup%1").arg(generation); };
    if (QFile::exists(BackupFilePath(fileName, 3)) && !QFile::remove(BackupFilePath(fileName, 3)))
        return QStringLiteral("%1 could not be removed").arg(name(3));
    for (int generation = 2; generation >= 1; --generation) {
        if (!QFile::exists(BackupFilePath(fileName, generation))) continue;
        if (!QFile::rename(BackupFilePath(fileName, generation), BackupFilePath(fileName, generation + 1)))
            return QStringLiteral("%1 could not be renamed to %2").arg(name(generation), name(generation + 1));
    }
    if (!QFile::rename(StagedPath(fileName), BackupFilePath(fileName, 1)))
        return QStringLiteral("the new copy could not be renamed to %1").arg(name(1));
    return {};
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

    // Without readable settings the due date cannot be stored: every quit would make a
    // backup and soon push every good generation out. Only a forced backup runs then.
    if (!forced && !MyIdentity::SettingsFileDamage().isEmpty()) {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("BackupDatabases: The settings cannot be read; no backup is made at quit."));
        return false;
    }

    // Copy every file first; the generations move only when all seven copies exist and
    // each has passed the same check as a database at start-up.
    RemoveStaged();
    for (const QString& fileName : BackupOrder()) {
        const DatabaseFileSchema& schema = *DatabaseSchema::Find(fileName);
        Database& db = DatabaseSchema::Connection(schema);
        const QString damage = db.IsOpen() ? DatabaseKeyCheck::CheckOpenDatabase(db, schema.tables)
                                           : QStringLiteral("the database is not connected");
        if (!damage.isEmpty()) {
            RemoveStaged();
            LogError(QStringLiteral("BackupDatabases: %1 cannot be used (%2); no backup was made.").arg(fileName, damage));
            return false;
        }
        // A failed analysis or compaction does not spoil the copy; it is only noted.
        if (!db.Exec(QStringLiteral("ANALYZE")) || !db.Exec(QStringLiteral("VACUUM")))
            MyLog::Write(QStringLiteral("Warning"), QStringLiteral("BackupDatabases: %1 could not be compacted (%2: %3).")
                                                        .arg(fileName)
                                                        .arg(db.ErrorCode())
                                                        .arg(db.ErrorMessage()));
        const auto checkCopy = [&schema](Database& copy) { return DatabaseKeyCheck::CheckOpenDatabase(copy, schema.tables); };
        if (!db.BackupTo(StagedPath(fileName), {}, checkCopy)) {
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
        const QString failure = Rotate(fileName);
        if (!failure.isEmpty()) {
            RemoveStaged();
            LogError(QStringLiteral("BackupDatabases: The backup copy of %1 could not be put in place: %2.")
                         .arg(fileName, failure));
            return false;
        }
    }

    config.insert(QStringLiteral("LastDatabaseBackup"), SqlDateTime(now));
    MyIdentity::ConfigSave(true);
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Internal database backup successfully completed."));
    return true;
}
