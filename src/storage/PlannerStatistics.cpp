#include "storage/PlannerStatistics.h"

#include "database/AsideRead.h"
#include "database/Database.h"
#include "database/WorkerEnds.h"
#include "storage/MyLog.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

namespace PlannerStatistics {
namespace {
// A table this small reads quickly whatever its plan.
constexpr qint64 kFewRows = 64;
// The write aside gives way to the file's other connections: it tries again after this
// while one of them reads or writes, up to the limit, instead of holding a lock that
// would make the others wait.
constexpr int kRetryMs = 10;
constexpr qint64 kGiveUpMs = 60000;

using Sizes = QList<QPair<QString, qint64>>;

QString Quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

void LogFailure(const QString& what, const QString& why) {
    MyLog::Write(QStringLiteral("Warning"), QStringLiteral("PlannerStatistics: ") + what + QStringLiteral(": ") + why);
}

bool Failed(Database& db, const QString& what) {
    LogFailure(what, EngineErrorText(db.LastFailure()));
    return false;
}

// The tables whose recorded size is behind, with the rows they reach. False (not logged)
// when the statistics could not be read.
bool Behind(Database& db, Sizes& behind) {
    bool ok = false;
    const bool present =
        db.SelectValue(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_stat1'"), {}, &ok)
            .toLongLong() > 0;
    if (!ok) return false;
    if (!present) return true;
    // Every row of a table records its size as the first figure (a table's indexes agree).
    const auto rows = db.Select(QStringLiteral("SELECT tbl, max(CAST(stat AS INTEGER)) AS recorded "
                                               "FROM main.sqlite_stat1 GROUP BY tbl"),
                                {}, &ok);
    if (!ok) return false;
    for (const DatabaseRow& row : rows) {
        const QString table = row.Text(QStringLiteral("tbl"));
        const qint64 recorded = row.Int(QStringLiteral("recorded"));
        // The highest rowid bounds the rows from above at the cost of one index descent;
        // a table without rowids keeps its figures.
        bool read = false;
        const qint64 reached =
            db.SelectValue(QStringLiteral("SELECT max(rowid) FROM main.%1").arg(Quoted(table)), {}, &read).toLongLong();
        if (!read && db.Busy()) return false;
        if (read && reached > kFewRows && reached / 4 > recorded) behind.append({table, reached});
    }
    return true;
}

// Writes the sizes in one transaction; false (rolled back) on a failure.
bool Write(Database& db, const Sizes& behind) {
    TransactionGuard transaction(db);
    if (!transaction.Begun()) return false;
    for (const auto& [table, reached] : behind)
        // The first figure is replaced; the rows per key of each index stay as analysed.
        if (!db.Marks().ExecOnEngineTables(QStringLiteral("UPDATE main.sqlite_stat1 SET stat = ? || "
                                                  "CASE WHEN instr(stat, ' ') > 0 THEN substr(stat, instr(stat, ' ')) "
                                                  "ELSE '' END WHERE tbl = ?"),
                                   {QString::number(reached), table}))
            return false;
    return transaction.Commit();
}

// Has the connection load the statistics anew: analysing the schema table gathers and
// writes nothing; statements the connection keeps are prepared again with the figures.
// The engine takes the file to itself for it: it waits for every other connection's read.
bool TakeAnew(Database& db) { return db.Marks().ExecOnEngineTables(QStringLiteral("ANALYZE main.sqlite_master"), {}); }
}  // namespace

bool BringUpToDate(Database& db) {
    // Inside a transaction of its own (an import) the connection is left as it is: the
    // figures are not written into work that may still be rolled back.
    if (db.InTransaction()) return true;
    Sizes behind;
    if (!Behind(db, behind)) return Failed(db, QStringLiteral("the statistics could not be read"));
    if (behind.isEmpty()) return true;
    if (!Write(db, behind)) return Failed(db, QStringLiteral("the statistics could not be changed"));
    if (!TakeAnew(db)) return Failed(db, QStringLiteral("the statistics could not be taken anew"));
    return true;
}

Aside::~Aside() {
    if (m_abandoned) *m_abandoned = true;
    m_write.waitForFinished();
}

void Aside::Begin(Database& db) {
    // Work still under way is waited for by the steps, not here; a write that has ended
    // is taken first.
    Pending();
    m_db = &db;
    if (m_stage != Stage::Idle || db.InTransaction()) return;
    m_stage = Stage::LookUp;
    m_tried.start();
    LookUp();
}

bool Aside::GivesUp(const QString& what) {
    if (m_db->Busy() && m_tried.elapsed() <= kGiveUpMs) return false;
    Failed(*m_db, what);
    m_stage = Stage::Idle;
    return true;
}

void Aside::LookUp() {
    Sizes behind;
    {
        const Database::LockWaitOff noWait(*m_db);
        if (!Behind(*m_db, behind)) {
            (void)GivesUp(QStringLiteral("the statistics could not be read"));
            return;
        }
    }
    m_stage = Stage::Idle;
    if (behind.isEmpty()) return;
    m_stage = Stage::Writing;
    m_window = m_db->Marks().BeginEngineTableCommitsAside(&m_versionBefore);
    m_abandoned = std::make_shared<std::atomic<bool>>(false);
    // The worker only reports; the log is written here, on the connection's thread.
    QFuture<std::optional<QString>> written =
        AsideRead::Run<QString>(*m_db, [behind, abandoned = m_abandoned](Database& own) -> std::optional<QString> {
            const auto error = [&own] { return EngineErrorText(own.LastFailure()); };
            // Without waits for a lock: a connection that reads or writes meanwhile is left
            // to finish, and the write comes again a little later.
            if (!own.Exec(QStringLiteral("PRAGMA busy_timeout = 0"))) return error();
            QElapsedTimer clock;
            clock.start();
            for (;;) {
                if (Write(own, behind)) return QString();
                const int code = own.ErrorCode() & 0xff;
                if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || clock.elapsed() > kGiveUpMs || *abandoned)
                    return error();
                QThread::msleep(kRetryMs);
            }
        });
    m_write = written.then([](std::optional<QString> result) {
        return result.value_or(QStringLiteral("the file could not be opened"));
    });
}

void Aside::Reload() {
    if (!m_db->IsOpen()) {
        m_stage = Stage::Idle;
        return;
    }
    const Database::LockWaitOff noWait(*m_db);
    if (TakeAnew(*m_db)) {
        m_stage = Stage::Idle;
        return;
    }
    (void)GivesUp(QStringLiteral("the statistics could not be taken anew"));
}

void Aside::Rest(int retryMs) const {
    if (m_stage == Stage::Writing && !m_write.isFinished())
        WorkerEnds::RestUntil(m_write);
    else if (m_stage != Stage::Idle)
        CooperativeThread::RestBeforeNextStep(retryMs);
}

bool Aside::Pending() {
    switch (m_stage) {
    case Stage::Idle: return false;
    case Stage::LookUp:
        if (!m_db->IsOpen() || m_db->InTransaction()) m_stage = Stage::Idle;
        else LookUp();
        break;
    case Stage::Writing: {
        if (!m_write.isFinished()) return true;
        // Ends (on return) once the write is accepted as no change of the file, or not.
        const DatabaseChangeMarks::CommitsAside window = std::move(m_window);
        const QString error = m_write.result();
        m_write = {};
        if (!error.isEmpty()) {
            LogFailure(QStringLiteral("the statistics could not be changed"), error);
            m_stage = Stage::Idle;
            return false;
        }
        if (!m_db || !m_db->IsOpen()) {
            m_stage = Stage::Idle;
            return false;
        }
        m_db->Marks().AcceptEngineTableCommits(m_versionBefore);
        m_stage = Stage::Reload;
        m_tried.start();
        Reload();
        break;
    }
    case Stage::Reload: Reload(); break;
    }
    return m_stage != Stage::Idle;
}
}  // namespace PlannerStatistics
