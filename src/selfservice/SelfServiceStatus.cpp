#include "selfservice/SelfServiceStatus.h"

#include "settings/Settings.h"

#include "platform/EngineStatus.h"
#include "selfservice/SelfServiceClock.h"
#include "texts/ProductLanguage.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <cmath>

namespace {
const QString kBullet = QStringLiteral("● ");

QString End() { return ValueForms::LineEnd(); }

qint64 Number(const Dictionary& run, const char* key, qint64 fallback) {
    const QVariant value = run.value(QString::fromLatin1(key));
    return value.isValid() ? value.toLongLong() : fallback;
}
QString Count(const Dictionary& run, const char* key) { return QString::number(Number(run, key, 0)); }
bool Has(const Dictionary& run, const char* key) { return run.contains(QString::fromLatin1(key)); }

// "label 2 Subscriptions, 0 Cancellations"
QString CounterLine(const Dictionary& run, const QString& label,
                    const QList<QPair<const char*, QString>>& counters) {
    QString line = label;
    for (qsizetype i = 0; i < counters.size(); ++i)
        line += (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + Count(run, counters[i].first) + u' ' +
                counters[i].second;
    return line;
}

QString ReceivedMailsPart(const Dictionary& run) {
    const qint64 total = Number(run, "InboxTotalMessages", 0);
    if (total == 0) return kBullet + SayThreads::InfoSelfServiceInboxEmpty();
    if (total < 0) return QString();
    QString text = Number(run, "InboxMessagesProcessed", 0) != total
                       ? kBullet + SayThreads::InfoSelfServiceCurrentlyProcessingCommandMail() + u' ' +
                             QString::number(Number(run, "InboxMessagesProcessed", 1)) + u' ' + Say1::NumberOf() +
                             u' ' + QString::number(total)
                       : kBullet + SayThreads::InfoSelfServiceAllCommandMailsProcessed();
    text += End() + CounterLine(run, SayThreads::InfoSelfServiceRequestingListActions(),
                                {{"CommandMailsSubscribeList", SayProject::ListSubscriptions()},
                                 {"CommandMailsCancelList", SayProject::ListCancellations()}});
    text += End() + CounterLine(run, SayThreads::InfoSelfServiceRequestingProfileActions(),
                                {{"CommandMailsShowProfile", SayProject::ProfileRequests()},
                                 {"CommandMailsEditProfile", SayProject::ProfileChanges()},
                                 {"CommandMailsDeleteProfile", SayProject::ProfileDeletions()}});
    text += End() + CounterLine(run, SayThreads::InfoSelfServiceOptConfirmations(),
                                {{"CommandMailsConfirmOptIn", SayProject::OptIn()},
                                 {"CommandMailsConfirmOptOut", SayProject::OptOut()}});
    text += End() + CounterLine(run, SayThreads::InfoSelfServiceFailedActions(),
                                {{"CommandMailsReturnedMail", SayProject::ReturnedMails()},
                                 {"CommandMailsUnknownMail", SayProject::UnknownCommandMails()},
                                 {"SecurityAlerts", SayProject::SecurityAlerts()}});
    return text;
}

QString SchedulerPart(const Dictionary& run) {
    if (!Settings::Flag(SettingKey::ScheduledMailingsStatus, false))
        return kBullet + SayThreads::InfoSelfServiceScheduledMailingsDisabled();
    QString part;
    const bool looking = Has(run, "LookingForScheduledMailingsFlag");
    if (looking && StatusOf(run) == EngineStatus::SearchingScheduledMailings) part = kBullet + SayThreads::InfoSelfServicePreparingScheduledMailings();
    if ((looking && Has(run, "NoScheduledMailingsFlag")) || Has(run, "ScheduledMailingsSearchAlreadyDoneFlag"))
        part = kBullet + SayThreads::Scheduler() + QStringLiteral(": ") + SayThreads::InfoSelfServiceNoScheduledMailings();
    if (Has(run, "ScheduledMailingsSearchAlreadyDoneFlag"))
        part = kBullet + SayThreads::InfoSelfServiceAlreadySearchedForScheduledMailings();
    return part;
}

QString RepliesPart(const Dictionary& run) {
    if (!Has(run, "SendingCommandMailRepliesFlag")) return QString();
    QString text = Number(run, "StatsCommandMailsPending", -1) != 0
                       ? kBullet + SayThreads::InfoSelfServiceCurrentlySendingCommandMail() + u' ' +
                             Count(run, "StatsCommandMailsPending") + u' ' + Say1::NumberOf() + u' ' +
                             Count(run, "StatsCommandMailsTotal")
                       : kBullet + SayThreads::InfoSelfServiceAllCommandMailRepliesSent();
    text += End() + SayThreads::InfoMailingSuccessfullySentMessages() + u' ' + Count(run, "StatsCommandMailsSuccess");
    text += End() + SayThreads::InfoMailingFailedMessages() + u' ' + Count(run, "StatsCommandMailsFailed");
    text += End() + SayThreads::InfoSelfServiceExpiredMessages() + u' ' + Count(run, "StatsCommandMailsExpired");
    return text;
}

// "0.00" with the decimal separator of the interface language.
QString TwoDecimals(double value) {
    QString text = QString::number(value, 'f', 2);
    if (ProductLanguage::Current() == ProductLanguage::Resources::German) text.replace(u'.', u',');
    return text;
}

QString ScheduledMailingPart(const Dictionary& run) {
    QString part;
    if (!Has(run, "NoScheduledMailingsFlag") && Has(run, "ScheduledMailingsStartTime")) {
        const double seconds =
            (SelfServiceClock::Microseconds() - run.value(QStringLiteral("ScheduledMailingsStartTime")).toDouble()) /
            1000000.0;
        const qint64 minutes = qint64(std::floor(seconds / 60.0));
        const qint64 rest = qint64(std::floor(seconds - 60.0 * double(minutes)));
        const QString elapsed = QString::number(minutes) + u':' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        const QString subject = run.value(QStringLiteral("Subject")).toString();
        const QString shown = subject.size() > 50 ? subject.left(50) + QStringLiteral("... → ") : subject + QStringLiteral(" → ");
        const double size = run.value(QStringLiteral("MailingSize")).toDouble();
        const QString sizeText = size < 1048576.0 ? TwoDecimals(size / 1024.0) + QStringLiteral(" KB")
                                                  : TwoDecimals(size / 1024.0 / 1024.0) + QStringLiteral(" MB");
        part = kBullet + SayThreads::InfoMailing() + u' ' + shown + sizeText + End() + End();
        part += SayThreads::InfoMailingRecipientsTotal() + u' ' + Count(run, "StatsRecipientsTotal") +
                QStringLiteral(" | ") + SayThreads::InfoElapsedTime() + u' ' + elapsed + End();
        part += SayThreads::InfoMailingSuccessfullySentMessages() + u' ' + Count(run, "StatsRecipientsSuccess") + End();
        part += SayThreads::InfoMailingFailedMessages() + u' ' + Count(run, "StatsRecipientsFailed");
    }
    const qint64 total = Number(run, "TotalScheduledMailings", -1);
    if (StatusOf(run) == EngineStatus::Finished && total > 0)
        part = kBullet + SayThreads::Scheduler() + QStringLiteral(": ") + QString::number(total) + u' ' +
               (total == 1 ? SayThreads::InfoScheduledMailingSent() : SayThreads::InfoScheduledMailingsSent()) + u'.';
    return part;
}
}  // namespace

QString GetSelfServiceStatus(Dictionary& run) {
    if (!run.contains(QStringLiteral("InboxTotalMessages")))
        return kBullet + SayThreads::InfoSelfServiceRetrievingMails() + End() + End();
    const QString part1 = ReceivedMailsPart(run);
    run.insert(QStringLiteral("StatisticsPart1"), part1);
    run.insert(QStringLiteral("StatisticsPart2"), SchedulerPart(run));
    const QString part3 = RepliesPart(run);
    // The outbox note belongs after the inbox-empty line whenever no reply is queued; it
    // is keyed on what the parts are, not on the punctuation of a translation.
    if (part3.isEmpty() && Number(run, "InboxTotalMessages", 0) == 0)
        run.insert(QStringLiteral("StatisticsPart1"), part1 + QStringLiteral(" | ") + SayThreads::InfoSelfServiceOutboxEmpty());
    run.insert(QStringLiteral("StatisticsPart3"), part3);
    run.insert(QStringLiteral("StatisticsPart4"), ScheduledMailingPart(run));
    QString text;
    for (const char* key : {"StatisticsPart1", "StatisticsPart2", "StatisticsPart3", "StatisticsPart4"}) {
        const QString part = run.value(QString::fromLatin1(key)).toString();
        if (!part.isEmpty()) text += part + End() + End();
    }
    return text;
}
