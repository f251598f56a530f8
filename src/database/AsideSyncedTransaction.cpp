#include "database/AsideSyncedTransaction.h"

#include "platform/CooperativeThread.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {
// Whether a file's rollback journal holds the old content of pages that its open transaction
// changed (the engine writes a page's old content there as it first changes the page).
bool JournalHolds(const QString& file) { return QFileInfo(file + QStringLiteral("-journal")).size() > 0; }

// What an ending step says once the transaction is past being open (a worker of it at work
// until its end is taken, which moves it on).
AsideSyncedTransaction::State EndingState(AsideSyncedTransaction::Phase phase) {
    using Phase = AsideSyncedTransaction::Phase;
    switch (phase) {
    case Phase::Aside:
    case Phase::Committing:
    case Phase::RollingBack: return AsideSyncedTransaction::State::Working;
    case Phase::Committed: return AsideSyncedTransaction::State::Committed;
    case Phase::NotBegun:
    case Phase::Open:
    case Phase::RolledBack:
    case Phase::Failed: break;
    }
    return AsideSyncedTransaction::State::Failed;
}
}  // namespace

AsideEnds& AsideEnds::Instance() {
    static AsideEnds ends;
    return ends;
}

AsideSyncedTransaction::AsideSyncedTransaction(Database& db) : m_db(db) {}

AsideSyncedTransaction::~AsideSyncedTransaction() {
    // A transaction still open is rolled back once its worker has ended (a work called off
    // touches nothing of this object or the connection any more: it ends its journal's sync
    // on its own).
    Rollback();
    Release();
    // An owner's thread that rests for this transaction's worker takes its next step.
    if (CooperativeThread* thread = m_resting.data()) thread->Wake();
}

std::optional<AsideSyncedTransaction::Phase> AsideSyncedTransaction::Next(Phase from, Event event) {
    switch (from) {
    case Phase::NotBegun:
        if (event == Event::Begun) return Phase::Open;
        break;
    case Phase::Open:
        switch (event) {
        case Event::AsideStarted: return Phase::Aside;
        case Event::CommitStarted: return Phase::Committing;
        case Event::RollbackStarted: return Phase::RollingBack;
        case Event::RolledBackForOther: return Phase::RolledBack;
        case Event::Failed: return Phase::Failed;
        default: break;
        }
        break;
    case Phase::RollingBack:
        // Rolled back by its worker, or (its rollback failed) by this thread.
        if (event == Event::WorkerDone || event == Event::Failed) return Phase::Failed;
        break;
    case Phase::Aside:
        switch (event) {
        case Event::WorkerDone: return Phase::Open;
        case Event::Failed: return Phase::Failed;
        default: break;
        }
        break;
    case Phase::Committing:
        switch (event) {
        case Event::WorkerDone: return Phase::Committed;
        case Event::RolledBackForOther: return Phase::RolledBack;  // called off before the engine had it
        case Event::Failed: return Phase::Failed;
        default: break;
        }
        break;
    case Phase::Committed:
    case Phase::RolledBack:
    case Phase::Failed:
        break;
    }
    return std::nullopt;
}

void AsideSyncedTransaction::Move(Event event) {
    const std::optional<Phase> next = Next(m_phase, event);
    Q_ASSERT(next);
    if (next) m_phase = *next;
}

void AsideSyncedTransaction::KeepAttached(const QString& file) {
    if (m_phase == Phase::NotBegun && !file.isEmpty()) m_attached.push_back(std::make_unique<KeptFile>(*this, file));
}

std::vector<AsideSyncedTransaction::KeptFile*> AsideSyncedTransaction::Files() {
    std::vector<KeptFile*> files{&m_main};
    for (const auto& file : m_attached) files.push_back(file.get());
    return files;
}

void AsideSyncedTransaction::OpenGates() {
    for (KeptFile* file : Files()) FileGates::Open(file);
    m_gated = true;
}

void AsideSyncedTransaction::Release() {
    for (KeptFile* file : Files()) FileGates::Close(file);
    // What waited at the files looks again.
    if (std::exchange(m_gated, false)) Q_EMIT AsideEnds::Instance().Ended();
}

bool AsideSyncedTransaction::Begin() {
    if (!Allows(Event::Begun)) return false;
    m_main.file = m_db.DatabaseFile();
    // A transaction of this kind still ending on the files ends first (or refuses the begin).
    if (!m_db.ClearWay(true)) return false;
    OpenGates();
    OwnWrites own(*this);
    if (!m_db.Begin()) {
        Release();
        return false;
    }
    m_pagesWrittenKnown = m_db.PagesWrittenToFiles();
    Move(Event::Begun);
    return true;
}

bool AsideSyncedTransaction::BeginWith(const std::function<bool()>& writes) {
    if (!Begin()) return false;
    bool written = false;
    {
        const OwnWrites own(*this);
        written = writes();
    }
    if (!written) Rollback();  // (the connection keeps the failed call's error)
    return written;
}

bool AsideSyncedTransaction::EngineWrotePages() const {
    const qint64 written = m_db.PagesWrittenToFiles();
    return written < 0 || m_pagesWrittenKnown < 0 || written != m_pagesWrittenKnown;
}

bool AsideSyncedTransaction::PagesIn(const KeptFile& file) const {
    if (file.pagesFlushed) return true;
    switch (m_phase) {
    case Phase::Open: return JournalHolds(file.file) && EngineWrotePages();
    case Phase::Committing:
    case Phase::RollingBack: return m_engineWroteAtEnd && JournalHolds(file.file);
    default: return false;  // a flush under way writes the files it was given, and no other
    }
}

bool AsideSyncedTransaction::PagesInAnyFile() const {
    if (PagesIn(m_main)) return true;
    for (const auto& file : m_attached)
        if (PagesIn(*file)) return true;
    return false;
}

bool AsideSyncedTransaction::YieldsByCommit() const {
    return m_phase == Phase::Open && !m_db.EngineEndedTransaction() && m_yielding != Yielding::Never &&
           (m_yielding == Yielding::ByCommit || PagesInAnyFile());
}

bool AsideSyncedTransaction::EndDue() const {
    // The journal holds the old content of every page the transaction changed: about as
    // many bytes as its changed pages fill in the cache. Far below the connection's cache
    // (64 MiB), and small enough that the rollback a write beside a redoable transaction
    // makes (the engine reads the journal back into the cache, the window's thread
    // waiting) stays a few milliseconds: 1 MiB took 2-8 ms on a busy machine, 10 MiB 70.
    constexpr qint64 kDueBytes = 1024 * 1024;
    return m_phase == Phase::Open && QFileInfo(m_main.file + QStringLiteral("-journal")).size() >= kDueBytes;
}

AsideSyncedTransaction::Reaction AsideSyncedTransaction::ReactionTo(const KeptFile& file, Meeting meeting,
                                                                    bool ownerConnection) const {
    // The owner's own statements, and whatever meets a transaction no longer open.
    if (m_owning > 0 || !m_gated) return Reaction::Passes;
    // The owner's connection reads what its transaction holds (while a worker has the
    // connection, the read waits for it on the engine); another connection's commit, rollback
    // or close touches nothing of the transaction.
    if (meeting == Meeting::Read && ownerConnection) return Reaction::Passes;
    if ((meeting == Meeting::Ending || meeting == Meeting::Close) && !ownerConnection) return Reaction::Passes;
    // Another connection reads what was committed beside the transaction, unless the file
    // holds its pages (the engine keeps readers out then).
    const bool needsFile = meeting != Meeting::Read || PagesIn(file);
    switch (m_phase) {
    case Phase::Open:
    case Phase::Aside:
        if (!needsFile) return Reaction::Passes;
        // Ended by the engine after a failed write: nothing is left to commit or to keep.
        if (m_db.EngineEndedTransaction()) return Reaction::FailsFirst;
        switch (m_yielding) {
        case Yielding::Never: return meeting == Meeting::Close ? Reaction::FailsFirst : Reaction::Refused;
        case Yielding::ByRollback:
            return m_phase == Phase::Open && !PagesInAnyFile() ? Reaction::RollsBackFirst : Reaction::CommitsFirst;
        case Yielding::ByCommit: return Reaction::CommitsFirst;
        }
        break;
    case Phase::Committing:
        switch (m_work.Reached()) {
        case AsideWork::Reach::Committed:
            // The engine is through with the connection; only the folder's sync, which makes
            // the journal's removal last, goes on. The statement does not wait for it: its
            // own commit finds the engine's order kept. The owner still learns Committed once
            // the folder is on the disk.
            return Reaction::LetsGo;
        case AsideWork::Reach::Outside:
            // The worker syncs the journal outside the engine: a reader goes on beside it
            // while the file holds no page; a redoable owner's commit is called off.
            if (!needsFile) return Reaction::Passes;
            return m_yielding == Yielding::ByRollback && !PagesInAnyFile() ? Reaction::RollsBackFirst
                                                                             : Reaction::CommitsFirst;
        default:
            // The engine makes the commit: the statement waits for its end.
            return Reaction::CommitsFirst;
        }
    case Phase::RollingBack:
        // The engine plays the journal back with the connection, into the file where pages
        // of the transaction are there: what needs the file waits for its end.
        return needsFile ? Reaction::WaitsFirst : Reaction::Passes;
    case Phase::NotBegun:
    case Phase::Committed:
    case Phase::RolledBack:
    case Phase::Failed:
        break;
    }
    return Reaction::Passes;
}

FileGate::Verdict AsideSyncedTransaction::Met(KeptFile& file, Meeting meeting, bool ownerConnection) {
    switch (ReactionTo(file, meeting, ownerConnection)) {
    case Reaction::Passes: return Verdict::Passes;
    case Reaction::Refused: return Verdict::Refused;
    case Reaction::WaitsFirst: (void)TakeWorkerEnd(true); return Verdict::Passes;
    case Reaction::LetsGo: Release(); return Verdict::Passes;
    case Reaction::RollsBackFirst:
        // A commit's worker still syncing the journal stops there (it ends on its own; its
        // end changes nothing), and the transaction, still open in the engine with its pages
        // in the cache, is rolled back. A worker that reached the engine meanwhile is
        // waited for instead.
        m_endedEarly = true;
        if (m_phase == Phase::Open || m_work.CallOff()) {
            YieldByRollback();
            return Verdict::Passes;
        }
        (void)EndNow();
        return Verdict::Passes;
    case Reaction::CommitsFirst:
        // An owner that cannot write it again and left it open between two steps, a flush
        // or a commit the engine is making: the statement waits for its end.
        m_endedEarly = true;
        (void)EndNow();
        return Verdict::Passes;
    case Reaction::FailsFirst:
        m_endedEarly = true;
        if (!m_db.EngineEndedTransaction() && m_failure.isEmpty())
            m_failure = QStringLiteral("rolled back as its connection closed");
        (void)TakeWorkerEnd(true);
        if (m_phase == Phase::Open) (void)Fail();
        return Verdict::Passes;
    }
    return Verdict::Passes;
}

bool AsideSyncedTransaction::ReadWaits(const KeptFile& file, bool ownerConnection) const {
    if (m_owning > 0 || !m_gated) return false;
    // The owner's connection reads beside the transaction, unless a worker has it.
    if (ownerConnection) return m_db.WorkerHolds();
    switch (m_phase) {
    case Phase::Open: return PagesIn(file);  // committed first, or refused
    case Phase::Aside: return true;       // the worker writes the file
    case Phase::Committing:
        // A commit that is not yet in the engine may take the file's lock at any moment; once
        // done, only its folder's sync is left, which nothing waits for.
        return m_work.Reached() != AsideWork::Reach::Committed;
    case Phase::RollingBack: return PagesIn(file) && Waiting();
    case Phase::NotBegun:
    case Phase::Committed:
    case Phase::RolledBack:
    case Phase::Failed:
        break;
    }
    return false;
}

bool AsideSyncedTransaction::WriteWaits(const KeptFile& file, bool ownerConnection) const {
    // A worker whose end is there to take is waited for by no one.
    const bool workerWaits = WorkerRuns() && !m_aside.isFinished();
    switch (ReactionTo(file, Meeting::Write, ownerConnection)) {
    case Reaction::Passes:
    case Reaction::Refused:
    case Reaction::LetsGo: return false;
    case Reaction::WaitsFirst: return workerWaits;
    case Reaction::RollsBackFirst:
        // An open transaction, or a commit still outside the engine, is rolled back at once.
        return workerWaits && m_phase != Phase::Open && m_work.Reached() != AsideWork::Reach::Outside;
    case Reaction::CommitsFirst: return m_phase == Phase::Open || workerWaits;
    case Reaction::FailsFirst: return workerWaits;
    }
    return false;
}

void AsideSyncedTransaction::YieldByRollback() {
    // The file holds nothing of the transaction: the rollback drops the pages from the
    // cache and the journal's name, and waits for no disk. The owner writes again.
    OwnWrites own(*this);
    if (!Allows(Event::RolledBackForOther)) return;
    const bool rolledBack = m_db.Rollback() && !m_db.InTransaction();
    if (!rolledBack) {
        (void)Fail();
        return;
    }
    Release();
    Move(Event::RolledBackForOther);
    m_failure = QStringLiteral("rolled back for another statement before its commit");
}

AsideSyncedTransaction::Standing AsideSyncedTransaction::Continue() {
    if (m_phase == Phase::Aside || m_phase == Phase::RollingBack) (void)TakeWorkerEnd(false);
    switch (m_phase) {
    case Phase::Open:
        // While the gate is the transaction's, a transaction that the engine ended on the
        // connection is this one: it failed whole.
        return m_db.EngineEndedTransaction() ? Standing::Failed : Standing::Open;
    case Phase::Aside:
    case Phase::Committing:
    case Phase::RollingBack: return Standing::Waiting;
    case Phase::Committed: return m_endedEarly ? Standing::EndedEarly : Standing::Committed;
    case Phase::RolledBack: return Standing::RolledBack;
    case Phase::NotBegun:
    case Phase::Failed: break;
    }
    return Standing::Failed;
}

AsideSyncedTransaction::Standing AsideSyncedTransaction::ContinuePiece(int restMs) {
    const Standing standing = Continue();
    if (standing != Standing::Waiting) return standing;
    if (Waiting())
        RestUntilWorkerEnds();
    else
        CooperativeThread::RestBeforeNextStep(restMs);
    return standing;
}

AsideSyncedTransaction::Way AsideSyncedTransaction::ContinueWay(int restMs) {
    switch (ContinuePiece(restMs)) {
    case Standing::Open: return Way::Write;
    case Standing::Waiting: return Way::Rest;
    case Standing::EndedEarly:
    case Standing::Committed: return Way::Anew;
    case Standing::RolledBack: return Way::Again;
    case Standing::Failed: break;
    }
    return Way::Fail;
}

bool AsideSyncedTransaction::Waiting() const { return WorkerRuns() && !m_aside.isFinished(); }

bool AsideSyncedTransaction::WorkerMayHoldConnection() const {
    if (!WorkerRuns() || m_aside.isFinished()) return false;
    const AsideWork::Reach reach = m_work.Reached();
    return reach == AsideWork::Reach::Outside || reach == AsideWork::Reach::InEngine;
}

void AsideSyncedTransaction::WaitAside() const {
    if (WorkerRuns()) m_aside.waitForFinished();
}

bool AsideSyncedTransaction::Flush() {
    if (!Allows(Event::AsideStarted) || m_db.EngineEndedTransaction()) return false;
    // The files whose journals hold pages now are the ones the flush writes: from here on
    // they hold pages of the transaction, and a statement that meets it waits for it or
    // commits it, never rolls it back.
    for (KeptFile* file : Files())
        if (JournalHolds(file->file)) file->pagesFlushed = true;
    StartWorker(AsideKind::Flush);
    Move(Event::AsideStarted);
    return true;
}

bool AsideSyncedTransaction::ReadAside(Database::KeptStatement& statement) {
    if (!Allows(Event::AsideStarted) || m_db.EngineEndedTransaction() || !statement.IsValid()) return false;
    // Nothing is written: the files hold no more of the transaction's pages than before.
    StartWorker(AsideWork::ForRead(m_db, statement.m_handle));
    Move(Event::AsideStarted);
    return true;
}

void AsideSyncedTransaction::StartWorker(AsideKind kind) { StartWorker(AsideWork::For(m_db, kind)); }

void AsideSyncedTransaction::StartWorker(AsideWork work) {
    m_work = std::move(work);
    m_aside = QtConcurrent::run([work = m_work] { return work.Run(); });
    m_asideRunning = true;
    // The watch tells the end on this thread, from its event loop (a watch of an earlier
    // worker, whose end was taken, goes with its news).
    m_watch = std::make_unique<QFutureWatcher<bool>>();
    QObject::connect(m_watch.get(), &QFutureWatcherBase::finished, m_watch.get(), [this] { WorkerEnded(); });
    m_watch->setFuture(m_aside);
}

void AsideSyncedTransaction::WorkerEnded() {
    if (CooperativeThread* thread = m_resting.data()) thread->Wake();
    m_resting = nullptr;
    Q_EMIT AsideEnds::Instance().Ended();
    // Last: the owner may end itself, and this transaction with it.
    if (m_workerEnded) {
        const std::function<void()> told = m_workerEnded;
        told();
    }
}

void AsideSyncedTransaction::RestUntilWorkerEnds() {
    // The worker's end is still to come (Waiting()), so its watch's news comes after this
    // step: the thread is woken then.
    if (CooperativeThread* thread = CooperativeThread::RestUntilWoken()) m_resting = thread;
}

bool AsideSyncedTransaction::TakeWorkerEnd(bool wait) {
    if (!m_asideRunning) return true;
    // A work called off ends without the engine: what it says is no one's.
    if (m_work.Reached() == AsideWork::Reach::Called) {
        m_asideRunning = false;
        return true;
    }
    if (!wait && !m_aside.isFinished()) return false;
    // Returns at once once finished; it orders the worker's writes before the result is read.
    m_aside.waitForFinished();
    m_asideRunning = false;
    if (!m_aside.result()) {
        OwnWrites own(*this);
        (void)m_work.TakeOutcome(m_db);
        if (m_failure.isEmpty()) m_failure = EngineErrorText(m_db.UnitFailure());
        (void)Fail();
        return true;
    }
    if (m_phase == Phase::Aside) {
        // A flush's pages are known by their files; a read writes none itself, and any the
        // engine put into the file to make room meanwhile count as the engine's own.
        if (m_work.Kind() == AsideKind::Flush) m_pagesWrittenKnown = m_db.PagesWrittenToFiles();
        Move(Event::WorkerDone);
    } else if (m_phase == Phase::Committing) {
        Release();
        Move(Event::WorkerDone);
    } else if (m_phase == Phase::RollingBack) {
        if (m_failure.isEmpty()) m_failure = QStringLiteral("rolled back by its owner");
        Release();
        Move(Event::WorkerDone);
    }
    return true;
}

AsideSyncedTransaction::State AsideSyncedTransaction::Fail() {
    OwnWrites own(*this);
    // The failed call's own failure: the one that made the engine end the transaction, or
    // the one that failed last (later calls may have cleared or replaced the connection's).
    if (m_failure.isEmpty()) m_failure = EngineErrorText(m_db.UnitFailure());
    if (!Allows(Event::Failed)) return State::Failed;
    (void)TakeWorkerEnd(true);
    if (m_phase == Phase::Failed) return State::Failed;
    // A commit that failed may have left the transaction open (the engine rolls back on
    // its own after a failed write of the file).
    // The rollback keeps the connection's error for the caller's log. Once the files were
    // let go (a statement met the commit after it was done), a transaction open on the
    // connection is that statement's, not this one's.
    if (m_phase == Phase::Open || (m_gated && m_db.InTransaction())) (void)m_db.Rollback();
    Release();
    Move(Event::Failed);
    return State::Failed;
}

void AsideSyncedTransaction::Rollback() {
    OwnWrites own(*this);
    if (!Allows(Event::Failed)) return;
    // A flush ends first; a commit that ended meanwhile is what it is.
    (void)TakeWorkerEnd(true);
    if (!Allows(Event::Failed)) return;
    if (m_phase == Phase::Open) (void)m_db.Rollback();
    if (m_failure.isEmpty()) m_failure = QStringLiteral("rolled back by its owner");
    Release();
    Move(Event::Failed);
}

AsideSyncedTransaction::State AsideSyncedTransaction::FailWhole() {
    if (m_phase == Phase::NotBegun) {
        m_failure = QStringLiteral("the transaction was never begun");
        return State::Failed;
    }
    return Fail();
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndStep() {
    OwnWrites own(*this);
    if (!TakeWorkerEnd(false)) return State::Working;
    switch (m_phase) {
    case Phase::NotBegun:
        // Nothing of this transaction is on the connection: whatever transaction is there is
        // another owner's, and stays.
        m_failure = QStringLiteral("the transaction was never begun");
        return State::Failed;
    case Phase::Open:
        // The engine ended it after a failed write: it fails whole, its last writes unmade.
        if (m_db.EngineEndedTransaction()) return Fail();
        if (m_lastWrites && !std::exchange(m_lastWrites, {})()) return Fail();
        // From here on the connection is the worker's until the commit is on the disk:
        // it syncs the journal, then has the engine put the pages into the file, sync them
        // and commit.
        m_engineWroteAtEnd = EngineWrotePages();
        StartWorker(AsideKind::Commit);
        Move(Event::CommitStarted);
        return State::Working;
    default: return EndingState(m_phase);
    }
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndNow() {
    State state = State::Working;
    while ((state = EndStep()) == State::Working)
        if (WorkerRuns()) m_aside.waitForFinished();
    return state;
}

AsideSyncedTransaction::State AsideSyncedTransaction::RollbackPiece() {
    OwnWrites own(*this);
    if (!TakeWorkerEnd(false)) {
        // A flush, a read or the rollback itself still waits for the disk.
        RestUntilWorkerEnds();
        return State::Working;
    }
    switch (m_phase) {
    case Phase::NotBegun:
        m_failure = QStringLiteral("the transaction was never begun");
        return State::Failed;
    case Phase::Open:
        // Ended by the engine after a failed write: nothing is left to play back.
        if (m_db.EngineEndedTransaction()) return Fail();
        // From here on the connection is the worker's until the journal is played back.
        m_engineWroteAtEnd = EngineWrotePages();
        StartWorker(AsideKind::Rollback);
        Move(Event::RollbackStarted);
        RestUntilWorkerEnds();
        return State::Working;
    default: return EndingState(m_phase);
    }
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndPieceOf(std::unique_ptr<AsideSyncedTransaction>& transaction,
                                                                 QString* failure) {
    const State state = transaction->EndPiece();
    if (state == State::Working) return state;
    if (failure) *failure = transaction->Failure();
    transaction.reset();
    return state;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndPiece(bool now, int restMs) {
    const State state = now ? EndNow() : EndStep();
    (void)restMs;  // (kept for the callers: the rest lasts until the worker's end)
    if (state == State::Working && Waiting()) RestUntilWorkerEnds();
    return state;
}
