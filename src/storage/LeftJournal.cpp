/*
 * Deals with a "-journal" file at two moments: SetAsideBefore runs before a new file takes a name,
 * SettleAfterOpen once an existing database is open. The first renames the journal without opening
 * it; the second has the engine replace it through a write that changes no value.
 */
#include "storage/LeftJournal.h"

#include "platform/FileSync.h"
#include "database/Database.h"
#include "storage/MyLog.h"

#include <QDateTime>
#include <QFileInfo>

namespace LeftJournal {
QString JournalOf(const QString& path) { return path + QStringLiteral("-journal"); }

bool SettleAfterOpen(Database& db) {
    const QString journal = JournalOf(db.DatabaseFile());
    if (!QFileInfo::exists(journal)) return true;
    bool read = false;
    // The version must be known before the write: writing back the 0 of a failed read would lose
    // the stored number.
    const QVariant version = db.SelectValue(QStringLiteral("PRAGMA user_version"), {}, &read);
    if (!read || !db.Begin()) return false;
    if (!db.Exec(QStringLiteral("PRAGMA user_version = %1").arg(version.toLongLong())) || !db.Commit()) {
        db.Rollback();
        return false;
    }
    return !QFileInfo::exists(journal);
}

bool SetAsideBefore(const QString& path, const QString& caller) {
    const QString journal = JournalOf(path);
    const QFileInfo found(journal);
    // exists() follows links and is false for a dangling one, so the link itself is tested too.
    if (!found.exists() && !found.isSymLink()) return true;
    const QString stem = journal + QStringLiteral(".orphaned-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    // The stem is only exact to the second, so a taken name gets "-2", then "-3", and an earlier
    // journal set aside is not overwritten.
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + u'-' + QString::number(n);
    const QString name = found.fileName();
    // Durably: a new file found beside the old journal after a power cut would meet it again.
    if (!FileSync::RenameDurably(journal, aside)) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("%1: the journal %2 left beside the file could not be set aside; the file is "
                                    "not made.")
                         .arg(caller, name));
        return false;
    }
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("%1: the journal %2 belonged to a file that is gone; it was set aside as %3, so that it "
                                "is not played back onto the new file.")
                     .arg(caller, name, QFileInfo(aside).fileName()));
    return true;
}
}  // namespace LeftJournal
