#include "pages/userprofiles/ProfileListModel.h"

#include "pages/userprofiles/ProfileListRow.h"
#include "platform/TextOrder.h"

#include <QCollatorSortKey>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {
constexpr int kTagRole = Qt::UserRole;  // the record lists' cell tag (pages/RecordPages.cpp)

// The state cell's sort value: the quality for "OK", -1 otherwise.
qint64 StateNumber(const RecordQueries::ListedProfile& p) {
    if (p.profileStatus != u"OK") return -1;
    return p.profileQuality.typeId() == QMetaType::LongLong ? p.profileQuality.toLongLong()
                                                             : p.profileQuality.toString().toLongLong();
}
}  // namespace

ProfileListModel::ProfileListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ProfileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProfileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ProfileListRow::ColumnCount;
}

QVariant ProfileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return QVariant();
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

void ProfileListModel::FreeAside(QVector<Row> rows) {
    // For a list of many thousand rows their freeing is a pause of its own, so a worker
    // frees them (no one else holds them; their texts are shared safely), once the event
    // loop runs again: a refresh reads its new rows first, and the two would take turns at
    // the allocator's lock.
    auto old = std::make_shared<QVector<Row>>(std::move(rows));
    QTimer::singleShot(0, [old]() mutable {
        (void)QtConcurrent::run([rows = std::move(old)]() mutable { rows.reset(); });
    });
}

bool ProfileListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) return false;
    ++m_changes;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    if (row == 0 && count == m_rows.size() && count >= kSortAsideFrom) {
        // A long list emptied (before a refresh fills it anew).
        FreeAside(std::exchange(m_rows, {}));
    } else
        m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

std::vector<int> ProfileListModel::Order(const QVector<Row>& rows, int column, Qt::SortOrder order) {
    const int n = int(rows.size());
    std::vector<int> permutation(n);
    std::iota(permutation.begin(), permutation.end(), 0);
    // Each row's value is read once; the comparisons only look them up.
    const auto sortBy = [&](auto less) {
        if (order == Qt::AscendingOrder)
            std::stable_sort(permutation.begin(), permutation.end(), less);
        else
            std::stable_sort(permutation.begin(), permutation.end(), [&less](int a, int b) { return less(b, a); });
    };
    switch (column) {
    case ProfileListRow::State: {
        std::vector<qint64> numbers(n);
        for (int i = 0; i < n; ++i) numbers[i] = StateNumber(rows[i]);
        sortBy([&numbers](int a, int b) { return numbers[a] < numbers[b]; });
        break;
    }
    case ProfileListRow::Date: {
        // A date-time as the number of its digits (YYYYMMDDhhmmss orders as the text does);
        // what is no date-time comes first, ordered by its text among its kind.
        std::vector<qint64> moments(n, -1);
        for (int i = 0; i < n; ++i) {
            const QString& date = rows[i].date;
            if (!ProfileListRow::IsSqlDateTime(date)) continue;
            qint64 moment = 0;
            for (const QChar c : date)
                if (c.isDigit()) moment = moment * 10 + (c.unicode() - u'0');
            moments[i] = moment;
        }
        sortBy([&rows, &moments](int a, int b) {
            if (moments[a] < 0 && moments[b] < 0) return rows[a].date < rows[b].date;
            return moments[a] < moments[b];
        });
        break;
    }
    default: {
        // In the user's order of letters (Ä beside A), letter case ignored: one sort key
        // per row, compared as bytes.
        const QCollator collator = TextOrder::Collator();
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (int i = 0; i < n; ++i) keys.push_back(collator.sortKey(CellTextOf(rows[i], column)));
        sortBy([&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
        break;
    }
    }
    return permutation;
}

void ProfileListModel::Permute(const std::vector<int>& permutation) {
    const int n = int(m_rows.size());
    ++m_changes;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(n);
    for (int i = 0; i < n; ++i) newRow[permutation[i]] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) after << createIndex(newRow[index.row()], index.column());
    changePersistentIndexList(before, after);
    QVector<Row> sorted;
    sorted.reserve(n);
    for (int i = 0; i < n; ++i) sorted.append(std::move(m_rows[permutation[i]]));
    m_rows = std::move(sorted);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ProfileListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ProfileListRow::ColumnCount || m_rows.size() < 2) return;
    Permute(Order(m_rows, column, order));
}

bool ProfileListModel::Before(const Row& a, const Row& b, int column, const QCollator& collator) {
    switch (column) {
    case ProfileListRow::State: return StateNumber(a) < StateNumber(b);
    case ProfileListRow::Date: {
        const auto moment = [](const QString& date) {
            if (!ProfileListRow::IsSqlDateTime(date)) return qint64(-1);
            qint64 value = 0;
            for (const QChar c : date)
                if (c.isDigit()) value = value * 10 + (c.unicode() - u'0');
            return value;
        };
        const qint64 ma = moment(a.date), mb = moment(b.date);
        if (ma < 0 && mb < 0) return a.date < b.date;
        return ma < mb;
    }
    default: return collator.compare(CellTextOf(a, column), CellTextOf(b, column)) < 0;
    }
}

int ProfileListModel::Place(int row, int column, Qt::SortOrder order) {
    const int n = int(m_rows.size());
    if (row < 0 || row >= n || column < 0 || column >= ProfileListRow::ColumnCount) return row;
    const QCollator collator = TextOrder::Collator();
    const Row& placed = m_rows[row];
    // Where a stable sort puts it: after the rows that order before it, and among equal
    // rows by its place before the sort. The other rows are in order; a binary search
    // over them needs a few comparisons only.
    const auto comesBefore = [&](int other) {
        const Row& r = m_rows[other];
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
    ++m_changes;
    // The selection follows the row.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
    m_rows.move(row, target);
    endMoveRows();
    return target;
}

void ProfileListModel::SortAside(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ProfileListRow::ColumnCount) return;
    if (m_rows.size() < kSortAsideFrom) {
        sort(column, order);
        Q_EMIT Sorted();
        return;
    }
    // The copy shares every text with the rows; the order is computed on it alone.
    const qint64 changes = ++m_changes;
    m_sortsAside++;
    auto* watcher = new QFutureWatcher<std::vector<int>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, changes, column, order] {
        watcher->deleteLater();
        --m_sortsAside;
        if (changes != m_changes) {
            // The rows changed meanwhile (or a later sort began): this order no longer fits.
            if (m_sortsAside == 0) SortAside(column, order);
            return;
        }
        Permute(watcher->future().result());
        Q_EMIT Sorted();
    });
    // The copy is let go on the worker before the order is handed back, so that the
    // permutation finds the rows with no second owner and moves them without a copy.
    watcher->setFuture(QtConcurrent::run([rows = m_rows, column, order]() mutable {
        std::vector<int> permutation = Order(rows, column, order);
        rows = {};
        return permutation;
    }));
}

void ProfileListModel::SetHeadings(const QStringList& headings) {
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ProfileListRow::ColumnCount - 1);
}

void ProfileListModel::Replace(QVector<RecordQueries::ListedProfile> rows) {
    ++m_changes;
    beginResetModel();
    if (m_rows.size() >= kSortAsideFrom) FreeAside(std::exchange(m_rows, {}));
    // Taken over as they came: no row is copied or made anew.
    m_rows = std::move(rows);
    endResetModel();
}

void ProfileListModel::SetRow(int row, const RecordQueries::ProfileRow& profile) {
    if (row < 0 || row >= m_rows.size()) return;
    ++m_changes;
    m_rows[row] = profile.stored;
    Q_EMIT dataChanged(index(row, 0), index(row, ProfileListRow::ColumnCount - 1));
}

int ProfileListModel::AppendRow(const RecordQueries::ProfileRow& profile) {
    ++m_changes;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(profile.stored);
    endInsertRows();
    return row;
}

void ProfileListModel::SetDate(int row, const QString& stored) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].date = stored;
    CellsChanged(row, ProfileListRow::Date);
}

void ProfileListModel::SetState(int row, const QString& profileStatus, const QVariant& profileQuality) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].profileStatus = profileStatus;
    m_rows[row].profileQuality = profileQuality;
    CellsChanged(row, ProfileListRow::State);
}

void ProfileListModel::SetLists(int row, const QString& subscribedLists) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].subscribedLists = subscribedLists;
    CellsChanged(row, ProfileListRow::Lists);
}

void ProfileListModel::CellsChanged(int row, int column) {
    ++m_changes;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

QString ProfileListModel::Address(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row].address : QString();
}

QString ProfileListModel::CellText(int row, int column) const {
    if (row < 0 || row >= m_rows.size()) return QString();
    return CellTextOf(m_rows[row], column);
}

QString ProfileListModel::CellTextOf(const Row& r, int column) {
    switch (column) {
    case ProfileListRow::State: return RecordQueries::StateText(r.profileStatus, r.profileQuality);
    case ProfileListRow::Address: return r.address;
    case ProfileListRow::Name: return RecordQueries::NameText(r.firstName, r.lastName);
    case ProfileListRow::Date: return RecordQueries::ShortDateText(r.date);
    case ProfileListRow::Lists: return RecordQueries::SubscriptionsText(r.subscribedLists);
    default: return QString();
    }
}

QVariant ProfileListModel::CellTag(int row, int column) const {
    if (row < 0 || row >= m_rows.size()) return QVariant();
    const Row& r = m_rows[row];
    if (column == ProfileListRow::State) return RecordQueries::StateTag(r.profileStatus, r.profileQuality);
    if (column == ProfileListRow::Date) return r.date;
    return QVariant();
}

int ProfileListModel::RowOf(const QString& address) const {
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].address == address) return row;
    return -1;
}
