/*
 * Clicks toolbar buttons with a simulated mouse and calls the window's page functions, then checks
 * that the page shown in PPContents, the "CurrentPage" entry and the buttons' pictures agree. The
 * tests share one window taken in initTestCase, and Qt Test runs the slots in the order they are
 * declared, so each test starts on the page the one before it left. That order matters: the start
 * page has to be checked before the first click. Click and VerifyMarked carry the common steps,
 * while m_quit answers the quit question and counts how often it was shown.
 */
#include "mainwindow/FrameQuitProbe.h"
#include "support/TestHome.h"
#include "mainwindow/WMain.h"

#include <QAction>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

class FrameToolbarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void itemsInOrder();
    void opensOnStart();
    void clickSwitchesPage_data();
    void clickSwitchesPage();
    void clickOnCurrentChangesNothing();
    void quitAsksAndKeepsThePage();
    void everyOtherWayKeepsToolbarInStep();
    void schedulerStateLine();
    void startPageRerunsStatistics();

private:
    void Click(const QString& item);
    // Checks that exactly `current` shows its "Selected" picture and its page is shown.
    void VerifyMarked(const QString& current, int pageValue);
    QString CurrentPage() const { return App().DataExchange.value("CurrentPage").toString(); }

    TestHome m_home;
    FrameQuitProbe m_quit;
    // Taken from WMain::instance() in initTestCase and used by the tests after it; this class does
    // not delete it.
    WMain* m_window = nullptr;
};

void FrameToolbarTest::initTestCase() {
    m_window = WMain::instance();
    m_window->show();
    // The simulated clicks and the position check in itemsInOrder need a window that is laid out
    // and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Clicks the widget the bar made for the action instead of triggering the action, so the button's
// own mouse handling is tested too. A failed check returns from this helper only; the calling test
// runs on.
void FrameToolbarTest::Click(const QString& item) {
    QWidget* button = m_window->TBWMain()->widgetForAction(m_window->TBWMain()->Item(item));
    QVERIFY2(button, qPrintable(item));
    QTest::mouseClick(button, Qt::LeftButton);
}

void FrameToolbarTest::VerifyMarked(const QString& current, int pageValue) {
    QCOMPARE(m_window->ui().PPContents->currentIndex(), pageValue);
    QCOMPARE(CurrentPage(), current);
    // The page buttons and their two pictures, written down independently of the toolbar's table.
    struct Look {
        const char* name;
        const char* normal;
        const char* selected;
    };
    // Rows stand in page value order, 0 to 8, which is not the order in the bar. The quit button
    // has no row because it has no page.
    static const Look looks[] = {
        {"TIStart", "ToolbarStart", "ToolbarStartSelected"},
        {"TINewLetter", "ToolbarNewLetter", "ToolbarNewLetterSelected"},
        {"TIProfiles", "ToolbarUsers", "ToolbarUsersSelected"},
        {"TILists", "ToolbarLists", "ToolbarListsSelected"},
        {"TIArchive", "ToolbarArchive", "ToolbarArchiveSelected"},
        {"TILanguages", "ToolbarLanguages", "ToolbarLanguagesSelected"},
        {"TITemplates", "ToolbarTemplates", "ToolbarTemplatesSelected"},
        {"TIScheduler", "ToolbarScheduler", "ToolbarSchedulerSelected"},
        {"TIDataExchange", "ToolbarDataExchange", "ToolbarDataExchangeSelected"},
    };
    for (const Look& look : looks) {
        const QString name = QString::fromLatin1(look.name);
        // With "TILists" as current, that row expects "ToolbarListsSelected" and the other eight
        // their normal picture, so a mark left behind on an old button fails here.
        const char* expected = name == current ? look.selected : look.normal;
        QCOMPARE(m_window->TBWMain()->PictureOf(name), QString::fromLatin1(expected));
    }
}

void FrameToolbarTest::itemsInOrder() {
    ToolbarMain* bar = m_window->TBWMain();
    const QStringList expected = {"TIStart",     "TISeparator1", "TISpace1",     "TINewLetter",   "TISeparator2",
                                  "TISpace2",    "TIProfiles",   "TILists",      "TILanguages",   "TITemplates",
                                  "TISeparator3", "TISpace3",    "TIArchive",    "TIScheduler",   "TIDataExchange",
                                  "TISeparator4", "TISpace4",    "TIQuit"};
    const QList<QAction*> actions = bar->actions();
    // Checked before the loop, which reads positions 0 to 17 without a bounds test: ten buttons,
    // four separators and four spaces.
    QCOMPARE(actions.size(), 18);
    const QStringList captions = {"Start",     "Mailings",        "User Profiles", "Mailing Lists", "Languages",
                                  "Templates", "Mailing Archive", "Scheduler",     "Data Exchange", "Quit app"};
    // Position in captions, moved on by buttons only: at i = 3, "TINewLetter" is the second button
    // and reads captions[1], "Mailings".
    int button = 0;
    for (int i = 0; i < 18; ++i) {
        QAction* action = actions.at(i);
        QCOMPARE(action->objectName(), expected.at(i));
        QVERIFY(action->isEnabled());
        // The kind comes from the expected name, not from the action, so each case tests that the
        // action really was built as that kind.
        switch (ToolbarMain::KindOf(expected.at(i))) {
            case ToolbarMain::KindSeparator:
                QVERIFY(action->isSeparator());
                break;
            case ToolbarMain::KindSpace:
            case ToolbarMain::KindFlexibleSpace:
                QVERIFY(qobject_cast<QWidgetAction*>(action));
                break;
            case ToolbarMain::KindButton:
                QCOMPARE(action->text(), captions.at(button++));
                QVERIFY2(!action->icon().isNull(), qPrintable(expected.at(i)));  // the picture is compiled in
                QVERIFY(qobject_cast<QToolButton*>(bar->widgetForAction(action)));
                break;
        }
    }
    QCOMPARE(button, 10);
    // The flexible space pushes the quit button to the far end of the bar.
    QWidget* quit = bar->widgetForAction(bar->Item("TIQuit"));
    QWidget* data = bar->widgetForAction(bar->Item("TIDataExchange"));
    // Measures from the right edge of the data exchange button to the left edge of the quit
    // button; TISeparator4 and TISpace4 lie between them.
    QVERIFY(quit->x() - (data->x() + data->width()) > 30);
}

void FrameToolbarTest::opensOnStart() { VerifyMarked("TIStart", 0); }

// pageValue is the index in PPContents, index the position among all 18 actions, separators and
// spaces included. Row order counts: each row starts on the page of the row before, so "start"
// can't come first while the Start page is still showing.
void FrameToolbarTest::clickSwitchesPage_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("pageValue");
    QTest::addColumn<int>("index");
    QTest::newRow("archive") << "TIArchive" << 4 << 12;
    QTest::newRow("mailings") << "TINewLetter" << 1 << 3;
    QTest::newRow("profiles") << "TIProfiles" << 2 << 6;
    QTest::newRow("lists") << "TILists" << 3 << 7;
    QTest::newRow("languages") << "TILanguages" << 5 << 8;
    QTest::newRow("templates") << "TITemplates" << 6 << 9;
    QTest::newRow("scheduler") << "TIScheduler" << 7 << 13;
    QTest::newRow("data exchange") << "TIDataExchange" << 8 << 14;
    QTest::newRow("start") << "TIStart" << 0 << 0;
}

void FrameToolbarTest::clickSwitchesPage() {
    QFETCH(QString, item);
    QFETCH(int, pageValue);
    QFETCH(int, index);
    // Read before the click, which overwrites "CurrentPage".
    const QString before = CurrentPage();
    QVERIFY(before != item);
    Click(item);
    VerifyMarked(item, pageValue);
    // The marked button sits at its place in the bar; the previous one shows its normal look.
    QCOMPARE(m_window->TBWMain()->actions().at(index)->objectName(), item);
    const ToolbarMain::PageItem* previous = ToolbarMain::PageItemNamed(before);
    QCOMPARE(m_window->TBWMain()->PictureOf(before), QString::fromLatin1(previous->picture));
}

void FrameToolbarTest::clickOnCurrentChangesNothing() {
    Click("TILists");
    // Attached after the first click, so the change that click may cause is not counted.
    QSignalSpy changes(m_window->ui().PPContents, &QStackedWidget::currentChanged);
    Click("TILists");
    Click("TILists");
    QCOMPARE(changes.count(), 0);
    VerifyMarked("TILists", 3);
}

void FrameToolbarTest::quitAsksAndKeepsThePage() {
    Click("TITemplates");
    m_quit.shown = 0;
    m_quit.quitRequests = 0;
    // The answer has to be set before the click, because the question has been asked and answered
    // by the time the click returns.
    m_quit.AnswerNext(false);
    Click("TIQuit");
    QCOMPARE(m_quit.shown, 1);
    QCOMPARE(m_quit.quitRequests, 0);
    VerifyMarked("TITemplates", 6);

    // The counters are not reset here: shown reaches 2 over both clicks, while quitRequests
    // reaches 1 from the accepted one alone.
    m_quit.AnswerNext(true);
    Click("TIQuit");
    QCOMPARE(m_quit.shown, 2);
    QCOMPARE(m_quit.quitRequests, 1);
    // The page and its mark stay while the application handles its quit.
    VerifyMarked("TITemplates", 6);
    QVERIFY(CurrentPage() != "TIQuit");
}

// Page values run from 0 to 8, so the 9 passed near the end is the first one past the last page.
void FrameToolbarTest::everyOtherWayKeepsToolbarInStep() {
    // A menu command shows a page by its value.
    m_window->ShowPage(2);
    VerifyMarked("TIProfiles", 2);
    // A quick button or task menu names the toolbar item.
    m_window->SwitchToolbarItem("TINewLetter");
    VerifyMarked("TINewLetter", 1);
    // Code that sets the page panel directly still moves the mark and "CurrentPage".
    m_window->ui().PPContents->setCurrentIndex(5);
    VerifyMarked("TILanguages", 5);
    // Names that are no page change nothing.
    m_window->SwitchToolbarItem("TISeparator2");
    m_window->SwitchToolbarItem("Nonsense");
    m_window->ShowPage(9);
    VerifyMarked("TILanguages", 5);
}

void FrameToolbarTest::schedulerStateLine() {
    Label* line = m_window->ui().Tab8STRecordStatistics;
    // Set before the page is shown, since showing it is what writes the line.
    App().ConfigDetails.insert("ScheduledMailingsStatus", false);
    m_window->SwitchToolbarItem("TIScheduler");
    QCOMPARE(line->text(), QStringLiteral("The scheduler is disabled."));
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor("#000000"));

    // The pointer entering the window rewrites the line from the present setting.
    App().ConfigDetails.insert("ScheduledMailingsStatus", true);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // Sent directly, so the handler has run when the call returns and the real pointer's place
    // does not matter.
    QApplication::sendEvent(m_window, &enter);
    QCOMPARE(line->text(), QStringLiteral("The scheduler is enabled."));
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor("#009972"));

    // On another page the pointer entering leaves the line alone; showing the page again
    // rewrites it.
    m_window->SwitchToolbarItem("TINewLetter");
    // The setting and the line now disagree on purpose: if the line still says enabled after the
    // event, nothing rewrote it.
    App().ConfigDetails.insert("ScheduledMailingsStatus", false);
    QApplication::sendEvent(m_window, &enter);
    QCOMPARE(line->text(), QStringLiteral("The scheduler is enabled."));
    m_window->SwitchToolbarItem("TIScheduler");
    QCOMPARE(line->text(), QStringLiteral("The scheduler is disabled."));
}

void FrameToolbarTest::startPageRerunsStatistics() {
    auto* thread = m_window->ThreadHomeScreenStatistics();
    auto* watch = m_window->findChild<QTimer*>("TimerThreadHomeScreenStatistics");
    QVERIFY(thread && watch);
    m_window->SwitchToolbarItem("TILists");
    // Leaves the start page and waits for a run in progress to end, so that the spy below counts
    // new runs only.
    QTRY_VERIFY(!thread->IsRunning());
    // Stopped by hand, so an active timer later on can only come from the switch back to the start
    // page.
    watch->stop();
    QSignalSpy runs(thread, &CooperativeThread::Started);
    m_window->SwitchToolbarItem("TIArchive");
    m_window->SwitchToolbarItem("TIScheduler");
    QCOMPARE(runs.count(), 0);
    QVERIFY(!watch->isActive());
    m_window->SwitchToolbarItem("TIStart");
    // Read without returning to the event loop, so the run has to start within the switch itself.
    QCOMPARE(runs.count(), 1);
    QVERIFY(watch->isActive());
    QVERIFY(!watch->isSingleShot());
}

// The generated main creates the application object before the test object, so the members above
// are constructed with the application in place.
QTEST_MAIN(FrameToolbarTest)
#include "frame_toolbar_test.moc"
