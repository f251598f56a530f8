#include "database/JournalPlayback.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

#include <cstring>

namespace JournalPlayback {
namespace {
struct Playbacks {
    QMutex mutex;
    QHash<QString, int> byJournal;
};

Playbacks& Counted() {
    static Playbacks playbacks;
    return playbacks;
}

QString Key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Called by the engine on any thread, for every line of its log; only the playback counts.
void OnEngineLog(void*, int code, const char* message) {
    if (code != SQLITE_NOTICE_RECOVER_ROLLBACK || !message) return;
    // "recovered <n> pages from <journal path>"
    static constexpr const char kFrom[] = " pages from ";
    const char* from = std::strstr(message, kFrom);
    if (!from) return;
    const QString journal = Key(QString::fromUtf8(from + sizeof(kFrom) - 1));
    Playbacks& playbacks = Counted();
    QMutexLocker lock(&playbacks.mutex);
    ++playbacks.byJournal[journal];
}
}  // namespace

bool Listen() {
    // Refused (and nothing changed) once the engine has started.
    return sqlite3_config(SQLITE_CONFIG_LOG, &OnEngineLog, nullptr) == SQLITE_OK;
}

int PlaybacksOf(const QString& journalPath) {
    const QString journal = Key(journalPath);
    Playbacks& playbacks = Counted();
    QMutexLocker lock(&playbacks.mutex);
    return playbacks.byJournal.value(journal);
}
}  // namespace JournalPlayback
