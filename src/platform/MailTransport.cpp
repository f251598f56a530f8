/*
 * Holds the decisions around a mail connection that need no network: which security a set of
 * options means, how an error code reads, and whether a host is this machine. Log lines go through
 * one writer shared by the whole process. Until a writer is set, they are dropped.
 */
#include "platform/MailTransport.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace MailTransport {

Security SecurityFor(bool secure, int protocolVariant, int connectionMode) {
    // The order decides: without secure the other two values are ignored, and a protocol variant
    // of SslNegotiated or Ssl3 outweighs the connection mode.
    if (!secure)
        return Security::None;
    if (protocolVariant == SslNegotiated || protocolVariant == Ssl3)
        return Security::ImplicitTls;
    // Any mode other than SslTls, an unknown number included, ends as StartTls.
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
    case EncryptionRequired:
        return QStringLiteral("A log-in needs an encrypted connection method: no password is sent to this server "
                              "without encryption.");
    default: return QStringLiteral("Unknown error.");
    }
}

bool IsLoopbackHost(const QString& host) {
    QString name = host.trimmed();
    if (name.endsWith(u'.')) name.chop(1);
    // libcurl answers "localhost" itself with the loopback addresses, without asking a name server.
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // Brackets come off so that "[::1]" is read like "::1".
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

namespace {
// Being local to the function, the writer is built on first use, so a call during static
// initialisation finds it ready.
std::function<void(const QString&, const QString&)>& LogWriter() {
    static std::function<void(const QString&, const QString&)> writer;
    return writer;
}
}  // namespace

void SetLogWriter(std::function<void(const QString&, const QString&)> writer) { LogWriter() = std::move(writer); }

void WriteLog(const QString& type, const QString& message) {
    // Calling an empty std::function throws, hence the test; setting an empty writer turns logging
    // off.
    if (LogWriter()) LogWriter()(type, message);
}

}  // namespace MailTransport
