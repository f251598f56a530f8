#pragma once
// The keys of the files a start opens, derived side by side on worker threads while the
// start goes on, so that no connection derives one on the GUI thread: the settings file
// under the built-in key, and the data files and the send journal under the key in
// force. The connections then take them (DerivedKeys) when they open. A file that is
// not there yet gets its salt chosen here, so that its making finds its key ready.
#include <QByteArray>

namespace StartupKeys {
// Before the key of the data files is decided: every file under the built-in key,
// which opens them all unless a system password is set (and opens Security.db first of
// all, which decides).
void DeriveAhead();
// Before anything else (even before the application object): the settings file's key
// when the file is still to be made, the first key a first start waits for.
void DeriveSettingsKeyAhead();
// After a sign-in: the data files and the send journal under the system password.
void DeriveAheadForDataKey(const QByteArray& key);
}  // namespace StartupKeys
