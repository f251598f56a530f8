#pragma once
// A subscriber's profile found by address. Addresses are stored as typed and compared
// ignoring letter case: the exact address is looked up first (the primary key), then the
// profile stored first whose address equals it when the case of ASCII letters is ignored
// (the engine's NOCASE). That second look-up reads the index declared with the same
// collation, so neither reads the whole table, however many profiles it holds.
#include "database/Database.h"

#include <optional>

namespace ProfileAddresses {
// The columns (a select list of fixed column names, or "*") of the profile found for the
// address. condition is empty or a fixed " AND ..." of column names and literals that the
// profile must meet, in both look-ups. Empty when there is none; ok is false when a query
// failed (the error stays in db).
std::optional<DatabaseRow> Find(Database& db, const QString& columns, const QString& address, bool* ok,
                                const QString& condition = QString());
}  // namespace ProfileAddresses
