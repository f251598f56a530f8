#include "preferencerules/ReplyQueue.h"

#include "platform/Database.h"

namespace ReplyQueue {
Cleared Clear(Database& archive) {
    Cleared result;
    auto fail = [&] {
        result.error = archive.LastFailure();
        if (archive.InTransaction()) archive.Rollback();
        result.ok = false;
        result.rows = 0;
        return result;
    };
    if (!archive.IsOpen() || !archive.Begin()) return fail();
    bool ok = false;
    const int rows = archive.Select(QStringLiteral("SELECT Identifier FROM CommandMails"), {}, &ok).size();
    if (!ok) return fail();
    if (!archive.Exec(QStringLiteral("DELETE FROM CommandMails"))) return fail();
    // The caption tells what the deletion removed.
    const int deleted = archive.Changes();
    if (!archive.Commit()) return fail();
    result.ok = true;
    result.rows = deleted >= 0 ? deleted : rows;
    return result;
}
}  // namespace ReplyQueue
