// The profile page's refresh at the end of an import or a self-service run, on a real
// encrypted profile file of 100,000 profiles (argument 1) with the main window shown
// offscreen in a temporary home: the GUI thread's time (wall and CPU) of the refresh
// that reads the list on the GUI thread (as every other refresh does) and of the one
// that reads it aside, each with the page in sight and out of sight, and the time until
// the rows read aside are shown. Median of five runs each. Fails (exit code 1) when the
// refresh read aside holds the GUI thread for 100 ms or more, or the page does not end
// with every profile listed (one limit line each, Limits.h).
#include "Limits.h"
#include "WholeTimeOut.h"
#include "ThreadTimes.h"
#include "platform/ProgramProcess.h"
#include "records/RecordFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {
struct Figures {
    double wallMs = 0, cpuMs = 0, shownMs = 0;
};

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int profiles = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(600, profiles, 100000));
    RecordFixture f;
    if (!f.Open() || !RecordFixture::AddLanguage("English") || !RecordFixture::AddList("News") ||
        !App().DBUserProfiles.Begin())
        return Limits::SetUpFailed(QStringLiteral("the databases"));
    for (int i = 0; i < profiles; ++i)
        if (!RecordFixture::AddProfile(QStringLiteral("user%1@example.org").arg(i), QStringLiteral("News,OK,2024-01-01 10:00:00|"),
                                       "OK", 100, QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)))
            return Limits::SetUpFailed(QStringLiteral("adding profiles failed"));
    if (!App().DBUserProfiles.Commit()) return Limits::SetUpFailed(QStringLiteral("the profiles' commit"));
    ModelListbox* list = f.ui().Tab3LBRecords;
    bool fine = true;
    const auto measure = [&](bool aside, bool inSight) {
        f.window->ShowPage(inSight ? 2 : 0);
        QList<double> wall, cpu, shown;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer clock;
            clock.start();
            const ThreadTimes before = ThreadTimes::Now();
            f.window->RefreshTabs({.userProfiles = true, .readAside = aside});
            const ThreadTimes spent = ThreadTimes::Now() - before;
            wall << double(clock.nsecsElapsed()) / 1e6;
            cpu << spent.CpuMs();
            if (!QTest::qWaitFor([&] { return list->rowCount() == profiles; }, 60000)) fine = false;
            shown << double(clock.nsecsElapsed()) / 1e6;
        }
        return Figures{Median(wall), Median(cpu), Median(shown)};
    };
    f.window->show();
    for (bool inSight : {true, false}) {
        for (bool aside : {false, true}) {
            const Figures figures = measure(aside, inSight);
            std::printf("%-32s page %-12s GUI thread %6.1f ms wall, %6.1f ms CPU; list shown after %6.1f ms\n",
                        aside ? "refresh with the list read aside" : "refresh reading on the GUI thread",
                        inSight ? "in sight:" : "out of sight:", figures.wallMs, figures.cpuMs, figures.shownMs);
            if (aside)
                Limits::StopUnder(QStringLiteral("refresh with the list read aside, page %1, GUI thread (median)")
                                      .arg(inSight ? "in sight" : "out of sight"),
                                  figures.wallMs, figures.cpuMs, 100, Limits::Load());
        }
    }
    Limits::Holds(QStringLiteral("every refresh ended with every profile listed"), fine, QStringLiteral("not all"),
                  QStringLiteral("%1 profiles").arg(profiles));
    return Limits::Exit();
}
