#pragma once
// The settling of one mailing's send from its recipient journal, cut into steps that each
// do a bounded piece of work, so a large send's settling never holds the window:
//   1. the journal's outcomes are read, a few thousand positions per step;
//   1a. the quality changes of the outcomes that no mark of the journal's run covers
//      (those the send had not committed when it ended or was killed) are applied and
//      marked in one transaction of the profiles, a slice per step (the marks of runs
//      whose rows are gone go with it); a transaction of them that fails (a write the
//      disk refused) fails whole, and the changes are looked for again from the marks;
//   2. the Archive row's recipient lists are read and the new ones worked out;
//   3. the coupon rows of the delivered recipients, and the servers' replies to the
//      refused ones (storage/ArchiveRecipientNotes), are stored, a few thousand per
//      transaction;
//   4. the Archive row (lists, counters, status) is written in one transaction, and
//      with it whether the run was cut off (storage/InterruptedSends): the settling of
//      an interrupted run that reached a recipient records which refused recipients it
//      had still to send to again, the settling of a run that ended as it was meant to
//      removes that record;
//   (the commits of 3 and 4 wait for the disk on a worker, in steps of their own;)
//   5. the mailing's journal rows are deleted, a few thousand positions per commit.
// Every write can be repeated: a recipient who has a coupon row in the mailing gets no
// other, an outcome whose quality change is marked gets none again, and settling rows
// that are already settled changes nothing. So a process
// killed between any two steps leaves a journal that the next start settles to the
// same row as an uncut run would have.
#include "database/AsideSyncedTransaction.h"
#include "database/WorkerEnds.h"
#include "sending/SendJournal.h"
#include "storage/SendJournalCheckpoints.h"

#include <QByteArray>
#include <QFuture>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class Database;

// What ended the run being settled: its own end (it finished, or the user cancelled it),
// or an interruption, any end the user did not choose: a failing disk or engine, a read
// that failed, a lost network or server (settled at its end, in the process that sent;
// SendEngine::EndedBy), or a crash or a kill (the settling of the journal at the next start).
enum class SettleAfter { RunEnd, Interruption };

class SettleRun {
public:
    explicit SettleRun(QString mailing, SettleAfter after = SettleAfter::RunEnd);
    // One piece of the work; true while more steps follow.
    [[nodiscard]] bool Step();
    // Every step at once.
    SendJournal::SettleResult RunToEnd();
    // Whether the last step left a worker waiting for the disk (the caller may rest).
    bool Waiting() const {
        return (m_commit && m_commit->Waiting()) || (m_profiles && m_profiles->Waiting()) ||
               (m_rowRead.isValid() && !m_rowRead.isFinished()) || SendJournalCheckpoints::Running();
    }
    // The step's thread rests until that worker's end wakes it (nothing when none waits).
    void RestWhileWaiting() const {
        if (!WorkerEnds::RestWhileWaiting(m_commit.get()) && !WorkerEnds::RestWhileWaiting(m_profiles.get()) &&
            !WorkerEnds::RestUntil(m_rowRead))
            WorkerEnds::RestUntil(SendJournalCheckpoints::Ending());
    }
    // Blocks until that worker has ended (a caller that runs the steps at once).
    void WaitAside() {
        if (m_rowRead.isValid()) m_rowRead.waitForFinished();
        if (m_commit) m_commit->WaitAside();
        if (m_profiles) m_profiles->WaitAside();
        SendJournalCheckpoints::Wait();
    }
    bool Finished() const { return m_phase == Phase::Done; }
    // The outcome, complete once Finished().
    const SendJournal::SettleResult& Result() const { return m_result; }

private:
    enum class Phase { ReadJournal, Quality, ReadRow, Coupons, WriteRow, EmptyJournal, Done };
    bool ReadJournal();
    bool ApplyQuality();
    // A piece of the ending of the profiles' transaction (a failure logged); then the
    // settling goes on with the row.
    bool StepProfilesCommit(const QString& failure);
    // Gives up the profiles' transaction (logged); the settling goes on with the row.
    bool SkipProfiles(const QString& failure);
    // The profiles' transaction failed whole (logged with its own failure): its changes
    // are looked for again and applied in a new one, a few times at most; then given up
    // as by SkipProfiles.
    bool QualitiesFailed(const QString& failure);
    // A transaction of the profiles for the quality changes from m_nextUnapplied on.
    bool BeginQualities();
    bool ReadRow();
    bool StoreCoupons();
    bool WriteRow();
    // The refused recipients listed before the run that it had not reached (a cut-off
    // run only; failedBefore: the row listed refused ones before it).
    bool ReadRefusedUnreached(bool failedBefore);
    // Within the row's transaction: records or removes the mark of a cut-off run.
    bool WriteInterruption(Database& archive);
    bool EmptyJournal();
    bool Fail(const QString& what, bool journal);
    // A piece of the open commit's ending; false with the failure handled once it failed.
    bool StepCommit(const QString& failure, Phase next);

    struct Outcome {
        qint64 position = 0;
        QString address;
        QString lower;
        bool delivered = false;
        QString coupon;
        QString reply;  // the server's reply to a refusal
    };
    // A coupon row of a delivered recipient (with its key), or the reply to a refused one.
    struct CouponRow {
        QByteArray identifier;  // empty: a reply
        qsizetype outcome = 0;
    };

    // The Archive row's recipient lists as stored, read aside (found: the row is there).
    struct StoredLists {
        bool found = false;
        QStringList pending, success, failed;
        bool failedStored = false;  // the failed list's text is not empty
    };

    QString m_mailing;
    SettleAfter m_after;
    Phase m_phase = Phase::ReadJournal;
    SendJournal::SettleResult m_result;
    qint64 m_lastPosition = -1;
    QVector<Outcome> m_outcomes;
    QSet<QString> m_reached, m_delivered;
    bool m_anyCoupon = false;
    bool m_anyReply = false;
    QStringList m_pending, m_success, m_failed;
    qint64 m_notSent = 0;  // the mailing's recipients a resume did not send to
    QStringList m_refusedUnreached;  // a cut-off run: the refused ones it had still to send to
    QVector<CouponRow> m_couponRows;
    qsizetype m_nextCoupon = 0;
    qint64 m_highestPosition = -1;
    qint64 m_lastDeleted = -1;  // positions below this are deleted
    QFuture<std::optional<StoredLists>> m_rowRead;  // the row's read aside (ReadRow)
    std::unique_ptr<AsideSyncedTransaction> m_commit;  // the archive's transaction being committed
    QString m_run;                   // the journal's run of the mailing ("": none named)
    QVector<qsizetype> m_unapplied;  // outcomes whose quality change is not in the profiles
    qsizetype m_nextUnapplied = -1;  // -1: not looked for yet
    qsizetype m_qualitiesFrom = 0;   // the first change the open profiles transaction holds
    bool m_qualitiesRolledBack = false;  // the last one was rolled back for another write
    bool m_qualitiesRedoable = false;    // the open one can be rolled back for another write
    bool m_qualitiesEnding = false;      // the open one's ending has begun
    int m_qualityFailures = 0;           // transactions of the quality changes that failed
    std::unique_ptr<AsideSyncedTransaction> m_profiles;  // the profiles' transaction (quality, marks)
};
