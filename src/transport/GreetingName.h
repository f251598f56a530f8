#pragma once
// The name the SMTP client gives in its EHLO. Many servers refuse a bare host name
// ("vm", "laptop") when the client's first recipient is named, so the client greets
// with the machine's name only when it is fully qualified, and otherwise, as common
// mail clients do, with the address literal of the address its connection leaves from.
#include <QHostAddress>
#include <QString>

namespace GreetingName {
// True for a name of at least two labels of letters, digits and hyphens whose last label
// is no number, outside the names that only mean this computer or its local network
// ("localhost", "….localdomain", "….local").
bool IsFullyQualified(const QString& name);
// "[192.0.2.7]" or "[IPv6:2001:db8::7]" (an IPv4 address in IPv6 form is written as
// IPv4, a zone is left out); empty for a null address.
QString AddressLiteral(const QHostAddress& address);
// The machine's name when it is fully qualified, else the literal of the local address;
// empty when there is neither.
QString Choose(const QString& machineName, const QHostAddress& localAddress);
// The address a connection to the host's first address leaves from, as the system's
// routes say (nothing is sent); null when the host cannot be resolved or reached.
// Blocks for the name look-up: transport threads only.
QHostAddress LocalAddressTowards(const QString& host, int port);
// Choose for this machine and a connection to host:port.
QString ForConnectionTo(const QString& host, int port);
}  // namespace GreetingName
