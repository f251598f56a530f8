// On a small screen (1366 x 768, a common laptop) every window opens wholly inside the
// available area: the main window, which places itself below the screen's middle, and
// the large windows that open over it or at their own place.
#include "dialogs/WAboutMe.h"
#include "dialogs/WAddUserProfile.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/WMain.h"
#include "support/OffscreenScreens.h"
#include "support/TestHome.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <functional>

using Maker = std::function<QWidget*()>;
// Lets the maker function travel through the test's data table: QTest keeps each cell as a meta
// type, and both addColumn and QFETCH need this registration.
Q_DECLARE_METATYPE(Maker)

namespace {
QString Where(const QWidget* window, const QRect& area) {
    const QRect frame = window->frameGeometry();
    return QStringLiteral("%1 at %2,%3 (%4x%5) on %6,%7 (%8x%9)")
        .arg(window->objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}
}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowOpensWhole();
    void windowsOverItOpenWhole_data();
    void windowsOverItOpenWhole();

private:
    // As a member it exists before initTestCase builds the main window and outlives the delete in
    // cleanupTestCase.
    TestHome m_home;
    WMain* m_main = nullptr;
};

void SmallScreenTest::initTestCase() {
    // Stops the run at once if the offscreen screen is not the one main() asked for, since on a
    // larger screen the checks below would prove nothing.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    m_main = WMain::instance();
}

void SmallScreenTest::cleanupTestCase() { delete m_main; }

void SmallScreenTest::mainWindowOpensWhole() {
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Polled, not checked once, because frame and position may still change after the window is
    // exposed.
    QTRY_VERIFY2(area.contains(m_main->frameGeometry()), qPrintable(Where(m_main, area)));
    // Still as near to its own place as the screen allows: centred across.
    QVERIFY2(qAbs(m_main->frameGeometry().center().x() - area.center().x()) <= 2, qPrintable(Where(m_main, area)));
}

void SmallScreenTest::windowsOverItOpenWhole_data() {
    QTest::addColumn<Maker>("make");
    QTest::newRow("HTML Mailing Assistant") << Maker([] { return new WCreateHTMLMailing(); });
    QTest::newRow("Add Subscriber") << Maker([] { return WAddUserProfile::instance(); });
    QTest::newRow("About") << Maker([] { return new WAboutMe(); });
}

void SmallScreenTest::windowsOverItOpenWhole() {
    QFETCH(Maker, make);
    // When this test is run alone, mainWindowOpensWhole() has not shown the main window yet.
    if (!m_main->isVisible()) {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }
    // The pointer turns null if closing already destroys the window; the delete after close() then
    // does nothing instead of freeing it twice.
    QPointer<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    QTRY_VERIFY2(area.contains(window->frameGeometry()), qPrintable(Where(window, area)));
    window->close();
    delete window.data();
}

int main(int argc, char* argv[]) {
    // Built before QApplication, which loads the platform and its screens. A setup that is not
    // valid ends the program with 2.
    OffscreenScreens screens{{"Laptop", QRect(0, 0, 1366, 768)}};
    if (!screens.IsValid()) return 2;
    // Qt takes this attribute into account only when it is set before the application object
    // exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "small_screen_test.moc"
