#pragma once
// The process's resident memory as the kernel counts it (/proc/self/status), for the
// benchmarks that hold it to a limit. Included by one benchmark each, so everything here is inline.
#include "Limits.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

#include <cstdio>

namespace Resident {
// A field of /proc/self/status in kB (VmRSS, VmHWM), or -1.
inline qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
// The resident size now and its peak so far, in MB.
inline double NowMb() { return double(StatusKb("VmRSS:")) / 1024.0; }
inline double PeakMb() { return double(StatusKb("VmHWM:")) / 1024.0; }
// What the program's allocations hold now over every arena, in MB: unlike the resident
// size it does not count freed blocks the allocator still keeps, so a leak shows as a
// rising figure here and fragmentation does not.
inline double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Sets the peak of the resident size back to the size now.
inline void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// One limit line (Limits.h); false when the figure lies above the limit.
inline bool Within(const char* what, double mb, double limitMb) {
    return Limits::AtMost(QString::fromUtf8(what) + QStringLiteral(", resident"), mb, limitMb, "MB");
}
// Prints a figure that has no limit of its own (the base of the limits that follow), with
// the heap in use beside it (taken with the figure).
inline void Show(const char* what, double mb, double heapMb) {
    std::printf("%-64s %7.0f MB resident, %5.0f MB heap in use\n", what, mb, heapMb);
    std::fflush(stdout);
}
inline void Show(const char* what, double mb) { Show(what, mb, HeapInUseMb()); }
}  // namespace Resident
