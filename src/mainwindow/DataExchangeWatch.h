#pragma once
// The main window's side of the import and export: the links through which the data
// exchange page starts a task (installed once the background objects exist).
class WMain;

namespace DataExchangeWatch {
void InstallPageLinks(WMain* window);
}  // namespace DataExchangeWatch
