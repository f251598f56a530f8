// The long work of a large organisation's home, on real encrypted files in a temporary
// home: 300,000 profiles over 40 lists (two of them with 50,000 members each) and 3,000
// archived mailings, with statistics written while the profile table held one row.
// For each piece of work it prints the longest step the GUI thread would run without
// giving way, as wall time and as the thread's CPU time, in one limit line (Limits.h), and
// exits 1 when one of them reaches 250 ms or the work did not leave what it should:
//   - the start-page statistics (batches of profiles in rowid order);
//   - the deletion of a list with 50,000 members;
//   - the settling of a 20,000-recipient send (the Archive row written from the journal),
//     and of one whose 20,000 recipients the server all refused (each reply stored);
//   - the settling of a scheduled mailing of 20,000 recipients sent by a self-service run
//     (the send engine's settling, as the run steps it);
//   - the profile clean-up at the end of a self-service run, over 500,000 profiles with
//     requests to expire and profiles to delete.
// Each also prints what the same work costs as one piece (the way it ran before it was cut
// into steps): one batch planned on the stale statistics, the whole deletion, the whole
// settling, and the whole clean-up (which now also waits for its read aside).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <functional>

#include "Limits.h"
#include "WholeTimeOut.h"
#include "ThreadTimes.h"
#include "platform/Localized.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "database/ProgramProcess.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "platform/DateTimes.h"
#include "selfservice/ProfileCleanup.h"
#include "selfservice/SelfServiceClock.h"
#include "sending/SendEngine.h"
#include "sending/SendJournal.h"
#include "sending/SettleRun.h"
#include "settings/AppState.h"
#include "statistics/HomeScreenStatistics.h"
#include "support/TestHome.h"
#include "texts/TextComposition.h"
#include "values/ValueForms.h"
#include "support/ProfileRowsByHand.h"

namespace {
constexpr int kProfiles = 300000;
constexpr int kLists = 40;
constexpr int kMembers = 50000;
constexpr int kMailings = 3000;
constexpr int kRecipients = 20000;
constexpr double kLimitMs = 250;
constexpr int kCleanupProfiles = 500000;

struct Pause {
    double wallMs = 0;
    double cpuMs = 0;
    int steps = 0;
    int longestStep = 0;  // which step took longest (from 0)
    double totalMs = 0;
};

// Times every call of step (true while more follow) and keeps the longest.
Pause Longest(const std::function<bool()>& step) {
    Pause pause;
    QElapsedTimer total;
    total.start();
    for (bool more = true; more;) {
        QElapsedTimer wall;
        const ThreadTimes before = ThreadTimes::Now();
        wall.start();
        more = step();
        const double ms = double(wall.nsecsElapsed()) / 1e6;
        const double cpu = (ThreadTimes::Now() - before).CpuMs();
        if (ms > pause.wallMs) pause.longestStep = pause.steps;
        pause.wallMs = std::max(pause.wallMs, ms);
        pause.cpuMs = std::max(pause.cpuMs, cpu);
        ++pause.steps;
    }
    pause.totalMs = double(total.nsecsElapsed()) / 1e6;
    return pause;
}

Pause Once(const std::function<void()>& work) {
    return Longest([&] {
        work();
        return false;
    });
}

// The bench's own rows, profiles too (support/ProfileRowsByHand).
bool Exec(Database& db, const QString& sql, const QVariantList& values = {}) {
    if (ProfileRowsByHand::Exec(db, sql, values)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(60)), qPrintable(db.ErrorMessage()));
    return false;
}

// Profile i holds three of the 40 lists; the first 50,000 hold "Big1", the next "Big2".
bool Fill() {
    Database& users = App().DBUserProfiles;
    Database& lists = App().DBMailingLists;
    if (!Exec(lists, "DELETE FROM Lists") || !Exec(users, "DELETE FROM UserProfiles") ||
        !Exec(App().DBScheduler, "DELETE FROM Mailings") || !Exec(App().DBMailArchive, "DELETE FROM Archive"))
        return false;
    for (int l = 0; l < kLists; ++l)
        if (!Exec(lists, "INSERT INTO Lists (Label, InternalList) VALUES (?, 'FALSE')",
                  {l < 2 ? QStringLiteral("Big%1").arg(l + 1) : QStringLiteral("List%1").arg(l)}))
            return false;
    // The statistics of a file analysed while it held one profile.
    if (!Exec(users, "INSERT INTO UserProfiles (EMailAddress) VALUES ('first@example.invalid')") ||
        !Exec(users, "ANALYZE") || !Exec(users, "DELETE FROM UserProfiles"))
        return false;
    const QString d = QStringLiteral("2024-01-01 10:00:00");
    if (!Exec(users,
              QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, SubscribedLists, Language, "
                  "ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                  "SELECT 'subscriber' || i || '@example.invalid', 'Dear', 'First' || i, 'Last' || i, "
                  "CASE WHEN i < ?2 THEN 'Big1,OK,%1|' WHEN i < 2 * ?2 THEN 'Big2,OK,%1|' ELSE '' END || "
                  "'List' || (2 + i % 38) || ',OK,%1|List' || (2 + (i + 7) % 38) || ',OPTIN,%1|', 'English', "
                  "CASE WHEN i % 10 = 0 THEN 'DISABLED' ELSE 'OK' END, 100, '%1', '%1' FROM n")
                  .arg(d),
              {kProfiles - 1, kMembers}))
        return false;
    const QString text = QStringLiteral("Our newsletter <.FirstName>, line of text.\n").repeated(50);
    if (!App().DBMailArchive.Begin()) return false;
    for (int m = 0; m < kMailings; ++m)
        if (!Exec(App().DBMailArchive,
                  "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
                  "Language, MailsTotal, MailsSent, MailingOrigin, MailingStatus, RecipientsPending, RecipientsSuccess, "
                  "RecipientsFailed, AdditionDate) VALUES (?, ?, ?, '', 'None', 'List3', 'English', '100', '100', "
                  "'USER', 'OK', '', ?, '', ?)",
                  {QStringLiteral("20240101000000%1").arg(m, 8, 10, QLatin1Char('0')), QStringLiteral("Issue %1").arg(m),
                   text, QStringLiteral("subscriber%1@example.invalid|").arg(m).repeated(100), d}))
            return false;
    return App().DBMailArchive.Commit();
}

// An archived mailing whose 20,000 recipients are all pending, with the journal of a run
// that delivered every one of them (a coupon each), or that the server refused every one
// of (with its reply).
enum class Outcomes { Delivered, Refused, RefusedWithoutReply };
bool PrepareSend(const QString& mailing, Outcomes outcomes = Outcomes::Delivered) {
    QStringList recipients;
    for (int r = 0; r < kRecipients; ++r) recipients << QStringLiteral("subscriber%1@example.invalid").arg(r);
    if (!Exec(App().DBMailArchive,
              "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
              "Language, MailsTotal, MailsSent, MailingOrigin, MailingStatus, RecipientsPending, RecipientsSuccess, "
              "RecipientsFailed, AdditionDate) VALUES (?, 'Send', 'Text', '', 'None', 'Big1', 'English', ?, '0', "
              "'USER', 'ACTIVE', ?, '', '', '2024-01-01 10:00:00')",
              {mailing, QString::number(kRecipients), recipients.join(u'|') + u'|'}))
        return false;
    if (!SendJournal::Open(App().DatabaseKey) || !SendJournal::Record(mailing, recipients)) return false;
    if (outcomes == Outcomes::RefusedWithoutReply)
        return Exec(SendJournal::Connection(), "UPDATE Journal SET State = 2 WHERE Mailing = ?", {mailing});
    if (outcomes == Outcomes::Refused)
        return Exec(SendJournal::Connection(),
                    "UPDATE Journal SET State = 2, Reply = '550 5.1.1 <' || Address || '>: Recipient address rejected: "
                    "User unknown in virtual mailbox table' WHERE Mailing = ?",
                    {mailing});
    return Exec(SendJournal::Connection(), "UPDATE Journal SET State = 1, Coupon = 'C' || Position WHERE Mailing = ?",
                {mailing});
}

// The profiles of the clean-up: 500,000, of which every 250th holds a request to join
// that has expired, every 500th (from the second) a request to leave that has expired and
// every 500th (from the third) a request to join of yesterday; every 250th (from the
// fourth) holds no list and has not changed for long (every 1,000th of those is not
// active), every 500th (from the fifth) is of a quality below 10.
bool FillForCleanup() {
    Database& users = App().DBUserProfiles;
    const QString old = QStringLiteral("2024-01-01 10:00:00");
    const QString yesterday = SqlDateTime(SelfServiceClock::Now().addDays(-1));
    return Exec(users, "DELETE FROM UserProfiles") &&
           Exec(users,
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, SubscribedLists, Language, "
                    "ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                    "SELECT 'reader' || i || '@example.invalid', 'Dear', 'First' || i, 'Last' || i, "
                    "CASE WHEN i % 250 = 3 THEN '' ELSE 'News,OK,%1|' || "
                    "CASE WHEN i % 250 = 0 THEN 'Sports,OPTIN,%1|' WHEN i % 500 = 1 THEN 'Tech,OPTOUT,%1|' "
                    "WHEN i % 500 = 2 THEN 'Art,OPTIN,%2|' ELSE '' END END, 'English', "
                    "CASE WHEN i % 1000 = 3 THEN 'DISABLED' ELSE 'OK' END, CASE WHEN i % 500 = 4 THEN 5 ELSE 100 END, "
                    "'%1', '%1' FROM n")
                    .arg(old, yesterday),
                {kCleanupProfiles - 1});
}

// Whether the clean-up left what it should: the expired requests handled, the profiles
// due deleted, every other one kept.
bool CleanedUp() {
    Database& users = App().DBUserProfiles;
    const auto count = [&users](const char* where) {
        return users.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE ") + QLatin1String(where))
            .toLongLong();
    };
    const qint64 deleted = kCleanupProfiles / 250 - kCleanupProfiles / 1000 + kCleanupProfiles / 500;
    if (qEnvironmentVariableIsSet("BENCH_TRACE"))
        std::printf("left: %lld requests, %lld back to OK, %lld waiting, %lld profiles (of %lld)\n",
                    count("SubscribedLists LIKE '%Sports,OPTIN%' OR SubscribedLists LIKE '%Tech,OPTOUT%'"),
                    count("SubscribedLists LIKE '%Tech,OK%'"), count("SubscribedLists LIKE '%Art,OPTIN%'"), count("1"),
                    kCleanupProfiles - deleted);
    return count("SubscribedLists LIKE '%Sports,OPTIN%' OR SubscribedLists LIKE '%Tech,OPTOUT%'") == 0 &&
           count("SubscribedLists LIKE '%Tech,OK%'") == kCleanupProfiles / 500 &&
           count("SubscribedLists LIKE '%Art,OPTIN%'") == kCleanupProfiles / 500 && count("1") == kCleanupProfiles - deleted;
}

bool Report(const char* what, const Pause& pause, double load) {
    return Limits::StopUnder(QString::fromUtf8(what) + QStringLiteral(", longest step"), pause.wallMs, pause.cpuMs, kLimitMs,
                             QStringLiteral("step %1 of %2, %3 ms in all, load %4")
                                 .arg(pause.longestStep + 1)
                                 .arg(pause.steps)
                                 .arg(pause.totalMs, 0, 'f', 1)
                                 .arg(load, 0, 'f', 2));
}
// Whether the work left what it should, as a limit line.
bool Done(const char* what, bool done) {
    return Limits::Holds(QString::fromUtf8(what), done, QStringLiteral("no"), QStringLiteral("yes"));
}

void Print(const char* what, const Pause& pause, double load) {
    std::printf("%-42s one piece    %8.1f ms wall %8.1f ms CPU (load %.2f)\n", what, pause.wallMs, pause.cpuMs, load);
}

double Load() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(900);
    TestHome home;
    if (!RecordFixture::OpenDatabaseFiles() || !Fill()) {
        return Limits::SetUpFailed(QStringLiteral("the databases"));
    }

    // Before: one batch as the planner plans it on the stale statistics.
    Print("statistics: one batch on stale statistics", Once([] {
              (void)App().DBUserProfiles.Select(QStringLiteral("SELECT rowid, ProfileStatus, AdditionDate, UpdateDate, "
                                                         "SubscribedLists FROM UserProfiles WHERE rowid > ? ORDER BY "
                                                         "rowid LIMIT ?"),
                                          {kProfiles / 2, 250});
          }),
          Load());
    HomeScreenStatistics statistics;
    statistics.Begin();
    Report("start-page statistics, stale statistics", Longest([&] { return statistics.Step(); }), Load());
    if (!Done("the statistics counted every profile",
              statistics.Output && statistics.Output->first.contains(ShownCount(kProfiles))))
        return Limits::Exit();

    // Before: the whole deletion as the pages drive it, its total time; after: its longest step.
    const auto deletion = [](const QString& label) {
        ListSubscriptionTask task;
        task.kind = ListSubscriptionTask::Kind::Delete;
        task.label = label;
        return task;
    };
    Print("list deletion (50,000 members) to its end", Once([&] {
              if (RecordFixture::RunInSteps(deletion(QStringLiteral("Big2"))).ended != SaveInSteps::Ended::Stored)
                  std::fprintf(stderr, "deletion failed\n");
          }),
          Load());
    ListSubscriptionRun run(App().DBUserProfiles, App().DBMailingLists, &App().DBScheduler);
    bool begun = false;
    Report("list deletion (50,000 members) in steps", Longest([&] {
                      if (!begun) return begun = run.Begin(deletion(QStringLiteral("Big1")));
                      return run.Step();
                  }),
                  Load());
    if (!Done("the lists deleted",
              run.CurrentState() == ListSubscriptionRun::State::Done &&
                  App().DBUserProfiles.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists "
                                                                  "LIKE 'Big%'")).toLongLong() == 0))
        return Limits::Exit();

    // Before: the settling as one piece; after: in steps (a second mailing alike).
    for (const QString& mailing : {QStringLiteral("20250101000000SEND"), QStringLiteral("20250101000001SEND")})
        if (!PrepareSend(mailing)) return Limits::SetUpFailed(QStringLiteral("the send's journal"));
    SendJournal::SettleResult whole;
    Print("send settling (20,000 recipients) at once",
          Once([&] { whole = SettleRun(QStringLiteral("20250101000000SEND")).RunToEnd(); }), Load());
    SettleRun settle(QStringLiteral("20250101000001SEND"));
    Report("send settling (20,000 recipients) in steps", Longest([&] { return settle.Step(); }), Load());
    if (!Done("the sends settled", whole.ok && settle.Result().ok && settle.Result().mailingStatus == u"OK"))
        return Limits::Exit();
    // Every recipient refused, each with the server's reply for the delivery report (and,
    // beside it, as a journal without the replies is settled: the settling before they were kept).
    const QString unexplained = QStringLiteral("20250101000005SEND");
    if (!PrepareSend(unexplained, Outcomes::RefusedWithoutReply))
        return Limits::SetUpFailed(QStringLiteral("the refused send's journal"));
    SettleRun withoutReplies(unexplained);
    const Pause unexplainedPause = Longest([&] { return withoutReplies.Step(); });
    std::printf("%-42s in steps     %8.1f ms wall %8.1f ms CPU, %.1f ms in all (load %.2f)\n",
                "send settling (20,000 refused, no replies)", unexplainedPause.wallMs, unexplainedPause.cpuMs,
                unexplainedPause.totalMs, Load());
    const QString refusedMailing = QStringLiteral("20250101000004SEND");
    if (!PrepareSend(refusedMailing, Outcomes::Refused)) return Limits::SetUpFailed(QStringLiteral("the refused send's journal"));
    SettleRun refusals(refusedMailing);
    Report("send settling (20,000 refused, replies kept) in steps", Longest([&] { return refusals.Step(); }), Load());
    if (!Done("the refusals settled with their replies",
              refusals.Result().ok && refusals.Result().failed == kRecipients &&
                  App().DBMailArchive
                          .SelectValue(QStringLiteral("SELECT count(*) FROM RecipientsRefused WHERE MailingIDTag = ?"),
                                       {refusedMailing})
                          .toLongLong() == kRecipients))
        return Limits::Exit();

    // The counts of a mailing to 300,000 as the archive page takes them when it shows the
    // row, beside the lists of entries it made before (when some were refused).
    QString success, failed;
    for (int r = 0; r < kProfiles; ++r)
        (r % 100 == 0 ? failed : success) += QStringLiteral("reader%1@example.invalid|").arg(r);
    TextComposition::MailingCounts counts;
    Print("archive counts (300,000 recipients) counted", Once([&] {
              counts = TextComposition::CountsOfRow(QString::number(kProfiles), QString::number(kProfiles), success,
                                                     failed, 0);
          }),
          Load());
    qsizetype listed = 0;
    Print("archive counts (300,000 recipients) as lists", Once([&] {
              listed = ValueForms::ParseAddressList(success).size() + ValueForms::ParseAddressList(failed).size();
          }),
          Load());
    if (!Done("the counts of the 300,000", counts.delivered == kProfiles - kProfiles / 100 &&
                                               counts.failed == kProfiles / 100 && listed == kProfiles))
        return Limits::Exit();

    // A scheduled mailing sent by a self-service run: the send engine's settling.
    const QString scheduled = QStringLiteral("20250101000002SEND");
    if (!PrepareSend(scheduled)) return Limits::SetUpFailed(QStringLiteral("the scheduled mailing's journal"));
    const QString scheduledAtOnce = QStringLiteral("20250101000003SEND");
    if (!PrepareSend(scheduledAtOnce)) return Limits::SetUpFailed(QStringLiteral("the scheduled mailing's journal"));
    SendRequest request;
    request.source = SendSource::Archive;
    request.archiveId = scheduledAtOnce;
    SendEngine atOnce;
    if (!atOnce.Begin(request)) return Limits::SetUpFailed(QStringLiteral("the scheduled mailing could not be begun"));
    Print("scheduled mailing settling (20,000) at once", Once([&] { atOnce.Settle(); }), Load());
    // As the run steps it: the settling begun, then one engine step per run step.
    SendEngine mailing;
    request.archiveId = scheduled;
    if (!mailing.Begin(request)) return Limits::SetUpFailed(QStringLiteral("the scheduled mailing could not be begun"));
    bool settling = false;
    Report("scheduled mailing settling (20,000) in steps", Longest([&] {
                      if (!settling) return settling = mailing.BeginSettle();
                      (void)mailing.Step();  // Settling() says when it is done
                      return mailing.Settling();
                  }),
                  Load());
    if (!Done("the scheduled mailings settled", atOnce.SettledResult().ok && mailing.SettledResult().ok &&
                                                    mailing.SettledResult().mailingStatus == u"OK"))
        return Limits::Exit();
    SendJournal::Close();

    // The clean-up at the end of a self-service run.
    App().ConfigDetails[QStringLiteral("RemoteListActionAuthenticationPeriod")] = 1;
    App().ConfigDetails[QStringLiteral("KeepUsersWithoutSubscriptions")] = false;
    App().ConfigDetails[QStringLiteral("DeleteUnreliableUsers")] = true;
    if (!FillForCleanup()) return Limits::SetUpFailed(QStringLiteral("the clean-up's profiles"));
    Print("profile clean-up (500,000) at once, read waited", Once([] { ProfileCleanupRun().RunToEnd(); }), Load());
    if (!Done("the clean-up at once left what it should", CleanedUp())) return Limits::Exit();
    // In steps, as the run's thread steps it: a step that waits for the read gives way
    // for the rest it asks (here a sleep, as the thread's timer would).
    if (!FillForCleanup()) return Limits::SetUpFailed(QStringLiteral("the clean-up's profiles"));
    ProfileCleanupRun cleanup;
    Report("profile clean-up (500,000 profiles) in steps", Longest([&] {
                      const bool more = cleanup.Step();
                      if (more && cleanup.Reading()) QThread::msleep(2);
                      return more;
                  }),
                  Load());
    Done("the clean-up in steps left what it should", cleanup.Succeeded() && CleanedUp());
    return Limits::Exit();
}
