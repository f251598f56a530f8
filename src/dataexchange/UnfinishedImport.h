#pragma once
// The note of an import whose writes are under way: written before its transaction
// begins and removed once the transaction has been committed or rolled back. The
// transaction itself is all or nothing (a transaction cut off by a crash is rolled
// back from its journal when the file is opened next); the note lets the next start
// say in the log which of the two an import that was cut off came to. Every profile
// the import writes carries the import's start time as its UpdateDate, so the stored
// profiles tell whether its commit happened.
#include <QString>

class Database;

namespace UnfinishedImport {
// The note's file in the databases folder.
QString FilePath();

// Notes an import that is about to write `profiles` profiles (new and changed ones),
// all with UpdateDate `startTime`. False when the note could not be written.
bool Record(const QString& file, const QString& startTime, qint64 profiles);
// Removes the note after the import's commit or rollback.
void Forget();

enum class Outcome { None, RolledBack, Completed };
// At start-up, once the profiles' file is open: logs what a cut-off import came to and
// removes its note. None when no import was cut off.
Outcome SettleAtStartup(Database& profiles);
}  // namespace UnfinishedImport
