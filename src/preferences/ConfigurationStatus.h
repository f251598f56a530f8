#pragma once
// The system-wide completeness mark: "✘ " or "✔ " in front of "Preferences..." on the
// menu item MIMyPreferences and on the main window's preferences button, after the
// thirteen settings mail handling needs (RequiredSettings). Runs on every activation
// of the main window and whenever the preferences window closes normally.
void MarkConfigurationStatus();
