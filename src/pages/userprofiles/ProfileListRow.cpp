/*
 * Works between the profile page's table view and its ProfileListModel: compares cells, swaps the
 * rows shown, moves single rows and picks colours. Whatever replaces the rows goes through Renew,
 * which first takes away the sort indicator, then changes the model, then writes the count.
 * PlaceAsChosen later reads that same indicator, so after a refill rows stay where they are until
 * a column is chosen again.
 */
#include "pages/userprofiles/ProfileListRow.h"

#include "pages/RecordPages.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "codecs/TextOrder.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>

namespace ProfileListRow {
namespace {

int Sign(qint64 value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int CompareDates(bool validA, const QString& a, bool validB, const QString& b) {
    if (validA != validB) return validA ? 1 : -1;  // what is no date-time comes first
    return Sign(a.compare(b));
}

}  // namespace

bool IsSqlDateTime(const QString& text) { return ProfileTable::Moment(text) >= 0; }

int Compare(int column, const QVariant& tagA, const QString& textA, const QVariant& tagB, const QString& textB) {
    switch (column) {
    case State:
        // A tag that holds no number converts to 0 and sorts as state 0.
        return Sign(tagA.toLongLong() - tagB.toLongLong());
    case Date: {
        const QString a = tagA.toString(), b = tagB.toString();
        return CompareDates(IsSqlDateTime(a), a, IsSqlDateTime(b), b);
    }
    default:
        return Sign(TextOrder::Compare(textA, textB));
    }
}

ProfileListModel* Model(const QTableView* list) { return list ? qobject_cast<ProfileListModel*>(list->model()) : nullptr; }

void SetRow(QTableView* list, int row, const RecordQueries::ProfileRow& p) {
    if (ProfileListModel* model = Model(list)) model->SetRow(row, p);
}

namespace {
template <typename Change>
void Renew(QTableView* list, QLabel* count, const Change& change) {
    // With a view that has no ProfileListModel the change is skipped, but the count label is still
    // written.
    if (ProfileListModel* model = Model(list)) {
        const QSignalBlocker blocker(list);
        {
            // Setting the indicator would otherwise emit sortIndicatorChanged. The inner scope
            // ends before the change runs, so the header's own signals are live again by then.
            const QSignalBlocker header(list->horizontalHeader());
            list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        }
        change(model);
    }
    if (count) count->setText(RecordPages::CountText(RecordPages::RowCount(list)));
}
}  // namespace

void Fill(QTableView* list, QLabel* count, QVector<RecordQueries::ListedProfile> rows, bool datedByAddition,
          const Database::ChangeMark& now, QVector<ProfileTable::Row> table) {
    Renew(list, count, [&](ProfileListModel* model) {
        // Capturing by reference holds because Renew calls this before it returns.
        model->Replace(std::move(rows), datedByAddition, now, std::move(table));
    });
}

void FillEvery(QTableView* list, QLabel* count, QVector<ProfileTable::Row> rows, const Database::ChangeMark& seen,
               const ProfileChangeLog::Position& logFrom, Database* own) {
    Renew(list, count, [&](ProfileListModel* model) { model->ReplaceByTable(std::move(rows), seen, logFrom, own); });
}

void Shown(QTableView* list, QLabel* count) {
    Renew(list, count, [](ProfileListModel*) {});
}

int PlaceAsChosen(QTableView* list, int row) {
    const QHeaderView* header = list->horizontalHeader();
    const int column = header->sortIndicatorSection();
    ProfileListModel* model = Model(list);
    // Section -1 is what Renew leaves behind: no order chosen, so the row keeps its place.
    if (!model || column < 0 || column >= ColumnCount) return row;
    // A list still being ordered aside is ordered anew with this row as it is now.
    if (model->SortingAside()) return row;
    return model->Place(row, column, header->sortIndicatorOrder());
}

QColor QualityColour(int v) {
    // The first limit exceeded decides, so the tests must run from high to low: 75 fails 80,
    // passes 70 and gets the lighter blue. -1 is grey; what is left, such as 30 or 0, is red.
    if (v > 80) return QColor(22, 62, 255);
    if (v > 70) return QColor(120, 152, 255);
    if (v > 50) return QColor(0, 153, 114);
    if (v > 40) return QColor(255, 232, 64);
    if (v > 30) return QColor(255, 112, 112);
    if (v == -1) return QColor(96, 96, 96);
    return QColor(255, 0, 0);
}

QColor RowBackground(int row) { return row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255); }

}  // namespace ProfileListRow
