// The restore of a backup generation of about 200 MB from the preferences window, as the
// user runs it: the real window offscreen, its restore button clicked and the question
// answered, on real encrypted files (100,000 profiles, 480 archived mailings of 10,000
// recipients each). Prints the longest pause of the event loop while the restore's
// window is up (the time between two events it handed out), as wall-clock time and as
// the GUI thread's CPU time in it, when the progress first moved, the longest time it stood
// still (what the user sees: between two moves, and from the last to the window hidden),
// the whole time and,
// for comparison, the same restore run in one call (what the window waited for when the
// restore was not cut into steps). Fails (exit code 1) when a pause reaches 250 ms by
// either measure, the progress does not move within the first second or stands still for
// 250 ms, or the restore
// does not bring the generation back (one limit line each, Limits.h). Optional arguments:
// profiles, mailings.
#include "database/ProgramProcess.h"
#include "preferences/DialogueAnswers.h"
#include "preferences/PreferencesFixture.h"
#include "support/ProfileRowsByHand.h"

#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseRestore.h"
#include "storage/DatabaseSchema.h"
#include "widgets/ApplicationQuit.h"
#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>

#include <cstdio>
#include <ctime>

namespace {
constexpr double kLongestAllowedPauseMs = 250;

qint64 ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Watches the events the loop hands out while the restore's window is up.
class Watch : public QObject {
public:
    bool shown = false, hidden = false;
    double longestWallMs = 0, longestCpuMs = 0;  // the longest gap by each measure
    double firstProgressS = -1;                   // since the window showed
    double lastPercent = -1;
    double longestStillMs = 0;                    // of the progress, from its first move
    double stillFrom = 0, stillTo = 0;            // the percent before and after the longest
    QElapsedTimer sinceShown, sinceLast, sinceMove;
    void Moved(double percent) {
        if (sinceMove.isValid() && double(sinceMove.nsecsElapsed()) / 1e6 > longestStillMs) {
            longestStillMs = double(sinceMove.nsecsElapsed()) / 1e6;
            stillFrom = lastPercent;
            stillTo = percent;
        }
        if (percent > 0) sinceMove.start();
        lastPercent = percent;
    }
    qint64 cpuAtLast = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!hidden && watched->objectName() == u"WRestoreProgress") {
            if (event->type() == QEvent::Show && !shown) {
                shown = true;
                sinceShown.start();
                if (auto* bar = watched->findChild<QProgressBar*>(QStringLiteral("PBRestore")))
                    // Every step of the bar counts (it moves by hundredths of a point).
                    QObject::connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
                        const double percent = value * 100.0 / bar->maximum();
                        if (firstProgressS < 0 && percent > 0) firstProgressS = double(sinceShown.elapsed()) / 1000.0;
                        Moved(percent);
                    });
            }
            if (event->type() == QEvent::Hide && shown && !hidden) {
                hidden = true;
                Moved(lastPercent);
            }
        }
        if (shown && !hidden) {
            const qint64 cpu = ThreadCpuNs();
            if (sinceLast.isValid()) {
                longestWallMs = std::max(longestWallMs, double(sinceLast.nsecsElapsed()) / 1e6);
                longestCpuMs = std::max(longestCpuMs, double(cpu - cpuAtLast) / 1e6);
            }
            sinceLast.start();
            cpuAtLast = cpu;
        }
        return false;
    }
};

// The bytes of the seven live files, or of a generation's copies.
qint64 Bytes(int generation = 0) {
    qint64 bytes = 0;
    for (const QString& name : DatabaseRestore::FileOrder())
        bytes += QFileInfo(generation > 0 ? BackupFilePath(name, generation) : DatabaseSchema::FilePath(name)).size();
    return bytes;
}

bool OpenConnections() {
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (!DatabaseSchema::Connection(file).Open(DatabaseSchema::FilePath(file.fileName), BuiltinKey())) return false;
    return true;
}

qint64 Profiles() {
    return App().DBUserProfiles.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toLongLong();
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int profiles = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int mailings = argc > 2 ? std::atoi(argv[2]) : 480;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(900, profiles, 100000));

    auto home = PreferencesFixture::FreshHome();
    QElapsedTimer clock;
    clock.start();
    App().DatabaseKey = BuiltinKey();
    if (!MakeFirstStartFiles(false) || !FillLargeData(profiles, mailings, 10000) || !OpenConnections())
        return Limits::SetUpFailed(QStringLiteral("the large home"));
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 2);
    if (!BackupAsAtQuit(true)) {
        return Limits::SetUpFailed(QStringLiteral("the backup failed"));
    }
    // The live files move on from the generation: the restore must bring it back.
    const qint64 backedUp = Profiles();
    if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles WHERE rowid % 2 = 0")))
        return Limits::SetUpFailed(QStringLiteral("the profiles could not be changed"));
    std::printf("data set: %d profiles, %d mailings, %.0f MB in the seven files, %.0f MB in the generation restored "
                "(built in %.1f s)\n",
                profiles, mailings, double(Bytes()) / 1e6, double(Bytes(1)) / 1e6, double(clock.elapsed()) / 1000.0);
    std::fflush(stdout);

    // From the window, as the user restores it.
    int quits = 0;
    ApplicationQuit::SetRequestHandler([&quits] { ++quits; });
    WManageConfiguration* window = PreferencesFixture::Open();
    auto* button = window ? window->findChild<BevelButton*>(QStringLiteral("BBRestoreBackup1")) : nullptr;
    if (!button || !button->isEnabled()) {
        return Limits::SetUpFailed(QStringLiteral("no restore button for the backup"));
    }
    Watch watch;
    application.installEventFilter(&watch);
    QElapsedTimer whole;
    {
        DialogueAnswers answers({1});
        whole.start();
        button->click();
    }
    const double seconds = double(whole.elapsed()) / 1000.0;
    application.removeEventFilter(&watch);
    const bool reopened = OpenConnections();
    const bool restored = quits == 1 && reopened && Profiles() == backedUp;
    std::printf("restore from the window: %s in %.1f s; window %s; progress first moved after %.2f s, last %.1f %%\n",
                restored ? "restored" : "FAILED", seconds, watch.shown ? "shown" : "NOT SHOWN", watch.firstProgressS,
                watch.lastPercent);
    Limits::Holds(QStringLiteral("restore from the window"), restored && watch.shown && watch.hidden,
                  QStringLiteral("%1, window %2").arg(restored ? "restored" : "not restored").arg(watch.shown ? "shown" : "not shown"),
                  QStringLiteral("restored, window shown and closed"));
    if (watch.firstProgressS < 0)
        Limits::Holds(QStringLiteral("the progress first moved"), false, QStringLiteral("never"), QStringLiteral("moved"));
    else
        Limits::AtMost(QStringLiteral("the progress first moved"), watch.firstProgressS, 1.0, "s", 2);
    Limits::StopUnder(QStringLiteral("longest pause of the event loop"), watch.longestWallMs, watch.longestCpuMs,
                      kLongestAllowedPauseMs, Limits::Load());
    Limits::Under(QStringLiteral("longest time the progress stood still"), watch.longestStillMs, kLongestAllowedPauseMs,
                  "ms", 0, QStringLiteral("from %1 to %2 %, ").arg(watch.stillFrom, 0, 'f', 1).arg(watch.stillTo, 0, 'f', 1) + Limits::Load());

    // The same restore in one call, for comparison.
    if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles WHERE rowid % 2 = 0")))
        return Limits::SetUpFailed(QStringLiteral("the profiles could not be changed"));
    QElapsedTimer oneGo;
    oneGo.start();
    const DatabaseRestore::Result again = DatabaseRestore::Restore(1, App().DatabaseKey);
    std::printf("the same restore in one call: %s in %.1f s\n",
                again.kind == DatabaseRestore::Result::Kind::Restored ? "restored" : "FAILED",
                double(oneGo.elapsed()) / 1000.0);
    PreferencesFixture::CloseWithoutQuestions();
    for (Database* db : App().AllDatabases()) db->Close();

    return Limits::Exit();
}
