#pragma once
// The tidying of the profile database after every completed self-service run:
// unconfirmed subscription requests (OPTIN) older than the authentication period are
// dropped and unconfirmed removals (OPTOUT) turn back to "OK", in one transaction and in
// place (every other entry keeps its place and text); then, as the settings ask, active
// profiles without subscriptions (unchanged for a day) and active profiles of a quality
// below 10 are deleted. A period setting outside 0 to 3 expires nothing (a warning is
// logged). A failure rolls the expiry back and is logged as an error; the success line
// is logged only when every step succeeded.
//
// At a large organisation's size a pass over every profile would hold the window for
// half a second, so the work is cut into steps (ProfileCleanupRun): the profiles concerned
// are found by one read on a connection of its own on a worker thread (what is committed;
// row by row, only their numbers kept, through a small page cache), then the window's
// connection writes them a bounded slice per step, each row checked
// again as it stands then. Each part (the expiry, each deletion) is written in
// transactions whose pages stay in the engine's cache (about 1 MiB of them at most, each
// committed on a worker), so a process killed at any step leaves every row's change
// whole or not begun, and the next clean-up finds the rows left. While it runs no other
// code may write profiles: the self-service run counts as running (the busy tests) until
// the clean-up has ended.
#include <QFuture>
#include <QVariantList>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class AsideSyncedTransaction;

class ProfileCleanupRun {
public:
    // What the window's connection writes in one step at most: rows, and time (a deleted
    // profile costs a fifth of a millisecond at a large organisation's size).
    static constexpr int kRowsPerStep = 2000;
    static constexpr int kStepMilliseconds = 40;

    // Reads the clock and the settings: the run tidies as of this moment.
    explicit ProfileCleanupRun(int rowsPerStep = kRowsPerStep);
    ~ProfileCleanupRun();  // a part still open is rolled back
    ProfileCleanupRun(const ProfileCleanupRun&) = delete;
    ProfileCleanupRun& operator=(const ProfileCleanupRun&) = delete;

    // One step; true while more steps follow. A step that only waits for the read asks
    // its thread to rest a little before the next one.
    [[nodiscard]] bool Step();
    // Every step at once (waiting for the read); returns Succeeded().
    bool RunToEnd();
    // Stops at once (the quit): a part still open is rolled back, so every part stays
    // whole or not begun; what is left the next clean-up does. Logged as a warning.
    void Cut();
    bool Done() const { return m_phase == Phase::Done; }
    // Whether the read of the profiles concerned is still to come or under way (nothing
    // is written until it has ended).
    bool Reading() const { return m_phase == Phase::Read || m_phase == Phase::WaitRead; }
    // Whether the next step can only look whether work on another thread has ended (the
    // read, or a wait for the disk): such steps change nothing.
    bool Waiting() const;
    // Whether every part succeeded (meaningful once Done()).
    bool Succeeded() const { return m_fine; }

    struct Candidates {
        QVector<qint64> expiring;    // rows with a request that expires
        QVector<qint64> withoutLists;  // rows that qualify for the deletion without subscriptions
        QVector<qint64> unreliable;  // rows that qualify for the deletion by quality
        QString error;               // the read failed: the engine's error
    };

private:
    enum class Phase { Read, WaitRead, Expire, DeleteWithoutLists, DeleteUnreliable, Log, Done };
    // One slice of a part's rows in the part's transaction (begun at its first slice,
    // committed after its last); write handles one row and returns false on failure.
    bool Slice(const QVector<qint64>& rows, const std::function<bool(qint64)>& write, const QString& beginStep,
               const QString& step, Phase next);
    bool ExpireRow(qint64 number);
    void EndPart(Phase next);

    Phase m_phase = Phase::Read;
    int m_rowsPerStep;
    QString m_now;
    QString m_expiryCutOff;        // requests older than this expire
    QString m_withoutListsCutOff;  // empty: profiles without subscriptions are kept
    bool m_deleteUnreliable = false;
    QFuture<std::optional<Candidates>> m_read;
    Candidates m_rows;
    qsizetype m_next = 0;  // the next row of the phase's list
    enum class Stage { Write, Commit };  // of a part's transaction
    std::unique_ptr<AsideSyncedTransaction> m_transaction;  // the part's, while open
    Stage m_stage = Stage::Write;
    bool m_inTransaction = false;
    bool m_ending = false;              // the transaction's ending has begun
    qsizetype m_transactionFirst = 0;   // the first row the open transaction holds
    bool m_redone = false;              // the open transaction writes again, a slice at a time, rows rolled back twice
    bool m_rolledBack = false;          // the part was rolled back once for another write

    bool m_fine = true;
};

namespace ProfileCleanup {
// The subscription text with the expired requests of it handled: OPTIN entries stamped
// before cutOff removed, OPTOUT entries before cutOff turned into "OK" stamped now;
// every other segment stays as it stands. changed tells whether anything changed.
QString ExpireRequests(const QString& subscriptions, const QString& cutOff, const QString& now, bool* changed);
}  // namespace ProfileCleanup
