#include "storage/ProfileChangeLog.h"

#include "database/DatabaseRows.h"

#include <sqlite3.h>

#include <algorithm>

namespace ProfileChangeLog {

const QStringList& Statements() {
    // Each change is recorded in the writer's statement; the rows an INSERT or an address
    // change would replace on a conflict are recorded before it (for one that is refused
    // they stay, naming a row that did not change). Every thousandth change drops what lies
    // kKept before it.
    static const QStringList statements = {
        // A serial is never given twice, not even after the record was emptied. No constraint
        // that the engine could abort on: a write whose triggers may abort keeps a statement
        // journal, whose pages this engine encrypts one by one (an update of a profile would
        // cost twice as much).
        QStringLiteral("CREATE TABLE IF NOT EXISTS ProfileChanges (Serial INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "Profile INTEGER)"),
        // A row here while the program's own large write is under way in its transaction
        // (Hold): the row triggers record nothing then, and the write records its changes
        // itself (Release) before the row goes, in the same transaction. No other writer
        // ever sees one: a committed row makes the record not whole (Now).
        QStringLiteral("CREATE TABLE IF NOT EXISTS ProfileChangesHeld (Held INTEGER)"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ProfileInserting BEFORE INSERT ON UserProfiles WHEN NOT EXISTS (SELECT 1 FROM ProfileChangesHeld) BEGIN "
                       "INSERT INTO ProfileChanges (Profile) SELECT rowid FROM UserProfiles "
                       "WHERE EMailAddress = NEW.EMailAddress; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ProfileInserted AFTER INSERT ON UserProfiles WHEN NOT EXISTS (SELECT 1 FROM ProfileChangesHeld) BEGIN "
                       "INSERT INTO ProfileChanges (Profile) VALUES (NEW.rowid); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ProfileReaddressing BEFORE UPDATE OF EMailAddress ON UserProfiles "
                       "WHEN NOT EXISTS (SELECT 1 FROM ProfileChangesHeld) BEGIN INSERT INTO ProfileChanges (Profile) SELECT rowid FROM UserProfiles "
                       "WHERE EMailAddress = NEW.EMailAddress AND rowid <> OLD.rowid; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ProfileUpdated AFTER UPDATE ON UserProfiles WHEN NOT EXISTS (SELECT 1 FROM ProfileChangesHeld) BEGIN "
                       "INSERT INTO ProfileChanges (Profile) VALUES (NEW.rowid); "
                       "INSERT INTO ProfileChanges (Profile) SELECT OLD.rowid WHERE OLD.rowid <> NEW.rowid; END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ProfileDeleted AFTER DELETE ON UserProfiles WHEN NOT EXISTS (SELECT 1 FROM ProfileChangesHeld) BEGIN "
                       "INSERT INTO ProfileChanges (Profile) VALUES (OLD.rowid); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ProfileChangesDropped AFTER INSERT ON ProfileChanges "
                       "WHEN NEW.Serial % 1000 = 0 AND NOT EXISTS (SELECT 1 FROM ProfileChangesHeld) BEGIN DELETE FROM ProfileChanges WHERE Serial <= NEW.Serial - %1; END")
            .arg(kKept),
    };
    return statements;
}

namespace {
// The triggers of UserProfiles that record its changes; every one must be there.
const char* const kTriggers[] = {"ProfileInserting", "ProfileInserted", "ProfileReaddressing", "ProfileUpdated",
                                 "ProfileDeleted"};

bool Failed(Database& db, QString* error) {
    if (error) *error = db.ErrorMessage();
    return false;
}
}  // namespace

bool Now(Database& db, Position& position, QString* error) {
    position = {};
    bool ok = false;
    const qint64 schema = db.SelectValue(QStringLiteral("PRAGMA schema_version"), {}, &ok).toLongLong();
    if (!ok) return Failed(db, error);
    QStringList names;
    for (const char* name : kTriggers) names << QStringLiteral("'%1'").arg(QLatin1String(name));
    const qint64 parts =
        db.SelectValue(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                                      "tbl_name = 'UserProfiles' AND name IN (%1)) + (SELECT count(*) FROM "
                                      "sqlite_master WHERE type = 'table' AND name IN ('ProfileChanges', "
                                      "'ProfileChangesHeld'))")
                           .arg(names.join(u',')),
                       {}, &ok)
            .toLongLong();
    if (!ok) return Failed(db, error);
    if (parts != qint64(std::size(kTriggers)) + 2) return true;
    // A hold that came into the file (never the program's doing) left changes unrecorded.
    const bool held = db.SelectValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ProfileChangesHeld)"), {}, &ok).toBool();
    if (!ok) return Failed(db, error);
    if (held) return true;
    const qint64 serial =
        db.SelectValue(QStringLiteral("SELECT coalesce(max(Serial), 0) FROM ProfileChanges"), {}, &ok).toLongLong();
    if (!ok) return Failed(db, error);
    position = Position{serial, schema};
    return true;
}

Position Now(Database& db) {
    Position position;
    (void)Now(db, position, nullptr);
    return position;
}

Since ChangedSince(Database& db, const Position& from, std::vector<qint64>& rowids, Position& at, QString* error) {
    rowids.clear();
    if (!Now(db, at, error)) return Since::Failed;
    if (!at.IsValid() || !from.IsValid() || at.schema != from.schema || at.serial < from.serial)
        return Since::Unaccounted;
    // Every serial after from must be there, one after another: none dropped as too old,
    // none taken out of the record by hand.
    qint64 next = from.serial + 1;
    bool whole = true;
    const bool read = SelectEach(
        db, QStringLiteral("SELECT Serial, Profile FROM ProfileChanges WHERE Serial > ? AND Serial <= ? ORDER BY Serial"),
        {from.serial, at.serial},
        [&](const DatabaseCursor& row) {
            whole = whole && row.Value(0).toLongLong() == next++;
            if (whole) rowids.push_back(row.Value(1).toLongLong());
        },
        error);
    if (!read) return Since::Failed;
    if (!whole || next != at.serial + 1) {
        rowids.clear();
        return Since::Unaccounted;
    }
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    return Since::Listed;
}

bool Hold(Database& db) {
    return db.Exec(QStringLiteral("DELETE FROM ProfileChangesHeld")) &&
           db.Exec(QStringLiteral("INSERT INTO ProfileChangesHeld (Held) VALUES (1)"));
}

namespace {
// Adds the rowids given to the record (or leaves a serial out, without any) and drops what
// the dropping trigger would have dropped for the rows added.
bool List(Database& db, const std::vector<qint64>* rowids) {
    // Inserted in one statement a stretch: the engine keeps the serial's counter once a
    // statement instead of once a row.
    constexpr size_t kPerStatement = 500;
    if (rowids) {
        for (size_t first = 0; first < rowids->size(); first += kPerStatement) {
            const size_t end = std::min(rowids->size(), first + kPerStatement);
            QString sql = QStringLiteral("INSERT INTO ProfileChanges (Profile) VALUES ");
            QVariantList values;
            values.reserve(qsizetype(end - first));
            for (size_t i = first; i < end; ++i) {
                sql += i == first ? QStringLiteral("(?)") : QStringLiteral(",(?)");
                values << (*rowids)[i];
            }
            if (!db.Exec(sql, values)) return false;
        }
    } else if (!db.Exec(QStringLiteral("INSERT INTO ProfileChanges (Serial, Profile) SELECT coalesce((SELECT seq FROM "
                                       "sqlite_sequence WHERE name = 'ProfileChanges'), 0) + 2, NULL"))) {
        // A serial left out: whoever reads across it compares every profile.
        return false;
    }
    return db.Exec(QStringLiteral("DELETE FROM ProfileChanges WHERE Serial <= (SELECT max(Serial) FROM ProfileChanges) - ?"),
                   {kKept});
}

// Turns the connection's triggers off, when its way is clear (turning them off or on has the
// engine prepare the connection's statements anew at their next run, so a statement of a
// gate's owner under way must not meet it). True when they are off; turnOn then names the
// connection to turn them on again (none when they were off already: an enclosing scope's).
bool TriggersOff(Database& db, sqlite3*& turnOn) {
    turnOn = nullptr;
    sqlite3* handle = db.Handle();
    int on = 0;
    if (!handle || !db.ClearWay(true) || sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &on) != SQLITE_OK)
        return false;
    if (!on) return true;
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on) != SQLITE_OK || on) return false;
    turnOn = handle;
    return true;
}

void TriggersOn(sqlite3* turnOn) {
    if (turnOn) (void)sqlite3_db_config(turnOn, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
}
}  // namespace

bool Release(Database& db, const std::vector<qint64>* rowids) {
    return List(db, rowids) && db.Exec(QStringLiteral("DELETE FROM ProfileChangesHeld"));
}

OwnRecord::OwnRecord(Database& db, std::vector<qint64>& rowids) : m_db(db) {
    m_off = TriggersOff(db, m_turnOn);
    if (m_off) db.Marks().CollectRows(QByteArrayLiteral("UserProfiles"), &rowids);
}

OwnRecord::~OwnRecord() {
    if (m_off) m_db.Marks().CollectRows({}, nullptr);
    TriggersOn(m_turnOn);
}

bool RecordOwn(Database& db, const std::vector<qint64>& rowids) {
    if (rowids.empty()) return true;
    // The record's own dropping trigger would run a program for each row added.
    sqlite3* turnOn = nullptr;
    (void)TriggersOff(db, turnOn);
    const bool listed = List(db, qsizetype(rowids.size()) <= kListedMost ? &rowids : nullptr);
    TriggersOn(turnOn);
    return listed;
}

}  // namespace ProfileChangeLog
