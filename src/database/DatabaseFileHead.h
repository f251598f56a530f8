#pragma once
// The raw bytes of a database file, read through the engine's own descriptor of it.
// Record locks belong to the process and the file, not to a descriptor: closing any
// descriptor of a file drops every lock the process holds on it (those of every
// connection, on every thread), while the engine goes on as if it held them, and another
// process may then write under an open read or transaction. The engine keeps a
// descriptor it is asked to close open while the process still holds a lock on the file,
// so a read through it, and its close, take nothing away.
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace DatabaseFileHead {
// The first `size` bytes of the main file of an open connection (one still without a
// key included); empty when the file holds fewer (a file made anew).
QByteArray Read(sqlite3* db, int size);
// The same for the file at path, through a connection of its own that only reads these
// bytes: no key, no lock, no journal looked at. Empty when the file holds fewer bytes or
// cannot be opened; *error (when given) then says why it could not be opened.
QByteArray Read(const QString& path, int size, QString* error = nullptr);
// Every byte of the main file of an open connection (as it is on the disk: encrypted).
// The caller holds a read transaction, so that no writer changes the file meanwhile.
// False when a read failed.
bool ReadAll(sqlite3* db, QByteArray* bytes);
}  // namespace DatabaseFileHead
