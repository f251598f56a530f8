#pragma once
// A slow or full disk planted under one folder: while a plan is set, every write(2) into a
// file below that folder (Qt's files write through it) first waits the plan's delay, or
// fails as on a full disk once the folder has taken the plan's bytes, and each is counted
// by whether the thread that planted it made it. A write that waits for the disk as long as
// the system makes it (a full page cache, memory short) looks so to its caller.
// The interposer below takes the place of the C library's write for the whole test
// program: include this header in one source file of a program only.
#include <QByteArray>
#include <QDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace PlantedWrites {
namespace detail {
struct Plan {
    std::atomic<bool> set{false};
    char folder[PATH_MAX] = {};  // with its closing "/"
    int delayMs = 0;
    qint64 bytesUntilFull = -1;  // -1: never full
    pthread_t planter{};
    std::atomic<qint64> bytes{0};  // taken by the folder while the plan is set
    std::atomic<int> onPlanter{0};
    std::atomic<int> elsewhere{0};
    std::atomic<int> waiting{0};  // writes in their delay now
};
inline Plan& Current() {
    static Plan plan;
    return plan;
}
using WriteFunction = ssize_t (*)(int, const void*, size_t);
inline WriteFunction Real() {
    static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    return real;
}
inline bool Below(int fd, const char* folder) {
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = '\0';
    return std::strncmp(path, folder, std::strlen(folder)) == 0;
}
}  // namespace detail

// Writes into files below folder (an existing one) wait delayMs each; once the folder has
// taken bytesUntilFull bytes (-1: never) each further write fails with ENOSPC. Writes are
// counted from now on.
inline void Set(const QString& folder, int delayMs, qint64 bytesUntilFull = -1) {
    detail::Plan& plan = detail::Current();
    plan.set = false;
    const QByteArray path = QDir(folder).canonicalPath().toLocal8Bit() + '/';
    std::snprintf(plan.folder, sizeof plan.folder, "%s", path.constData());
    plan.delayMs = delayMs;
    plan.bytesUntilFull = bytesUntilFull;
    plan.planter = pthread_self();
    plan.bytes = 0;
    plan.onPlanter = 0;
    plan.elsewhere = 0;
    plan.set = true;
}
// Writes go straight to the disk again (a write in its delay still ends it).
inline void Clear() { detail::Current().set = false; }
// The writes into the folder since Set: those on the thread that called Set, and the others.
inline int OnPlantingThread() { return detail::Current().onPlanter.load(); }
inline int OnOtherThreads() { return detail::Current().elsewhere.load(); }
// How many writes are in their delay now.
inline int Waiting() { return detail::Current().waiting.load(); }
}  // namespace PlantedWrites

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    using namespace PlantedWrites::detail;
    Plan& plan = Current();
    if (plan.set && fd > 2 && Below(fd, plan.folder)) {
        ++(pthread_equal(pthread_self(), plan.planter) ? plan.onPlanter : plan.elsewhere);
        ++plan.waiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(plan.delayMs));
        --plan.waiting;
        if (plan.bytesUntilFull >= 0 && plan.bytes.fetch_add(qint64(count)) + qint64(count) > plan.bytesUntilFull) {
            errno = ENOSPC;
            return -1;
        }
    }
    return Real()(fd, buffer, count);
}
