#include "pages/userprofiles/ProfileListOrdering.h"

#include "pages/userprofiles/ProfileListRow.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace ProfileListOrdering {
namespace {
// The stable order of positions 0..n-1 by key, ascending or descending (equal keys keep
// their order either way).
template <typename Key>
std::vector<int> StableOrder(int n, const Key& key, Qt::SortOrder order) {
    std::vector<int> permutation(static_cast<size_t>(n));
    std::iota(permutation.begin(), permutation.end(), 0);
    if (order == Qt::AscendingOrder)
        std::stable_sort(permutation.begin(), permutation.end(), [&](int a, int b) { return key(a) < key(b); });
    else
        std::stable_sort(permutation.begin(), permutation.end(), [&](int a, int b) { return key(b) < key(a); });
    return permutation;
}

// The same for ranks: rank and position in one number, sorted as numbers (no two equal).
std::vector<int> RankOrder(const std::vector<qint32>& ranks, Qt::SortOrder order) {
    const size_t n = ranks.size();
    std::vector<quint64> keys(n);
    for (size_t i = 0; i < n; ++i) {
        const quint64 rank = quint32(order == Qt::AscendingOrder ? ranks[i] : std::numeric_limits<qint32>::max() - ranks[i]);
        keys[i] = rank << 32 | quint64(i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> permutation(n);
    for (size_t i = 0; i < n; ++i) permutation[i] = int(keys[i] & 0xFFFFFFFFu);
    return permutation;
}
}  // namespace

int RankedOf(int column) {
    switch (column) {
    case ProfileListRow::Address: return ProfileTable::RankAddress;
    case ProfileListRow::Name: return ProfileTable::RankName;
    case ProfileListRow::Lists: return ProfileTable::RankLists;
    default: return -1;
    }
}

std::optional<Arrangement> Arranged(const SortKeys& keys, const std::atomic<bool>* dropped) {
    const auto isDropped = [dropped] { return dropped && dropped->load(std::memory_order_relaxed); };
    std::vector<qint64> tableKeys = keys.keys;
    if (!keys.undated.empty()) {
        // What is no date-time comes first, ordered by its text among its kind: each such
        // row's key is the place of its text among theirs (equal texts, equal keys), below
        // every moment.
        std::vector<int> byText(keys.undated.size());
        std::iota(byText.begin(), byText.end(), 0);
        std::sort(byText.begin(), byText.end(),
                  [&](int a, int b) { return keys.undated[size_t(a)].second < keys.undated[size_t(b)].second; });
        const qint64 count = qint64(byText.size());
        qint64 place = 0;
        for (size_t i = 0; i < byText.size(); ++i) {
            if (i > 0 && keys.undated[size_t(byText[i - 1])].second != keys.undated[size_t(byText[i])].second) ++place;
            tableKeys[size_t(keys.undated[size_t(byText[i])].first)] = place - count;
        }
    }
    if (isDropped()) return std::nullopt;
    const int n = int(keys.view.size());
    std::vector<int> permutation;
    if (RankedOf(keys.column) >= 0) {
        std::vector<qint32> ranks(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ranks[size_t(i)] = qint32(tableKeys[size_t(keys.view[size_t(i)])]);
        permutation = RankOrder(ranks, keys.order);
    } else {
        std::vector<qint64> shown(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) shown[size_t(i)] = tableKeys[size_t(keys.view[size_t(i)])];
        tableKeys = {};
        permutation = StableOrder(n, [&shown](int i) { return shown[size_t(i)]; }, keys.order);
    }
    if (isDropped()) return std::nullopt;
    Arrangement arrangement{std::vector<int>(size_t(n)), std::vector<int>(size_t(n))};
    for (int i = 0; i < n; ++i) {
        const int from = permutation[size_t(i)];
        arrangement.view[size_t(i)] = keys.view[size_t(from)];
        arrangement.rowOf[size_t(from)] = i;
    }
    return arrangement;
}

Ranking MakeRanking(const ProfileTable::RankInput& input) {
    Ranking ranking;
    ranking.ranks = ProfileTable::Ranks(input);
    ranking.order = RankOrder(ranking.ranks, Qt::AscendingOrder);
    return ranking;
}
}  // namespace ProfileListOrdering
