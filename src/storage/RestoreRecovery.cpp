#include "storage/RestoreRecovery.h"

#include "platform/FileSync.h"
#include "storage/DatabaseRestore.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "storage/RestoreJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace RestoreRecovery {
namespace {
// Without a journal no live file was touched: copies still waiting are leftovers of a
// restore cut off while it made them. A live file missing beside its aside name was
// moved there by a restore that kept no journal; that file is the only copy of it.
QStringList RemoveLeftovers() {
    QStringList found;
    for (const QString& fileName : DatabaseRestore::FileOrder()) {
        const QString copy = RestoreJournal::CopyPath(fileName);
        if (QFileInfo::exists(copy)) found << QFileInfo(copy).fileName();
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
        const QString live = DatabaseSchema::FilePath(fileName);
        const QString aside = RestoreJournal::AsidePath(fileName);
        if (!QFileInfo::exists(live) && QFileInfo::exists(aside) && FileSync::RenameDurably(aside, live))
            found << QFileInfo(aside).fileName();
    }
    return found;
}
}  // namespace

Outcome RecoverAtStartup() {
    // A journal cut off while it was written never took its name, so no file was moved
    // on its strength: the journal under its name (or none) tells what happened.
    const bool unfinishedJournal = FileSync::DiscardUnfinishedWrite(RestoreJournal::Path());
    RestoreJournal::Contents journal;
    if (!RestoreJournal::Read(&journal)) {
        if (QFileInfo::exists(RestoreJournal::Path())) {
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("Database restore: the journal of an interrupted restore (%1) cannot be read; "
                                        "the database files are left as they are.")
                             .arg(QFileInfo(RestoreJournal::Path()).fileName()));
            return Outcome::Failed;
        }
        QStringList leftovers = RemoveLeftovers();
        if (unfinishedJournal) leftovers << QFileInfo(RestoreJournal::Path()).fileName() + QStringLiteral(".new");
        if (leftovers.isEmpty()) return Outcome::NothingToDo;
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("Database restore: an interrupted restore was rolled back at start-up; no database "
                                    "file had been replaced (%1 put right).")
                         .arg(leftovers.join(QStringLiteral(", "))));
        return Outcome::RolledBack;
    }

    const bool forward = journal.direction == RestoreJournal::Direction::Forward &&
                         RestoreJournal::CompletionBlocker(journal).isEmpty();
    const QString failure = forward ? RestoreJournal::Complete(journal) : RestoreJournal::RollBack(journal);
    if (!failure.isEmpty()) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("Database restore: the interrupted restore of backup %1 could not be %2 at "
                                    "start-up: %3. The files are left as they are and the next start tries again.")
                         .arg(journal.generation)
                         .arg(forward ? QStringLiteral("completed") : QStringLiteral("rolled back"), failure));
        return Outcome::Failed;
    }
    if (forward) {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("Database restore: the interrupted restore of backup %1 was completed at start-up; "
                                    "all seven database files are the backup's.")
                         .arg(journal.generation));
        return Outcome::Completed;
    }
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("Database restore: the interrupted restore of backup %1 was rolled back at start-up; "
                                "all seven database files are the ones from before the restore.")
                     .arg(journal.generation));
    return Outcome::RolledBack;
}
}  // namespace RestoreRecovery
