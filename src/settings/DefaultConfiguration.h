#pragma once
// The built-in defaults of every setting. The settings database is created from
// them, a key the database lacks keeps its default, and a factory reset starts over
// from them.
#include "settings/AppState.h"

#include <QStringList>
#include <QVector>

// The topic a setting belongs to.
enum class ConfigurationGroup {
    Kept,  // kept by the program itself, not edited by the user
    MailServerSettings,
    OutgoingMessageSettings,
    CustomFieldSettings,
    SelfServiceSettings,
    GlobalSettings,
    LanguageDefaultTexts,
};

struct ConfigurationKey {
    QString key;
    ConfigurationGroup group;
    QVariant defaultValue;  // bool, int, qint64 or QString
    bool required;          // must be non-empty for the configuration to be complete
};

// Every key with a built-in default, in the order in which the defaults are set
// (without the sixteen default texts, which depend on the interface language).
const QVector<ConfigurationKey>& ConfigurationKeys();

// The thirteen keys that must all be non-empty for the configuration to count as complete.
QStringList RequiredConfigurationKeys();
bool IsConfigurationComplete(const Dictionary& settings);

// Builds a fresh dictionary of all defaults. The default texts of new languages
// follow `softwareLanguage` ("deutsch" or "english"; any other name: none are set);
// empty means the current interface language. Also puts "LastNativePath" in
// DataExchange back to the desktop folder.
Dictionary BuildConfiguration(const QString& softwareLanguage = QString());

// Replaces App().ConfigDetails by the built-in defaults.
void DefaultConfiguration();
