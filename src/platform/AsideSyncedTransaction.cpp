#include "platform/AsideSyncedTransaction.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

AsideSyncedTransaction::AsideSyncedTransaction(Database& db) : m_db(db) {}

AsideSyncedTransaction::~AsideSyncedTransaction() {
    OwnWrites own(*this);
    // A work called off touches nothing of this object or the connection any more: it
    // ends its journal's sync on its own.
    if (m_asideRunning && m_work.Reached() != Database::AsideWork::Reach::Called) m_aside.waitForFinished();
    m_asideRunning = false;
    if (m_open || m_stage == Stage::Committing) Rollback();
    Release();
}

bool AsideSyncedTransaction::Begin() {
    m_file = m_db.DatabaseFile();
    // A transaction of this kind still ending on the file ends first.
    m_db.ClearWay(true);
    if (!Database::OpenGate(this)) return false;
    m_gated = true;
    if (!m_attachedGate.file.isEmpty()) {
        if (!Database::OpenGate(&m_attachedGate)) {
            Release();
            return false;
        }
        m_attachedGate.open = true;
    }
    OwnWrites own(*this);
    if (!m_db.Begin()) {
        Release();
        return false;
    }
    m_pagesWrittenAtBegin = m_db.PagesWrittenToFiles();
    m_open = true;
    m_stage = Stage::Open;
    m_result = State::Working;
    return true;
}

bool AsideSyncedTransaction::PagesInFile() const {
    const qint64 written = m_db.PagesWrittenToFiles();
    return written < 0 || m_pagesWrittenAtBegin < 0 || written != m_pagesWrittenAtBegin;
}

bool AsideSyncedTransaction::KeepsReadersOut() const {
    // Open, the transaction's pages are in the cache (unless the engine's cache ran full);
    // its commit's worker syncs the journal first, outside the engine, and once the commit
    // is done only the folder's sync is left: in none of these does a reader wait.
    if (m_stage == Stage::Open) return PagesInFile();
    return m_stage == Stage::Committing && m_asideRunning && m_work.Reached() == Database::AsideWork::Reach::InEngine;
}

bool AsideSyncedTransaction::EndDue() const {
    // The journal holds the old content of every page the transaction changed: about as
    // many bytes as its changed pages fill in the cache. Far below the connection's cache
    // (64 MiB), and small enough that the rollback a write beside a redoable transaction
    // makes (the engine reads the journal back into the cache, the window's thread
    // waiting) stays a few milliseconds: 1 MiB took 2-8 ms on a busy machine, 10 MiB 70.
    constexpr qint64 kDueBytes = 1024 * 1024;
    return m_open && QFileInfo(m_file + QStringLiteral("-journal")).size() >= kDueBytes;
}

void AsideSyncedTransaction::Yield() {
    // Another statement needs the file: the transaction gets out of its way now. Its owner
    // learns how from Continue(): the connection's error is the other statement's.
    if (!m_gated) return;
    m_endedEarly = true;
    // Ended by the engine after a failed write: nothing is left to commit or to keep.
    if (m_stage == Stage::Open && m_db.EngineEndedTransaction()) {
        (void)Fail();
        return;
    }
    if (m_stage == Stage::Open && m_redoable && !PagesInFile()) return YieldByRollback();
    if (m_stage == Stage::Committing && m_asideRunning && m_redoable && m_work.CallOff()) {
        // The commit's worker still syncs the journal, outside the engine: it stops there,
        // and the transaction, still open in the engine with its pages in the cache, is
        // rolled back as above. The worker ends on its own; its end changes nothing.
        return YieldByRollback();
    }
    if (m_stage == Stage::Committing && m_asideRunning &&
        m_work.Reached() == Database::AsideWork::Reach::Committed) {
        // The commit is done and the engine is through with the connection; only the
        // folder's sync, which makes the journal's removal last, goes on. The statement
        // does not wait for it: its own commit finds the engine's order kept. The owner
        // still learns Committed once the folder is on the disk.
        Release();
        return;
    }
    // An owner that cannot write it again and left it open between two steps, or a commit
    // the engine is making: the statement waits for its end.
    (void)EndNow();
}

void AsideSyncedTransaction::YieldByRollback() {
    // The file holds nothing of the transaction: the rollback drops the pages from the
    // cache and the journal's name, and waits for no disk. The owner writes again.
    OwnWrites own(*this);
    const bool rolledBack = m_db.Rollback() && !m_db.InTransaction();
    if (!rolledBack) {
        (void)Fail();
        return;
    }
    m_open = false;
    m_rolledBack = true;
    Release();
    m_stage = Stage::Done;
    m_result = State::Failed;
    m_failure = QStringLiteral("rolled back for another statement before its commit");
}

AsideSyncedTransaction::Standing AsideSyncedTransaction::Continue() const {
    // While the gate is the transaction's, a transaction that the engine ended on the
    // connection is this one: it failed whole.
    if (m_open) return m_db.EngineEndedTransaction() ? Standing::Failed : Standing::Open;
    if (m_rolledBack) return Standing::RolledBack;
    return m_endedEarly && m_result == State::Committed ? Standing::EndedEarly : Standing::Failed;
}

void AsideSyncedTransaction::Release() {
    if (m_gated) Database::CloseGate(this);
    if (m_attachedGate.open) Database::CloseGate(&m_attachedGate);
    m_gated = false;
    m_attachedGate.open = false;
}

void AsideSyncedTransaction::StartCommit() {
    m_work = m_db.Aside(Database::AsideKind::Commit);
    m_aside = QtConcurrent::run([work = m_work] { return work.Run(); });
    m_asideRunning = true;
}

bool AsideSyncedTransaction::AsideEnded(bool* failed) {
    *failed = false;
    if (!m_asideRunning) return true;
    if (!m_aside.isFinished()) return false;
    // Returns at once; it orders the worker's writes before the result is read.
    m_aside.waitForFinished();
    m_asideRunning = false;
    // A work called off ends without the engine: what it says is no one's.
    *failed = !m_aside.result() && m_work.Reached() != Database::AsideWork::Reach::Called;
    if (*failed) (void)m_db.TakeAsideOutcome(m_work);
    return true;
}

AsideSyncedTransaction::State AsideSyncedTransaction::Fail() {
    OwnWrites own(*this);
    // The failed call's own failure: the one that made the engine end the transaction, or
    // the one that failed last (later calls may have cleared or replaced the connection's).
    if (m_failure.isEmpty())
        m_failure = EngineErrorText(m_db.UnitFailure());
    // A commit that failed may have left the transaction open (the engine rolls back on
    // its own after a failed write of the file).
    // The rollback keeps the connection's error for the caller's log. Once the file was
    // let go (a statement met the commit after it was done), a transaction open on the
    // connection is that statement's, not this one's.
    if (m_open || (m_gated && m_db.InTransaction())) (void)m_db.Rollback();
    m_open = false;
    Release();
    m_stage = Stage::Done;
    m_result = State::Failed;
    return State::Failed;
}

void AsideSyncedTransaction::Rollback() {
    OwnWrites own(*this);
    if (m_asideRunning && m_work.Reached() != Database::AsideWork::Reach::Called) {
        m_aside.waitForFinished();
        m_asideRunning = false;
    }
    if (m_open || (m_stage == Stage::Committing && m_gated)) (void)m_db.Rollback();
    m_open = false;
    Release();
    m_stage = Stage::Done;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndStep() {
    OwnWrites own(*this);
    bool failed = false;
    if (!AsideEnded(&failed)) return State::Working;
    if (failed) return Fail();
    switch (m_stage) {
    case Stage::Open:
        // The engine ended it after a failed write: it fails whole, its last writes unmade.
        if (m_db.EngineEndedTransaction()) return Fail();
        if (m_lastWrites && !std::exchange(m_lastWrites, {})()) return Fail();
        // From here on the connection is the worker's until the commit is on the disk:
        // it syncs the journal, then has the engine put the pages into the file, sync them
        // and commit.
        m_open = false;
        StartCommit();
        m_stage = Stage::Committing;
        return State::Working;
    case Stage::Committing:
        Release();
        m_stage = Stage::Done;
        m_result = State::Committed;
        return State::Committed;
    case Stage::Done:
        return m_result;
    }
    return State::Failed;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndNow() {
    State state = State::Working;
    while ((state = EndStep()) == State::Working)
        if (m_asideRunning) m_aside.waitForFinished();
    return state;
}
