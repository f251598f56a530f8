/*
 * Fills the result table and paints its cells and the progress wheel, keeping no state of its own.
 * ShowResults splits each value into a text and a verdict and stores the verdict as item data;
 * PaintVerdict reads it back while painting and takes its colour from VerdictColour. The wheel
 * depends only on the step passed in.
 */
#include "contentwindows/LinkResultsView.h"

#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/Controls.h"

#include <QPainter>
#include <QtMath>

namespace {
const QColor kRunningBlue(0x16, 0x3E, 0xFF);
// ShowResults writes and PaintVerdict reads under this role, so both must use the same one.
constexpr int kVerdictRole = Qt::UserRole;
}  // namespace

namespace LinkResultsView {

// The match is case-sensitive: "true" gets the invalid colour, on which PaintVerdict declines to
// draw.
QColor VerdictColour(const QString& verdict) {
    if (verdict == u"TRUE") return QColor(0x00, 0x99, 0x72);
    if (verdict == u"FALSE") return QColor(0xFF, 0x00, 0x00);
    if (verdict == u"TIMEOUT") return QColor(0x60, 0x60, 0x60);
    return QColor();
}

void ShowResults(Listbox* list, const QList<std::pair<QString, QString>>& repository, Label* status,
                 BevelButton* cancelClose) {
    // Emptying the table first makes a repeated call replace the old results; numbering restarts
    // at 1.
    list->setRowCount(0);
    int number = 0;
    for (const auto& [link, value] : repository) {
        // The last tab separates the two parts: "a\tb\tTRUE" gives the text "a\tb" and the verdict
        // "TRUE". Without a tab the index is -1, and both left and mid then return the whole
        // value.
        const qsizetype tab = value.lastIndexOf(u'\t');
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, new QTableWidgetItem(QString::number(++number)));
        auto* result = new QTableWidgetItem(value.left(tab));
        result->setData(kVerdictRole, value.mid(tab + 1));
        list->setItem(row, 1, result);
        list->setItem(row, 2, new QTableWidgetItem(link));
    }
    ControlMaking::SetTextColour(status, kRunningBlue);
    status->setText(SayProject::TaskCompleted());
    cancelClose->setText(Say1::Close());
}

bool PaintRowBackground(Listbox* list, QPainter& g, int row, int column) {
    // Cell coordinates start at 0,0, so the painter's origin has to be the cell's corner.
    const QRect cell(0, 0, list->columnWidth(column), list->rowHeight(row));
    g.fillRect(cell, row % 2 == 0 ? QColor(0xF4, 0xF4, 0xF4) : QColor(0xFF, 0xFF, 0xFF));
    return false;  // the selection is still painted over it
}

bool PaintVerdict(Listbox* list, QPainter& g, int row, int column, int x) {
    if (column != 1) return false;
    const QTableWidgetItem* item = list->item(row, column);
    const QColor colour = item ? VerdictColour(item->data(kVerdictRole).toString()) : QColor();
    // A missing item or an unknown verdict ends here with nothing drawn.
    if (!colour.isValid()) return false;
    const QRect cell(0, 0, list->columnWidth(column), list->rowHeight(row));
    g.setFont(list->font());
    g.setPen(colour);
    // The elision width matches the rectangle: a column 200 wide with x = 4 leaves 194 for the
    // text.
    g.drawText(cell.adjusted(x, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               g.fontMetrics().elidedText(item->text(), Qt::ElideRight, cell.width() - x - 2));
    return true;
}

// A wheel of twelve spokes, the brightest one turning.
void PaintWheel(Canvas* canvas, QPainter& g, int step) {
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(canvas->rect()).center();
    const qreal outer = qMin(canvas->width(), canvas->height()) / 2.0 - 0.5;
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Counts the steps since a spoke was brightest. At step 3, spoke 3 has age 0, spoke 2 age
        // 1 and spoke 4 age 11; adding 12 keeps the result from going negative at step 0.
        const int age = (step - spoke + 12) % 12;
        QColor colour(0x40, 0x40, 0x40);
        // Alpha falls from 1 to 2/13, so even the oldest spoke stays faintly visible.
        colour.setAlphaF(1.0 - age / 13.0);
        g.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Subtracting 90 degrees points spoke 0 upwards; as y grows downwards, higher spokes
        // follow clockwise.
        const qreal angle = qDegreesToRadians(spoke * 30.0 - 90.0);
        const QPointF direction(qCos(angle), qSin(angle));
        g.drawLine(centre + direction * outer * 0.45, centre + direction * outer);
    }
}

}  // namespace LinkResultsView
