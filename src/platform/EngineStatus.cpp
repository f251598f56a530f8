#include "platform/EngineStatus.h"

QString StatusKey() { return QStringLiteral("Status"); }

EngineStatus StatusOf(const QVariantMap& communication) {
    return static_cast<EngineStatus>(communication.value(StatusKey(), 0).toInt());
}

void SetStatus(QVariantMap& communication, EngineStatus status) {
    communication.insert(StatusKey(), StatusNumber(status));
}
