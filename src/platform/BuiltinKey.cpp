#include "platform/BuiltinKey.h"

#include <QString>

namespace {
// Twenty characters: letters, digits, punctuation and one character outside ASCII.
constexpr const char* kDefaultBuiltinKey = "Vq7#Lm2!Rz9?Tk4&Pw6\xC2\xA7";
}

QByteArray BuiltinKey() {
    const QByteArray fromEnvironment = qgetenv("ONDRELO_BUILTIN_KEY");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QByteArray(kDefaultBuiltinKey);
}
