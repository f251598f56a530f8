#pragma once
// Network reachability: 1 reachable, 0 connected but the public host did not answer
// (thorough check only), -1 no network connection.
// Tests and machines without internet set ONDRELO_NETWORK_CHECK to "1", "0" or "-1"
// to fix the answer.
#include <QObject>
#include <QString>

#include <optional>

class QProcess;
class QTimer;

int CheckNetworkConnectivity(bool thorough);

// The same check for a window that must not wait for it: the thorough check's ping runs as
// a process of its own whose end is told by its signals, never waited for on this thread.
class NetworkCheck : public QObject {
    Q_OBJECT
public:
    explicit NetworkCheck(QObject* parent = nullptr);
    ~NetworkCheck() override;
    // Begins the check: the answer when it is known at once (no ping to run: the answer
    // fixed, no connection, not thorough); otherwise none, and Answered() tells it later,
    // once the ping has ended or its time is up. A check under way is let go.
    std::optional<int> Start(bool thorough);
    bool Pending() const { return m_ping != nullptr; }
    // Tests put a ping of their own in place (a program that answers when they let it),
    // the connection then counting as there; empty: the system's ping again.
    static void SetPinger(const QString& program);

Q_SIGNALS:
    void Answered(int code);

private:
    void Ended(int code);

    QProcess* m_ping = nullptr;  // the ping under way (a child of the check)
    QTimer* m_limit = nullptr;
};
