/*
 * Turns accessor names into resource files and opens each on first use. Pictures and sound are
 * kept in function statics without a lock, so calls belong on the GUI thread.
 */
#include "app/gui/Pictures.h"

#include "app/Resources.h"

#include <QFile>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace Resources {
namespace {
QString PictureFile(const QString& accessorName) {
    static const QHash<QString, QString> renamed{
        {QStringLiteral("OndrLogo1"), QStringLiteral("Ondr Logo 1.png")},
        {QStringLiteral("CreateMailingPicture"), QStringLiteral("CreateMailing.png")},
        {QStringLiteral("UserProfilesPicture"), QStringLiteral("UserProfiles.png")},
        {QStringLiteral("TemplatesPicture"), QStringLiteral("Templates.png")},
    };
    // "OndrLogo1" gives "Ondr Logo 1.png"; a name outside the table, such as "ToolbarStart", gives
    // "ToolbarStart.png".
    return renamed.value(accessorName, accessorName + QStringLiteral(".png"));
}
}  // namespace

QPixmap Picture(const QString& accessorName) {
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(accessorName);
    if (it != cache.constEnd()) return *it;
    QPixmap picture(Path(PictureFile(accessorName)));
    if (!picture.isNull()) cache.insert(accessorName, picture);
    return picture;
}

QSoundEffect* WelcomeSound() {
    static bool tried = false;
    static QSoundEffect* sound = nullptr;
    if (tried) return sound;
    // Set before the file check, so a missing file counts as tried too.
    tried = true;
    const QString path = Path(QStringLiteral("WelcomeSound.wav"));
    if (!QFile::exists(path)) return nullptr;
    sound = new QSoundEffect();
    // The path's leading colon completes the scheme: ":/Resources/" becomes "qrc:/Resources/".
    sound->setSource(QUrl(QStringLiteral("qrc") + path));
    return sound;
}
}  // namespace Resources
