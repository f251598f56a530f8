#include "storage/DatabaseRestore.h"

#include "platform/DerivedKeys.h"

#include "platform/FileSync.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/RestoreJournal.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
QString LivePath(const QString& fileName) { return DatabaseSchema::FilePath(fileName); }

Database& ConnectionOf(const QString& fileName) {
    return DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
}

QString EngineReason(const Database& db) {
    return QStringLiteral("%1: %2").arg(db.ErrorCode()).arg(db.ErrorMessage());
}

void RemoveCopies() {
    for (const QString& fileName : DatabaseRestore::FileOrder())
        for (const QString& path :
             {RestoreJournal::CopyPath(fileName), RestoreJournal::CopyPath(fileName) + QStringLiteral("-journal")})
            QFile::remove(path);
}

// Copies a file straight under the copy's name: a restore cut off meanwhile leaves it
// there, where the next start looks for leftovers (a copy through a temporary name of
// its own would leave that name behind).
bool CopyInto(const QString& from, const QString& to) {
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0) return false;
        if (read == 0) break;
        if (target.write(buffer.constData(), read) != read) return false;
    }
    return target.flush();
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
    // The copies of a restore that the last start could not end belong to its journal.
    if (QFileInfo::exists(RestoreJournal::Path())) {
        result.kind = Result::Kind::SwapFailed;
        result.reason = QStringLiteral("an earlier restore is not finished (%1 exists)")
                            .arg(QFileInfo(RestoreJournal::Path()).fileName());
        return result;
    }

    // 1. Every copy made and proved before any live file is touched. The copies' keys
    // are derived side by side meanwhile (a copy made since the last password change
    // has its file's salt and key, which are known already).
    QList<DerivedKeys::Request> keys;
    for (const QString& fileName : FileOrder()) keys << DerivedKeys::Request{key, BackupFilePath(fileName, generation), {}};
    DerivedKeys::DeriveAhead(keys);
    RemoveCopies();
    for (const QString& fileName : FileOrder()) {
        const QString backup = BackupFilePath(fileName, generation);
        const QString copy = RestoreJournal::CopyPath(fileName);
        QString reason;
        if (!CopyInto(backup, copy) || !FileSync::SyncFile(copy))
            reason = QStringLiteral("it could not be copied to %1").arg(QFileInfo(copy).fileName());
        else
            reason = CheckCopy(fileName, copy, key);
        RestoreJournal::StepDone();
        if (!reason.isEmpty()) {
            RemoveCopies();
            result.reason = QStringLiteral("%1.backup%2: %3").arg(fileName).arg(generation).arg(reason);
            return result;
        }
    }

    // 2. What lies under an aside name may be the only copy of a file that an earlier
    // restore moved there: it is never overwritten, so such a file stops the restore
    // before anything is touched.
    for (const QString& fileName : FileOrder()) {
        if (QFileInfo::exists(RestoreJournal::AsidePath(fileName))) {
            RemoveCopies();
            result.kind = Result::Kind::SwapFailed;
            result.reason = QStringLiteral("%1 could not be moved aside: %2 exists already")
                                .arg(fileName, QFileInfo(RestoreJournal::AsidePath(fileName)).fileName());
            return result;
        }
    }

    // 3. The journal, before any live file is touched: from here on a cut-off restore
    // is completed or rolled back as a whole at the next start.
    RestoreJournal::Contents journal;
    journal.generation = generation;
    for (const QString& fileName : FileOrder()) {
        if (QFileInfo::exists(LivePath(fileName)))
            journal.oldSalts.insert(fileName, PasswordChangeJournal::FileSalt(LivePath(fileName)));
        journal.newSalts.insert(fileName, PasswordChangeJournal::FileSalt(RestoreJournal::CopyPath(fileName)));
    }
    if (!RestoreJournal::Write(journal)) {
        RemoveCopies();
        FileSync::RemoveDurably(RestoreJournal::Path());
        result.kind = Result::Kind::SwapFailed;
        result.reason = QStringLiteral("the restore journal could not be written");
        return result;
    }
    RestoreJournal::StepDone();

    // 4. The swap, with the connections closed.
    QList<QString> wereOpen;
    for (const QString& fileName : FileOrder())
        if (ConnectionOf(fileName).IsOpen()) wereOpen << fileName;
    for (const QString& fileName : FileOrder()) ConnectionOf(fileName).Close();
    RestoreJournal::StepDone();

    QString failure = RestoreJournal::Complete(journal);
    const auto placed = [&journal](const QString& fileName) {
        return !QFileInfo::exists(RestoreJournal::CopyPath(fileName)) &&
               PasswordChangeJournal::FileSalt(LivePath(fileName)) == journal.newSalts.value(fileName);
    };
    if (!failure.isEmpty() && std::all_of(FileOrder().cbegin(), FileOrder().cend(), placed)) {
        // Every copy is in place; only the tidying up failed. The journal stays, and the
        // next start finishes it before anything opens the files.
        result.kind = Result::Kind::Restored;
        result.reason = failure;
        return result;
    }
    if (!failure.isEmpty()) {
        // Back to the old files and the connections as they were.
        if (const QString back = RestoreJournal::RollBack(journal); !back.isEmpty()) {
            // Neither set is whole: nothing may open the files before the next start
            // has rolled the restore back.
            result.kind = Result::Kind::Unfinished;
            result.reason = failure + QStringLiteral("; ") + back;
            return result;
        }
        for (const QString& fileName : std::as_const(wereOpen)) {
            Database& db = ConnectionOf(fileName);
            if (!db.Connect())
                failure += QStringLiteral("; %1 could not be opened again (%2)").arg(fileName, EngineReason(db));
        }
        result.kind = Result::Kind::SwapFailed;
        result.reason = failure;
        return result;
    }
    result.kind = Result::Kind::Restored;
    return result;
}
}  // namespace DatabaseRestore
