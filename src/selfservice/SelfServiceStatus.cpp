/*
 * Composes the progress text purely from the values in the run, without keeping anything between
 * calls. GetSelfServiceStatus collects four parts from the helpers; a helper with nothing to say
 * returns an empty text, and that part is dropped together with its blank line. One dependency
 * crosses the parts: the outbox note is appended to the mail part but depends on the replies part,
 * so the replies are worked out before the parts are joined. Besides the run, the helpers read the
 * scheduled-mailings setting and the clock for the elapsed time.
 */
#include "selfservice/SelfServiceStatus.h"

#include "settings/Settings.h"

#include "platform/EngineStatus.h"
#include "platform/Localized.h"
#include "selfservice/SelfServiceClock.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <cmath>

// What a finished run did when the day's search was an earlier run's: the scheduled
// mailings it took up were ones that earlier runs had left paused, not ones found today.
namespace SaySelfServiceStatus {
// Singular and plural are separate texts; ScheduledMailingPart takes the singular only for a total
// of exactly 1.
ONDR_SAY(SaySelfServiceStatus, PausedScheduledMailingProcessed, "scheduled mailing left paused by an earlier run processed")
ONDR_SAY(SaySelfServiceStatus, PausedScheduledMailingsProcessed, "scheduled mailings left paused by earlier runs processed")
}  // namespace SaySelfServiceStatus

namespace {
const QString kBullet = QStringLiteral("● ");

QString End() { return ValueForms::LineEnd(); }

// "label 2 Subscriptions, 0 Cancellations", the counts with the language's thousands separator
QString CounterLine(const CommandMailCounts& counts, const QString& label,
                    const QList<QPair<CommandCount, QString>>& counters) {
    QString line = label;
    // The counters keep the order given and zero counts are shown too, so a line has the same
    // shape from the first mail to the last.
    for (qsizetype i = 0; i < counters.size(); ++i)
        line += (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + ShownCount(counts[counters[i].first]) +
                u' ' + counters[i].second;
    return line;
}

QString ReceivedMailsPart(const SelfServiceProgress& run) {
    // A missing total would read as 0 here, that is as an empty inbox; GetSelfServiceStatus
    // returns before that can happen.
    const int total = run.inboxTotal.value_or(0);
    if (total == 0) return kBullet + SayThreads::InfoSelfServiceInboxEmpty();
    // A negative total gives no part at all, neither a progress line nor counters.
    if (total < 0) return QString();
    // Before the first mail is taken up, the first one is named.
    QString text = run.inboxProcessed != total
                       ? kBullet + SayThreads::InfoSelfServiceCurrentlyProcessingCommandMail() + u' ' +
                             ShownCount(run.inboxProcessed == 0 ? 1 : run.inboxProcessed) + u' ' +
                             Say1::NumberOf() + u' ' + ShownCount(total)
                       : kBullet + SayThreads::InfoSelfServiceAllCommandMailsProcessed();
    using Counters = QList<QPair<CommandCount, QString>>;
    // The order here is the order on screen: each entry becomes one line below the progress line,
    // label first.
    const QList<QPair<QString, Counters>> lines = {
        {SayThreads::InfoSelfServiceRequestingListActions(),
         {{CommandCount::SubscribeList, SayProject::ListSubscriptions()},
          {CommandCount::CancelList, SayProject::ListCancellations()}}},
        {SayThreads::InfoSelfServiceRequestingProfileActions(),
         {{CommandCount::ShowProfile, SayProject::ProfileRequests()},
          {CommandCount::EditProfile, SayProject::ProfileChanges()},
          {CommandCount::DeleteProfile, SayProject::ProfileDeletions()}}},
        {SayThreads::InfoSelfServiceOptConfirmations(),
         {{CommandCount::ConfirmOptIn, SayProject::OptIn()}, {CommandCount::ConfirmOptOut, SayProject::OptOut()}}},
        {SayThreads::InfoSelfServiceFailedActions(),
         {{CommandCount::ReturnedMail, SayProject::ReturnedMails()},
          {CommandCount::UnknownMail, SayProject::UnknownCommandMails()},
          {CommandCount::SecurityAlerts, SayProject::SecurityAlerts()}}},
    };
    for (const auto& [label, counters] : lines) text += End() + CounterLine(run.counts, label, counters);
    return text;
}

QString SchedulerPart(const SelfServiceProgress& run) {
    if (!Settings::Flag(SettingKey::ScheduledMailingsStatus, false))
        return kBullet + SayThreads::InfoSelfServiceScheduledMailingsDisabled();
    // The assignments below run from weakest to strongest, and the last one that applies wins. If
    // none applies, the part stays empty and is left out.
    QString part;
    const bool looking = run.lookingForScheduledMailings;
    if (looking && run.status == EngineStatus::SearchingScheduledMailings)
        part = kBullet + SayThreads::InfoSelfServicePreparingScheduledMailings();
    // Both this condition and the one before can hold in the same call; the line saying that
    // nothing was found then replaces the preparing line.
    if ((looking && run.noScheduledMailings) || run.scheduledSearchAlreadyDone)
        part = kBullet + SayThreads::Scheduler() + QStringLiteral(": ") + SayThreads::InfoSelfServiceNoScheduledMailings();
    // Must stay last, because the condition above also holds for a search already done and would
    // otherwise decide the text.
    if (run.scheduledSearchAlreadyDone) part = kBullet + SayThreads::InfoSelfServiceAlreadySearchedForScheduledMailings();
    return part;
}

QString RepliesPart(const SelfServiceProgress& run) {
    // GetSelfServiceStatus takes this empty text as the sign that no reply is queued. Once replies
    // are being sent, 10 in total with 4 pending read as 6 of 10.
    if (!run.sendingReplies) return QString();
    // "x of y" counts the replies that have gone their way (sent, refused or dropped), so
    // that it climbs beside the counts below it.
    QString text = run.repliesPending != 0
                       ? kBullet + SayThreads::InfoSelfServiceCurrentlySendingCommandMail() + u' ' +
                             ShownCount(run.repliesTotal - run.repliesPending) + u' ' + Say1::NumberOf() + u' ' +
                             ShownCount(run.repliesTotal)
                       : kBullet + SayThreads::InfoSelfServiceAllCommandMailRepliesSent();
    text += End() + SayThreads::InfoMailingSuccessfullySentMessages() + u' ' + ShownCount(run.repliesSent);
    text += End() + SayThreads::InfoMailingFailedMessages() + u' ' + ShownCount(run.repliesFailed);
    text += End() + SayThreads::InfoSelfServiceExpiredMessages() + u' ' + ShownCount(run.repliesExpired);
    return text;
}

// "0.00" with the decimal separator of the interface language.
QString TwoDecimals(double value) { return ShownDecimal(QString::number(value, 'f', 2)); }

QString ScheduledMailingPart(const SelfServiceProgress& run) {
    QString part;
    const ScheduledMailingProgress& mailing = run.mailing;
    // Without a start time there is no mailing to describe, so no elapsed time is worked out.
    if (!run.noScheduledMailings && mailing.startTime) {
        // The start time has to come from the same microsecond clock for this difference to mean
        // anything.
        const double seconds = (SelfServiceClock::Microseconds() - *mailing.startTime) / 1000000.0;
        // Minutes are not carried into hours: 125.7 seconds give 2 and a rest of 5, shown as 2:05,
        // while 3725 seconds are shown as 62:05.
        const qint64 minutes = qint64(std::floor(seconds / 60.0));
        const qint64 rest = qint64(std::floor(seconds - 60.0 * double(minutes)));
        const QString elapsed = QString::number(minutes) + u':' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        const QString& subject = mailing.subject;
        // A subject of exactly 50 characters is shown whole; from 51 on, the first 50 and an
        // ellipsis remain.
        const QString shown = subject.size() > 50 ? subject.left(50) + QStringLiteral("... → ") : subject + QStringLiteral(" → ");
        const double size = mailing.size;
        // The unit changes at 1024 * 1024 bytes: 1536 bytes are shown as 1.50 KB and 1572864 bytes
        // as 1.50 MB.
        const QString sizeText = size < 1048576.0 ? TwoDecimals(size / 1024.0) + QStringLiteral(" KB")
                                                  : TwoDecimals(size / 1024.0 / 1024.0) + QStringLiteral(" MB");
        part = kBullet + SayThreads::InfoMailing() + u' ' + shown + sizeText + End() + End();
        part += SayThreads::InfoMailingRecipientsTotal() + u' ' + ShownCount(mailing.recipientsTotal) +
                QStringLiteral(" | ") + SayThreads::InfoElapsedTime() + u' ' + elapsed + End();
        part += SayThreads::InfoMailingSuccessfullySentMessages() + u' ' + ShownCount(mailing.recipientsSent) + End();
        part += SayThreads::InfoMailingFailedMessages() + u' ' + ShownCount(mailing.recipientsFailed);
    }
    const int total = run.scheduledMailingsTotal;
    // The summary of a finished run replaces the block built above instead of following it. With a
    // total of 0 that block, or the empty text, remains.
    if (run.status == EngineStatus::Finished && total > 0) {
        // After "Already searched ... today" the summary says which mailings these were.
        const bool continued = run.scheduledSearchAlreadyDone;
        const QString what = continued ? (total == 1 ? SaySelfServiceStatus::PausedScheduledMailingProcessed()
                                                     : SaySelfServiceStatus::PausedScheduledMailingsProcessed())
                                       : (total == 1 ? SayThreads::InfoScheduledMailingSent()
                                                     : SayThreads::InfoScheduledMailingsSent());
        part = kBullet + SayThreads::Scheduler() + QStringLiteral(": ") + ShownCount(total) + u' ' + what + u'.';
    }
    return part;
}
}  // namespace

QString GetSelfServiceStatus(const SelfServiceProgress& run) {
    // The later steps rely on this return: they dereference the total without checking it again.
    if (!run.inboxTotal) return kBullet + SayThreads::InfoSelfServiceRetrievingMails() + End() + End();
    QString part1 = ReceivedMailsPart(run);
    // Built ahead of the joining because its emptiness decides what is added to the first part.
    const QString part3 = RepliesPart(run);
    // The outbox note belongs after the inbox-empty line whenever no reply is queued; it
    // is keyed on what the parts are, not on the punctuation of a translation.
    if (part3.isEmpty() && *run.inboxTotal == 0) part1 += QStringLiteral(" | ") + SayThreads::InfoSelfServiceOutboxEmpty();
    QString text;
    // The order of this list is the order on screen. Each part that is kept ends with a blank
    // line, the last one included.
    for (const QString& part : {part1, SchedulerPart(run), part3, ScheduledMailingPart(run)})
        if (!part.isEmpty()) text += part + End() + End();
    return text;
}
