#pragma once
// Export and import of the settings file as a whole, and the configuration sheet
// that lists every stored setting. The windowed operations (file dialogs, notes,
// printing) build on these.
#include <QString>

namespace SettingsExchange {
// The first line of every printed or saved sheet.
inline constexpr const char* kReleaseLine = "Ondrelo | Vedu1988";

enum class ImportOutcome {
    Imported,      // the file replaced the settings file and was loaded
    Missing,       // no such file
    SameFile,      // the chosen file is the settings file in use
    NotAuthentic,  // does not open with the built-in key, or lacks the identity row
    CopyFailed,    // the copy could not be put in place; the old settings file stays
    LoadFailed,    // the new settings file is in place but could not be loaded
};

// Whether path names the settings file in use (also through a link).
bool IsSettingsFile(const QString& path);

// The file opens with the built-in key and its Configuration table holds the row
// "ID" with the value "Ondrelo".
bool PassesAuthenticityCheck(const QString& path);

// Copies the settings file byte for byte to target, through a temporary file renamed
// when complete. A failure is logged and leaves target as it was; a target among the
// program's own files (OwnFiles), the settings file itself included, is refused so.
bool ExportConfigurationTo(const QString& target);

// Replaces the settings file by source after the authenticity check and loads it
// into ConfigDetails. Anything but Imported leaves the settings file as it was
// (LoadFailed: the new file is in place, ConfigDetails unchanged).
ImportOutcome ImportConfigurationFrom(const QString& source);

// The sheet: the release line, the headline, an empty line, then one line
// "Label: Value" per stored row in ascending order of the labels, each line closed by
// the platform's line end. Secrets are masked as in the health report
// (SecretMasking::SettingText): eight asterisks, nothing when empty.
QString ConfigurationSheetText();

// Writes text as UTF-8 without byte-order mark, replacing an existing file through a
// temporary file. A failure is logged and leaves an existing file as it was; a path
// among the program's own files is refused so.
bool SaveConfigurationSheetTo(const QString& path, const QString& text);
}  // namespace SettingsExchange
