#include "pages/userprofiles/ProfileListFollowing.h"

#include "pages/userprofiles/ProfileListCatchUp.h"
#include "pages/userprofiles/ProfileListModel.h"

#include <algorithm>
#include <utility>
#include <vector>

void ProfileListFollowing::Start(const ProfileChangeLog::Position& logFrom, const Database::ChangeMark& seen) {
    m_logFrom = logFrom;
    m_logMark = seen;
    m_underWay.reset();
}

bool ProfileListFollowing::Needs(const Database::ChangeMark& now) const {
    return m_model.m_every && !m_underWay && !DatabaseChangeMarks::OnlyReportedBetween(m_catchUp.Seen(), now);
}

quint64 ProfileListFollowing::Begin(const Database::ChangeMark& now, QVector<ProfileTable::Row>& held,
                                    ProfileChangeLog::Position* logFrom) {
    m_underWay = Begun{++m_follows, now};
    m_catchUp.Keep();
    m_catchUp.Lose();  // not current until what the worker finds is in
    held = m_model.m_table;
    // The record of the file's changes tells what changed since its position only for the
    // same opening of the file, and only if nothing this connection wrote was rolled back
    // since: the held rows may hold such a write (read again as it was reported), which
    // the rollback took out of the record with the rows.
    if (logFrom)
        *logFrom = m_logMark.opening == now.opening && m_logMark.rollbacks == now.rollbacks ? m_logFrom
                                                                                             : ProfileChangeLog::Position{};
    return m_follows;
}

ProfileListFollowing::Followed ProfileListFollowing::Follow(Database& db, quint64 follow,
                                                            std::optional<ProfileTable::Changes> changes) {
    if (!m_underWay || m_underWay->number != follow || !m_model.m_every) return Followed::Dropped;
    const Database::ChangeMark from = m_underWay->from;
    m_underWay.reset();
    ProfileListCatchUp::Reported kept = m_catchUp.EndKeeping(db);
    if (!changes) return Followed::Stale;
    if (changes->tooMany) return Followed::ReadAnew;
    std::vector<qint64>& again = kept.rowids;
    std::sort(again.begin(), again.end());
    again.erase(std::unique(again.begin(), again.end()), again.end());
    // What the worker read is the file as it was from the follow's mark on: the table holds
    // it once the rows are in. The rows this connection changed since then are read again
    // instead (the page may have put them in or taken them out itself): what the worker
    // found of them is left out.
    std::vector<qint64> rowids, inserted;
    QVector<ProfileTable::Row> stored;
    qsizetype next = 0;
    for (const qint64 rowid : changes->rowids) {
        const bool isStored = next < changes->stored.size() && changes->stored[next].Rowid() == rowid;
        const bool came = std::binary_search(changes->inserted.cbegin(), changes->inserted.cend(), rowid);
        if (std::binary_search(again.cbegin(), again.cend(), rowid)) {
            if (came) kept.inserted.push_back(rowid);
        } else {
            rowids.push_back(rowid);
            if (came) inserted.push_back(rowid);
            if (isStored) stored.append(std::move(changes->stored[next]));
        }
        if (isStored) ++next;
    }
    const ProfileChangeLog::Position logAt = changes->logAt;
    changes.reset();
    m_catchUp.CurrentFrom(from);
    if (!rowids.empty()) {
        m_catchUp.TakeIn(rowids, inserted, std::move(stored));
        if (!m_catchUp.Current()) {
            // A row left out: the record's later position would not list it again.
            m_logFrom = {};
            return Followed::ReadAnew;
        }
    }
    m_logFrom = logAt;
    m_logMark = from;
    // They are shown as stored now also when something else leaves the table stale (another
    // commit meanwhile): the worker's rows of them may be older than the page's own write.
    m_catchUp.ReadAgain(db, std::move(kept), true);
    return m_catchUp.Current() ? Followed::Current : Followed::Stale;
}
