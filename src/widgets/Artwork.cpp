#include "widgets/Artwork.h"

#include <QFile>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace Artwork {
QString PicturePath(const QString& name) {
    // Four pictures are stored under a name of their own.
    static const QHash<QString, QString> renamed{
        {QStringLiteral("OndrLogo1"), QStringLiteral("Ondr Logo 1.png")},
        {QStringLiteral("CreateMailingPicture"), QStringLiteral("CreateMailing.png")},
        {QStringLiteral("UserProfilesPicture"), QStringLiteral("UserProfiles.png")},
        {QStringLiteral("TemplatesPicture"), QStringLiteral("Templates.png")},
    };
    return QStringLiteral(":/Resources/") + renamed.value(name, name + QStringLiteral(".png"));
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

QSoundEffect* WelcomeSound() {
    static bool tried = false;
    static QSoundEffect* sound = nullptr;
    if (tried) return sound;
    tried = true;  // a missing sound is not looked for again
    const QString path = SoundPath(QStringLiteral("WelcomeSound"));
    if (!QFile::exists(path)) return nullptr;
    sound = new QSoundEffect();
    sound->setSource(QUrl(QStringLiteral("qrc") + path));
    return sound;
}
}  // namespace Artwork
