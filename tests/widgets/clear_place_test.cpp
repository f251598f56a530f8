// Where a window clear of the user's controls stands: its own place when free, else the
// nearest free place, else the nearest place that hides the least (part of a large list
// rather than a button), within the screen's area; a parked window moves along its top.
#include "widgets/ClearPlace.h"

#include <QtTest>

using Rects = QList<QRect>;
Q_DECLARE_METATYPE(Rects)

class ClearPlaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frame_data();
    void frame();
};

void ClearPlaceTest::frame_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("own");
    QTest::addColumn<Rects>("controls");
    QTest::addColumn<bool>("alongTop");
    QTest::addColumn<QPoint>("topLeft");
    const QRect laptop(0, 0, 1366, 768);
    const QRect corner(726, 537, 600, 191);  // the bottom right corner of that screen
    QTest::newRow("nothing to leave free") << laptop << corner << Rects{} << false << corner.topLeft();
    QTest::newRow("own place free") << laptop << corner << Rects{{0, 0, 700, 500}} << false << corner.topLeft();
    // Above the control is nearer than left of it; right and below there is no room.
    QTest::newRow("nearest free place") << laptop << corner << Rects{{700, 500, 200, 100}} << false << QPoint(726, 303);
    // A list above, a row of buttons and a block of fields below: no place is free; within
    // the list the window hides three tenths of it, over a button all of that.
    const Rects page{{10, 10, 980, 400}, {10, 420, 100, 20}, {500, 420, 100, 20}, {890, 420, 100, 20},
                     {10, 460, 980, 120}};
    QTest::newRow("no place free: over the list, clear of the buttons")
        << QRect(0, 0, 1000, 600) << QRect(390, 400, 600, 190) << page << false << QPoint(390, 224);
    // The only free place touches the controls around it: taken, gap or not.
    const Rects around{{0, 0, 200, 600}, {800, 0, 200, 600}, {200, 0, 600, 200}, {200, 400, 600, 200}};
    QTest::newRow("a hole just large enough")
        << QRect(0, 0, 1000, 600) << QRect(300, 300, 600, 200) << around << false << QPoint(200, 200);
    QTest::newRow("wider than the screen: its left part on it")
        << QRect(0, 0, 500, 300) << QRect(100, 50, 600, 191) << Rects{} << false << QPoint(0, 50);
    // Parked at the bottom edge, mostly below it: it moves along the edge, not up.
    QTest::newRow("parked, over a button")
        << laptop << QRect(766, 748, 600, 191) << Rects{{1000, 750, 140, 18}, {100, 750, 140, 18}} << true
        << QPoint(394, 748);
    QTest::newRow("parked, over nothing within the screen")
        << laptop << QRect(766, 748, 600, 191) << Rects{{766, 780, 140, 18}} << true << QPoint(766, 748);
}

void ClearPlaceTest::frame() {
    QFETCH(QRect, area);
    QFETCH(QRect, own);
    QFETCH(Rects, controls);
    QFETCH(bool, alongTop);
    QFETCH(QPoint, topLeft);
    const QRect placed =
        alongTop ? ClearPlace::FrameAlongItsTop(own, area, controls) : ClearPlace::Frame(own, area, controls);
    QCOMPARE(placed.size(), own.size());
    QCOMPARE(placed.topLeft(), topLeft);
}

QTEST_GUILESS_MAIN(ClearPlaceTest)
#include "clear_place_test.moc"
