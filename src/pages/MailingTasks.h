#pragma once
// The two tasks every form that composes a mailing offers (the Mailings, Languages,
// Templates and Scheduler pages and the editors): sending a preview to the
// administrator and checking the links of the bodies. Both take the form as a source
// and show their notes and notices themselves.
//
//   MailingSourceForm form{subject, text, html, true, folder, window, {}};
//   MailingTasks::SendPreview(form);
//   MailingTasks::CheckLinks(form);
//
// Neither changes the form or marks it as unsaved.
#include <QString>
#include <functional>

class QWidget;

struct MailingSourceForm {
    QString subject;
    QString bodyText;
    QString bodyHtml;
    bool hasHtml = true;       // a form without an HTML body leaves the key out of the run
    QString attachmentFolder;  // the staged files of the form ("" for none)
    QWidget* owner = nullptr;  // the window of the notices
    // Further conditions that refuse a preview as "another task is running" (an editor's
    // own work), beside the send starter's busy test; nothing starts when one holds.
    std::function<bool()> extraBusy;
};

namespace MailingTasks {
// The six mail settings a send needs, read in order; the first empty one shows the
// configuration note (no parent window). False then.
bool MailSettingsComplete();
// The network as a send needs it ("ReliableWANCheck"); false after the notice within owner.
bool NetworkUsable(QWidget* owner);
// The "Currently running an other task !" notice within owner.
void ShowBusyNotice(QWidget* owner);

enum class Outcome { Started, Refused, Failed };
// Settings, network, busy test (the starter's, then extraBusy), then the run with
// source "Preview": one message to the administrator address, staged from the form's
// folder, titled " - Send Preview". Refused: a note or notice was shown, nothing
// started. Failed: the run was refused at its start and its activity window says so.
Outcome SendPreview(const MailingSourceForm& form);

// Network, then the links of the text body and the HTML body (MailingLinks) handed to
// the hyperlink validator; with none found, the "Validation of hyperlinks" notice.
// Returns the links handed over (empty when none were, or the network is down).
QStringList CheckLinks(const MailingSourceForm& form);
}  // namespace MailingTasks
