// Where a task's activity window opens on a small screen (1366 x 768, a common laptop):
// over none of the controls of the page shown where the screen has a place for it, else
// over as few of them as it can, on every page from which a task opens one, with the
// main window at its design size and filling the screen.
#include "activity/WThreadInformation.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/WMain.h"
#include "platform/gui/ControlTable.h"
#include "support/OffscreenScreens.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "widgets/MyStaticBasisTools.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

namespace {
// The controls of the page shown that the user can see, by name, in screen coordinates:
// every control its table places that holds no other such control, the lines left out.
QList<std::pair<QString, QRect>> ShownControls(const WMain* window) {
    QList<std::pair<QString, QRect>> controls;
    const QWidget* page = window->ui().PPContents->currentWidget();
    const QList<QWidget*> placed = page->findChildren<QWidget*>();
    for (const QWidget* control : placed) {
        if (!control->isVisible() || !ControlTable::DesignRect(control).isValid()) continue;
        if (qobject_cast<const MyStaticBasisTools::MyLine*>(control)) continue;
        const bool holdsOthers = std::any_of(placed.begin(), placed.end(), [control](const QWidget* other) {
            return other != control && other->isVisible() && control->isAncestorOf(other) &&
                   ControlTable::DesignRect(other).isValid();
        });
        if (holdsOthers) continue;
        controls.append({control->objectName(), QRect(control->mapToGlobal(QPoint(0, 0)), control->size())});
    }
    return controls;
}

QStringList Covered(const QRect& frame, const QList<std::pair<QString, QRect>>& controls) {
    QStringList names;
    for (const auto& [name, rect] : controls)
        if (frame.intersects(rect)) names << name;
    return names;
}
}  // namespace

class ActivityPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { delete m_main; }
    void clearOfThePagesControls_data();
    void clearOfThePagesControls();

private:
    TestHome m_home;
    WMain* m_main = nullptr;
    QRect m_opening;  // where the main window opens, at its design size
};

void ActivityPlacementTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    m_main = WMain::instance();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_opening = m_main->frameGeometry();
}

void ActivityPlacementTest::clearOfThePagesControls_data() {
    QTest::addColumn<int>("page");  // the page value, 0 (Start) to 8 (Data Exchange)
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("fillsScreen");
    // The one large area the window may cover where the screen has no place that leaves
    // every control free (1366 x 768 has none on most pages: the window is 600 x 171
    // and the pages are full): a list or text that it hides a part of, never a button,
    // field or pop-up menu.
    QTest::addColumn<QStringList>("allowed");
    const struct {
        const char* name;
        int page;
        const QString& task;
        QStringList allowed;
    } pages[] = {
        {"start page, self-service", 0, ActivityTaskType::SelfService,
         {"Tab1STOverallStatistics2", "Tab1STOverallStatistics3"}},
        {"mailing editor, send", 1, ActivityTaskType::SendMailing, {"Tab2TAMessageBodyText"}},
        {"profiles, special mails", 2, ActivityTaskType::QueueSpecialMails, {"Tab3LBRecords"}},
        {"lists, special mails", 3, ActivityTaskType::QueueSpecialMails, {"Tab4LBRecords", "Tab4TAListDescription"}},
        {"archive, resume", 4, ActivityTaskType::SendMailing, {"Tab5TAMessageBodyText"}},
        {"templates, preview", 6, ActivityTaskType::SendMailing, {"Tab7TAMessageBodyText"}},
        {"data exchange, import", 8, ActivityTaskType::DataExchange, {}},
    };
    for (const auto& row : pages) {
        QTest::addRow("%s, design size", row.name) << row.page << row.task << false << row.allowed;
        QTest::addRow("%s, whole screen", row.name) << row.page << row.task << true << row.allowed;
    }
}

void ActivityPlacementTest::clearOfThePagesControls() {
    QFETCH(int, page);
    QFETCH(QString, task);
    QFETCH(bool, fillsScreen);
    QFETCH(QStringList, allowed);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inner = m_main->geometry();
    const QMargins margins(inner.left() - m_main->frameGeometry().left(), inner.top() - m_main->frameGeometry().top(),
                           m_main->frameGeometry().right() - inner.right(),
                           m_main->frameGeometry().bottom() - inner.bottom());
    m_main->setGeometry((fillsScreen ? area : m_opening).marginsRemoved(margins));
    m_main->ShowPage(page);
    QCoreApplication::processEvents();
    const QList<std::pair<QString, QRect>> controls = ShownControls(m_main);
    QVERIFY(controls.size() > 3);
    QPointer<WThreadInformation> window = ActivityOwner::Open(m_main, task, QString());
    if (task == ActivityTaskType::SelfService) window->PlaceSelfServiceWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect frame = window->frameGeometry();
    const QStringList covered = Covered(frame, controls);
    const auto text = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    const QString where = QStringLiteral("main window %1, activity %2 covers: %3")
                              .arg(text(m_main->frameGeometry()), text(frame), covered.join(u' '));
    QVERIFY2(area.contains(frame), qPrintable(where));
    QVERIFY2(covered.size() <= 1, qPrintable(where));
    for (const QString& name : covered) QVERIFY2(allowed.contains(name), qPrintable(where));
    window->ui().BBCancelThread->setText(Say1::Close());
    window->close();
    QTRY_VERIFY(!window);
}

int main(int argc, char* argv[]) {
    OffscreenScreens screens{{"Laptop", QRect(0, 0, 1366, 768)}};
    if (!screens.IsValid()) return 2;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ActivityPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "activity_placement_test.moc"
