#include "transport/GreetingName.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace GreetingName {

bool IsFullyQualified(const QString& name) {
    QString host = name.trimmed().toLower();
    if (host.endsWith(u'.')) host.chop(1);
    if (host.size() > 253) return false;
    static const QRegularExpression label(QStringLiteral("\\A[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\\z"));
    const QStringList labels = host.split(u'.');
    if (labels.size() < 2) return false;
    for (const QString& part : labels)
        if (!label.match(part).hasMatch()) return false;
    static const QRegularExpression number(QStringLiteral("\\A[0-9]+\\z"));
    if (number.match(labels.last()).hasMatch()) return false;
    // Names that no server outside this computer or its network can look up.
    for (const char* local : {"localhost", "localdomain", "local"})
        if (labels.last() == QLatin1String(local)) return false;
    return true;
}

QString AddressLiteral(const QHostAddress& address) {
    if (address.isNull()) return QString();
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return u'[' + QHostAddress(v4).toString() + u']';
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return QStringLiteral("[IPv6:") + plain.toString() + u']';
}

QString Choose(const QString& machineName, const QHostAddress& localAddress) {
    if (IsFullyQualified(machineName)) {
        QString name = machineName.trimmed();
        if (name.endsWith(u'.')) name.chop(1);
        return name;
    }
    return AddressLiteral(localAddress);
}

QHostAddress LocalAddressTowards(const QString& host, int port) {
    QString name = host.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return {};
    QHostAddress local;
    for (const addrinfo* a = found; a && local.isNull(); a = a->ai_next) {
        // Connecting a datagram socket only picks the route and its source address.
        const int fd = ::socket(a->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        sockaddr_storage own{};
        socklen_t length = sizeof own;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) == 0)
            local.setAddress(reinterpret_cast<const sockaddr*>(&own));
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return local;
}

QString ForConnectionTo(const QString& host, int port) {
    const QString machine = QSysInfo::machineHostName();
    if (IsFullyQualified(machine)) return Choose(machine, {});
    return Choose(machine, LocalAddressTowards(host, port));
}

}  // namespace GreetingName
