#include "storage/Network.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>

namespace {
// A well-known public host that answers echo requests.
constexpr const char* kPingTarget = "9.9.9.9";

bool HasNetworkConnection() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)) continue;
        if (flags & QNetworkInterface::IsLoopBack) continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (!address.isLoopback() && !address.isLinkLocal() && !address.isNull()) return true;
        }
    }
    return false;
}

bool PingAnswers() {
    const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    if (ping.isEmpty()) return false;
    QProcess process;
#if defined(Q_OS_MACOS)
    const QStringList args{QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("2"),
                           QString::fromLatin1(kPingTarget)};
#else
    const QStringList args{QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-w"), QStringLiteral("2"),
                           QString::fromLatin1(kPingTarget)};
#endif
    process.start(ping, args);
    if (!process.waitForFinished(2500)) {
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
}  // namespace

int CheckNetworkConnectivity(bool thorough) {
    const QByteArray fixed = qgetenv("ONDRELO_NETWORK_CHECK");
    if (!fixed.isEmpty()) {
        const int value = fixed.toInt();
        if (value == -1) return -1;
        if (!thorough) return 1;
        return value >= 1 ? 1 : 0;
    }
    if (!HasNetworkConnection()) return -1;
    if (!thorough) return 1;
    return PingAnswers() ? 1 : 0;
}
