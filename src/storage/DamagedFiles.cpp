#include "storage/DamagedFiles.h"

#include "storage/DatabaseKeyCheck.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"

namespace DamagedFiles {

QString DatabaseNote(const QString& fileName, const QString& reason) {
    return SayDamagedFiles::DatabaseMessage().arg(QStringLiteral("Workspace/Databases/") + fileName, reason);
}

QString SettingsNote(const QString& reason) {
    return SayDamagedFiles::SettingsMessage().arg(QStringLiteral("System/AppSettings.db"), reason);
}

QString DatabaseInUseNote(const QString& fileName, const QString& reason) {
    return SayDamagedFiles::DatabaseInUseMessage().arg(QStringLiteral("Workspace/Databases/") + fileName, reason);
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
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("MyIdentity.ConfigLoad: Database AppSettings.db cannot be used: %1.").arg(reason));
    MyLog::Show(SettingsNote(reason));
    return true;
}

}  // namespace DamagedFiles
