/*
 * Recomputes a mailing's counters from the stored recipient lists instead of adding to the old
 * numbers, so repeating the call on unchanged data gives the same result.
 */
#include "mail/SendBookkeeping.h"

#include "settings/AppState.h"
#include "storage/ArchiveNotSent.h"

bool UpdateArchiveCounters(const QString& identifier, const QString& status) {
    Database& db = App().DBMailArchive;
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed "
                                               "FROM Archive WHERE Identifier = ?"),
                                {identifier}, &ok);
    if (!ok || rows.isEmpty()) return false;
    const auto entries = [&rows](const char* column) {
        // Counts the bars, not the text between them: "a|b|" gives 2 and an empty list 0.
        return qint64(rows.first().Text(QString::fromLatin1(column)).count(u'|'));
    };
    const qint64 pending = entries("RecipientsPending");
    const qint64 delivered = entries("RecipientsSuccess");
    const qint64 failed = entries("RecipientsFailed");
    // Recipients a resume did not send to (they had withdrawn) count as handled.
    const qint64 notSent = ArchiveNotSent::Count(db, identifier);
    // A negative count means failure; leaving here keeps the record as it was.
    if (notSent < 0) return false;
    // With 3 pending, 5 delivered, 1 failed and 1 not sent, the total is 10 and sent is 7.
    const QString total = QString::number(pending + delivered + failed + notSent);
    const QString sent = QString::number(delivered + failed + notSent);
    const bool written =
        status.isEmpty()
            ? db.Exec(QStringLiteral("UPDATE Archive SET MailsTotal = ?, MailsSent = ? WHERE Identifier = ?"),
                      {total, sent, identifier})
            : db.Exec(QStringLiteral(
                          "UPDATE Archive SET MailsTotal = ?, MailsSent = ?, MailingStatus = ? WHERE Identifier = ?"),
                      {total, sent, status, identifier});
    // An UPDATE that matches no row still succeeds, hence the look at the changes.
    return written && db.Changes() > 0;
}
