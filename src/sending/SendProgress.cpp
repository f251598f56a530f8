/*
 * Fills the dictionary that describes a run from its request and its progress. The full write ends
 * by calling the counter write, which can also be called alone to refresh just the four figures.
 * Target list and language are left out for a preview, and the archive id for a source without an
 * archive row.
 */
#include "sending/SendProgress.h"

namespace SendProgressKeys {
void Write(const SendRequest& request, const SendProgress& progress, Dictionary& c) {
    SetStatus(c, progress.status);
    c.insert(QStringLiteral("StartTime"), progress.startTime);
    c.insert(QStringLiteral("Source"), SendSourceName(request.source));
    const bool preview = request.source == SendSource::Preview;
    const bool archived = HasArchiveRow(request.source);
    if (archived) c.insert(QStringLiteral("MailArchiveID"), request.archiveId);
    c.insert(QStringLiteral("Subject"), progress.subject);
    c.insert(QStringLiteral("MessageBodyText"), request.bodyText);
    if (request.hasHtml) c.insert(QStringLiteral("MessageBodyHTML"), request.bodyHtml);
    if (!preview) {
        c.insert(QStringLiteral("TargetList"), request.targetList);
        c.insert(QStringLiteral("Language"), request.language);
    }
    c.insert(QStringLiteral("MailingSize"), progress.mailingSize);
    WriteCounters(progress, c);
}

void WriteCounters(const SendProgress& progress, Dictionary& c) {
    // Until the recipients are chosen no counter key is written, so a missing key differs from a
    // counted total of 0.
    if (!progress.recipientsTotal) return;
    c.insert(QStringLiteral("StatsRecipientsTotal"), *progress.recipientsTotal);
    c.insert(QStringLiteral("StatsRecipientsPending"), progress.recipientsPending);
    c.insert(QStringLiteral("StatsRecipientsSuccess"), progress.recipientsSent);
    c.insert(QStringLiteral("StatsRecipientsFailed"), progress.recipientsFailed);
}
}  // namespace SendProgressKeys
