#include "platform/OwnFiles.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <vector>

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

// What a write to path reaches on the disk and every folder it goes through on the way,
// path first: each of them that exists.
std::vector<Identity> OnTheWay(const fs::path& path) {
    std::vector<Identity> way;
    for (fs::path step = path;; step = step.parent_path()) {
        if (const std::optional<Identity> made = IdentityOf(step)) way.push_back(*made);
        if (step == step.parent_path()) return way;
    }
}

// Whether folder itself, or a folder or file anywhere in it, is one of those on the disk,
// whatever name leads there: a hard link, the folder or one within it mounted at a second
// place, a name in other letters on a file system that ignores letter case. A link within
// folder is not followed: what it names lies elsewhere.
bool HoldsOneOf(const fs::path& folder, const std::vector<Identity>& way) {
    const auto among = [&way](const struct stat& status) {
        return std::find(way.begin(), way.end(), Identity{status.st_dev, status.st_ino}) != way.end();
    };
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return false;  // not made yet: it holds nothing
    if (among(status)) return true;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        struct stat seen {};
        if (::lstat(entry->path().c_str(), &seen) == 0 && !S_ISLNK(seen.st_mode) && among(seen)) return true;
    }
    return false;
}
}  // namespace

bool Contains(const QString& path) {
    if (path.isEmpty()) return false;
    fs::path given = FsPath(path);
    if (given.is_relative()) given = FsPath(QDir::currentPath()) / given;
    const fs::path target = Resolved(FollowLastName(given));
    const std::vector<Identity> way = OnTheWay(target);
    for (const QString& own : {Paths::System(), Paths::Workspace()}) {
        const fs::path folder = Resolved(FsPath(own));
        // By its name, or else on the disk: the target and its folders against what the folder holds.
        if (NamedBelow(target, folder) || HoldsOneOf(folder, way)) return true;
    }
    return false;
}

QString RefusalText(const QString& path) {
    return QDir::toNativeSeparators(path) + QStringLiteral(" lies among the software's own files; nothing was written.");
}
}  // namespace OwnFiles
