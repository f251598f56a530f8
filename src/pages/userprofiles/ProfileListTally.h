#pragma once
// The member counts of the lists over the profile list's held rows, kept as the rows
// change: a table of every profile is counted as it arrives (a long one on a worker, the
// changes meanwhile added to its count when it comes).
#include "records/ProfileTable.h"
#include "records/RecordQueries.h"

#include <QString>
#include <QVector>

#include <optional>

class QObject;

class ProfileListTally {
public:
    // A new table (none counted when it is not every profile): counted at once, or aside
    // with its watcher a child of context.
    void Begin(const QVector<ProfileTable::Row>& table, bool every, bool aside, QObject* context);
    // A held row put in (sign 1) or taken out (-1) of the counts, as its texts stand.
    void Counted(const ProfileTable::Row& row, qint64 sign);
    // The counts of a list; none until the table has been counted.
    std::optional<RecordQueries::MemberCounts> Of(const QString& label) const;

private:
    // While a tally is made aside, the changes of the rows since it began, added to it
    // when it arrives.
    ProfileTable::MemberTally m_tally;
    bool m_tallied = false;
    bool m_tallying = false;
    quint64 m_round = 0;  // a new table: a tally of an older one is dropped
};
