// The start waits for the files' keys, derived on worker threads, with the event loop
// turning: while a derivation is held on a planted hook, a frame of the main window is on
// the screen, no connection is open yet and the program answers its events; once the
// derivation goes on, the start-up ends as ever, with its log lines, and the frame gives
// way to the main window. Before, the GUI thread stood in the key decision until every
// key was there, with no window. The program runs in a child process (this test program
// started with "--program"), on a first start and on an ordinary one.
#include "app/Application.h"
#include "mainwindow/WMain.h"
#include "platform/DerivedKeys.h"
#include "settings/AppState.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {
// The child's ends.
constexpr int kShownWhileHeld = 0;
constexpr int kNoFrameWhileHeld = 3;   // the event loop never turned while the key was held
constexpr int kFrameStayed = 4;        // the frame was still there beside the main window
constexpr int kNotConnected = 5;

struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    int holding = 0;
    bool released = false;
    bool byWatchdog = false;
};

Hold& Held() {
    static Hold hold;
    return hold;
}

void Release(bool byWatchdog) {
    Hold& hold = Held();
    std::lock_guard<std::mutex> lock(hold.mutex);
    if (hold.released) return;
    hold.released = true;
    hold.byWatchdog = byWatchdog;
    hold.changed.notify_all();
}

bool FrameShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"WMainStartupFrame" && w->isVisible()) return true;
    return false;
}

int Program(char* name) {
    // Every derivation on a worker stands still until the window's thread lets it go (or,
    // when that thread never answers, a watchdog after the budget, which fails the run).
    DerivedKeys::SetDerivationHook([] {
        const QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread()) return;
        Hold& hold = Held();
        std::unique_lock<std::mutex> lock(hold.mutex);
        ++hold.holding;
        hold.changed.wait(lock, [&hold] { return hold.released; });
    });
    std::thread watchdog([] {
        Hold& hold = Held();
        std::unique_lock<std::mutex> lock(hold.mutex);
        if (!hold.changed.wait_for(lock, std::chrono::milliseconds(TestBudget(30000)), [&hold] { return hold.released; })) {
            lock.unlock();
            Release(true);
        }
    });
    Application::PrepareProcess();
    int argc = 1;
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    int result = kNoFrameWhileHeld;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        Hold& hold = Held();
        bool released = false, holding = false;
        {
            std::lock_guard<std::mutex> lock(hold.mutex);
            released = hold.released;
            holding = hold.holding > 0;
        }
        if (!released) {
            if (!holding || !FrameShown()) return;
            // Seen while the key is held: nothing is connected, no main window made yet.
            result = WMain::openWindow() || App().DBUserProfiles.IsOpen() ? kNotConnected : kShownWhileHeld;
            Release(false);
            return;
        }
        WMain* window = WMain::openWindow();
        if (!window || !window->isVisible()) return;
        look.stop();
        if (result == kShownWhileHeld && FrameShown()) result = kFrameStayed;
        if (result == kShownWhileHeld && !App().DBUserProfiles.IsOpen()) result = kNotConnected;
        Application::instance()->QuitWithoutQuestions(QStringLiteral("The test is done."));
    });
    look.start();
    app.RunProgram();
    Release(false);
    watchdog.join();
    if (Held().byWatchdog) result = kNoFrameWhileHeld;
    return result;
}
}  // namespace

class StartupFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysAreWaitedForWithTheWindowAnswering_data() {
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("first start") << true;
        QTest::newRow("ordinary start") << false;
    }
    void keysAreWaitedForWithTheWindowAnswering() {
        QFETCH(bool, firstStart);
        TestHome home;
        if (!firstStart) {
            // The home's files, made by a start of the program of its own.
            ProgramRun made(home.Path());
            QVERIFY(made.WaitForLogLine(QStringLiteral("My first time here... the software has been initialized successfully."),
                                        TestBudget(120000)));
            QVERIFY(made.Quit(TestBudget(60000)));
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ONDRELO_HOME"), home.Path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--program")});
        QVERIFY(child.waitForFinished(TestBudget(180000)));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == kShownWhileHeld,
                 qPrintable(QStringLiteral("the child ended with %1: %2")
                                .arg(child.exitCode())
                                .arg(QString::fromLocal8Bit(child.readAll().right(2000)))));
        const QString log = ReadTextFile(home.File("System/AppLog.dat"));
        QVERIFY(log.contains(QStringLiteral("Successfully connected to all internal databases.")));
        QVERIFY(log.trimmed().endsWith(QStringLiteral("Goodbye.")));
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && QByteArray(argv[1]) == "--program") return Program(argv[0]);
    QCoreApplication app(argc, argv);
    StartupFrameTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "startup_frame_test.moc"
