#pragma once
// The rows of the profile list: their cells (which sort by the hidden values they keep),
// the fill that replaces the list by a query result, and the colours the list paints them
// in. The list holds every matching profile, also 100,000 and more, so its rows live in a
// ProfileListModel that makes a cell's text only when the cell is shown.
#include "records/ProfileTable.h"
#include "records/RecordQueries.h"
#include "widgets/Controls.h"

#include <QColor>
#include <QVector>

class QLabel;
class QTableView;
class ProfileListModel;

namespace ProfileListRow {

// The columns of the list.
enum Column { State = 0, Address = 1, Name = 2, Date = 3, Lists = 4, ColumnCount = 5 };

// Ascending order of two cells of one column: the state by its numeric tag, the date by
// the stored date-time (a tag that is no date-time comes first), the texts in the order
// of the user's locale ignoring letter case. Negative, zero or positive.
int Compare(int column, const QVariant& tagA, const QString& textA, const QVariant& tagB, const QString& textB);
// Whether a text reads as an SQL date-time "YYYY-MM-DD HH:MM:SS"; such texts order as
// their moments do, so two of them compare as texts.
bool IsSqlDateTime(const QString& text);

// The model of the profile list (null for any other list).
ProfileListModel* Model(const QTableView* list);
// The five cells of one row.
void SetRow(QTableView* list, int row, const RecordQueries::ProfileRow& profile);
// Replaces the list's rows by these, in their order, and sets the count label. The
// selection is cleared and the list is shown unsorted. datedByAddition: the rows' date is
// their AdditionDate (a filter's result).
// table: the rows as the list's table holds them, made by a worker (ProfileListModel::Replace).
void Fill(QTableView* list, QLabel* count, QVector<RecordQueries::ListedProfile> rows, bool datedByAddition = false,
          const Database::ChangeMark& now = {}, QVector<ProfileTable::Row> table = {});
// The same with every profile of the file, read when the page's connection had the mark
// seen, the file's record of changes at logFrom (ProfileListModel::ReplaceByTable; own:
// the connection whose rows reported changed since seen are read again).
void FillEvery(QTableView* list, QLabel* count, QVector<ProfileTable::Row> rows, const Database::ChangeMark& seen,
               const ProfileChangeLog::Position& logFrom = {}, Database* own = nullptr);
// After the model changed what it shows: the list unsorted, the count label set.
void Shown(QTableView* list, QLabel* count);
// Moves one changed or added row to where the order of the column the user last chose
// puts it (when there is one); returns its new row.
int PlaceAsChosen(QTableView* list, int row);

// The text colour of the state cell for its tag.
QColor QualityColour(int tag);
// The row background by parity.
QColor RowBackground(int row);

}  // namespace ProfileListRow
