#include "platform/ThreadIoProgress.h"

#include <QByteArray>

#include <algorithm>
#include <thread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

qint64 ThreadIoProgress::BytesOf(qint64 thread) {
    // A read of the kernel's counters: no disk, a few microseconds.
    const QByteArray path = "/proc/self/task/" + QByteArray::number(thread) + "/io";
    const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1;
    char text[512];
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0) return -1;
    const QByteArray counts(text, length);
    qint64 bytes = 0;
    for (const char* name : {"rchar:", "wchar:"}) {
        const qsizetype at = counts.indexOf(name);
        if (at < 0) return -1;
        const qsizetype from = at + qsizetype(qstrlen(name));
        const qsizetype end = counts.indexOf('\n', from);
        bytes += counts.mid(from, end < 0 ? -1 : end - from).trimmed().toLongLong();
    }
    return bytes;
}

void ThreadIoProgress::Start() {
    const qint64 thread = qint64(::syscall(SYS_gettid));
    m_atStart.store(std::max<qint64>(0, BytesOf(thread)), std::memory_order_relaxed);
    m_moved.store(0, std::memory_order_relaxed);
    m_counted.store(0, std::memory_order_relaxed);
    m_restVersion.fetch_add(1, std::memory_order_relaxed);  // odd: being written
    std::atomic_thread_fence(std::memory_order_release);
    m_rest.store(0, std::memory_order_relaxed);
    m_restVersion.fetch_add(1, std::memory_order_release);
    m_thread.store(thread, std::memory_order_release);
}

void ThreadIoProgress::Stop() {
    const qint64 thread = m_thread.exchange(0, std::memory_order_acq_rel);
    const qint64 now = thread ? BytesOf(thread) : -1;
    if (now >= 0) m_moved.store(now - m_atStart.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void ThreadIoProgress::ExpectRest(qint64 bytes) {
    const qint64 moved = Moved();
    const double part = Part();
    m_restVersion.fetch_add(1, std::memory_order_relaxed);  // odd: being written
    std::atomic_thread_fence(std::memory_order_release);
    m_rest.store(std::max<qint64>(1, bytes), std::memory_order_relaxed);
    m_restFrom.store(moved, std::memory_order_relaxed);
    m_restFromPart.store(part, std::memory_order_relaxed);
    m_restVersion.fetch_add(1, std::memory_order_release);
}

qint64 ThreadIoProgress::Moved() const {
    qint64 moved = m_moved.load(std::memory_order_relaxed);
    if (const qint64 thread = m_thread.load(std::memory_order_acquire)) {
        const qint64 now = BytesOf(thread);
        if (now >= 0) moved = now - m_atStart.load(std::memory_order_relaxed);
    }
    return moved + m_counted.load(std::memory_order_relaxed);
}

double ThreadIoProgress::ExpectedPart(qint64 moved) const {
    const qint64 expected = m_expected.load(std::memory_order_relaxed);
    if (expected <= 0) return 0.0;
    return std::clamp(double(moved) / double(expected), 0.0, 1.0);
}

double ThreadIoProgress::Part() const {
    const qint64 moved = Moved();
    qint64 rest = 0, from = 0;
    double fromPart = 0.0;
    // The worker says the rest rarely and quickly: a reader that met it writing reads again.
    for (;;) {
        const unsigned version = m_restVersion.load(std::memory_order_acquire);
        if (version & 1u) {
            std::this_thread::yield();
            continue;
        }
        rest = m_rest.load(std::memory_order_relaxed);
        from = m_restFrom.load(std::memory_order_relaxed);
        fromPart = m_restFromPart.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_restVersion.load(std::memory_order_relaxed) == version) break;
    }
    if (rest <= 0) return ExpectedPart(moved);
    const double restPart = std::clamp(double(moved - from) / double(rest), 0.0, 1.0);
    return std::clamp(fromPart + (1.0 - fromPart) * restPart, 0.0, 1.0);
}
