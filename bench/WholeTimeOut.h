#pragma once
// The longest a benchmark may run as a whole. Started at the start of main, a watchdog
// thread waits until that time is up; if the benchmark has not ended by then (a question
// that came after its answerer had given up holds it in QDialog::exec for good, a wait
// whose condition never comes), it prints the last limit line printed before, one failed
// limit line for the whole run, writes the GUI thread's call stack to the error
// output (StallTrace.h's form), prints the count line, ends the programs the benchmark
// started (servers, the program under test) and exits with code 1. So no benchmark waits
// for ever: it ends with a failed line, which scripts/run-benches.sh reads as any other.
// Each benchmark sets its own time-out, a good deal longer than its runs take on a busy
// machine (scaled with the number of profiles where it takes one); ONDRELO_BENCH_TIMEOUT
// (seconds) replaces it for a run (scripts/run-benches.sh -t passes it on).
#include "Limits.h"
#include "StallTrace.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

class WholeTimeOut {
public:
    // Call once on the GUI thread at the start of main (once the arguments that set the
    // size are read): the benchmark ends within seconds (or ONDRELO_BENCH_TIMEOUT's).
    static void Start(int seconds) {
        const int given = qEnvironmentVariableIntValue("ONDRELO_BENCH_TIMEOUT");
        const int limit = given > 0 ? given : std::max(1, seconds);
        StallTrace::InstallStackSignal();
        const pid_t gui = pid_t(::syscall(SYS_gettid));
        std::thread([limit, gui] {
            const auto started = std::chrono::steady_clock::now();
            std::this_thread::sleep_until(started + std::chrono::seconds(limit));
            End(limit, gui);
        }).detach();
    }

    // A time-out of seconds at base profiles, longer in proportion above it.
    static int Scaled(int seconds, qint64 profiles, qint64 base) {
        return int(std::max<qint64>(seconds, qint64(seconds) * profiles / std::max<qint64>(1, base)));
    }

private:
    static void End(int limit, pid_t gui) {
        // Held to the exit: the benchmark prints no line after this one.
        Limits::Printing().lock();
        const QString last = Limits::LastLine();
        // Indented: the line before is not read as a limit of its own.
        std::printf("the benchmark did not end within its time-out; its last limit line before:\n  %s\n",
                    last.isEmpty() ? "(none)" : last.toUtf8().constData());
        Limits::Line(QStringLiteral("the whole run"), QStringLiteral("%1 s (not ended, %2)").arg(limit).arg(Limits::Load()),
                     QStringLiteral("under %1 s").arg(limit), false);
        std::fprintf(stderr, "the benchmark did not end within %d s; what its GUI thread was doing:\n", limit);
        StallTrace::StackOf(gui);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the stack written
        EndStartedPrograms();
        (void)Limits::Exit();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
    }

    // Every process below this one (the servers and programs the benchmark started, and
    // theirs): a hung benchmark leaves none behind.
    static void EndStartedPrograms() {
        std::set<pid_t> below{::getpid()};
        for (bool grew = true; grew;) {
            grew = false;
            DIR* proc = ::opendir("/proc");
            if (!proc) return;
            while (const dirent* entry = ::readdir(proc)) {
                const pid_t pid = pid_t(std::atol(entry->d_name));
                if (pid <= 0 || below.count(pid)) continue;
                if (below.count(ParentOf(pid))) {
                    below.insert(pid);
                    grew = true;
                }
            }
            ::closedir(proc);
        }
        below.erase(::getpid());
        for (const pid_t pid : below) ::kill(pid, SIGKILL);
    }

    static pid_t ParentOf(pid_t pid) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
        FILE* file = std::fopen(path, "r");
        if (!file) return 0;
        char text[512] = {};
        const size_t read = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[read] = 0;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const char* close = std::strrchr(text, ')');
        int parent = 0;
        char state = 0;
        return close && std::sscanf(close + 1, " %c %d", &state, &parent) == 2 ? pid_t(parent) : 0;
    }
};
