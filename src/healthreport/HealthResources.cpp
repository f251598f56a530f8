#include "healthreport/HealthResources.h"

#include "widgets/Artwork.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace HealthResources {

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
