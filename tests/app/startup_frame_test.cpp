// The start waits for the files' keys, derived on worker threads, with the event loop
// turning: while a derivation is held on a planted hook, a frame of the main window is on
// the screen, no connection is open yet and the program answers its events; once the
// derivation goes on, the start-up ends as ever, with its log lines, and the frame gives
// way to the main window. Before, the GUI thread stood in the key decision until every
// key was there, with no window. The program runs in a child process (this test program
// started with "--program"), on a first start and on an ordinary one.
// A first start makes its settings file the same way: while the engine's first sync of
// the file (on the worker that builds it) is held, the frame is up, the event loop turns
// and no settings file is in place yet; once the sync goes on, the file is put in place
// and opens whole, with the log lines in their order. A quit while it is held leaves no
// settings file and nothing half-made. Before, the window's thread made the file and
// waited for each of its syncs. A start at a new place of the program (moved or updated)
// saves the settings on a worker too: the window's thread waits for no sync of the file.
// So do the start's clean-up of the archive and its pause of a mailing left active.
#include "app/Application.h"
#include "mainwindow/WMain.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DerivedKeys.h"
#include "settings/AppState.h"
#include "storage/MyIdentity.h"
#include "support/ProgramRun.h"
#include "support/SyncWatch.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>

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

// A worker's held work: stands still until the window's thread lets it go.
void WaitUntilReleased() {
    Hold& hold = Held();
    std::unique_lock<std::mutex> lock(hold.mutex);
    ++hold.holding;
    hold.changed.wait(lock, [&hold] { return hold.released; });
}

// Lets the held work go after the budget when the window's thread never does (the run
// then counts as failed).
std::thread StartWatchdog() {
    return std::thread([] {
        Hold& hold = Held();
        std::unique_lock<std::mutex> lock(hold.mutex);
        if (!hold.changed.wait_for(lock, std::chrono::milliseconds(TestBudget(30000)), [&hold] { return hold.released; })) {
            lock.unlock();
            Release(true);
        }
    });
}

// Whether the work was let go, and whether a worker stands in it now.
std::pair<bool, bool> HeldNow() {
    Hold& hold = Held();
    std::lock_guard<std::mutex> lock(hold.mutex);
    return {hold.released, hold.holding > 0};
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
        WaitUntilReleased();
    });
    std::thread watchdog = StartWatchdog();
    Application::PrepareProcess();
    int argc = 1;
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    int result = kNoFrameWhileHeld;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        const auto [released, holding] = HeldNow();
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
// The child's ends of a first start whose settings file's first sync is held.
constexpr int kSettingsAside = 0;
constexpr int kNeverHeld = 3;            // no worker's sync was held while the window turned its loop
constexpr int kSettingsOnWindowThread = 6;  // the settings file was there, or synced on the window's thread

// A first start: the first sync of a data file on a worker (the settings file's, when it is
// made aside) waits until the window's thread, turning its loop with the frame shown, has
// looked; then the start goes on (mode "made") or is asked to quit (mode "quit").
int SettingsProgram(char* name, const QByteArray& mode) {
    Application::PrepareProcess();
    SyncWatch::Install();  // on the window's thread, before any connection opens
    SyncWatch::SetOffThreadDataSyncHook([] {
        WaitUntilReleased();
    });
    std::thread watchdog = StartWatchdog();
    int argc = 1;
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    int result = kNeverHeld;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        const auto [released, holding] = HeldNow();
        if (!released) {
            if (!holding || !FrameShown()) return;
            // Seen while the sync is held: the settings file is not in place, and the
            // window's thread has waited for no sync.
            const bool aside = !QFileInfo::exists(MyIdentity::SettingsFile()) && SyncWatch::OnInstallingThread() == 0;
            result = aside ? kSettingsAside : kSettingsOnWindowThread;
            if (mode == "quit") {
                look.stop();
                Application::instance()->QuitWithoutQuestions(QStringLiteral("The test asks the start to end."));
            }
            Release(false);
            return;
        }
        WMain* window = WMain::openWindow();
        if (!window || !window->isVisible()) return;
        look.stop();
        Application::instance()->QuitWithoutQuestions(QStringLiteral("The test is done."));
    });
    look.start();
    app.RunProgram();
    Release(false);
    watchdog.join();
    SyncWatch::SetOffThreadDataSyncHook({});
    if (Held().byWatchdog) result = kNeverHeld;
    return result;
}

// A start of the home as it is, ended once its main window shows and ready() finds what
// the start logs: the child tells whether the window's thread synced any file until then.
int StartWithoutWindowSyncs(char* name, const std::function<bool(const QString& startLog)>& ready) {
    Application::PrepareProcess();
    SyncWatch::Install();  // on the window's thread, before any connection opens
    int argc = 1;
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    int result = kNeverHeld;
    // Only this start's lines count: the starts before it wrote the same ones.
    const QString logPath = QDir(qEnvironmentVariable("ONDRELO_HOME")).filePath("System/AppLog.dat");
    const qsizetype logBefore = ReadTextFile(logPath).size();
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        WMain* window = WMain::openWindow();
        if (!window || !window->isVisible() || !ready(ReadTextFile(logPath).mid(logBefore))) return;
        look.stop();
        result = SyncWatch::OnInstallingThread() == 0 ? kSettingsAside : kSettingsOnWindowThread;
        Application::instance()->QuitWithoutQuestions(QStringLiteral("The test is done."));
    });
    look.start();
    QTimer::singleShot(TestBudget(90000), [] {
        Application::instance()->QuitWithoutQuestions(QStringLiteral("The test gives up."));
    });
    app.RunProgram();
    return result;
}

// A start whose settings file names another place of the program: it saves the settings
// again; the child ends once that save has logged its end.
int MovedProgram(char* name) {
    return StartWithoutWindowSyncs(name, [](const QString& log) {
        return log.contains(QStringLiteral("My first time here... the software has been initialized successfully."));
    });
}

// A start whose archive holds an old completed mailing and one a killed send left active:
// the child ends once the start has cleaned the archive up.
int ArchiveProgram(char* name) {
    return StartWithoutWindowSyncs(
        name, [](const QString& log) { return log.contains(QStringLiteral("Mailing archive successfully cleaned up.")); });
}

// The home's files, made by a first start of the program of its own.
void MakeHomeByAStart(const TestHome& home) {
    ProgramRun made(home.Path());
    QVERIFY(made.WaitForLogLine(QStringLiteral("My first time here... the software has been initialized successfully."),
                                TestBudget(120000)));
    QVERIFY(made.Quit(TestBudget(60000)));
}

// Runs this test program as a child on the home with the arguments: whether it ended
// normally with expected (else said tells how it ended, and what it wrote last).
bool ChildEndsWith(const TestHome& home, const QStringList& arguments, int expected, QString* said) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ONDRELO_HOME"), home.Path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(TestBudget(180000))) {
        *said = QStringLiteral("the child did not end");
        return false;
    }
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    *said = QStringLiteral("the child ended with %1: %2").arg(code).arg(QString::fromLocal8Bit(child.readAll().right(2000)));
    return code == expected;
}

// The settings file's rows; empty when it does not open whole under the built-in key.
QString SettingsComplaint(const QString& path, Dictionary* rows) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return QStringLiteral("does not open: ") + db.ErrorMessage();
    const QString integrity = db.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != u"ok") return QStringLiteral("integrity: ") + integrity;
    bool ok = false;
    const auto result = db.Select(QStringLiteral("SELECT Label, Value FROM Configuration"), {}, &ok);
    if (!ok) return QStringLiteral("no rows: ") + db.ErrorMessage();
    for (const DatabaseRow& row : result) rows->insert(row.Text(QStringLiteral("Label")), row.Text(QStringLiteral("Value")));
    return {};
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
        if (!firstStart) MakeHomeByAStart(home);
        if (QTest::currentTestFailed()) return;
        QString said;
        QVERIFY2(ChildEndsWith(home, {QStringLiteral("--program")}, kShownWhileHeld, &said), qPrintable(said));
        const QString log = ReadTextFile(home.File("System/AppLog.dat"));
        QVERIFY(log.contains(QStringLiteral("Successfully connected to all internal databases.")));
        QVERIFY(log.trimmed().endsWith(QStringLiteral("Goodbye.")));
    }

    void settingsFileIsMadeAsideWithTheWindowAnswering_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("the start goes on") << false;
        QTest::newRow("a quit while it is made") << true;
    }
    void settingsFileIsMadeAsideWithTheWindowAnswering() {
        QFETCH(bool, quit);
        TestHome home;
        QString said;
        QVERIFY2(ChildEndsWith(home,
                               {QStringLiteral("--settings-program"), quit ? QStringLiteral("quit") : QStringLiteral("made")},
                               kSettingsAside, &said),
                 qPrintable(said));
        const QString log = ReadTextFile(home.File("System/AppLog.dat"));
        QVERIFY(log.trimmed().endsWith(QStringLiteral("Goodbye.")));
        // Nothing half-made is left beside it, whichever way the start ended.
        QCOMPARE(QDir(home.File("System")).entryList({QStringLiteral("AppSettings.db.*")}, QDir::Files), QStringList());
        const QString settings = home.File("System/AppSettings.db");
        if (quit) {
            QVERIFY(!QFileInfo::exists(settings));
            QVERIFY(!log.contains(QStringLiteral("AppSettings.db successfully created.")));
            return;
        }
        Dictionary rows;
        const QString complaint = SettingsComplaint(settings, &rows);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
        QCOMPARE(rows.value(QStringLiteral("ID")).toString(), QStringLiteral("Ondrelo"));
        QCOMPARE(rows.value(QStringLiteral("CurrentSoftwareLocation")).toString(),
                 QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
        QCOMPARE(rows.value(QStringLiteral("CommandTokenSecret")).toString().size(), 64);
        // The start's lines in their order, the first start's save among them.
        qsizetype at = 0;
        for (const char* line : {"Database AppSettings.db does not exist; creating a new one.",
                                 "AppSettings.db successfully created.",
                                 "The folder ./Workspace/ does not exist; creating a new one.",
                                 "Successfully connected to all internal databases.",
                                 "Software configuration loaded successfully.",
                                 "Software configuration saved successfully (",
                                 "My first time here... the software has been initialized successfully."}) {
            const qsizetype found = log.indexOf(QString::fromLatin1(line), at);
            QVERIFY2(found >= 0, line);
            at = found;
        }
    }

    void settingsOfANewPlaceAreSavedAside() {
        TestHome home;
        MakeHomeByAStart(home);
        if (QTest::currentTestFailed()) return;
        const QString settings = home.File("System/AppSettings.db");
        {
            Database db;
            QVERIFY(db.Open(settings, BuiltinKey()));
            QVERIFY(db.Exec(QStringLiteral("UPDATE Configuration SET Value = ? WHERE Label = 'CurrentSoftwareLocation'"),
                            {QStringLiteral("/elsewhere/ondrelo")}));
        }
        const qsizetype logBefore = ReadTextFile(home.File("System/AppLog.dat")).size();
        QString said;
        QVERIFY2(ChildEndsWith(home, {QStringLiteral("--moved-program")}, kSettingsAside, &said), qPrintable(said));
        Dictionary rows;
        const QString complaint = SettingsComplaint(settings, &rows);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
        QCOMPARE(rows.value(QStringLiteral("CurrentSoftwareLocation")).toString(),
                 QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
        const QString log = ReadTextFile(home.File("System/AppLog.dat")).mid(logBefore);
        const qsizetype saved = log.indexOf(QStringLiteral("Software configuration saved successfully ("));
        QVERIFY(saved >= 0);
        QVERIFY(log.indexOf(QStringLiteral("My first time here... the software has been initialized successfully.")) > saved);
        QVERIFY(log.trimmed().endsWith(QStringLiteral("Goodbye.")));
    }

    // The start's archive clean-up and its pause of a mailing left active commit with their
    // waits for the disk on a worker: the window's thread syncs no file up to the main
    // window, and the old mailing is gone, the active one paused.
    void archiveMaintenanceAtStartCommitsAside() {
        TestHome home;
        MakeHomeByAStart(home);
        if (QTest::currentTestFailed()) return;
        const QString archive = QDir(home.Path()).filePath("Workspace/Databases/MailArchive.db");
        {
            Database db;
            QVERIFY(db.Open(archive, BuiltinKey()));
            for (const auto& [id, status, date] : QList<std::tuple<QString, QString, QString>>{
                     {"old", "OK", "2001-01-01 00:00:00"}, {"cut", "ACTIVE", "2001-01-01 00:00:00"}})
                QVERIFY(db.Exec("INSERT INTO Archive (Identifier, Subject, MailingStatus, AdditionDate) VALUES (?, 'S', ?, ?)",
                                {id, status, date}));
        }
        QString said;
        QVERIFY2(ChildEndsWith(home, {QStringLiteral("--archive-program")}, kSettingsAside, &said), qPrintable(said));
        Database db;
        QVERIFY(db.Open(archive, BuiltinKey()));
        QCOMPARE(db.SelectValue("SELECT group_concat(Identifier || ':' || MailingStatus) FROM Archive "
                                "WHERE Identifier IN ('old', 'cut')")
                     .toString(),
                 QStringLiteral("cut:PAUSED"));
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && QByteArray(argv[1]) == "--program") return Program(argv[0]);
    if (argc >= 2 && QByteArray(argv[1]) == "--moved-program") return MovedProgram(argv[0]);
    if (argc >= 2 && QByteArray(argv[1]) == "--archive-program") return ArchiveProgram(argv[0]);
    if (argc >= 3 && QByteArray(argv[1]) == "--settings-program") return SettingsProgram(argv[0], argv[2]);
    QCoreApplication app(argc, argv);
    StartupFrameTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "startup_frame_test.moc"
