#pragma once
// What the calling thread did with a stretch of wall-clock time: its own CPU time, and
// the time it was ready to run but waited for a processor (on a busy machine, the other
// processes' share of a pause). The rest of the wall-clock time it slept or waited for
// the disk.
#include <QtGlobal>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

struct ThreadTimes {
    qint64 cpuNs = 0;
    qint64 waitNs = 0;  // 0 where the kernel does not tell

    static ThreadTimes Now() {
        ThreadTimes t;
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        t.cpuNs = qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        // Run time, time waited on a run queue, time slices: all in nanoseconds.
        if (FILE* file = std::fopen("/proc/thread-self/schedstat", "r")) {
            unsigned long long run = 0, waited = 0;
            if (std::fscanf(file, "%llu %llu", &run, &waited) == 2) t.waitNs = qint64(waited);
            std::fclose(file);
        }
        return t;
    }
    ThreadTimes operator-(const ThreadTimes& earlier) const {
        return {cpuNs - earlier.cpuNs, waitNs - earlier.waitNs};
    }
    double CpuMs() const { return double(cpuNs) / 1e6; }
    // The CPU time of every thread of the process so far (those that ended included).
    static double ProcessCpuMs() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    double WaitMs() const { return double(waitNs) / 1e6; }
};
