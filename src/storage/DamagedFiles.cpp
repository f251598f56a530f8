#include "storage/DamagedFiles.h"

#include "storage/MyIdentity.h"
#include "storage/MyLog.h"

namespace DamagedFiles {

QString DatabaseNote(const QString& fileName, const QString& reason) {
    return SayDamagedFiles::DatabaseMessage().arg(QStringLiteral("Workspace/Databases/") + fileName, reason);
}

QString SettingsNote(const QString& reason) {
    return SayDamagedFiles::SettingsMessage().arg(QStringLiteral("System/AppSettings.db"), reason);
}

void LogDatabase(const QString& origin, const QString& fileName, const QString& reason) {
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("%1: Database %2 cannot be used: %3.").arg(origin, fileName, reason));
}

bool ReportUnusableSettings() {
    const QString reason = MyIdentity::SettingsFileDamage();
    if (reason.isEmpty()) return false;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("MyIdentity.ConfigLoad: Database AppSettings.db cannot be used: %1.").arg(reason));
    MyLog::Show(SettingsNote(reason));
    return true;
}

}  // namespace DamagedFiles
