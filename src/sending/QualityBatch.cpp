#include "sending/QualityBatch.h"

#include "profilewrites/ProfileWrites.h"
#include "sending/QualityMarks.h"
#include "sending/SendJournal.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "storage/ProfileChangeLog.h"

#include <QVector>

#include <algorithm>

namespace {
constexpr qint64 kQualityBatchMs = 1000;
constexpr qint64 kQualitySliceMs = 6;  // quality changes written in one call

void LogError(const QString& line) { MyLog::Write(QStringLiteral("Error"), line); }
}  // namespace

QualityBatch::~QualityBatch() { (void)Ended(true); }

void QualityBatch::Reset() {
    (void)Ended(true);
    m_archiveId.clear();
    m_run.clear();
    m_marksPruned = false;
    m_rolledBack = false;
    m_pending.clear();
}

void QualityBatch::SetRun(const QString& archiveId, const QString& run) {
    m_archiveId = archiveId;
    m_run = run;
}

void QualityBatch::Add(const QString& address, int change, int position) {
    Pending& pending = m_pending[address];
    pending.change += change;
    pending.positions.append(position);
}

void QualityBatch::Flush(bool force) {
    if (!Ended(false) || m_pending.isEmpty()) return;
    // The rest of changes written again after a rollback goes on at once, a slice per
    // batch; other changes gather for about a second.
    if (m_rolledBack) force = true;
    if (!force && m_sinceFlush.isValid() && m_sinceFlush.elapsed() < kQualityBatchMs) return;
    if (!m_sinceFlush.isValid() && !force) {
        m_sinceFlush.start();
        return;
    }
    Start();
}

void QualityBatch::Start() {
    auto batch = std::make_unique<AsideSyncedTransaction>(App().DBUserProfiles);
    if (batch->Begin()) {
        // In address order the batch walks the profile pages and the index by address
        // from one end to the other instead of jumping between them.
        m_changes.clear();
        m_changes.reserve(m_pending.size());
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) m_changes.append({it.key(), it.value()});
        std::sort(m_changes.begin(), m_changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_written = 0;
        m_profiles.clear();
        // The marks of the changes written go into the batch as it ends, also when another
        // write makes it end early: changes and marks commit together.
        batch->SetLastWrites([this] { return Mark(); });
        // A write beside the batch rolls it back (it waits for no disk) and the changes
        // go into the next batches, which a write cannot roll back, so that writes beside
        // the send never keep the qualities from being stored: each of them takes what one
        // slice writes and begins its commit in the call that writes it, so that no
        // statement of the window meets it open (it would have to commit it first,
        // waiting for the disk); a statement that meets its commit waits only for that.
        m_redoable = !m_rolledBack;
        if (m_redoable) batch->SetRedoable();
        m_batch = std::move(batch);
    } else {
        LogError(QStringLiteral("WMain.SendMailing: The profile qualities could not be updated."));
    }
    m_pending.clear();
    m_sinceFlush.start();
    (void)Ended(false);
}

bool QualityBatch::Ended(bool wait) {
    if (!m_batch) return true;
    if (m_batch->Continue() == AsideSyncedTransaction::Standing::RolledBack) {
        // Another write needed the profiles before the batch's commit began: the batch was
        // rolled back without a wait for the disk (its marks not yet written), and every
        // change of it goes into the next batch.
        m_written = 0;
        m_profiles.clear();
        m_rolledBack = true;
        ReturnUnwritten();
        // Marks of older runs it removed went with it: the next batch removes them.
        if (m_batchPrunedMarks) m_marksPruned = false;
        m_batchPrunedMarks = false;
        m_batch.reset();
        return true;
    }
    if (m_written < m_changes.size() && m_batch->Continue() != AsideSyncedTransaction::Standing::Open) {
        // Another write needed the profiles meanwhile and the batch ended with what it had
        // written, with its marks (committed, or rolled back with them, when the settling
        // applies those changes from the journal): the rest waits for the next batch.
        ReturnUnwritten();
    }
    bool writeFailed = false;
    if (m_written < m_changes.size()) {
        QElapsedTimer slice;
        slice.start();
        const AsideSyncedTransaction::OwnWrites own(*m_batch);
        Database& profiles = App().DBUserProfiles;
        // The batch names the profiles it changed in the file's record of changes as it
        // ends (Mark): the record's triggers cost it a trigger program for each row, some
        // 8 % more instructions.
        const ProfileChangeLog::OwnRecord recorded(profiles, m_profiles);
        while (!writeFailed && m_written < m_changes.size() && (wait || slice.elapsed() < kQualitySliceMs)) {
            const auto& [address, pending] = m_changes.at(m_written++);
            // An address without a profile has nothing to change; a write the engine
            // refused fails the batch whole.
            writeFailed = !ProfileWrites::AdjustQuality(profiles, address, pending.change) && profiles.Error();
        }
        // A batch that a write can roll back begins its ending with the next call, so
        // that no call does both.
        if (!writeFailed && !wait && m_redoable) return false;
        if (!writeFailed && !wait) {
            // One that a write could not roll back begins it with its one slice: the rest
            // goes into the next batch.
            if (m_written < m_changes.size())
                ReturnUnwritten();
            else
                m_rolledBack = false;  // every change written again
        }
    }
    // A batch that failed (its marks included) is rolled back whole: the settling applies
    // its outcomes from the journal.
    const AsideSyncedTransaction::State state = writeFailed ? m_batch->FailWhole()
                                                : wait      ? m_batch->EndNow()
                                                            : m_batch->EndStep();
    if (state == AsideSyncedTransaction::State::Working) return false;
    if (state == AsideSyncedTransaction::State::Failed) {
        LogError(QStringLiteral("WMain.SendMailing: The profile qualities could not be updated: ") + m_batch->Failure());
        if (m_batchPrunedMarks) m_marksPruned = false;
    }
    m_batch.reset();
    m_changes.clear();
    m_written = 0;
    m_batchPrunedMarks = false;
    return true;
}

void QualityBatch::ReturnUnwritten() {
    for (qsizetype i = m_written; i < m_changes.size(); ++i) {
        const Pending& rest = m_changes.at(i).second;
        Pending& pending = m_pending[m_changes.at(i).first];
        pending.change += rest.change;
        pending.positions.append(rest.positions.constBegin(), rest.positions.size());
    }
    m_changes.resize(m_written);
}

bool QualityBatch::Mark() {
    QVector<qint64> positions;
    positions.reserve(m_written);
    for (qsizetype i = 0; i < m_written; ++i)
        for (const int position : m_changes.at(i).second.positions) positions.append(position);
    Database& profiles = App().DBUserProfiles;
    if (!ProfileChangeLog::RecordOwn(profiles, m_profiles)) return false;
    if (!QualityMarks::Add(profiles, m_archiveId, m_run, positions)) return false;
    if (m_marksPruned) return true;
    // The run's first batch takes the marks of the runs settled before along.
    m_marksPruned = true;
    m_batchPrunedMarks = true;
    bool read = false;
    const QHash<QString, QString> live = SendJournal::Runs(&read);
    return !read || QualityMarks::PruneExcept(profiles, live);
}

bool QualityBatch::Stored(bool wait) {
    for (;;) {
        if (!Ended(wait)) return false;
        if (m_pending.isEmpty()) return true;
        Start();
    }
}

bool QualityBatch::WorkerMayHoldConnection() const {
    // A batch's commit holds the connection on the engine from its first page's write to
    // the file's last sync: a look-up of the profile would wait for the disk. Its worker
    // enters the engine when the journal's sync before is done, without asking this
    // thread, so a look that found it still outside would not hold for the look-up that
    // follows: the connection counts as the worker's from the start of the commit.
    return m_batch && m_batch->WorkerMayHoldConnection();
}
