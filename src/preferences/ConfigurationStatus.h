#pragma once
// The system-wide completeness mark: "✘ " or "✔ " in front of "Preferences..." on the
// menu item MIMyPreferences and on the main window's preferences button, after the
// thirteen settings mail handling needs (RequiredSettings). Runs on every activation
// of the main window and whenever the preferences window closes normally.
void MarkConfigurationStatus();

// Whether the settings as stored are complete and valid, as the preferences window's page
// marks judge them (every page "✔ "): while that window is open with edits not yet saved,
// the settings it found stored or saved last; otherwise those in memory, which are the
// stored ones then. The start page's status box says "Ready to use." only then.
bool StoredSettingsReady();
