#pragma once
// The bundle resource the health report tests: the welcome sound.
#include <QString>

namespace HealthResources {
// Plays the welcome sound at volume 0 to test sound output. False when the sound is
// missing, there is no output device, or it cannot be played.
bool SoundTest();
}  // namespace HealthResources
