#pragma once
// Whom an SMTP server's refusal of a recipient concerns. A server that refuses the
// client's name, its address or the sender often says so only when the first recipient
// is named (Postfix checks its client, HELO and sender rules at RCPT TO by default), and
// such a refusal must not count against the recipient: every other recipient meets it too.
#include <QString>

namespace SmtpRefusals {
enum class Subject {
    Mailbox,  // the recipient's address or mailbox (X.1.x, X.2.x)
    Session,  // the connection: its name, its address, its sender, a log-in, the server's state
    Unclear,  // the answer does not say (no enhanced status code, or X.1.0)
};

// The enhanced status code (RFC 3463) at the start of a reply's text, as {class, subject,
// detail}; {0, 0, 0} when the text begins with none whose class matches the reply code.
struct Enhanced {
    int klass = 0;
    int subject = 0;
    int detail = 0;
    bool IsValid() const { return klass != 0; }
};
Enhanced EnhancedCodeOf(int code, const QString& text);

// Whom the refusal of a RCPT TO with this reply concerns. The sender's address (X.1.7,
// X.1.8), a log-in or STARTTLS asked for (530), codes outside addressing and mailboxes
// (network, protocol, policy: X.3–X.7) and the protocol's own refusals (500–504) concern
// the session. A code below 400 is the client's own refusal of an address (Mailbox).
Subject OfRecipientRefusal(int code, const QString& text);
}  // namespace SmtpRefusals
