/*
 * Remembers one folder in App().DataExchange, in native form, and checks it again at each reading,
 * because it may have been removed since it was stored. The desktop folder stands in when the
 * stored one is unusable.
 */
#include "storage/LastNativePath.h"

#include "settings/AppState.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

QString GetLastNativePath() {
    const QString stored = App().DataExchange.value(QStringLiteral("LastNativePath")).toString();
    const QFileInfo info(stored);
    if (!stored.isEmpty() && info.exists() && info.isDir()) return QDir::toNativeSeparators(info.absoluteFilePath());
    return QDir::toNativeSeparators(Paths::DesktopFolder());
}

// A file stores its parent folder: "/a/b/c.txt" gives "/a/b". An empty or missing item leaves the
// stored folder alone, but a missing parent returns false after storing the desktop folder.
bool SetLastNativePath(const QString& item) {
    if (item.isEmpty()) return false;
    const QFileInfo info(item);
    if (!info.exists()) return false;
    auto& exchange = App().DataExchange;
    if (info.isDir()) {
        exchange.insert(QStringLiteral("LastNativePath"), QDir::toNativeSeparators(info.absoluteFilePath()));
        return true;
    }
    const QFileInfo parent(info.absolutePath());
    if (!parent.exists() || !parent.isDir()) {
        exchange.insert(QStringLiteral("LastNativePath"), QDir::toNativeSeparators(Paths::DesktopFolder()));
        return false;
    }
    exchange.insert(QStringLiteral("LastNativePath"), QDir::toNativeSeparators(parent.absoluteFilePath()));
    return true;
}
