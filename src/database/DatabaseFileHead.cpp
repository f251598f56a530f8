#include "database/DatabaseFileHead.h"

#include <sqlite3.h>

#include <QFile>

#include <algorithm>
#include <climits>
#include <cstring>

namespace DatabaseFileHead {
namespace {
sqlite3_file* EngineFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return nullptr;
    return file && file->pMethods ? file : nullptr;
}
}  // namespace

QByteArray Read(sqlite3* db, int size) {
    sqlite3_file* file = EngineFile(db);
    if (!file || size <= 0) return {};
    QByteArray head(size, Qt::Uninitialized);
    // A short read (fewer bytes in the file) is an error of its own kind: no head.
    if (file->pMethods->xRead(file, head.data(), size, 0) != SQLITE_OK) return {};
    return head;
}

QByteArray Read(const QString& path, int size, QString* error) {
    sqlite3* db = nullptr;
    // Opening reads nothing: the engine looks at the file's contents, a journal beside it
    // and its locks only with a first statement, which never comes here.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QByteArray head;
    if (rc == SQLITE_OK) {
        head = Read(db, size);
    } else if (error) {
        const int code = db ? sqlite3_system_errno(db) : 0;
        *error = code != 0 ? QString::fromLocal8Bit(std::strerror(code))
                           : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    sqlite3_close(db);
    return head;
}

bool ReadAll(sqlite3* db, QByteArray* bytes) {
    sqlite3_file* file = EngineFile(db);
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 0 || size > sqlite3_int64(INT_MAX))
        return false;
    QByteArray all(qsizetype(size), Qt::Uninitialized);
    constexpr int kPiece = 1 << 20;
    for (sqlite3_int64 at = 0; at < size;) {
        const int piece = int(std::min<sqlite3_int64>(kPiece, size - at));
        if (file->pMethods->xRead(file, all.data() + at, piece, at) != SQLITE_OK) return false;
        at += piece;
    }
    *bytes = std::move(all);
    return true;
}
}  // namespace DatabaseFileHead
