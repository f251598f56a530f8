/*
 * Drives the real main window through its nine pages in one test function, grabbing the central
 * widget of each and checking size, content and pixels in turn. The window is sized once, before
 * the loop, and every grab relies on that size. A failed check returns from the function, so the
 * pages after the first failing one are not compared.
 */
#include "mainwindow/WMain.h"
#include "support/TestHome.h"

#include <QDir>
#include <QtTest>

// Every page of the main window at its design size shows, pixel for pixel, its reference
// picture (tests/mainwindow/reference/pageN.png). A page that differs is saved into the
// test's folder (layout_pageN.png) to be held against its reference.
class PageReferencesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPage();

private:
    TestHome m_home;
};

void PageReferencesTest::everyPage() {
    WMain* window = WMain::instance();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The height taken by everything outside the central widget; adding it below leaves the
    // central widget itself at the design size.
    const int toolbar = window->height() - window->centralWidget()->height();
    window->resize(WMain::DesignSize() + QSize(0, toolbar));
    QTRY_COMPARE(window->centralWidget()->size(), WMain::DesignSize());
    for (int page = 1; page <= 9; ++page) {
        window->ui().PPContents->setCurrentIndex(page - 1);
        QCoreApplication::processEvents();
        const QImage picture = window->centralWidget()->grab().toImage();
        // The grab is in device pixels: at a ratio of 2 it is twice the design size each way, so
        // it is divided first.
        QCOMPARE(picture.size() / picture.devicePixelRatio(), WMain::DesignSize());
        // A page with controls is more than its background.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7) colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 3, qPrintable(QStringLiteral("page %1 looks empty").arg(page)));
        const QImage reference(QStringLiteral(ONDRELO_SOURCE_DIR "/tests/mainwindow/reference/page%1.png").arg(page));
        QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no reference picture of page %1").arg(page)));
        const QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
        const QImage expected = reference.convertToFormat(QImage::Format_ARGB32);
        const QString path = QDir::current().filePath(QStringLiteral("layout_page%1.png").arg(page));
        // Saved before the comparison, which leaves the function when the sizes differ.
        if (shown.size() != expected.size()) picture.save(path);
        QCOMPARE(shown.size(), expected.size());
        int differing = 0;
        QPoint first;
        // Row by row, so the first difference is the topmost one, and the leftmost in its row; the
        // counter is raised only for unequal pixels.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
        if (differing > 0) QVERIFY(picture.save(path));
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("page %1: %2 pixels differ, the first at (%3, %4); see %5")
                                                .arg(page).arg(differing).arg(first.x()).arg(first.y()).arg(path)));
    }
    delete window;
}

QTEST_MAIN(PageReferencesTest)
#include "page_references_test.moc"
