#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace Paths {
QString Base() {
    const QString home = qEnvironmentVariable("ONDRELO_HOME");
    if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(data + QStringLiteral("/Ondrelo"));
}
QString InBase(const QString& relative) { return Base() + u'/' + relative; }
QString System() { return InBase(QStringLiteral("System")); }
QString Workspace() { return InBase(QStringLiteral("Workspace")); }
QString Databases() { return InBase(QStringLiteral("Workspace/Databases")); }
QString Backups() { return InBase(QStringLiteral("Workspace/Databases/Backups")); }
QString Temporary() { return InBase(QStringLiteral("Workspace/Temporary")); }
QString DesktopFolder() {
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QDir(desktop).exists()) desktop = QDir::homePath();
    return QDir::cleanPath(desktop);
}
}  // namespace Paths
