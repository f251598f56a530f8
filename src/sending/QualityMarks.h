#pragma once
// Which outcomes of a send's recipient journal have their quality change in the
// profiles: ranges of journal positions per mailing and run, kept in UserProfiles.db
// (table SendQualityMarks) and written in the same transaction as the changes they
// cover, so that the changes and their marks are committed together or not at all.
// The journal names its run (SendJournal::RecordRun), so that marks of an earlier run
// of the same mailing never cover the outcomes of a later one; marks of runs that the
// journal no longer names are removed by the next send. The settling applies
// every outcome of the journal that no mark covers and marks it the same way; each
// outcome thus changes a quality exactly once, whatever moment a kill falls on.
#include <QHash>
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
// Removes, inside the open transaction, the marks of every run but those the journal
// still names (liveRuns: mailing -> run, SendJournal::Runs): the outcomes of the others
// are settled and gone with their rows. A send's first batch does it, so that the marks
// of a run stay no longer than until the next send, and no settling commits for them.
bool PruneExcept(Database& db, const QHash<QString, QString>& liveRuns);
}  // namespace QualityMarks
