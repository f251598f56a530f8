#pragma once
// The profile file's own record of which profiles changed (the table ProfileChanges), kept
// by the engine: triggers of UserProfiles add the rowid of every row inserted, updated or
// deleted, whoever writes it (this program, an older version of it, a second instance,
// another program such as the sqlcipher shell), in the writer's own transaction, so that a
// kill, a power cut or a rollback undoes the record with the rows. A row that an INSERT or
// an UPDATE of the address replaces on a conflict (REPLACE) fires no delete trigger: the
// rows holding the new address are recorded before the write. Each change gets the next
// serial number; the oldest are dropped as new ones come, so the record holds the last
// kKept changes or a little more.
//
// A copy of the profiles held in memory (the profile list) keeps where the record stood
// when it read them (Position, read before the rows: a change meanwhile is recorded after
// it, and reading it again changes nothing) and later reads only the rows recorded since
// (ChangedSince) instead of every profile. The record cannot account for a change when the
// file's schema changed since (a compaction, which may give rows other rowids; a trigger
// dropped or added; a table altered), when the changes since were dropped or the record
// cleared, or when the file keeps no record (an older file, until the start adds it).
#include "database/Database.h"

#include <QStringList>

#include <vector>

namespace ProfileChangeLog {

// The statements that add the record to a profile file (CREATE ... IF NOT EXISTS).
const QStringList& Statements();
// The changes the record keeps at least (the oldest beyond go a thousand at a time).
constexpr qint64 kKept = 100000;

struct Position {
    qint64 serial = -1;  // the last change recorded
    qint64 schema = -1;  // the file's schema version
    bool IsValid() const { return serial >= 0 && schema >= 0; }
    bool operator==(const Position&) const = default;
};
// Where the record stands on the connection; invalid when the file keeps no whole record
// (its table or one of its triggers missing). False when the file could not be read.
bool Now(Database& db, Position& position, QString* error = nullptr);
// The same, invalid also when the read failed.
Position Now(Database& db);

enum class Since {
    Listed,       // rowids holds every profile changed since
    Unaccounted,  // the record cannot tell: every profile is to be compared
    Failed,       // the file could not be read
};
// The rowids of the profiles inserted, updated or deleted since from (ascending, distinct),
// and where the record stands now (at). Run in a transaction of the caller (a read), so
// that the rowids and at tell of one state of the file; a profile changed after it is
// recorded after at.
Since ChangedSince(Database& db, const Position& from, std::vector<qint64>& rowids, Position& at,
                   QString* error = nullptr);

// The program's own large write, in a transaction open on db: from Hold() until Release()
// the triggers record none of its changes (a row each would cost as much again as the
// change). Release() records the rowids given (ascending or not) in a few statements, or,
// without any, leaves a serial out, so that a reader across it compares every profile; then
// the record takes every change again. Both run in the same transaction as the write: a
// rollback, a kill or a power cut takes the hold with the write, and no other writer can
// meet it (the transaction holds the file's write lock from its first write).
bool Hold(Database& db);
bool Release(Database& db, const std::vector<qint64>* rowids);
// The most changed profiles that an own write lists one by one on its Release; beyond,
// a reader reads them all again anyway.
constexpr qsizetype kListedMost = 20000;

// The program's own write of single profiles that records its changes itself (a send's
// quality batch), in a transaction open on db: while an OwnRecord lives, the connection runs
// none of the file's triggers (a held record still costs a trigger program for each row,
// and one writing the record some 8 % of the write) and the rowids of the profiles that its
// statements insert, update or delete, as the engine reports them, are added to rowids.
// RecordOwn() records them in the same transaction, before its commit: a rollback, a kill
// or a power cut takes them with the write. Only for writes that replace no row on a
// conflict (the engine reports no row that a REPLACE deletes), run on db's own thread;
// every other connection and process records through the triggers as ever. The triggers
// stay on when the connection's way is not clear or the engine refuses: the write is then
// recorded by them, and rowids gets nothing.
class OwnRecord {
public:
    OwnRecord(Database& db, std::vector<qint64>& rowids);
    ~OwnRecord();
    OwnRecord(const OwnRecord&) = delete;
    OwnRecord& operator=(const OwnRecord&) = delete;
    // Whether the triggers are off and the changes collected.
    bool RecordsItself() const { return m_off; }

private:
    Database& m_db;
    sqlite3* m_turnOn = nullptr;  // the connection whose triggers it turned off
    bool m_off = false;
};
// Records the profiles an own write changed (any order, repeats allowed; none: nothing
// changed, nothing is recorded); beyond kListedMost a serial is left out instead.
bool RecordOwn(Database& db, const std::vector<qint64>& rowids);

}  // namespace ProfileChangeLog
