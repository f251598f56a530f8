#pragma once
// What the server tests, the mailbox clean-up and the fields they read share: the
// fields each start needs filled, named by the settings they hold; the fields as the
// form holds them, under the settings' keys; the refusals before a start; the result
// captions that an edit of those fields resets; and the time a run may wait for its server.
#include "preferences/PreferencesForm.h"
#include "settings/Settings.h"

#include <QVariantMap>

namespace ServerForm {
// A field a start needs filled, and the setting it holds: the note about missing
// settings names the setting, whatever the control is called.
struct Required {
    TextField* field;
    const QString& key;
};
// The incoming server's test and the mailbox clean-up.
QList<Required> PopRequired(const PreferencesForm::Pages& ui);
// The outgoing server's test, which mails the administrator.
QList<Required> SmtpRequired(const PreferencesForm::Pages& ui);
// The settings' keys of the fields among required that leave their setting missing
// (empty, or a port that names none), in its order.
QStringList MissingKeys(const QList<Required>& required);

// The incoming server's fields as the form holds them, under the settings' keys.
QVariantMap PopFields(const PreferencesForm::Pages& ui);
// The outgoing server's, with the addresses the test mail uses.
QVariantMap SmtpFields(const PreferencesForm::Pages& ui);

// The refusals before a test or clean-up: a missing required field, no network, the
// main window's mail work. True when refused (the user has been told).
bool StartRefused(PreferencesForm& form, const QList<Required>& required);

// The captions of both tests' buttons as they stand before any test.
void ResetTestCaptions(const PreferencesForm::Pages& ui);
// The captions of the results that an edit of the incoming server's fields outdates
// (its test and the mailbox clean-up), and of the outgoing server's.
void ResetPopResult(const PreferencesForm::Pages& ui);
void ResetSmtpResult(const PreferencesForm::Pages& ui);

// How long a server test or the mailbox clean-up may wait for the server before it
// ends as failed; tests shorten it.
inline int WaitLimitMs = 60000;
// The sockets give up on a silent server well before that limit, so that the
// transport's error (time-out, lost connection) is what the report shows.
int SocketWaitMs();
// A steady clock in microseconds, the time base of the runs' progress.
double MicrosecondClock();
}  // namespace ServerForm
