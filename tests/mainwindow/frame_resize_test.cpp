/*
 * Checks how the main window shares out horizontal space among its controls and list columns as it
 * is resized. One window, fetched in initTestCase, serves every test, so a size, page or column
 * width left by one test is what the next one meets. ResizeTo brings the content area to a wanted
 * size and waits for the layout. Left, Snapshot and VerifyPairs then read positions in window
 * coordinates, to be compared with fixed numbers, with an earlier snapshot or with each other.
 * Tests that switch pages go back to TIStart at their end.
 */
#include "support/EventFlush.h"
#include "support/TestHome.h"
#include "mainwindow/WMain.h"

#include <QHeaderView>
#include <QtTest>

// Left and Width of the width-shared controls, in window coordinates.
class FrameResizeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase first and then the slots in the order declared here; a slot ending
    // in _data is not a test but supplies the rows for the slot of the same name.
    void initTestCase();
    void startPageCentred_data();
    void startPageCentred();
    void designWidthsAtMinimum();
    void rowsAtWidths_data();
    void rowsAtWidths();
    void heightAloneChangesNothing();
    void repeatedAndOnHiddenPages();
    void listColumnsKeepTheirProportions();
    void listColumnsComeBackFromAFewPixels();
    void neverSmallerThanDesign();

private:
    void ResizeTo(int width, int height);
    // Mapping the control's own origin to the window makes controls with different parents
    // comparable; x() alone would count from each one's parent.
    int Left(const QWidget* c) const { return c->mapTo(m_window, QPoint(0, 0)).x(); }
    QList<QRect> Snapshot() const;
    void VerifyPairs();

    TestHome m_home;
    // Borrowed from WMain::instance(); nothing here deletes it.
    WMain* m_window = nullptr;
    int m_frameHeight = 0;  // menu bar and toolbar above the content area
};

void FrameResizeTest::initTestCase() {
    m_window = WMain::instance();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Measured once, after the window is exposed and laid out. ResizeTo adds it at every size, so
    // it relies on the menu bar and toolbar keeping their height.
    m_frameHeight = m_window->height() - m_window->centralWidget()->height();
}

// The width is the window's, the height the content area's: with 60 pixels of bars, ResizeTo(1200,
// 600) asks for a window of 1200 x 660.
void FrameResizeTest::ResizeTo(int width, int height) {
    m_window->resize(width, height + m_frameHeight);
    // A resize may take effect later, so both comparisons retry while events run; the final
    // processEvents delivers layout work still queued for the children.
    QTRY_COMPARE(m_window->width(), width);
    QTRY_COMPARE(m_window->centralWidget()->height(), height);
    QCoreApplication::processEvents();
}

// The order of names is fixed, so two snapshots can be compared entry by entry.
QList<QRect> FrameResizeTest::Snapshot() const {
    QList<QRect> all;
    const QStringList names = {"Tab1BBMailings",        "Tab1BBUsers",          "Tab1BBTemplates",
                               "Tab1BBRemoteListManagement", "Tab1Rectangle2", "Tab1STOverallStatistics2",
                               "Tab3STRecordEMail",     "Tab3TFRecordEMail",    "Tab3STRecordSalutation",
                               "Tab3TFRecordSalutation", "Tab3STRecordFirstName", "Tab3TFRecordFirstName",
                               "Tab3STRecordLastName",  "Tab3TFRecordLastName", "Tab3STRecordCustom1",
                               "Tab3TFRecordCustom2",   "Tab3TFRecordCustom3",  "Tab3STRecordCustom4",
                               "Tab3TFRecordCustom5",   "Tab3TFRecordCustom6",  "Tab8STMailingList",
                               "Tab8PMMailingList",     "Tab8STRecordSubject",  "Tab8TFRecordSubject"};
    // Only the horizontal values: a page that is not shown takes its height when shown.
    for (const QString& name : names) {
        // Each name must belong to a widget, because the result is used without a check.
        auto* c = qobject_cast<QWidget*>(m_window->Controls().Lookup(name));
        // Top 0 and height 1 are constants, which leaves left and width as the only values that
        // can make two snapshots differ.
        all << QRect(c->mapTo(m_window, QPoint(0, 0)).x(), 0, c->width(), 1);
    }
    return all;
}

void FrameResizeTest::startPageCentred_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");
    // The design positions. Wider windows shift all five by half the added width, rounded up: at
    // 1200 by 125 (163 becomes 288), at 1201 by 126 (163 becomes 289).
    QTest::newRow("950") << 950 << QList<int>{163, 375, 587, 163, 20};
    QTest::newRow("1200") << 1200 << QList<int>{288, 500, 712, 288, 145};
    QTest::newRow("1201") << 1201 << QList<int>{289, 501, 713, 289, 146};
}

void FrameResizeTest::startPageCentred() {
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    ResizeTo(width, 600);
    // Same order as the numbers in the lefts column.
    const QWidget* controls[] = {m_window->ui().Tab1BBMailings, m_window->ui().Tab1BBUsers, m_window->ui().Tab1BBTemplates,
                                 m_window->ui().Tab1BBRemoteListManagement, m_window->ui().Tab1Rectangle2};
    for (int i = 0; i < 5; ++i) QCOMPARE(Left(controls[i]), lefts.at(i));
    // Centring moves these controls but must not stretch them; 910 is the design width 950 less 20
    // on either side.
    QCOMPARE(m_window->ui().Tab1BBUsers->width(), 200);
    QCOMPARE(m_window->ui().Tab1Rectangle2->width(), 910);
    // The statistics labels keep their place inside the box.
    QCOMPARE(Left(m_window->ui().Tab1STOverallStatistics2) - Left(m_window->ui().Tab1Rectangle2), 5);
    QCOMPARE(Left(m_window->ui().Tab1STOverallStatistics3) - Left(m_window->ui().Tab1Rectangle2), 447);
}

void FrameResizeTest::designWidthsAtMinimum() {
    ResizeTo(950, 600);
    QCOMPARE(m_window->ui().Tab3TFRecordEMail->width(), 366);
    QCOMPARE(m_window->ui().Tab3TFRecordSalutation->width(), 100);
    QCOMPARE(m_window->ui().Tab3TFRecordFirstName->width(), 204);
    QCOMPARE(m_window->ui().Tab3TFRecordLastName->width(), 204);
    // The first row adds up from the left: 20 + 366 + 12 = 398, + 100 + 12 = 510, + 204 + 12 =
    // 726, which is also 950 - 20 - 204.
    QCOMPARE(Left(m_window->ui().Tab3TFRecordLastName), 950 - 20 - 204);
    for (QWidget* c : {static_cast<QWidget*>(m_window->ui().Tab3TFRecordCustom1),
                       static_cast<QWidget*>(m_window->ui().Tab3TFRecordCustom5)})
        QCOMPARE(c->width(), 154);
    QCOMPARE(m_window->ui().Tab8PMMailingList->width(), 100);
    QCOMPARE(m_window->ui().Tab8TFRecordSubject->width(), 165);
    // The list field before it starts at 245, is 100 wide and is followed by a gap of 12.
    QCOMPARE(Left(m_window->ui().Tab8TFRecordSubject), 357);
}

// Both arrays run in step: 0 to 3 are the first profile row, 4 to 6 and 7 to 9 the two custom
// rows, 10 and 11 the Scheduler row. A new control needs its label and field at the same index,
// and the index lists and the loop bound below adjusted.
void FrameResizeTest::VerifyPairs() {
    const int w = m_window->width();
    QWidget* labels[] = {m_window->ui().Tab3STRecordEMail,   m_window->ui().Tab3STRecordSalutation,
                         m_window->ui().Tab3STRecordFirstName, m_window->ui().Tab3STRecordLastName,
                         m_window->ui().Tab3STRecordCustom1, m_window->ui().Tab3STRecordCustom2,
                         m_window->ui().Tab3STRecordCustom3, m_window->ui().Tab3STRecordCustom4,
                         m_window->ui().Tab3STRecordCustom5, m_window->ui().Tab3STRecordCustom6,
                         m_window->ui().Tab8STMailingList,   m_window->ui().Tab8STRecordSubject};
    QWidget* fields[] = {m_window->ui().Tab3TFRecordEMail,   m_window->ui().Tab3TFRecordSalutation,
                         m_window->ui().Tab3TFRecordFirstName, m_window->ui().Tab3TFRecordLastName,
                         m_window->ui().Tab3TFRecordCustom1, m_window->ui().Tab3TFRecordCustom2,
                         m_window->ui().Tab3TFRecordCustom3, m_window->ui().Tab3TFRecordCustom4,
                         m_window->ui().Tab3TFRecordCustom5, m_window->ui().Tab3TFRecordCustom6,
                         m_window->ui().Tab8PMMailingList,   m_window->ui().Tab8TFRecordSubject};
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(Left(labels[i]), Left(fields[i]));
        QCOMPARE(labels[i]->width(), fields[i]->width());
    }
    // Indices 0, 4, 7 and 10 start their rows. Their left edges stay put at every width, and the
    // gap check below leaves them out because they have no neighbour on the left.
    QCOMPARE(Left(fields[0]), 20);
    QCOMPARE(Left(fields[4]), 444);
    QCOMPARE(Left(fields[7]), 444);
    QCOMPARE(Left(fields[10]), 245);
    // Neighbours in a row stand 12 pixels apart.
    for (int i : {1, 2, 3, 5, 6, 8, 9, 11})
        QCOMPARE(Left(fields[i]) - (Left(fields[i - 1]) + fields[i - 1]->width()), 12);
    // The first row and the Scheduler row end at their right-hand limits, give or take rounding.
    QCOMPARE(Left(fields[3]) + fields[3]->width(), w - 20);  // inside the page, never past its margin
    // At 950 the limit is 522, met exactly by 357 + 165; at other widths whole-pixel shares may
    // miss it by one.
    QVERIFY(qAbs(Left(fields[11]) + fields[11]->width() - (w - 428)) <= 1);
    // The custom rows stay within the first row's right edge.
    QVERIFY(Left(fields[6]) + fields[6]->width() <= w - 20);
}

void FrameResizeTest::rowsAtWidths_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("950") << 950;
    QTest::newRow("1200") << 1200;
    QTest::newRow("1300") << 1300;
    QTest::newRow("1637") << 1637;
}

void FrameResizeTest::rowsAtWidths() {
    QFETCH(int, width);
    ResizeTo(width, 600);
    VerifyPairs();
    // Wider than the minimum, every shared field is wider than designed.
    if (width > 950) {
        // The design widths from designWidthsAtMinimum; at 950 the fields equal them, so a strict
        // comparison would fail there.
        QVERIFY(m_window->ui().Tab3TFRecordFirstName->width() > 204);
        QVERIFY(m_window->ui().Tab3TFRecordCustom4->width() > 154);
        QVERIFY(m_window->ui().Tab8TFRecordSubject->width() > 165);
    }
}

void FrameResizeTest::heightAloneChangesNothing() {
    ResizeTo(1200, 600);
    const QList<QRect> before = Snapshot();
    // Kept as a distance from the page's bottom, because page height and field position both
    // change with the window while this gap must not.
    const int customBottomGap = m_window->Page(3)->height() - m_window->ui().Tab3TFRecordCustom4->geometry().bottom();
    ResizeTo(1200, 800);
    const QList<QRect> after = Snapshot();
    QCOMPARE(after, before);
    // The custom fields still follow the bottom edge they are anchored to.
    m_window->SwitchToolbarItem("TIProfiles");
    QCOMPARE(m_window->Page(3)->height() - m_window->ui().Tab3TFRecordCustom4->geometry().bottom(), customBottomGap);
    m_window->SwitchToolbarItem("TIStart");
}

void FrameResizeTest::repeatedAndOnHiddenPages() {
    m_window->SwitchToolbarItem("TIStart");
    ResizeTo(1300, 700);
    const QList<QRect> first = Snapshot();
    // Calls the handlers with no change of size. Places must follow from the current width alone;
    // a handler that added a difference on each call would drift from the first snapshot.
    m_window->Event_Resizing();
    QCOMPARE(Snapshot(), first);
    m_window->Event_Resized();
    QCOMPARE(Snapshot(), first);
    // Pages that were hidden during the resize show the computed places when shown.
    m_window->SwitchToolbarItem("TIProfiles");
    QCoreApplication::processEvents();
    QCOMPARE(Snapshot(), first);
    m_window->SwitchToolbarItem("TIScheduler");
    QCoreApplication::processEvents();
    QCOMPARE(Snapshot(), first);
    VerifyPairs();
    m_window->SwitchToolbarItem("TIStart");
}

void FrameResizeTest::listColumnsKeepTheirProportions() {
    // Every record list that widens with the window: its columns share the added width.
    const QStringList names = {"Tab3LBRecords", "Tab4LBRecords", "Tab5LBRecords", "Tab7LBRecords", "Tab8LBRecords",
                               "Tab2LBAttachments", "Tab7LBAttachments", "Tab8LBAttachments"};
    // A column's share is its width divided by the list's visible width, so 80 pixels of 400 give
    // 0.2. Shares can be compared across window sizes, pixel widths cannot.
    const auto shares = [this](const QString& name) {
        auto* list = qobject_cast<QTableView*>(m_window->Controls().Lookup(name));
        QList<double> result;
        for (int c = 0; c < list->horizontalHeader()->count(); ++c)
            result << double(list->columnWidth(c)) / list->viewport()->width();
        return result;
    };
    const QStringList pages = {"TINewLetter", "TIProfiles", "TILists", "TIArchive", "TITemplates", "TIScheduler"};
    ResizeTo(950, 600);
    // Each page is shown once at the small size, so that its list has been laid out before the
    // starting shares are read.
    for (const QString& page : pages) m_window->SwitchToolbarItem(page);
    QHash<QString, QList<double>> before;
    for (const QString& name : names) before.insert(name, shares(name));
    ResizeTo(1300, 800);
    for (const QString& page : pages) {
        m_window->SwitchToolbarItem(page);
        QCoreApplication::processEvents();
    }
    for (const QString& name : names) {
        const QList<double> after = shares(name);
        // Must come before the loop, which uses the same column index in both lists.
        QCOMPARE(after.size(), before.value(name).size());
        for (int c = 0; c < after.size(); ++c)
            QVERIFY2(qAbs(after[c] - before.value(name)[c]) < 0.02,
                     qPrintable(QStringLiteral("%1 column %2: share %3 became %4")
                                    .arg(name).arg(c).arg(before.value(name)[c]).arg(after[c])));
    }
    m_window->SwitchToolbarItem("TIStart");
}

void FrameResizeTest::listColumnsComeBackFromAFewPixels() {
    // A list laid out for a moment at a few pixels (its window hidden or arranged anew, as
    // when it opens) squeezes every column to the header's least width; once wide again
    // each column has the share its table gives it (the profile list: 8, 30, 20, 15 %),
    // and a column the user widened keeps the share the user gave it.
    ResizeTo(950, 600);
    m_window->SwitchToolbarItem("TIProfiles");
    QCoreApplication::processEvents();
    auto* list = qobject_cast<QTableView*>(m_window->Controls().Lookup(QStringLiteral("Tab3LBRecords")));
    QVERIFY(list);
    const QSize size = list->size();
    const auto shareOf = [list](int c) { return double(list->columnWidth(c)) / list->viewport()->width(); };
    // Resizes the list itself, not the window, through several widths too small for its columns,
    // handling events after each so the header reacts every time, then restores the captured size.
    const auto squeeze = [list, size] {
        for (int width : {90, 60, 80}) {
            list->resize(width, size.height());
            QCoreApplication::processEvents();
        }
        list->resize(size);
        QCoreApplication::processEvents();
    };
    squeeze();
    // Shares measured at another width would say nothing about the recovery.
    QCOMPARE(list->size(), size);
    const QList<double> design = {0.08, 0.30, 0.20, 0.15};
    for (int c = 0; c < design.size(); ++c)
        QVERIFY2(qAbs(shareOf(c) - design[c]) < 0.01,
                 qPrintable(QStringLiteral("column %1: share %2, the table gives %3").arg(c).arg(shareOf(c)).arg(design[c])));
    // Stands in for the user dragging the column edge. On a visible width of 900 pixels, 90 more
    // would lift this column's share from 0.30 to 0.40.
    list->horizontalHeader()->resizeSection(1, list->columnWidth(1) + 90);
    const double widened = shareOf(1);
    squeeze();
    // The widened share has to outlast both the squeeze and a real window resize, while column 0
    // still returns to its 0.08.
    ResizeTo(1300, 800);
    QVERIFY2(qAbs(shareOf(1) - widened) < 0.01, qPrintable(QStringLiteral("%1 became %2").arg(widened).arg(shareOf(1))));
    QVERIFY2(qAbs(shareOf(0) - design[0]) < 0.01, qPrintable(QString::number(shareOf(0))));
    ResizeTo(950, 600);
    m_window->SwitchToolbarItem("TIStart");
}

void FrameResizeTest::neverSmallerThanDesign() {
    // Resized directly, since ResizeTo would wait for a width of exactly 700 and fail when the
    // window stops at its minimum.
    m_window->resize(700, 400);
    FlushEvents();  // the resize and the layout it asks for
    QVERIFY(m_window->centralWidget()->width() >= 950);
    QVERIFY(m_window->centralWidget()->height() >= 600);
    QCOMPARE(m_window->maximumSize(), QSize(32000, 32000));
}

// Supplies main() and runs the class. The moc file is included after it because a Q_OBJECT class
// defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(FrameResizeTest)
#include "frame_resize_test.moc"
