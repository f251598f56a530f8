#pragma once
// Clearing the queue of replies that wait for the next self-service run: every row of
// CommandMails in the archive database, counted and deleted in one transaction, whose
// commit waits for the disk on a worker (AsideCommit), the window answering meanwhile.
#include "database/EngineFailure.h"

#include <QString>

#include <functional>

class Database;
class QObject;

namespace ReplyQueue {
struct Cleared {
    bool ok = false;
    int rows = 0;    // rows deleted
    QString failure;  // why not, when ok is false: the failed call (EngineErrorText)
};

// Counts and deletes the queued replies in one transaction; a failed statement rolls
// back, so the queue stays as it was. What came of it is told once, on this thread: once
// the deletion is on the disk (or its commit failed), or at once when the statements
// failed. A parent that goes first ends the commit, keeping the deletion, and tells no one.
void Clear(Database& archive, std::function<void(const Cleared& cleared)> told, QObject* parent);
}  // namespace ReplyQueue
