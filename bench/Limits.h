#pragma once
// The one form in which every benchmark says what it measured against what: one line per
// limit,
//   <what>: <measured> vs limit <limit>: PASS        (or FAIL)
// at the start of the line, where the measured part begins with the figure held to the
// limit (what follows it only tells more), and the limit reads "under X", "at most X" or
// "at least X". A figure
// printed without such a line has no limit of its own (a comparison, the base of a
// limit). The lines are counted for the whole process, also those of the shared helpers
// (LoopGaps, Resident): a benchmark ends with `return Limits::Exit();`, whose exit code is
// 1 exactly when one of them failed; 2 (SetUpFailed) says that its set-up failed and
// nothing was measured. scripts/run-benches.sh reads these lines. Included by one
// benchmark each, so everything here is inline.
#include "support/WindowThreadWatch.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Limits {
struct Tally {
    int checked = 0;
    int failed = 0;
};
inline Tally& Counted() {
    static Tally tally;
    return tally;
}
// Held while a line is printed: the whole run's time-out (WholeTimeOut.h) prints its line
// from a thread of its own, and keeps it held to the end, so that no line follows its own.
inline std::recursive_mutex& Printing() {
    static std::recursive_mutex mutex;
    return mutex;
}
// The last line printed, for a benchmark that repeats its lines in a closing list (indented:
// a repeated line is not read as another limit).
inline QString& LastLine() {
    static QString line;
    return line;
}

inline QString Figure(double value, const char* unit, int decimals, const QString& detail = {}) {
    QString text = QString::number(value, 'f', decimals);
    if (unit && *unit) text += u' ' + QString::fromUtf8(unit);
    if (!detail.isEmpty()) text += QStringLiteral(" (") + detail + u')';
    return text;
}
// One line in the form above; returns passed.
inline bool Line(const QString& what, const QString& measured, const QString& limit, bool passed) {
    const std::lock_guard printing(Printing());
    ++Counted().checked;
    if (!passed) ++Counted().failed;
    LastLine() = what + QStringLiteral(": ") + measured + QStringLiteral(" vs limit ") + limit +
                 (passed ? QStringLiteral(": PASS") : QStringLiteral(": FAIL"));
    std::printf("%s\n", LastLine().toUtf8().constData());
    std::fflush(stdout);
    return passed;
}

// The figure below the limit, strictly (a stop that reaches 250 ms has failed).
inline bool Under(const QString& what, double measured, double limit, const char* unit, int decimals = 0,
                  const QString& detail = {}) {
    return Line(what, Figure(measured, unit, decimals, detail), QStringLiteral("under ") + Figure(limit, unit, decimals),
                measured < limit);
}
inline bool AtMost(const QString& what, double measured, double limit, const char* unit, int decimals = 0,
                   const QString& detail = {}) {
    return Line(what, Figure(measured, unit, decimals, detail), QStringLiteral("at most ") + Figure(limit, unit, decimals),
                measured <= limit);
}
inline bool AtLeast(const QString& what, double measured, double limit, const char* unit, int decimals = 0,
                    const QString& detail = {}) {
    return Line(what, Figure(measured, unit, decimals, detail),
                QStringLiteral("at least ") + Figure(limit, unit, decimals), measured >= limit);
}
// A stop of the window, held by its wall time and by the GUI thread's CPU time alike: the
// wall time is the figure, and the line fails when either reaches the limit.
inline bool StopUnder(const QString& what, double wallMs, double cpuMs, double limitMs, const QString& detail = {}) {
    QString measured = Figure(wallMs, "ms", 0) + QStringLiteral(" wall, ") + Figure(cpuMs, "ms", 0) + QStringLiteral(" CPU");
    if (!detail.isEmpty()) measured += QStringLiteral(" (") + detail + u')';
    return Line(what, measured, QStringLiteral("under ") + Figure(limitMs, "ms", 0) + QStringLiteral(" wall and CPU"),
                wallMs < limitMs && cpuMs < limitMs);
}
// An outcome that is not a figure (the backup made, every profile written): what came
// about against what must.
inline bool Holds(const QString& what, bool held, const QString& came, const QString& must) {
    return Line(what, held ? must : came, must, held);
}

// The middle of the measured figures (of an even count the upper of the two middle ones).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline bool AllPassed() { return Counted().failed == 0; }
// The watch of the window's thread (support/WindowThreadWatch.h): what it found in the run,
// a line each below one limit line of their count.
inline void WindowThreadFindings() {
    if (!WindowThreadWatch::Armed()) return;
    const QStringList findings = WindowThreadWatch::Findings();
    (void)Line(QStringLiteral("statements and syncs of the window's thread against its watch"),
               QString::number(findings.size()), QStringLiteral("at most 0"), findings.isEmpty());
    for (const QString& finding : findings) std::printf("  %s\n", finding.toUtf8().constData());
    std::fflush(stdout);
}
// The last line: how many limits were checked and how many failed; the exit code.
inline int Exit() {
    const std::lock_guard printing(Printing());
    WindowThreadFindings();
    const Tally& tally = Counted();
    std::printf("%d limits checked, %d failed: %s\n", tally.checked, tally.failed, tally.failed == 0 ? "PASS" : "FAIL");
    std::fflush(stdout);
    return tally.failed == 0 ? 0 : 1;
}

// Nothing measured: the set-up failed (said on the error output; exit code 2).
inline int SetUpFailed(const QString& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "set-up failed: %s\n", qPrintable(why));
    return 2;
}
// The one-minute load average as /proc/loadavg gives it ("load 12.34"), for a line's detail.
inline QString Load() {
    char text[32] = "?";
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%31s", text) != 1) text[0] = '?', text[1] = 0;
        std::fclose(file);
    }
    return QStringLiteral("load ") + QString::fromLatin1(text);
}
}  // namespace Limits
