/*
 * Replaces, renames and removes files so that the result outlasts a power loss. New contents go
 * through a neighbouring file ending in ".new", which is flushed before it takes the target's
 * name. The folder is flushed last, because the name itself is stored there. Writing and
 * discarding build the temporary name with the same helper, so a leftover can be found again.
 */
#include "platform/FileSync.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace FileSync {
namespace {
bool SyncDescriptorOf(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool fine = SyncDescriptor(fd);
    ::close(fd);
    return fine;
}
}  // namespace

bool SyncDescriptor(int fd) { return fd >= 0 && ::fsync(fd) == 0; }

bool SyncFile(const QString& path) { return SyncDescriptorOf(path, O_RDONLY); }

bool SyncFolder(const QString& path) { return SyncDescriptorOf(path, O_RDONLY | O_DIRECTORY); }

namespace {
QString UnfinishedPath(const QString& path) { return path + QStringLiteral(".new"); }
}  // namespace

bool WriteFileDurably(const QString& path, const QByteArray& contents) {
    const QString temporary = UnfinishedPath(path);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // QFile keeps a buffer of its own, and fsync reaches only what flush() has already handed to
    // the system.
    if (file.write(contents) != contents.size() || !file.flush()) {
        file.close();
        QFile::remove(temporary);
        return false;
    }
    const bool synced = SyncDescriptor(file.handle());
    file.close();
    if (!synced) {
        QFile::remove(temporary);
        return false;
    }
    return RenameDurably(temporary, path);
}

bool DiscardUnfinishedWrite(const QString& path) {
    const QString temporary = UnfinishedPath(path);
    if (!QFileInfo::exists(temporary)) return false;
    RemoveDurably(temporary);
    return true;
}

bool RenameDurably(const QString& from, const QString& to) {
    // rename(2) replaces the target in one atomic step, unlike QFile::rename.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    // False can also mean that the new name is in place and only the folder's flush failed.
    return SyncFolder(QFileInfo(to).absolutePath());
}

bool RemoveDurably(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) return errno == ENOENT;
    return SyncFolder(QFileInfo(path).absolutePath());
}
bool RemoveInPieces(const QString& path, qint64 chunkBytes) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return false;
    // A link counts as size 0, so the link itself is unlinked and the file it names is never cut.
    const qint64 size = info.isSymLink() ? 0 : info.size();
    // With the default of 32 MiB, a 70 MiB file shrinks to 38, then to 6, with true both times;
    // the third call unlinks it and returns false. A failed cut goes straight to the unlink.
    if (size > chunkBytes && ::truncate(QFile::encodeName(path).constData(), size - chunkBytes) == 0) return true;
    ::unlink(QFile::encodeName(path).constData());
    return false;
}
}  // namespace FileSync
