#include "sending/SettleRun.h"

#include "storage/ArchiveNotSent.h"
#include "storage/ArchiveRecipientNotes.h"
#include "storage/InterruptedSends.h"

#include "profilewrites/ProfileWrites.h"
#include "database/AsideRead.h"
#include "database/Database.h"
#include "database/WorkerEnds.h"
#include "platform/DateTimes.h"
#include "sending/QualityMarks.h"
#include "settings/AppState.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "storage/SendJournalCheckpoints.h"

#include <algorithm>
#include <utility>
#include <optional>

namespace {
// Rows of one step: each of these pieces takes a few milliseconds.
constexpr int kJournalRowsPerStep = 1000;
constexpr int kCouponsPerStep = 2000;
// A server's reply is a longer row than a coupon's: a step stores a quarter as many.
constexpr int kRepliesPerCoupon = 4;
constexpr int kPositionsDeletedPerStep = 5000;
constexpr int kQualityChangesPerStep = 1000;
// How often the quality changes are tried in all when their transaction fails (a write
// the disk refused once): after that they are given up, and the row settled all the same.
constexpr int kQualityTries = 3;

// The entries of a recipient list text ("a|b|"), empty entries dropped.
QStringList Entries(const QString& list) {
    QStringList out;
    for (const QString& entry : list.split(u'|'))
        if (!entry.isEmpty()) out << entry;
    return out;
}

QString Joined(const QStringList& entries) {
    QString text;
    for (const QString& entry : entries) text += entry + u'|';
    return text;
}

}  // namespace

SettleRun::SettleRun(QString mailing, SettleAfter after) : m_mailing(std::move(mailing)), m_after(after) {}

SendJournal::SettleResult SettleRun::RunToEnd() {
    while (Step()) WaitAside();
    return m_result;
}

bool SettleRun::Step() {
    switch (m_phase) {
    case Phase::ReadJournal: return ReadJournal();
    case Phase::Quality: return ApplyQuality();
    case Phase::ReadRow: return ReadRow();
    case Phase::Coupons: return StoreCoupons();
    case Phase::WriteRow: return WriteRow();
    case Phase::EmptyJournal: return EmptyJournal();
    case Phase::Done: return false;
    }
    return false;
}

bool SettleRun::Fail(const QString& what, bool journal) {
    SendJournal::LogError(what, journal ? SendJournal::Connection() : App().DBMailArchive);
    if (m_commit) m_commit->Rollback();
    m_commit.reset();
    m_result.ok = false;
    m_phase = Phase::Done;
    return false;
}

namespace {
// A piece of a commit's ending (the step rests while its worker waits for the disk):
// nothing while it works, else whether it committed (then the transaction is gone).
std::optional<bool> EndPiece(std::unique_ptr<AsideSyncedTransaction>& commit) {
    switch (commit->EndPiece()) {
    case AsideSyncedTransaction::State::Working:
        return std::nullopt;
    case AsideSyncedTransaction::State::Committed:
        commit.reset();
        return true;
    case AsideSyncedTransaction::State::Failed:
        break;
    }
    return false;
}
}  // namespace

bool SettleRun::StepCommit(const QString& failure, Phase next) {
    const std::optional<bool> committed = EndPiece(m_commit);
    if (!committed) return true;
    if (!*committed) return Fail(failure, false);
    m_phase = next;
    return true;
}

bool SettleRun::ReadJournal() {
    Database& journal = SendJournal::Connection();
    bool ok = journal.IsOpen();
    if (ok && m_lastPosition < 0 && m_outcomes.isEmpty()) m_run = SendJournal::RunOf(m_mailing, &ok);
    if (ok && m_highestPosition < 0)
        m_highestPosition =
            journal.SelectValue(QStringLiteral("SELECT max(Position) FROM Journal WHERE Mailing = ?"), {m_mailing}, &ok)
                .toLongLong();
    // A step reads a stretch of positions, not a number of reached rows: the rows a stopped
    // send never reached (state 0) would otherwise be stepped over all at once by one read.
    const qint64 upTo = m_lastPosition + kJournalRowsPerStep;
    const auto rows = ok ? journal.Select(QStringLiteral("SELECT Position, Address, State, Coupon, Reply FROM Journal "
                                                         "WHERE Mailing = ? AND Position > ? AND Position <= ? "
                                                         "AND State <> 0 ORDER BY Position"),
                                          {m_mailing, m_lastPosition, upTo}, &ok)
                         : QVector<DatabaseRow>();
    if (!ok) return Fail(QStringLiteral("The journal of mailing %1 could not be read").arg(m_mailing), true);
    // Addresses are compared ignoring letter case, as the resume list was de-duplicated;
    // each outcome's lower-case form is made once.
    for (const DatabaseRow& row : rows) {
        m_lastPosition = row.Value(0).toLongLong();
        Outcome outcome;
        outcome.position = m_lastPosition;
        outcome.address = row.Value(1).toString();
        outcome.lower = outcome.address.toLower();
        outcome.delivered = row.Value(2).toInt() == SendJournal::Delivered;
        if (outcome.delivered) {
            outcome.coupon = row.Value(3).toString();
            m_anyCoupon = m_anyCoupon || !outcome.coupon.isEmpty();
            m_delivered.insert(outcome.lower);
        } else {
            outcome.reply = row.Value(4).toString();
            m_anyReply = m_anyReply || !outcome.reply.isEmpty();
        }
        m_reached.insert(outcome.lower);
        m_outcomes.append(std::move(outcome));
    }
    m_lastPosition = upTo;
    if (upTo < m_highestPosition) return true;
    m_phase = Phase::Quality;
    return true;
}

bool SettleRun::SkipProfiles(const QString& failure) {
    // The row and the journal are settled all the same: a quality change lost is the
    // lesser harm than a row whose delivered recipients would be sent to again.
    SendJournal::LogError(failure, App().DBUserProfiles);
    if (m_profiles) m_profiles->Rollback();
    m_profiles.reset();
    m_phase = Phase::ReadRow;
    return true;
}

bool SettleRun::QualitiesFailed(const QString& failure) {
    // Rolled back whole (by the engine, by its owner, or for another statement), or, when
    // only the folder's sync after its commit failed, committed with its marks: the
    // changes are looked for again from the marks, so that none is applied twice.
    (void)m_profiles->FailWhole();
    const QString why = m_profiles->Failure();
    m_profiles.reset();
    const bool again = ++m_qualityFailures < kQualityTries;
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("SendJournal: ") + failure + QStringLiteral(": ") + why +
                                              (again ? QStringLiteral("; they are applied again.") : QStringLiteral(".")));
    if (!again) {
        // The row and the journal are settled all the same (as SkipProfiles says).
        m_phase = Phase::ReadRow;
        return true;
    }
    m_unapplied.clear();
    m_nextUnapplied = -1;
    m_qualitiesRolledBack = false;
    m_qualitiesEnding = false;
    return true;
}

bool SettleRun::StepProfilesCommit(const QString& failure) {
    m_qualitiesEnding = true;
    const std::optional<bool> committed = EndPiece(m_profiles);
    if (!committed) return true;
    if (!*committed) return QualitiesFailed(failure);
    if (m_nextUnapplied >= m_unapplied.size()) m_phase = Phase::ReadRow;
    return true;
}

bool SettleRun::ApplyQuality() {
    const QString failure = QStringLiteral("The quality changes of mailing %1 could not be applied").arg(m_mailing);
    Database& profiles = App().DBUserProfiles;
    if (m_nextUnapplied < 0) {
        m_nextUnapplied = 0;
        // Rows of a journal that names no run (an older version's) have had some of their
        // changes applied, and which is unknown: none is applied rather than one twice.
        if (m_run.isEmpty() || m_outcomes.isEmpty()) {
            m_phase = Phase::ReadRow;
            return true;
        }
        if (!profiles.IsOpen()) return SkipProfiles(failure);
        const std::optional<QVector<QualityMarks::Range>> marked = QualityMarks::Read(profiles, m_mailing, m_run);
        if (!marked) return SkipProfiles(failure);
        for (qsizetype i = 0; i < m_outcomes.size(); ++i)
            if (!QualityMarks::Covers(*marked, m_outcomes.at(i).position)) m_unapplied.append(i);
        if (m_unapplied.isEmpty()) {
            m_phase = Phase::ReadRow;
            return true;
        }
        // In address order the changes walk the profiles' pages from one end to the other.
        std::sort(m_unapplied.begin(), m_unapplied.end(), [this](qsizetype a, qsizetype b) {
            return m_outcomes.at(a).address < m_outcomes.at(b).address;
        });
        return BeginQualities() || SkipProfiles(failure);
    }
    // After a commit of a part, the other changes go into a transaction of their own.
    if (!m_profiles && !BeginQualities()) return SkipProfiles(failure);
    if (m_profiles->Continue() == AsideSyncedTransaction::Standing::RolledBack) {
        // Another write needed the profiles before the transaction's commit began, and it
        // was rolled back without a wait for the disk, with the marks of its changes not
        // yet written: its changes are written again, in a transaction of their own.
        m_nextUnapplied = m_qualitiesFrom;
        m_qualitiesRolledBack = true;
        if (!BeginQualities()) return SkipProfiles(failure);
    }
    if (!m_qualitiesEnding && m_nextUnapplied < m_unapplied.size()) {
        // Another write needed the profiles meanwhile, and the transaction committed the
        // changes written so far with their marks: the rest goes into one of its own.
        switch (m_profiles->ContinueWay()) {
        case AsideSyncedTransaction::Way::Write:
            break;
        case AsideSyncedTransaction::Way::Rest:
            // A worker has the connection (the settling hands none a flush): the step rests.
            return true;
        case AsideSyncedTransaction::Way::Anew:
            if (!BeginQualities()) return SkipProfiles(failure);
            break;
        case AsideSyncedTransaction::Way::Again:  // (written again above)
        case AsideSyncedTransaction::Way::Fail:
            // Rolled back with the marks of its changes (or ended by the engine after a
            // failed write): its changes go again.
            return QualitiesFailed(failure);
        }
        bool written = true;
        {
            const AsideSyncedTransaction::OwnWrites own(*m_profiles);
            const qsizetype end = std::min(m_unapplied.size(), m_nextUnapplied + kQualityChangesPerStep);
            for (; written && m_nextUnapplied < end; ++m_nextUnapplied) {
                const Outcome& outcome = m_outcomes.at(m_unapplied.at(m_nextUnapplied));
                // An address without a profile (deleted meanwhile) has nothing to change; a
                // write the engine refused fails the transaction whole.
                written = ProfileWrites::AdjustQuality(
                              profiles, outcome.address,
                              SendJournal::QualityChange(outcome.delivered ? SendJournal::Delivered
                                                                           : SendJournal::Refused)) ||
                          !profiles.Error();
            }
        }
        if (!written) return QualitiesFailed(failure);
        // The commit follows in steps of its own, once every change is written. A
        // transaction that a write could not roll back begins its commit in the step that
        // writes it, so that no statement of the window meets it open (it would have to
        // commit it first, waiting for the disk); the rest go into one of their own.
        if (m_qualitiesRedoable) return true;
    }
    return StepProfilesCommit(failure);
}

bool SettleRun::BeginQualities() {
    m_profiles = std::make_unique<AsideSyncedTransaction>(App().DBUserProfiles);
    if (!m_profiles->Begin()) return false;
    m_qualitiesFrom = m_nextUnapplied;
    m_qualitiesEnding = false;
    // A write beside it rolls it back (it waits for no disk), and its changes are
    // written again, a step's share in a transaction that a write beside it cannot roll
    // back, so that writes beside the settling never keep it from its end.
    m_qualitiesRedoable = !std::exchange(m_qualitiesRolledBack, false);
    if (m_qualitiesRedoable) m_profiles->SetRedoable();
    // The changes written go in with their marks as the transaction ends, also when
    // another write makes it end early; so do the removal of the marks of runs whose rows
    // are gone.
    m_profiles->SetLastWrites([this, from = m_nextUnapplied] {
        Database& profiles = App().DBUserProfiles;
        QVector<qint64> positions;
        positions.reserve(m_nextUnapplied - from);
        for (qsizetype i = from; i < m_nextUnapplied; ++i) positions.append(m_outcomes.at(m_unapplied.at(i)).position);
        bool read = false;
        const QHash<QString, QString> live = SendJournal::Runs(&read);
        return QualityMarks::Add(profiles, m_mailing, m_run, positions) &&
               (!read || QualityMarks::PruneExcept(profiles, live));
    });
    return true;
}

bool SettleRun::ReadRow() {
    Database& archive = App().DBMailArchive;
    // The row's lists hold every recipient of the mailing, megabytes at a large send's size,
    // whose pages the engine reads and decrypts for tens of milliseconds of a processor: a
    // worker reads them on a connection of its own, and the steps rest until it is through.
    // The send has ended, so what is committed is the row as it stands.
    if (!m_rowRead.isValid()) {
        m_rowRead = AsideRead::Run<StoredLists>(
            archive,
            [mailing = m_mailing](Database& db) -> std::optional<StoredLists> {
                bool ok = false;
                const auto stored = db.Select(QStringLiteral("SELECT RecipientsPending, RecipientsSuccess, "
                                                             "RecipientsFailed FROM Archive WHERE Identifier = ?"),
                                              {mailing}, &ok);
                if (!ok) return std::nullopt;
                StoredLists lists;
                if (stored.isEmpty()) return lists;
                lists.found = true;
                lists.pending = Entries(stored.first().Value(0).toString());
                lists.success = Entries(stored.first().Value(1).toString());
                const QString failed = stored.first().Value(2).toString();
                lists.failedStored = !failed.isEmpty();
                lists.failed = Entries(failed);
                return lists;
            },
            AsideRead::kUserReadHeldFileWaits);
        return true;
    }
    if (!m_rowRead.isFinished()) return true;
    const std::optional<StoredLists> stored = m_rowRead.result();
    m_rowRead = {};
    if (!stored) return Fail(QStringLiteral("Mailing %1 could not be read").arg(m_mailing), false);
    if (!stored->found) {
        m_phase = Phase::EmptyJournal;
        return true;
    }
    m_result.rowFound = true;
    for (const QString& entry : stored->pending)
        if (!m_reached.contains(entry.toLower())) m_pending << entry;
    // Sets of the listed addresses keep the settle linear in the number of entries.
    QSet<QString> inSuccess, inFailed;
    m_success = stored->success;
    inSuccess.reserve(m_success.size() + m_delivered.size());
    for (const QString& entry : std::as_const(m_success)) inSuccess.insert(entry.toLower());
    for (const Outcome& outcome : std::as_const(m_outcomes))
        if (outcome.delivered && !inSuccess.contains(outcome.lower))
            m_success << outcome.address, inSuccess.insert(outcome.lower);
    for (const QString& entry : stored->failed)
        if (!m_delivered.contains(entry.toLower())) m_failed << entry, inFailed.insert(entry.toLower());
    for (const Outcome& outcome : std::as_const(m_outcomes))
        if (!outcome.delivered && !inFailed.contains(outcome.lower))
            m_failed << outcome.address, inFailed.insert(outcome.lower);
    if (!ReadRefusedUnreached(stored->failedStored)) return false;
    // Recipients a resume did not send to count as handled in the row's counters.
    m_notSent = ArchiveNotSent::Count(archive, m_mailing);
    if (m_notSent < 0) return Fail(QStringLiteral("Mailing %1 could not be read").arg(m_mailing), false);
    m_result.pending = int(m_pending.size());
    m_result.delivered = int(m_success.size());
    m_result.failed = int(m_failed.size());
    m_result.notSent = m_notSent;
    m_result.mailingStatus = m_pending.isEmpty() ? QStringLiteral("OK") : QStringLiteral("PAUSED");

    // A recipient keeps one coupon row per mailing, also when a crash let it get the
    // message twice or the settle runs again; its last delivery's code counts.
    QSet<QString> haveCoupon;
    if (m_anyCoupon) {
        bool ok = false;
        const auto existing =
            archive.Select(QStringLiteral("SELECT Recipient FROM Extras WHERE MailingIDTag = ?"), {m_mailing}, &ok);
        if (!ok) return Fail(QStringLiteral("The coupon codes of mailing %1 could not be read").arg(m_mailing), false);
        haveCoupon.reserve(existing.size() + m_delivered.size());
        for (const DatabaseRow& have : existing) haveCoupon.insert(have.Value(0).toString().toLower());
    }
    for (qsizetype i = m_outcomes.size() - 1; m_anyCoupon && i >= 0; --i) {
        const Outcome& outcome = m_outcomes.at(i);
        if (!outcome.delivered || outcome.coupon.isEmpty() || haveCoupon.contains(outcome.lower)) continue;
        haveCoupon.insert(outcome.lower);
        m_couponRows.append({CreateUniqueIdentifier(false, false, true).toUtf8(), i});
    }
    // In the order of their keys the rows are appended to the key's index instead of
    // being spread over its pages.
    std::sort(m_couponRows.begin(), m_couponRows.end(),
              [](const CouponRow& a, const CouponRow& b) { return a.identifier < b.identifier; });
    // The reply to each refused recipient that is still refused, its last refusal's (a
    // recipient delivered later keeps a reply of before, which nothing shows).
    QSet<QString> replied;
    const qsizetype firstReply = m_couponRows.size();
    for (qsizetype i = m_outcomes.size() - 1; m_anyReply && i >= 0; --i) {
        const Outcome& outcome = m_outcomes.at(i);
        if (outcome.delivered || outcome.reply.isEmpty() || replied.contains(outcome.lower)) continue;
        replied.insert(outcome.lower);
        m_couponRows.append({QByteArray(), i});
    }
    // In the order of their key (the mailing, then the address) as well.
    std::sort(m_couponRows.begin() + firstReply, m_couponRows.end(), [this](const CouponRow& a, const CouponRow& b) {
        return m_outcomes.at(a.outcome).address < m_outcomes.at(b.outcome).address;
    });
    m_phase = m_couponRows.isEmpty() ? Phase::WriteRow : Phase::Coupons;
    return true;
}

bool SettleRun::ReadRefusedUnreached(bool failedBefore) {
    if (m_after != SettleAfter::Interruption || m_outcomes.isEmpty() || m_pending.isEmpty() || !failedBefore)
        return true;
    // A resume takes the refused recipients after the pending ones (a continuation of a
    // cut-off run only some of them): those the run took and had not reached stand in
    // its journal still pending.
    Database& journal = SendJournal::Connection();
    bool ok = journal.IsOpen();
    const auto rows = ok ? journal.Select(QStringLiteral("SELECT Address FROM Journal WHERE Mailing = ? AND State = 0"),
                                          {m_mailing}, &ok)
                         : QVector<DatabaseRow>();
    if (!ok) return Fail(QStringLiteral("The journal of mailing %1 could not be read").arg(m_mailing), true);
    QSet<QString> unreached;
    unreached.reserve(rows.size());
    for (const DatabaseRow& row : rows) unreached.insert(row.Value(0).toString().toLower());
    for (const QString& entry : std::as_const(m_failed))
        if (unreached.contains(entry.toLower())) m_refusedUnreached << entry;
    return true;
}

bool SettleRun::WriteInterruption(Database& archive) {
    // Nothing left to send: no continuation.
    if (m_pending.isEmpty()) return InterruptedSends::Remove(archive, m_mailing);
    // A run that reached no one leaves what its continuation takes as it was.
    if (m_outcomes.isEmpty()) return true;
    return m_after == SettleAfter::Interruption ? InterruptedSends::Record(archive, m_mailing, m_refusedUnreached)
                                                : InterruptedSends::Remove(archive, m_mailing);
}

bool SettleRun::StoreCoupons() {
    const QString failure =
        QStringLiteral("The coupon codes and refusals of mailing %1 could not be stored").arg(m_mailing);
    if (m_commit) return StepCommit(failure, m_nextCoupon >= m_couponRows.size() ? Phase::WriteRow : Phase::Coupons);
    Database& archive = App().DBMailArchive;
    m_commit = std::make_unique<AsideSyncedTransaction>(archive);
    if (!m_commit->Begin()) return Fail(failure, false);
    bool written = true;
    {
        const AsideSyncedTransaction::OwnWrites own(*m_commit);
        Database::KeptStatement insert = archive.Keep(QStringLiteral(
            "INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode, AdditionDate) VALUES (?, ?, ?, ?, ?)"));
        const QByteArray mailingText = m_mailing.toUtf8();
        QList<std::pair<QString, QString>> replies;
        qsizetype i = m_nextCoupon;
        for (int room = kCouponsPerStep; written && i < m_couponRows.size() && room > 0; ++i) {
            const CouponRow& row = m_couponRows.at(i);
            const Outcome& outcome = m_outcomes.at(row.outcome);
            if (row.identifier.isEmpty()) {
                replies.append({outcome.address, outcome.reply});
                room -= kRepliesPerCoupon;
                continue;
            }
            --room;
            insert.Bind(1, row.identifier);
            insert.Bind(2, mailingText);
            insert.Bind(3, outcome.address.toUtf8());
            insert.Bind(4, outcome.coupon.toUtf8());
            insert.BindNull(5);  // a coupon row keeps no date of its own: the mailing's row has it
            written = insert.Run();
        }
        // Written again by a settle that runs again: a recipient keeps one reply.
        written = written && (replies.isEmpty() || ArchiveRecipientNotes::Record(archive, ArchiveRecipientNotes::kRefused,
                                                                                 m_mailing, replies));
        m_nextCoupon = i;
    }
    if (!written) return Fail(failure, false);
    // The commit begins in this step, so that no statement of the window meets the
    // transaction open (it would have to wait for its commit).
    return StepCommit(failure, m_nextCoupon >= m_couponRows.size() ? Phase::WriteRow : Phase::Coupons);
}

bool SettleRun::WriteRow() {
    const QString failure = QStringLiteral("Mailing %1 could not be settled").arg(m_mailing);
    if (m_commit) return StepCommit(failure, Phase::EmptyJournal);
    Database& archive = App().DBMailArchive;
    m_commit = std::make_unique<AsideSyncedTransaction>(archive);
    if (!m_commit->Begin()) return Fail(failure, false);
    bool written = false;
    {
        const AsideSyncedTransaction::OwnWrites own(*m_commit);
        // The row's old lists (a send of a million recipients: megabytes of addresses) are
        // freed as the new ones are written, and the engine would overwrite each freed page
        // with zeros, about half of the statement's work. Every address they hold stands in
        // the row's new lists, so the file keeps nothing it does not hold anyway; the
        // connection overwrites freed pages again after this statement.
        bool read = false;
        const QVariant secureDelete = archive.SelectValue(QStringLiteral("PRAGMA secure_delete"), {}, &read);
        const bool lighter = read && secureDelete.toInt() != 0 && archive.Exec(QStringLiteral("PRAGMA secure_delete=0"));
        written = archive.Exec(QStringLiteral("UPDATE Archive SET RecipientsPending = ?, RecipientsSuccess = ?, "
                                              "RecipientsFailed = ?, MailsTotal = ?, MailsSent = ?, MailingStatus = ? "
                                              "WHERE Identifier = ?"),
                               {Joined(m_pending), Joined(m_success), Joined(m_failed),
                                QString::number(m_pending.size() + m_success.size() + m_failed.size() + m_notSent),
                                QString::number(m_success.size() + m_failed.size() + m_notSent),
                                m_result.mailingStatus, m_mailing});
        if (lighter && !archive.Exec(QStringLiteral("PRAGMA secure_delete=1"))) written = false;
        written = written && WriteInterruption(archive);
    }
    if (!written) return Fail(failure, false);
    // The commit begins in this step (as the coupons' does).
    return StepCommit(failure, Phase::EmptyJournal);
}

bool SettleRun::EmptyJournal() {
    if (SendJournalCheckpoints::WritesWait()) {
        // A worker checkpoints the journal: the deletion waits for its end, the window goes on.
        WorkerEnds::RestUntil(SendJournalCheckpoints::Ending());
        return true;
    }
    Database& journal = SendJournal::Connection();
    bool ok = journal.IsOpen();
    if (ok && m_highestPosition < 0)
        m_highestPosition =
            journal.SelectValue(QStringLiteral("SELECT max(Position) FROM Journal WHERE Mailing = ?"), {m_mailing}, &ok)
                .toLongLong();
    // Position by position from the front; a cut leaves rows whose next settle changes
    // nothing.
    const qint64 below = ok ? std::min(m_highestPosition + 1, qint64(kPositionsDeletedPerStep) +
                                                                   (m_lastDeleted < 0 ? 0 : m_lastDeleted))
                            : 0;
    if (ok) ok = journal.Exec(QStringLiteral("DELETE FROM Journal WHERE Mailing = ? AND Position < ?"), {m_mailing, below});
    if (!ok) {
        // The row is right; the next settle of these rows changes nothing.
        SendJournal::LogError(QStringLiteral("The journal of mailing %1 could not be emptied").arg(m_mailing), journal);
        m_phase = Phase::Done;
        return false;
    }
    m_lastDeleted = below;
    if (below <= m_highestPosition) return true;
    // The run's name goes with its last rows (and its marks with the next send); one
    // left by a cut here is replaced by the next run's.
    if (!journal.Exec(QStringLiteral("DELETE FROM Runs WHERE Mailing = ?"), {m_mailing}))
        SendJournal::LogError(QStringLiteral("The run of mailing %1 could not be removed").arg(m_mailing), journal);
    m_result.ok = true;
    m_phase = Phase::Done;
    return false;
}
