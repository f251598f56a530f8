#include "pages/userprofiles/ProfileListRow.h"

#include "pages/RecordPages.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace ProfileListRow {
namespace {

constexpr int kTagRole = Qt::UserRole;  // the record lists' cell tag (pages/RecordPages.cpp)
constexpr int kCellType = QTableWidgetItem::UserType + 3;

// Whether a tag reads as an SQL date-time "YYYY-MM-DD HH:MM:SS"; such texts order as
// their moments do, so two of them compare as texts.
bool IsSqlDateTime(const QString& text) {
    if (text.size() != 19) return false;
    for (int i = 0; i < 19; ++i) {
        const QChar c = text[i];
        const bool digit = c >= u'0' && c <= u'9';
        switch (i) {
        case 4: case 7: if (c != u'-') return false; break;
        case 10: if (c != u' ') return false; break;
        case 13: case 16: if (c != u':') return false; break;
        default: if (!digit) return false;
        }
    }
    return true;
}

int Sign(qint64 value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int CompareDates(bool validA, const QString& a, bool validB, const QString& b) {
    if (validA != validB) return validA ? 1 : -1;  // what is no date-time comes first
    return Sign(a.compare(b));
}

// A cell that orders itself the way the list's sort asks, with the value it sorts by
// read once when its tag is set (a sort compares each cell many times).
class ProfileCell : public QTableWidgetItem {
public:
    explicit ProfileCell(int column) : QTableWidgetItem(kCellType), m_column(column) {}
    QTableWidgetItem* clone() const override { return new ProfileCell(*this); }
    void setData(int role, const QVariant& value) override {
        QTableWidgetItem::setData(role, value);
        if (role != kTagRole) return;
        if (m_column == State) {
            m_number = value.toLongLong();
        } else if (m_column == Date) {
            m_date = value.toString();
            m_validDate = IsSqlDateTime(m_date);
        }
    }
    bool operator<(const QTableWidgetItem& other) const override {
        if (other.type() != kCellType) return QTableWidgetItem::operator<(other);
        const auto& o = static_cast<const ProfileCell&>(other);
        switch (m_column) {
        case State:
            return m_number < o.m_number;
        case Date:
            return CompareDates(m_validDate, m_date, o.m_validDate, o.m_date) < 0;
        default:
            return text().compare(o.text(), Qt::CaseInsensitive) < 0;
        }
    }

private:
    int m_column;
    qint64 m_number = 0;
    QString m_date;
    bool m_validDate = false;
};

void SetCell(Listbox* list, int row, int column, const QString& text, const QVariant& tag = {}) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item || item->type() != kCellType) {
        item = new ProfileCell(column);
        item->setText(text);
        if (tag.isValid()) item->setData(kTagRole, tag);
        list->setItem(row, column, item);
        return;
    }
    item->setText(text);
    if (tag.isValid()) item->setData(kTagRole, tag);
}

}  // namespace

int Compare(int column, const QVariant& tagA, const QString& textA, const QVariant& tagB, const QString& textB) {
    switch (column) {
    case State:
        return Sign(tagA.toLongLong() - tagB.toLongLong());
    case Date: {
        const QString a = tagA.toString(), b = tagB.toString();
        return CompareDates(IsSqlDateTime(a), a, IsSqlDateTime(b), b);
    }
    default:
        return Sign(textA.compare(textB, Qt::CaseInsensitive));
    }
}

void SetRow(Listbox* list, int row, const RecordQueries::ProfileRow& p) {
    SetCell(list, row, State, p.stateText, p.stateTag);
    SetCell(list, row, Address, p.address);
    SetCell(list, row, Name, p.name);
    SetCell(list, row, Date, p.dateText, p.updateDate);
    SetCell(list, row, Lists, p.subscriptions);
}

void Fill(Listbox* list, QLabel* count, const QVector<RecordQueries::ProfileRow>& rows) {
    const int n = int(rows.size());
    {
        const QSignalBlocker blocker(list);
        list->setUpdatesEnabled(false);
        list->clearSelection();
        list->setRowCount(0);
        {
            const QSignalBlocker header(list->horizontalHeader());
            list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        }
        list->setRowCount(n);
        QAbstractItemModel* model = list->model();
        {
            // One change notice for the whole fill instead of one per cell.
            const QSignalBlocker modelBlocker(model);
            for (int row = 0; row < n; ++row) SetRow(list, row, rows[row]);
        }
        if (n > 0) Q_EMIT model->dataChanged(model->index(0, 0), model->index(n - 1, ColumnCount - 1));
        list->setUpdatesEnabled(true);
    }
    if (count) count->setText(RecordPages::CountText(n));
}

void SortAsChosen(Listbox* list) {
    const QHeaderView* header = list->horizontalHeader();
    const int column = header->sortIndicatorSection();
    if (column >= 0 && column < list->columnCount()) list->sortItems(column, header->sortIndicatorOrder());
}

QColor QualityColour(int v) {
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
