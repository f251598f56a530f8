// Start-up of the data files on large data against start-up on new, empty files.
// Makes two base folders: one with the files as a first start makes them, one with
// 100,000 profiles and 1,000 completed mailings of 10,000 recipients each in the
// archive (none old enough for the clean-up). Then runs the start-up's database steps
// (key choice, missing files, the seven connections, pausing, settings, archive
// clean-up) several times on each and prints the median times and their ratio, held to at
// most 1.5 (a limit line, Limits.h; exit code 1 past it). The
// large archive is made without the archive's support indexes, as a file made before
// them: the first start adds them (its time is printed apart).
// Arguments (optional): profiles, mailings, recipients per mailing, runs.
#include "database/ProgramProcess.h"
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "storage/ArchiveMaintenance.h"
#include "support/ArchiveCleanupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The start-up's database steps, as the application runs them, in milliseconds.
double StartUp() {
    AppState& app = App();
    for (Database* db : app.AllDatabases()) db->Close();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    QElapsedTimer clock;
    clock.start();
    StartupTasks::PrepareWorkFolders();
    StartupTasks::ChooseDatabaseKey({});
    StartupTasks::CreateMissingDatabases();
    const bool connected = StartupTasks::ConnectDatabases();
    if (connected) PauseActiveMailings();
    MyIdentity::ConfigLoad();
    if (connected) ArchiveCleanedUpAt(QDateTime::currentDateTime());
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    for (Database* db : app.AllDatabases()) db->Close();
    if (!connected) return -1;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication application(argc, argv);
    const int profiles = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int mailings = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int recipients = argc > 3 ? std::atoi(argv[3]) : 10000;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(900, qint64(profiles) * runs, 100000 * 5));

    QTemporaryDir emptyHome, largeHome;
    UseHome(emptyHome.path());
    if (!MakeFirstStartFiles()) return Limits::SetUpFailed(QStringLiteral("the files of a first start"));
    UseHome(largeHome.path());
    if (!MakeFirstStartFiles()) return Limits::SetUpFailed(QStringLiteral("the files of a first start"));
    QElapsedTimer making;
    making.start();
    if (!FillLargeData(profiles, mailings, recipients)) return Limits::SetUpFailed(QStringLiteral("the large data"));
    {
        // As a file made before the archive's support indexes: the first start adds them.
        Database archive;
        if (!archive.Open(DatabaseSchema::FilePath(QStringLiteral("MailArchive.db")), BuiltinKey()) ||
            !archive.Exec(QStringLiteral("DROP INDEX IF EXISTS ArchiveStatusDate; DROP INDEX IF EXISTS ExtrasMailing;")))
            return Fail("drop", archive) ? 0 : Limits::SetUpFailed(QStringLiteral("the archive's indexes"));
    }
    std::printf("data set: %d profiles, %d mailings of %d recipients (MailArchive.db %.0f MB), made in %.1f s\n",
                profiles, mailings, recipients,
                double(QFileInfo(largeHome.path() + QStringLiteral("/Workspace/Databases/MailArchive.db")).size()) / 1e6,
                double(making.elapsed()) / 1000.0);

    // One start each first: a file made before the support indexes gets them here, once.
    std::vector<double> empty, large;
    for (int run = -1; run < runs; ++run) {
        UseHome(emptyHome.path());
        const double e = StartUp();
        UseHome(largeHome.path());
        const double l = StartUp();
        if (e < 0 || l < 0) {
            Limits::Holds(QStringLiteral("the start-up's connections"), false, QStringLiteral("not made"),
                          QStringLiteral("made"));
            return Limits::Exit();
        }
        if (run < 0) {
            std::printf("first start (adds the support indexes to the large archive made without them): "
                        "empty files %.1f ms, large data %.1f ms\n",
                        e, l);
            continue;
        }
        empty.push_back(e);
        large.push_back(l);
    }
    const double e = Limits::Median(empty), l = Limits::Median(large);
    std::printf("start-up on empty files: %.1f ms (median of %d)\n", e, runs);
    std::printf("start-up on large data:  %.1f ms (median of %d)\n", l, runs);
    Limits::AtMost(QStringLiteral("start-up on large data over empty files"), l / e, 1.5, "", 2, Limits::Load());
    return Limits::Exit();
}
