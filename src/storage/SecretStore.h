#pragma once
// Where the secrets among the settings are kept. At the "Standard" security level they
// stay in the settings file like every other setting. While a system password is set
// ("Individual"), the settings file, which only the built-in key protects, holds them
// empty, and they are kept in Security.db (table Security, one row per secret whose
// Identifier is "Secret." followed by the setting's name), under the data key; they are
// loaded into ConfigDetails after the sign-in, when the settings are loaded.
#include "settings/AppState.h"

#include <QStringList>

class Database;

namespace SecretStore {
// The settings that are secrets: "POPPassword", "SMTPPassword", "CommandTokenSecret".
const QStringList& SecretKeys();

// Whether the secrets belong in the data file now ("SecurityLevel" is "Individual").
bool KeptInDataFile();

// settings with every secret key present in it set to empty text.
Dictionary WithoutSecrets(const Dictionary& settings);

// The secrets kept in Security.db (secret key to value). False when App().DBSecurity is
// not open or cannot be read.
bool ReadFromDataFile(Dictionary* secrets);
// The same on db, a connection of Security.db.
bool ReadRows(Database& db, Dictionary* secrets);
// Replaces the secrets kept in Security.db by those of settings (empty ones are not
// kept), in one transaction. False (nothing changed) when that fails.
bool WriteToDataFile(const Dictionary& settings);
// Writes the rows of the secrets of settings on db, a connection of Security.db, in the
// caller's transaction: the secrets kept there are replaced (empty ones are not kept).
bool WriteRows(Database& db, const Dictionary& settings);
// Removes every secret from Security.db.
bool ClearDataFile();

// Called by MyIdentity::ConfigLoad with the rows it read from the settings file, after
// they were merged into ConfigDetails: a secret the settings file holds empty is taken
// from the data file; a secret found in the wrong place for the level (a settings file
// from before the password was set, an imported one, a level change cut off before its
// secrets moved) is moved. False when such a move failed (logged).
bool AfterSettingsLoaded(const Dictionary& storedRows);

// Moves the secrets of ConfigDetails into Security.db and empties them in the settings
// file. For the change to "Individual", once every data file is under the new key.
bool MoveSecretsToDataFile();
// Writes the secrets of ConfigDetails into the settings file and removes them from
// Security.db. For the change back to "Standard".
bool MoveSecretsToSettings();
// Logs that a move of the secrets (to Security.db, or to the settings file) failed; the next
// start's loading of the settings finishes it (AfterSettingsLoaded).
void LogMoveFailed(bool toDataFile);
// Empties the secrets that the settings file holds, read as stored (for a start that finds
// them kept in Security.db as well, before the data key is known). False when that failed
// (logged).
bool EmptyInSettingsFile();
}  // namespace SecretStore
