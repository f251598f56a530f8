/*
 * Decides from the effective user and two environment variables whether the engine's flags need
 * the switch, writes them back to the environment and remembers that it did. The decision itself
 * touches no environment, so it can be run with any values.
 */
#include "platform/WebViewSandbox.h"

#include <QList>
#include <QtGlobal>

#include <unistd.h>

namespace {
constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kDisableVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char kNoSandbox[] = "--no-sandbox";

bool g_turnedOff = false;
}  // namespace

namespace WebViewSandbox {
std::optional<QByteArray> FlagsFor(bool effectiveRoot, const std::optional<QByteArray>& flags,
                                   bool disabledByEnvironment) {
    if (!effectiveRoot || disabledByEnvironment) return std::nullopt;
    const QByteArray given = flags.value_or(QByteArray());
    // Compared as a whole word between spaces: a longer flag that merely begins with the same text
    // does not count.
    if (given.split(' ').contains(QByteArray(kNoSandbox))) return std::nullopt;
    const QByteArray trimmed = given.trimmed();
    return trimmed.isEmpty() ? QByteArray(kNoSandbox) : trimmed + ' ' + kNoSandbox;
}

bool PrepareEnvironment() {
    const std::optional<QByteArray> given =
        qEnvironmentVariableIsSet(kFlagsVariable) ? std::optional<QByteArray>(qgetenv(kFlagsVariable)) : std::nullopt;
    const QByteArray disable = qgetenv(kDisableVariable);
    // Unset, empty and "0" all leave the sandbox on here.
    const bool disabled = !disable.isEmpty() && disable != "0";
    const std::optional<QByteArray> flags = FlagsFor(::geteuid() == 0, given, disabled);
    // A second call ends here, since the flags now hold the switch, and g_turnedOff stays true.
    if (!flags) return false;
    g_turnedOff = qputenv(kFlagsVariable, *flags);
    return g_turnedOff;
}

bool TurnedOff() { return g_turnedOff; }

QString LogMessage() {
    return QStringLiteral("The software runs as root: its HTML views start without Chromium's sandbox (--no-sandbox), "
                          "which cannot run as root.");
}
}  // namespace WebViewSandbox
