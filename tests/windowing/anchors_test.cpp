/*
 * Checks that a child placed with a rectangle and edge locks keeps its distance to each locked
 * edge when its parent changes size. Without an explicit design size the distances are measured
 * from the parent's size at the time of placing, so the parent is sized first. The geometry after
 * a resize is read once the window is exposed.
 */
#include "windowing/Anchors.h"

#include <QWidget>
#include <QtTest>

class AnchorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsLockedDistances_data();
    void keepsLockedDistances();
    void nestedContainersFollow();
    void windowCoordinatesAreConvertedOnce();
};

void AnchorsTest::keepsLockedDistances_data() {
    QTest::addColumn<int>("locks");
    QTest::addColumn<QRect>("expected");  // after the parent grew from 400x300 to 500x360
    using namespace Anchors;
    QTest::newRow("left top stays") << int(LockLeft | LockTop) << QRect(20, 30, 100, 40);
    // The right gap is 400 - 120 = 280, so at width 500 the child starts at 500 - 280 - 100 = 120.
    QTest::newRow("right moves") << int(LockRight | LockTop) << QRect(120, 30, 100, 40);
    QTest::newRow("left right stretches") << int(LockLeft | LockRight | LockTop) << QRect(20, 30, 200, 40);
    QTest::newRow("bottom moves") << int(LockLeft | LockBottom) << QRect(20, 90, 100, 40);
    // With opposite edges locked the size takes up the growth: 100 + 100 wide and 40 + 60 high.
    QTest::newRow("all four stretch") << int(LockLeft | LockTop | LockRight | LockBottom) << QRect(20, 30, 200, 100);
    QTest::newRow("none stays") << int(LockNone) << QRect(20, 30, 100, 40);
}

void AnchorsTest::keepsLockedDistances() {
    QFETCH(int, locks);
    QFETCH(QRect, expected);
    QWidget parent;
    parent.resize(400, 300);
    auto* child = new QWidget(&parent);
    Anchors::Place(child, QRect(20, 30, 100, 40), locks);
    QCOMPARE(child->geometry(), QRect(20, 30, 100, 40));
    QCOMPARE(Anchors::LocksOf(child), locks);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.resize(500, 360);
    QCOMPARE(child->geometry(), expected);
    // Shrinking must give the first rectangle exactly, which fails if errors add up from one
    // resize to the next.
    parent.resize(400, 300);  // and back again
    QCOMPARE(child->geometry(), QRect(20, 30, 100, 40));
}

void AnchorsTest::nestedContainersFollow() {
    QWidget window;
    window.resize(400, 300);
    auto* page = new QWidget(&window);
    Anchors::Place(page, QRect(10, 10, 380, 280),
                   Anchors::LockLeft | Anchors::LockTop | Anchors::LockRight | Anchors::LockBottom);
    auto* button = new QWidget(page);
    Anchors::Place(button, QRect(280, 250, 90, 20), Anchors::LockRight | Anchors::LockBottom);
    window.resize(600, 400);  // still hidden: applied when shown
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(page->geometry(), QRect(10, 10, 580, 380));
    // The button follows the page, not the window: its gaps of 10 in the 380x280 page give 580 -
    // 10 - 90 = 480 and 380 - 10 - 20 = 350.
    QCOMPARE(button->geometry(), QRect(480, 350, 90, 20));
}

void AnchorsTest::windowCoordinatesAreConvertedOnce() {
    QWidget window;
    window.resize(400, 300);
    auto* box = new QWidget(&window);
    box->setGeometry(50, 40, 300, 200);
    auto* child = new QWidget(box);
    // The box's origin (50, 40) is taken off: (60, 50) in the window becomes (10, 10) in the box.
    Anchors::PlaceInWindow(child, QRect(60, 50, 100, 20));
    QCOMPARE(child->geometry(), QRect(10, 10, 100, 20));
    Anchors::Place(child, QRect(10, 10, 100, 20), Anchors::LockLeft | Anchors::LockRight,
                   QSize(320, 200));  // design size given explicitly
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->resize(420, 200);
    // Measured from the design width 320 the right gap is 210, so the width is 420 - 10 - 210 =
    // 200. The box's real width of 300 would have given 220.
    QCOMPARE(child->geometry(), QRect(10, 10, 200, 20));
}

QTEST_MAIN(AnchorsTest)
#include "anchors_test.moc"
