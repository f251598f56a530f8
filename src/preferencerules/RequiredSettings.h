#pragma once
// The thirteen settings mail handling needs, the preferences window's record of what
// is missing or not valid (entries "<page digit>.<settings key>", true while missing),
// and the marks that tell the user: "✘ " while something is missing, "✔ " otherwise.
//
// Page digits: "1" Server Settings, "2" Appearance, "3" Self-Service, "0" Global
// Preferences; the tab panel shows them in the order 1, 2, 3, 0.
#include "settings/AppState.h"

#include <QList>
#include <QMap>
#include <QString>

namespace RequiredSettings {
// The record of missing or invalid settings: entry name to true while missing.
using Entries = QMap<QString, bool>;

struct Required {
    const char* key;
    char digit;
};
// The thirteen required keys in the order they are read, with their page digit.
const QList<Required>& Keys();

QString EntryName(char digit, const QString& key);

// Sets the entry of each required key that is empty in settings to true; a key that is
// not empty writes nothing.
void Seed(const Dictionary& settings, Entries& entries);

bool AnyMissing(const Entries& entries);
// Whether an entry of the page digit is true.
bool PageIncomplete(const Entries& entries, char digit);
// The position (from 0) in the tab panel of the page with that digit.
int TabPosition(char digit);

// What the indicators of the window would record for these settings, were they the form's
// values: each validated entry, true while its setting is missing or not valid. The start
// page's status box judges the settings as stored by it; the preferences window seeds its
// record with it for the values it opens with.
Entries Verdicts(const Dictionary& settings);

QString Mark(bool incomplete);
// The mark of the whole configuration: emptiness of the thirteen keys alone.
QString ConfigurationMark(const Dictionary& settings);
}  // namespace RequiredSettings
