// The progress text of a self-service run: states of its progress and the exact text.
#include "platform/EngineStatus.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceStatus.h"
#include "settings/AppState.h"

#include <QtTest>

namespace {
// Rows whose inbox count is 0 and that are not sending replies begin with this line. It has no
// trailing line break, so each expectation adds its own blank line.
const QString kInboxOutbox = "● Inbox: No new messages. | Outbox: No messages in queue.";
// Matches the counts set in counted below: 2 SubscribeList, 1 DeleteProfile and 3 SecurityAlerts,
// the last shown as refused mails. The leading break attaches the block to a headline. The first
// two lines use the single ellipsis character and the last two use three full stops; the
// comparison is exact, so the difference has to stay.
const QString kCounters =
    "\n     …requested tasks for mailing lists: 2 Subscriptions, 0 Cancellations"
    "\n     …requested tasks for user profiles: 0 Requests, 0 Changes, 1 Deletions"
    "\n     ...received replies to \"opt\" confirmation requests: 0 Opt-In, 0 Opt-Out"
    "\n     ...failed actions: 0 returned mails, 0 mails of unknown type, 3 refused mails";
// Expected after the inbox part when the scheduler setting is off, but not while the mailbox count
// is still unknown.
const QString kDisabled = "● Scheduler: Skipped search for pending mails (feature is disabled).";
}  // namespace

// Compares the whole status text for a table of hand-built progress values, then checks the
// elapsed time on its own. The text also depends on the application's settings and the
// self-service clock, so both test functions set these before they ask for it.
class ProgressTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Many rows start as copies of an earlier value and change a few fields, so a change to
    // counted, live, searching or pending also reaches the rows derived from it.
    void Text_data() {
        QTest::addColumn<SelfServiceProgress>("run");
        QTest::addColumn<bool>("scheduler");
        QTest::addColumn<QString>("expected");
        // A run whose mailbox reported this many mails (none: no count yet) in this state.
        auto progress = [](std::optional<int> inbox, EngineStatus status = EngineStatus::Waiting) {
            SelfServiceProgress run;
            // Three cases matter: no value means the count is not known yet, 0 gives the line
            // about no new messages, and -1 leaves the inbox out of the text.
            run.inboxTotal = inbox;
            run.status = status;
            return run;
        };
        // inboxProcessed keeps its default here and the text says mail 1 of 7, while 1200 further
        // down is shown as 1,200. The number is therefore not simply the processed count plus one.
        SelfServiceProgress counted = progress(7);
        counted.counts[CommandCount::SubscribeList] = 2;
        counted.counts[CommandCount::DeleteProfile] = 1;
        counted.counts[CommandCount::SecurityAlerts] = 3;
        SelfServiceProgress processed = counted;
        // Processed equals total, which replaces the "mail n of 7" headline; the counters below it
        // stay the same.
        processed.inboxProcessed = 7;
        SelfServiceProgress live = progress(0, EngineStatus::SendingScheduledMailing);
        // In microseconds. Text() sets the clock to 60,900,000, so 59.9 seconds have passed and
        // 0:59 is expected: the fraction is dropped, not rounded up.
        live.mailing.startTime = 1000000.0;
        // The longest subject shown uncut. The letter takes two bytes in UTF-8, so a limit counted
        // in bytes would shorten it and fail the row.
        live.mailing.subject = QString(50, u'é');
        // One byte below 1024 * 1024. The unit is chosen before rounding, so 1023.999 KB appears
        // as 1024.00 KB and not as 1.00 MB.
        live.mailing.size = 1048575;
        live.mailing.recipientsTotal = 7;
        live.mailing.recipientsSent = 5;
        live.mailing.recipientsFailed = 1;
        const QString liveTail = "Total number of recipients: 7 | Elapsed time: 0:59\n"
                                 "     ...successfully sent messages: 5\n     ...failed delivery attempts: 1\n\n";

        // Without a count the retrieving line stands alone: neither the failure status nor the
        // switched-off scheduler adds anything.
        QTest::newRow("no count yet") << progress(std::nullopt, EngineStatus::NetworkFailure) << false
                                      << "● I'm retrieving incoming command mails.\n\n";
        QTest::newRow("inbox empty") << progress(0) << false << kInboxOutbox + "\n\n" + kDisabled + "\n\n";
        QTest::newRow("mail 1 of 7") << counted << false
                                     << "● Processing command mail 1 of 7" + kCounters + "\n\n" + kDisabled + "\n\n";
        // Every count of the text with the language's thousands separator.
        SelfServiceProgress large = progress(5000);
        large.inboxProcessed = 1200;
        large.counts[CommandCount::SubscribeList] = 1150;
        large.counts[CommandCount::UnknownMail] = 1001;
        QTest::newRow("mail 1,200 of 5,000")
            << large << false
            << "● Processing command mail 1,200 of 5,000"
               "\n     …requested tasks for mailing lists: 1,150 Subscriptions, 0 Cancellations"
               "\n     …requested tasks for user profiles: 0 Requests, 0 Changes, 0 Deletions"
               "\n     ...received replies to \"opt\" confirmation requests: 0 Opt-In, 0 Opt-Out"
               "\n     ...failed actions: 0 returned mails, 1,001 mails of unknown type, 0 refused mails\n\n" +
                   kDisabled + "\n\n";
        QTest::newRow("all processed") << processed << false
                                       << "● All incoming command mails have been processed." + kCounters + "\n\n" +
                                              kDisabled + "\n\n";
        SelfServiceProgress searching = progress(-1, EngineStatus::SearchingScheduledMailings);
        searching.lookingForScheduledMailings = true;
        QTest::newRow("searching") << searching << true << "● I'm searching for due scheduled mailings.\n\n";
        SelfServiceProgress nothing = searching;
        // The searching flag is still set in this copy; the result of the search has to replace
        // the searching line all the same.
        nothing.status = EngineStatus::SendingReplies;
        nothing.noScheduledMailings = true;
        QTest::newRow("search done, nothing") << nothing << true
                                              << "● Scheduler: No due scheduled mailings found for today.\n\n";
        SelfServiceProgress already = nothing;
        already.status = EngineStatus::Waiting;
        // noScheduledMailings is still set from the copy, so this row also checks that the note on
        // an earlier search wins over the one about nothing found.
        already.scheduledSearchAlreadyDone = true;
        QTest::newRow("already searched") << already << true
                                          << "● Scheduler: Already searched for pending mailings today.\n\n";
        SelfServiceProgress pending = progress(0);
        // While replies go out, the inbox line loses its outbox half, because the sending block
        // reports on the outbox instead.
        pending.sendingReplies = true;
        pending.repliesTotal = 5;
        pending.repliesPending = 2;
        pending.repliesSent = 3;
        QTest::newRow("replies pending") << pending << true
                                         << "● Inbox: No new messages.\n\n● Sending outgoing messages: 3 of 5\n"
                                            "     ...successfully sent messages: 3\n     ...failed delivery attempts: 0\n"
                                            "     ...messages removed due to expiration: 0\n\n";
        // What has gone out climbs towards the total, whatever became of each reply.
        SelfServiceProgress many = pending;
        many.repliesTotal = 1060;
        // 1060 - 15 = 1045, which is also 1040 + 4 + 1. Counting only the successful replies would
        // give 1,040 and fail the row.
        many.repliesPending = 15;
        many.repliesSent = 1040;
        many.repliesFailed = 4;
        many.repliesExpired = 1;
        QTest::newRow("replies pending, thousands")
            << many << true
            << "● Inbox: No new messages.\n\n● Sending outgoing messages: 1,045 of 1,060\n"
               "     ...successfully sent messages: 1,040\n     ...failed delivery attempts: 4\n"
               "     ...messages removed due to expiration: 1\n\n";
        SelfServiceProgress sent = progress(-1);
        sent.sendingReplies = true;
        QTest::newRow("replies sent") << sent << true
                                      << "● All outgoing mails (user-initiated tasks, manual messages) have been "
                                         "processed.\n     ...successfully sent messages: 0\n     ...failed delivery "
                                         "attempts: 0\n     ...messages removed due to expiration: 0\n\n";
        SelfServiceProgress thousands = live;
        thousands.mailing.recipientsTotal = 1003;
        thousands.mailing.recipientsSent = 1001;
        thousands.mailing.recipientsFailed = 2;
        QTest::newRow("live, thousands of recipients")
            << thousands << true
            << kInboxOutbox + "\n\n● Mailing: " + QString(50, u'é') + " → 1024.00 KB\n\n" +
                   "Total number of recipients: 1,003 | Elapsed time: 0:59\n"
                   "     ...successfully sent messages: 1,001\n     ...failed delivery attempts: 2\n\n";
        QTest::newRow("live, 50 characters, 1,048,575 bytes, 59.9 s")
            << live << true
            << kInboxOutbox + "\n\n● Mailing: " + QString(50, u'é') + " → 1024.00 KB\n\n" + liveTail;
        SelfServiceProgress longer = live;
        // One character over the limit: the first 50 remain, followed by three full stops.
        longer.mailing.subject = QString(51, u'x');
        longer.mailing.size = 1048576;
        QTest::newRow("live, 51 characters, 1,048,576 bytes")
            << longer << true << kInboxOutbox + "\n\n● Mailing: " + QString(50, u'x') + "... → 1.00 MB\n\n" + liveTail;
        for (const int total : {1, 3}) {
            SelfServiceProgress summary = live;
            // The mailing's details are still filled in from live, yet a finished run must show
            // only the summary. The totals 1 and 3 cover singular and plural.
            summary.status = EngineStatus::Finished;
            summary.scheduledMailingsTotal = total;
            QTest::addRow("summary %d", total)
                << summary << true
                << kInboxOutbox + "\n\n● Scheduler: " + QString::number(total) +
                       (total == 1 ? " scheduled mailing processed.\n\n" : " scheduled mailings processed.\n\n");
        }
        // A day already searched: the mailings taken up are ones earlier runs left paused.
        for (const int total : {1, 2}) {
            SelfServiceProgress continued = live;
            continued.status = EngineStatus::Finished;
            // Both scheduler notes are expected, the earlier search first, and the summary's
            // wording changes to name paused mailings.
            continued.scheduledSearchAlreadyDone = true;
            continued.scheduledMailingsTotal = total;
            QTest::addRow("summary %d after an earlier search", total)
                << continued << true
                << kInboxOutbox + "\n\n● Scheduler: Already searched for pending mailings today.\n\n● Scheduler: " +
                       QString::number(total) +
                       (total == 1 ? " scheduled mailing left paused by an earlier run processed.\n\n"
                                   : " scheduled mailings left paused by earlier runs processed.\n\n");
        }
        SelfServiceProgress none = live;
        // This flag suppresses the live block even though the status and the mailing's details
        // still describe one being sent.
        none.noScheduledMailings = true;
        QTest::newRow("no live line without mailings") << none << true << kInboxOutbox + "\n\n";
    }

    void Text() {
        QFETCH(SelfServiceProgress, run);
        QFETCH(bool, scheduler);
        QFETCH(QString, expected);
        // The settings outlive a row, so the value is written each time rather than inherited from
        // the row before.
        App().ConfigDetails.insert("ScheduledMailingsStatus", scheduler);
        SelfServiceClock::SetMicroseconds(1000000.0 + 59900000.0);
        QCOMPARE(GetSelfServiceStatus(run), expected);
        // A second call gives the same text (no note twice).
        QCOMPARE(GetSelfServiceStatus(run), expected);
        SelfServiceClock::SetMicroseconds(-1);
    }

    // Covers times of a minute and more. Minutes do not roll over into hours: 3725 = 62 * 60 + 5
    // gives 62:05, with the seconds padded to two digits.
    void ElapsedTimes() {
        SelfServiceProgress run;
        run.inboxTotal = -1;
        // A start at 0 counts as a real start time, so the clock value itself is the elapsed time.
        run.mailing.startTime = 0.0;
        run.mailing.subject = "S";
        // 1536 / 1024 = 1.5, shown with two decimals.
        run.mailing.size = 1536;
        run.mailing.recipientsTotal = 1;
        App().ConfigDetails.insert("ScheduledMailingsStatus", false);
        for (const auto& [seconds, text] : {std::pair{60.0, "1:00"}, std::pair{3725.0, "62:05"}}) {
            SelfServiceClock::SetMicroseconds(seconds * 1000000.0);
            const QString status = GetSelfServiceStatus(run);
            // The line break in the searched text pins the end of the time, so extra digits after
            // it would not match.
            QVERIFY2(status.contains("Elapsed time: " + QString::fromLatin1(text) + "\n"), qPrintable(status));
            QVERIFY(status.contains("S → 1.50 KB"));
        }
        SelfServiceClock::SetMicroseconds(-1);
    }
};

QTEST_GUILESS_MAIN(ProgressTextTest)
#include "progresstext_test.moc"
