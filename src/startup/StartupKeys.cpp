#include "startup/StartupKeys.h"

#include "platform/BuiltinKey.h"
#include "database/DerivedKeys.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/SendJournalFile.h"

#include <QFileInfo>

namespace StartupKeys {
namespace {
// The key of the file as it is, or, for a file the start is going to make (a first
// start makes them all), over the salt chosen for it now.
DerivedKeys::Request ForFile(const QByteArray& key, const QString& path) {
    if (QFileInfo::exists(path)) return {key, path, {}};
    return {key, {}, DerivedKeys::NewFileSalt(path)};
}

QList<DerivedKeys::Request> DataFiles(const QByteArray& key) {
    QList<DerivedKeys::Request> requests;
    // Security.db first: the key decision waits for it.
    requests << ForFile(key, DatabaseSchema::FilePath(QStringLiteral("Security.db")));
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (file.fileName != u"Security.db") requests << ForFile(key, DatabaseSchema::FilePath(file.fileName));
    requests << ForFile(key, SendJournalFile::Path());
    return requests;
}
}  // namespace

void DeriveAhead() {
    const QByteArray builtin = BuiltinKey();
    QList<DerivedKeys::Request> requests = DataFiles(builtin);
    requests << ForFile(builtin, MyIdentity::SettingsFile());
    DerivedKeys::DeriveAhead(requests);
}

void DeriveSettingsKeyAhead() {
    const QString settings = MyIdentity::SettingsFile();
    if (!QFileInfo::exists(settings)) DerivedKeys::DeriveAhead({ForFile(BuiltinKey(), settings)});
}

void DeriveAheadForDataKey(const QByteArray& key) { DerivedKeys::DeriveAhead(DataFiles(key)); }
}  // namespace StartupKeys
