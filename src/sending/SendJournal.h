#pragma once
// The recipient journal of unsettled sends: a small encrypted file beside
// MailArchive.db (same key) with one row per recipient of a run that has not been
// settled yet, keyed by mailing and position. Each outcome of a message is one small
// commit here (write-ahead log, synchronous=NORMAL: a kill loses nothing committed),
// so no per-message statement rewrites the Archive row and its recipient lists.
// Settling (sending/SettleRun) applies the quality changes that the send has not
// committed yet, writes the row's coupon rows, then its lists, counters and status from
// the journal into MailArchive.db, and then deletes the journal rows; settling the same
// rows again changes nothing, so a crash between any two of its steps is harmless.
#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Database;

namespace SendJournal {
// Logs a failed statement of the journal or the settling: "SendJournal: <what>: DB engine
// error... <code>: <message>", the failure of the unit's failed call.
void LogError(const QString& what, const Database& db);
enum State : int { Pending = 0, Delivered = 1, Refused = 2 };
// The change of the recipient's profile quality that an outcome makes: +5 for a
// delivery, -10 for a refusal.
int QualityChange(State outcome);

// The journal file's name in the databases folder.
QString FileName();
QString FilePath();

// The journal's connection (opened by Open, closed by Close).
Database& Connection();
// Opens the journal with the data key, making it when missing; WAL mode and
// synchronous=NORMAL are set on every open. False with a log line on failure.
bool Open(const QByteArray& key);
// While the journal's connection is closed: a worker makes the file ready (made when
// missing, in WAL mode, its tables there) on a connection of its own, so that an Open
// that follows writes nothing and waits for no disk on the window's thread. True once the
// file is ready.
QFuture<bool> PrepareAside(const QByteArray& key);
// At the quit's beginning: a worker begins copying the write-ahead log into the file, so
// that the close, later, waits for no disk (what is written meanwhile, the close has copied
// too, on a worker).
void BeginClosing();
void Close();
// Closes the journal and deletes its file with its -wal and -shm companions (after
// every run has been settled; used when the data files are replaced or re-keyed).
bool Discard();

// Records the recipients of a run (positions 0..n-1), replacing rows a former run of
// the mailing left: a RecordRun to its end.
bool Record(const QString& mailing, const QStringList& recipients);

// The same recording cut into steps of a few thousand rows, each step its own commit,
// so that a list of hundreds of thousands never holds the window, neither while the
// rows are written nor at one large commit. Rows of a recording cut off (a kill, a
// cancelled send) are all still pending, and a settle of them changes nothing that a
// settle without them would not (as for a run stopped before its recipients were
// recorded): it keeps the row's recipients pending and deletes the rows.
class RecordRun {
public:
    RecordRun(QString mailing, QStringList recipients);
    ~RecordRun();
    RecordRun(const RecordRun&) = delete;
    RecordRun& operator=(const RecordRun&) = delete;
    // One piece of the work; true while more steps follow. A journal that is not open is
    // made ready aside and opened first (with the data key in force then).
    [[nodiscard]] bool Step();
    // Whether every row was committed (once Step() returned false).
    bool Recorded() const { return m_recorded; }
    // The run's name (random), which the journal keeps with the mailing from the first
    // step on: the quality changes of its outcomes are marked under it (QualityMarks).
    const QString& Run() const { return m_run; }

    // A step writes rows until it has run this long (wall time), checking the clock after
    // each kRowsBetweenLooks, and at most kRowsPerStep: 5,000 rows in one step held the
    // window 27-28 ms of a processor on a busy machine, at every send's start.
    static constexpr qint64 kStepMs = 6;
    static constexpr int kRowsBetweenLooks = 250;
    static constexpr int kRowsPerStep = 5000;

private:
    bool Fail();
    // Whether the journal is open, after its file was made ready aside (false while that
    // runs, the step resting; failed: m_done).
    bool Opened();
    QString m_mailing;
    QFuture<bool> m_preparing;
    QByteArray m_mailingText;
    QStringList m_recipients;
    QString m_run;
    qsizetype m_next = -1;  // -1: not begun
    bool m_recorded = false;
    bool m_done = false;
    struct Insert;
    std::unique_ptr<Insert> m_insert;
};
// One outcome: the recipient's state and, for a delivery, its coupon code, for a refusal
// the server's reply ("550 5.1.1 ...").
bool SetOutcome(const QString& mailing, int position, State state, const QString& coupon = QString(),
                const QString& reply = QString());

// The run that recorded the mailing's rows; empty when none is named (rows of an older
// version, or none at all).
QString RunOf(const QString& mailing, bool* ok = nullptr);

// Every run the journal names (mailing -> run); ok tells whether it could be read.
QHash<QString, QString> Runs(bool* ok);

// The mailings that still have journal rows.
QStringList UnsettledMailings(bool* ok = nullptr);

struct SettleResult {
    bool ok = false;
    bool rowFound = false;
    int pending = 0;         // entries of RecipientsPending after the settle
    int delivered = 0;       // ... of RecipientsSuccess
    int failed = 0;          // ... of RecipientsFailed
    qint64 notSent = 0;      // the mailing's recipients a resume did not send to
    QString mailingStatus;   // "OK" or "PAUSED" (empty when the row is missing)
};
// What settling a mailing (a SettleRun, in steps) does: it applies the quality changes (+5 delivered, -10 refused) of the outcomes that no mark
// of the run covers (QualityMarks), then writes the Archive row of the mailing from its
// journal rows in one transaction:
// pending = former pending minus every address that got an outcome; success = former
// success plus the delivered ones not yet listed; failed = former failed minus the
// delivered plus the refused ones not yet listed; MailsTotal / MailsSent recounted;
// MailingStatus "OK" when nothing is pending, else "PAUSED"; one Extras coupon row
// per delivered recipient that has none in this mailing yet. Then deletes the
// mailing's journal rows. A mailing without journal rows is still recounted and
// given its status (a run stopped before its recipients were recorded).

// Start-up recovery: settles every mailing that still has journal rows, as a run that
// a crash or a kill cut off (SettleAfter::Interruption: its recorded refusals stay final
// for the program's own continuation). False when one could not be settled (logged).
bool RecoverAll();
}  // namespace SendJournal
