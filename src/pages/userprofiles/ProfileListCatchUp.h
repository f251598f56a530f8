#pragma once
// The catch-up of the profile list: the rows the page's connection reported changed
// (Database::WatchRows) are read again from the file and replace, join or leave the held
// rows, so that a table of every profile stays the file's while only this connection
// writes to it. Here is also kept whether the held rows are current: the connection's mark
// from which on every change of the file is accounted for.
#include "database/Database.h"
#include "records/ProfileTable.h"

#include <QVector>

#include <array>
#include <optional>
#include <vector>

class ProfileListModel;

class ProfileListCatchUp {
public:
    using Row = ProfileTable::Row;
    // The rows of the model's table are taken in through the model.
    explicit ProfileListCatchUp(ProfileListModel& model) : m_model(model) {}

    // From this many rows to read again on, the table is no longer current and a follow
    // finds what changed aside instead: each row is a statement of its own on the window's
    // thread (5,000 took 96 ms of a processor there at a load of 30, beside an import; at a
    // million profiles the lookups also read their pages from the file).
    static constexpr qsizetype kAtMost = 200;

    // A table taken, read when the connection had the mark seen (invalid: one not kept current).
    void Start(const Database::ChangeMark& seen);
    // The table was let go: nothing is kept current.
    void Stop();
    // The held rows no longer account for the file.
    void Lose() { m_seen = {}; }
    // They do again, from the connection's mark from on (a follow's rows are in).
    void CurrentFrom(const Database::ChangeMark& from) { m_seen = from; }
    bool Current() const { return m_seen.IsValid(); }
    const Database::ChangeMark& Seen() const { return m_seen; }
    // Whether every change of the file up to now was this connection's, reported and taken in.
    bool Holds(const Database::ChangeMark& now) const;

    // Takes in the rows the connection reported changed since the last call: each is read
    // again from the file and replaces, joins or leaves the held rows. Those reported from
    // the sequence toldFrom on (up to toldTo, when one is given) were written by the page,
    // which has put them into the model itself. What cannot be taken in (too many rows, a
    // row moved to another rowid, a failed read) leaves the table no longer current.
    void CatchUp(Database& db, qint64 toldFrom = -1, qint64 toldTo = -1);
    // Reads again the rows the connection reported changed from the sequence reported on
    // and shows them as stored, also when the table is not current (a table just read).
    void ReadAgainFrom(Database& db, qint64 reported);

    // Rows the connection reported changed.
    struct Reported {
        std::vector<qint64> rowids, inserted;
        bool overflowed = false;  // more came than were kept
    };
    // While a follow is under way, the rows reported are kept, not read: the rows read
    // aside may hold them as they were before.
    void Keep() { m_kept.emplace(); }
    // Ends the keeping: the rows kept and those reported since.
    Reported EndKeeping(Database& db);
    bool Keeping() const { return m_kept.has_value(); }
    // Reads these rows again and takes them in, while the table is current (evenIfStale:
    // also when it is not, or no longer, if they are few enough).
    void ReadAgain(Database& db, Reported reported, bool evenIfStale = false);
    // Takes in rows read again: rowids ascending, the rows stored now under them in the
    // same order, inserted the rowids that were reported inserted.
    void TakeIn(const std::vector<qint64>& rowids, const std::vector<qint64>& inserted, QVector<Row> stored);

private:
    // Adds the rows the connection reported changed since the last call, but those from the
    // sequence toldFrom on (up to toldTo).
    void TakeReported(Database& db, qint64 toldFrom, qint64 toldTo, Reported& into);
    // A held row as it is stored now; its ranks follow its texts: ranked again at its row,
    // or, given outdated, the columns whose text changed are marked there for the caller
    // to rank anew as a whole.
    void Renew(int tableRow, Row&& stored, std::array<bool, ProfileTable::RankedCount>* outdated = nullptr);
    // From this many rows taken in at once on, a changed column is ranked anew aside rather
    // than each row moved within its order (a move shifts the order of the whole table).
    static constexpr size_t kRerankEachBelow = 64;

    ProfileListModel& m_model;
    Database::ChangeMark m_seen;    // the connection's mark when the table was last current
    qint64 m_caughtUpTo = -1;       // the connection's reported rows taken in so far
    std::optional<Reported> m_kept;
};
