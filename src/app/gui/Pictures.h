#pragma once
// The program's pictures (toolbar icons, button faces, artwork), compiled in under
// ":/Resources/". Opened on first use and shared; a picture that failed to open is
// tried again at the next call.
#include <QPixmap>
#include <QString>

class QSoundEffect;

namespace Resources {
// By accessor name, e.g. "ToolbarStart" or "Button_Cancel_138x20"; a null pixmap when missing.
QPixmap Picture(const QString& accessorName);
// The welcome sound; nullptr when it could not be opened (not tried again).
QSoundEffect* WelcomeSound();
}  // namespace Resources
