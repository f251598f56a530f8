// Where a task's activity window stands, at three common screen sizes (1366 x 768,
// 1600 x 1000, 1920 x 1080), in English and German, with the main window at its design size and filling the
// screen, on every page from which a task opens one: wholly on the available screen, over
// none of the controls of the page in sight where the screen has a place for it, else
// over a part of its lists, texts and labels only, never over a button, field or pop-up
// menu where the screen has a place for that; and so still after every page switch. The
// window of an automatic self-service run opens whole like the others, and the windows
// of tasks that run side by side do not hide one another.
#include "activity/WThreadInformation.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/WMain.h"
#include "mainwindow/WMainToolbar.h"
#include "windowing/ControlTable.h"
#include "selfservice/SelfServiceRun.h"
#include "support/ScreenSizes.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "widgets/MyStaticBasisTools.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {
struct Shown {
    QString name;
    QRect rect;
    bool partlyHideable;  // a list, a text area or a label: the rest still shows
};
using Controls = QList<Shown>;

QRect OnScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// What the user sees of the main window to work with, by name, in screen coordinates: the
// title bar, the menus, the toolbar's buttons, the tabs of a tab panel, and every control
// of the page shown that its table places and that holds no other such control (the lines
// left out).
Controls ShownControls(const WMain* window) {
    Controls controls;
    const auto add = [&controls](const QWidget* control, const QString& name) {
        const bool partlyHideable = qobject_cast<const QAbstractScrollArea*>(control) || qobject_cast<const QLabel*>(control);
        controls.append({name, OnScreen(control), partlyHideable});
    };
    const QRect frame = window->frameGeometry();
    controls.append({"title bar", QRect(frame.topLeft(), QSize(frame.width(), window->geometry().top() - frame.top())), true});
    const QMenuBar* menus = window->menuBar();
    for (QAction* menu : menus->actions())
        controls.append({menu->text(), menus->actionGeometry(menu).translated(OnScreen(menus).topLeft()), false});
    for (const QToolButton* button : window->TBWMain()->findChildren<QToolButton*>())
        if (button->isVisible()) add(button, button->objectName());
    const QWidget* page = window->ui().PPContents->currentWidget();
    const QList<QWidget*> placed = page->findChildren<QWidget*>();
    for (const QWidget* control : placed) {
        if (!control->isVisible() || !ControlTable::DesignRect(control).isValid()) continue;
        if (qobject_cast<const MyStaticBasisTools::MyLine*>(control)) continue;
        if (auto* tabs = qobject_cast<const QTabWidget*>(control)) add(tabs->tabBar(), control->objectName() + " tabs");
        const bool holdsOthers = std::any_of(placed.begin(), placed.end(), [control](const QWidget* other) {
            return other != control && other->isVisible() && control->isAncestorOf(other) &&
                   ControlTable::DesignRect(other).isValid();
        });
        if (!holdsOthers) add(control, control->objectName());
    }
    return controls;
}

Controls Covered(const QRect& frame, const Controls& controls) {
    Controls covered;
    for (const Shown& control : controls)
        if (frame.intersects(control.rect)) covered << control;
    return covered;
}

// Whether a frame of that size fits somewhere wholly within area over none of the
// controls: every top left corner from which the frame would meet a control is marked
// on a map of the area; a corner left unmarked is such a place.
bool FreePlaceExists(const QRect& area, const QSize& frame, const Controls& controls) {
    const QSize corners(area.width() - frame.width() + 1, area.height() - frame.height() + 1);
    if (corners.isEmpty()) return false;
    QImage map(corners, QImage::Format_Grayscale8);
    map.fill(Qt::white);
    QPainter painter(&map);
    for (const Shown& control : controls) {
        const QRect& rect = control.rect;
        const QRect blocked(rect.left() - frame.width() + 1 - area.left(), rect.top() - frame.height() + 1 - area.top(),
                            rect.width() + frame.width() - 1, rect.height() + frame.height() - 1);
        painter.fillRect(blocked, Qt::black);
    }
    painter.end();
    for (int y = 0; y < map.height(); ++y) {
        const uchar* line = map.constScanLine(y);
        for (int x = 0; x < map.width(); ++x)
            if (line[x]) return true;
    }
    return false;
}

QString Text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

}  // namespace

class ActivityPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { delete m_main; }
    void clearOfEveryPagesControls_data();
    void clearOfEveryPagesControls();
    void tasksSideBySideDoNotHideEachOther_data();
    void tasksSideBySideDoNotHideEachOther();

private:
    // Why the window is misplaced on the page shown; empty when it stands well.
    QString Misplaced(const WThreadInformation* window) const;
    void FillScreen(bool fills);

    TestHome m_home;
    WMain* m_main = nullptr;
    QRect m_opening;  // where the main window opens, at its design size
};

void ActivityPlacementTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), ScreenSizes::Current());
    m_main = WMain::instance();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_opening = m_main->frameGeometry();
}

QString ActivityPlacementTest::Misplaced(const WThreadInformation* window) const {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const Controls controls = ShownControls(m_main);
    const Controls covered = Covered(frame, controls);
    const bool free = FreePlaceExists(area, frame.size(), controls);
    QStringList names;
    for (const Shown& control : covered) names << control.name;
    const QString where = QStringLiteral("page %1, main window %2, activity %3 (free place %4) covers: %5")
                              .arg(m_main->ui().PPContents->currentIndex())
                              .arg(Text(m_main->frameGeometry()), Text(frame), free ? "yes" : "no", names.join(u' '));
    if (!area.contains(frame)) return QStringLiteral("not wholly on the screen: ") + where;
    if (free && !covered.isEmpty()) return where;
    // Where the screen has a place over lists, texts and labels only, it stands at one.
    Controls wholes;
    for (const Shown& control : controls)
        if (!control.partlyHideable) wholes << control;
    if (FreePlaceExists(area, frame.size(), wholes))
        for (const Shown& control : covered)
            if (!control.partlyHideable) return where;
    return QString();
}

// The main window at its design size where it opens, or filling the screen.
void ActivityPlacementTest::FillScreen(bool fills) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inner = m_main->geometry();
    const QRect frame = m_main->frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    m_main->setGeometry((fills ? area : m_opening).marginsRemoved(margins));
}

void ActivityPlacementTest::clearOfEveryPagesControls_data() {
    QTest::addColumn<int>("page");  // the page value, 0 (Start) to 8 (Data Exchange)
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("automatic");  // a self-service run of the scheduler
    QTest::addColumn<bool>("fillsScreen");
    const struct {
        const char* name;
        int page;
        const QString& task;
        bool automatic;
    } pages[] = {
        {"start page, self-service by hand", 0, ActivityTaskType::SelfService, false},
        {"start page, automatic self-service", 0, ActivityTaskType::SelfService, true},
        {"mailing editor, send", 1, ActivityTaskType::SendMailing, false},
        {"profiles, special mails", 2, ActivityTaskType::QueueSpecialMails, false},
        {"lists, special mails", 3, ActivityTaskType::QueueSpecialMails, false},
        {"archive, resume", 4, ActivityTaskType::SendMailing, false},
        {"languages, preview", 5, ActivityTaskType::SendMailing, false},
        {"templates, preview", 6, ActivityTaskType::SendMailing, false},
        {"scheduler, preview", 7, ActivityTaskType::SendMailing, false},
        {"data exchange, import", 8, ActivityTaskType::DataExchange, false},
    };
    for (const auto& row : pages) {
        QTest::addRow("%s, design size", row.name) << row.page << row.task << row.automatic << false;
        QTest::addRow("%s, whole screen", row.name) << row.page << row.task << row.automatic << true;
    }
}

// The window opens well on its page, and after a switch to each other page (the toolbar's
// way) it stands well on that one, the page it opened on included when the user comes
// back; and so once the main window has been maximised or put back to its size.
void ActivityPlacementTest::clearOfEveryPagesControls() {
    QFETCH(int, page);
    QFETCH(QString, task);
    QFETCH(bool, automatic);
    QFETCH(bool, fillsScreen);
    FillScreen(fillsScreen);
    m_main->ShowPage(page);
    QCoreApplication::processEvents();
    QVERIFY(ShownControls(m_main).size() > 3);
    if (task == ActivityTaskType::SelfService) m_main->SelfServiceEngine()->Begin(SelfServiceRequest{automatic});
    QPointer<WThreadInformation> window = ActivityOwner::Open(m_main, task, QString());
    if (task == ActivityTaskType::SelfService) window->PlaceSelfServiceWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY2(Misplaced(window).isEmpty(), qPrintable(Misplaced(window)));
    for (int step = 1; step <= 9; ++step) {
        m_main->ShowPage((page + step) % 9);
        QTRY_VERIFY2(Misplaced(window).isEmpty(), qPrintable(Misplaced(window)));
    }
    // The main window maximised or put back to its size, and at rest: the window follows.
    FillScreen(!fillsScreen);
    QTRY_VERIFY2(Misplaced(window).isEmpty(), qPrintable(Misplaced(window)));
    window->ui().BBCancelThread->setText(Say1::Close());
    window->close();
    QTRY_VERIFY(!window);
}

// A send, a self-service run, an import and the special-mail queue at once: their four
// windows lie side by side, none over another, and so still after a page switch. (On
// 1366 x 768 the pages leave them no room but over buttons and fields: there they cover
// those rather than one another.)
void ActivityPlacementTest::tasksSideBySideDoNotHideEachOther_data() {
    QTest::addColumn<bool>("fillsScreen");
    QTest::newRow("design size") << false;
    QTest::newRow("whole screen") << true;
}

void ActivityPlacementTest::tasksSideBySideDoNotHideEachOther() {
    QFETCH(bool, fillsScreen);
    FillScreen(fillsScreen);
    m_main->ShowPage(2);
    m_main->SelfServiceEngine()->Begin(SelfServiceRequest{false});
    QList<QPointer<WThreadInformation>> windows;
    for (const QString& task : {ActivityTaskType::SendMailing, ActivityTaskType::SelfService,
                                ActivityTaskType::DataExchange, ActivityTaskType::QueueSpecialMails}) {
        windows << ActivityOwner::Open(m_main, task, QString());
        if (task == ActivityTaskType::SelfService) windows.last()->PlaceSelfServiceWindow();
        QVERIFY(QTest::qWaitForWindowExposed(windows.last()));
    }
    const auto overlaps = [&windows] {
        QStringList pairs;
        for (int i = 0; i < windows.size(); ++i)
            for (int j = i + 1; j < windows.size(); ++j)
                if (windows[i]->frameGeometry().intersects(windows[j]->frameGeometry()))
                    pairs << Text(windows[i]->frameGeometry()) + QStringLiteral(" over ") + Text(windows[j]->frameGeometry());
        return pairs.join(QStringLiteral(", "));
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int page : {2, 0}) {
        m_main->ShowPage(page);
        QTRY_VERIFY2(overlaps().isEmpty(), qPrintable(overlaps()));
        for (const auto& window : windows) QVERIFY(area.contains(window->frameGeometry()));
    }
    for (const auto& window : windows) {
        window->ui().BBCancelThread->setText(Say1::Close());
        window->close();
        QTRY_VERIFY(!window);
    }
}

int main(int argc, char* argv[]) {
    return ScreenSizes::Main(
        argc, argv, {{1366, 768}, {1600, 1000}, {1920, 1080}},
        [](int argc, char** argv) {
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            QApplication app(argc, argv);
            // The main window is built in the language, its pages' captions and their places with it.
            if (!ScreenSizes::InstallLanguage()) return 2;
            ActivityPlacementTest test;
            return QTest::qExec(&test, argc, argv);
        },
        {"", "de"});
}
#include "activity_placement_test.moc"
