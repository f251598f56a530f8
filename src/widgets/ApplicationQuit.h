#pragma once
// Asks the application to quit, exactly as the Quit menu command would: the
// application object's close handling then runs (and honours "ForcedQuit").
// The application object may install its own request; tests install a probe.
#include <functional>

namespace ApplicationQuit {
void Request();
void SetRequestHandler(std::function<void()> handler);  // empty: QCoreApplication::quit()
// True while the application object runs its quit: every window then closes silently.
bool IsQuitting();
void SetQuittingQuery(std::function<bool()> query);  // empty: never quitting
}  // namespace ApplicationQuit
