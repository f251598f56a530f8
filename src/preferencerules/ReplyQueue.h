#pragma once
// Clearing the queue of replies that wait for the next self-service run: every row of
// CommandMails in the archive database, counted and deleted in one transaction.
#include "platform/EngineFailure.h"

class Database;

namespace ReplyQueue {
struct Cleared {
    bool ok = false;
    int rows = 0;    // rows deleted
    EngineFailure error;  // the failed call when ok is false
};

// Counts and deletes the queued replies in one transaction; a failed statement rolls
// back, so the queue stays as it was.
Cleared Clear(Database& archive);
}  // namespace ReplyQueue
