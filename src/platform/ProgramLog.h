#pragma once
// The log lines of the layers below the application's log (the transport, the database
// stack) go through it; the log installs itself here. Without a writer they are dropped.
#include <QString>

#include <functional>

namespace ProgramLog {
void SetWriter(std::function<void(const QString& type, const QString& message)> writer);
void Write(const QString& type, const QString& message);
}  // namespace ProgramLog
