#pragma once
// A test's own writes of the profiles' table on a connection that watches it (a fixture's
// rows, or the change another task or program would make, played on the page's
// connection): let through the guard that keeps every write but records/ProfileWrites' off
// the watched table, one statement at a time, so that the program's own code under test
// stays guarded.
#include "platform/Database.h"

namespace ProfileRowsByHand {
[[nodiscard]] inline bool Exec(Database& db, const QString& sql) {
    const Database::WatchedTableWrites byHand(db);
    return db.Exec(sql);
}
[[nodiscard]] inline bool Exec(Database& db, const QString& sql, const QVariantList& params) {
    const Database::WatchedTableWrites byHand(db);
    return db.Exec(sql, params);
}
}  // namespace ProfileRowsByHand
