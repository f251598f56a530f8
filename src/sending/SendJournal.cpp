#include "sending/SendJournal.h"

#include "sending/JournalRecovery.h"
#include "sending/SettleRun.h"

#include "database/Database.h"
#include "database/WorkerEnds.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/MyLog.h"
#include "storage/SendJournalCheckpoints.h"
#include "storage/SendJournalFile.h"


#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>


namespace SendJournal {
void LogError(const QString& what, const Database& db) {
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("SendJournal: ") + what + QStringLiteral(": ") + EngineErrorText(db.UnitFailure()));
}

int QualityChange(State outcome) {
    switch (outcome) {
    case Delivered: return 5;
    case Refused: return -10;
    case Pending: break;
    }
    return 0;
}

QString FileName() { return QStringLiteral("SendJournal.db"); }
QString FilePath() { return SendJournalFile::Path(); }

Database& Connection() { return App().DBSendJournal; }

namespace {
// A journal of an older version has no column for the server's reply to a refusal: it
// gets one (its rows, left by a run that was cut off, have none).
bool HasReplyColumn(Database& db) {
    bool ok = false;
    bool present = false;
    for (const DatabaseRow& column : db.Select(QStringLiteral("PRAGMA table_info(Journal)"), {}, &ok))
        present = present || column.Text(QStringLiteral("name")) == u"Reply";
    return ok && (present || db.Exec(QStringLiteral("ALTER TABLE Journal ADD COLUMN Reply VARCHAR")));
}

// Opens db on the journal's file, making the file when missing; WAL mode and
// synchronous=NORMAL on every open. On a file made anew this writes, and that write,
// outside WAL mode still, waits for the disk: the window's connection opens a file that a
// worker made ready first (PrepareAside), so that it writes nothing there.
bool OpenFile(Database& db, const QByteArray& key) {
    db.Close();
    QDir().mkpath(Paths::Databases());
    return db.Open(FilePath(), key, true) &&
           // The file's own pages: WAL keeps each small commit cheap and durable
           // against a killed process (no commit waits for the disk); the data
           // files stay in rollback mode.
           db.Exec(QStringLiteral("PRAGMA journal_mode=WAL")) && db.Exec(QStringLiteral("PRAGMA synchronous=NORMAL")) &&
           db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Journal (Mailing VARCHAR NOT NULL, "
                                  "Position INTEGER NOT NULL, Address VARCHAR NOT NULL, "
                                  "State INTEGER NOT NULL DEFAULT 0, Coupon VARCHAR, Reply VARCHAR, "
                                  "PRIMARY KEY (Mailing, Position)) WITHOUT ROWID")) &&
           HasReplyColumn(db) &&
           // The run that recorded a mailing's rows (a journal of an older
           // version has none for its rows).
           db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Runs (Mailing VARCHAR PRIMARY KEY, "
                                  "Run VARCHAR NOT NULL) WITHOUT ROWID"));
}

bool OpenWindowFile(const QByteArray& key) {
    Database& db = Connection();
    const bool opened = OpenFile(db, key);
    // Only the checkpoints wait for the disk: a worker makes them, on a connection of its
    // own beside this one (so this one holds no exclusive lock on the file).
    if (opened) SendJournalCheckpoints::Install(db);
    return opened;
}
}  // namespace

bool Open(const QByteArray& key) {
    Database& db = Connection();
    bool ok = OpenWindowFile(key);
    const bool locked = DatabaseKeyCheck::InUse(db);
    if (!ok && !locked && QFile::exists(FilePath())) {
        // A journal under another key (data files put back from elsewhere) can be
        // neither read nor settled: it is made again, with a note in the log. A journal
        // that another process holds keeps its rows.
        MyLog::Write(QStringLiteral("Warning"), QStringLiteral("SendJournal: The send journal could not be opened and "
                                                               "is made again: ") +
                                                    EngineErrorText(db.LastFailure()));
        SendJournalFile::Discard();
        ok = OpenWindowFile(key);
    }
    if (!ok) {
        LogError(QStringLiteral("The send journal could not be opened"), db);
        db.Close();
    }
    return ok;
}

QFuture<bool> PrepareAside(const QByteArray& key) {
    // The window's connection is closed, and no checkpoint runs without it: the worker's
    // connection is the file's only one. A file it cannot open is left to Open, which
    // makes it again with a note in the log.
    return QtConcurrent::run([key] {
        Database db;
        const bool ready = OpenFile(db, key);
        // The close of the file's last connection copies the log into it, syncs and all.
        db.Close();
        return ready;
    });
}

void BeginClosing() { SendJournalCheckpoints::StartCopy(Connection()); }

void Close() { SendJournalFile::Close(); }

bool Discard() { return SendJournalFile::Discard(); }

bool Record(const QString& mailing, const QStringList& recipients) {
    RecordRun run(mailing, recipients);
    while (run.Step()) SendJournalCheckpoints::Wait();
    return run.Recorded();
}

struct RecordRun::Insert {
    Database::KeptStatement statement;
};

RecordRun::RecordRun(QString mailing, QStringList recipients)
    : m_mailing(std::move(mailing)),
      m_mailingText(m_mailing.toUtf8()),
      m_recipients(std::move(recipients)),
      m_run(QString::number(QRandomGenerator::system()->generate64(), 16)) {}

RecordRun::~RecordRun() {
    // The worker that makes the file ready ends before anything else opens or removes it.
    if (m_preparing.isValid()) m_preparing.waitForFinished();
}

bool RecordRun::Fail() {
    Database& db = Connection();
    LogError(QStringLiteral("The recipients of mailing %1 could not be recorded").arg(m_mailing), db);
    m_insert.reset();
    if (db.IsOpen() && db.InTransaction()) db.Rollback();
    m_done = true;
    return false;
}

bool RecordRun::Opened() {
    if (Connection().IsOpen()) return true;
    if (!m_preparing.isValid()) m_preparing = PrepareAside(App().DatabaseKey);
    if (WorkerEnds::StillRuns(m_preparing)) return false;
    // Returns at once; it orders the worker's writes before the result is read.
    m_preparing.waitForFinished();
    m_preparing = {};
    // A file the worker could not make ready is made again here, with a note in the log.
    if (!Open(App().DatabaseKey)) (void)Fail();
    return !m_done;
}

bool RecordRun::Step() {
    if (m_done) return false;
    if (!Opened()) return !m_done;
    if (SendJournalCheckpoints::WritesWait()) {
        WorkerEnds::RestUntil(SendJournalCheckpoints::Ending());
        return true;
    }
    Database& db = Connection();
    if (!db.IsOpen()) return Fail();
    // Rolled back on every way out before the commit (after Fail has logged why).
    TransactionGuard transaction(db);
    if (!transaction.Begun()) return Fail();
    if (m_next < 0) {
        if (!db.Exec(QStringLiteral("DELETE FROM Journal WHERE Mailing = ?"), {m_mailing}) ||
            !db.Exec(QStringLiteral("INSERT OR REPLACE INTO Runs (Mailing, Run) VALUES (?, ?)"), {m_mailing, m_run}))
            return Fail();
        // One row per recipient: bound straight from the strings, prepared once.
        m_insert = std::make_unique<Insert>();
        m_insert->statement =
            db.Keep(QStringLiteral("INSERT INTO Journal (Mailing, Position, Address, State) VALUES (?, ?, ?, 0)"));
        m_next = 0;
    }
    // A connection closed or opened anew in between has dropped the statement.
    if (!m_insert || !m_insert->statement.IsValid()) return Fail();
    Database::KeptStatement& insert = m_insert->statement;
    const qsizetype end = std::min(m_recipients.size(), m_next + kRowsPerStep);
    QElapsedTimer took;
    took.start();
    while (m_next < end) {
        const qsizetype look = std::min(end, m_next + kRowsBetweenLooks);
        for (; m_next < look; ++m_next) {
            insert.Bind(1, m_mailingText);
            insert.Bind(2, qint64(m_next));
            insert.Bind(3, m_recipients.at(m_next).toUtf8());
            if (!insert.Run()) return Fail();
        }
        if (took.elapsed() >= kStepMs) break;
    }
    if (!transaction.Commit()) return Fail();
    if (m_next < m_recipients.size()) return true;
    m_insert.reset();
    m_recorded = true;
    m_done = true;
    return false;
}

bool SetOutcome(const QString& mailing, int position, State state, const QString& coupon, const QString& reply) {
    Database& db = Connection();
    // The one write per sent message: kept prepared while the connection stays open.
    static Database::KeptStatement update;
    if (db.IsOpen() && !update.IsValid())
        update = db.Keep(
            QStringLiteral("UPDATE Journal SET State = ?, Coupon = ?, Reply = ? WHERE Mailing = ? AND Position = ?"));
    bool ok = update.IsValid();
    if (ok) {
        update.Bind(1, int(state));
        const auto bindText = [](Database::KeptStatement& statement, int index, const QString& text) {
            if (text.isEmpty()) statement.BindNull(index);
            else statement.Bind(index, text.toUtf8());
        };
        bindText(update, 2, coupon);
        bindText(update, 3, reply);
        update.Bind(4, mailing.toUtf8());
        update.Bind(5, position);
        ok = update.Run() && db.Changes() == 1;
    }
    if (!ok) LogError(QStringLiteral("The outcome of a message of mailing %1 could not be recorded").arg(mailing), db);
    return ok;
}

QString RunOf(const QString& mailing, bool* ok) {
    Database& db = Connection();
    bool read = db.IsOpen();
    const QString run =
        read ? db.SelectValue(QStringLiteral("SELECT Run FROM Runs WHERE Mailing = ?"), {mailing}, &read).toString()
             : QString();
    if (ok) *ok = read;
    return run;
}

QHash<QString, QString> Runs(bool* ok) {
    QHash<QString, QString> runs;
    Database& db = Connection();
    bool read = db.IsOpen();
    if (read)
        for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT Mailing, Run FROM Runs"), {}, &read))
            runs.insert(row.Value(0).toString(), row.Value(1).toString());
    if (ok) *ok = read;
    return runs;
}

QStringList UnsettledMailings(bool* ok) {
    QStringList mailings;
    Database& db = Connection();
    bool selected = db.IsOpen();
    if (selected)
        for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT DISTINCT Mailing FROM Journal"), {}, &selected))
            mailings << row.Text(QStringLiteral("Mailing"));
    if (ok) *ok = selected;
    return mailings;
}


bool RecoverAll() {
    // Rows left at a start belong to a run that a crash or a kill cut off.
    JournalRecovery recovery;
    while (recovery.Step()) recovery.WaitAside();
    return recovery.Ok();
}
}  // namespace SendJournal
