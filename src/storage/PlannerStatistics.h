#pragma once
// The engine's planner takes a table's size from sqlite_stat1, written when the file was
// last analysed. Recorded while a table held a handful of rows, that size makes every
// read of the grown table look cheapest as a whole-table scan: a read that continues in
// rowid order from its last key would then start from the first row again, batch after
// batch. Before such reads, and after work that adds many rows, a recorded size that
// has fallen far behind the table is brought up to date the cheap way (the highest
// rowid, one index descent, in place of a new analysis that reads every row).
class Database;

namespace PlannerStatistics {
// Sets, on this connection's main file, the recorded size of every table that now
// reaches more than four times the rows recorded (and more than a few dozen) to the
// rows it reaches, and has the connection plan with the new figures. Writes only when a
// size is behind; nothing while the connection is inside a transaction. False on a
// database failure (logged); the file is then unchanged.
bool BringUpToDate(Database& db);
}  // namespace PlannerStatistics
