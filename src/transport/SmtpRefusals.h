#pragma once
// Whom an SMTP server's refusal of a recipient concerns. A server that refuses the
// client's name, its address or the sender often says so only when the first recipient
// is named (Postfix checks its client, HELO and sender rules at RCPT TO by default), and
// such a refusal must not count against the recipient: every other recipient meets it too.
#include <QString>

namespace SmtpRefusals {
enum class Subject {
    Mailbox,   // the recipient: its address, its mailbox, its destination
    Session,   // the connection: its name, its address, its sender, a log-in, the protocol
    Relaying,  // a refusal to relay to the recipient ("Relay access denied"), see below
    Unclear,   // the answer does not say whom it concerns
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

// Whom the refusal of a RCPT TO with this reply concerns. An answer that names the
// recipient ("Recipient address rejected", which Postfix writes before whatever reason a
// recipient restriction gives, then an address in angle brackets, X.1.x, X.2.x, X.4.1) is
// the recipient's; one that names the HELO name, the client, the sender or a log-in, a
// 530, the sender's codes (X.1.7, X.1.8) and the protocol's refusals (X.5.x, 500–504) are
// the session's, and the session's words are read before the address. One that names
// relaying (and none of the session's words) is Relaying: a server that relays for no
// one without a log-in, or not to the recipient's domain, answers so for every recipient
// of that domain, but an access map may answer so for one address alone; only what the
// server said to the other addresses of the domain tells the two apart. Any other answer
// is Unclear: the caller tells by whether the first recipients of a connection all meet
// it alike. A code below 400 is the client's own refusal of an address (Mailbox).
// For an address that can only go as UTF-8 (addressNeedsUtf8), any refusal that names
// neither the session nor relaying is the mailbox's, the protocol's refusals among them: a
// server without SMTPUTF8 cannot take that address ("500 Error: strict ASCII mode", "553
// 5.6.7 Must declare SMTPUTF8"), and every other address goes on.
Subject OfRecipientRefusal(int code, const QString& text, bool addressNeedsUtf8 = false);

// The domain of an address as the server routes it (after the last "@", in lower case);
// empty when there is none.
QString DomainOf(const QString& address);
}  // namespace SmtpRefusals
