#pragma once
// One unit of work of a command mail: the profile change of its action, every reply it
// queues and, when the self-service run adds it, the record that the mail was handled.
// It is one transaction on the profile connection with MailArchive.db attached under
// the same key, so both files commit or roll back together (the engine's multi-file
// commit in rollback-journal mode, which holds across a crash). Inside the unit the
// archive's tables are named "archive.<Table>"; the profile tables keep their names, and
// an archive table that the profile file lacks is found without its prefix too
// (HandledMails::Record(unit.Connection(), …) writes the run's record into the unit).
//
// The unit's commit waits for the disk on a worker (AsideSyncedTransaction, the engine's
// own sync level kept): BeginCommit() starts it and CommitStep() tells, a step at a time,
// when both files have it; meanwhile the window's thread turns, and a statement of it
// that needs either file waits for the commit's end first.
//
// An action runs inside its own savepoint of the unit: when it fails or is not carried
// out, its writes are undone and the rest of the unit stays as it was, so the run can
// still record the mail (or roll the whole unit back) before it commits.
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"

#include <QString>

#include <memory>
#include <optional>

// What an action did.
enum class ActionOutcome {
    Done,           // carried out (possibly with nothing to change); its writes are in the unit
    NotCarriedOut,  // the data it needs is missing (no language row, no profile); nothing written
    Failed,         // a statement failed; nothing written, the engine's error is logged
};

class CommandUnit {
public:
    CommandUnit() = default;
    ~CommandUnit();  // an open unit is rolled back
    CommandUnit(const CommandUnit&) = delete;
    CommandUnit& operator=(const CommandUnit&) = delete;

    // Whether a unit begun now would wait for another transaction over the profiles or the
    // archive (a Save of the lists with the profiles attached, a send's archive row), which it
    // would end on this thread. When it would, the calling step's thread rests until the next
    // end of an aside transaction's work (a moment at most: a transaction of another kind
    // tells none), and the caller begins the unit in a later step.
    static bool WouldWait();
    // Attaches the archive and begins the transaction; false (logged) when it cannot.
    [[nodiscard]] bool Begin();
    bool IsOpen() const { return m_open; }
    // The connection of the unit (the profile connection); valid while the unit is open.
    Database& Connection() const;
    // "archive.<table>": an archive table as the unit's statements name it.
    static QString Archive(const char* table);

    // Commits both files, in steps: BeginCommit() starts it (false: rolled back and logged), then
    // CommitStep() until it is no longer Working (a step that calls it rests while the
    // commit waits for the disk). Committed: both files have the unit on the disk; Failed:
    // everything rolled back and the error logged.
    enum class CommitState { Working, Committed, Failed };
    [[nodiscard]] bool BeginCommit();
    [[nodiscard]] CommitState CommitStep();
    // Blocks until the worker of the commit has ended (a caller that cannot take steps).
    void WaitCommit() {
        if (m_transaction) m_transaction->WaitAside();
    }
    // Whether the commit has begun and not yet ended.
    bool Committing() const { return m_committing; }
    void Rollback();

    // The savepoint of one action. Leave(true) keeps its writes, Leave(false) undoes them.
    // False when the engine refused (the error is logged; the unit is then rolled back).
    bool Enter(const QString& who);
    bool Leave(bool keep);

private:
    void Close();
    // Logs the step that failed with the unit's failure (Database::UnitFailure).
    void LogError(const QString& step) const;

    // Ends the unit after a failed commit: rolled back, logged.
    CommitState CommitFailed(const QString& why);

    std::unique_ptr<AsideSyncedTransaction> m_transaction;
    // The unit's own statements pass the files' gate until its commit begins.
    std::optional<AsideSyncedTransaction::OwnWrites> m_own;
    bool m_open = false;
    bool m_committing = false;
    bool m_committed = false;  // its commit is on the disk (CommitStep tells it again)
    bool m_attached = false;
    int m_depth = 0;
    QString m_who = QStringLiteral("CommandUnit");
};
