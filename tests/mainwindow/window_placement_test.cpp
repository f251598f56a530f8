// Where windows open: a window that does not place itself opens centred over the main
// window on its first show (wherever the main window stands), a sheet over its own
// parent window; a window that places itself keeps its own place, and a window the user
// moved stays there when it is shown again. The screen is large enough for all of them.
#include "dialogs/WAboutMe.h"
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WGenericDialogues.h"
#include "mainwindow/WMain.h"
#include "pages/templates/WAddTemplate.h"
#include "support/OffscreenScreens.h"
#include "support/TestHome.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QtTest>

#include <functional>

using Maker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(Maker)

namespace {
// The middle of a window's frame (what the user sees), to a pixel.
QPoint Middle(const QWidget* window) { return window->frameGeometry().center(); }

// Within a few pixels: the frame the window system adds is only known once a window shows.
bool Near(const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= 8; }

QString Where(const QWidget* window) {
    return QStringLiteral("%1 at %2,%3 (%4x%5)")
        .arg(window->objectName())
        .arg(window->frameGeometry().x())
        .arg(window->frameGeometry().y())
        .arg(window->frameGeometry().width())
        .arg(window->frameGeometry().height());
}
}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void centredOver_data();
    void centredOver();
    void unplacedWindowsOpenOverTheMainWindow_data();
    void unplacedWindowsOpenOverTheMainWindow();
    void sheetsOpenOverTheirParent();
    void placedWindowsKeepTheirPlace();
    void aMovedWindowStaysWhereTheUserPutIt();
    void placedWindowsOpenWhollyOnTheirOwnersScreen_data();
    void placedWindowsOpenWhollyOnTheirOwnersScreen();

private:
    TestHome m_home;
    WMain* m_main = nullptr;
};

void WindowPlacementTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080));
    m_main = WMain::instance();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // Away from the screen's middle and from its corner, so a window centred on the
    // screen or left in the corner is told apart from one over the main window.
    m_main->move(700, 350);
    QCoreApplication::processEvents();
    QCOMPARE(m_main->frameGeometry().topLeft(), QPoint(700, 350));
}

void WindowPlacementTest::cleanupTestCase() { delete m_main; }

void WindowPlacementTest::centredOver_data() {
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("in the middle of it") << QRect(100, 100, 800, 600) << QSize(400, 200) << QPoint(300, 300);
    QTest::newRow("larger than the window below") << QRect(100, 100, 200, 100) << QSize(400, 300) << QPoint(0, 0);
    QTest::newRow("kept off the right and bottom edges")
        << QRect(1500, 900, 400, 300) << QSize(600, 400) << QPoint(1920 - 600, 1080 - 400);
    QTest::newRow("taller than the screen keeps its top") << QRect(0, 0, 1920, 1080) << QSize(300, 1500)
                                                          << QPoint(810, 0);
    QTest::newRow("no screen known: plain centre") << QRect(0, 0, 100, 100) << QSize(300, 300) << QPoint(-100, -100);
}

void WindowPlacementTest::centredOver() {
    QFETCH(QRect, over);
    QFETCH(QSize, window);
    QFETCH(QPoint, topLeft);
    const bool noScreen = QByteArray(QTest::currentDataTag()).startsWith("no screen");
    QCOMPARE(WindowPlacement::CentredOver(over, window, noScreen ? QRect() : QRect(0, 0, 1920, 1080)), topLeft);
}

void WindowPlacementTest::unplacedWindowsOpenOverTheMainWindow_data() {
    QTest::addColumn<Maker>("make");
    QTest::newRow("Add Subscriber") << Maker([] { return WAddUserProfile::instance(); });
    QTest::newRow("Add Mailing List") << Maker([] { return WAddList::instance(); });
    QTest::newRow("Add Language") << Maker([] { return WAddLanguage::instance(); });
    QTest::newRow("template editor") << Maker([] { return WAddTemplate::instance(); });
    QTest::newRow("a dialog of Qt's") << Maker([] {
        auto* dialog = new QDialog;
        dialog->resize(300, 120);
        return dialog;
    });
}

void WindowPlacementTest::unplacedWindowsOpenOverTheMainWindow() {
    QFETCH(Maker, make);
    QWidget* window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(Near(Middle(window), Middle(m_main)), qPrintable(Where(window) + QStringLiteral(", ") + Where(m_main)));
    window->close();
    delete window;
}

void WindowPlacementTest::sheetsOpenOverTheirParent() {
    QWidget owner(nullptr, Qt::Window);
    owner.resize(500, 400);
    owner.move(100, 80);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QDialog sheet(&owner);
    sheet.resize(200, 100);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY2(Near(Middle(&sheet), Middle(&owner)), qPrintable(Where(&sheet) + QStringLiteral(", ") + Where(&owner)));
}

void WindowPlacementTest::placedWindowsKeepTheirPlace() {
    // The about window opens at its upper position on the screen, whatever the main window does.
    WAboutMe about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.pos(), WindowPlacement::UpperPosition(QSize(1920, 1080), about.size()));
    QVERIFY(!Near(Middle(&about), Middle(m_main)));
}

void WindowPlacementTest::aMovedWindowStaysWhereTheUserPutIt() {
    WAddList* window = WAddList::instance();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(Near(Middle(window), Middle(m_main)));
    window->hide();
    window->move(40, 30);
    window->show();
    QCoreApplication::processEvents();
    QCOMPARE(window->pos(), QPoint(40, 30));
    window->close();
}

// A window that placed itself (as the activity windows do, from the main screen's size)
// opens wholly on the screen of its owner, as near to its own place as that allows.
void WindowPlacementTest::placedWindowsOpenWhollyOnTheirOwnersScreen_data() {
    QTest::addColumn<QPoint>("owner");  // where the owning window stands
    QTest::addColumn<QPoint>("placed");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("opened");
    const QPoint main(700, 350);
    QTest::newRow("on the screen: kept") << main << QPoint(100, 100) << QSize(400, 275) << QPoint(100, 100);
    QTest::newRow("past the bottom edge") << main << QPoint(963, 980) << QSize(400, 275) << QPoint(963, 1080 - 275);
    QTest::newRow("past the right and bottom edges") << main << QPoint(1800, 1000) << QSize(400, 275)
                                                     << QPoint(1920 - 400, 1080 - 275);
    QTest::newRow("above and left of the screen") << main << QPoint(-50, -20) << QSize(400, 275) << QPoint(0, 0);
    QTest::newRow("taller than the screen: its top on it") << main << QPoint(100, 300) << QSize(300, 1500)
                                                           << QPoint(100, 0);
    // The second screen, 1280 x 1000 to the right of the first.
    QTest::newRow("owner on the second screen, placed on the first")
        << QPoint(2100, 200) << QPoint(963, 980) << QSize(400, 275) << QPoint(1920, 1000 - 275);
    QTest::newRow("owner on the second screen, past its bottom")
        << QPoint(2100, 200) << QPoint(2500, 900) << QSize(400, 275) << QPoint(2500, 1000 - 275);
}

void WindowPlacementTest::placedWindowsOpenWhollyOnTheirOwnersScreen() {
    QFETCH(QPoint, owner);
    QFETCH(QPoint, placed);
    QFETCH(QSize, size);
    QFETCH(QPoint, opened);
    QWidget own(nullptr, Qt::Window);
    own.resize(300, 200);
    // The offscreen platform keeps a window on the screen it was made for.
    QScreen* screen = QGuiApplication::screenAt(owner);
    QVERIFY(screen);
    own.move(owner);
    own.show();
    own.windowHandle()->setScreen(screen);
    own.move(owner);
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    QWidget window(&own, Qt::Window);
    window.setFixedSize(size);
    window.move(placed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(own.screen(), screen);
    const QRect area = screen->availableGeometry();
    if (size.height() < area.height())
        QVERIFY2(area.contains(window.frameGeometry()), qPrintable(Where(&window)));
    QVERIFY2(Near(window.frameGeometry().topLeft(), opened), qPrintable(Where(&window)));
}

int main(int argc, char* argv[]) {
    // A screen of 1920 x 1080 for the offscreen platform, and a second one beside it.
    OffscreenScreens screens{{"Screen", QRect(0, 0, 1920, 1080)}, {"Second", QRect(1920, 0, 1280, 1000)}};
    if (!screens.IsValid()) return 2;
    QApplication app(argc, argv);
    WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "window_placement_test.moc"
