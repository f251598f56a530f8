#pragma once
// What another process sees of the engine's locks on a database file: whether this process
// holds one (asked from a child process, since a process never finds its own locks in its
// way). A program that opens and closes a descriptor of a file beside the engine drops every
// lock it holds on the file, and a second reader may then read, or a writer change, what an
// open transaction is writing.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace LockProbe {
// The engine's lock bytes: the pending byte, the reserved byte and the shared range.
constexpr off_t kLockStart = 0x40000000;
constexpr off_t kLockBytes = 512;

inline bool HeldSeenFromOutside(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Only calls that are safe in the child of a process with threads.
        const int fd = ::open(name.constData(), O_RDONLY);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kLockStart;
        lock.l_len = kLockBytes;
        const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace LockProbe
