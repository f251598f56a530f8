/*
 * Reads and writes the records of handled mails on whatever connection the caller passes. A failed
 * read gives an empty optional, so it can't pass for "not recorded"; the writes refuse to run
 * outside a transaction and leave its commit or rollback to the caller.
 */
#include "selfservice/HandledMails.h"

#include "platform/DateTimes.h"
#include "storage/DatabaseSchema.h"

#include <QCryptographicHash>

namespace HandledMails {
// " POP.Example.com" and "Anna" give "pop.example.com anna", so differences in case or outer
// blanks do not split a mailbox's records.
QString Mailbox(const QString& server, const QString& userName) {
    return server.trimmed().toLower() + u' ' + userName.trimmed().toLower();
}

QString IdOfText(const QByteArray& retrievedText) {
    return QString::fromLatin1(QCryptographicHash::hash(retrievedText, QCryptographicHash::Sha256).toHex());
}

bool EnsureTable(Database& db) {
    const DatabaseFileSchema* archive = DatabaseSchema::Find(QStringLiteral("MailArchive.db"));
    return archive && DatabaseSchema::EnsureSupportIndexes(db, *archive);
}

std::optional<bool> IsKnown(Database& db, const QString& mailbox, const QString& uniqueId) {
    bool ok = false;
    const QVariant count = db.SelectValue(
        QStringLiteral("SELECT count(*) FROM HandledMails WHERE Mailbox = ? AND UniqueId = ?"), {mailbox, uniqueId}, &ok);
    if (!ok) return std::nullopt;
    return count.toLongLong() > 0;
}

bool Record(Database& db, const QString& mailbox, const QString& uniqueId, const QDateTime& when) {
    if (!db.InTransaction()) return false;
    return db.Exec(QStringLiteral("INSERT OR REPLACE INTO HandledMails (Mailbox, UniqueId, HandledDate) VALUES (?, ?, ?)"),
                   {mailbox, uniqueId, SqlDateTime(when)});
}

// With records a, b, c and b listed, the result is a and c. An empty set returns every record of
// the mailbox.
std::optional<QStringList> Unlisted(Database& db, const QString& mailbox, const QSet<QString>& listedIds) {
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT UniqueId FROM HandledMails WHERE Mailbox = ?"), {mailbox}, &ok);
    if (!ok) return std::nullopt;
    QStringList ids;
    for (const DatabaseRow& row : rows)
        if (const QString id = row.Text(QStringLiteral("UniqueId")); !listedIds.contains(id)) ids << id;
    return ids;
}

// Stops at the first failed delete; the earlier ones stay in the transaction until the caller
// rolls it back.
bool Drop(Database& db, const QString& mailbox, const QStringList& ids) {
    if (!db.InTransaction()) return false;
    for (const QString& id : ids)
        if (!db.Exec(QStringLiteral("DELETE FROM HandledMails WHERE Mailbox = ? AND UniqueId = ?"), {mailbox, id}))
            return false;
    return true;
}
}  // namespace HandledMails
