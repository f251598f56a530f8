// Start-up of the real program until its main window answers, on new, empty files
// against large data (100,000 profiles; 1,000 completed mailings of 10,000 recipients
// each in the archive), in turns, three starts of each home in each of five rounds. The
// program runs offscreen and
// prints the moment its main window has processed the first event posted after it
// showed its start page (ONDRELO_REPORT_READY), and how many key derivations the start
// made on its GUI thread and in all. Prints "start-up: E s empty, L s large, ratio R"
// and "derivations: N on the GUI thread, M in all", and fails above a ratio of 1.5, with
// more than one derivation on the GUI thread or more than one per file opened, or with
// an empty start longer than 0.5 s and two derivations (timed here). Each round also
// starts the program on a new, empty folder (a first start, which makes every file):
// "first start: F s, ordinary E s, ratio R, N derivations on the GUI thread", failing
// above a ratio of 1.5 to the ordinary start of the empty home or with any derivation
// on the GUI thread. Then
// the backup at quit, run as the quit runs it, on the small and the large home:
// "quit backup: small S s, large L s, peak growth G MB" (the growth of the process while
// the runs work), with the longest step and the moment the progress first moved. Each limit ends as one line of Limits.h. Arguments (optional):
// profiles, mailings, recipients per mailing, rounds.
// The program also reports when its first window shows (a frame of the main window while
// the start waits for work aside, or the main window) and the CPU time its GUI thread has
// used until then: "first window: W ms after the start, C ms CPU, waited W - C ms" for the
// large home, failing when the GUI thread waited more than 150 ms (the median) before a
// window showed.
// Each round also runs a first start and a start of the large home in this benchmark's own
// process mode ("--program": the program as its main runs it, with a 10 ms timer of its
// GUI thread), which prints the window's longest stop: the longest gap between two ticks
// of that timer from the moment the first window shows until the main window shows, and
// in the settling second after it, in wall time and the GUI thread's CPU time in the gap:
// "window's longest stop, first start: B ms (C ms CPU) until the main window, A ms after",
// failing with a first start's stop (the median) of 250 ms or more until the main window.
// With ONDRELO_STALL_TRACE=1 those runs write the GUI thread's stacks of every stop of
// 150 ms and more (ONDRELO_STALL_TRACE_MS: of another length) to the error output
// (bench/StallTrace.h), and with ONDRELO_GAP_TRACE=1 the benchmark prints each of their
// stops of 30 ms and more, on the stall trace's clock. The large home's settings name this
// benchmark as the program's place during its watched start, and the program again after
// it, so that no start saves the settings for a program come from elsewhere.
#include "app/Application.h"
#include "mainwindow/WMain.h"
#include "database/ProgramProcess.h"
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "settings/Settings.h"
#include "startup/StartupTasks.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "database/DerivedKeys.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"
#include "LoopGaps.h"
#include "Resident.h"
#include "StallTrace.h"
#include "ThreadTimes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

struct Start {
    double seconds = -1;  // from the start of the program until its main window answered
    int guiDerivations = -1;  // key derivations on the GUI thread (-1: not reported)
    int allDerivations = -1;
    qint64 windowMs = -1;  // from the start of the program until its first window showed
    qint64 windowCpuMs = -1;  // the GUI thread's CPU time until then
};

// The longest gap of the GUI thread's event loop in a stretch of the start, and the CPU
// time the thread spent in it.
struct Stop {
    double wallMs = -1;
    double cpuMs = -1;
    void Take(qint64 wallNs, qint64 cpuNs) {
        if (double(wallNs) / 1e6 <= wallMs) return;
        wallMs = double(wallNs) / 1e6;
        cpuMs = double(cpuNs) / 1e6;
    }
};

// The starts of the empty and of the large home a round.
constexpr int kPairs = 3;

// How long the watched program settles after its main window showed.
constexpr qint64 kSettleNs = 1000000000;

bool AnyWindowShown() {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) return true;
    return false;
}

// Stores the place of the program that starts next on the home in its settings, as the
// home's own program left it there: a start from another place saves the settings anew.
bool TellPlace(const QString& home, const QString& program) {
    UseHome(home);
    App().ConfigDetails = BuildConfiguration();
    if (!MyIdentity::ConfigLoad()) return false;
    Settings::Set(SettingKey::CurrentSoftwareLocation, QDir::toNativeSeparators(program));
    return MyIdentity::ConfigSave(true);
}

// The "--program" mode: the program run in this process as its main runs it, its event
// loop watched from its first window on; prints "stops <until the main window: wall, CPU>
// <after it: wall, CPU>" in ms and quits without questions once it has settled.
int RunWatchedProgram(char* name) {
    Application::PrepareProcess();
    int argc = 1;
    char* argv[] = {name, nullptr};
    Application application(argc, argv);
    StallTrace::Install();
    const bool traced = qEnvironmentVariableIsSet("ONDRELO_GAP_TRACE");
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = -1, mainShown = -1;
    ThreadTimes lastTimes;
    Stop untilMain, afterMain;
    QTimer tick;
    tick.setInterval(LoopGaps::kTickMs);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const ThreadTimes times = ThreadTimes::Now();
        if (lastTick < 0 && !AnyWindowShown()) return;
        if (lastTick >= 0) {
            (mainShown < 0 ? untilMain : afterMain).Take(now - lastTick, (times - lastTimes).cpuNs);
            // With ONDRELO_GAP_TRACE every stop of 30 ms and more, on the clock of the stall trace.
            if (traced && now - lastTick >= 30000000) {
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                const double end = double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
                std::printf("  gap %.0f ms wall, %.0f ms CPU, %.0f ms waiting for a processor, monotonic %.3f .. %.3f%s\n",
                            double(now - lastTick) / 1e6, (times - lastTimes).CpuMs(), (times - lastTimes).WaitMs(),
                            end - double(now - lastTick) / 1e9, end,
                            mainShown < 0 ? "" : " (after the main window)");
            }
        }
        lastTick = now;
        lastTimes = times;
        const WMain* main = WMain::openWindow();
        if (mainShown < 0 && main && main->isVisible()) mainShown = now;
        if (mainShown < 0 || now - mainShown < kSettleNs) return;
        tick.stop();
        std::printf("stops %.1f %.1f %.1f %.1f\n", untilMain.wallMs, untilMain.cpuMs, afterMain.wallMs, afterMain.cpuMs);
        std::fflush(stdout);
        Application::instance()->QuitWithoutQuestions(QStringLiteral("The benchmark has watched the start."));
    });
    tick.start();
    return application.RunProgram();
}

Start StartOnce(const QString& home, Stop* untilMain = nullptr, Stop* afterMain = nullptr) {
    QProcess program;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    const bool watched = untilMain && afterMain;
    if (watched)
        StartReportingProgram(program, home, QCoreApplication::applicationFilePath(), {QStringLiteral("--program")});
    else
        StartReportingProgram(program, home);
    if (!program.waitForStarted(30000)) return {};
    Start start;
    QByteArray out;
    QElapsedTimer limit;
    limit.start();
    bool stopsTold = false;
    const auto waiting = [&] { return start.seconds < 0 || (watched && !stopsTold); };
    while (waiting() && limit.elapsed() < 120000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        out += program.readAllStandardOutput();
        // Each whole line once; a part line waits for its end.
        const qsizetype lineEnd = out.lastIndexOf('\n');
        const QList<QByteArray> lines = out.left(lineEnd + 1).split('\n');
        out = out.mid(lineEnd + 1);
        for (const QByteArray& line : lines) {
            if (line.startsWith("  gap ")) std::printf("%s\n", line.constData());  // a watched start's trace
            // "ready <ms since epoch>[ derivations <on the GUI thread> <in all>]"
            const QList<QByteArray> words = line.trimmed().split(' ');
            // "window <ms since epoch> cpu <ms of the GUI thread>"
            if (words.size() >= 4 && words.at(0) == "window" && words.at(2) == "cpu") {
                start.windowMs = words.at(1).toLongLong() - started;
                start.windowCpuMs = words.at(3).toLongLong();
            }
            // "stops <until the main window: wall, CPU> <after it: wall, CPU>"
            if (watched && words.size() >= 5 && words.at(0) == "stops") {
                *untilMain = {words.at(1).toDouble(), words.at(2).toDouble()};
                *afterMain = {words.at(3).toDouble(), words.at(4).toDouble()};
                stopsTold = true;
            }
            if (words.size() < 2 || words.at(0) != "ready") continue;
            start.seconds = double(words.at(1).toLongLong() - started) / 1000.0;
            if (words.size() >= 5 && words.at(2) == "derivations") {
                start.guiDerivations = words.at(3).toInt();
                start.allDerivations = words.at(4).toInt();
            }
        }
    }
    if (watched && !stopsTold) start.seconds = -1;  // no figure of its stops
    // The watched program quits by itself once it has told its stops. (A process gone has
    // no id: a signal to id 0 would reach this benchmark's whole group.)
    if (watched) program.waitForFinished(30000);
    if (program.state() != QProcess::NotRunning && program.processId() > 0) ::kill(pid_t(program.processId()), SIGTERM);
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(120000)) program.kill();
    return start;
}

using Resident::ResetPeak;
using Resident::StatusKb;

struct Backup {
    bool made = false;
    double seconds = 0;
    double firstProgress = -1;  // when the progress first moved above 0
    double longestStepMs = 0;
    int steps = 0;
    double growthMb = 0;  // the peak resident size during the run over the size before it
};

// The backup at quit on the home's files, due at once, stepped as the quit runs it.
Backup QuitBackupOnce(const QString& home) {
    UseHome(home);
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    StartupTasks::PrepareWorkFolders();
    Backup backup;
    if (StartupTasks::ChooseDatabaseKey({}) != StartupTasks::KeyChoice::Standard || !StartupTasks::ConnectDatabases())
        return backup;
    MyIdentity::ConfigLoad();
    app.ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 5);  // due at every quit
    ResetPeak();
    const qint64 before = StatusKb("VmRSS:");
    QElapsedTimer whole, step;
    whole.start();
    {
        DatabaseBackupRun run(false);
        run.SetCompactAside(true);
        run.SetWaitsAside(true);
        for (bool more = true; more; ++backup.steps) {
            step.start();
            more = run.Step();
            backup.longestStepMs = std::max(backup.longestStepMs, double(step.nsecsElapsed()) / 1e6);
            if (backup.firstProgress < 0 && run.Percent() > 0) backup.firstProgress = double(whole.elapsed()) / 1000.0;
        }
        backup.made = run.Made();
    }
    backup.seconds = double(whole.elapsed()) / 1000.0;
    backup.growthMb = double(StatusKb("VmHWM:") - before) / 1024.0;
    for (Database* db : app.AllDatabases()) db->Close();
    return backup;
}

void PrintBackup(const char* name, const Backup& backup) {
    std::printf("quit backup, %s: %s, %d steps, longest step %.1f ms, progress first after %.2f s, %.1f s, "
                "growth %.0f MB\n",
                name, backup.made ? "made" : "FAILED", backup.steps, backup.longestStepMs, backup.firstProgress,
                backup.seconds, backup.growthMb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--program") return RunWatchedProgram(argv[0]);
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication application(argc, argv);
    const int profiles = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int mailings = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int recipients = argc > 3 ? std::atoi(argv[3]) : 10000;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(1200, qint64(profiles) * rounds, 100000 * 5));

    QTemporaryDir emptyHome, largeHome;
    // ONDRELO_BENCH_KEEP=1 keeps both folders for a closer look afterwards.
    const bool keep = qEnvironmentVariableIsSet("ONDRELO_BENCH_KEEP");
    emptyHome.setAutoRemove(!keep);
    largeHome.setAutoRemove(!keep);
    if (keep) std::printf("homes: %s %s\n", qPrintable(emptyHome.path()), qPrintable(largeHome.path()));
    UseHome(emptyHome.path());
    if (!MakeFirstStartFiles(false)) return Limits::SetUpFailed(QStringLiteral("the empty home"));
    UseHome(largeHome.path());
    if (!MakeFirstStartFiles(false) || !FillLargeData(profiles, mailings, recipients))
        return Limits::SetUpFailed(QStringLiteral("the large home"));
    std::printf("data set: %d profiles, %d mailings of %d recipients (MailArchive.db %.0f MB)\n", profiles, mailings,
                recipients,
                double(QFileInfo(largeHome.path() + QStringLiteral("/Workspace/Databases/MailArchive.db")).size()) / 1e6);

    // One start each first (the first start stores the program's place, adds indexes).
    if (StartOnce(emptyHome.path()).seconds < 0 || StartOnce(largeHome.path()).seconds < 0) {
        return Limits::SetUpFailed(QStringLiteral("the program did not answer its first starts"));
    }
    std::vector<double> empty, large, first, largeWindow, largeWindowCpu;
    // The window's longest stops of the watched starts: until the main window and after it.
    std::vector<double> firstUntil, firstUntilCpu, firstAfter, largeUntil, largeUntilCpu, largeAfter;
    int guiDerivations = -1, allDerivations = -1, firstGuiDerivations = -1;
    for (int round = 0; round < rounds; ++round) {
        // The empty and the large home in turns, kPairs starts of each a round: a start lasts
        // half a second on a loaded machine, and with one start of each a round, what a single
        // start waited for a processor moved the ratio of the medians by a tenth and more.
        std::vector<Start> pairs;
        for (int pair = 0; pair < kPairs; ++pair) {
            pairs.push_back(StartOnce(emptyHome.path()));
            pairs.push_back(StartOnce(largeHome.path()));
        }
        QTemporaryDir newHome;
        const Start f = StartOnce(newHome.path());
        const bool answered = std::all_of(pairs.begin(), pairs.end(), [](const Start& s) { return s.seconds >= 0; });
        if (!answered || f.seconds < 0) {
            Limits::Holds(QStringLiteral("the program's starts"), false, QStringLiteral("one did not answer"),
                          QStringLiteral("every one answered"));
            return Limits::Exit();
        }
        QString told;
        for (std::size_t i = 0; i < pairs.size(); i += 2)
            told += QStringLiteral("empty %1 s, large %2 s, ")
                        .arg(pairs[i].seconds, 0, 'f', 2)
                        .arg(pairs[i + 1].seconds, 0, 'f', 2);
        std::printf("round %d: %sfirst start %.2f s (%d derivations on the GUI thread)\n", round + 1, qPrintable(told),
                    f.seconds, f.guiDerivations);
        QTemporaryDir watchedHome;
        Stop fUntil, fAfter, lUntil, lAfter;
        // The large home's settings name this benchmark during its watched start only.
        const QString self = QCoreApplication::applicationFilePath();
        if (StartOnce(watchedHome.path(), &fUntil, &fAfter).seconds < 0 || !TellPlace(largeHome.path(), self) ||
            StartOnce(largeHome.path(), &lUntil, &lAfter).seconds < 0 ||
            !TellPlace(largeHome.path(), QStringLiteral(ONDRELO_PATH))) {
            Limits::Holds(QStringLiteral("the watched starts"), false, QStringLiteral("one did not tell its stops"),
                          QStringLiteral("every one told them"));
            return Limits::Exit();
        }
        std::printf("round %d: window's longest stop, first start %.0f ms (%.0f ms CPU) until the main window, %.0f ms "
                    "(%.0f ms CPU) after; large %.0f ms (%.0f ms CPU) until, %.0f ms (%.0f ms CPU) after\n",
                    round + 1, fUntil.wallMs, fUntil.cpuMs, fAfter.wallMs, fAfter.cpuMs, lUntil.wallMs, lUntil.cpuMs,
                    lAfter.wallMs, lAfter.cpuMs);
        firstUntil.push_back(fUntil.wallMs);
        firstUntilCpu.push_back(fUntil.cpuMs);
        firstAfter.push_back(fAfter.wallMs);
        largeUntil.push_back(lUntil.wallMs);
        largeUntilCpu.push_back(lUntil.cpuMs);
        largeAfter.push_back(lAfter.wallMs);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Start& s = pairs[i];
            const bool isLarge = i % 2 == 1;
            if (isLarge && s.windowMs >= 0) {
                largeWindow.push_back(double(s.windowMs));
                largeWindowCpu.push_back(double(s.windowCpuMs));
            }
            (isLarge ? large : empty).push_back(s.seconds);
            guiDerivations = std::max(guiDerivations, s.guiDerivations);
            allDerivations = std::max(allDerivations, s.allDerivations);
        }
        first.push_back(f.seconds);
        firstGuiDerivations = std::max(firstGuiDerivations, f.guiDerivations);
    }
    const double e = Limits::Median(empty), l = Limits::Median(large), ratio = l / e;
    std::printf("start-up: %.2f s empty, %.2f s large, ratio %.2f\n", e, l, ratio);
    const double window = largeWindow.empty() ? -1 : Limits::Median(largeWindow);
    const double windowCpu = largeWindowCpu.empty() ? -1 : Limits::Median(largeWindowCpu);
    std::printf("first window: %.0f ms after the start, %.0f ms CPU, large home\n", window, windowCpu);
    const double f = Limits::Median(first), firstRatio = f / e;
    std::printf("first start: %.2f s, ordinary %.2f s, ratio %.2f, %d derivations on the GUI thread\n", f, e,
                firstRatio, firstGuiDerivations);
    std::printf("window's longest stop, first start: %.0f ms (%.0f ms CPU) until the main window, %.0f ms after "
                "(medians)\n",
                Limits::Median(firstUntil), Limits::Median(firstUntilCpu), Limits::Median(firstAfter));
    std::printf("window's longest stop, large home (%d profiles): %.0f ms (%.0f ms CPU) until the main window, %.0f ms "
                "after (medians)\n",
                profiles, Limits::Median(largeUntil), Limits::Median(largeUntilCpu), Limits::Median(largeAfter));
    if (guiDerivations >= 0)
        std::printf("derivations: %d on the GUI thread, %d in all\n", guiDerivations, allDerivations);
    else
        std::printf("derivations: not reported by the program\n");
    // What one derivation takes here and now (the median of a few), for the empty start's limit.
    std::vector<double> derivations;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        DerivedKeys::For(BuiltinKey(), DerivedKeys::NewSalt());
        derivations.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    const double derivation = Limits::Median(derivations);
    const double emptyLimit = 0.5 + 2 * derivation;
    std::printf("one derivation: %.3f s; the empty start's limit 0.5 s + 2 derivations = %.2f s\n", derivation,
                emptyLimit);
    DerivedKeys::Forget();
    // At most one derivation on the GUI thread, and none beyond the nine files a start opens
    // (the seven data files, the send journal and the settings file).

    // The backup at quit on both homes as the quit runs it.
    const Backup small = QuitBackupOnce(emptyHome.path());
    PrintBackup("small home", small);
    const Backup stepped = QuitBackupOnce(largeHome.path());
    PrintBackup("large home", stepped);
    std::printf("quit backup: small %.1f s, large %.1f s, peak growth %.0f MB\n", small.seconds, stepped.seconds,
                std::max(small.growthMb, stepped.growthMb));

    const QString load = Limits::Load();
    Limits::AtMost(QStringLiteral("start-up, large data over empty files (medians)"), ratio, 1.5, "", 2, load);
    Limits::AtMost(QStringLiteral("start-up on empty files (median)"), e, emptyLimit, "s", 2,
                   QStringLiteral("the limit 0.5 s + 2 derivations"));
    Limits::AtMost(QStringLiteral("key derivations on the GUI thread, most of a start"), guiDerivations < 0 ? 99 : guiDerivations,
                   1, "", 0, guiDerivations < 0 ? QStringLiteral("not reported") : QString());
    Limits::AtMost(QStringLiteral("key derivations in all, most of a start"), allDerivations, 9, "", 0,
                   QStringLiteral("nine files opened"));
    Limits::AtMost(QStringLiteral("first start over the ordinary start (medians)"), firstRatio, 1.5, "", 2, load);
    Limits::AtMost(QStringLiteral("key derivations on the GUI thread, most of a first start"), firstGuiDerivations, 0, "");
    Limits::Holds(QStringLiteral("quit backups made: small, large"), small.made && stepped.made,
                  QStringLiteral("%1, %2").arg(small.made ? "made" : "NOT MADE", stepped.made ? "made" : "NOT MADE"),
                  QStringLiteral("made, made"));
    Limits::Under(QStringLiteral("quit backup of the small home"), small.seconds, 2.0, "s", 1);
    Limits::AtMost(QStringLiteral("quit backup, peak growth of the process"), std::max(small.growthMb, stepped.growthMb), 100,
                   "MB");
    Limits::AtMost(QStringLiteral("first window, the GUI thread's wait before it shows (median, large home)"),
                   window >= 0 ? window - windowCpu : 9999, 150, "ms", 0, load);
    Limits::StopUnder(QStringLiteral("first start, the window's longest stop until the main window (medians)"),
                      Limits::Median(firstUntil), Limits::Median(firstUntilCpu), LoopGaps::kLimitMs, load);
    return Limits::Exit();
}
