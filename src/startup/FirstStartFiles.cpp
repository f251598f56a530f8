#include "startup/FirstStartFiles.h"

#include "platform/BuiltinKey.h"
#include "database/DerivedKeys.h"
#include "platform/Paths.h"
#include "storage/DatabaseSchema.h"


#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

namespace FirstStartFiles {
namespace {
struct Aside {
    QByteArray key;
    QHash<QString, QFuture<DatabaseBuild>> builds;  // by path
};

Aside& Builds() {
    static Aside aside;
    return aside;
}

// The file built and the salt chosen for it go; nothing of it stays behind.
void Discard(const QString& path, QFuture<DatabaseBuild> build) {
    build.waitForFinished();
    const QString temporary = DatabaseBuildPath(path);
    QFile::remove(temporary);
    QFile::remove(temporary + QStringLiteral("-journal"));
    DerivedKeys::TakeNewFileSalt(path);
}
}  // namespace

void BuildAside() {
    Aside& aside = Builds();
    if (!aside.builds.isEmpty() || !QFileInfo(Paths::Databases()).isDir()) return;
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (QFileInfo::exists(DatabaseSchema::FilePath(file.fileName))) return;
    aside.key = BuiltinKey();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        // The salt stays chosen for the file until it is in place, so that a derivation
        // ahead asked for meanwhile finds the same key.
        const QByteArray salt = DerivedKeys::NewFileSalt(path);
        aside.builds.insert(path, QtConcurrent::run([fileName = file.fileName, path, key = aside.key, salt] {
            DerivedKey derived = DerivedKeys::For(key, salt);
            if (!derived.IsValid()) return DatabaseBuild{};
            DatabaseBuild build = BuildDatabase(fileName, path, derived);
            derived.Wipe();
            return build;
        }));
    }
}

std::optional<DatabaseBuild> Take(const QString& path, const QByteArray& key) {
    Aside& aside = Builds();
    const auto found = aside.builds.constFind(path);
    if (found == aside.builds.constEnd()) return std::nullopt;
    QFuture<DatabaseBuild> build = found.value();
    aside.builds.erase(found);
    if (key != aside.key) {
        Discard(path, build);
        return std::nullopt;
    }
    const DatabaseBuild result = build.result();
    // Whatever came of it, the salt was the file's: a file made there later gets another.
    DerivedKeys::TakeNewFileSalt(path);
    // A build that could not even start (no key) is made again the ordinary way.
    if (!result.built && result.code == 0) return std::nullopt;
    return result;
}

bool UnderWay() {
    for (const QFuture<DatabaseBuild>& build : std::as_const(Builds().builds))
        if (!build.isFinished()) return true;
    return false;
}

void DropRest() {
    Aside& aside = Builds();
    for (auto it = aside.builds.cbegin(); it != aside.builds.cend(); ++it) Discard(it.key(), it.value());
    aside.builds.clear();
    DerivedKeys::Wipe(aside.key);
}
}  // namespace FirstStartFiles
