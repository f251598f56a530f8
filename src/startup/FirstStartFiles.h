#pragma once
// A first start makes every data file, each one a key to wait for and a few file syncs.
// When none of them is there, they are built side by side on worker threads, each as
// soon as its key (derived ahead) is ready, under the built-in key: the only one a start
// can choose without a data file. The start's own making of a file then only puts the
// built file in place (CreateMissingDatabases), in its fixed order and with its log lines.
// Used on the GUI thread only.
#include "storage/DatabaseCreation.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace FirstStartFiles {
// Starts the builds when no data file exists (and the folder of the data files does);
// otherwise does nothing.
void BuildAside();
// The build of the file at path, waited for, when one was made aside under key; none
// when there was none, or one under another key (that one is removed).
std::optional<DatabaseBuild> Take(const QString& path, const QByteArray& key);
// Whether a build started aside is still under way (Take would wait for it).
bool UnderWay();
// Waits for the builds not taken and removes what they made.
void DropRest();
}  // namespace FirstStartFiles
