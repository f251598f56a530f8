#pragma once
// What the SMTP and POP3 sockets share: the error codes they report, the way a
// connection is secured and the settings one connection is opened with.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace MailTransport {

// Error codes of the mail sockets (their "last error code").
enum ErrorCode : int {
    NoError = 0,
    CouldNotConnect = 100,        // refused or unreachable
    ConnectionLost = 101,         // the server closed the connection while work was pending
    ConnectionClosed = 102,       // the connection ended normally (after QUIT, or an idle close)
    HostNotFound = 103,           // the server name cannot be resolved
    TimedOut = 104,               // no connection, or no answer, within the time allowed
    SecureConnectionFailed = 105, // TLS refused: unknown CA, wrong host name, no STARTTLS, ...
    LoginRefused = 106,           // the server refused the log-in
    InvalidSettings = 107,        // no server address, a port outside 1..65535, ...
    ProtocolError = 108,          // an answer the client cannot make sense of
    EncryptionRequired = 109,     // a log-in on an unencrypted connection to a server outside loopback
    SessionRefused = 110,         // the sender refused, or a log-in or STARTTLS asked for first (530)
};

// Protocol variants as the settings name them. Every variant that names an old
// protocol (SSL 2/3, SSL 3, TLS 1.0, TLS 1.1) keeps its value but negotiates
// TLS 1.2 or newer: nothing older is ever spoken.
enum ProtocolVariant : int {
    SslNegotiated = 1,  // "SSL 2/3": TLS from the first byte
    Ssl3 = 2,           // "SSL 3": TLS from the first byte
    Tls10 = 3,
    Tls11 = 4,
    Tls12 = 5,
};

// How the SMTP socket secures a TLS-variant connection.
enum SmtpConnectionMode : int {
    StartTls = 0,  // connect unencrypted, then upgrade with STARTTLS (required)
    SslTls = 1,    // TLS from the first byte
};

// SMTP authentication: Automatic uses the best mechanism the server offers.
// Nothing is sent when the user name is empty or the choice is None.
enum class SmtpAuthentication { Automatic, None, Plain, Login, CramMd5 };

// How one connection is opened, as the socket hands it to its transport thread.
enum class Security { None, ImplicitTls, StartTls };

struct ConnectionSettings {
    QString host;
    int port = 0;
    Security security = Security::None;
    QString userName;
    QString password;  // never logged, never part of an error text
    int connectTimeoutMs = 30000;
    int stallTimeoutMs = 120000;
};

// Security of a socket from its settings: encryption off gives a plain connection;
// the SSL variants are encrypted from the first byte whatever the mode; the TLS
// variants follow the mode (POP3 passes SslTls: POP3S from the first byte).
Security SecurityFor(bool secure, int protocolVariant, int connectionMode);
// Whether the connection mode (STARTTLS or TLS from the first byte) changes how a
// connection with these settings is secured: only for the TLS variants with encryption on.
bool ConnectionModeApplies(bool secure, int protocolVariant);

// Every error code above, in their order.
QList<int> ErrorCodes();

// Text of an error code: English, for logs and the dictionaries of a run (a window shows
// it through ConnectionFailures::Shown).
QString ErrorText(int code);
// The same in the interface language.
QString ShownErrorText(int code);

// The ports a connection can be opened to: 1 to 65535.
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;
constexpr bool IsPort(qint64 port) { return port >= kLowestPort && port <= kHighestPort; }

// True when the host names this computer's loopback interface: "localhost" or an
// address in 127.0.0.0/8 or ::1 (also written in brackets or IPv4-mapped). Only there
// may a password travel over a connection without encryption.
bool IsLoopbackHost(const QString& host);

}  // namespace MailTransport

// The server settings both mail sockets carry, read when a connection opens. A socket
// starts with encryption off and protocol variant 2.
class MailServerSettings {
public:
    void SetSecure(bool on) { m_secure = on; }
    bool Secure() const { return m_secure; }
    void SetSslConnectionType(int variant) { m_variant = variant; }  // MailTransport::ProtocolVariant
    int SslConnectionType() const { return m_variant; }
    void SetAddress(const QString& host) { m_host = host; }
    QString Address() const { return m_host; }
    void SetPort(int port) { m_port = port; }
    int Port() const { return m_port; }
    void SetUsername(const QString& user) { m_user = user; }
    QString Username() const { return m_user; }
    void SetPassword(const QString& password) { m_password = password; }
    // Time allowed to connect (and log in), and for any one answer of the server.
    void SetTimeouts(int connectMs, int stallMs) {
        m_connectTimeoutMs = connectMs;
        m_stallTimeoutMs = stallMs;
    }

protected:
    explicit MailServerSettings(int defaultPort) : m_port(defaultPort) {}
    ~MailServerSettings() { m_password.fill(QChar(0)); }
    // The settings of one connection opened in the given connection mode.
    MailTransport::ConnectionSettings Connection(int connectionMode) const {
        MailTransport::ConnectionSettings settings;
        settings.host = m_host;
        settings.port = m_port;
        settings.security = MailTransport::SecurityFor(m_secure, m_variant, connectionMode);
        settings.userName = m_user;
        settings.password = m_password;
        settings.connectTimeoutMs = m_connectTimeoutMs;
        settings.stallTimeoutMs = m_stallTimeoutMs;
        return settings;
    }

private:
    bool m_secure = false;
    int m_variant = MailTransport::Ssl3;
    QString m_host;
    int m_port;
    QString m_user;
    QString m_password;
    int m_connectTimeoutMs = 30000;
    int m_stallTimeoutMs = 120000;
};

// One outgoing message in an SMTP socket's queue: the complete RFC 5322 text as
// it goes on the wire, the envelope (MAIL FROM and RCPT TO) and the caller's own
// identifier and data, which come back with the message's event.
struct MailEnvelope {
    QString identifier;
    QString sender;            // bare address
    QStringList recipients;    // bare addresses
    QByteArray raw;            // the message text; LF line ends are sent as CR LF
    QVariant tag;              // caller's data; stays on the socket's own thread
    // A recipient refused with words of relaying (SmtpRefusals::Subject::Relaying) comes
    // back as that recipient's refusal, for the caller to judge by what the server said to
    // the other addresses of its domain; otherwise such a refusal ends the connection's
    // work as the session's.
    bool callerJudgesRelaying = false;

    bool IsNull() const { return identifier.isEmpty() && sender.isEmpty() && recipients.isEmpty() && raw.isEmpty(); }
};
Q_DECLARE_METATYPE(MailEnvelope)
