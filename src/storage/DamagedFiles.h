#pragma once
// Telling the user about a database file that cannot be used: one "Error" line in the
// log that names the file and the reason, and a note in the user's language. The file
// itself is never touched here.
#include "platform/Localized.h"

#include <QString>

// clang-format off
namespace SayDamagedFiles {
ONDR_SAY(SayDamagedFiles, DatabaseMessage,
         "The database file %1 cannot be used: %2\n\nThe file has been left as it is. Restore it from a backup in the preferences, then start the software again.")
ONDR_SAY(SayDamagedFiles, SettingsMessage,
         "The settings file %1 cannot be used: %2\n\nThe file has been left as it is and nothing will be saved into it; the built-in settings apply until it is replaced.")
}  // namespace SayDamagedFiles
// clang-format on

namespace DamagedFiles {
// The note about a data file (a name such as "UserProfiles.db") and its reason.
QString DatabaseNote(const QString& fileName, const QString& reason);
// The note about the settings file.
QString SettingsNote(const QString& reason);

// Logs "<origin>: Database <fileName> cannot be used: <reason>." as "Error".
void LogDatabase(const QString& origin, const QString& fileName, const QString& reason);

// When the settings file exists but cannot be used: logs which file and why as
// "Error", brings the note before the user and returns true. False (and nothing
// logged) when the file is missing or sound.
bool ReportUnusableSettings();
}  // namespace DamagedFiles
