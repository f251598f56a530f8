#pragma once
// Every path of the program is relative to the base folder: $ONDRELO_HOME when set,
// otherwise the user's application-data folder.
#include <QString>

namespace Paths {
QString Base();                 // base folder, without trailing slash
QString System();               // Base/System
QString Workspace();            // Base/Workspace
QString Databases();            // Base/Workspace/Databases
QString Backups();              // Base/Workspace/Databases/Backups
QString Temporary();            // Base/Workspace/Temporary
QString InBase(const QString& relative);  // Base/relative
QString DesktopFolder();        // the user's desktop folder (home when there is none)
}  // namespace Paths
