#pragma once
// The settings database System/AppSettings.db (table Configuration), always
// encrypted with the built-in key. Each operation opens and closes its own connection.
// While a system password is set, the secrets among the settings are kept under the
// data key instead (SecretStore): ConfigSave stores them there and writes them empty
// here, in one transaction over both files, and ConfigLoad takes them from there.
#include "database/DerivedKeys.h"
#include "database/EngineFailure.h"
#include "settings/AppState.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace DatabaseKeyCheck {
struct FileCheck;
}

namespace MyIdentity {
bool DatabaseCreate();
bool ConfigLoad();
bool ConfigSave(bool silent);
// The line of a successful save that is not silent, for records rows written.
QString SavedMessage(int records);
// What a save would have logged, for the GUI thread to write (WriteLogEntries) after the
// file was written on a worker thread.
struct LogEntry {
    QString type;
    QString message;
    bool show = false;
};
// What a save stores: the settings, secrets included, and where the secrets go. Under a
// system password they are kept in Security.db (the file and its key as the data file's
// connection has them) and the settings file holds them empty; both files are written in
// one transaction, so that a failure leaves both as they were.
// Where a save that writes Security.db leaves the secrets: there, the settings file holding
// them empty (under a system password); there as well, the settings file left as it is (a
// password change's copy before its commit); or in the settings file, none left in
// Security.db (once the password is removed). The last two are written in one transaction.
enum class SecretsPlace { DataFile, DataFileToo, SettingsFile };
struct SettingsToSave {
    Dictionary settings;
    QString secretsFile;  // empty: the secrets are stored with the other settings
    QByteArray secretsKey;
    DerivedKey secretsDerivedKey;
    SecretsPlace secretsPlace = SecretsPlace::DataFile;
    // A secret that settings holds empty is taken from where it is stored (the settings
    // file first, then Security.db), so that a move of the secrets empties none.
    bool keepStoredSecrets = false;
};
// Writes what a save stores through connections of its own, on any thread, and returns
// the log entries that ConfigSave would have written. saved (when given) tells whether the settings were stored and are on the disk; why
// (when given) takes the failure that stopped the save; kept (when given) the secrets taken
// from where they were stored (keepStoredSecrets).
QList<LogEntry> SaveSettings(const SettingsToSave& save, bool silent, bool* saved = nullptr,
                             EngineFailure* why = nullptr, Dictionary* kept = nullptr);
void WriteLogEntries(const QList<LogEntry>& entries);
// ConfigSave with the files written on a worker: what to store is taken now, and once it is
// stored (or not) the save's log entries are written and ended told, on this thread, while
// context lives. False (logged) when nothing was begun. A save aside begun while another is
// still under way takes its settings at once and writes them on its worker once the other
// is through (its end told after the other's); a ConfigSave waits
// for a save aside still under way first: either way the files end with the settings taken
// last. A ConfigLoad or ConfigRead waits as well, so that it reads what was saved last.
bool ConfigSaveAside(bool silent, QObject* context, std::function<void(bool saved)> ended);
// The same save aside, in the same order, for work in steps that rests on the save's end
// itself instead of on the event loop: once future has finished, its caller writes the log
// entries it holds (WriteLogEntries) and *saved tells whether the settings are on the disk.
// Empty (logged) when nothing was begun.
struct OrderedSave {
    QFuture<QList<LogEntry>> future;
    std::shared_ptr<bool> saved;
    std::shared_ptr<Dictionary> kept;  // the secrets a move took from the files (below)
};
std::optional<OrderedSave> BeginOrderedSaveAside(bool silent);
// The same for a move of the secrets to place (a silent save with Security.db, under the key
// its connection in App() has): a secret that memory lacks is taken from where it is stored,
// and is in *kept once the future has finished, for the caller to take into memory.
std::optional<OrderedSave> BeginSecretsMoveAside(SecretsPlace place);
// A save whose failure its caller tells in a window of its own (the preferences' Save):
// its log lines are written as ever but none is brought before the user in the error
// window, and a save that stored nothing gives why, in the user's words (SaveFailureReason).
struct SaveResult {
    bool saved = false;
    QString reason;  // empty when saved
};
SaveResult ConfigSaveTelling(bool silent);
// The same written aside, as ConfigSaveAside; false when nothing was begun, with why in
// *notBegun (when given).
bool ConfigSaveAsideTelling(bool silent, QObject* context, std::function<void(const SaveResult& result)> ended,
                            QString* notBegun = nullptr);
// Why a save stopped by the failure stored nothing, in a sentence for the user.
QString SaveFailureReason(const EngineFailure& failure);
// Waits for the saves aside still under way (their log entries follow when their contexts
// take them).
void WaitForSaveAside();
// Whether a save aside is still writing: a task that replaces or re-keys the files (its
// connection to Security.db is one of its own) waits for its end, resting between steps.
bool SaveAsideUnderWay();
// The last save aside begun, whose end (it follows every earlier one) a waiting task's step
// rests on (an empty future when none ran).
QFuture<void> SaveAside();
// DatabaseCreate in three parts, so that the making of the file (its statements and the
// engine's syncs, which wait for the disk) runs on a worker thread: SettingsForNewFile, on
// the GUI thread, gives the installation its command-token secret and returns the settings
// the file is made with; BuildSettingsFile, on any thread, builds the file with them under a
// name of its own beside target and logs nothing; PutSettingsFile, on the GUI thread, puts
// it in place and logs as DatabaseCreate does, a failure of the build included. A build that
// is not put in place goes with DiscardSettingsBuild.
struct SettingsBuild {
    QString building;  // the file it was built in; empty when none could be made
    bool built = false;
    QList<LogEntry> log;  // what the build would have logged
};
Dictionary SettingsForNewFile();
SettingsBuild BuildSettingsFile(const QString& target, const Dictionary& settings, const QByteArray& key);
bool PutSettingsFile(const SettingsBuild& build);
void DiscardSettingsBuild(const SettingsBuild& build);
bool ConfigReset();
Dictionary ConfigRead();

// Where the settings file lives: System/AppSettings.db below the base folder.
QString SettingsFile();
// Why the settings file cannot be used (it is a folder, empty, not encrypted, cut
// off, under another key, or has no Configuration table); empty when it is sound or
// missing. Every operation here refuses to work on such a file, so it stays unchanged.
// A file that another program held all the while the check waited cannot be read
// either; its reason is the engine's busy error.
QString SettingsFileDamage();
// The whole check behind it, which tells a damaged file from one in use.
DatabaseKeyCheck::FileCheck SettingsFileCheck();
// The identity row that marks a file as this program's settings file.
inline constexpr const char* kIdentityLabel = "ID";
inline constexpr const char* kIdentityValue = "Ondrelo";

// The text form in which a value is stored: booleans as "True"/"False", numbers as
// decimal digits, a missing value as empty text, texts unchanged.
QString ValueText(const QVariant& value);
// Whether the two sets of settings would be stored alike: every key has the same text
// form in both (a key that one of them lacks counts as empty text).
bool StoredAlike(const Dictionary& a, const Dictionary& b);
// The number a setting holds whatever form it has (a built-in default or stored text).
qint64 ValueInteger(const QVariant& value);
}  // namespace MyIdentity
