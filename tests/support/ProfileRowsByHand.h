#pragma once
// A test's own writes of the profiles' table (a fixture's rows, or the change another task
// or program would make): let through the guard that keeps every write but
// profilewrites/ProfileWrites' off the table on every connection, one statement at a
// time, so that the program's own code under test stays guarded.
#include "database/Database.h"

#include <sqlite3.h>

namespace ProfileRowsByHand {
[[nodiscard]] inline bool Exec(Database& db, const QString& sql) {
    const Database::WatchedTableWrites byHand(db);
    return db.Exec(sql);
}
[[nodiscard]] inline bool Exec(Database& db, const QString& sql, const QVariantList& params) {
    const Database::WatchedTableWrites byHand(db);
    return db.Exec(sql, params);
}
// Statements (";" between them) as another program runs them on the file, one of an older
// release or a tool of the engine: past this program's refusals, a REPLACE included. A
// failure is the connection's error.
[[nodiscard]] inline bool AsAnotherProgram(Database& db, const QString& sql) {
    const Database::WatchedTableWrites byHand(db);
    const bool inTransaction = db.EngineInTransaction();
    const int rc = sqlite3_exec(db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) db.NoteFailedCall(rc, inTransaction);
    return rc == SQLITE_OK;
}
}  // namespace ProfileRowsByHand
