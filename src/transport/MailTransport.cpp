#include "transport/MailTransport.h"

#include "platform/Localized.h"

#include <QHostAddress>
#include <QRegularExpression>

// clang-format off
namespace SayMailTransport {
ONDR_SAY(SayMailTransport, NoError, "No error.")
ONDR_SAY(SayMailTransport, CouldNotConnect, "The server could not be reached.")
ONDR_SAY(SayMailTransport, ConnectionLost, "The server closed the connection unexpectedly.")
ONDR_SAY(SayMailTransport, ConnectionClosed, "The connection was closed.")
ONDR_SAY(SayMailTransport, HostNotFound, "The server name could not be resolved.")
ONDR_SAY(SayMailTransport, TimedOut, "The server did not answer in time.")
ONDR_SAY(SayMailTransport, SecureConnectionFailed, "A secure connection to the server could not be established.")
ONDR_SAY(SayMailTransport, LoginRefused, "The server refused the log-in.")
ONDR_SAY(SayMailTransport, InvalidSettings, "The server address or port is not valid.")
ONDR_SAY(SayMailTransport, ProtocolError, "The server sent an unexpected answer.")
ONDR_SAY(SayMailTransport, EncryptionRequired,
         "A log-in needs an encrypted connection method: no password is sent to this server without encryption.")
ONDR_SAY(SayMailTransport, SessionRefused, "The server refused to take mail from this sender on this connection.")
ONDR_SAY(SayMailTransport, UnknownError, "Unknown error.")
}  // namespace SayMailTransport
// clang-format on

namespace MailTransport {

bool ConnectionModeApplies(bool secure, int protocolVariant) {
    return secure && protocolVariant != SslNegotiated && protocolVariant != Ssl3;
}

Security SecurityFor(bool secure, int protocolVariant, int connectionMode) {
    if (!secure)
        return Security::None;
    if (!ConnectionModeApplies(secure, protocolVariant))
        return Security::ImplicitTls;
    return connectionMode == SslTls ? Security::ImplicitTls : Security::StartTls;
}

namespace {
using Say = QString (*)(const QString&);

Say TextOf(int code) {
    switch (code) {
    case NoError: return &SayMailTransport::NoError;
    case CouldNotConnect: return &SayMailTransport::CouldNotConnect;
    case ConnectionLost: return &SayMailTransport::ConnectionLost;
    case ConnectionClosed: return &SayMailTransport::ConnectionClosed;
    case HostNotFound: return &SayMailTransport::HostNotFound;
    case TimedOut: return &SayMailTransport::TimedOut;
    case SecureConnectionFailed: return &SayMailTransport::SecureConnectionFailed;
    case LoginRefused: return &SayMailTransport::LoginRefused;
    case InvalidSettings: return &SayMailTransport::InvalidSettings;
    case ProtocolError: return &SayMailTransport::ProtocolError;
    case EncryptionRequired: return &SayMailTransport::EncryptionRequired;
    case SessionRefused: return &SayMailTransport::SessionRefused;
    default: return &SayMailTransport::UnknownError;
    }
}
}  // namespace

QList<int> ErrorCodes() {
    return {NoError,        CouldNotConnect, ConnectionLost,  ConnectionClosed, HostNotFound,     TimedOut,
            SecureConnectionFailed, LoginRefused, InvalidSettings, ProtocolError, EncryptionRequired, SessionRefused};
}

// Asked for on the transport threads too: the English is the text's default, no look-up.
QString ErrorText(int code) { return TextOf(code)(QStringLiteral("en")); }

QString ShownErrorText(int code) { return TextOf(code)(QString()); }

bool IsLoopbackHost(const QString& host) {
    QString name = host.trimmed();
    if (name.endsWith(u'.')) name.chop(1);
    // libcurl answers "localhost" itself with the loopback addresses, without asking a name server.
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    // Only the plain forms of an address: "127.1" or "0x7f.1" would be read differently by other parts.
    static const QRegularExpression plainIpv4(QStringLiteral("\\A\\d{1,3}(\\.\\d{1,3}){3}\\z"));
    if (!name.contains(u':') && !plainIpv4.match(name).hasMatch()) return false;
    QHostAddress address;
    if (!address.setAddress(name)) return false;
    if (address.isLoopback()) return true;
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped && (v4 >> 24) == 127;
}

}  // namespace MailTransport
