/*
 * Keeps one record per mailing, in a support table that may not exist yet, of the refused
 * recipients a cut-off run had not reached. Record makes the table when needed, while Remove and
 * RefusedUnreached take a missing table as "no record". Both keep that case apart from a check
 * that failed.
 */
#include "storage/InterruptedSends.h"

#include "platform/DateTimes.h"
#include "storage/DatabaseSchema.h"
#include "values/ValueForms.h"

namespace InterruptedSends {
namespace {
const QString kTable = QStringLiteral("InterruptedSends");
}  // namespace

// Refuses to work outside a transaction, so that the record stands or falls with the caller's
// other writes.
bool Record(Database& archive, const QString& mailing, const QStringList& refusedUnreached) {
    if (!archive.InTransaction()) return false;
    const DatabaseFileSchema* schema = DatabaseSchema::Find(QStringLiteral("MailArchive.db"));
    return schema && DatabaseSchema::EnsureSupportTable(archive, *schema, kTable) &&
           archive.Exec(QStringLiteral("INSERT OR REPLACE INTO InterruptedSends (MailingIDTag, RecipientsFailedUnreached, "
                                       "AdditionDate) VALUES (?, ?, ?)"),
                        {mailing, ValueForms::WriteAddressList(refusedUnreached), SqlDateTimeNow()});
}

bool Remove(Database& archive, const QString& mailing) {
    const std::optional<bool> exists = DatabaseSchema::HasTable(archive, kTable);
    if (!exists) return false;
    return !*exists ||
           archive.Exec(QStringLiteral("DELETE FROM InterruptedSends WHERE MailingIDTag = ?"), {mailing});
}

// An empty list is not the same as no value: it means a recorded run with no refused recipient
// left to reach. No value means no record when *ok is true, and a failed read when it is false.
std::optional<QStringList> RefusedUnreached(Database& archive, const QString& mailing, bool* ok) {
    const std::optional<bool> exists = DatabaseSchema::HasTable(archive, kTable);
    *ok = exists.has_value();
    if (!exists || !*exists) return std::nullopt;
    const auto rows = archive.Select(
        QStringLiteral("SELECT RecipientsFailedUnreached FROM InterruptedSends WHERE MailingIDTag = ?"), {mailing}, ok);
    if (!*ok || rows.isEmpty()) return std::nullopt;
    return ValueForms::ParseAddressList(rows.first().Value(0).toString());
}
}  // namespace InterruptedSends
