#include "storage/DatabaseRestore.h"

#include "platform/FileSync.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/SendJournalFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
QString LivePath(const QString& fileName) { return DatabaseSchema::FilePath(fileName); }
// The checked copy waits here, beside its live file, so that putting it in place is a
// rename within one folder.
QString CopyPath(const QString& fileName) { return LivePath(fileName) + QStringLiteral(".restore-new"); }
// The live file while the copies are put in place.
QString AsidePath(const QString& fileName) { return LivePath(fileName) + QStringLiteral(".restore-old"); }

Database& ConnectionOf(const QString& fileName) {
    return DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
}

QString EngineReason(const Database& db) {
    return QStringLiteral("%1: %2").arg(db.ErrorCode()).arg(db.ErrorMessage());
}

void RemoveCopies() {
    for (const QString& fileName : DatabaseRestore::FileOrder())
        for (const QString& path : {CopyPath(fileName), CopyPath(fileName) + QStringLiteral("-journal")})
            QFile::remove(path);
}

// Why the copy cannot serve as the live file under the key; empty when it can.
QString CheckCopy(const QString& fileName, const QString& path, const QByteArray& key) {
    Database db;
    if (!db.Open(path, key))
        return QStringLiteral("it does not open with the current key (%1)").arg(EngineReason(db));
    bool ok = false;
    const QString verdict = db.SelectValue(QStringLiteral("PRAGMA quick_check"), {}, &ok).toString();
    if (!ok) return QStringLiteral("it cannot be checked (%1)").arg(EngineReason(db));
    if (verdict != u"ok")
        return QStringLiteral("its check failed (%1)").arg(verdict.simplified());
    return DatabaseKeyCheck::CheckOpenDatabase(db, DatabaseSchema::Find(fileName)->tables);
}

// How far the swap got with one file.
enum class Step { Untouched, MovedAside, Placed };

struct SwapFile {
    QString fileName;
    bool hadLive = false;
    bool wasOpen = false;
    Step step = Step::Untouched;
};

// Puts the old file back in place of the copy; false when a rename failed (the old
// file then still lies under its aside name, nothing is deleted).
bool PutBack(const SwapFile& file) {
    const QString live = LivePath(file.fileName);
    switch (file.step) {
    case Step::Untouched: return true;
    case Step::MovedAside: return FileSync::RenameDurably(AsidePath(file.fileName), live);
    case Step::Placed:
        if (file.hadLive) return FileSync::RenameDurably(AsidePath(file.fileName), live);
        return FileSync::RemoveDurably(live);
    }
    return false;
}
}  // namespace

namespace DatabaseRestore {
const QStringList& FileOrder() {
    static const QStringList order = {
        QStringLiteral("UserProfiles.db"),     QStringLiteral("MailingLists.db"), QStringLiteral("MailArchive.db"),
        QStringLiteral("MailingLanguages.db"), QStringLiteral("MailingTemplates.db"), QStringLiteral("Scheduler.db"),
        QStringLiteral("Security.db")};
    return order;
}

QString MissingFile(int generation) {
    for (const QString& fileName : FileOrder())
        if (!QFileInfo(BackupFilePath(fileName, generation)).isFile()) return fileName;
    return {};
}

Result Restore(int generation, const QByteArray& key) {
    Result result;
    if (const QString missing = MissingFile(generation); !missing.isEmpty()) {
        result.reason = QStringLiteral("%1.backup%2 is missing").arg(missing).arg(generation);
        return result;
    }

    // 1. Every copy made and proved before any live file is touched.
    RemoveCopies();
    for (const QString& fileName : FileOrder()) {
        const QString backup = BackupFilePath(fileName, generation);
        const QString copy = CopyPath(fileName);
        QString reason;
        if (!QFile::copy(backup, copy) || !FileSync::SyncFile(copy))
            reason = QStringLiteral("it could not be copied to %1").arg(QFileInfo(copy).fileName());
        else
            reason = CheckCopy(fileName, copy, key);
        if (!reason.isEmpty()) {
            RemoveCopies();
            result.reason = QStringLiteral("%1.backup%2: %3").arg(fileName).arg(generation).arg(reason);
            return result;
        }
    }

    // 2. The swap, with the connections closed.
    QList<SwapFile> files;
    for (const QString& fileName : FileOrder()) {
        SwapFile file;
        file.fileName = fileName;
        file.wasOpen = ConnectionOf(fileName).IsOpen();
        files << file;
    }
    for (SwapFile& file : files) ConnectionOf(file.fileName).Close();

    QString failure;
    for (SwapFile& file : files) {
        const QString live = LivePath(file.fileName);
        file.hadLive = QFileInfo::exists(live);
        if (file.hadLive) {
            // What lies under the aside name may be the only copy of a file that an
            // interrupted restore moved there: it is never overwritten.
            if (QFileInfo::exists(AsidePath(file.fileName))) {
                failure = QStringLiteral("%1 could not be moved aside: %2 exists already")
                              .arg(file.fileName, QFileInfo(AsidePath(file.fileName)).fileName());
                break;
            }
            if (!FileSync::RenameDurably(live, AsidePath(file.fileName))) {
                failure = QStringLiteral("%1 could not be moved aside").arg(file.fileName);
                break;
            }
            file.step = Step::MovedAside;
        }
        if (!FileSync::RenameDurably(CopyPath(file.fileName), live)) {
            failure = QStringLiteral("the copy of %1 could not be put in place").arg(file.fileName);
            break;
        }
        file.step = Step::Placed;
    }

    if (!failure.isEmpty()) {
        // Back to the old files, newest step first, and the connections as they were.
        for (auto it = files.rbegin(); it != files.rend(); ++it)
            if (!PutBack(*it))
                failure += QStringLiteral("; %1 could not be put back (it is kept as %2)")
                               .arg(it->fileName, QFileInfo(AsidePath(it->fileName)).fileName());
        RemoveCopies();
        for (const SwapFile& file : files) {
            Database& db = ConnectionOf(file.fileName);
            if (file.wasOpen && !db.Connect())
                failure += QStringLiteral("; %1 could not be opened again (%2)").arg(file.fileName, EngineReason(db));
        }
        result.kind = Result::Kind::SwapFailed;
        result.reason = failure;
        return result;
    }

    // 3. Done: the old files go, and the journal of sends, which described them.
    for (const SwapFile& file : files)
        if (file.hadLive) FileSync::RemoveDurably(AsidePath(file.fileName));
    SendJournalFile::Discard();
    result.kind = Result::Kind::Restored;
    return result;
}
}  // namespace DatabaseRestore
