// Start-up of the real program until its main window answers, on new, empty files
// against large data (100,000 profiles; 1,000 completed mailings of 10,000 recipients
// each in the archive), alternating, five rounds each. The program runs offscreen and
// prints the moment its main window has processed the first event posted after it
// showed its start page (ONDRELO_REPORT_READY). Prints
// "start-up: E s empty, L s large, ratio R" and fails above 1.5. Then the backup at quit
// on the large data, run as the quit runs it: its longest step and its whole time.
// Arguments (optional): profiles, mailings, recipients per mailing, rounds.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "LargeHome.h"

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

// Seconds from the start of the program until its main window answered; -1 on failure.
double StartOnce(const QString& home) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ONDRELO_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ONDRELO_REPORT_READY"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    program.start(QStringLiteral(ONDRELO_PATH), {});
    if (!program.waitForStarted(30000)) return -1;
    double seconds = -1;
    QByteArray out;
    QElapsedTimer limit;
    limit.start();
    while (seconds < 0 && limit.elapsed() < 120000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        out += program.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("ready ")) seconds = double(line.mid(6).toLongLong() - started) / 1000.0;
    }
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(120000)) program.kill();
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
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
    if (!MakeFirstStartFiles(false)) return 1;
    UseHome(largeHome.path());
    if (!MakeFirstStartFiles(false) || !FillLargeData(profiles, mailings, recipients)) return 1;
    std::printf("data set: %d profiles, %d mailings of %d recipients (MailArchive.db %.0f MB)\n", profiles, mailings,
                recipients,
                double(QFileInfo(largeHome.path() + QStringLiteral("/Workspace/Databases/MailArchive.db")).size()) / 1e6);

    // One start each first (the first start stores the program's place, adds indexes).
    if (StartOnce(emptyHome.path()) < 0 || StartOnce(largeHome.path()) < 0) {
        std::fprintf(stderr, "the program did not answer\n");
        return 1;
    }
    std::vector<double> empty, large;
    for (int round = 0; round < rounds; ++round) {
        const double e = StartOnce(emptyHome.path());
        const double l = StartOnce(largeHome.path());
        if (e < 0 || l < 0) {
            std::fprintf(stderr, "the program did not answer\n");
            return 1;
        }
        std::printf("round %d: empty %.2f s, large %.2f s\n", round + 1, e, l);
        empty.push_back(e);
        large.push_back(l);
    }
    const double e = Median(empty), l = Median(large), ratio = l / e;
    std::printf("start-up: %.2f s empty, %.2f s large, ratio %.2f\n", e, l, ratio);

    // The backup at quit on the large data, stepped as the quit runs it.
    UseHome(largeHome.path());
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    StartupTasks::PrepareWorkFolders();
    StartupTasks::ChooseDatabaseKey({});
    if (!StartupTasks::ConnectDatabases()) return 1;
    MyIdentity::ConfigLoad();
    app.ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 5);  // due at every quit
    DatabaseBackupRun run(false);
    run.SetCompactAside(true);
    QElapsedTimer whole, step;
    whole.start();
    double longest = 0;
    int steps = 0;
    for (bool more = true; more; ++steps) {
        step.start();
        more = run.Step();
        longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
    }
    std::printf("quit backup: %s, %d steps, longest step %.1f ms, whole %.1f s\n", run.Made() ? "made" : "FAILED", steps,
                longest, double(whole.elapsed()) / 1000.0);
    for (Database* db : app.AllDatabases()) db->Close();
    return ratio > 1.5 || !run.Made() ? 1 : 0;
}
