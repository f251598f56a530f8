#pragma once
// A super-journal ("<file>-mj<9 hex digits>") is what the engine writes when one
// transaction commits over several files: it names the rollback journal of each. The
// engine removes it once no such journal names it any more; a process cut off between the
// end of the last journal and that removal leaves it for good. By the engine's own rule
// (the one its rollback of a hot journal follows) a super-journal that no existing journal
// names is of no use: those are removed.
#include <QString>

namespace LeftSuperJournals {
// Removes every super-journal in folder that no existing journal names, logging each.
// At start-up, before any connection opens. Returns how many were removed.
int RemoveUnnamed(const QString& folder);
}  // namespace LeftSuperJournals
