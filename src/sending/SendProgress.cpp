#include "sending/SendProgress.h"

namespace SendProgressKeys {
void Write(const SendRequest& request, const SendProgress& progress, Dictionary& c) {
    SetStatus(c, progress.status);
    c.insert(QStringLiteral("StartTime"), progress.startTime);
    c.insert(QStringLiteral("Source"), request.source);
    const bool preview = request.source.compare(SendSource::Preview, Qt::CaseInsensitive) == 0;
    const bool archived = request.source.compare(SendSource::Mailing, Qt::CaseInsensitive) == 0 ||
                          request.source.compare(SendSource::Archive, Qt::CaseInsensitive) == 0;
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
    if (!progress.recipientsTotal) return;
    c.insert(QStringLiteral("StatsRecipientsTotal"), *progress.recipientsTotal);
    c.insert(QStringLiteral("StatsRecipientsPending"), progress.recipientsPending);
    c.insert(QStringLiteral("StatsRecipientsSuccess"), progress.recipientsSent);
    c.insert(QStringLiteral("StatsRecipientsFailed"), progress.recipientsFailed);
}
}  // namespace SendProgressKeys
