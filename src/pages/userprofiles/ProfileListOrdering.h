#pragma once
// The orders of the profile list, computed from plain values so that a worker can order
// while the window changes the rows: a sort's keys and the view it arranges, and a ranked
// column's ranks. Safe on any thread.
#include "records/ProfileTable.h"

#include <QString>
#include <Qt>

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

namespace ProfileListOrdering {
// The ranked column of a list column, or -1.
int RankedOf(int column);

// What a sort compares, copied from the rows: a number per table row (the state's number,
// the date's moment, the column's rank) and, for the date, the texts of the rows that hold
// no date-time.
struct SortKeys {
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    std::vector<int> view;      // the table rows in the order shown
    std::vector<qint64> keys;   // per table row
    std::vector<std::pair<int, QString>> undated;  // (table row, date text), ascending
};
// The view in the sorted order, and where each row shown before went.
struct Arrangement {
    std::vector<int> view;
    std::vector<int> rowOf;  // per row shown before: its row now
};
// The stable order of the keys (what is no date-time first, by its text); none when
// dropped meanwhile.
std::optional<Arrangement> Arranged(const SortKeys& keys, const std::atomic<bool>* dropped = nullptr);

struct Ranking {
    std::vector<qint32> ranks;  // per table row
    std::vector<int> order;     // the table rows by rank, ascending
};
Ranking MakeRanking(const ProfileTable::RankInput& input);
}  // namespace ProfileListOrdering
