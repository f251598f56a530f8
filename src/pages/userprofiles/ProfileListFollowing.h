#pragma once
// The held rows' side of a follow (ProfileListFollow looks at the file): where the file's
// record of changes stood when the rows last held the file, the follow under way, and the
// taking in of what its worker found.
#include "database/Database.h"
#include "records/ProfileTable.h"

#include <QVector>

#include <optional>

class ProfileListCatchUp;
class ProfileListModel;

class ProfileListFollowing {
public:
    ProfileListFollowing(ProfileListModel& model, ProfileListCatchUp& catchUp) : m_model(model), m_catchUp(catchUp) {}

    // A table taken: logFrom where the file's record of changes stood before it was read
    // (invalid when unknown), seen the connection's mark then. No follow is under way.
    void Start(const ProfileChangeLog::Position& logFrom, const Database::ChangeMark& seen);
    void Stop() { m_underWay.reset(); }
    bool UnderWay() const { return m_underWay.has_value(); }

    // Whether the table of every profile no longer accounts for the file, now being the
    // page connection's mark: another connection or process committed, or rows changed that
    // could not be taken in. No while a follow is under way.
    bool Needs(const Database::ChangeMark& now) const;
    // Begins a follow from now (outside a transaction of the connection): held receives the
    // rows (shared, not copied) for a worker to compare with the file read aside, logFrom
    // (when given) where the file's record of changes stood when they last held the file
    // (ProfileChangeLog; invalid when it cannot tell what changed since: every profile is
    // to be compared). Until the follow ends, the rows the connection reports changed are
    // kept to be read again after what the worker found. Returns the follow's number.
    quint64 Begin(const Database::ChangeMark& now, QVector<ProfileTable::Row>& held,
                  ProfileChangeLog::Position* logFrom = nullptr);
    enum class Followed {
        Current,  // the table holds every profile as the file holds it
        Stale,    // not yet (a commit came meanwhile, the read failed): to follow again
        ReadAnew, // too much changed, or a row came that cannot be placed: the list is to be read anew
        Dropped,  // the table was replaced meanwhile; nothing taken in
    };
    // Ends the follow: what the worker found (none when its read failed) is taken in as
    // the catch-up takes in rows, then the rows the connection changed meanwhile are read
    // again; the next follow reads what the record lists after the position the worker read.
    Followed Follow(Database& db, quint64 follow, std::optional<ProfileTable::Changes> changes);
    // From this many rows that differ on, the list is read anew instead (putting a row in
    // takes a microsecond or two on the window's thread).
    static constexpr qsizetype kAtMost = 20000;

private:
    ProfileListModel& m_model;
    ProfileListCatchUp& m_catchUp;
    // Where the file's record of changes stood when the table last held the file (every
    // change it may lack is recorded after it), and the connection's mark then.
    ProfileChangeLog::Position m_logFrom;
    Database::ChangeMark m_logMark;
    struct Begun {
        quint64 number = 0;
        Database::ChangeMark from;
    };
    std::optional<Begun> m_underWay;  // begun, not yet ended
    quint64 m_follows = 0;
};
