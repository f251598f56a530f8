#pragma once
// How an address goes into MAIL FROM and RCPT TO. A domain that is not ASCII goes in its
// ASCII form (IDNA), which every server takes; a mailbox name that is not ASCII can only go
// as UTF-8, which a server takes only where it offers SMTPUTF8 (RFC 6531).
#include <QByteArray>
#include <QString>

namespace SmtpAddresses {
// The address as it goes on the wire: its domain in ASCII where that can be made, the rest
// as UTF-8.
QByteArray WireForm(const QString& address);
// Whether the wire form still holds a character beyond ASCII: the server must offer
// SMTPUTF8 to take it, and a server that does not refuses the address, not the session.
bool NeedsUtf8(const QString& address);
}  // namespace SmtpAddresses
