#pragma once
// The answer every save of the program gives to a file or folder, chosen by the user,
// that is one of the program's own (platform/OwnFiles): a note that says so, and
// nothing is written. Each save asks it right after its dialog, before it writes.
#include "platform/Localized.h"

#include <QString>

class QWidget;

namespace OwnFileNote {
ONDR_SAY(OwnFileNote, SayHeadline, "The file cannot be written there !")
ONDR_SAY(OwnFileNote, SayMessage,
         "The chosen file or folder lies in the software's own folder %1, which holds its databases, settings, "
         "backups and log. Please choose a place outside it.")

// Whether the chosen file or folder may be written. One of the program's own is refused
// with the note, modal within parent's window, and a log line naming that window; an
// empty path (nothing chosen) passes.
bool Accepts(QWidget* parent, const QString& path);
}  // namespace OwnFileNote
