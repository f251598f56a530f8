#pragma once
// How long the window stood still during a whole action, as a user watching it sees it:
// a timer on the GUI thread ticks every 10 ms from the click until the last refresh the
// action causes has run, and the longest gap between two ticks is the longest stop of
// the event loop, in wall time and in the GUI thread's CPU time spent within that gap
// (the rest of the gap the thread waited: for the disk, or for a processor on a busy
// machine). What the engines' own steps take is only part of it: refreshes, statistics,
// a model swap and freeing memory after a step count here too.
#include "Limits.h"
#include "ThreadTimes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>

class LoopGaps : public QObject {
public:
    static constexpr int kTickMs = 10;
    // The stop a user notices: every gap of an action stays below it.
    static constexpr double kLimitMs = 250;

    LoopGaps() {
        m_timer.setInterval(kTickMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    }

    // Call on the GUI thread, right before the click.
    void Start() {
        m_longestWallNs = 0;
        m_cpuInLongestNs = 0;
        m_mostCpuNs = 0;
        m_clock.start();
        m_lastTickNs = 0;
        m_lastTimes = ThreadTimes::Now();
        m_timer.start();
    }
    // Call once the action's last refresh has run (the gap up to here counts too).
    void Stop() {
        Tick();
        m_timer.stop();
    }

    // Runs the event loop until done() holds (checked every tick) or timeoutMs have
    // passed; returns done(). Unlike QTest::qWaitFor it never sleeps between two passes
    // of the loop, so the watch measures the program's own stops and none of the wait's.
    static bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
        QEventLoop loop;
        QTimer check;
        check.setInterval(kTickMs);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        check.start();
        if (!done()) loop.exec();
        return done();
    }
    // Runs the event loop for ms.
    static void RunFor(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Closes a window that deletes itself on closing from the event loop, as a click on its
    // close button does, and runs the loop until it is gone; false (printed) when it is
    // not gone within timeoutMs. Closed from outside the loop it would stay undeleted while
    // the loops run later turn, and count in every figure that follows.
    static bool CloseFromLoop(QWidget* window, int timeoutMs = 10000) {
        if (!window) return true;
        QPointer<QWidget> open(window);
        QTimer::singleShot(0, window, [window] { window->close(); });
        if (RunUntil([&open] { return open.isNull(); }, timeoutMs)) return true;
        std::printf("the window \"%s\" was not deleted when it was closed\n", qPrintable(window->windowTitle()));
        return false;
    }

    double LongestWallMs() const { return double(m_longestWallNs) / 1e6; }
    double CpuInLongestMs() const { return double(m_cpuInLongestNs) / 1e6; }
    // The most CPU time the GUI thread spent between two ticks (a gap may be long in wall
    // time because the machine was busy; this one is the program's own).
    double MostCpuMs() const { return double(m_mostCpuNs) / 1e6; }
    bool Held() const { return LongestWallMs() < kLimitMs && MostCpuMs() < kLimitMs; }

    // One limit line (Limits.h): the action's longest gap in wall time and the most CPU
    // time in a gap, with the CPU time within the longest gap and the one-minute load.
    // Returns Held().
    bool Print(const char* action) const {
        return Limits::StopUnder(QString::fromUtf8(action) + QStringLiteral(", longest gap"), LongestWallMs(), MostCpuMs(),
                                 kLimitMs,
                                 QStringLiteral("CPU in the longest %1 ms, load %2")
                                     .arg(CpuInLongestMs(), 0, 'f', 0)
                                     .arg(QString::fromLatin1(Load())));
    }

    // The one-minute load average, as /proc/loadavg gives it.
    static const char* Load() {
        static char text[32];
        text[0] = '?';
        text[1] = 0;
        if (FILE* file = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(file, "%31s", text) != 1) text[0] = '?';
            std::fclose(file);
        }
        return text;
    }

private:
    void Tick() {
        const qint64 now = m_clock.nsecsElapsed();
        const ThreadTimes times = ThreadTimes::Now();
        const qint64 gap = now - m_lastTickNs;
        const qint64 cpu = (times - m_lastTimes).cpuNs;
        if (gap > m_longestWallNs) {
            m_longestWallNs = gap;
            m_cpuInLongestNs = cpu;
        }
        m_mostCpuNs = std::max(m_mostCpuNs, cpu);
        if (m_trace && (gap > 80000000 || cpu > 80000000)) {
            timespec ts;
            clock_gettime(CLOCK_MONOTONIC, &ts);
            const double end = double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
            std::printf("  gap %.0f ms wall, %.0f ms CPU, monotonic %.3f .. %.3f\n", gap / 1e6, cpu / 1e6, end - gap / 1e9, end);
        }
        m_lastTickNs = now;
        m_lastTimes = times;
    }

    const bool m_trace = qEnvironmentVariableIsSet("ONDRELO_GAP_TRACE");
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTickNs = 0;
    ThreadTimes m_lastTimes;
    qint64 m_longestWallNs = 0;
    qint64 m_cpuInLongestNs = 0;
    qint64 m_mostCpuNs = 0;
};
