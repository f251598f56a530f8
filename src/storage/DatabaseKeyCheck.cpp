#include "storage/DatabaseKeyCheck.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DatabaseFileHead.h"
#include "platform/Paths.h"
#include "platform/ThreadIoProgress.h"
#include "storage/DatabaseSchema.h"

#include <QFileInfo>

namespace DatabaseKeyCheck {
namespace {
// The smallest page an SQLite file can have; every sound file is a whole number of them.
constexpr qint64 kSmallestPage = 512;
// The engine's code for a file that does not decrypt: another key, or no database.
constexpr int kNotADatabase = 26;
// The engine's codes for a file that another connection holds.
constexpr int kBusy = 5;
constexpr int kLocked = 6;

QString EngineReason(const Database& db) {
    return EngineErrorText(db.LastFailure());
}

QString Quoted(const QString& name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}
}  // namespace

QString OtherKeyReason(const QString& engineReason) {
    return QStringLiteral("it does not open with the key of the other data files (%1)").arg(engineReason);
}

const QStringList& DataFileNames() {
    static const QStringList names = {
        QStringLiteral("MailingLanguages.db"), QStringLiteral("MailArchive.db"),
        QStringLiteral("MailingLists.db"),     QStringLiteral("MailingTemplates.db"),
        QStringLiteral("UserProfiles.db"),     QStringLiteral("Scheduler.db"),
        QStringLiteral("Security.db")};
    return names;
}

bool KeyOpens(const QString& path, const QByteArray& key) {
    if (!QFileInfo::exists(path)) return false;
    Database probe;
    return probe.Open(path, key);
}

bool InUse(const Database& db) {
    const int primary = db.ErrorCode() & 0xFF;
    return primary == kBusy || primary == kLocked;
}

bool OpenWhenFree(Database& db, const std::function<bool()>& open) {
    // Each attempt waits the engine's busy time-out; three of them give a program that
    // holds the file for a moment (a copy, a check) time to let it go.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (open()) return true;
        if (!InUse(db) || attempt == kAttempts) return false;
    }
}

bool OpenWhenFree(Database& db, const QString& path, const QByteArray& key) {
    return OpenWhenFree(db, [&] { return db.Open(path, key); });
}

QString DamageWithoutKey(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    if (info.isDir()) return QStringLiteral("it is a folder, not a file");
    if (!info.isFile()) return QStringLiteral("it is not a regular file");
    const qint64 size = info.size();
    if (size == 0) return QStringLiteral("the file is empty (0 bytes)");
    // Through the engine: a descriptor of the file opened here and closed again would drop
    // the locks that any connection of the process (a read ahead on a worker) holds on it.
    QString error;
    const QByteArray head = DatabaseFileHead::Read(path, 16, &error);
    if (!error.isEmpty()) return QStringLiteral("the file cannot be read (%1)").arg(error);
    // An encrypted file begins with random bytes; this header means no encryption at all.
    if (head == QByteArray("SQLite format 3", 16))
        return QStringLiteral("the file is a plain SQLite database without encryption");
    if (size % kSmallestPage != 0)
        return QStringLiteral("the file size (%1 bytes) is not a whole number of database pages; "
                              "the file was cut off or is not a database")
            .arg(size);
    return {};
}

QString CheckOpenDatabase(Database& db, const QStringList& tables) {
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, &ok);
    if (!ok) return EngineReason(db);
    QStringList present;
    for (const DatabaseRow& row : rows) present << row.Text(QStringLiteral("name"));
    for (const QString& table : tables) {
        if (!present.contains(table)) return QStringLiteral("the table %1 is missing").arg(table);
        // One row is enough to prove that the table's pages decrypt and parse.
        (void)db.Select(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Quoted(table)), {}, &ok);  // only ok counts
        if (!ok) return QStringLiteral("the table %1 cannot be read (%2)").arg(table, EngineReason(db));
    }
    // A file cut off at a page boundary still opens; its header still counts the lost pages.
    const qint64 pages = db.SelectValue(QStringLiteral("PRAGMA page_count"), {}, &ok).toLongLong();
    if (!ok) return EngineReason(db);
    const qint64 pageSize = db.SelectValue(QStringLiteral("PRAGMA page_size"), {}, &ok).toLongLong();
    if (!ok) return EngineReason(db);
    const qint64 size = QFileInfo(db.DatabaseFile()).size();
    if (pages > 0 && pageSize > 0 && size < pages * pageSize)
        return QStringLiteral("the file holds %1 of its %2 bytes; it was cut off").arg(size).arg(pages * pageSize);
    return {};
}

QString EngineCheck(Database& db, ThreadIoProgress* progress) {
    if (progress) {
        progress->Expect(QFileInfo(db.DatabaseFile()).size());
        progress->Start();
    }
    bool ok = false;
    const QString verdict = db.SelectValue(QStringLiteral("PRAGMA quick_check"), {}, &ok).toString();
    if (progress) progress->Stop();
    if (!ok) return QStringLiteral("it cannot be checked (%1)").arg(EngineReason(db));
    if (verdict != u"ok") return QStringLiteral("its check failed (%1)").arg(verdict.simplified());
    return {};
}

FileCheck CheckFile(const QString& path, const QByteArray& key, const QStringList& tables) {
    FileCheck check;
    if (!QFileInfo::exists(path)) return check;
    check.reason = DamageWithoutKey(path);
    if (!check.reason.isEmpty()) {
        check.state = FileCheck::State::Damaged;
        return check;
    }
    Database db;
    if (!OpenWhenFree(db, path, key)) {
        // Only "not a database" may mean another key; a file held by another connection
        // is in use; any other refusal is damage.
        check.state = db.ErrorCode() == kNotADatabase ? FileCheck::State::NotOpened
                      : InUse(db)                     ? FileCheck::State::InUse
                                                       : FileCheck::State::Damaged;
        check.reason = EngineReason(db);
        return check;
    }
    check.reason = CheckOpenDatabase(db, tables);
    check.state = check.reason.isEmpty() ? FileCheck::State::Good
                  : InUse(db)           ? FileCheck::State::InUse
                                         : FileCheck::State::Damaged;
    return check;
}

Decision DecideStartupKey() {
    Decision decision;
    const QByteArray builtin = BuiltinKey();
    const QString security = Paths::Databases() + QStringLiteral("/Security.db");
    const QStringList securityTables = DatabaseSchema::Find(QStringLiteral("Security.db"))->tables;
    const FileCheck securityCheck = CheckFile(security, builtin, securityTables);
    if (securityCheck.Good()) return decision;

    // The first data file beside Security.db that exists and is not damaged tells
    // which key the set is under.
    QString lockedDataFile;
    bool dataOpensWithBuiltin = false;
    for (const QString& name : DataFileNames()) {
        if (name == u"Security.db") continue;
        const QString path = Paths::Databases() + u'/' + name;
        if (!QFileInfo::exists(path) || !DamageWithoutKey(path).isEmpty()) continue;
        Database probe;
        if (OpenWhenFree(probe, path, builtin)) {
            dataOpensWithBuiltin = true;
        } else if (!InUse(probe) && lockedDataFile.isEmpty()) {
            // A file in use tells nothing of its key.
            lockedDataFile = path;
        }
    }

    if (securityCheck.state == FileCheck::State::NotOpened) {
        if (dataOpensWithBuiltin && lockedDataFile.isEmpty()) {
            decision.securityDamage = OtherKeyReason(securityCheck.reason);
        } else {
            // Under a system password, as far as anything here can tell.
            decision.needsPassword = true;
            decision.probeFile = security;
            decision.otherProbeFile = lockedDataFile;
            decision.securityRefusal = securityCheck.reason;
            return decision;
        }
    } else if (securityCheck.state == FileCheck::State::Damaged) {
        decision.securityDamage = securityCheck.reason;
    }
    if (!lockedDataFile.isEmpty()) {
        decision.needsPassword = true;
        decision.probeFile = lockedDataFile;
    }
    return decision;
}

}  // namespace DatabaseKeyCheck
