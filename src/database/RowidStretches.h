#pragma once
// A read over every row of a large table (a count over every profile, the profile list)
// takes seconds at a million rows on one connection: the engine decrypts and steps each
// page on the thread that reads it. Read in stretches of rowids side by side, each on a
// connection of its own to the same file, it takes a fraction of that.
//
// Every stretch sees the same state of the file: the first connection's read transaction
// holds its shared lock until every stretch has been read, so no commit comes between
// them. A stretch whose connection cannot get its lock at once (a writer waits for the
// first connection to end) is read on the first connection after the others, instead of
// waiting for a writer that waits for it.
#include "database/Database.h"

#include <functional>

class WorkerStop;

namespace RowidStretches {
// Reads the stretch index of the table's rowids, from and to included, on db.
using Stretch = std::function<bool(Database& db, int index, qint64 from, qint64 to, QString* error)>;

// The most stretches Read makes (the indexes it hands over are below it).
inline constexpr int kMostStretches = 4;

// On a worker, with first open (and in no transaction, or in a read transaction of the
// caller's, which it then keeps): runs read over the whole table in stretches, one after
// another in rowid order by index (0 first), side by side; read is called from several
// threads at once, each time with a stretch of its own, and for a stretch once more, from its
// beginning, after a call that met the file held (its results up to there are to be
// dropped). stop, when given, interrupts every connection. before, when given, runs first
// on first inside the read transaction (what the rows are read with, such as where a record
// of changes stood). False when a stretch, or before, failed; error then holds why, and
// first.Busy() whether the file was held.
bool Read(Database& first, const QString& table, const Stretch& read, QString* error, WorkerStop* stop = nullptr,
          const std::function<bool(Database&, QString*)>& before = {});
}  // namespace RowidStretches
