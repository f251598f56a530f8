#include "platform/ThreadIoProgress.h"

#include <QByteArray>

#include <algorithm>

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
    m_thread.store(thread, std::memory_order_release);
}

void ThreadIoProgress::Stop() {
    const qint64 thread = m_thread.exchange(0, std::memory_order_acq_rel);
    const qint64 now = thread ? BytesOf(thread) : -1;
    if (now >= 0) m_moved.store(now - m_atStart.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

double ThreadIoProgress::Part() const {
    const qint64 expected = m_expected.load(std::memory_order_relaxed);
    if (expected <= 0) return 0.0;
    qint64 moved = m_moved.load(std::memory_order_relaxed);
    if (const qint64 thread = m_thread.load(std::memory_order_acquire)) {
        const qint64 now = BytesOf(thread);
        if (now >= 0) moved = now - m_atStart.load(std::memory_order_relaxed);
    }
    return std::clamp(double(moved) / double(expected), 0.0, 1.0);
}
