#pragma once
// The profile quality changes of a send's outcomes, gathered for about a second and
// committed as a batch in a transaction whose waits for the disk are a worker's. Only an
// outcome that the journal holds is added: what a batch has not committed when the run
// ends or is killed, the settling applies from the journal (sending/QualityMarks).
#include "database/AsideSyncedTransaction.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <utility>
#include <vector>

class QualityBatch {
public:
    QualityBatch() = default;
    // A batch still being committed is committed at once.
    ~QualityBatch();
    QualityBatch(const QualityBatch&) = delete;
    QualityBatch& operator=(const QualityBatch&) = delete;

    // A new run: a batch still under way is committed first, then nothing is pending.
    void Reset();
    // The mailing and the journal's name of the run (SendJournal::RecordRun::Run) the marks name.
    void SetRun(const QString& archiveId, const QString& run);

    // The change of an address's quality that the outcome at the journal position brings.
    void Add(const QString& address, int change, int position);
    // Starts a batch of the pending changes when one is due (force: now) and no batch is
    // still being committed; a batch under way is moved on first.
    void Flush(bool force);
    // Moves a batch's commit on (wait: to its end); true once none is under way.
    bool Ended(bool wait);
    // Every pending change committed (wait: at once); false while a batch is under way.
    bool Stored(bool wait);

    // Whether a worker holds the profiles' connection or may take it at any moment (a
    // batch's commit under way).
    bool WorkerMayHoldConnection() const;
    // The batch under way (none: nullptr), for a rest while its worker waits for the disk.
    const AsideSyncedTransaction* UnderWay() const { return m_batch.get(); }

private:
    // A pending change of an address's quality and the journal positions it comes from.
    struct Pending {
        int change = 0;
        QVarLengthArray<int, 1> positions;
    };
    void Start();
    // Puts the batch's changes not yet written back among the pending ones.
    void ReturnUnwritten();
    // Marks the journal positions of the changes the batch has written, in its
    // transaction, and the run's first batch removes the marks of runs settled before;
    // false when that failed.
    bool Mark();

    QString m_archiveId;
    QString m_run;
    QHash<QString, Pending> m_pending;  // by address
    bool m_marksPruned = false;  // the marks of earlier runs removed (QualityMarks::PruneExcept)
    bool m_batchPrunedMarks = false;  // the batch under way holds that removal
    // A batch was rolled back for another write: its changes (and those gathered since) go
    // a slice per batch until one takes all that is pending.
    bool m_rolledBack = false;
    bool m_redoable = false;  // the batch under way can be rolled back for another write
    // The batch under way: written a slice per call (a slice takes a few milliseconds; a
    // second's worth of changes at a large organisation's size takes a fifth of a
    // second), then committed with the waits for the disk a worker's.
    std::unique_ptr<AsideSyncedTransaction> m_batch;
    QList<std::pair<QString, Pending>> m_changes;  // in address order
    qsizetype m_written = 0;
    // The profiles the open batch changed, for the file's record of changes at its end.
    std::vector<qint64> m_profiles;
    QElapsedTimer m_sinceFlush;
};
