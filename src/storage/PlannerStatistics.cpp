#include "storage/PlannerStatistics.h"

#include "platform/AsideRead.h"
#include "platform/Database.h"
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

bool Failed(Database& db, const QString& what) {
    MyLog::Write(QStringLiteral("Warning"), QStringLiteral("PlannerStatistics: %1 (DB engine error %2: %3).")
                                                .arg(what)
                                                .arg(db.ErrorCode())
                                                .arg(db.ErrorMessage()));
    return false;
}

// The tables whose recorded size is behind, with the rows they reach.
bool Behind(Database& db, Sizes& behind) {
    bool ok = false;
    const bool present =
        db.SelectValue(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_stat1'"), {}, &ok)
            .toLongLong() > 0;
    if (!ok) return Failed(db, QStringLiteral("the statistics could not be read"));
    if (!present) return true;
    // Every row of a table records its size as the first figure (a table's indexes agree).
    const auto rows = db.Select(QStringLiteral("SELECT tbl, max(CAST(stat AS INTEGER)) AS recorded "
                                               "FROM main.sqlite_stat1 GROUP BY tbl"),
                                {}, &ok);
    if (!ok) return Failed(db, QStringLiteral("the statistics could not be read"));
    for (const DatabaseRow& row : rows) {
        const QString table = row.Text(QStringLiteral("tbl"));
        const qint64 recorded = row.Int(QStringLiteral("recorded"));
        // The highest rowid bounds the rows from above at the cost of one index descent;
        // a table without rowids keeps its figures.
        bool read = false;
        const qint64 reached =
            db.SelectValue(QStringLiteral("SELECT max(rowid) FROM main.%1").arg(Quoted(table)), {}, &read).toLongLong();
        if (read && reached > kFewRows && reached / 4 > recorded) behind.append({table, reached});
    }
    return true;
}

// Writes the sizes in one transaction; false (rolled back) on a failure.
bool Write(Database& db, const Sizes& behind) {
    if (!db.Begin()) return false;
    for (const auto& [table, reached] : behind)
        // The first figure is replaced; the rows per key of each index stay as analysed.
        if (!db.ExecOnEngineTables(QStringLiteral("UPDATE main.sqlite_stat1 SET stat = ? || "
                                                  "CASE WHEN instr(stat, ' ') > 0 THEN substr(stat, instr(stat, ' ')) "
                                                  "ELSE '' END WHERE tbl = ?"),
                                   {QString::number(reached), table})) {
            db.Rollback();
            return false;
        }
    if (!db.Commit()) {
        db.Rollback();
        return false;
    }
    return true;
}

// Has the connection load the statistics anew: analysing the schema table gathers and
// writes nothing; statements the connection keeps are prepared again with the figures.
bool Reload(Database& db) {
    if (!db.ExecOnEngineTables(QStringLiteral("ANALYZE main.sqlite_master"), {}))
        return Failed(db, QStringLiteral("the statistics could not be taken anew"));
    return true;
}
}  // namespace

bool BringUpToDate(Database& db) {
    // Inside a transaction of its own (an import) the connection is left as it is: the
    // figures are not written into work that may still be rolled back.
    if (db.InTransaction()) return true;
    Sizes behind;
    if (!Behind(db, behind)) return false;
    if (behind.isEmpty()) return true;
    if (!Write(db, behind)) return Failed(db, QStringLiteral("the statistics could not be changed"));
    return Reload(db);
}

Aside::~Aside() {
    if (m_abandoned) *m_abandoned = true;
    m_write.waitForFinished();
}

void Aside::Begin(Database& db) {
    if (m_writing) {
        // A write still under way is waited for by the steps, not here; one that has
        // ended is taken first.
        if (!m_write.isFinished()) {
            m_db = &db;
            return;
        }
        Pending();
    }
    m_db = &db;
    if (db.InTransaction()) return;
    Sizes behind;
    if (!Behind(db, behind) || behind.isEmpty()) return;
    m_writing = true;
    m_window = db.BeginEngineTableCommitsAside(&m_versionBefore);
    m_abandoned = std::make_shared<std::atomic<bool>>(false);
    // The worker only reports; the log is written here, on the connection's thread.
    QFuture<std::optional<QString>> written =
        AsideRead::Run<QString>(db, [behind, abandoned = m_abandoned](Database& own) -> std::optional<QString> {
            const auto error = [&own] {
                return QStringLiteral("DB engine error %1: %2").arg(own.ErrorCode()).arg(own.ErrorMessage());
            };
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

bool Aside::Pending() {
    if (!m_writing) return false;
    if (!m_write.isFinished()) return true;
    m_writing = false;
    // Ends (on return) once the write is accepted as no change of the file, or not.
    const Database::CommitsAside window = std::move(m_window);
    const QString error = m_write.result();
    if (!error.isEmpty()) {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("PlannerStatistics: the statistics could not be changed (%1).").arg(error));
        return false;
    }
    if (m_db && m_db->IsOpen()) {
        m_db->AcceptEngineTableCommits(m_versionBefore);
        Reload(*m_db);
    }
    return false;
}
}  // namespace PlannerStatistics
