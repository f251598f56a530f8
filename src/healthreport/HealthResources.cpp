#include "healthreport/HealthResources.h"

#include "resources/Resources.h"
#include "widgets/Artwork.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QSoundEffect>

namespace HealthResources {

void SetButtonFace(QPushButton* button, const QString& pictureName, int captionIndent, int fontSize) {
    QString style;
    if (!Artwork::Picture(pictureName).isNull())
        style = QStringLiteral("QPushButton { border-image: url(%1); text-align: left; padding-left: %2px; }")
                    .arg(Artwork::PicturePath(pictureName))
                    .arg(captionIndent);
    if (fontSize > 0) {
        QFont font = button->font();
        font.setPointSize(fontSize);
        button->setFont(font);
    }
    button->setStyleSheet(style);
}

bool SoundTest() {
    QSoundEffect* sound = Artwork::WelcomeSound();
    if (!sound) return false;
    // Without an output device the sound cannot be played, whatever the effect says.
    if (QMediaDevices::defaultAudioOutput().isNull()) return false;
    if (sound->status() == QSoundEffect::Error) return false;
    sound->setVolume(0.0);
    sound->play();
    return sound->status() != QSoundEffect::Error;
}

}  // namespace HealthResources
