#include "storage/ArchiveNotSent.h"

#include "platform/DateTimes.h"
#include "storage/DatabaseSchema.h"

namespace ArchiveNotSent {
namespace {
const QString kTable = QStringLiteral("RecipientsNotSent");

struct Named {
    Reason reason;
    const char* word;
};
constexpr Named kWords[] = {{Reason::ProfileDeleted, "DELETED"},
                            {Reason::ProfileBlocked, "BLOCKED"},
                            {Reason::ProfileDisabled, "DISABLED"},
                            {Reason::NotSubscribed, "UNSUBSCRIBED"},
                            {Reason::ListDeleted, "LISTDELETED"}};

std::optional<bool> TableExists(Database& archive) { return DatabaseSchema::HasTable(archive, kTable); }
}  // namespace

QString Word(Reason reason) {
    for (const Named& named : kWords)
        if (named.reason == reason) return QString::fromLatin1(named.word);
    return QString();
}

std::optional<Reason> ReasonOf(const QString& word) {
    for (const Named& named : kWords)
        if (word == QLatin1String(named.word)) return named.reason;
    return std::nullopt;
}

bool Record(Database& archive, const QString& mailing, const QList<std::pair<QString, Reason>>& recipients) {
    if (!archive.InTransaction()) return false;
    const DatabaseFileSchema* schema = DatabaseSchema::Find(QStringLiteral("MailArchive.db"));
    if (!schema || !DatabaseSchema::EnsureSupportTable(archive, *schema, kTable)) return false;
    const QString now = SqlDateTimeNow();
    for (const auto& [address, reason] : recipients)
        if (!archive.Exec(QStringLiteral("INSERT OR REPLACE INTO RecipientsNotSent (MailingIDTag, Recipient, Reason, "
                                         "AdditionDate) VALUES (?, ?, ?, ?)"),
                          {mailing, address, Word(reason), now}))
            return false;
    return true;
}

QList<std::pair<QString, QString>> Read(Database& archive, const QString& mailing, bool* ok) {
    QList<std::pair<QString, QString>> result;
    const std::optional<bool> exists = TableExists(archive);
    if (ok) *ok = exists.has_value();
    if (!exists || !*exists) return result;
    bool read = false;
    const auto rows = archive.Select(
        QStringLiteral("SELECT Recipient, Reason FROM RecipientsNotSent WHERE MailingIDTag = ? ORDER BY rowid"),
        {mailing}, &read);
    if (ok) *ok = read;
    for (const DatabaseRow& row : rows) result.append({row.Value(0).toString(), row.Value(1).toString()});
    return result;
}

qint64 Count(Database& archive, const QString& mailing) {
    const std::optional<bool> exists = TableExists(archive);
    if (!exists) return -1;
    if (!*exists) return 0;
    bool ok = false;
    const QVariant count = archive.SelectValue(
        QStringLiteral("SELECT count(*) FROM RecipientsNotSent WHERE MailingIDTag = ?"), {mailing}, &ok);
    return ok ? count.toLongLong() : -1;
}

bool DeleteOf(Database& archive, const QString& mailing) {
    return DeleteOfMatching(archive, QStringLiteral("SELECT ?"), {mailing});
}

bool DeleteOfMatching(Database& archive, const QString& selectIdentifiers, const QVariantList& values) {
    const std::optional<bool> exists = TableExists(archive);
    if (!exists) return false;
    return !*exists ||
           archive.Exec(QStringLiteral("DELETE FROM RecipientsNotSent WHERE MailingIDTag IN (") + selectIdentifiers + u')',
                        values);
}
}  // namespace ArchiveNotSent
