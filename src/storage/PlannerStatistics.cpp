#include "storage/PlannerStatistics.h"

#include "platform/Database.h"
#include "storage/MyLog.h"

#include <QList>
#include <QPair>

namespace PlannerStatistics {
namespace {
// A table this small reads quickly whatever its plan.
constexpr qint64 kFewRows = 64;

QString Quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

bool Failed(Database& db, const QString& what) {
    MyLog::Write(QStringLiteral("Warning"), QStringLiteral("PlannerStatistics: %1 (DB engine error %2: %3).")
                                                .arg(what)
                                                .arg(db.ErrorCode())
                                                .arg(db.ErrorMessage()));
    return false;
}
}  // namespace

bool BringUpToDate(Database& db) {
    // Inside a transaction of its own (an import) the connection is left as it is: the
    // figures are not written into work that may still be rolled back.
    if (db.InTransaction()) return true;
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
    QList<QPair<QString, qint64>> behind;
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
    if (behind.isEmpty()) return true;
    if (!db.Begin()) return Failed(db, QStringLiteral("the statistics could not be changed"));
    for (const auto& [table, reached] : std::as_const(behind))
        // The first figure is replaced; the rows per key of each index stay as analysed.
        if (!db.Exec(QStringLiteral("UPDATE main.sqlite_stat1 SET stat = ? || "
                                    "CASE WHEN instr(stat, ' ') > 0 THEN substr(stat, instr(stat, ' ')) ELSE '' END "
                                    "WHERE tbl = ?"),
                     {QString::number(reached), table})) {
            db.Rollback();
            return Failed(db, QStringLiteral("the statistics could not be changed"));
        }
    if (!db.Commit()) {
        db.Rollback();
        return Failed(db, QStringLiteral("the statistics could not be changed"));
    }
    // Analysing the schema table gathers nothing and has the connection load the
    // statistics anew; statements it keeps are prepared again with them.
    if (!db.Exec(QStringLiteral("ANALYZE main.sqlite_master")))
        return Failed(db, QStringLiteral("the statistics could not be taken anew"));
    return true;
}
}  // namespace PlannerStatistics
