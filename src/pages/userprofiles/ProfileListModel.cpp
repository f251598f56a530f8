#include "pages/userprofiles/ProfileListModel.h"

#include "pages/userprofiles/ProfileListRow.h"
#include "platform/TextOrder.h"

#include <QCollatorSortKey>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>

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

bool ProfileListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) return false;
    ++m_changes;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    if (row == 0 && count == m_rows.size() && count >= kSortAsideFrom) {
        // A long list emptied (a refresh) frees its rows on a worker thread, as Replace does.
        (void)QtConcurrent::run([old = std::move(m_rows)]() mutable { old = {}; });
        m_rows = {};
    } else {
        m_rows.remove(row, count);
    }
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
        for (int i = 0; i < n; ++i) numbers[i] = StateNumber(rows[i].profile);
        sortBy([&numbers](int a, int b) { return numbers[a] < numbers[b]; });
        break;
    }
    case ProfileListRow::Date: {
        // A date-time as the number of its digits (YYYYMMDDhhmmss orders as the text does);
        // what is no date-time comes first, ordered by its text among its kind.
        std::vector<qint64> moments(n, -1);
        for (int i = 0; i < n; ++i) {
            const QString& date = rows[i].profile.date;
            if (!ProfileListRow::IsSqlDateTime(date)) continue;
            qint64 moment = 0;
            for (const QChar c : date)
                if (c.isDigit()) moment = moment * 10 + (c.unicode() - u'0');
            moments[i] = moment;
        }
        sortBy([&rows, &moments](int a, int b) {
            if (moments[a] < 0 && moments[b] < 0) return rows[a].profile.date < rows[b].profile.date;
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
    case ProfileListRow::State: return StateNumber(a.profile) < StateNumber(b.profile);
    case ProfileListRow::Date: {
        const auto moment = [](const QString& date) {
            if (!ProfileListRow::IsSqlDateTime(date)) return qint64(-1);
            qint64 value = 0;
            for (const QChar c : date)
                if (c.isDigit()) value = value * 10 + (c.unicode() - u'0');
            return value;
        };
        const qint64 ma = moment(a.profile.date), mb = moment(b.profile.date);
        if (ma < 0 && mb < 0) return a.profile.date < b.profile.date;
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
    watcher->setFuture(QtConcurrent::run([rows = m_rows, column, order] { return Order(rows, column, order); }));
}

void ProfileListModel::SetHeadings(const QStringList& headings) {
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ProfileListRow::ColumnCount - 1);
}

void ProfileListModel::Replace(QVector<RecordQueries::ListedProfile> rows) {
    ++m_changes;
    beginResetModel();
    // The rows that go are freed on a worker thread: for a list of many thousand that is a
    // pause of its own (no one else holds them; their texts are shared safely).
    if (m_rows.size() >= kSortAsideFrom) {
        (void)QtConcurrent::run([old = std::move(m_rows)]() mutable { old = {}; });
        m_rows = {};
    }
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (RecordQueries::ListedProfile& profile : rows) m_rows.append(Row{std::move(profile), QString(), false});
    endResetModel();
}

ProfileListModel::Row ProfileListModel::FromBuilt(const RecordQueries::ProfileRow& built) {
    Row row;
    row.profile.address = built.address;
    row.profile.lastName = built.name;  // the whole name cell as built
    // The builder tags an "OK" row with its quality text and every other with -1.
    if (built.stateTag.typeId() == QMetaType::QString) {
        row.profile.profileStatus = QStringLiteral("OK");
        row.profile.profileQuality = built.stateTag;
    } else {
        row.profile.profileStatus = built.stateText;
    }
    row.profile.date = built.updateDate;
    row.listsText = built.subscriptions;
    row.listsBuilt = true;
    return row;
}

void ProfileListModel::SetRow(int row, const RecordQueries::ProfileRow& profile) {
    if (row < 0 || row >= m_rows.size()) return;
    ++m_changes;
    m_rows[row] = FromBuilt(profile);
    Q_EMIT dataChanged(index(row, 0), index(row, ProfileListRow::ColumnCount - 1));
}

int ProfileListModel::AppendRow(const RecordQueries::ProfileRow& profile) {
    ++m_changes;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(FromBuilt(profile));
    endInsertRows();
    return row;
}

void ProfileListModel::SetDate(int row, const QString& stored) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].profile.date = stored;
    CellsChanged(row, ProfileListRow::Date);
}

void ProfileListModel::SetState(int row, const QString& profileStatus, const QVariant& profileQuality) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].profile.profileStatus = profileStatus;
    m_rows[row].profile.profileQuality = profileQuality;
    CellsChanged(row, ProfileListRow::State);
}

void ProfileListModel::SetLists(int row, const QString& subscribedLists) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].profile.subscribedLists = subscribedLists;
    m_rows[row].listsText.clear();
    m_rows[row].listsBuilt = false;
    CellsChanged(row, ProfileListRow::Lists);
}

void ProfileListModel::CellsChanged(int row, int column) {
    ++m_changes;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

QString ProfileListModel::Address(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row].profile.address : QString();
}

QString ProfileListModel::CellText(int row, int column) const {
    if (row < 0 || row >= m_rows.size()) return QString();
    return CellTextOf(m_rows[row], column);
}

QString ProfileListModel::CellTextOf(const Row& r, int column) {
    switch (column) {
    case ProfileListRow::State: return RecordQueries::StateText(r.profile.profileStatus, r.profile.profileQuality);
    case ProfileListRow::Address: return r.profile.address;
    case ProfileListRow::Name: return RecordQueries::NameText(r.profile.firstName, r.profile.lastName);
    case ProfileListRow::Date: return RecordQueries::ShortDateText(r.profile.date);
    case ProfileListRow::Lists:
        return r.listsBuilt ? r.listsText : RecordQueries::SubscriptionsText(r.profile.subscribedLists);
    default: return QString();
    }
}

QVariant ProfileListModel::CellTag(int row, int column) const {
    if (row < 0 || row >= m_rows.size()) return QVariant();
    const Row& r = m_rows[row];
    if (column == ProfileListRow::State) return RecordQueries::StateTag(r.profile.profileStatus, r.profile.profileQuality);
    if (column == ProfileListRow::Date) return r.profile.date;
    return QVariant();
}

int ProfileListModel::RowOf(const QString& address) const {
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].profile.address == address) return row;
    return -1;
}
