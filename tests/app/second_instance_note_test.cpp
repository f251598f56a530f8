// A second start while the running instance quits, at three screen sizes (1366 x 768,
// 1600 x 1000, 1920 x 1080): the running instance asks its quit questions (the quit
// confirmation, the running tasks, the unsaved input) or shows its backup at quit, and
// the second start's note ("Software already running !", or that the software is still
// closing) opens beside that window, not over it, both wholly on the screen. The lock is
// held by the test as the running instance holds it; the note is the start's own.
#include "app/Application.h"
#include "app/QuitBackup.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "support/ScreenSizes.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/SingleWindow.h"

#include <QDir>
#include <QLockFile>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Asking = std::function<void(Application*)>;
Q_DECLARE_METATYPE(Asking)

class SecondInstanceNoteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void noteLeavesTheQuitsWindowInSight_data();
    void noteLeavesTheQuitsWindowInSight();

private:
    TestHome m_home;
    std::unique_ptr<QLockFile> m_running;  // the running instance's lock
    QString m_lockPath;
};

void SecondInstanceNoteTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), ScreenSizes::Current());
    QVERIFY(QDir().mkpath(Paths::System()));
    m_lockPath = Paths::System() + QStringLiteral("/Vedu198810012016.lock");
    m_running = std::make_unique<QLockFile>(m_lockPath);
    QVERIFY(m_running->tryLock(0));
}

void SecondInstanceNoteTest::cleanup() {
    InstanceLock::ClearClosing(m_lockPath);
    App().DataExchange.insert(QStringLiteral("MyInstanceStatus"), QStringLiteral("single"));
    Application::instance()->SetActivityProvider({});
    Application::instance()->SetUnsavedInputProvider({});
}

void SecondInstanceNoteTest::noteLeavesTheQuitsWindowInSight_data() {
    QTest::addColumn<Asking>("asking");  // shows the running instance's window, until it is answered
    QTest::addColumn<QString>("headline");  // of the second start's note
    QTest::newRow("quit confirmation") << Asking([](Application*) { WAppQuitConfirmation::ConfirmQuit(); })
                                       << Say1::AlreadyRunningHeadline();
    QTest::newRow("running tasks") << Asking([](Application* app) {
        app->SetActivityProvider([] {
            return QList<Application::Activity>{
                {[] { return true; }, [] {}, 10000, SayProject::ThreadRunningMailings()}};
        });
        app->CancelCloseTasks();
    }) << Say1::AlreadyRunningHeadline();
    QTest::newRow("unsaved input") << Asking([](Application* app) {
        app->SetUnsavedInputProvider([] { return Dictionary{{"UnsavedActionsTabUserProfiles", true}}; });
        app->CancelCloseTasks();
    }) << Say1::AlreadyRunningHeadline();
    QTest::newRow("backup at quit") << Asking([this](Application*) {
        QVERIFY(InstanceLock::MarkClosing(m_lockPath));
        WQuitBackup window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([] { return SingleWindow<WGenericOneButtonNote>::Shown() == nullptr; },
                                TestBudget(30000)));
    }) << Application::SayStillClosingHeadline();
}

void SecondInstanceNoteTest::noteLeavesTheQuitsWindowInSight() {
    QFETCH(Asking, asking);
    QFETCH(QString, headline);
    Application* app = Application::instance();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect running, note;
    QString noteHeadline;
    bool done = false;
    // Once the running instance's window shows, the second start begins; once its note
    // shows, both are measured, the note is answered, then the running instance's window.
    QTimer::singleShot(0, this, [&] {
        QWidget* window = nullptr;
        QTRY_VERIFY((window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                  : QApplication::activeWindow()) != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        running = window->frameGeometry();
        QTimer::singleShot(0, this, [&] {
            WGenericOneButtonNote* shown = nullptr;
            QTRY_VERIFY((shown = SingleWindow<WGenericOneButtonNote>::Shown()) && !shown->IsClosed());
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            note = shown->frameGeometry();
            noteHeadline = shown->ui().LHeadline->text();
            shown->ui().BBAction->click();
        });
        app->BuildPrerequisites();
        done = true;
        if (auto* question = qobject_cast<DialogueWindow*>(window)) question->close();
    });
    asking(app);
    QTRY_VERIFY(done);
    QCOMPARE(noteHeadline, headline);
    const QString where = QStringLiteral("running instance's window at %1,%2 %3x%4, note at %5,%6 %7x%8")
                              .arg(running.x()).arg(running.y()).arg(running.width()).arg(running.height())
                              .arg(note.x()).arg(note.y()).arg(note.width()).arg(note.height());
    QVERIFY2(area.contains(running) && area.contains(note), qPrintable(where));
    QVERIFY2(!note.intersects(running), qPrintable(where));
}

int main(int argc, char* argv[]) {
    return ScreenSizes::Main(argc, argv, {{1366, 768}, {1600, 1000}, {1920, 1080}}, [](int argc, char** argv) {
        Application app(argc, argv);
        SecondInstanceNoteTest test;
        return QTest::qExec(&test, argc, argv);
    });
}
#include "second_instance_note_test.moc"
