// The progress text of a self-service run: run-dictionary states and the exact text.
#include "platform/EngineStatus.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceStatus.h"
#include "settings/AppState.h"

#include <QtTest>

namespace {
const QString kInboxOutbox = "● Inbox: No new messages. | Outbox: No messages in queue.";
const QString kCounters =
    "\n     …requested tasks for mailing lists: 2 Subscriptions, 0 Cancellations"
    "\n     …requested tasks for user profiles: 0 Requests, 0 Changes, 1 Deletions"
    "\n     ...received replies to \"opt\" confirmation requests: 0 Opt-In, 0 Opt-Out"
    "\n     ...failed actions: 0 returned mails, 0 mails of unknown type, 3 refused mails";
const QString kDisabled = "● Scheduler: Skipped search for pending mails (feature is disabled).";
}  // namespace

class ProgressTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void Text_data() {
        QTest::addColumn<QVariantMap>("run");
        QTest::addColumn<bool>("scheduler");
        QTest::addColumn<QString>("expected");
        const QVariantMap counters{{"CommandMailsSubscribeList", 2}, {"CommandMailsDeleteProfile", 1}, {"SecurityAlerts", 3}};
        auto with = [](QVariantMap map, const QVariantMap& more) {
            for (auto it = more.cbegin(); it != more.cend(); ++it) map.insert(it.key(), it.value());
            return map;
        };
        const QVariantMap live{{"InboxTotalMessages", 0}, {"ScheduledMailingsStartTime", 1000000.0},
                               {"Subject", QString(50, u'é')}, {"MailingSize", 1048575},
                               {"StatsRecipientsTotal", 7}, {"StatsRecipientsSuccess", 5}, {"StatsRecipientsFailed", 1},
                               {"Status", StatusNumber(EngineStatus::SendingScheduledMailing)}};
        const QString liveTail = "Total number of recipients: 7 | Elapsed time: 0:59\n"
                                 "     ...successfully sent messages: 5\n     ...failed delivery attempts: 1\n\n";

        QTest::newRow("no count yet") << QVariantMap{{"Status", StatusNumber(EngineStatus::NetworkFailure)}} << false
                                      << "● I'm retrieving incoming command mails.\n\n";
        QTest::newRow("inbox empty") << QVariantMap{{"InboxTotalMessages", 0}} << false
                                     << kInboxOutbox + "\n\n" + kDisabled + "\n\n";
        QTest::newRow("mail 1 of 7") << with(counters, {{"InboxTotalMessages", 7}}) << false
                                     << "● Processing command mail 1 of 7" + kCounters + "\n\n" + kDisabled + "\n\n";
        QTest::newRow("all processed") << with(counters, {{"InboxTotalMessages", 7}, {"InboxMessagesProcessed", 7}})
                                       << false
                                       << "● All incoming command mails have been processed." + kCounters + "\n\n" +
                                              kDisabled + "\n\n";
        QTest::newRow("searching") << QVariantMap{{"InboxTotalMessages", -1}, {"LookingForScheduledMailingsFlag", true},
                                                  {"Status", StatusNumber(EngineStatus::SearchingScheduledMailings)}}
                                   << true << "● I'm searching for due scheduled mailings.\n\n";
        QTest::newRow("search done, nothing") << QVariantMap{{"InboxTotalMessages", -1},
                                                             {"LookingForScheduledMailingsFlag", true},
                                                             {"NoScheduledMailingsFlag", true}, {"Status", StatusNumber(EngineStatus::SendingReplies)}}
                                              << true << "● Scheduler: No due scheduled mailings found for today.\n\n";
        QTest::newRow("already searched") << QVariantMap{{"InboxTotalMessages", -1},
                                                         {"ScheduledMailingsSearchAlreadyDoneFlag", true},
                                                         {"LookingForScheduledMailingsFlag", true},
                                                         {"NoScheduledMailingsFlag", true}}
                                          << true << "● Scheduler: Already searched for pending mailings today.\n\n";
        QTest::newRow("replies pending") << QVariantMap{{"InboxTotalMessages", 0}, {"SendingCommandMailRepliesFlag", true},
                                                        {"StatsCommandMailsTotal", 5}, {"StatsCommandMailsPending", 2},
                                                        {"StatsCommandMailsSuccess", 3}}
                                         << true
                                         << "● Inbox: No new messages.\n\n● Sending outgoing messages: 2 of 5\n"
                                            "     ...successfully sent messages: 3\n     ...failed delivery attempts: 0\n"
                                            "     ...messages removed due to expiration: 0\n\n";
        QTest::newRow("replies sent") << QVariantMap{{"InboxTotalMessages", -1}, {"SendingCommandMailRepliesFlag", true},
                                                     {"StatsCommandMailsPending", 0}}
                                      << true
                                      << "● All outgoing mails (user-initiated tasks, manual messages) have been "
                                         "processed.\n     ...successfully sent messages: 0\n     ...failed delivery "
                                         "attempts: 0\n     ...messages removed due to expiration: 0\n\n";
        QTest::newRow("live, 50 characters, 1,048,575 bytes, 59.9 s")
            << live << true
            << kInboxOutbox + "\n\n● Mailing: " + QString(50, u'é') + " → 1024.00 KB\n\n" + liveTail;
        QTest::newRow("live, 51 characters, 1,048,576 bytes")
            << with(live, {{"Subject", QString(51, u'x')}, {"MailingSize", 1048576}}) << true
            << kInboxOutbox + "\n\n● Mailing: " + QString(50, u'x') + "... → 1.00 MB\n\n" + liveTail;
        QTest::newRow("summary singular") << with(live, {{"Status", StatusNumber(EngineStatus::Finished)}, {"TotalScheduledMailings", 1}}) << true
                                          << kInboxOutbox + "\n\n● Scheduler: 1 scheduled mailing processed.\n\n";
        QTest::newRow("summary plural") << with(live, {{"Status", StatusNumber(EngineStatus::Finished)}, {"TotalScheduledMailings", 3}}) << true
                                        << kInboxOutbox + "\n\n● Scheduler: 3 scheduled mailings processed.\n\n";
        QTest::newRow("no live line without mailings")
            << with(live, {{"NoScheduledMailingsFlag", true}}) << true << kInboxOutbox + "\n\n";
    }

    void Text() {
        QFETCH(QVariantMap, run);
        QFETCH(bool, scheduler);
        QFETCH(QString, expected);
        App().ConfigDetails.insert("ScheduledMailingsStatus", scheduler);
        SelfServiceClock::SetMicroseconds(1000000.0 + 59900000.0);
        Dictionary dictionary = run;
        QCOMPARE(GetSelfServiceStatus(dictionary), expected);
        // A second call with the same dictionary gives the same text (no note twice).
        QCOMPARE(GetSelfServiceStatus(dictionary), expected);
        QCOMPARE(dictionary.contains("StatisticsPart1"), run.contains("InboxTotalMessages"));
        SelfServiceClock::SetMicroseconds(-1);
    }

    void ElapsedTimes() {
        Dictionary run{{"InboxTotalMessages", -1}, {"ScheduledMailingsStartTime", 0.0}, {"Subject", "S"},
                       {"MailingSize", 1536}, {"StatsRecipientsTotal", 1}, {"StatsRecipientsSuccess", 0},
                       {"StatsRecipientsFailed", 0}};
        App().ConfigDetails.insert("ScheduledMailingsStatus", false);
        for (const auto& [seconds, text] : {std::pair{60.0, "1:00"}, std::pair{3725.0, "62:05"}}) {
            SelfServiceClock::SetMicroseconds(seconds * 1000000.0);
            const QString status = GetSelfServiceStatus(run);
            QVERIFY2(status.contains("Elapsed time: " + QString::fromLatin1(text) + "\n"), qPrintable(status));
            QVERIFY(status.contains("S → 1.50 KB"));
        }
        SelfServiceClock::SetMicroseconds(-1);
    }
};

QTEST_GUILESS_MAIN(ProgressTextTest)
#include "progresstext_test.moc"
