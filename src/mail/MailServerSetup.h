#pragma once
// How the stored mail-server values configure a connection: the one reading of the
// settings (or of the preferences' copy of its form, which uses the same keys) for the
// send engine, the self-service run, the mailbox clean-up and the connection tests.
//
// A connection method or log-in type that names no row leaves the socket's own setting
// as it was; a port outside 0..65535 or unreadable gives 0, which the socket refuses as
// an invalid setting.
#include <QString>
#include <QVariantMap>

class Pop3Socket;
class SmtpSocket;

namespace MailServerSetup {
// The protocol variant of a connection method row: 0 for "Normal" (no encryption), a
// MailTransport::ProtocolVariant for a secure row, -1 for a value that names no row.
// Every secure row negotiates TLS 1.2 or newer; the rows keep their stored numbers.
int PopProtocolFor(int row);
int SmtpProtocolFor(int row);  // row 2, the failsafe row, configures like row 1

struct Smtp {
    QString host;
    int port = 0;
    int protocol = -1;        // as SmtpProtocolFor
    int connectionMode = -1;  // a MailTransport::SmtpConnectionMode, or -1: unchanged
    QString userName;
    QString password;
};

struct Pop3 {
    QString host;
    int port = 0;
    int protocol = -1;  // as PopProtocolFor
    int apop = -1;      // 1: APOP, 0: USER/PASS, -1: unchanged
    QString userName;
    QString password;
};

// The values under the settings' keys ("SMTPServerAddress", "SMTPConnectionMethod",
// "SMTPAuthenticationType" (the connection mode), "SMTPPort", "SMTPUserName",
// "SMTPPassword"; "POP…" alike, with "POPAuthenticationType" the log-in type). A row
// that names no choice reads as the setting's default (TLS 1.2, STARTTLS, USER/PASS).
Smtp SmtpFrom(const QVariantMap& values);
Pop3 Pop3From(const QVariantMap& values);

// Without encryption a password never crosses the network: outside loopback no SMTP
// log-in may be offered. A method that names no row counts as unencrypted here.
bool LoginWithheld(const Smtp& setup);

// Whether a connection outside loopback without encryption is sent the log-in anyway,
// for the transport to refuse with its clear "encryption required" error (the
// connection test shows it), or goes without one (a send, which the server may accept).
enum class UnencryptedLogin { Withheld, OfferedForRefusal };

// Configures the socket; returns whether the log-in was withheld.
bool Apply(SmtpSocket& socket, const Smtp& setup, UnencryptedLogin login);
void Apply(Pop3Socket& socket, const Pop3& setup);
}  // namespace MailServerSetup
