#pragma once
// Telling the user about a database file that cannot be used: one "Error" line in the
// log that names the file and the reason, and a note in the user's language. The file
// itself is never touched here.
#include "platform/Localized.h"

#include <QDateTime>
#include <QString>

#include <functional>

// clang-format off
namespace SayDamagedFiles {
ONDR_SAY(SayDamagedFiles, DatabaseMessage,
         "The database file %1 cannot be used: %2\n\nThe file has been left as it is. Restore it from a backup in the preferences, then start the software again.")
ONDR_SAY(SayDamagedFiles, DatabaseRestoreMessage,
         "The database file %1 cannot be used: %2\n\nThe file has been left as it is. Restore the backup from %3 in the preferences, then start the software again.")
ONDR_SAY(SayDamagedFiles, DamagedMessage,
         "The database file %1 is damaged and cannot be read (%2).\n\nThe file has been left as it is. Restore the backup from %3 in the preferences, then start the software again.")
ONDR_SAY(SayDamagedFiles, DamagedNoBackupMessage,
         "The database file %1 is damaged and cannot be read (%2).\n\nThe file has been left as it is; there is no backup of it to restore.")
ONDR_SAY(SayDamagedFiles, SettingsMessage,
         "The settings file %1 cannot be used: %2\n\nThe file has been left as it is and nothing will be saved into it; the built-in settings apply until it is replaced.")
ONDR_SAY(SayDamagedFiles, DatabaseInUseMessage,
         "The database file %1 is in use by another program and cannot be opened now: %2\n\nThe file is not damaged and nothing has been changed. Close the other program, then start the software again.")
ONDR_SAY(SayDamagedFiles, SettingsInUseMessage,
         "The settings file %1 is in use by another program and cannot be read now: %2\n\nThe file is not damaged; nothing will be saved into it until the software is started again. Close the other program, then start the software again.")
ONDR_SAY(SayDamagedFiles, StartPageInUseHint,
         "It is in use by another program. Close that program, then start the software again.")
}  // namespace SayDamagedFiles
// clang-format on

namespace DamagedFiles {
// The note about a data file (a name such as "UserProfiles.db") and its reason, with the
// restore of its newest backup generation and that generation's date where there is one.
QString DatabaseNote(const QString& fileName, const QString& reason);
// The note about a data file that a read found damaged while the program ran.
QString DamagedNote(const QString& fileName, const QString& reason);
// The moment of the newest backup generation of a data file that is there and shows no
// damage without its key (every generation passed the engine's check when it was made);
// invalid when there is none.
QDateTime NewestBackup(const QString& fileName);

// From now on, the first failed read of one of the seven data files that meets damage (on
// any connection and thread) is told once for that file: logged as "Error", named on the
// start page as a file that cannot be used, and, while mayShow says so, brought before the
// user with DamagedNote. mayShow is asked on the GUI thread.
void WatchForDamage(std::function<bool()> mayShow);
// The note about the settings file.
QString SettingsNote(const QString& reason);
// The notes about a data file, or the settings file, that another program held all the
// time the start-up waited for it: not damaged, only in use.
QString DatabaseInUseNote(const QString& fileName, const QString& reason);
QString SettingsInUseNote(const QString& reason);

// Logs "<origin>: Database <fileName> is in use by another program: <reason>." as "Error".
void LogInUse(const QString& origin, const QString& fileName, const QString& reason);

// Logs "<origin>: Database <fileName> cannot be used: <reason>." as "Error".
void LogDatabase(const QString& origin, const QString& fileName, const QString& reason);

// When the settings file exists but cannot be used: logs which file and why as
// "Error", brings the note before the user (the damage note, or the in-use note when
// another program held the file) and returns true. False (and nothing logged) when the
// file is missing or sound.
bool ReportUnusableSettings();
}  // namespace DamagedFiles
