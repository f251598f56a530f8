#pragma once
// Which outcomes of a send's recipient journal have their quality change in the
// profiles: ranges of journal positions per mailing and run, kept in UserProfiles.db
// (table SendQualityMarks) and written in the same transaction as the changes they
// cover, so that the changes and their marks are committed together or not at all.
// The journal names its run (SendJournal::RecordRun), so that marks of an earlier run
// of the same mailing never cover the outcomes of a later one. The settling applies
// every outcome of the journal that no mark covers and marks it the same way; each
// outcome thus changes a quality exactly once, whatever moment a kill falls on.
#include <QString>
#include <QVector>

#include <optional>

class Database;

namespace QualityMarks {
struct Range {
    qint64 first = 0;
    qint64 last = 0;
};

// The positions as ranges, in order, neighbours joined.
QVector<Range> RangesOf(QVector<qint64> positions);
// Whether a range of ranges (in order, as Read gives them) holds the position.
bool Covers(const QVector<Range>& ranges, qint64 position);

// Marks the positions of the run inside the open transaction of the profiles' connection
// (the table is made there when the file lacks it); a range that follows one already
// marked extends it, so a run keeps a row or two.
bool Add(Database& db, const QString& mailing, const QString& run, const QVector<qint64>& positions);
// The ranges marked for the run, in order (none when the file has no table yet);
// nullopt when they cannot be read.
std::optional<QVector<Range>> Read(Database& db, const QString& mailing, const QString& run);
// Whether the mailing has marks of any run; nullopt when that cannot be read.
std::optional<bool> Any(Database& db, const QString& mailing);
// Removes the mailing's marks (once its journal holds none of its rows).
bool Drop(Database& db, const QString& mailing);
}  // namespace QualityMarks
