#pragma once
// What the preferences window changes in the main window, which lies above it: the
// main window installs these when it is made, so that the preferences code needs
// none of its headers. An unset hook does nothing.
#include <QString>
#include <functional>

namespace PreferencesHooks {
// The caption of the start page's preferences button (with its completeness mark).
inline std::function<void(const QString& caption)> SetPreferencesButtonCaption;
// The caption of custom field 1..6 on the subscriber page's profile form.
inline std::function<void(int field, const QString& caption)> SetCustomFieldCaption;
// The start page's button that starts a self-service run by hand.
inline std::function<void(bool enabled)> EnableRemoteListManagement;
// Called once the settings have been saved: what follows a stored setting in the main
// window (the manual self-service start follows "SelfServiceStatus") catches up.
inline std::function<void()> SettingsSaved;
// The main window installs each as a variant of its one busy test.
// Whether the main window's mail work runs (send, self-service, import, export): the
// server tests and the mailbox clean-up are refused meanwhile. Unset: nothing runs.
inline std::function<bool()> OtherMailWorkRunning;
// Whether the self-service run is active: its thread runs or its mailbox or reply
// socket is connected. Unset: it is not.
inline std::function<bool()> SelfServiceRunActive;
// Whether any work runs beside which the files cannot be replaced, re-keyed or emptied:
// every task of the main window, the special-mail queue, a self-service run until its
// watch has handled its end, a password change. A restore, a password change, the
// replacement of the settings and the emptying of the reply queue are refused meanwhile.
// Unset: nothing runs.
inline std::function<bool()> DatabaseWorkRunning;
}  // namespace PreferencesHooks
