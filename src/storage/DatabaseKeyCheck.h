#pragma once
// Which key opens the seven data files: decided at start-up before any connection
// is made. The key itself is never logged or kept here.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DatabaseKeyCheck {
// The seven data files of Workspace/Databases, in the order in which they are re-keyed.
const QStringList& DataFileNames();

// Whether the file exists and opens (and reads) with the key.
bool KeyOpens(const QString& path, const QByteArray& key);

struct Decision {
    bool needsPassword = false;  // the built-in key does not open the data files
    QString probeFile;           // the file a password is tried on (empty when none is needed)
};

// Security.db decides when it exists. When it is missing, a data file that exists
// but does not open with the built-in key shows that the files are under a system
// password: the password is then asked for and tried on that file, so that a lost
// Security.db never locks the user out in silence.
Decision DecideStartupKey();
}  // namespace DatabaseKeyCheck
