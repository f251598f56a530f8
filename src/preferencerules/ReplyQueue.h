#pragma once
// Clearing the queue of replies that wait for the next self-service run: every row of
// CommandMails in the archive database, counted and deleted in one transaction.
#include <QString>

class Database;

namespace ReplyQueue {
struct Cleared {
    bool ok = false;
    int rows = 0;    // rows deleted
    QString error;   // the engine's error when ok is false ("code: message")
};

// Counts and deletes the queued replies in one transaction; a failed statement rolls
// back, so the queue stays as it was.
Cleared Clear(Database& archive);
}  // namespace ReplyQueue
