#include "pages/userprofiles/ProfileListRanks.h"

#include "platform/MemoryAllocator.h"
#include "codecs/TextOrder.h"
#include "records/RecordQueries.h"

#include <QCollator>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

using ProfileListOrdering::MakeRanking;

ProfileListRanks::ProfileListRanks(QVector<Row>& table, QObject* context, std::function<int()> wanted,
                                   std::function<void()> arrived)
    : m_table(table), m_context(context), m_wanted(std::move(wanted)), m_arrived(std::move(arrived)) {}

void ProfileListRanks::RowsChanged() {
    ++m_layoutChanges;
    m_ranked = {};
    Drop();
}

void ProfileListRanks::RowsRemoved(const std::vector<int>& newIndex) {
    for (int c = 0; c < ProfileTable::RankedCount; ++c) {
        if (!m_ranked[size_t(c)]) continue;
        std::vector<int>& order = m_order[size_t(c)];
        size_t k = 0;
        for (const int t : order)
            if (newIndex[size_t(t)] >= 0) order[k++] = newIndex[size_t(t)];
        order.resize(k);
    }
    ++m_layoutChanges;  // a rank being made no longer fits the rows; the ranks made still do
    Drop();
}

void ProfileListRanks::Drop() {
    if (m_dropped) m_dropped->store(true, std::memory_order_relaxed);
}

void ProfileListRanks::Outdated(std::initializer_list<Column> columns) {
    for (Column c : columns) {
        m_ranked[c] = false;
        m_order[c] = {};
        ++m_textChanges[c];
        if (m_ranking[c]) Drop();
    }
    Later();
}

QString ProfileListRanks::TextOf(const Row& row, Column column) {
    switch (column) {
    case ProfileTable::RankName: return RecordQueries::NameText(row.FirstName(), row.LastName());
    case ProfileTable::RankLists: return RecordQueries::SubscriptionsText(row.SubscribedLists());
    default: return row.Address();
    }
}

void ProfileListRanks::Rerank(int tableRow, Column column, bool present) {
    if (!m_ranked[column]) {
        Outdated({column});
        return;
    }
    std::vector<int>& order = m_order[column];
    const auto rankOf = [this, column](int t) { return m_table[t].rank[column]; };
    Row& row = m_table[tableRow];
    if (present) {
        // Out of its old place, found among the rows of its old rank.
        auto at = std::lower_bound(order.begin(), order.end(), row.rank[column],
                                   [&rankOf](int t, qint32 rank) { return rankOf(t) < rank; });
        while (at != order.end() && *at != tableRow && rankOf(*at) == row.rank[column]) ++at;
        if (at == order.end() || *at != tableRow) {
            Outdated({column});
            return;
        }
        order.erase(at);
    }
    // Into its new one: after every row whose text orders before it or equals it.
    const QCollator collator = TextOrder::Collator();
    const QString text = TextOf(row, column);
    const auto after = std::upper_bound(order.begin(), order.end(), text, [&](const QString& t, int other) {
        return collator.compare(t, TextOf(m_table[other], column)) < 0;
    });
    const qint32 below = after == order.begin() ? 0 : rankOf(*(after - 1));
    qint32 rank = below;
    if (after == order.begin() || collator.compare(TextOf(m_table[*(after - 1)], column), text) != 0) {
        const qint32 above = after == order.end() ? ProfileTable::kRankSpan : rankOf(*after);
        if (above - below < 2) {  // no rank free between the two: the column is ranked anew
            Outdated({column});
            return;
        }
        rank = below + (above - below) / 2;
    }
    row.rank[column] = rank;
    order.insert(after, tableRow);
}

void ProfileListRanks::Later() {
    if (m_table.size() < kAsideFrom || m_queued) return;
    m_queued = true;
    QTimer::singleShot(0, m_context, [this] {
        m_queued = false;
        Make(false);
    });
}

void ProfileListRanks::Make(bool atOnce) {
    if (atOnce) {
        for (int c = 0; c < ProfileTable::RankedCount; ++c) {
            if (m_ranked[size_t(c)]) continue;
            Ranking ranking = MakeRanking(ProfileTable::RankInputOf(m_table, Column(c)));
            if (ranking.ranks.size() != size_t(m_table.size())) return;  // the program is ending
            for (int i = 0; i < m_table.size(); ++i) m_table[i].rank[size_t(c)] = ranking.ranks[size_t(i)];
            m_order[size_t(c)] = std::move(ranking.order);
            m_ranked[size_t(c)] = true;
        }
        return;
    }
    // Aside one column at a time: a column's sort keys take about as much memory as the rows
    // themselves. The arrival of one makes the next.
    if (std::any_of(m_ranking.cbegin(), m_ranking.cend(), [](bool running) { return running; })) return;
    const int wanted = m_wanted();
    int c = wanted >= 0 && !m_ranked[size_t(wanted)] ? wanted : -1;
    for (int other = 0; other < ProfileTable::RankedCount && c < 0; ++other)
        if (!m_ranked[size_t(other)]) c = other;
    if (c < 0) return;
    m_ranking[size_t(c)] = true;
    const quint64 layout = m_layoutChanges, texts = m_textChanges[size_t(c)];
    auto* watcher = new QFutureWatcher<Ranking>(m_context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, m_context, [this, watcher, c, layout, texts] {
        watcher->deleteLater();
        Arrived(c, layout, texts, watcher->future().takeResult());
    });
    m_dropped = std::make_shared<std::atomic<bool>>(false);
    // The column's texts are gathered on the worker from the table shared with it (as the
    // tally's are), which it lets go as soon as it has them.
    watcher->setFuture(QtConcurrent::run([rows = m_table, column = Column(c), dropped = m_dropped]() mutable {
        ProfileTable::RankInput input = ProfileTable::RankInputOf(std::exchange(rows, {}), column);
        input.dropped = std::move(dropped);
        Ranking ranking = MakeRanking(input);
        // The texts go here, before the ranks arrive: those of rows changed meanwhile are
        // freed aside, not by the window at the arrival.
        input = {};
        return ranking;
    }));
}

void ProfileListRanks::Arrived(int column, quint64 layout, quint64 texts, Ranking ranking) {
    m_ranking[size_t(column)] = false;
    m_dropped.reset();
    if (ProfileTable::RankingStopped()) return;
    if (layout == m_layoutChanges && texts == m_textChanges[size_t(column)] &&
        ranking.ranks.size() == size_t(m_table.size())) {
        for (int i = 0; i < m_table.size(); ++i) m_table[i].rank[size_t(column)] = ranking.ranks[size_t(i)];
        m_order[size_t(column)] = std::move(ranking.order);
        m_ranked[size_t(column)] = true;
        // What the worker made the ranks from (a sort key per row) is freed by now.
        if (std::all_of(m_ranked.cbegin(), m_ranked.cend(), [](bool made) { return made; }))
            MemoryAllocator::ReturnFreedPagesAside();
    }
    m_arrived();
    // The next column, or this one again when the rows changed meanwhile.
    if (m_table.size() >= kAsideFrom) Make(false);
}
