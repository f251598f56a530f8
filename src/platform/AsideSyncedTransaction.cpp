#include "platform/AsideSyncedTransaction.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

AsideSyncedTransaction::AsideSyncedTransaction(Database& db) : m_db(db) {}

AsideSyncedTransaction::~AsideSyncedTransaction() {
    OwnWrites own(*this);
    if (m_asideRunning) m_aside.waitForFinished();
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
    OwnWrites own(*this);
    if (!m_db.Begin()) {
        Release();
        return false;
    }
    m_pagesWrittenAtBegin = m_db.PagesWrittenToFiles();
    m_open = true;
    m_stage = Stage::Flush;
    m_result = State::Working;
    m_flushing = false;
    return true;
}

bool AsideSyncedTransaction::PagesInFile() const {
    if (m_flushed) return true;
    const qint64 written = m_db.PagesWrittenToFiles();
    return written < 0 || m_pagesWrittenAtBegin < 0 || written != m_pagesWrittenAtBegin;
}

bool AsideSyncedTransaction::KeepsReadersOut() const {
    // A worker may be writing pages into the file at this moment; once the ending began,
    // the flush before the commit has put them there.
    return m_asideRunning || m_stage != Stage::Flush || PagesInFile();
}

bool AsideSyncedTransaction::FlushDue() const {
    // The journal holds the old content of every page the transaction changed: about as
    // many bytes as its changed pages fill in the cache. Far below the connection's cache
    // (64 MiB), and small enough that the rollback a write beside a redoable transaction
    // makes (the engine reads the journal back into the cache, the window's thread
    // waiting) stays a few milliseconds: 1 MiB took 2-8 ms on a busy machine, 10 MiB 70.
    constexpr qint64 kDueBytes = 1024 * 1024;
    return m_open && !m_asideRunning && QFileInfo(m_file + QStringLiteral("-journal")).size() >= kDueBytes;
}

void AsideSyncedTransaction::Yield() {
    // Another statement needs the file: the transaction ends now. Its owner learns how
    // from Continue(): the connection's error is the other statement's.
    if (!m_gated) return;
    m_endedEarly = true;
    if (m_redoable && m_open && !m_asideRunning && !PagesInFile()) {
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
        return;
    }
    (void)EndNow();
}

AsideSyncedTransaction::Standing AsideSyncedTransaction::Continue() const {
    if (m_open) return Standing::Open;
    if (m_rolledBack) return Standing::RolledBack;
    return m_endedEarly && m_result == State::Committed ? Standing::EndedEarly : Standing::Failed;
}

void AsideSyncedTransaction::Release() {
    if (m_gated) Database::CloseGate(this);
    m_gated = false;
}

void AsideSyncedTransaction::StartAside(Database::AsideKind kind) {
    m_work = m_db.Aside(kind);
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
    *failed = !m_aside.result();
    if (*failed) (void)m_db.TakeAsideOutcome(m_work);
    return true;
}

AsideSyncedTransaction::State AsideSyncedTransaction::Fail() {
    OwnWrites own(*this);
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("DB engine error... %1: %2").arg(m_db.ErrorCode()).arg(m_db.ErrorMessage());
    // A commit that failed may have left the transaction open (the engine rolls back on
    // its own after a failed write of the file).
    // The rollback keeps the connection's error for the caller's log.
    if (m_open || m_db.InTransaction()) (void)m_db.Rollback();
    m_open = false;
    Release();
    m_stage = Stage::Done;
    m_flushing = false;
    m_result = State::Failed;
    return State::Failed;
}

void AsideSyncedTransaction::Rollback() {
    OwnWrites own(*this);
    if (m_asideRunning) m_aside.waitForFinished();
    m_asideRunning = false;
    if (m_open || m_stage == Stage::Committing) (void)m_db.Rollback();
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
    case Stage::Flush:
        m_flushing = false;
        if (m_lastWrites && !std::exchange(m_lastWrites, {})()) return Fail();
        // The pages first, the transaction still open, so that the commit has little left.
        m_flushed = true;
        StartAside(Database::AsideKind::Flush);
        m_stage = Stage::Commit;
        return State::Working;
    case Stage::Commit:
        // From here on the connection is the worker's until the commit is on the disk.
        m_open = false;
        StartAside(Database::AsideKind::Commit);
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

bool AsideSyncedTransaction::FlushStep() {
    OwnWrites own(*this);
    if (!m_open || m_stage != Stage::Flush) return false;
    bool failed = false;
    if (!AsideEnded(&failed)) return true;
    if (failed) {
        (void)Fail();
        return false;
    }
    if (!m_flushing) {
        m_flushed = true;
        StartAside(Database::AsideKind::Flush);
        m_flushing = true;
        return true;
    }
    m_flushing = false;
    return false;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndNow() {
    State state = State::Working;
    while ((state = EndStep()) == State::Working)
        if (m_asideRunning) m_aside.waitForFinished();
    return state;
}
