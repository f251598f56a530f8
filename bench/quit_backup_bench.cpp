// The backup at quit as the program runs it (its window, its own event loop) on a large
// base folder, one third of whose archive was deleted so that each file is compacted
// before its copy. Prints the longest gap between two events the loop handed out while
// the window was up, the longest time its progress stood still (what the user sees: from
// the window shown to the first move, between two moves, and from the last to the window
// hidden), and the whole time; fails when either reaches 250 ms (each step is meant to
// stay under 100 ms) or no backup was made (one limit line each, Limits.h).
// Arguments (optional): profiles, mailings, recipients per mailing, runs.
#include "app/QuitBackup.h"
#include "database/ProgramProcess.h"
#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"
#include "StallTrace.h"
#include "ThreadTimes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr qint64 kLongestAllowedGapMs = 250;

// The gaps between the events of the loop while the backup's window is up, and between
// the moves of its progress.
class GapWatch : public QObject {
public:
    bool shown = false, hidden = false;
    qint64 longestGapMs = 0;
    ThreadTimes inLongest;  // what the GUI thread did within the longest gap
    QElapsedTimer sinceLast;
    ThreadTimes atLast;
    qint64 longestStillMs = 0;  // of the progress
    double stillFrom = 0, stillTo = 0;  // the percent before and after the longest
    double percent = 0;
    QElapsedTimer sinceMove;
    void Moved(double to) {
        if (sinceMove.elapsed() > longestStillMs) {
            longestStillMs = sinceMove.elapsed();
            stillFrom = percent;
            stillTo = to;
        }
        percent = to;
        sinceMove.restart();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->objectName() == u"WQuitBackup") {
            if (event->type() == QEvent::Show && !shown) {
                shown = true;
                sinceMove.start();
                if (auto* bar = watched->findChild<QProgressBar*>(QStringLiteral("PBQuitBackup"))) {
                    // Every step of the bar counts (it moves by hundredths of a point).
                    const auto shown = [bar](int value) { return value * 100.0 / bar->maximum(); };
                    percent = shown(bar->value());
                    connect(bar, &QProgressBar::valueChanged, this, [this, shown](int value) { Moved(shown(value)); });
                }
            }
            if (event->type() == QEvent::Hide && shown && !hidden) {
                hidden = true;
                Moved(percent);
            }
        }
        if (shown && !hidden) {
            const ThreadTimes now = ThreadTimes::Now();
            if (sinceLast.isValid() && sinceLast.elapsed() > longestGapMs) {
                longestGapMs = sinceLast.elapsed();
                inLongest = now - atLast;
            }
            sinceLast.restart();
            atLast = now;
        }
        return false;
    }
};
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StallTrace::Install();
    const int profiles = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int mailings = argc > 2 ? std::atoi(argv[2]) : 300;
    const int recipients = argc > 3 ? std::atoi(argv[3]) : 8000;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(900, qint64(profiles) * runs, 20000 * 3));

    QTemporaryDir home;
    UseHome(home.path());
    if (!MakeFirstStartFiles() || !FillLargeData(profiles, mailings, recipients))
        return Limits::SetUpFailed(QStringLiteral("the large home"));
    const QString archivePath = DatabaseSchema::FilePath(QStringLiteral("MailArchive.db"));
    std::printf("data set: %d profiles, %d mailings of %d recipients (MailArchive.db %.0f MB)\n", profiles, mailings,
                recipients, double(QFileInfo(archivePath).size()) / 1e6);

    AppState& app = App();
    app.DataExchange = Dictionary();
    StartupTasks::PrepareWorkFolders();
    StartupTasks::ChooseDatabaseKey({});
    if (!StartupTasks::ConnectDatabases() || !MyIdentity::ConfigLoad())
        return Limits::SetUpFailed(QStringLiteral("the connections or the settings"));
    int made = 0;
    ThreadTimes inLongestOfAll;
    qint64 longestOfAll = 0;
    qint64 stillOfAll = 0;
    QString stillAt;
    for (int run = 1; run <= runs; ++run) {
        // A third of the archive goes before each run: its pages stay until the compaction.
        if (!app.DBMailArchive.Exec(QStringLiteral("DELETE FROM Archive WHERE rowid IN (SELECT rowid FROM Archive "
                                                   "ORDER BY rowid LIMIT (SELECT count(*) / 3 FROM Archive))")))
            return Limits::SetUpFailed(QStringLiteral("a third of the archive could not be deleted"));
        // A value that names no interval counts as 0 days: a backup due at every quit.
        app.ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 5);
        GapWatch watch;
        application.installEventFilter(&watch);
        QElapsedTimer whole;
        whole.start();
        const bool madeNow = QuitBackup::Run();
        const double seconds = double(whole.elapsed()) / 1000.0;
        application.removeEventFilter(&watch);
        std::printf("run %d: %s in %.1f s, longest gap of the event loop %lld ms (GUI CPU %.0f ms, waited for a "
                    "processor %.0f ms), progress stood still %lld ms at most (%.1f to %.1f %%)\n",
                    run, madeNow ? "made" : "NOT MADE", seconds, static_cast<long long>(watch.longestGapMs),
                    watch.inLongest.CpuMs(), watch.inLongest.WaitMs(), static_cast<long long>(watch.longestStillMs),
                    watch.stillFrom, watch.stillTo);
        if (watch.longestGapMs > longestOfAll) inLongestOfAll = watch.inLongest;
        longestOfAll = std::max(longestOfAll, watch.longestGapMs);
        if (watch.longestStillMs > stillOfAll) {
            stillOfAll = watch.longestStillMs;
            stillAt = QStringLiteral("from %1 to %2 %").arg(watch.stillFrom, 0, 'f', 1).arg(watch.stillTo, 0, 'f', 1);
        }
        if (madeNow && watch.shown) ++made;
    }
    Limits::Holds(QStringLiteral("backups made at quit, the window shown"), made == runs,
                  QStringLiteral("%1 of %2").arg(made).arg(runs), QStringLiteral("%1 of %1").arg(runs));
    Limits::Under(QStringLiteral("longest gap of the event loop, all runs"), double(longestOfAll),
                  double(kLongestAllowedGapMs), "ms", 0,
                  QStringLiteral("GUI CPU %1 ms, waited for a processor %2 ms, %3")
                      .arg(inLongestOfAll.CpuMs(), 0, 'f', 0)
                      .arg(inLongestOfAll.WaitMs(), 0, 'f', 0)
                      .arg(Limits::Load()));
    Limits::Under(QStringLiteral("longest time the progress stood still, all runs"), double(stillOfAll),
                  double(kLongestAllowedGapMs), "ms", 0, stillAt + QStringLiteral(", ") + Limits::Load());
    for (Database* db : app.AllDatabases()) db->Close();
    return Limits::Exit();
}
