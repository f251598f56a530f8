#include "mainwindow/FrameQuitProbe.h"
#include "support/EventFlush.h"
#include "support/TestHome.h"
#include "menus/MenuBarMain.h"
#include "mainwindow/WMain.h"
#include "pages/WMainTexts.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>


class FrameLifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void openingPosition_data();
    void openingPosition();
    void opensAtDesignSizeAndPlace();
    void stateAfterOpen();
    void closeBoxAsks();
    void closeDuringQuitAsksNothing();
    void menuItems_data();
    void menuItems();
    void editSubmenuAndLiveItems();
    void texts();
    void visibilityTimerMinimisesOnce();

private:
    TestHome m_home;
    FrameQuitProbe m_quit;
    WMain* m_window = nullptr;
};

void FrameLifecycleTest::initTestCase() {
    m_window = WMain::instance();
    QCOMPARE(WMain::instance(), m_window);  // one main window only
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void FrameLifecycleTest::openingPosition_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("1280x800") << QSize(1280, 800) << QPoint(165, 140);
    QTest::newRow("1440x900") << QSize(1440, 900) << QPoint(245, 190);
    QTest::newRow("low screen, not clamped") << QSize(1024, 500) << QPoint(37, -10);
    QTest::newRow("narrow screen") << QSize(800, 600) << QPoint(-75, 40);
}

void FrameLifecycleTest::openingPosition() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(WMain::OpeningPosition(screen, QSize(950, 600)), expected);
}

void FrameLifecycleTest::opensAtDesignSizeAndPlace() {
    QCOMPARE(m_window->centralWidget()->size(), QSize(950, 600));
    QCOMPARE(m_window->width(), 950);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ondrelo"));
    // The frame stands where the rule puts it, give or take the platform's frame margins,
    // as far as the screen's available area allows: the window opens wholly on it, or
    // with its top left part on it when it is larger (the platform's screen is 800 x 600).
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint expected = WindowPlacement::KeptOnScreen(
        WMain::OpeningPosition(WindowPlacement::MainScreenSize(), QSize(950, 600)), m_window->frameGeometry().size(), area);
    QTRY_VERIFY2(qAbs(m_window->frameGeometry().x() - expected.x()) <= 2 &&
                     qAbs(m_window->frameGeometry().y() - expected.y()) <= 2,
                 qPrintable(QStringLiteral("at %1,%2, expected %3,%4")
                                .arg(m_window->frameGeometry().x())
                                .arg(m_window->frameGeometry().y())
                                .arg(expected.x())
                                .arg(expected.y())));
    // The shared menu bar is on the window.
    QVERIFY(m_window->menuBar()->actions().contains(m_window->MailingsMenu()));
    QCOMPARE(m_window->menuBar()->actions().size(), 6);
}

void FrameLifecycleTest::stateAfterOpen() {
    QCOMPARE(App().DataExchange.value("CurrentPage").toString(), QStringLiteral("TIStart"));
    QCOMPARE(m_window->ui().PPContents->currentIndex(), 0);
    QVERIFY(m_window->DBStatus.contains("DBKeyFieldTabUserProfiles"));
    QCOMPARE(m_window->DBStatus.value("DBKeyFieldTabUserProfiles").toString(), QString());
    QVERIFY(m_window->DBStatus.contains("UnsavedActionsTabMailing"));
    QCOMPARE(m_window->DBStatus.value("UnsavedActionsTabMailing").toBool(), false);
    QVERIFY(!m_window->DBStatus.contains("MailingHasRecipients"));
}

void FrameLifecycleTest::closeBoxAsks() {
    m_window->SwitchToolbarItem("TILists");
    m_quit.shown = 0;
    m_quit.quitRequests = 0;

    m_quit.AnswerNext(false);
    QVERIFY(!m_window->close());
    QCOMPARE(m_quit.shown, 1);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->ui().PPContents->currentIndex(), 3);
    QCOMPARE(App().DataExchange.value("CurrentPage").toString(), QStringLiteral("TILists"));
    FlushEvents();  // a quit request would be a posted call
    QCOMPARE(m_quit.quitRequests, 0);

    // Confirmed: the application's quit is requested; the window stays until it closes them all.
    m_quit.AnswerNext(true);
    QVERIFY(!m_window->close());
    QCOMPARE(m_quit.shown, 2);
    QTRY_COMPARE(m_quit.quitRequests, 1);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->ui().PPContents->currentIndex(), 3);
    m_window->SwitchToolbarItem("TIStart");
}

void FrameLifecycleTest::closeDuringQuitAsksNothing() {
    m_quit.shown = 0;
    m_quit.AnswerNext(false);  // would answer if it were asked
    QCOMPARE(m_window->Event_CancelClose(true), false);
    // A question would be asked within the call or by what it posted; the probe answers
    // it in the question's own event loop, so once that work has run it would be counted.
    FlushEvents();
    QCOMPARE(m_quit.shown, 0);
    QCOMPARE(m_quit.quitRequests, 1);  // nothing new
}

using MenuAccessor = QAction* (WMain::*)() const;
Q_DECLARE_METATYPE(MenuAccessor)

void FrameLifecycleTest::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<MenuAccessor>("accessor");
#define ROW(Name) QTest::newRow(#Name) << QStringLiteral(#Name) << MenuAccessor(&WMain::Name);
    ONDR_WMAIN_MENU_ITEMS(ROW)
#undef ROW
}

void FrameLifecycleTest::menuItems() {
    QFETCH(QString, name);
    QFETCH(MenuAccessor, accessor);
    QAction* item = (m_window->*accessor)();
    QVERIFY(item);
    QCOMPARE(item->objectName(), name);
    QCOMPARE((m_window->*accessor)(), item);  // the same live item every time
    QCOMPARE(item->isSeparator(), name.contains("Separator"));
    // Every item is reachable from the window's own menu bar.
    QList<QAction*> open = m_window->menuBar()->actions();
    bool found = false;
    while (!open.isEmpty() && !found) {
        QAction* node = open.takeFirst();
        found = node == item;
        if (node->menu()) open << node->menu()->actions();
    }
    QVERIFY(found);
}

void FrameLifecycleTest::editSubmenuAndLiveItems() {
    QAction* edit = m_window->MIMailingsEditMenu();
    QVERIFY(edit->menu());
    const QList<QAction*> children = edit->menu()->actions();
    QCOMPARE(children.size(), 7);
    QCOMPARE(children.first(), m_window->EditUndo());
    QCOMPARE(children.last(), m_window->EditSelectAll());
    QCOMPARE(m_window->MIAppQuit()->menuRole(), QAction::QuitRole);
    QVERIFY(m_window->MailingsMenu()->menu()->actions().contains(edit));

    // A change made elsewhere on the shared bar shows through the accessor.
    QAction* preferences = MenuBarMain::instance().Item("MIMyPreferences");
    const QString before = preferences->text();
    preferences->setText(QStringLiteral("✔ ") + before);
    QCOMPARE(m_window->MIMyPreferences()->text(), QStringLiteral("✔ ") + before);
    preferences->setText(before);
}

void FrameLifecycleTest::texts() {
    QCOMPARE(WMainTexts::SayTitle(), QStringLiteral("Ondrelo"));
    QVERIFY(WMainTexts::SayTab3BBTasksMenu6().endsWith(QChar(0x00B0)));
    QVERIFY(WMainTexts::SayInfoTemplatesListBoxEmpty().contains(QChar(0x2026)));
    QVERIFY(WMainTexts::SayInfoSchedulerListBoxEmpty().contains(QChar(0x2026)));
    QVERIFY(WMainTexts::SayInfoUsersListBoxEmpty().contains(QStringLiteral("\u201EAdd user...\u201C")));
    QCOMPARE(WMainTexts::SayTab3BBTasksMenu4(), QStringLiteral("Subscribe to mailing lists with status \"opt-in\""));
    QCOMPARE(WMainTexts::SayTab9(), QStringLiteral("Data Exchange"));
    // A task menu's entries are recognised by their text, so they must differ.
    const QStringList profiles = {WMainTexts::SayTab3BBTasksMenu1(), WMainTexts::SayTab3BBTasksMenu2(),
                                  WMainTexts::SayTab3BBTasksMenu3(), WMainTexts::SayTab3BBTasksMenu4(),
                                  WMainTexts::SayTab3BBTasksMenu5(), WMainTexts::SayTab3BBTasksMenu6(),
                                  WMainTexts::SayTab3BBTasksMenu7(), WMainTexts::SayTab3BBTasksMenu8()};
    QCOMPARE(QSet<QString>(profiles.begin(), profiles.end()).size(), profiles.size());
    const QStringList scheduler = {WMainTexts::SayTab8BBTasksMenu1(), WMainTexts::SayTab8BBTasksMenu2(),
                                   WMainTexts::SayTab8BBTasksMenu3(), WMainTexts::SayTab5BBTasksMenu5()};
    QCOMPARE(QSet<QString>(scheduler.begin(), scheduler.end()).size(), scheduler.size());
}

void FrameLifecycleTest::visibilityTimerMinimisesOnce() {
    auto* timer = m_window->TimerSetWMainVisibility();
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 2000);
    // With the setting on, its one shot leaves the window as it is.
    App().ConfigDetails.insert("MainWindowVisibility", true);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 4000);
    QVERIFY(!(m_window->windowState() & Qt::WindowMinimized));

    App().ConfigDetails.insert("MainWindowVisibility", false);
    m_window->TimerSetWMainVisibility_Action();
    QTRY_VERIFY(m_window->windowState() & Qt::WindowMinimized);
    m_window->showNormal();
    FlushEvents();  // the window-state change
    QVERIFY(!timer->isActive());
    QVERIFY(!(m_window->windowState() & Qt::WindowMinimized));
}

QTEST_MAIN(FrameLifecycleTest)
#include "frame_lifecycle_test.moc"
