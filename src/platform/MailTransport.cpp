#include "platform/MailTransport.h"

namespace MailTransport {

Security SecurityFor(bool secure, int protocolVariant, int connectionMode) {
    if (!secure)
        return Security::None;
    if (protocolVariant == SslNegotiated || protocolVariant == Ssl3)
        return Security::ImplicitTls;
    return connectionMode == SslTls ? Security::ImplicitTls : Security::StartTls;
}

QString ErrorText(int code) {
    switch (code) {
    case NoError: return QStringLiteral("No error.");
    case CouldNotConnect: return QStringLiteral("The server could not be reached.");
    case ConnectionLost: return QStringLiteral("The server closed the connection unexpectedly.");
    case ConnectionClosed: return QStringLiteral("The connection was closed.");
    case HostNotFound: return QStringLiteral("The server name could not be resolved.");
    case TimedOut: return QStringLiteral("The server did not answer in time.");
    case SecureConnectionFailed: return QStringLiteral("A secure connection to the server could not be established.");
    case LoginRefused: return QStringLiteral("The server refused the log-in.");
    case InvalidSettings: return QStringLiteral("The server address or port is not valid.");
    case ProtocolError: return QStringLiteral("The server sent an unexpected answer.");
    default: return QStringLiteral("Unknown error.");
    }
}

}  // namespace MailTransport
