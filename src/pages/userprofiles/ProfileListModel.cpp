#include "pages/userprofiles/ProfileListModel.h"

#include "pages/userprofiles/ProfileListRow.h"
#include "platform/MemoryAllocator.h"
#include "codecs/TextOrder.h"

#include <QCollatorSortKey>
#include <QFutureWatcher>
#include <QHash>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace {
// The first row at or after from whose rowid is not below rowid (the rows in rowid order):
// steps that double from from, then a binary search in the last one.
template <typename Iterator>
Iterator RowFrom(Iterator from, Iterator end, qint64 rowid) {
    qsizetype step = 1;
    while (end - from > step && (from + step)->Rowid() < rowid) {
        from += step;
        step *= 2;
    }
    const Iterator to = end - from > step ? from + step + 1 : end;
    return std::lower_bound(from, to, rowid, [](const ProfileTable::Row& r, qint64 id) { return r.Rowid() < id; });
}
constexpr int kTagRole = Qt::UserRole;  // the record lists' cell tag (pages/RecordPages.cpp)

// A text the program wrote is a text in the file, never NULL.
QString Written(const QString& text) { return text.isNull() ? QString(QLatin1StringView("")) : text; }
}  // namespace

using ProfileListOrdering::Arranged;
using ProfileListOrdering::RankedOf;

ProfileListModel::ProfileListModel(QObject* parent) : QAbstractTableModel(parent) {
    // Every change of what the list shows is told by one of these: counting them all, rather
    // than at each place that changes rows, leaves no change that an order computed aside
    // could miss.
    const auto changed = [this] { ++m_shownChanges; };
    connect(this, &QAbstractItemModel::dataChanged, this, changed);
    connect(this, &QAbstractItemModel::layoutChanged, this, changed);
    connect(this, &QAbstractItemModel::modelReset, this, changed);
    connect(this, &QAbstractItemModel::rowsInserted, this, changed);
    connect(this, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(this, &QAbstractItemModel::rowsMoved, this, changed);
}

int ProfileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_view.size()); }

int ProfileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ProfileListRow::ColumnCount;
}

QVariant ProfileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_view.size())) return QVariant();
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    if (role == kTagRole) return CellTag(index.row(), index.column());
    return QVariant();
}

QVariant ProfileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ProfileListRow::ColumnCount) return QVariant();
    // A click on a heading sorts by that column, ascending first; a further click reverses.
    if (role == Qt::InitialSortOrderRole) return int(Qt::AscendingOrder);
    if (role == Qt::DisplayRole) return section < m_headings.size() ? m_headings[section] : QString();
    return QVariant();
}

Qt::ItemFlags ProfileListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

template <class T>
void ProfileListModel::FreeAside(QVector<T> rows) {
    // For a list of many thousand rows their freeing is a pause of its own, so a worker
    // frees them (no one else holds them; their blocks are shared safely). It begins at
    // once: a refresh that reads its new rows on this thread would otherwise hold the old
    // ones and the new ones side by side, a list's worth more at the day's peak.
    if (rows.size() < kSortAsideFrom) return;
    (void)QtConcurrent::run([rows = std::move(rows)]() mutable {
        rows = {};
        MemoryAllocator::ReturnFreedPagesAside();
    });
}

// ---- What the model holds --------------------------------------------------------------

void ProfileListModel::Take(QVector<Row> rows, bool every, const Database::ChangeMark& seen, bool datedByAddition,
                            const ProfileChangeLog::Position& logFrom, Database* own) {
    beginResetModel();
    FreeAside(std::exchange(m_table, std::move(rows)));
    m_view.resize(size_t(m_table.size()));
    std::iota(m_view.begin(), m_view.end(), 0);
    m_every = every;
    m_catchUp.Start(seen);
    m_following.Start(every ? logFrom : ProfileChangeLog::Position{}, seen);
    m_datedByAddition = datedByAddition;
    m_ranks.RowsChanged();
    endResetModel();
    // The rows the connection changed since the rows were read are read again before ranks
    // or counts are made of the table (a worker sharing it would have this thread copy it
    // for the first edit). They are shown as stored also when a commit of another
    // connection came meanwhile: the follow takes that in from logFrom.
    if (own) m_catchUp.ReadAgainFrom(*own, seen.reported);
    if (m_table.size() >= kSortAsideFrom) m_ranks.Make(false);
    Tally();
}

void ProfileListModel::ReplaceByTable(QVector<Row> rows, const Database::ChangeMark& seen,
                                      const ProfileChangeLog::Position& logFrom, Database* own) {
    Take(std::move(rows), true, seen, false, logFrom, own);
}

void ProfileListModel::Replace(QVector<RecordQueries::ListedProfile> rows, bool datedByAddition,
                               const Database::ChangeMark& now, QVector<Row> made) {
    if (HoldsEveryProfile(now)) {
        // The result's rows as the table holds them, when it holds every one of them.
        std::vector<int> view;
        view.reserve(size_t(rows.size()));
        // The result comes in the table's (rowid) order: each row is looked for from the
        // last one found on, a few rows away, instead of in the whole table (a binary
        // search of a million rows for each of 100,000 found was 76 ms of a processor).
        auto from = m_table.cbegin();
        qint64 last = 0;
        for (const RecordQueries::ListedProfile& p : rows) {
            if (p.rowid <= last) from = m_table.cbegin();
            last = p.rowid;
            const auto at = RowFrom(from, m_table.cend(), p.rowid);
            if (p.rowid <= 0 || at == m_table.cend() || at->Rowid() != p.rowid) break;
            view.push_back(int(at - m_table.cbegin()));
            from = at;
        }
        if (view.size() == size_t(rows.size())) {
            ShowView(std::move(view), datedByAddition);
            FreeAside(std::move(rows));
            FreeAside(std::move(made));
            return;
        }
    }
    QVector<Row> table;
    if (made.size() == rows.size()) {
        table = std::move(made);
    } else {
        table.reserve(rows.size());
        for (const RecordQueries::ListedProfile& p : rows) table.append(Row(p, datedByAddition ? p.date : QString()));
    }
    // The table's rows hold copies of the texts; the result's rows, which nothing else
    // holds, are freed by a worker (a million rows' destructors are a pause of their own).
    FreeAside(std::move(rows));
    Take(std::move(table), false, {}, datedByAddition, {}, nullptr);
}

void ProfileListModel::ShowView(std::vector<int> view, bool datedByAddition) {
    beginResetModel();
    m_view = std::move(view);
    m_datedByAddition = datedByAddition;
    endResetModel();
}

int ProfileListModel::ShowMatching(const ProfileSearch::Query& query) {
    std::vector<int> found = ProfileTable::Matching(m_table, query);
    const int n = int(found.size());
    if (n > 0) ShowView(std::move(found), query.isFilter);
    return n;
}

void ProfileListModel::ShowEveryProfile() {
    std::vector<int> view(size_t(m_table.size()));
    std::iota(view.begin(), view.end(), 0);
    ShowView(std::move(view), false);
}

// ---- Removing rows ---------------------------------------------------------------------

bool ProfileListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > int(m_view.size())) return false;
    if (row == 0 && count == int(m_view.size())) {
        // A list emptied (before a refresh fills it anew): it holds no profile any more.
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        FreeAside(std::exchange(m_table, {}));
        m_view.clear();
        m_every = false;
        m_catchUp.Stop();
        Tally();
        m_following.Stop();
        m_ranks.RowsChanged();
        endRemoveRows();
        return true;
    }
    QList<int> rows;
    for (int r = row; r < row + count; ++r) rows << r;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    Drop(rows);
    endRemoveRows();
    return true;
}

void ProfileListModel::RemoveRowsAt(const QList<int>& rows) {
    if (rows.isEmpty()) return;
    beginResetModel();
    Drop(rows);
    endResetModel();
}

void ProfileListModel::Drop(const QList<int>& rows) {
    std::vector<char> gone(size_t(m_table.size()), 0);
    for (int r : rows)
        if (r >= 0 && r < int(m_view.size())) gone[size_t(m_view[size_t(r)])] = 1;
    DropGone(gone);
}

void ProfileListModel::DropGone(const std::vector<char>& gone) {
    // One pass over the table and one over the view.
    std::vector<int> newIndex(gone.size(), -1);
    int kept = 0;
    for (int i = 0; i < m_table.size(); ++i) {
        if (gone[size_t(i)]) {
            Counted(m_table[i], -1);
            continue;
        }
        newIndex[size_t(i)] = kept;
        if (kept != i) m_table[kept] = std::move(m_table[i]);
        ++kept;
    }
    m_table.resize(kept);
    std::vector<int> view;
    view.reserve(m_view.size());
    for (const int t : m_view)
        if (!gone[size_t(t)]) view.push_back(newIndex[size_t(t)]);
    m_view = std::move(view);
    m_ranks.RowsRemoved(newIndex);
}

// ---- The rows as the catch-up takes them in ------------------------------------------------

void ProfileListModel::RowsRenewed() {
    if (!m_view.empty()) Q_EMIT dataChanged(index(0, 0), index(int(m_view.size()) - 1, ProfileListRow::ColumnCount - 1));
}

void ProfileListModel::RemoveGone(const std::vector<char>& gone) {
    Q_EMIT layoutAboutToBeChanged();
    std::vector<int> newRow(m_view.size(), -1);
    int kept = 0;
    for (size_t r = 0; r < m_view.size(); ++r)
        if (!gone[size_t(m_view[r])]) newRow[r] = kept++;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << (newRow[size_t(i.row())] < 0 ? QModelIndex() : createIndex(newRow[size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    DropGone(gone);
    Q_EMIT layoutChanged();
}

void ProfileListModel::Join(QVector<Row> joined) {
    // A list that shows every profile shows the new ones too; a result shown keeps its rows.
    const bool showsAll = m_view.size() == size_t(m_table.size());
    const int first = int(m_view.size());
    if (showsAll) beginInsertRows(QModelIndex(), first, first + int(joined.size()) - 1);
    for (Row& row : joined) {
        Counted(row, 1);
        m_table.append(std::move(row));
        if (showsAll) m_view.push_back(int(m_table.size()) - 1);
    }
    m_ranks.RowsChanged();
    if (showsAll) endInsertRows();
    m_ranks.Later();
}

// ---- Sorting ---------------------------------------------------------------------------

bool ProfileListModel::Ranked(int column) const {
    const int ranked = RankedOf(column);
    return ranked < 0 || m_ranks.Made(ProfileTable::RankedColumn(ranked));
}

ProfileListModel::SortKeys ProfileListModel::KeysOf(int column, Qt::SortOrder order) {
    // One pass over the table in its own order: the view of a list sorted before jumps
    // through memory, a few times slower at a million rows.
    SortKeys keys{column, order, m_view, std::vector<qint64>(size_t(m_table.size())), {}};
    const int ranked = RankedOf(column);
    if (ranked >= 0 && !Ranked(column)) m_ranks.Make(true);
    // The rows are only read here: through the const table, which a worker may share (a
    // tally, a follow), so that reading it never makes the window copy it.
    const auto& table = std::as_const(m_table);
    for (int t = 0; t < table.size(); ++t) {
        const Row& row = table[t];
        qint64& key = keys.keys[size_t(t)];
        switch (column) {
        case ProfileListRow::State: key = row.StateNumber(); break;
        case ProfileListRow::Date:
            key = MomentOf(row);
            if (key < 0) keys.undated.emplace_back(t, DateOf(row));
            break;
        default: key = row.rank[size_t(ranked)];
        }
    }
    return keys;
}

void ProfileListModel::Show(Arrangement arrangement) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << createIndex(arrangement.rowOf[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    m_view = std::move(arrangement.view);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ProfileListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ProfileListRow::ColumnCount || m_view.size() < 2) return;
    if (std::optional<Arrangement> arrangement = Arranged(KeysOf(column, order))) Show(std::move(*arrangement));
}

void ProfileListModel::SortAside(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ProfileListRow::ColumnCount) return;
    // A later click replaces an earlier one still on its way.
    DropOrdering();
    m_pendingSort = {column, order, ++m_sortRequests};
    SortPending();
}

void ProfileListModel::SortPending() {
    const PendingSort pending = m_pendingSort;
    if (pending.column < 0 || m_ordering) return;
    if (!Ranked(pending.column) && m_table.size() >= kSortAsideFrom) {
        // The ranks are on their way: the order follows when they arrive.
        m_ranks.Make(false);
        return;
    }
    if (m_view.size() < size_t(kSortAsideFrom)) {
        m_pendingSort = {};
        sort(pending.column, pending.order);
        Q_EMIT Sorted();
        return;
    }
    OrderAside();
}

void ProfileListModel::OrderAside() {
    // A stable sort of a million keys is a tenth of a second of a processor, several times
    // that on a busy machine: the window takes the keys only and shows the order when it
    // comes.
    m_ordering = true;
    const quint64 request = m_pendingSort.request, shown = m_shownChanges;
    auto* watcher = new QFutureWatcher<std::optional<Arrangement>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request, shown] {
        watcher->deleteLater();
        OrderArrived(request, shown, watcher->future().takeResult());
    });
    m_orderingDropped = std::make_shared<std::atomic<bool>>(false);
    watcher->setFuture(QtConcurrent::run(
        [keys = KeysOf(m_pendingSort.column, m_pendingSort.order), dropped = m_orderingDropped]() mutable {
            std::optional<Arrangement> arrangement = Arranged(keys, dropped.get());
            keys = {};  // (the texts of rows changed meanwhile are freed here, not by the window)
            return arrangement;
        }));
}

void ProfileListModel::OrderArrived(quint64 request, quint64 shown, std::optional<Arrangement> arrangement) {
    if (request != m_pendingSort.request) return;  // a later click's sort stands
    m_ordering = false;
    m_orderingDropped.reset();
    if (!arrangement || shown != m_shownChanges) {
        // The rows changed meanwhile: ordered again as they are now.
        SortPending();
        return;
    }
    m_pendingSort = {};
    Show(std::move(*arrangement));
    Q_EMIT Sorted();
}

void ProfileListModel::DropOrdering() {
    if (m_orderingDropped) m_orderingDropped->store(true, std::memory_order_relaxed);
    m_orderingDropped.reset();
    m_ordering = false;
}

bool ProfileListModel::Before(const Row& a, const Row& b, int column, const QCollator& collator) const {
    switch (column) {
    case ProfileListRow::State: return a.StateNumber() < b.StateNumber();
    case ProfileListRow::Date: {
        const qint64 ma = MomentOf(a), mb = MomentOf(b);
        if (ma < 0 && mb < 0) return DateOf(a) < DateOf(b);
        return ma < mb;
    }
    default: return collator.compare(CellTextOf(a, column), CellTextOf(b, column)) < 0;
    }
}

int ProfileListModel::Place(int row, int column, Qt::SortOrder order) {
    const int n = int(m_view.size());
    if (row < 0 || row >= n || column < 0 || column >= ProfileListRow::ColumnCount) return row;
    const QCollator collator = TextOrder::Collator();
    const Row& placed = RowAt(row);
    // Where a stable sort puts it: after the rows that order before it, and among equal
    // rows by its place before the sort. The other rows are in order; a binary search
    // over them needs a few comparisons only.
    const auto comesBefore = [&](int other) {
        const Row& r = RowAt(other);
        const bool less = order == Qt::AscendingOrder ? Before(r, placed, column, collator)
                                                      : Before(placed, r, column, collator);
        if (less) return true;
        const bool greater = order == Qt::AscendingOrder ? Before(placed, r, column, collator)
                                                         : Before(r, placed, column, collator);
        return !greater && other < row;
    };
    int low = 0, high = n - 1;  // over the others, numbered without the placed row
    while (low < high) {
        const int middle = (low + high) / 2;
        if (comesBefore(middle < row ? middle : middle + 1))
            low = middle + 1;
        else
            high = middle;
    }
    const int target = low;
    if (target == row) return row;
    // The selection follows the row.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
    const int moved = m_view[size_t(row)];
    m_view.erase(m_view.begin() + row);
    m_view.insert(m_view.begin() + target, moved);
    endMoveRows();
    return target;
}

// ---- Member counts -----------------------------------------------------------------------

void ProfileListModel::Tally() { m_tally.Begin(m_table, m_every, m_table.size() >= kSortAsideFrom, this); }

void ProfileListModel::Counted(const Row& row, qint64 sign) { m_tally.Counted(row, sign); }

std::optional<RecordQueries::MemberCounts> ProfileListModel::KeptMemberCounts(const QString& label) const {
    if (!m_every) return std::nullopt;
    return m_tally.Of(label);
}

// ---- Cells -----------------------------------------------------------------------------

void ProfileListModel::SetHeadings(const QStringList& headings) {
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ProfileListRow::ColumnCount - 1);
}

void ProfileListModel::SetRow(int row, const RecordQueries::ProfileRow& profile) {
    if (row < 0 || row >= int(m_view.size())) return;
    Row& r = RowAt(row);
    // Only the columns whose texts changed are ranked again, and only at this row.
    constexpr std::array<ProfileTable::RankedColumn, ProfileTable::RankedCount> kRanked = {
        ProfileTable::RankAddress, ProfileTable::RankName, ProfileTable::RankLists};
    std::array<QString, ProfileTable::RankedCount> before;
    for (const ProfileTable::RankedColumn c : kRanked)
        if (m_ranks.Made(c)) before[c] = ProfileListRanks::TextOf(r, c);
    RecordQueries::ListedProfile listed = profile.stored;
    listed.rowid = r.Rowid();
    for (QString* text : {&listed.address, &listed.firstName, &listed.lastName, &listed.subscribedLists,
                          &listed.profileStatus, &listed.date})
        *text = Written(*text);
    Counted(r, -1);
    r.TakeValues(Row(listed, r.AdditionDate(), r.AdditionIsText()));
    Counted(r, 1);
    for (const ProfileTable::RankedColumn c : kRanked)
        if (!m_ranks.Made(c) || ProfileListRanks::TextOf(r, c) != before[c]) m_ranks.Rerank(m_view[size_t(row)], c, true);
    Q_EMIT dataChanged(index(row, 0), index(row, ProfileListRow::ColumnCount - 1));
}

int ProfileListModel::AppendRow(const RecordQueries::ProfileRow& profile, qint64 rowid) {
    const int row = int(m_view.size());
    beginInsertRows(QModelIndex(), row, row);
    RecordQueries::ListedProfile listed = profile.stored;
    for (QString* text : {&listed.address, &listed.firstName, &listed.lastName, &listed.subscribedLists,
                          &listed.profileStatus, &listed.date})
        *text = Written(*text);
    listed.rowid = rowid;
    // A new profile's two dates are the moment it was stored.
    Row added(listed, listed.date);
    // The table keeps the order of the file: a new row has the highest rowid.
    if (m_every && (rowid <= 0 || (!m_table.isEmpty() && m_table.constLast().Rowid() >= rowid))) m_every = false;
    Counted(added, 1);
    m_table.append(std::move(added));
    m_view.push_back(int(m_table.size()) - 1);
    m_ranks.RowsChanged();
    endInsertRows();
    m_ranks.Later();
    return row;
}

void ProfileListModel::SetDate(int row, const QString& stored) {
    if (row < 0 || row >= int(m_view.size())) return;
    RowAt(row).SetDate(Written(stored));
    CellsChanged(row, ProfileListRow::Date);
}

void ProfileListModel::SetState(int row, const QString& profileStatus, const QVariant& profileQuality) {
    if (row < 0 || row >= int(m_view.size())) return;
    RowAt(row).SetState(Written(profileStatus), profileQuality);
    CellsChanged(row, ProfileListRow::State);
}

void ProfileListModel::SetLists(int row, const QString& subscribedLists) {
    if (row < 0 || row >= int(m_view.size())) return;
    Row& r = RowAt(row);
    Counted(r, -1);
    r.SetLists(Written(subscribedLists));
    Counted(r, 1);
    if (m_ranks.Made(ProfileTable::RankLists) || m_ranks.Making(ProfileTable::RankLists))
        m_ranks.Outdated({ProfileTable::RankLists});
    CellsChanged(row, ProfileListRow::Lists);
}

void ProfileListModel::CellsChanged(int row, int column) { Q_EMIT dataChanged(index(row, column), index(row, column)); }

QString ProfileListModel::Address(int row) const {
    return row >= 0 && row < int(m_view.size()) ? RowAt(row).Address() : QString();
}

QString ProfileListModel::CellText(int row, int column) const {
    if (row < 0 || row >= int(m_view.size())) return QString();
    return CellTextOf(RowAt(row), column);
}

QString ProfileListModel::CellTextOf(const Row& row, int column) const {
    switch (column) {
    case ProfileListRow::State: return RecordQueries::StateText(row.ProfileStatus(), row.ProfileQuality());
    case ProfileListRow::Address: return row.Address();
    case ProfileListRow::Name: return RecordQueries::NameText(row.FirstName(), row.LastName());
    case ProfileListRow::Date: return RecordQueries::ShortDateText(DateOf(row));
    case ProfileListRow::Lists: return RecordQueries::SubscriptionsText(row.SubscribedLists());
    default: return QString();
    }
}

QVariant ProfileListModel::CellTag(int row, int column) const {
    if (row < 0 || row >= int(m_view.size())) return QVariant();
    const Row& r = RowAt(row);
    if (column == ProfileListRow::State) return RecordQueries::StateTag(r.ProfileStatus(), r.ProfileQuality());
    if (column == ProfileListRow::Date) return DateOf(r);
    return QVariant();
}

QHash<QString, int> ProfileListModel::RowsOf(const QStringList& addresses) const {
    const QSet<QString> wanted(addresses.cbegin(), addresses.cend());
    QSet<quint32> keys;
    for (const QString& address : wanted) keys.insert(Row::AddressKeyOf(address));
    // The table in its own order, then the view, as RowOf: the view's pass looks up only
    // the rows the first one marked.
    std::vector<bool> marked(size_t(m_table.size()), false);
    QHash<qsizetype, QString> addressAt;
    for (qsizetype t = 0; t < m_table.size() && addressAt.size() < wanted.size(); ++t) {
        const Row& row = m_table[t];
        if (!keys.contains(row.AddressKey())) continue;
        if (QString address = row.Address(); wanted.contains(address)) {
            marked[size_t(t)] = true;
            addressAt.insert(t, std::move(address));
        }
    }
    QHash<QString, int> rows;
    for (size_t v = 0; v < m_view.size() && rows.size() < addressAt.size(); ++v)
        if (marked[size_t(m_view[v])]) rows.insert(addressAt.value(m_view[v]), int(v));
    return rows;
}

int ProfileListModel::RowOf(const QString& address) const {
    // The table in its own order, then the view: two passes through memory in sequence
    // instead of one that jumps (300,000 rows and more).
    int found = -1;
    const quint32 key = Row::AddressKeyOf(address);
    for (int t = 0; t < m_table.size() && found < 0; ++t)
        if (m_table[t].AddressIs(address, key)) found = t;
    if (found < 0) return -1;
    const auto at = std::find(m_view.cbegin(), m_view.cend(), found);
    return at == m_view.cend() ? -1 : int(at - m_view.cbegin());
}
