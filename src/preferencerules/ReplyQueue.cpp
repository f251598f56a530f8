/*
 * Counts and deletes the queued replies inside the write step handed to AsideCommit, then reports
 * through told: from ended when the commit was started, directly when the archive is closed or the
 * start failed.
 */
#include "preferencerules/ReplyQueue.h"

#include "database/AsideCommit.h"
#include "database/Database.h"

#include <memory>

namespace ReplyQueue {
void Clear(Database& archive, std::function<void(const Cleared& cleared)> told, QObject* parent) {
    if (!archive.IsOpen()) {
        told({false, 0, EngineErrorText(archive.LastFailure())});
        return;
    }
    // Shared by both lambdas, because ended may run after Clear has returned.
    auto deleted = std::make_shared<int>(0);
    const auto writes = [&archive, deleted] {
        bool ok = false;
        const int rows = int(archive.Select(QStringLiteral("SELECT Identifier FROM CommandMails"), {}, &ok).size());
        if (!ok || !archive.Exec(QStringLiteral("DELETE FROM CommandMails"))) return false;
        // The caption tells what the deletion removed.
        const int changes = archive.Changes();
        *deleted = changes >= 0 ? changes : rows;
        return true;
    };
    const auto ended = [told, deleted](bool committed, const QString& why) {
        told(committed ? Cleared{true, *deleted, {}} : Cleared{false, 0, why});
    };
    QString failure;
    // Once started, the outcome is told by ended; telling it here too would report twice.
    if (AsideCommit::Start(archive, writes, ended, parent, &failure)) return;
    // The failed statement's own error (kept by the rollback), else the transaction's.
    const EngineFailure error = archive.LastFailure();
    told({false, 0, error.Failed() ? EngineErrorText(error) : failure});
}
}  // namespace ReplyQueue
