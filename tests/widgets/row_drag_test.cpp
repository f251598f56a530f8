/*
 * Checks what RowDragFilter::Install sets on a three-row list and how the list answers drag events
 * that do not start in it. Each test builds its own Fixture, whose callback only notes the drops
 * it is told of and moves no row, so a changed row order would have another cause. The refusal
 * test runs once per event type and sends a hand-made event straight to the viewport, with no drag
 * under way.
 */
#include "widgets/Controls.h"
#include "widgets/RowDragFilter.h"

#include <QMimeData>
#include <QtTest>

// Rows move only by a drop from within the list, and only through the owner.
class RowDragTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installTurnsRowDraggingOn();
    void foreignDragsAreRefused_data();
    void foreignDragsAreRefused();
};

namespace {
struct Fixture {
    Listbox list;
    QList<int> drops;
    Fixture() {
        list.setColumnCount(1);
        list.setRowCount(3);
        // Each item's text is its starting row number, so Rows() reads "0", "1", "2" as long as
        // nothing has moved.
        for (int row = 0; row < 3; ++row) list.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        list.resize(200, 200);
        RowDragFilter::Install(&list, [this](int to) { drops << to; });
        list.show();
    }
    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < list.rowCount(); ++row) rows << list.item(row, 0)->text();
        return rows;
    }
};
}  // namespace

void RowDragTest::installTurnsRowDraggingOn() {
    Fixture f;
    QCOMPARE(f.list.dragDropMode(), QAbstractItemView::InternalMove);
    QVERIFY(f.list.dragEnabled());
    QVERIFY(f.list.viewport()->acceptDrops());
    QCOMPARE(f.list.selectionMode(), QAbstractItemView::SingleSelection);
}

void RowDragTest::foreignDragsAreRefused_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("enter") << int(QEvent::DragEnter);
    QTest::newRow("move") << int(QEvent::DragMove);
    QTest::newRow("drop") << int(QEvent::Drop);
}

void RowDragTest::foreignDragsAreRefused() {
    QFETCH(int, type);
    Fixture f;
    QMimeData data;
    data.setText(QStringLiteral("from another program"));
    // Two pixels below the top of row 0, so a refusal cannot be put down to a spot without a row.
    const QPointF onFirstRow(10, f.list.rowViewportPosition(0) + 2);
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(onFirstRow.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                                                  Qt::LeftButton, Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(onFirstRow.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                                                 Qt::LeftButton, Qt::NoModifier);
    else
        event = std::make_unique<QDropEvent>(onFirstRow, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                                             Qt::NoModifier);
    // Starts out refused, so an accepted event after the call means that something in the list
    // took it.
    event->setAccepted(false);
    QCoreApplication::sendEvent(f.list.viewport(), event.get());
    QVERIFY(!event->isAccepted());
    QVERIFY(f.drops.isEmpty());
    QCOMPARE(f.list.rowCount(), 3);
    // A swap of two rows would keep the count at 3; only the texts show it.
    QCOMPARE(f.Rows(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
}

QTEST_MAIN(RowDragTest)
#include "row_drag_test.moc"
