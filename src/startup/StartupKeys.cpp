#include "startup/StartupKeys.h"

#include "platform/BuiltinKey.h"
#include "platform/DerivedKeys.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/SendJournalFile.h"

namespace StartupKeys {
namespace {
QList<DerivedKeys::Request> DataFiles(const QByteArray& key) {
    QList<DerivedKeys::Request> requests;
    // Security.db first: the key decision waits for it.
    requests << DerivedKeys::Request{key, DatabaseSchema::FilePath(QStringLiteral("Security.db")), {}};
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (file.fileName != u"Security.db")
            requests << DerivedKeys::Request{key, DatabaseSchema::FilePath(file.fileName), {}};
    requests << DerivedKeys::Request{key, SendJournalFile::Path(), {}};
    return requests;
}
}  // namespace

void DeriveAhead() {
    const QByteArray builtin = BuiltinKey();
    QList<DerivedKeys::Request> requests = DataFiles(builtin);
    requests << DerivedKeys::Request{builtin, MyIdentity::SettingsFile(), {}};
    DerivedKeys::DeriveAhead(requests);
}

void DeriveAheadForDataKey(const QByteArray& key) { DerivedKeys::DeriveAhead(DataFiles(key)); }
}  // namespace StartupKeys
