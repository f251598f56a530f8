#pragma once
// How the program words why a connection to a server failed, the same for the mail
// connections and the web requests (update check, package download): who refused, how
// long was waited, what the TLS handshake said, which HTTP status came back. The words
// are English, for logs and the dictionaries of a run; a window shows them through
// Shown, in the user's language. They never hold a credential.
#include <QString>
#include <QStringList>

class QNetworkReply;

namespace ConnectionFailures {
// "host:port".
QString Place(const QString& host, int port);
// "Connection refused by host:port".
QString Refused(const QString& place);
// "No connection to host:port: detail".
QString NoConnection(const QString& place, const QString& detail);
// "Host name not found: host".
QString HostNotFound(const QString& host);
// "Time-out after N s (host:port)": whole seconds, at least 1.
QString TimedOut(qint64 waitedMs, const QString& place);
// "Time-out after N s without an answer of the server": an open connection whose server
// went silent for the stall time (whole seconds, rounded up, at least 1).
QString NoAnswer(int stallMs);
// "The server closed the connection": it ended while an answer was awaited.
QString ServerClosed();
// "TLS handshake failed: detail".
QString TlsFailed(const QString& detail);
// "The server at host:port does not speak SMTP; it greets with: <first line>" (protocol
// "SMTP" or "POP3"); the line loses control characters and is cut after 200 characters.
QString ForeignGreeting(const QString& protocol, const QString& place, const QString& firstLine);
// "The server at host:port does not speak TLS": its answer to the TLS handshake was
// plain text, and no greeting came on a plain connection.
QString NotTls(const QString& place);
// "The server refused the sender address: NNN text": its answer to MAIL FROM, or a 530
// that asks for a log-in or STARTTLS first.
QString SenderRefused(const QString& sender, int code, const QString& answer);
// "The mail server cannot take the sender address: it takes no address with characters
// beyond ASCII (it does not offer SMTPUTF8)": the program did not offer it to such a server.
QString SenderNeedsUtf8(const QString& sender);
// "The server refused the log-in: NNN text": its answer to AUTH (the transport's own
// words where the server gave none).
QString LogInRefused(const QString& answer);
// "The server refused mail on this connection: NNN text": a recipient refused for a
// reason of the connection (its name, its address, its sender), not of the mailbox.
QString RefusedForConnection(int code, const QString& answer);
// "The server refused the first N recipients of the connection alike: NNN text".
QString SameRefusals(int recipients, int code, const QString& answer);
// "The server refused to relay mail to address: NNN text": a refusal to relay that no
// delivery to another address of the same domain showed to be the recipient's own.
QString RelayRefused(const QString& recipient, int code, const QString& answer);
// Whether a cause (English, as above) is the server's refusal of the mail (the sender, the
// connection, relaying), which no fault of the network explains.
bool IsServerRefusal(const QString& english);
// What such a refusal is about, so that the advice names it: the log-in (a 530, which asks
// for a log-in or STARTTLS first, whatever command it answered), the sender (its answer to
// MAIL FROM), the connection (a recipient refused for a reason of the connection, the
// same words for the connection's first recipients, or relaying), or the log-in given
// (LogInDenied: its answer to AUTH). None for any other cause.
enum class Refusal { None, LogIn, Sender, Connection, LogInDenied };
Refusal RefusalOf(const QString& english);
// "The server at host:port expects TLS from the first byte (SSL/TLS), not a plain
// connection": a plain connection (STARTTLS begins as one) met a TLS service, which sends
// no greeting of its own.
QString TlsFirst(const QString& place);
// The transport's own words for a connection it did not open or lost without the
// server's word: "No server address or an invalid port", "The server address is not
// valid", "The connection could not be prepared", "The connection is gone", "Not
// connected", "Closed" (the work was cancelled) and "The server ended the idle connection".
QString NoAddressOrPort();
QString AddressNotValid();
QString NotPrepared();
QString ConnectionGone();
QString NotConnected();
QString Cancelled();
QString IdleConnectionEnded();
// "HTTP status N from host:port".
QString HttpStatus(int status, const QString& place);
// "Unspecific network error !": the server settings' connection test's text of a failed
// SMTP connection whose cause the transport could not name.
QString UnspecificNetworkError();

// The log line of a connection that failed: "<source>: <cause> (code <code>)." with the
// transport's words for the cause when it knows them (its detail, else the text of a
// known code), and the general words only when it knows none.
QString FailedConnectionLogLine(const QString& source, const QString& general, int code, const QString& detail);

// The log line of a message the server (or the transport, code -1) refused: "<source>: Mail
// service error (code <code>: <text>)." and, where the message had recipients, " Recipient:
// <addresses>." (the transport's own refusal of a mailbox names none, nor does every server).
// The text is put on one line.
QString RefusedMessageLogLine(const QString& source, int code, const QString& text, const QStringList& recipients);

// The cause of a finished web request that failed, in the words above; empty when the
// reply carries no failure. waitedMs is how long the request ran.
QString OfReply(const QNetworkReply& reply, qint64 waitedMs);

// A failure text of the transport as a window shows it, in the interface language: the
// descriptions above, the mail sockets' texts of their error codes
// (MailTransport::ErrorText) and the connection test's "Unspecific network error !",
// also one of these sentences followed by a description (after a space, or in
// brackets). A description shown on its own or after a sentence ends with a full stop,
// as the transport's sentences do; in brackets it stays as it is. What the text quotes (an address, a server's or the TLS library's words)
// stays as it is; a text of another origin (a server's answer) comes back unchanged.
QString Shown(const QString& english);
}  // namespace ConnectionFailures
