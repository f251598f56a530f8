#include "selfservice/CommandUnit.h"

#include "database/WorkerEnds.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"

namespace {
const QString kSavepoint = QStringLiteral("SAVEPOINT command_action");
const QString kRelease = QStringLiteral("RELEASE SAVEPOINT command_action");
const QString kUndo = QStringLiteral("ROLLBACK TO SAVEPOINT command_action");
}  // namespace

CommandUnit::~CommandUnit() {
    // A commit under way is the engine's: it ends as it ends (logged when it fails).
    if (m_committing) {
        while (CommitStep() == CommitState::Working) m_transaction->WaitAside();
        return;
    }
    if (m_open) Rollback();
}

Database& CommandUnit::Connection() const { return App().DBUserProfiles; }

QString CommandUnit::Archive(const char* table) { return QStringLiteral("archive.") + QLatin1String(table); }

void CommandUnit::LogError(const QString& step) const {
    MyLog::Write(QStringLiteral("Error"),
                 m_who + QStringLiteral(": ") + step + QStringLiteral(": ") + EngineErrorText(Connection().UnitFailure()));
}

bool CommandUnit::WouldWait() {
    constexpr qint64 kLookAgainMs = 50;
    const Database& profiles = App().DBUserProfiles;
    if (!profiles.InTransaction() && !AsideSyncedTransaction::WriteWaits(profiles) &&
        !AsideSyncedTransaction::WriteWaits(App().DBMailArchive))
        return false;
    WorkerEnds::RestUntilNextAsideEnd(kLookAgainMs);
    return true;
}

bool CommandUnit::Begin() {
    if (m_open) return true;
    Database& db = Connection();
    const Database& archive = App().DBMailArchive;
    // The file and its key are bound, never pasted into the statement.
    if (!db.Attach(archive, QStringLiteral("archive"))) {
        LogError(QStringLiteral("attach the archive"));
        return false;
    }
    m_attached = true;
    // The archive commits with the profiles: its file is the transaction's too.
    m_transaction = std::make_unique<AsideSyncedTransaction>(db);
    m_transaction->KeepAttached(archive.DatabaseFile());
    if (!m_transaction->Begin()) {
        LogError(QStringLiteral("begin"));
        m_transaction.reset();
        Close();
        return false;
    }
    m_own.emplace(*m_transaction);
    m_open = true;
    m_depth = 0;
    return true;
}

bool CommandUnit::BeginCommit() {
    if (!m_open) return false;
    Database& db = Connection();
    if (!db.InTransaction() || db.EngineEndedTransaction()) {
        // The engine ended the transaction itself after a failed statement.
        LogError(QStringLiteral("commit: the transaction was already rolled back"));
        Rollback();
        return false;
    }
    // From here on a statement of this thread that needs either file meets the gate.
    m_own.reset();
    m_open = false;
    m_committing = true;
    return CommitStep() != CommitState::Failed;
}

CommandUnit::CommitState CommandUnit::CommitStep() {
    if (m_committed) return CommitState::Committed;
    if (!m_committing) return CommitState::Failed;
    const AsideSyncedTransaction::State state = m_transaction->EndPiece();
    if (state == AsideSyncedTransaction::State::Working) return CommitState::Working;
    m_committing = false;
    if (state == AsideSyncedTransaction::State::Failed) return CommitFailed(m_transaction->Failure());
    m_transaction.reset();
    Close();
    m_committed = true;
    return CommitState::Committed;
}

CommandUnit::CommitState CommandUnit::CommitFailed(const QString& why) {
    // The transaction is rolled back already (both files as before the unit).
    MyLog::Write(QStringLiteral("Error"), m_who + QStringLiteral(": commit: ") + why);
    m_transaction.reset();
    Close();
    return CommitState::Failed;
}

void CommandUnit::Rollback() {
    if (m_committing) return;  // the engine's commit ends as it ends
    Database& db = Connection();
    m_own.reset();
    if (m_transaction && m_open && db.InTransaction()) m_transaction->Rollback();
    m_transaction.reset();
    m_open = false;
    Close();
}

void CommandUnit::Close() {
    Database& db = Connection();
    if (m_attached && !db.InTransaction()) {
        if (!db.Detach(QStringLiteral("archive"))) LogError(QStringLiteral("detach the archive"));
        m_attached = false;
    }
    m_depth = 0;
}

bool CommandUnit::Enter(const QString& who) {
    if (!m_open && !Begin()) return false;
    if (m_depth == 0) m_who = who;
    if (!Connection().Exec(kSavepoint)) {
        LogError(QStringLiteral("savepoint"));
        Rollback();
        return false;
    }
    ++m_depth;
    return true;
}

bool CommandUnit::Leave(bool keep) {
    if (!m_open || m_depth == 0) return false;
    Database& db = Connection();
    --m_depth;
    if (!db.InTransaction() || db.EngineEndedTransaction()) {
        // A failed statement made the engine roll the whole transaction back.
        LogError(QStringLiteral("the transaction was rolled back by the engine"));
        Rollback();
        return false;
    }
    const bool fine = keep ? db.Exec(kRelease) : (db.Exec(kUndo) && db.Exec(kRelease));
    if (!fine) {
        LogError(keep ? QStringLiteral("release") : QStringLiteral("undo"));
        Rollback();
        return false;
    }
    return true;
}
