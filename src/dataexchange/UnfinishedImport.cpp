/*
 * Keeps a small JSON note on disk while an import writes, and uses it at the next start to tell
 * how a cut-off import ended. Record must come before the import's first write and Forget after
 * its commit or rollback, so a note found by SettleAtStartup means that neither was reached. The
 * verdict comes from the database: the note supplies a start time and a count, and the rows
 * stamped with that time are counted against it.
 */
#include "dataexchange/UnfinishedImport.h"

#include "database/Database.h"
#include "platform/Paths.h"
#include "storage/MyLog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace UnfinishedImport {
namespace {
const QString kFile = QStringLiteral("file");
const QString kStartTime = QStringLiteral("startTime");
const QString kProfiles = QStringLiteral("profiles");
}  // namespace

QString FilePath() { return Paths::Databases() + QStringLiteral("/ImportUnderway.json"); }

// QSaveFile writes to a temporary file that commit() renames into place, so a failure leaves an
// earlier note as it was. startTime must be the exact text stored in UpdateDate, since the later
// query compares for equality.
bool Record(const QString& file, const QString& startTime, qint64 profiles) {
    const QJsonObject note{{kFile, QFileInfo(file).fileName()}, {kStartTime, startTime}, {kProfiles, profiles}};
    QSaveFile out(FilePath());
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(QJsonDocument(note).toJson(QJsonDocument::Compact));
    return out.commit();
}

void Forget() { QFile::remove(FilePath()); }

Outcome SettleAtStartup(Database& profiles) {
    QFile in(FilePath());
    if (!in.exists()) return Outcome::None;
    const QJsonObject note = in.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(in.readAll()).object() : QJsonObject();
    // Closed before Forget, because Windows does not remove a file that is still open.
    in.close();
    const QString file = note.value(kFile).toString();
    const QString startTime = note.value(kStartTime).toString();
    // A missing or non-integer count becomes -1 and so fails the check below, as 0 does.
    const qint64 expected = note.value(kProfiles).toInteger(-1);
    if (startTime.isEmpty() || expected < 1) {
        // A note cut off while it was written: its import had not begun to write.
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("An import was cut off before it wrote any profile; the profiles are as they were before it."));
        Forget();
        return Outcome::RolledBack;
    }
    // Tells a failed query from a true count of 0, which would mean a rollback.
    bool ok = false;
    const qint64 stamped = profiles.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles WHERE UpdateDate = ?"),
                                                {startTime}, &ok)
                               .toLongLong();
    // Without an answer the note stays for the next start.
    if (!ok) return Outcome::None;
    Forget();
    // With 40 noted, 40 stamped rows mean the commit happened, 0 that it did not.
    if (stamped >= expected) {
        MyLog::Write(QStringLiteral("Info"),
                     QStringLiteral("The import of the file \"%1\" started at %2 was cut off after it had been completed; "
                                    "all its %3 new and changed profiles are stored.")
                         .arg(file, startTime)
                         .arg(expected));
        return Outcome::Completed;
    }
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("The import of the file \"%1\" started at %2 was cut off before it had been completed; "
                                "none of its %3 new and changed profiles was stored, the profiles are as they were before it.")
                     .arg(file, startTime)
                     .arg(expected));
    return Outcome::RolledBack;
}
}  // namespace UnfinishedImport
