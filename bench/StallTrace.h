#pragma once
// What the GUI thread was doing while its event loop stood still: with ONDRELO_STALL_TRACE
// set, a watchdog thread looks every 20 ms at a 10 ms timer of the GUI thread, and while
// that timer has not run for 150 ms it has the GUI thread write its call stack to the
// error output, once per 100 ms of the stop (with ONDRELO_STALL_TRACE=all every other
// thread of the process writes its stack too, for a lock one of them holds);
// ONDRELO_STALL_TRACE_MS sets another stop than 150 ms (at least 30; a stop below 100 ms also
// gives the stacks that often). The lines
// name each frame as "file(+offset)" or "file(symbol+offset)"; scripts/stall_stacks.py
// turns them into functions and source lines. Without the variable it does nothing.
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

class StallTrace {
public:
    // Call once on the GUI thread, after the application object is made.
    static void Install() {
        const QByteArray mode = qgetenv("ONDRELO_STALL_TRACE");
        if (mode.isEmpty()) return;
        static StallTrace trace(mode == "all");
    }
    // The handler by which a thread writes its own call stack to the error output, once
    // (also for a watchdog of another kind: WholeTimeOut.h).
    static void InstallStackSignal() {
        static const bool installed = [] {
            void* warmUp[4];
            (void)backtrace(warmUp, 4);  // loads the unwinder now, not inside the handler
            struct sigaction action {};
            action.sa_handler = &Dump;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            return sigaction(SIGUSR2, &action, nullptr) == 0;
        }();
        (void)installed;
    }
    // Has the thread (of this process) write its call stack.
    static void StackOf(pid_t thread) {
        (void)::syscall(SYS_tgkill, ::getpid(), thread, SIGUSR2);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // one stack after the other
    }

private:
    static constexpr int kRepeatMs = 100;
    static int StallMs() {
        static const int ms = std::max(30, qEnvironmentVariableIntValue("ONDRELO_STALL_TRACE_MS") > 0
                                               ? qEnvironmentVariableIntValue("ONDRELO_STALL_TRACE_MS")
                                               : 150);
        return ms;
    }

    explicit StallTrace(bool allThreads) : m_allThreads(allThreads) {
        InstallStackSignal();
        m_gui = pid_t(::syscall(SYS_gettid));
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [] { LastTurn().store(NowMs()); });
        LastTurn().store(NowMs());
        m_timer.start();
        std::thread([this] { Watch(); }).detach();
    }

    static qint64 NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static std::atomic<qint64>& LastTurn() {
        static std::atomic<qint64> at{0};
        return at;
    }

    static void Dump(int) {
        char head[128];
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // The monotonic clock in seconds, as the benchmarks' gap traces print it.
        // The time since the loop's last turn only while the trace watches the loop.
        const qint64 lastTurn = LastTurn().load();
        const int length =
            lastTurn > 0 ? std::snprintf(head, sizeof head,
                                         "--- stack of thread %ld at monotonic %.3f, %lld ms after the last turn\n",
                                         long(::syscall(SYS_gettid)), double(now.tv_sec) + double(now.tv_nsec) / 1e9,
                                         NowMs() - lastTurn)
                         : std::snprintf(head, sizeof head, "--- stack of thread %ld at monotonic %.3f\n",
                                         long(::syscall(SYS_gettid)), double(now.tv_sec) + double(now.tv_nsec) / 1e9);
        if (length > 0) (void)::write(2, head, size_t(length));
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
    }

    void Watch() {
        qint64 lastDump = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const qint64 now = NowMs();
            if (now - LastTurn().load() < StallMs() || now - lastDump < std::min(kRepeatMs, StallMs())) continue;
            lastDump = now;
            StackOf(m_gui);
            if (!m_allThreads) continue;
            if (DIR* tasks = ::opendir("/proc/self/task")) {
                const pid_t self = pid_t(::syscall(SYS_gettid));
                while (const dirent* entry = ::readdir(tasks)) {
                    const pid_t thread = pid_t(std::atol(entry->d_name));
                    if (thread > 0 && thread != m_gui && thread != self) StackOf(thread);
                }
                ::closedir(tasks);
            }
        }
    }

    const bool m_allThreads;
    pid_t m_gui = 0;
    QTimer m_timer;
};
