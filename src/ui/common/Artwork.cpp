#include "ui/common/Artwork.h"

#include <QHash>

namespace Artwork {
QString PicturePath(const QString& name) {
    if (name == u"OndrLogo1") return QStringLiteral(":/Resources/Ondr Logo 1.png");
    return QStringLiteral(":/Resources/") + name + QStringLiteral(".png");
}

QPixmap Picture(const QString& name) {
    static QHash<QString, QPixmap> loaded;
    auto it = loaded.constFind(name);
    if (it != loaded.constEnd()) return *it;
    QPixmap picture(PicturePath(name));
    if (!picture.isNull()) loaded.insert(name, picture);
    return picture;
}

QString SoundPath(const QString& name) { return QStringLiteral(":/Resources/") + name + QStringLiteral(".wav"); }
}  // namespace Artwork
