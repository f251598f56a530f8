#pragma once
// Every profile of the file as the profile page holds it, in the table's order (by rowid),
// so that a search, a filter, a sort and "Show all" are answered from memory: the values
// of the list's columns, the addition date the filters read, and what a search or a sort
// compares, made once per row (the folded texts of the searchable columns, when first
// searched; the rank of each row in the order of each text column, made aside).
//
// The conditions are those of ProfileSearch's queries, evaluated as the engine evaluates
// them: a NULL never matches (not even "does not contain"), LIKE patterns keep the meaning
// of "%" and "_" and compare folded texts, dates compare as texts in code point order, and
// a quality stored as a text is greater than every number.
#include "records/ProfileSearch.h"
#include "records/RecordQueries.h"

#include <QVector>

#include <array>
#include <vector>

namespace ProfileTable {

// The list's text columns a sort ranks, by their column in the list.
enum RankedColumn { RankAddress, RankName, RankLists, RankedCount };
// The searchable columns that the rows hold folded.
enum FoldedColumn { FoldAddress, FoldFirstName, FoldLastName, FoldLists, FoldedCount };

struct Row {
    RecordQueries::ListedProfile listed;  // dated by UpdateDate
    QString additionDate;                 // as stored; null for NULL
    bool additionIsText = true;           // stored as a text (a number orders before every text)
    // The folded texts (made when their column is first searched) and the rank of the row's
    // cell among all rows in each ranked column (equal cells, equal ranks).
    std::array<QString, FoldedCount> folded;
    std::array<qint32, RankedCount> rank{};
    // What a sort by state or by date compares, made once per row (MakeSortValues): the
    // state's number and the moments of the two dates.
    qint64 stateNumber = -1, moment = -1, additionMoment = -1;
};

// A stored date-time "yyyy-MM-dd hh:mm:ss" as the number of its digits (which orders as
// the text does); -1 for what is no such date-time.
qint64 Moment(const QString& date);
// The state cell's sort number: the quality for "OK", -1 otherwise.
qint64 StateNumber(const RecordQueries::ListedProfile& p);
// Makes a row's sort values again (after its state or a date changed).
void MakeSortValues(Row& row);

// Every profile, in the order of the table, with its rowid.
bool LoadRows(Database& db, QVector<Row>& rows, QString* error);
// The profiles stored now under these rowids (ascending, distinct), in their order; a
// rowid that holds no profile gives no row.
bool LoadRowsOf(Database& db, const std::vector<qint64>& rowids, QVector<Row>& rows, QString* error);

// Whether a query is answered from the rows alone (its column is one they hold).
bool Answers(const ProfileSearch::Query& query);
// Whether the condition needs the folded texts of column.
bool NeedsFolded(const ProfileSearch::Query& query, FoldedColumn column);
// Makes the folded texts of a column for every row.
void Fold(QVector<Row>& rows, FoldedColumn column);
// Makes one row's folded texts again for the columns folded so far (after it changed).
void Refold(Row& row, const std::array<bool, FoldedCount>& folded);
// The text in the form casefold() gives it, sharing the text when folding changes nothing.
QString Folded(const QString& text);
// Whether a folded text matches a LIKE pattern (folded as well): "%" any run of
// characters, "_" one character; no escape.
bool Like(QStringView text, QStringView pattern);

// The positions of the rows that match the query (Answers() holds, and its folded columns
// are made), in the table's order.
std::vector<int> Matching(const QVector<Row>& rows, const ProfileSearch::Query& query);

// The ranks of texts in the list's order of letters (TextOrder::Collator): equal texts get
// equal ranks, and a < b exactly when rank(a) < rank(b). The ranks lie spaced out between
// 0 and kRankSpan (the lowest above 0), so that a changed text finds a free rank between
// its neighbours without ranking the others again.
constexpr qint32 kRankSpan = qint32(1) << 30;
std::vector<qint32> Ranks(const QStringList& texts);
// What the ranks of a column are made from, taken from the rows (their texts shared), so
// that a worker makes the cell texts and their ranks while the rows change on.
struct RankInput {
    RankedColumn column = RankAddress;
    QStringList first, second;  // address, first and last name, or stored subscriptions
};
RankInput RankInputOf(const QVector<Row>& rows, RankedColumn column);
// The ranks of the column's cell texts as the list shows them, one per row of the input.
std::vector<qint32> Ranks(const RankInput& input);
// Ends every ranking under way on a worker and every one asked for later at once, with no
// ranks (an empty result): the program is ending, and a ranking of a large list would hold
// its end up for seconds on a busy machine while the end waits for the workers.
void StopRanking();
bool RankingStopped();

// The member counts of a list over the rows, as RecordQueries::CountListMembers counts them
// in the file.
RecordQueries::MemberCounts CountMembers(const QVector<Row>& rows, const QString& label);

// Texts as SQLite orders them with its BINARY collation (the bytes of their UTF-8 form).
int CompareAsUtf8(QStringView a, QStringView b);

}  // namespace ProfileTable

Q_DECLARE_TYPEINFO(ProfileTable::Row, Q_RELOCATABLE_TYPE);
