/*
 * Keeps task and mail socket states as plain ints in a QVariantMap, converting to and from the
 * enums here.
 */
#include "platform/EngineStatus.h"

QString StatusKey() { return QStringLiteral("Status"); }

EngineStatus StatusOf(const QVariantMap& communication) {
    // A missing key or a value not convertible to int reads as 0, which is Waiting.
    return static_cast<EngineStatus>(communication.value(StatusKey(), 0).toInt());
}

void SetStatus(QVariantMap& communication, EngineStatus status) {
    communication.insert(StatusKey(), StatusNumber(status));
}

namespace {
QString SocketKey(MailSocket socket) {
    // Separate keys let both sockets report into one map without overwriting each other.
    return socket == MailSocket::Smtp ? QStringLiteral("SMTPStatus") : QStringLiteral("POPStatus");
}
}  // namespace

SocketStatus SocketStatusOf(const QVariantMap& communication, MailSocket socket) {
    return static_cast<SocketStatus>(communication.value(SocketKey(socket), 0).toInt());
}

void SetSocketStatus(QVariantMap& communication, MailSocket socket, SocketStatus status) {
    communication.insert(SocketKey(socket), static_cast<int>(status));
}
