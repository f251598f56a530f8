#include "storage/DatabaseKeyCheck.h"

#include "platform/BuiltinKey.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace DatabaseKeyCheck {

const QStringList& DataFileNames() {
    static const QStringList names = {
        QStringLiteral("MailingLanguages.db"), QStringLiteral("MailArchive.db"),
        QStringLiteral("MailingLists.db"),     QStringLiteral("MailingTemplates.db"),
        QStringLiteral("UserProfiles.db"),     QStringLiteral("Scheduler.db"),
        QStringLiteral("Security.db")};
    return names;
}

bool KeyOpens(const QString& path, const QByteArray& key) {
    if (!QFileInfo::exists(path)) return false;
    Database probe;
    return probe.Open(path, key);
}

Decision DecideStartupKey() {
    Decision decision;
    const QByteArray builtin = BuiltinKey();
    const QString security = Paths::Databases() + QStringLiteral("/Security.db");
    if (QFileInfo::exists(security)) {
        if (!KeyOpens(security, builtin)) {
            decision.needsPassword = true;
            decision.probeFile = security;
        }
        return decision;
    }
    for (const QString& name : DataFileNames()) {
        const QString path = Paths::Databases() + u'/' + name;
        if (QFileInfo::exists(path) && !KeyOpens(path, builtin)) {
            decision.needsPassword = true;
            decision.probeFile = path;
            break;
        }
    }
    return decision;
}

}  // namespace DatabaseKeyCheck
