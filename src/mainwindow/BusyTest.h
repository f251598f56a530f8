#pragma once
// The one busy test of the window's background work, in the variants that its callers
// name (BusyScope). A task is busy from its start until its watch timer has handled its
// end: its thread runs, its watch timer is on, or its socket is connected.
#include "pages/BusyScope.h"

class WMain;

namespace BusyTest {
bool IsBusy(const WMain* window, BusyScope scope);
}  // namespace BusyTest
