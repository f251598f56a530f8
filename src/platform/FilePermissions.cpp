/*
 * Narrows access in two ways: a process-wide mask for whatever is created later, and chmod for
 * what already stands on the disk, where the tree walk hands each entry to the single-path
 * function and counts the failures.
 */
#include "platform/FilePermissions.h"

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace FilePermissions {
namespace {
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
}  // namespace

void RestrictNewFiles() { ::umask(077); }

bool MakeOwnerOnly(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) return false;
    mode_t wanted = 0;
    if (S_ISDIR(status.st_mode))
        wanted = kFolderMode;
    else if (S_ISREG(status.st_mode))
        wanted = kFileMode;
    else
        return true;  // links and special files keep their modes
    // The mask drops the file type but keeps the set-id and sticky bits: 0100644 gives 0644, which
    // differs from 0600, so chmod runs.
    if ((status.st_mode & 07777) == wanted) return true;
    return ::chmod(name.constData(), wanted) == 0;
}

int MakeTreeOwnerOnly(const QString& root) {
    // The iterator yields only what lies below root, so root is set on its own.
    int failures = MakeOwnerOnly(root) ? 0 : 1;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!MakeOwnerOnly(it.next())) ++failures;
    }
    return failures;
}
}  // namespace FilePermissions
