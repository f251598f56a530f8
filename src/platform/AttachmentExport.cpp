#include "platform/AttachmentExport.h"

#include "platform/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AttachmentExport {
namespace {
constexpr qint64 kChunk = 1024 * 1024;

// Creates target for writing only when nothing stands under its name: O_EXCL refuses an
// existing name, a dangling link too, and O_NOFOLLOW keeps a link from being followed.
// The mode is set on the open file, so the process's file mask does not narrow it.
int CreateNew(const QString& target) {
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode_t(kSavedFileMode));
    if (fd < 0) return -1;
    if (::fchmod(fd, mode_t(kSavedFileMode)) != 0) {
        ::close(fd);
        ::unlink(QFile::encodeName(target).constData());
        return -1;
    }
    return fd;
}

bool Copy(QFile& in, QFile& out) {
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty()) return false;  // a read error: atEnd() was false
        if (out.write(chunk) != chunk.size()) return false;
    }
    return in.error() == QFileDevice::NoError && out.flush();
}

bool SaveOne(const QString& file, const QString& target) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;  // also refuses a folder
    const int fd = CreateNew(target);
    if (fd < 0) return false;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        QFile::remove(target);
        return false;
    }
    const bool copied = Copy(in, out);
    out.close();
    if (!copied) QFile::remove(target);
    return copied;
}
}  // namespace

QStringList SaveInto(const QStringList& files, const QString& folder) {
    // Nothing goes into a folder of the program's own (its data files' or a staging folder).
    const bool ownFolder = OwnFiles::Contains(folder);
    QStringList notSaved;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        if (ownFolder || name.isEmpty() || name == u"." || name == u".." || !SaveOne(file, QDir(folder).filePath(name)))
            notSaved << name;
    }
    return notSaved;
}
}  // namespace AttachmentExport
