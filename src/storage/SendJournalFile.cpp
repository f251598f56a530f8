#include "storage/SendJournalFile.h"

#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/SendJournalCheckpoints.h"

#include <QFile>

namespace SendJournalFile {
QString Path() { return Paths::Databases() + QStringLiteral("/SendJournal.db"); }

void Close() {
    // A checkpoint of a worker still has the file open; the close's own copying of the log
    // is a worker's too.
    SendJournalCheckpoints::CopyBeforeClose(App().DBSendJournal);
    App().DBSendJournal.Close();
}

bool Discard() {
    Close();
    bool ok = true;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString path = Path() + suffix;
        if (QFile::exists(path) && !QFile::remove(path)) ok = false;
    }
    return ok;
}
}  // namespace SendJournalFile
