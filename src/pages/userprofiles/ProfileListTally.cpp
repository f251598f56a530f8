#include "pages/userprofiles/ProfileListTally.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>
#include <vector>

void ProfileListTally::Begin(const QVector<ProfileTable::Row>& table, bool every, bool aside, QObject* context) {
    m_tally = {};
    m_tallied = false;
    m_tallying = false;
    ++m_round;
    if (!every) return;
    if (!aside) {
        if (std::optional<ProfileTable::MemberTally> tally = ProfileTable::MemberTally::Over(ProfileTable::TextsOf(table))) {
            m_tally = std::move(*tally);
            m_tallied = true;
        }
        return;
    }
    // Every row's subscriptions are read: a few hundred milliseconds at a million profiles,
    // which the window does not wait for. Even gathering the rows' texts (shared, never
    // copied) touches every row, so the worker gathers them from the table shared with it,
    // as a follow's worker reads it, and lets the table go as soon as it has them.
    m_tallying = true;
    auto* watcher = new QFutureWatcher<std::optional<ProfileTable::MemberTally>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [this, watcher, round = m_round] {
        watcher->deleteLater();
        std::optional<ProfileTable::MemberTally> tally = watcher->future().takeResult();
        if (round != m_round || !tally) return;
        // What changed since the tally began was counted meanwhile.
        tally->Add(m_tally);
        m_tally = std::move(*tally);
        m_tallying = false;
        m_tallied = true;
    });
    watcher->setFuture(QtConcurrent::run([rows = table]() mutable {
        std::vector<ProfileTable::RowTexts> texts = ProfileTable::TextsOf(std::exchange(rows, {}));
        std::optional<ProfileTable::MemberTally> tally = ProfileTable::MemberTally::Over(texts);
        texts = {};  // (the texts of rows changed meanwhile are freed here, not by the window)
        return tally;
    }));
}

void ProfileListTally::Counted(const ProfileTable::Row& row, qint64 sign) {
    if (m_tallied || m_tallying) m_tally.Add(row.Texts(), sign);
}

std::optional<RecordQueries::MemberCounts> ProfileListTally::Of(const QString& label) const {
    if (!m_tallied) return std::nullopt;
    return m_tally.Of(label);
}
