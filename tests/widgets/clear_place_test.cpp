// Where a window clear of the user's controls stands: its own place when free, else the
// nearest free place, else the nearest place that hides the least (a button rather than
// another such window, part of a large list rather than a button, even a sliver of
// one), always within the screen's area.
#include "widgets/ClearPlace.h"

#include <QtTest>

using Controls = QList<ClearPlace::Control>;
Q_DECLARE_METATYPE(Controls)

namespace {
// A list, a text or a label, which shows the rest when partly hidden; a button or field, which does not.
ClearPlace::Control List(int x, int y, int w, int h) { return {QRect(x, y, w, h), true}; }
ClearPlace::Control Button(int x, int y, int w, int h) { return {QRect(x, y, w, h), false}; }
// The activity window of another task.
ClearPlace::Control Window(int x, int y, int w, int h) { return {QRect(x, y, w, h), false, true}; }
}  // namespace

class ClearPlaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frame_data();
    void frame();
};

void ClearPlaceTest::frame_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("own");
    QTest::addColumn<Controls>("controls");
    QTest::addColumn<QPoint>("topLeft");
    const QRect laptop(0, 0, 1366, 768);
    const QRect corner(726, 537, 600, 191);  // the bottom right corner of that screen
    QTest::newRow("nothing to leave free") << laptop << corner << Controls{} << corner.topLeft();
    QTest::newRow("own place free") << laptop << corner << Controls{List(0, 0, 700, 500)} << corner.topLeft();
    // Above the control is nearer than left of it; right and below there is no room.
    QTest::newRow("nearest free place") << laptop << corner << Controls{Button(700, 500, 200, 100)} << QPoint(726, 303);
    // A list above, a row of buttons and a block of fields below: no place is free; within
    // the list the window hides three tenths of it, over a button all of that.
    const Controls page{List(10, 10, 980, 400), Button(10, 420, 100, 20), Button(500, 420, 100, 20),
                        Button(890, 420, 100, 20), Button(10, 460, 980, 120)};
    QTest::newRow("no place free: over the list, clear of the buttons")
        << QRect(0, 0, 1000, 600) << QRect(390, 400, 600, 190) << page << QPoint(390, 224);
    // The only free place touches the controls around it: taken, gap or not.
    const Controls around{List(0, 0, 200, 600), List(800, 0, 200, 600), Button(200, 0, 600, 200),
                          Button(200, 400, 600, 200)};
    QTest::newRow("a hole just large enough")
        << QRect(0, 0, 1000, 600) << QRect(300, 300, 600, 200) << around << QPoint(200, 200);
    QTest::newRow("wider than the screen: its left part on it")
        << QRect(0, 0, 500, 300) << QRect(100, 50, 600, 191) << Controls{} << QPoint(0, 50);
    // Beyond the screen's bottom edge with nothing around: up onto the screen, wholly.
    QTest::newRow("below the screen's edge") << laptop << QRect(766, 748, 600, 191) << Controls{} << QPoint(766, 577);
    // A list above, a button below at the left: the frame's own place hides three pixels
    // of the button, which count as the whole button (a click meant for its hidden end
    // would land on the window). Two tenths of the list, just clear of it, cost less.
    QTest::newRow("a sliver of a button, or part of a list")
        << QRect(0, 0, 1000, 600) << QRect(400, 350, 600, 250)
        << Controls{List(0, 0, 1000, 340), Button(0, 500, 403, 20)} << QPoint(400, 244);
    // Fields across the top, another task's window at the bottom right: every place hides
    // one of them. The window stays clear of the other window, over the fields, just
    // clear of the window (not over it at its own place, which hides only the window).
    QTest::newRow("over fields rather than another window")
        << QRect(0, 0, 1000, 600) << QRect(400, 400, 600, 200)
        << Controls{Button(0, 0, 1000, 350), Window(380, 380, 620, 220)} << QPoint(400, 174);
}

void ClearPlaceTest::frame() {
    QFETCH(QRect, area);
    QFETCH(QRect, own);
    QFETCH(Controls, controls);
    QFETCH(QPoint, topLeft);
    const QRect placed = ClearPlace::Frame(own, area, controls);
    QCOMPARE(placed.size(), own.size());
    QCOMPARE(placed.topLeft(), topLeft);
}

QTEST_GUILESS_MAIN(ClearPlaceTest)
#include "clear_place_test.moc"
