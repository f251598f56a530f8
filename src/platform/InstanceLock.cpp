#include "platform/InstanceLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace InstanceLock {
namespace {
// An exclusive advisory lock on the lock's folder, held while the lock is tried and a
// stale file is removed. Starts wait for each other only for that short moment.
class FolderGuard {
public:
    explicit FolderGuard(const QString& folder) {
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) return;
        QDeadlineTimer deadline(10000);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                // Without the guard the lock is still tried; only a stale file stays.
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            QThread::msleep(5);
        }
    }
    ~FolderGuard() {
        if (m_fd >= 0) ::close(m_fd);  // closing releases the guard
    }
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// A lock file's holder keeps it open with an advisory lock for as long as it lives, so a
// file whose advisory lock can be had belongs to no live process.
bool RemoveIfUnheld(const QString& lockPath) {
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;  // gone already: try again
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}
}  // namespace

bool TryTake(QLockFile& lock, const QString& lockPath) {
    const FolderGuard guard(QFileInfo(lockPath).absolutePath());
    // The lock lasts for the whole run, however long: it is never stale by age.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) return true;
    if (lock.error() != QLockFile::LockFailedError || !guard.Held()) return false;
    qint64 pid = 0;
    QString host;
    QString application;
    // A readable lock file was already judged by QLockFile: it names a live process of
    // this program. An empty or garbled one names nobody.
    if (lock.getLockInfo(&pid, &host, &application)) return false;
    if (!RemoveIfUnheld(lockPath)) return false;
    return lock.tryLock(0);
}

namespace {
QString ClosingNote(const QString& lockPath) { return lockPath + QStringLiteral(".closing"); }
}  // namespace

bool MarkClosing(const QString& lockPath) {
    QSaveFile note(ClosingNote(lockPath));
    if (!note.open(QIODevice::WriteOnly)) return false;
    note.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    return note.commit();
}

void ClearClosing(const QString& lockPath) { QFile::remove(ClosingNote(lockPath)); }

bool HolderIsClosing(QLockFile& lock, const QString& lockPath) {
    QFile note(ClosingNote(lockPath));
    if (!note.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    const qint64 closing = note.read(32).trimmed().toLongLong(&ok);
    if (!ok || closing <= 0) return false;
    qint64 holder = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&holder, &host, &application) && holder == closing;
}
}  // namespace InstanceLock
