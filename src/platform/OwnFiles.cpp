#include "platform/OwnFiles.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace OwnFiles {
namespace {
namespace fs = std::filesystem;

// As many links in a row as the system follows before it gives up (ELOOP).
constexpr int kLinkLimit = 40;

fs::path FsPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// A file or folder on the disk, whatever name it was reached by.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

// The name a write to path reaches: a link in the last name is followed to what it names,
// also where nothing stands there yet (a write through the link would make it there).
fs::path FollowLastName(fs::path path) {
    for (int i = 0; i < kLinkLimit; ++i) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || !fs::is_symlink(status)) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The path with every link and ".." of its existing part resolved as the file system does,
// the rest (names that do not exist yet) put after it; without a closing "/".
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) resolved = path.lexically_normal();
    if (resolved.has_relative_path() && resolved.filename().empty()) resolved = resolved.parent_path();
    return resolved;
}

// Whether path names folder or something in it, name by name.
bool NamedBelow(const fs::path& path, const fs::path& folder) {
    auto part = path.begin();
    for (const fs::path& name : folder) {
        if (part == path.end() || *part != name) return false;
        ++part;
    }
    return true;
}

// Whether one of the folders on the way to path (path itself included) is folder on the
// disk: on a file system that ignores letter case, a name typed in other letters is the same.
bool OnTheWayIs(const fs::path& path, const Identity& folder) {
    for (fs::path step = path;; step = step.parent_path()) {
        if (IdentityOf(step) == folder) return true;
        if (step == step.parent_path()) return false;
    }
}

// Whether path is a file with more than one name, one of which lies in folder.
bool OtherNameIn(const fs::path& path, const fs::path& folder) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink < 2) return false;
    const Identity file{status.st_dev, status.st_ino};
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        struct stat seen {};
        if (::lstat(entry->path().c_str(), &seen) == 0 && S_ISREG(seen.st_mode) &&
            Identity{seen.st_dev, seen.st_ino} == file)
            return true;
    }
    return false;
}
}  // namespace

bool Contains(const QString& path) {
    if (path.isEmpty()) return false;
    fs::path given = FsPath(path);
    if (given.is_relative()) given = FsPath(QDir::currentPath()) / given;
    const fs::path target = Resolved(FollowLastName(given));
    for (const QString& own : {Paths::System(), Paths::Workspace()}) {
        const fs::path folder = Resolved(FsPath(own));
        if (NamedBelow(target, folder)) return true;
        // A folder not made yet holds nothing of the program's.
        if (const std::optional<Identity> made = IdentityOf(folder);
            made && (OnTheWayIs(target, *made) || OtherNameIn(target, folder)))
            return true;
    }
    return false;
}

QString RefusalText(const QString& path) {
    return QDir::toNativeSeparators(path) + QStringLiteral(" lies among the software's own files; nothing was written.");
}
}  // namespace OwnFiles
