#include "storage/Network.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {
// A well-known public host that answers echo requests.
constexpr const char* kPingTarget = "9.9.9.9";
// The ping's own limit is 2 s; after this long it counts as unanswered and is ended.
constexpr int kPingLimitMs = 2500;

QString& Pinger() {
    static QString program;
    return program;
}

bool HasNetworkConnection() {
    if (!Pinger().isEmpty()) return true;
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

// The answer known without a ping: fixed for tests, no connection, or a check that asks for
// no ping.
std::optional<int> AnswerWithoutPing(bool thorough) {
    const QByteArray fixed = qgetenv("ONDRELO_NETWORK_CHECK");
    if (!fixed.isEmpty()) {
        const int value = fixed.toInt();
        if (value == -1) return -1;
        if (!thorough) return 1;
        return value >= 1 ? 1 : 0;
    }
    if (!HasNetworkConnection()) return -1;
    if (!thorough) return 1;
    return std::nullopt;
}

// Starts one echo request to the public host with the ping's own overall limit, an argument
// list, never a shell; false when there is no ping to run.
bool StartPing(QProcess& process) {
    const QString ping = Pinger().isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ping")) : Pinger();
    if (ping.isEmpty()) return false;
#if defined(Q_OS_MACOS)
    const QStringList args{QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("2"),
                           QString::fromLatin1(kPingTarget)};
#else
    const QStringList args{QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-w"), QStringLiteral("2"),
                           QString::fromLatin1(kPingTarget)};
#endif
    process.start(ping, args);
    return true;
}

// 1 when the ping ended by itself with status 0 (an answer came), else 0.
int PingVerdict(const QProcess& process) {
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? 1 : 0;
}

bool PingAnswers() {
    QProcess process;
    if (!StartPing(process)) return false;
    if (!process.waitForFinished(kPingLimitMs)) {
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    return PingVerdict(process) == 1;
}
}  // namespace

int CheckNetworkConnectivity(bool thorough) {
    if (const std::optional<int> known = AnswerWithoutPing(thorough)) return *known;
    return PingAnswers() ? 1 : 0;
}

NetworkCheck::NetworkCheck(QObject* parent) : QObject(parent) {}

NetworkCheck::~NetworkCheck() {
    // A ping still under way goes with the check (killed at once; its end is no one's).
    if (m_ping) {
        m_ping->disconnect(this);
        m_ping->kill();
    }
}

void NetworkCheck::SetPinger(const QString& program) { Pinger() = program; }

std::optional<int> NetworkCheck::Start(bool thorough) {
    if (m_ping) {
        m_ping->disconnect(this);
        m_ping->kill();
        m_ping->deleteLater();
        m_ping = nullptr;
    }
    if (m_limit) m_limit->stop();
    if (const std::optional<int> known = AnswerWithoutPing(thorough)) return known;
    auto* ping = new QProcess(this);
    m_ping = ping;
    connect(ping, &QProcess::finished, this, [this, ping] {
        if (m_ping == ping) Ended(PingVerdict(*ping));
    });
    // A ping that cannot start (missing, not executable) gives no answer either.
    connect(ping, &QProcess::errorOccurred, this, [this, ping](QProcess::ProcessError error) {
        if (m_ping == ping && error == QProcess::FailedToStart) Ended(0);
    });
    if (!m_limit) {
        m_limit = new QTimer(this);
        m_limit->setSingleShot(true);
        m_limit->setInterval(kPingLimitMs);
        connect(m_limit, &QTimer::timeout, this, [this] {
            if (m_ping) Ended(0);
        });
    }
    if (!StartPing(*ping)) {
        m_ping = nullptr;
        ping->deleteLater();
        return 0;
    }
    m_limit->start();
    return std::nullopt;
}

void NetworkCheck::Ended(int code) {
    m_limit->stop();
    if (QProcess* ping = m_ping) {
        m_ping = nullptr;
        ping->disconnect(this);
        // A ping past its time is ended; its end comes by itself and frees it.
        if (ping->state() != QProcess::NotRunning) {
            connect(ping, &QProcess::finished, ping, &QObject::deleteLater);
            ping->kill();
        } else {
            ping->deleteLater();
        }
    }
    Q_EMIT Answered(code);
}
