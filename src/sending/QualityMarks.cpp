#include "sending/QualityMarks.h"

#include "database/Database.h"
#include "storage/DatabaseSchema.h"

#include <algorithm>

namespace QualityMarks {
namespace {
const QString kTable = QStringLiteral("SendQualityMarks");

// Whether the file has the table: a file made before it gets it with the next start.
std::optional<bool> HasTable(Database& db) {
    bool ok = false;
    const bool present =
        db.SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {kTable},
                       &ok)
            .toLongLong() > 0;
    if (!ok) return std::nullopt;
    return present;
}
}  // namespace

QVector<Range> RangesOf(QVector<qint64> positions) {
    std::sort(positions.begin(), positions.end());
    QVector<Range> ranges;
    for (const qint64 position : std::as_const(positions)) {
        if (!ranges.isEmpty() && position <= ranges.last().last + 1)
            ranges.last().last = std::max(ranges.last().last, position);
        else
            ranges.append({position, position});
    }
    return ranges;
}

bool Covers(const QVector<Range>& ranges, qint64 position) {
    // The first range that ends at or after the position.
    const auto it = std::lower_bound(ranges.cbegin(), ranges.cend(), position,
                                     [](const Range& range, qint64 p) { return range.last < p; });
    return it != ranges.cend() && it->first <= position;
}

bool Add(Database& db, const QString& mailing, const QString& run, const QVector<qint64>& positions) {
    if (!db.InTransaction()) return false;
    // The marks' table has no rowids: its rows are counted as known (ExecWithoutRowid), so a
    // copy of the profiles held in memory stays current beside a send.
    const DatabaseFileSchema* profiles = DatabaseSchema::Find(QStringLiteral("UserProfiles.db"));
    if (!profiles || !DatabaseSchema::EnsureSupportTable(db, *profiles, kTable)) return false;
    for (const Range& range : RangesOf(positions)) {
        if (!db.Marks().ExecWithoutRowid(QStringLiteral("UPDATE SendQualityMarks SET LastPosition = ? WHERE Mailing = ? AND Run = ? AND "
                                    "LastPosition = ?"),
                     {range.last, mailing, run, range.first - 1}))
            return false;
        if (db.Changes() > 0) continue;
        if (!db.Marks().ExecWithoutRowid(QStringLiteral("INSERT INTO SendQualityMarks (Mailing, Run, FirstPosition, LastPosition) "
                                    "VALUES (?, ?, ?, ?)"),
                     {mailing, run, range.first, range.last}))
            return false;
    }
    return true;
}

std::optional<QVector<Range>> Read(Database& db, const QString& mailing, const QString& run) {
    const std::optional<bool> table = HasTable(db);
    if (!table) return std::nullopt;
    QVector<Range> ranges;
    if (!*table) return ranges;
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT FirstPosition, LastPosition FROM SendQualityMarks "
                                               "WHERE Mailing = ? AND Run = ? ORDER BY FirstPosition"),
                                {mailing, run}, &ok);
    if (!ok) return std::nullopt;
    for (const DatabaseRow& row : rows) ranges.append({row.Value(0).toLongLong(), row.Value(1).toLongLong()});
    return ranges;
}

bool PruneExcept(Database& db, const QHash<QString, QString>& liveRuns) {
    if (!db.InTransaction()) return false;
    const std::optional<bool> table = HasTable(db);
    if (!table) return false;
    if (!*table) return true;
    bool ok = false;
    const auto runs = db.Select(QStringLiteral("SELECT DISTINCT Mailing, Run FROM SendQualityMarks"), {}, &ok);
    if (!ok) return false;
    for (const DatabaseRow& row : runs) {
        const QString mailing = row.Value(0).toString();
        const QString run = row.Value(1).toString();
        if (liveRuns.value(mailing) == run) continue;
        if (!db.Marks().ExecWithoutRowid(QStringLiteral("DELETE FROM SendQualityMarks WHERE Mailing = ? AND Run = ?"), {mailing, run}))
            return false;
    }
    return true;
}
}  // namespace QualityMarks
