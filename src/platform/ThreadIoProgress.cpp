/*
 * Measures work by the growth of the kernel's read and write counters for one thread. The worker
 * records its thread id and a base count, and a reader on another thread then looks up the same
 * counters by that id, so the worker need not report as it goes. Bytes counted by hand are added
 * on top, and the sum becomes a share of the expected total or, once a rest is given, of the span
 * still open.
 */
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
        // Without a line end, the length -1 takes all the text that is left.
        bytes += counts.mid(from, end < 0 ? -1 : end - from).trimmed().toLongLong();
    }
    return bytes;
}

void ThreadIoProgress::Start() {
    const qint64 thread = qint64(::syscall(SYS_gettid));
    const qint64 atStart = std::max<qint64>(0, BytesOf(thread));
    const std::lock_guard lock(m_mutex);
    // Only the expectation outlives a new start, so Expect may come before Start; hand-counted
    // bytes and an earlier rest are cleared.
    m_state = State{.thread = thread, .atStart = atStart, .expected = m_state.expected};
}

void ThreadIoProgress::Expect(qint64 bytes) {
    const std::lock_guard lock(m_mutex);
    m_state.expected = bytes;
}

void ThreadIoProgress::Count(qint64 bytes) {
    const std::lock_guard lock(m_mutex);
    m_state.counted += bytes;
}

void ThreadIoProgress::Stop() {
    const std::lock_guard lock(m_mutex);
    // A second Stop finds no thread and keeps the figure of the first.
    const qint64 now = m_state.thread ? BytesOf(m_state.thread) : -1;
    if (now >= 0) m_state.moved = now - m_state.atStart;
    m_state.thread = 0;
}

void ThreadIoProgress::ExpectRest(qint64 bytes) {
    const std::lock_guard lock(m_mutex);
    const qint64 moved = Moved();
    m_state.restFromPart = PartAt(moved);
    m_state.restFrom = moved;
    // At least 1, because PartAt takes a rest of 0 as none given.
    m_state.rest = std::max<qint64>(1, bytes);
}

double ThreadIoProgress::Part() const {
    const std::lock_guard lock(m_mutex);
    return PartAt(Moved());
}

qint64 ThreadIoProgress::Moved() const {
    qint64 moved = m_state.moved;
    if (m_state.thread) {
        const qint64 now = BytesOf(m_state.thread);
        if (now >= 0) moved = now - m_state.atStart;
    }
    return moved + m_state.counted;
}

double ThreadIoProgress::PartAt(qint64 moved) const {
    if (m_state.rest <= 0)
        return m_state.expected > 0 ? std::clamp(double(moved) / double(m_state.expected), 0.0, 1.0) : 0.0;
    // With 400 of 1000 bytes moved the share is 0.4; after ExpectRest(200), 100 bytes more give
    // 0.4 + 0.6 * 0.5 = 0.7.
    const double restPart = std::clamp(double(moved - m_state.restFrom) / double(m_state.rest), 0.0, 1.0);
    return std::clamp(m_state.restFromPart + (1.0 - m_state.restFromPart) * restPart, 0.0, 1.0);
}
