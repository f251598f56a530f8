#pragma once
// The bundle resources the health report uses: the button faces and the sound test.
#include <QString>

class QPushButton;

namespace HealthResources {
// Gives the button its picture face with the caption indent pixels in; without the
// picture the button keeps the platform's face.
void SetButtonFace(QPushButton* button, const QString& pictureName, int captionIndent, int fontSize = 0);
// Plays the welcome sound at volume 0 to test sound output. False when the sound is
// missing, there is no output device, or it cannot be played.
bool SoundTest();
}  // namespace HealthResources
