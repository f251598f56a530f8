#pragma once
// The rows of the profile list. The model holds a table of compact rows as the database
// gave them (records/ProfileTable): every profile of the file after a read of the whole
// list, or the rows of a result read from the file; the list shows a view of it (its rows'
// positions in the order shown). A cell's text is made only when the list shows or asks
// for it. While the table holds every profile and every change of the file since it was
// read is accounted for (the rows the engine reported changed through the page's connection
// are read again as they come: a send's quality, a self-service run, the clean-up), a
// search, a filter and "Show all" are answered from it; a sort orders the view by each row's
// rank in the column, made once per table aside.
//
// Cells as the record lists keep them: Qt::DisplayRole gives a cell's text and
// Qt::UserRole its tag (the state cell: the quality text for "OK", otherwise -1; the date
// cell: the stored date-time).
#include "pages/userprofiles/ProfileListCatchUp.h"
#include "pages/userprofiles/ProfileListFollowing.h"
#include "pages/userprofiles/ProfileListOrdering.h"
#include "pages/userprofiles/ProfileListRanks.h"
#include "pages/userprofiles/ProfileListTally.h"
#include "database/Database.h"
#include "records/ProfileSearch.h"
#include "records/ProfileTable.h"
#include "records/RecordQueries.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class ProfileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProfileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Removes these rows (ascending) in one pass.
    void RemoveRowsAt(const QList<int>& rows);
    // Ascending: the state by its numeric tag, the date by the stored date-time (what is
    // no date-time first), the texts in the order of the user's locale (Ä beside A),
    // letter case ignored; rows that compare equal keep their order. The selection
    // follows its rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The same order for a click on a heading: at once for a list shown of fewer than
    // kSortAsideFrom rows whose column is ranked; otherwise the ranks of the column are made
    // and the order computed on a worker thread while the window answers, and the order is
    // shown when it arrives, if the rows shown are still those it was computed for (else it
    // is computed again from the rows as they are now; a later click replaces an earlier
    // one). Sorted follows either way.
    void SortAside(int column, Qt::SortOrder order);
    bool SortingAside() const { return m_pendingSort.column >= 0; }
    // Whether a sort by the column needs no ranks made first (kept as rows change).
    bool Ranked(int column) const;
    // Moves one changed row of a list in that order to where the sort puts it, without
    // sorting the others again; returns its new row.
    int Place(int row, int column, Qt::SortOrder order);
    // From this many rows on, the ranks are made on a worker thread (begun as soon as the
    // rows arrive), and rows let go are freed there; from this many rows shown on, the order
    // of a click on a heading is computed there.
    static constexpr int kSortAsideFrom = ProfileListRanks::kAsideFrom;

    void SetHeadings(const QStringList& headings);
    // Every profile of the file, in the table's order, read when the page's connection had
    // the mark seen (Database::Mark); shown in that order (the selection is cleared).
    // logFrom: where the file's record of changes stood before they were read (invalid when
    // unknown: the first follow then compares every profile). own: the page's connection,
    // when the rows it reported changed from seen.reported on (after the read began; none
    // taken since) are to be read again from it at once.
    void ReplaceByTable(QVector<ProfileTable::Row> rows, const Database::ChangeMark& seen,
                        const ProfileChangeLog::Position& logFrom = {}, Database* own = nullptr);
    // The rows of a result read from the file, in their order (the selection is cleared);
    // datedByAddition: their date is AdditionDate (a filter's). When every profile is held
    // as the file holds it (now as in HoldsEveryProfile), the result's rows are shown from
    // the table (found by rowid); otherwise they replace it.
    // table: the same rows as the table holds them, when a worker made them (then used as
    // they are; otherwise made here).
    void Replace(QVector<RecordQueries::ListedProfile> rows, bool datedByAddition = false,
                 const Database::ChangeMark& now = {}, QVector<ProfileTable::Row> table = {});
    // Whether the table holds every profile as the file holds it, now being the page
    // connection's mark: since the table was read, the connection changed only rows the
    // engine reported, every one of them taken in by the catch-up, and nothing else changed
    // the file (another connection or process, a rollback).
    bool HoldsEveryProfile(const Database::ChangeMark& now) const { return m_every && m_catchUp.Holds(now); }
    // Whether a worker shares the table now (a tally's or a ranking's gather of its texts)
    // outside a follow: an edit of a row would first copy every row on this thread.
    bool TableShared() const { return !m_following.UnderWay() && !m_table.isDetached(); }
    // Takes in the rows the page's connection reported changed (ProfileListCatchUp::CatchUp).
    void CatchUp(Database& db, qint64 toldFrom = -1, qint64 toldTo = -1) { m_catchUp.CatchUp(db, toldFrom, toldTo); }
    // Following the commits of other connections and processes.
    ProfileListFollowing& Following() { return m_following; }
    qsizetype HeldProfiles() const { return m_table.size(); }
    // Shows the held profiles that match a query that the table answers
    // (ProfileTable::Answers), in the table's order; returns their number.
    int ShowMatching(const ProfileSearch::Query& query);
    // Shows every held profile in the table's order ("Show all").
    void ShowEveryProfile();
    // The member counts of a list over the held profiles, kept as they change: none until a
    // table of every profile has been counted (aside, as it arrives), or while the table
    // holds no such table.
    std::optional<RecordQueries::MemberCounts> KeptMemberCounts(const QString& label) const;

    // A row made by the row builder (a saved or a newly added profile).
    void SetRow(int row, const RecordQueries::ProfileRow& profile);
    // Appends such a row (rowid: the new row's, 0 when unknown); returns its index.
    int AppendRow(const RecordQueries::ProfileRow& profile, qint64 rowid = 0);
    // The cells a bulk task rewrites, from the stored values.
    void SetDate(int row, const QString& stored);
    void SetState(int row, const QString& profileStatus, const QVariant& profileQuality);
    void SetLists(int row, const QString& subscribedLists);

    QString Address(int row) const;
    QString CellText(int row, int column) const;
    QVariant CellTag(int row, int column) const;
    // The row of an address, or -1.
    int RowOf(const QString& address) const;
    // The row of each of these addresses that the list shows: one pass through the rows for
    // all of them (a look for each is a pass each, a million rows long).
    QHash<QString, int> RowsOf(const QStringList& addresses) const;

Q_SIGNALS:
    void Sorted();

private:
    using Row = ProfileTable::Row;
    const Row& RowAt(int row) const { return m_table[m_view[size_t(row)]]; }
    Row& RowAt(int row) { return m_table[m_view[size_t(row)]]; }
    QString CellTextOf(const Row& row, int column) const;
    QString DateOf(const Row& row) const { return m_datedByAddition ? row.AdditionDate() : row.Date(); }
    qint64 MomentOf(const Row& row) const { return m_datedByAddition ? row.AdditionMoment() : row.Moment(); }
    // Frees rows that a long list let go (its table's, or a result's it was given) on a worker.
    template <class T>
    static void FreeAside(QVector<T> rows);
    // Replaces the table and shows all of it.
    void Take(QVector<Row> rows, bool every, const Database::ChangeMark& seen, bool datedByAddition,
              const ProfileChangeLog::Position& logFrom, Database* own);
    // Whether a orders before b in column, ascending.
    bool Before(const Row& a, const Row& b, int column, const QCollator& collator) const;
    // What a sort compares, copied from the rows as plain values for a worker to order by.
    using SortKeys = ProfileListOrdering::SortKeys;
    using Arrangement = ProfileListOrdering::Arrangement;
    SortKeys KeysOf(int column, Qt::SortOrder order);
    // Shows an arrangement of the current view; the selection follows its rows.
    void Show(Arrangement arrangement);
    // Goes on with the sort asked for: waits for the ranks of its column, orders a short
    // list at once, or a long one aside.
    void SortPending();
    void OrderAside();
    void OrderArrived(quint64 request, quint64 shown, std::optional<Arrangement> arrangement);
    void DropOrdering();
    // Shows these table rows (the selection is cleared).
    void ShowView(std::vector<int> view, bool datedByAddition);
    void CellsChanged(int row, int column);
    // Removes these view rows and their table rows.
    void Drop(const QList<int>& rows);
    // Removes the table rows marked gone, and the view's rows of them.
    void DropGone(const std::vector<char>& gone);

    // ---- The rows as the catch-up takes them in ----
    friend class ProfileListCatchUp;
    friend class ProfileListFollowing;
    // Held rows were renewed in place.
    void RowsRenewed();
    // The table rows marked gone leave; the selection follows its rows, a row gone leaves it.
    void RemoveGone(const std::vector<char>& gone);
    // New profiles join the table (after its last rowid).
    void Join(QVector<Row> joined);

    // ---- Member counts ----
    // Counts a table of every profile just taken: at once for a short one, aside for a long one.
    void Tally();
    // A held row put in (sign 1) or taken out (-1) of the counts, as its texts stand.
    void Counted(const Row& row, qint64 sign);
    ProfileListTally m_tally;

    QVector<Row> m_table;
    std::vector<int> m_view;
    QStringList m_headings;
    bool m_datedByAddition = false;
    bool m_every = false;  // the table holds every profile of the file
    ProfileListCatchUp m_catchUp{*this};
    ProfileListFollowing m_following{*this, m_catchUp};
    ProfileListRanks m_ranks{
        m_table, this,
        [this] { return m_pendingSort.column >= 0 ? ProfileListOrdering::RankedOf(m_pendingSort.column) : -1; },
        [this] { SortPending(); }};
    struct PendingSort {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        quint64 request = 0;  // the click's number; 0 for none
    } m_pendingSort;
    quint64 m_sortRequests = 0;
    bool m_ordering = false;  // a worker orders for the pending sort
    std::shared_ptr<std::atomic<bool>> m_orderingDropped;
    // Counts every change of what the list shows (its rows, their cells, their order): an
    // order computed aside is shown only for the rows it was computed from.
    quint64 m_shownChanges = 0;
};
