// Start-up of the real program until its main window answers, on new, empty files
// against large data (100,000 profiles; 1,000 completed mailings of 10,000 recipients
// each in the archive), alternating, five rounds each. The program runs offscreen and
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
// the backup at quit, run as the quit runs it, on the small and the large home, and the
// same copies, checks and compaction on the large home in one go without steps:
// "quit backup: small S s, large L s, in one go O s, peak growth G MB" (the growth of
// the process while the stepped runs work), with the longest step and the moment the
// progress first moved. Each limit ends as one line of Limits.h. Arguments (optional):
// profiles, mailings, recipients per mailing, rounds.
// The program also reports when its first window shows (a frame of the main window while
// the start waits for work aside, or the main window) and the CPU time its GUI thread has
// used until then: "first window: W ms after the start, C ms CPU, waited W - C ms" for the
// large home, failing when the GUI thread waited more than 150 ms (the median) before a
// window showed.
#include "platform/ProgramProcess.h"
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "platform/DerivedKeys.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "LargeHome.h"
#include "Limits.h"
#include "Resident.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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

Start StartOnce(const QString& home) {
    QProcess program;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    StartReportingProgram(program, home);
    if (!program.waitForStarted(30000)) return {};
    Start start;
    QByteArray out;
    QElapsedTimer limit;
    limit.start();
    while (start.seconds < 0 && limit.elapsed() < 120000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        out += program.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            // "ready <ms since epoch>[ derivations <on the GUI thread> <in all>]"
            const QList<QByteArray> words = line.trimmed().split(' ');
            // "window <ms since epoch> cpu <ms of the GUI thread>"
            if (words.size() >= 4 && words.at(0) == "window" && words.at(2) == "cpu") {
                start.windowMs = words.at(1).toLongLong() - started;
                start.windowCpuMs = words.at(3).toLongLong();
            }
            if (words.size() < 2 || words.at(0) != "ready") continue;
            start.seconds = double(words.at(1).toLongLong() - started) / 1000.0;
            if (words.size() >= 5 && words.at(2) == "derivations") {
                start.guiDerivations = words.at(3).toInt();
                start.allDerivations = words.at(4).toInt();
            }
        }
    }
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(120000)) program.kill();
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

// The backup at quit on the home's files, due at once: stepped as the quit runs it, or
// the same work in one go.
Backup QuitBackupOnce(const QString& home, bool stepped) {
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
        if (stepped)
            run.SetCompactAside(true);
        else
            run.SetInOneGo();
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
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication application(argc, argv);
    const int profiles = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int mailings = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int recipients = argc > 3 ? std::atoi(argv[3]) : 10000;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;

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
    int guiDerivations = -1, allDerivations = -1, firstGuiDerivations = -1;
    for (int round = 0; round < rounds; ++round) {
        const Start e = StartOnce(emptyHome.path());
        const Start l = StartOnce(largeHome.path());
        QTemporaryDir newHome;
        const Start f = StartOnce(newHome.path());
        if (e.seconds < 0 || l.seconds < 0 || f.seconds < 0) {
            Limits::Holds(QStringLiteral("the program's starts"), false, QStringLiteral("one did not answer"),
                          QStringLiteral("every one answered"));
            return Limits::Exit();
        }
        std::printf("round %d: empty %.2f s, large %.2f s, first start %.2f s (%d derivations on the GUI thread)\n",
                    round + 1, e.seconds, l.seconds, f.seconds, f.guiDerivations);
        if (l.windowMs >= 0) {
            largeWindow.push_back(double(l.windowMs));
            largeWindowCpu.push_back(double(l.windowCpuMs));
        }
        empty.push_back(e.seconds);
        large.push_back(l.seconds);
        first.push_back(f.seconds);
        firstGuiDerivations = std::max(firstGuiDerivations, f.guiDerivations);
        for (const Start& s : {e, l}) {
            guiDerivations = std::max(guiDerivations, s.guiDerivations);
            allDerivations = std::max(allDerivations, s.allDerivations);
        }
    }
    const double e = Median(empty), l = Median(large), ratio = l / e;
    std::printf("start-up: %.2f s empty, %.2f s large, ratio %.2f\n", e, l, ratio);
    const double window = largeWindow.empty() ? -1 : Median(largeWindow);
    const double windowCpu = largeWindowCpu.empty() ? -1 : Median(largeWindowCpu);
    std::printf("first window: %.0f ms after the start, %.0f ms CPU, large home\n", window, windowCpu);
    const double f = Median(first), firstRatio = f / e;
    std::printf("first start: %.2f s, ordinary %.2f s, ratio %.2f, %d derivations on the GUI thread\n", f, e,
                firstRatio, firstGuiDerivations);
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
    const double derivation = Median(derivations);
    const double emptyLimit = 0.5 + 2 * derivation;
    std::printf("one derivation: %.3f s; the empty start's limit 0.5 s + 2 derivations = %.2f s\n", derivation,
                emptyLimit);
    DerivedKeys::Forget();
    // At most one derivation on the GUI thread, and none beyond the nine files a start opens
    // (the seven data files, the send journal and the settings file).

    // The backup at quit on both homes as the quit runs it, then the same work in one go.
    const Backup small = QuitBackupOnce(emptyHome.path(), true);
    PrintBackup("small home", small);
    const Backup stepped = QuitBackupOnce(largeHome.path(), true);
    PrintBackup("large home", stepped);
    const Backup oneGo = QuitBackupOnce(largeHome.path(), false);
    PrintBackup("large home in one go", oneGo);
    std::printf("quit backup: small %.1f s, large %.1f s, in one go %.1f s, peak growth %.0f MB\n", small.seconds,
                stepped.seconds, oneGo.seconds, std::max(small.growthMb, stepped.growthMb));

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
    Limits::Holds(QStringLiteral("quit backups made: small, large, large in one go"), small.made && stepped.made && oneGo.made,
                  QStringLiteral("%1, %2, %3").arg(small.made ? "made" : "NOT MADE", stepped.made ? "made" : "NOT MADE",
                                                   oneGo.made ? "made" : "NOT MADE"),
                  QStringLiteral("made, made, made"));
    Limits::Under(QStringLiteral("quit backup of the small home"), small.seconds, 2.0, "s", 1);
    Limits::AtMost(QStringLiteral("quit backup of the large home, stepped over in one go"),
                   oneGo.seconds > 0 ? stepped.seconds / oneGo.seconds : 99, 1.3, "", 2);
    Limits::AtMost(QStringLiteral("quit backup, peak growth of the process"), std::max(small.growthMb, stepped.growthMb), 100,
                   "MB");
    Limits::AtMost(QStringLiteral("first window, the GUI thread's wait before it shows (median, large home)"),
                   window >= 0 ? window - windowCpu : 9999, 150, "ms", 0, load);
    return Limits::Exit();
}
