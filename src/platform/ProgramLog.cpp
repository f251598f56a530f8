#include "platform/ProgramLog.h"

namespace ProgramLog {
namespace {
std::function<void(const QString&, const QString&)>& Writer() {
    static std::function<void(const QString&, const QString&)> writer;
    return writer;
}
}  // namespace

void SetWriter(std::function<void(const QString&, const QString&)> writer) { Writer() = std::move(writer); }

void Write(const QString& type, const QString& message) {
    if (Writer()) Writer()(type, message);
}

}  // namespace ProgramLog
