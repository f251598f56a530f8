/*
 * Turns a database file that cannot be used into a log line and a note for the user.
 * WatchForDamage hands Met to Database; Met queues each report for the GUI thread, where Tell
 * drops foreign files and repeats, logs the rest and keeps the first in App().DataExchange. The
 * notes on data files that are damaged or unusable ask NewestBackup whether there is a backup to
 * offer. The settings file takes its own way through ReportUnusableSettings.
 */
#include "storage/DamagedFiles.h"

#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "database/Database.h"
#include "settings/AppState.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace DamagedFiles {
namespace {
QString Shown(const QString& fileName) { return QStringLiteral("Workspace/Databases/") + fileName; }

QString NewestBackupText(const QString& fileName) {
    const QDateTime newest = NewestBackup(fileName);
    return newest.isValid() ? ShortDateTimeWithSeconds(newest, QLocale::system()) : QString();
}

// Shared by WatchForDamage, which sets it, and Tell, which asks it; empty until set, and then no
// note is shown.
std::function<bool()>& MayShow() {
    static std::function<bool()> mayShow;
    return mayShow;
}

// On the GUI thread: the first damage met in a data file of this base folder is told.
void Tell(const QString& path, const EngineFailure& failure) {
    const QFileInfo file(path);
    const QString fileName = file.fileName();
    // The name alone is not enough: a file called UserProfiles.db in another folder is not
    // reported.
    if (!DatabaseKeyCheck::DataFileNames().contains(fileName) ||
        QDir(file.absolutePath()) != QDir(Paths::Databases()))
        return;
    // Once a file is named (here, or by the start as unusable), it is not named again.
    static QSet<QString> told;
    Dictionary& exchange = App().DataExchange;
    if (told.contains(file.absoluteFilePath()) || exchange.value(QStringLiteral("UnusableDatabase")).toString() == fileName)
        return;
    // Marked before anything is shown, so that a further queued report of the same file ends at
    // the check above.
    told.insert(file.absoluteFilePath());
    const QString reason = EngineErrorText(failure);
    LogDatabase(QStringLiteral("App.DatabaseRead"), fileName, reason);
    // The exchange keeps the first file only: when MailArchive.db is named there and Scheduler.db
    // fails later, the second is logged and may be shown, but does not replace the first.
    if (exchange.value(QStringLiteral("UnusableDatabase")).toString().isEmpty()) {
        exchange.insert(QStringLiteral("UnusableDatabase"), fileName);
        exchange.insert(QStringLiteral("UnusableDatabaseReason"), reason);
    }
    // The first test is for a function having been set, since calling an empty one would throw;
    // the second call asks it.
    if (MayShow() && MayShow()()) MyLog::Show(DamagedNote(fileName, reason));
}

// On the thread of the failed call: told on the GUI thread, never inside the call.
void Met(const QString& path, const EngineFailure& failure) {
    // Path and failure are captured by value because the failed call has returned by the time Tell
    // runs. Without an application object the report is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [path, failure] { Tell(path, failure); }, Qt::QueuedConnection);
}
}  // namespace

QDateTime NewestBackup(const QString& fileName) {
    // Generation 1 is the newest. If it is missing or shows damage while generation 2 does not,
    // the date returned is that of generation 2.
    for (int generation = 1; generation <= 3; ++generation) {
        const QString path = BackupFilePath(fileName, generation);
        if (QFileInfo(path).isFile() && DatabaseKeyCheck::DamageWithoutKey(path).isEmpty())
            return QFileInfo(path).lastModified();
    }
    return {};
}

QString DatabaseNote(const QString& fileName, const QString& reason) {
    const QString newest = NewestBackupText(fileName);
    // Both values go in with one arg call, so a reason that itself contains %1 or %2 is not filled
    // in again.
    if (newest.isEmpty()) return SayDamagedFiles::DatabaseMessage().arg(Shown(fileName), reason);
    return SayDamagedFiles::DatabaseRestoreMessage().arg(Shown(fileName), reason, newest);
}

QString DamagedNote(const QString& fileName, const QString& reason) {
    const QString newest = NewestBackupText(fileName);
    if (newest.isEmpty()) return SayDamagedFiles::DamagedNoBackupMessage().arg(Shown(fileName), reason);
    return SayDamagedFiles::DamagedMessage().arg(Shown(fileName), reason, newest);
}

void WatchForDamage(std::function<bool()> mayShow) {
    // Set before the watch begins, so that the first report already finds it.
    MayShow() = std::move(mayShow);
    Database::SetDamageWatch(&Met);
}

QString SettingsNote(const QString& reason) {
    return SayDamagedFiles::SettingsMessage().arg(QStringLiteral("System/AppSettings.db"), reason);
}

QString DatabaseInUseNote(const QString& fileName, const QString& reason) {
    return SayDamagedFiles::DatabaseInUseMessage().arg(Shown(fileName), reason);
}

QString SettingsInUseNote(const QString& reason) {
    return SayDamagedFiles::SettingsInUseMessage().arg(QStringLiteral("System/AppSettings.db"), reason);
}

void LogInUse(const QString& origin, const QString& fileName, const QString& reason) {
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("%1: Database %2 is in use by another program: %3.").arg(origin, fileName, reason));
}

void LogDatabase(const QString& origin, const QString& fileName, const QString& reason) {
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("%1: Database %2 cannot be used: %3.").arg(origin, fileName, reason));
}

bool ReportUnusableSettings() {
    const DatabaseKeyCheck::FileCheck check = MyIdentity::SettingsFileCheck();
    // Held by another program all the while: said so, never called damaged.
    if (check.state == DatabaseKeyCheck::FileCheck::State::InUse) {
        LogInUse(QStringLiteral("MyIdentity.ConfigLoad"), QStringLiteral("AppSettings.db"), check.reason);
        MyLog::Show(SettingsInUseNote(check.reason));
        return true;
    }
    if (check.state == DatabaseKeyCheck::FileCheck::State::Missing || check.Good()) return false;
    const QString& reason = check.reason;
    // The same wording as LogDatabase, so a change to one needs the other.
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("MyIdentity.ConfigLoad: Database AppSettings.db cannot be used: %1.").arg(reason));
    MyLog::Show(SettingsNote(reason));
    return true;
}

}  // namespace DamagedFiles
