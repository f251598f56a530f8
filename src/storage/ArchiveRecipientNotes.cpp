/*
 * Writes, reads, counts and deletes short notes about recipients of a mailing, in one support
 * table of the archive for each Table value. Table and column names come from the Table constants
 * and go into the SQL text, while mailing, recipient and note are bound as values. Read, Count and
 * the deletes look for the table first, so an archive without it counts as having no notes; only
 * Record makes it.
 */
#include "storage/ArchiveRecipientNotes.h"

#include "platform/DateTimes.h"
#include "storage/DatabaseSchema.h"

namespace ArchiveRecipientNotes {
namespace {
// DeleteOfMatching walks this list, so a Table that is not in it would keep its notes after their
// mailing is gone.
constexpr const Table* kTables[] = {&kNotSent, &kRefused};

QString NameOf(const Table& table) { return QString::fromLatin1(table.name); }

std::optional<bool> TableExists(Database& archive, const Table& table) {
    return DatabaseSchema::HasTable(archive, NameOf(table));
}
}  // namespace

bool Record(Database& archive, const Table& table, const QString& mailing,
            const QList<std::pair<QString, QString>>& notes) {
    // The rows go in one by one and a failure returns at once, so only the caller's rollback takes
    // back those already written.
    if (!archive.InTransaction()) return false;
    const DatabaseFileSchema* schema = DatabaseSchema::Find(QStringLiteral("MailArchive.db"));
    if (!schema || !DatabaseSchema::EnsureSupportTable(archive, *schema, NameOf(table))) return false;
    // Prepared once and bound from the strings: a settling writes thousands a step.
    Database::KeptStatement insert =
        archive.Keep(QStringLiteral("INSERT OR REPLACE INTO %1 (MailingIDTag, Recipient, %2, AdditionDate) "
                                    "VALUES (?, ?, ?, ?)")
                         .arg(NameOf(table), QString::fromLatin1(table.noteColumn)));
    const QByteArray mailingText = mailing.toUtf8();
    const QByteArray now = SqlDateTimeNow().toUtf8();
    for (const auto& [recipient, note] : notes) {
        if (!insert.IsValid()) return false;
        insert.Bind(1, mailingText);
        insert.Bind(2, recipient.toUtf8());
        insert.Bind(3, note.toUtf8());
        insert.Bind(4, now);
        if (!insert.Run()) return false;
    }
    return true;
}

QList<std::pair<QString, QString>> Read(Database& archive, const Table& table, const QString& mailing, bool* ok) {
    QList<std::pair<QString, QString>> result;
    const std::optional<bool> exists = TableExists(archive, table);
    // No value means the lookup failed; a missing table leaves ok true with an empty list.
    if (ok) *ok = exists.has_value();
    if (!exists || !*exists) return result;
    bool read = false;
    const auto rows = archive.Select(QStringLiteral("SELECT Recipient, %1 FROM %2 WHERE MailingIDTag = ? ORDER BY rowid")
                                         .arg(QString::fromLatin1(table.noteColumn), NameOf(table)),
                                     {mailing}, &read);
    if (ok) *ok = read;
    for (const DatabaseRow& row : rows) result.append({row.Value(0).toString(), row.Value(1).toString()});
    return result;
}

qint64 Count(Database& archive, const Table& table, const QString& mailing) {
    const std::optional<bool> exists = TableExists(archive, table);
    if (!exists) return -1;
    if (!*exists) return 0;
    bool ok = false;
    const QVariant count = archive.SelectValue(
        QStringLiteral("SELECT count(*) FROM %1 WHERE MailingIDTag = ?").arg(NameOf(table)), {mailing}, &ok);
    return ok ? count.toLongLong() : -1;
}

bool DeleteOf(Database& archive, const QString& mailing) {
    // The condition becomes IN (SELECT ?), a select of one row holding just this identifier.
    return DeleteOfMatching(archive, QStringLiteral("SELECT ?"), {mailing});
}

bool DeleteOfMatching(Database& archive, const QString& selectIdentifiers, const QVariantList& values) {
    for (const Table* table : kTables) {
        const std::optional<bool> exists = TableExists(archive, *table);
        if (!exists) return false;
        // The select runs anew for each table, so it must still name the same mailings the second
        // time: one that reads Archive has to run before the Archive rows are deleted.
        if (*exists && !archive.Exec(QStringLiteral("DELETE FROM %1 WHERE MailingIDTag IN (").arg(NameOf(*table)) +
                                         selectIdentifiers + u')',
                                     values))
            return false;
    }
    return true;
}
}  // namespace ArchiveRecipientNotes
