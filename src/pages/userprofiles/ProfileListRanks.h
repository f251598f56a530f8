#pragma once
// The ranks of the profile list's held rows: per ranked column (address, name, lists) the
// place of each row's text in the column's order, so that a sort orders numbers. Made once
// per table (a long one on a worker, one column after another), kept as single rows change,
// made anew when a change outdates a column.
#include "pages/userprofiles/ProfileListOrdering.h"
#include "records/ProfileTable.h"

#include <QString>
#include <QVector>

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QObject;

class ProfileListRanks {
public:
    using Row = ProfileTable::Row;
    using Column = ProfileTable::RankedColumn;
    // From this many rows on, ranks are made on a worker thread.
    static constexpr int kAsideFrom = 20000;

    // table: the held rows whose ranks these are (their rank fields are written here);
    // context: the owner of the workers' watchers; wanted: the ranked column a sort waits
    // for (-1: none), made first; arrived: called on the window's thread when a column's
    // ranks made aside arrive.
    ProfileListRanks(QVector<Row>& table, QObject* context, std::function<int()> wanted,
                     std::function<void()> arrived);

    bool Made(Column column) const { return m_ranked[column]; }
    bool Making(Column column) const { return m_ranking[column]; }
    // The rows were added, removed or replaced: no rank stands.
    void RowsChanged();
    // Rows were removed: the ranks made still order the rows that stay. newIndex: per table
    // row before, its row now, -1 for one removed.
    void RowsRemoved(const std::vector<int>& newIndex);
    // A change of the texts of these columns outdates their ranks.
    void Outdated(std::initializer_list<Column> columns);
    // Gives a changed (or added) table row its rank in the column between its neighbours,
    // the other rows keeping theirs; the column is ranked anew aside when no rank is free
    // there or its ranks are not made. present: the row is in the column's order now.
    void Rerank(int tableRow, Column column, bool present);
    // A long table has its ranks made again while the window answers, once the change's
    // other rows and cells are written.
    void Later();
    // Makes the missing ranks: at once, or aside one column after another (the wanted one
    // first), so that the sort keys of one column only are held at a time.
    void Make(bool atOnce);
    // The text a row is ranked by in the column.
    static QString TextOf(const Row& row, Column column);

private:
    using Ranking = ProfileListOrdering::Ranking;
    void Arrived(int column, quint64 layout, quint64 texts, Ranking ranking);
    // A ranking of rows that are no more would hold the next one up (one runs at a time).
    void Drop();

    QVector<Row>& m_table;
    QObject* m_context;
    std::function<int()> m_wanted;
    std::function<void()> m_arrived;
    std::array<bool, ProfileTable::RankedCount> m_ranked{};
    std::array<bool, ProfileTable::RankedCount> m_ranking{};  // a worker makes them
    std::array<quint64, ProfileTable::RankedCount> m_textChanges{};
    std::array<std::vector<int>, ProfileTable::RankedCount> m_order;  // while ranked
    quint64 m_layoutChanges = 0;  // rows added, removed or replaced
    bool m_queued = false;
    // Set for the ranking under way once the rows it ranks changed.
    std::shared_ptr<std::atomic<bool>> m_dropped;
};
