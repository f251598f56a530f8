/*
 * Turns an accessor name into a resource path and keeps what was read in one process-wide cache,
 * so the file is opened at most once per name until ReleaseDocuments empties it.
 */
#include "resources/Resources.h"

#include <QFile>
#include <QHash>

namespace Resources {
namespace {
// The flag separates a document not yet tried from one that was tried and came back empty.
struct Cached {
    bool read = false;
    QByteArray bytes;
};
QHash<QString, Cached>& Cache() {
    static QHash<QString, Cached> cache;
    return cache;
}
QString FileNameOf(const QString& accessorName) {
    if (accessorName.startsWith(QLatin1String("UserGuide_"))) return accessorName + QStringLiteral(".pdf");
    return accessorName + QStringLiteral(".html");
}
}  // namespace

QString Path(const QString& fileName) { return QStringLiteral(":/Resources/") + fileName; }

QByteArray Document(const QString& accessorName) {
    Cached& entry = Cache()[accessorName];
    if (entry.read) return entry.bytes;
    entry.read = true;  // a missing document is not looked for again
    QFile file(Path(FileNameOf(accessorName)));
    if (file.open(QIODevice::ReadOnly)) entry.bytes = file.readAll();
    return entry.bytes;
}

// Misses are forgotten too, so a later Document call opens the file again.
void ReleaseDocuments() { Cache().clear(); }
}  // namespace Resources
