#include "database/EngineFileSync.h"

#include "database/Database.h"

#include <sqlite3.h>

#include <QtConcurrent/QtConcurrentRun>

namespace EngineFileSync {
QFuture<bool> Aside(Database& db) {
    if (!db.Handle()) return QtFuture::makeReadyFuture(false);
    sqlite3_file* file = nullptr;
    // Nothing written through a file: nothing to sync.
    if (sqlite3_file_control(db.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return QtFuture::makeReadyFuture(true);
    return QtConcurrent::run([file] { return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK; });
}
}  // namespace EngineFileSync
