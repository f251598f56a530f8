#include "pages/userprofiles/ProfileListCatchUp.h"

#include "pages/userprofiles/ProfileListModel.h"

#include <QString>

#include <algorithm>
#include <utility>

void ProfileListCatchUp::Start(const Database::ChangeMark& seen) {
    m_seen = seen;
    m_caughtUpTo = seen.reported;
    m_kept.reset();
}

void ProfileListCatchUp::Stop() {
    m_seen = {};
    m_kept.reset();
}

bool ProfileListCatchUp::Holds(const Database::ChangeMark& now) const {
    return now.reported == m_caughtUpTo && DatabaseChangeMarks::OnlyReportedBetween(m_seen, now);
}

void ProfileListCatchUp::TakeReported(Database& db, qint64 toldFrom, qint64 toldTo, Reported& into) {
    bool overflowed = false;
    const QVector<Database::RowChange> changes = db.Marks().TakeRowChanges(&overflowed);
    m_caughtUpTo = db.Marks().ReportedRows();
    for (const Database::RowChange& change : changes) {
        if (toldFrom >= 0 && change.sequence >= toldFrom && (toldTo < 0 || change.sequence < toldTo)) continue;
        into.rowids.push_back(change.rowid);
        if (change.kind == Database::RowChange::Inserted) into.inserted.push_back(change.rowid);
    }
    into.overflowed = into.overflowed || overflowed;
}

void ProfileListCatchUp::CatchUp(Database& db, qint64 toldFrom, qint64 toldTo) {
    if (m_kept) {
        // While a follow is under way, the rows the page put in itself are read again too:
        // the rows read aside may hold them as they were before.
        TakeReported(db, -1, toldTo, *m_kept);
        return;
    }
    Reported reported;
    TakeReported(db, toldFrom, toldTo, reported);
    ReadAgain(db, std::move(reported));
}

void ProfileListCatchUp::ReadAgainFrom(Database& db, qint64 reported) {
    Reported since;
    TakeReported(db, 0, reported, since);
    ReadAgain(db, std::move(since), true);
}

ProfileListCatchUp::Reported ProfileListCatchUp::EndKeeping(Database& db) {
    Reported kept = m_kept ? std::move(*m_kept) : Reported{};
    m_kept.reset();
    TakeReported(db, -1, -1, kept);
    return kept;
}

void ProfileListCatchUp::ReadAgain(Database& db, Reported reported, bool evenIfStale) {
    if (!m_model.m_every || (!m_seen.IsValid() && !evenIfStale)) return;  // nothing held to keep current
    std::vector<qint64>& rowids = reported.rowids;
    for (std::vector<qint64>* list : {&rowids, &reported.inserted}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // Rows are read again only for a copy that the file's counters still allow to be current
    // (once it is not, it stays so: nothing read again would make it current), unless they
    // are to be shown as they are stored whatever the rest holds.
    if (reported.overflowed || qsizetype(rowids.size()) > kAtMost) {
        m_seen = {};
        return;
    }
    if (!DatabaseChangeMarks::OnlyReportedBetween(m_seen, db.Marks().Now())) {
        m_seen = {};
        if (!evenIfStale) return;
    }
    if (rowids.empty()) return;
    QVector<Row> stored;
    QString error;
    if (!ProfileTable::LoadRowsOf(db, rowids, stored, &error)) {
        m_seen = {};
        return;
    }
    TakeIn(rowids, reported.inserted, std::move(stored));
}

void ProfileListCatchUp::TakeIn(const std::vector<qint64>& rowids, const std::vector<qint64>& inserted,
                                QVector<Row> stored) {
    const QVector<Row>& table = m_model.m_table;
    const qint64 lastHeld = table.isEmpty() ? 0 : table.constLast().Rowid();
    std::vector<char> gone(size_t(table.size()), 0);
    bool anyGone = false, anyRenewed = false;
    QVector<Row> joined;
    qsizetype next = 0;
    std::array<bool, ProfileTable::RankedCount> outdated{};
    const auto rankAnew = [&] {
        for (int c = 0; c < ProfileTable::RankedCount; ++c)
            if (outdated[size_t(c)]) m_model.m_ranks.Outdated({ProfileTable::RankedColumn(c)});
    };
    const bool eachRanked = rowids.size() < kRerankEachBelow;
    for (const qint64 rowid : rowids) {
        const bool isStored = next < stored.size() && stored[next].Rowid() == rowid;
        const auto at = std::lower_bound(table.cbegin(), table.cend(), rowid,
                                         [](const Row& r, qint64 id) { return r.Rowid() < id; });
        const bool held = at != table.cend() && at->Rowid() == rowid;
        if (isStored && held) {
            Renew(int(at - table.cbegin()), std::move(stored[next]), eachRanked ? nullptr : &outdated);
            anyRenewed = true;
        } else if (isStored) {
            // A new profile has the highest rowid; a row that took another rowid (its old one
            // left unreported) or one that would stand between the held rows is not followed.
            if (rowid <= lastHeld || !std::binary_search(inserted.cbegin(), inserted.cend(), rowid)) {
                m_seen = {};
                rankAnew();
                // The rows renewed so far show their stored values already.
                if (anyRenewed) m_model.RowsRenewed();
                return;
            }
            joined.append(std::move(stored[next]));
        } else if (held) {
            gone[size_t(at - table.cbegin())] = 1;
            anyGone = true;
        }
        if (isStored) ++next;
    }
    rankAnew();
    if (anyRenewed) m_model.RowsRenewed();
    if (anyGone) m_model.RemoveGone(gone);
    if (!joined.isEmpty()) m_model.Join(std::move(joined));
}

void ProfileListCatchUp::Renew(int tableRow, Row&& stored, std::array<bool, ProfileTable::RankedCount>* outdated) {
    Row& row = m_model.m_table[tableRow];
    constexpr std::array<ProfileTable::RankedColumn, ProfileTable::RankedCount> kRanked = {
        ProfileTable::RankAddress, ProfileTable::RankName, ProfileTable::RankLists};
    // The stored values a ranked text is made of, compared instead of the texts: making the
    // lists' text of every row a catch-up renews (a list renamed over thousands of members)
    // held the window for a third of a second.
    const auto valuesOf = [](const Row& r, ProfileTable::RankedColumn c) {
        switch (c) {
        case ProfileTable::RankName: return std::array<QString, 2>{r.FirstName(), r.LastName()};
        case ProfileTable::RankLists: return std::array<QString, 2>{r.SubscribedLists(), QString()};
        default: return std::array<QString, 2>{r.Address(), QString()};
        }
    };
    std::array<std::array<QString, 2>, ProfileTable::RankedCount> before;
    for (const ProfileTable::RankedColumn c : kRanked) before[c] = valuesOf(row, c);
    m_model.Counted(row, -1);
    row.TakeValues(std::move(stored));
    m_model.Counted(row, 1);
    // Only a column whose values changed is ranked again (a quality leaves every rank).
    ProfileListRanks& ranks = m_model.m_ranks;
    for (const ProfileTable::RankedColumn c : kRanked) {
        if (valuesOf(row, c) == before[c]) continue;
        if (outdated) (*outdated)[c] = true;
        else if (ranks.Made(c)) ranks.Rerank(tableRow, c, true);
        else ranks.Outdated({c});
    }
}
