#pragma once
// Proof of the sender for command mails. Every command text that the program makes
// for a known recipient carries a token: an HMAC-SHA256, keyed with the installation's
// secret "CommandTokenSecret", over the recipient's address in lower case, the command
// name and the list label. Only the owner of the mailbox that received the text can
// send it back, so a confirmation or deletion cannot be forged for someone else.
#include <QByteArray>
#include <QString>

namespace CommandTokens {
// The length of a token: the first 20 characters of the unpadded base32 form.
inline constexpr int kLength = 20;

// The 32 secret bytes of the setting "CommandTokenSecret" (hex); empty when the
// setting holds no valid secret (then no token is valid and none is made).
QByteArray SecretBytes();

// The token of (address, command, label) under the given secret: HMAC-SHA256 over
// "<address in lower case>|<command>|<label>" in UTF-8, base32 (RFC 4648 alphabet) in
// lower case, cut to kLength characters. Empty when secret is empty.
QString Make(const QByteArray& secret, const QString& address, const QString& command, const QString& label);
// The same under the installation's secret.
QString Make(const QString& address, const QString& command, const QString& label);

// Whether token is the token of (address, command, label) under the installation's
// secret; compared in constant time. An empty token or secret is never valid.
bool IsValid(const QString& token, const QString& address, const QString& command, const QString& label);
bool IsValid(const QByteArray& secret, const QString& token, const QString& address, const QString& command,
             const QString& label);

// Compares two texts in time that depends only on their lengths.
bool SameInConstantTime(const QByteArray& a, const QByteArray& b);
}  // namespace CommandTokens

// The token in its written form.
inline QString CommandToken(const QString& address, const QString& command, const QString& label) {
    return CommandTokens::Make(address, command, label);
}
