#include "mail/SendBookkeeping.h"

#include "settings/AppState.h"
#include "storage/ArchiveNotSent.h"
#include "storage/ProfileAddresses.h"

bool AdjustProfileQuality(const QString& address, int delta) {
    Database& db = App().DBUserProfiles;
    // The stored score is read as a whole number (text that is none counts as 0), the
    // delta added and the sum clamped to 0..100 by the database in the same statement.
    // A row whose score would stay as it is (most often one at 100 already) is left
    // alone: neither it nor the profile index that holds the score is written.
    static const QString score = QStringLiteral("MAX(0, MIN(100, CAST(COALESCE(ProfileQuality, 0) AS INTEGER) + ?1))");
    static const QString update = QStringLiteral("UPDATE UserProfiles SET ProfileQuality = %1 "
                                                 "WHERE EMailAddress = ?2 AND ProfileQuality IS NOT %1")
                                      .arg(score);
    if (!db.Exec(update, {qint64(delta), address})) return false;
    if (db.Changes() > 0) return true;
    // Unchanged: the exact profile's score stays as it is, or the address is stored
    // written otherwise (addresses are compared ignoring letter case), or not at all.
    bool ok = false;
    const auto found = ProfileAddresses::Find(db, QStringLiteral("EMailAddress"), address, &ok);
    if (!found) return false;
    const QString stored = found->Text(QStringLiteral("EMailAddress"));
    return stored == address || db.Exec(update, {qint64(delta), stored});
}

bool UpdateArchiveCounters(const QString& identifier, const QString& status) {
    Database& db = App().DBMailArchive;
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed "
                                               "FROM Archive WHERE Identifier = ?"),
                                {identifier}, &ok);
    if (!ok || rows.isEmpty()) return false;
    const auto entries = [&rows](const char* column) {
        return qint64(rows.first().Text(QString::fromLatin1(column)).count(u'|'));
    };
    const qint64 pending = entries("RecipientsPending");
    const qint64 delivered = entries("RecipientsSuccess");
    const qint64 failed = entries("RecipientsFailed");
    // Recipients a resume did not send to (they had withdrawn) count as handled.
    const qint64 notSent = ArchiveNotSent::Count(db, identifier);
    if (notSent < 0) return false;
    const QString total = QString::number(pending + delivered + failed + notSent);
    const QString sent = QString::number(delivered + failed + notSent);
    const bool written =
        status.isEmpty()
            ? db.Exec(QStringLiteral("UPDATE Archive SET MailsTotal = ?, MailsSent = ? WHERE Identifier = ?"),
                      {total, sent, identifier})
            : db.Exec(QStringLiteral(
                          "UPDATE Archive SET MailsTotal = ?, MailsSent = ?, MailingStatus = ? WHERE Identifier = ?"),
                      {total, sent, status, identifier});
    return written && db.Changes() > 0;
}
