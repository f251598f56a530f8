// Builds 100,000 profiles and 1,000 large archived mailings (10,000 recipients each)
// in a temporary ONDRELO_HOME, makes one backup generation, and then changes the
// system password the way the window does: the change and its forced backup in
// cooperative steps. Prints the longest steps (the window is frozen for that long),
// each with the CPU time of the thread in it and the time it waited for a processor,
// the number of steps and the whole time. On a busy machine the wall-clock time of a
// step is noise: the limit holds for its CPU time, 100 ms a step (exit code 1 when a
// step reaches it or the change fails; one limit line each, Limits.h). For comparison it
// prints what opening a file
// costs, its key derived from the password. Optional arguments: profiles, mailings.
// With BENCH_TRACE set, every step is listed.
#include "Limits.h"
#include "WholeTimeOut.h"
#include "database/ProgramProcess.h"
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/CooperativeThread.h"
#include "database/Database.h"
#include "platform/EngineStatus.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/Reencryption.h"
#include "ThreadTimes.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <vector>

namespace {
constexpr double kLongestAllowedStepCpuMs = 100;

// One step: its wall-clock time, what the thread did in it, and the progress before it.
struct StepTime {
    qint64 wallNs = 0;
    ThreadTimes spent;
    int progress = 0;
    double WallMs() const { return double(wallNs) / 1e6; }
};

void PrintStep(const StepTime& step) {
    std::printf("%.1f ms (CPU %.1f ms, waited for a processor %.1f ms; at %d %%)", step.WallMs(), step.spent.CpuMs(),
                step.spent.WaitMs(), step.progress);
}

bool Fill(int profiles, int mailings) {
    Database& people = App().DBUserProfiles;
    if (!people.Begin()) return false;
    for (int i = 0; i < profiles; ++i) {
        if (!ProfileRowsByHand::Exec(
                people,
                QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, "
                               "Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("user%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                 QStringLiteral("Last%1").arg(i), QStringLiteral("News|Offers|"), QStringLiteral("english"),
                 QStringLiteral("OK"), 100, QStringLiteral("2024-01-01 10:00:00"),
                 QStringLiteral("2024-01-01 10:00:00")}))
            return false;
    }
    if (!people.Commit()) return false;

    QString recipients;
    for (int r = 0; r < 10000; ++r) recipients += QStringLiteral("user%1@example.org|").arg(r);
    const QString text = QString(5000, u't');
    const QString html = QStringLiteral("<p>") + QString(10000, u'h') + QStringLiteral("</p>");
    Database& archive = App().DBMailArchive;
    if (!archive.Begin()) return false;
    for (int m = 0; m < mailings; ++m) {
        if (!archive.Exec(QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                                         "TargetList, Language, MailsTotal, MailsSent, MailingOrigin, MailingStatus, "
                                         "RecipientsPending, RecipientsSuccess, RecipientsFailed, AdditionDate) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("M%1").arg(m, 8, 10, QChar(u'0')), QStringLiteral("Mailing %1").arg(m), text,
                           html, QStringLiteral("News"), QStringLiteral("english"), QStringLiteral("10000"),
                           QStringLiteral("10000"), QStringLiteral("Manual"), QStringLiteral("OK"), QString(),
                           recipients, QString(), QStringLiteral("2024-01-01 10:00:00")}))
            return false;
    }
    return archive.Commit();
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    const int profiles = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int mailings = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(900, profiles, 100000));
    QTemporaryDir home;
    qputenv("ONDRELO_HOME", home.path().toUtf8());
    QDir().mkpath(Paths::Backups());
    MyIdentity::DatabaseCreate();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        if (!CreateDatabase(file.fileName, path, BuiltinKey()) ||
            !DatabaseSchema::Connection(file).Open(path, BuiltinKey())) {
            return Limits::SetUpFailed(QStringLiteral("cannot create ") + file.fileName);
        }
    }
    App().DatabaseKey = BuiltinKey();
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 2);
    QElapsedTimer clock;
    clock.start();
    if (!Fill(profiles, mailings)) {
        return Limits::SetUpFailed(QStringLiteral("filling failed"));
    }
    BackupAsAtQuit(true);  // one generation that the change re-encrypts as well
    qint64 bytes = 0;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        bytes += QFileInfo(Paths::Databases() + u'/' + name).size();
    std::printf("data set: %d profiles, %d mailings, %.1f MB in the seven files (built in %.1f s)\n", profiles,
                mailings, double(bytes) / 1e6, double(clock.elapsed()) / 1000.0);

    PasswordChangeProgress communication;
    communication.task = PasswordChangeTask::IndividualPassword;
    communication.newKey = "a new password";
    communication.status = EngineStatus::ChangingPassword;
    PasswordChangeWorker worker(&communication);
    auto backup = std::make_shared<std::unique_ptr<DatabaseBackupRun>>();
    worker.SetForcedBackupSteps([backup] {
        if (!*backup) *backup = std::make_unique<DatabaseBackupRun>(true);
        return (*backup)->Step();
    });

    // What one open costs that derives the key from the password (the check of the
    // key in force does one per file).
    const ThreadTimes beforeOpen = ThreadTimes::Now();
    DatabaseKeyCheck::KeyOpens(DatabaseSchema::FilePath(QStringLiteral("Scheduler.db")), App().DatabaseKey);
    std::printf("one open with the key derived: %.1f ms CPU\n", (ThreadTimes::Now() - beforeOpen).CpuMs());

    const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
    std::vector<StepTime> all;
    QElapsedTimer whole;
    whole.start();
    // Stepped as the window steps it: a cooperative thread in the event loop, whose steps
    // rest while work aside runs instead of waiting for it.
    CooperativeThread thread(QStringLiteral("ThreadChangePassword"));
    thread.SetStep([&] {
        StepTime step;
        step.progress = communication.progress.value_or(0);
        QElapsedTimer clock;
        const ThreadTimes before = ThreadTimes::Now();
        clock.start();
        const bool more = worker.Step();
        step.wallNs = clock.nsecsElapsed();
        step.spent = ThreadTimes::Now() - before;
        if (trace)
            std::fprintf(stderr, "step %zu at %d%%: %.1f ms wall, %.1f ms cpu, %.1f ms waited for a processor\n",
                         all.size(), step.progress, step.WallMs(), step.spent.CpuMs(), step.spent.WaitMs());
        all.push_back(step);
        return more;
    });
    QEventLoop loop;
    QObject::connect(&thread, &CooperativeThread::Finished, &loop, &QEventLoop::quit);
    thread.Run();
    if (thread.IsRunning()) loop.exec();
    const int steps = int(all.size());
    std::printf("password change: %s in %.1f s, %d steps\n",
                communication.succeeded ? "OK" : "Error",
                double(whole.elapsed()) / 1000.0, steps);
    const auto byWall = [](const StepTime& a, const StepTime& b) { return a.wallNs > b.wallNs; };
    const auto byCpu = [](const StepTime& a, const StepTime& b) { return a.spent.cpuNs > b.spent.cpuNs; };
    // The longest step of each phase by wall clock, and the longest by CPU time.
    const auto longestIn = [&](int from, int to) {
        StepTime longest;
        for (const StepTime& step : all)
            if (step.progress >= from && step.progress < to && step.wallNs > longest.wallNs) longest = step;
        return longest;
    };
    std::printf("longest step by phase:\n  safety copies ");
    PrintStep(longestIn(0, 30));
    std::printf("\n  forced backup ");
    PrintStep(longestIn(30, 31));
    std::printf("\n  re-key        ");
    PrintStep(longestIn(40, 92));
    std::printf("\n  generations   ");
    PrintStep(longestIn(92, 101));
    std::vector<StepTime> sorted = all;
    std::sort(sorted.begin(), sorted.end(), byCpu);
    std::printf("\nlongest step by CPU time: ");
    if (!sorted.empty()) PrintStep(sorted.front());
    const double longestCpuMs = sorted.empty() ? 0.0 : sorted.front().spent.CpuMs();
    std::sort(sorted.begin(), sorted.end(), byWall);
    std::printf("\nfive longest steps:");
    for (size_t i = 0; i < sorted.size() && i < 5; ++i) {
        std::printf("\n  ");
        PrintStep(sorted[i]);
    }
    const auto over = [&](const auto& longerThan) { return int(std::count_if(all.begin(), all.end(), longerThan)); };
    std::printf("\nsteps over 100 ms: %d wall clock, %d CPU time, of %d\n",
                over([](const StepTime& step) { return step.WallMs() > 100; }),
                over([](const StepTime& step) { return step.spent.CpuMs() >= kLongestAllowedStepCpuMs; }), steps);
    std::fflush(stdout);
    Limits::Holds(QStringLiteral("password change"), communication.succeeded,
                  QStringLiteral("failed: ") + communication.error, QStringLiteral("succeeded"));
    const StepTime busiest = sorted.empty() ? StepTime{} : *std::max_element(all.begin(), all.end(), [](auto& a, auto& b) {
        return a.spent.cpuNs < b.spent.cpuNs;
    });
    Limits::Under(QStringLiteral("longest step by CPU time"), longestCpuMs, kLongestAllowedStepCpuMs, "ms", 1,
                  QStringLiteral("%1 ms wall at %2 %%, %3").arg(busiest.WallMs(), 0, 'f', 1).arg(busiest.progress).arg(Limits::Load()));
    for (Database* db : App().AllDatabases()) db->Close();
    return Limits::Exit();
}
