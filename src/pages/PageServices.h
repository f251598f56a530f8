#pragma once
// What the pages ask of the main window without knowing it: the window installs these
// hooks when it builds its pages. Each hook is one function, so its owner can point it
// elsewhere without touching the pages.
#include <functional>

namespace PageServices {

// Whether background work that writes profiles, lists or languages is running (a send,
// a self-service run, an import, or a connected mail socket). False until installed.
using BusyTest = std::function<bool()>;
void SetBusyTest(BusyTest test);
bool BackgroundBusy();

// Starts a self-service run by hand (the start page's button). Nothing until installed.
using Action = std::function<void()>;
void SetSelfServiceStarter(Action start);
void StartSelfService();

}  // namespace PageServices
