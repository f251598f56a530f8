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
// True when windows close without asking about unsaved input: the program must go down
// at once ("ForcedQuit"), or it quits on a request nobody is there to answer (a
// termination signal, the end of the desktop session).
bool WithoutQuestions();
void SetUnattended(bool unattended);
}  // namespace ApplicationQuit
