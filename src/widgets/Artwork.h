#pragma once
// The program's pictures and sounds, one accessor per resource name. A picture
// "Name" is the compiled-in file ":/Resources/Name.png" ("OndrLogo1" is
// ":/Resources/Ondr Logo 1.png"). A loaded picture is kept and handed out again; a
// missing one gives a null pixmap and is tried again at the next call.
#include <QPixmap>
#include <QString>

class QSoundEffect;

namespace Artwork {
QPixmap Picture(const QString& name);
QString PicturePath(const QString& name);
// The resource path of a sound ("WelcomeSound" -> ":/Resources/WelcomeSound.wav").
QString SoundPath(const QString& name);
// The welcome sound, opened on first use; nullptr when it could not be opened (not
// tried again).
QSoundEffect* WelcomeSound();
}  // namespace Artwork
