#pragma once
// Chromium, which draws the HTML views, refuses to start its sandbox as root and ends the
// whole process instead. Run as root, the program therefore starts its web views without
// that sandbox (as the user could by hand with "--no-sandbox"); as any other user the
// engine's flags stay as they are.
#include <QByteArray>
#include <QString>

#include <optional>

namespace WebViewSandbox {
// The engine's flags (QTWEBENGINE_CHROMIUM_FLAGS; none when unset) the web views need,
// or none when what is set serves as it is: not root, or the sandbox already turned off
// by the flags or by QTWEBENGINE_DISABLE_SANDBOX.
std::optional<QByteArray> FlagsFor(bool effectiveRoot, const std::optional<QByteArray>& flags, bool disabledByEnvironment);

// Sets the flags of this process when it needs them. Call it before the application
// object exists, so that the first web view finds them; true when it set them.
bool PrepareEnvironment();
// Whether PrepareEnvironment set them in this process.
bool TurnedOff();
// The log line that says so.
QString LogMessage();
}  // namespace WebViewSandbox
