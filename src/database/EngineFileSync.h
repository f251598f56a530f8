#pragma once
// A worker puts what a connection wrote into its file on the disk, through the engine's
// own descriptor of the file (one opened and closed beside it would drop the locks the
// engine holds), so that no sync of a live data file waits on the window's thread.
#include <QFuture>

class Database;

namespace EngineFileSync {
// True once it is on the disk. The connection stays open until the work has ended: its
// caller waits for that before it closes the connection. The engine's sync takes no lock
// and leaves the descriptor's state alone, so the connection's thread reads on meanwhile.
QFuture<bool> Aside(Database& db);
}  // namespace EngineFileSync
