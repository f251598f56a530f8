#pragma once
// A failed call of the database engine as the call left it: its extended result code and
// the engine's text for it, kept at the moment it failed (a later call on the connection
// clears or replaces what the connection says), and the one line that names it.
#include <QString>

struct sqlite3;

struct EngineFailure {
    int code = 0;  // the extended result code; 0: nothing failed
    QString message;
    bool Failed() const { return code != 0; }
};

// What the call on db that returned rc failed with, read at once: the connection's own
// extended code and message when they are the call's (a statement's step), else rc and
// the engine's text for it (a call that reports its failure by its result alone, as a
// flush of the cache or a sync does, leaves the connection's message at "not an error").
EngineFailure EngineFailureOf(sqlite3* db, int rc);

// "DB engine error... <code>: <message>", the words of every log line and message that
// names a failed call of the engine.
QString EngineErrorText(const EngineFailure& failure);
