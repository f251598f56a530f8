#pragma once
// Documents that ship with the program (user guides, self-service web-form
// templates). They are compiled into the program under ":/Resources/" and read on
// first use; every later call returns the same bytes.
#include <QByteArray>
#include <QString>

namespace Resources {
// By accessor name, e.g. "UserGuide_english" or "SelfService_12_WH_de"; empty when
// the document is missing (and it stays empty for the rest of the run).
QByteArray Document(const QString& accessorName);
// The resource path of a file in the resource folder, e.g. ":/Resources/WelcomeSound.wav".
QString Path(const QString& fileName);
// Forgets the cached documents (the global clean-up after the event loop ended).
void ReleaseDocuments();
}  // namespace Resources
