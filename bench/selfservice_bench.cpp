// A self-service run as the program runs it (engine, POP3 and SMTP sockets, cooperative
// thread) over the same 300 subscribe mails from new subscribers, whose addresses the
// profile file holds in no spelling, against a Dovecot mailbox and the aiosmtpd server on
// loopback, from real encrypted files in a temporary home: twice with 1,000 profiles
// stored and twice with 500,000. Prints each run's time, its mails per second, the longest
// pause of the event loop (what a SIGTERM waits for before it is even seen) and its
// closing work, and the time a cancellation took to end a large run (the run stops after
// the reply on the wire, as at SIGTERM). Fails (exit code 1) when the faster large run
// takes more than 1.5 times the faster small one to handle its mails, or a run does not
// end with every mail handled (one limit line each, Limits.h; the longest pause and the
// cancellation's time are figures without a limit). The runs are compared up to their end state: the closing
// work after it (the profile clean-up, which reads every profile once) grows with the
// profiles by its nature and is printed apart. With BENCH_TRACE set, the statements of the profile connection that took 50 ms
// or more in a run are listed.
// Options: --mails N (300), --large N (500000) profiles, --without-index (the profile
// file as made before the index of the address look-ups: what a look-up then costs).
#include "Limits.h"
#include "WholeTimeOut.h"
#include "mail/MailDatabases.h"
#include "database/ProgramProcess.h"
#include "selfservice/SelfServiceRunFixture.h"
#include "startup/StartupTasks.h"
#include "support/MailServers.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr double kLimit = 1.5;

// With BENCH_TRACE set: the time the profile connection spent in each statement, summed
// over a run, for the statements that took 50 ms or more in all.
QHash<QString, qint64> g_statementNs;
int Profile(unsigned, void*, void* statement, void* ns) {
    g_statementNs[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))] += *static_cast<qint64*>(ns);
    return 0;
}
void TraceStatements(bool on) {
    if (!qEnvironmentVariableIsSet("BENCH_TRACE")) return;
    sqlite3_trace_v2(App().DBUserProfiles.Handle(), on ? SQLITE_TRACE_PROFILE : 0, on ? &Profile : nullptr, nullptr);
    if (on) return;
    for (auto it = g_statementNs.cbegin(); it != g_statementNs.cend(); ++it)
        if (it.value() >= 50000000) std::printf("    %6.0f ms  %s\n", double(it.value()) / 1e6, qPrintable(it.key()));
    g_statementNs.clear();
}

bool FillProfiles(int count) {
    Database& db = App().DBUserProfiles;
    if (!db.Begin()) return false;
    // The bench's own rows (support/ProfileRowsByHand): kept under the module's leave.
    const Database::WatchedTableWrites byHand(db);
    Database::KeptStatement insert = db.Keep(QStringLiteral(
        "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, SubscribedLists, Language, "
        "ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) VALUES (?, 'Dear', ?, ?, "
        "'News,OK,2024-01-01 00:00:00|', 'English', 'OK', 100, '2024-01-01 00:00:00', '2024-01-01 00:00:00')"));
    if (!insert.IsValid()) return false;
    for (int i = 0; i < count; ++i) {
        insert.Bind(1, QStringLiteral("Subscriber%1@Example.invalid").arg(i).toUtf8());
        insert.Bind(2, QStringLiteral("First%1").arg(i).toUtf8());
        insert.Bind(3, QStringLiteral("Last%1").arg(i).toUtf8());
        if (!insert.Run()) return false;
    }
    return db.Commit();
}

struct Outcome {
    double seconds = 0;
    double cancelSeconds = -1;
    double longestPauseMs = 0;  // between two turns of the event loop: what a SIGTERM waits for at most
    double endSeconds = 0;      // from the end state on: the run's closing work (profile clean-up) and the logout
    bool sound = false;
    // Up to the end state: the mails handled and their replies sent.
    double HandlingSeconds() const { return seconds - endSeconds; }
};

// One run over the mailbox; with cancelAfter > 0 a cancellation is asked for once that
// many mails are handled, and its time to the run's end is measured.
Outcome RunOnce(Pop3TestServer& pop3, const QString& user, int mails, int cancelAfter = 0) {
    App().ConfigDetails[QStringLiteral("POPUserName")] = user;
    App().ConfigDetails[QStringLiteral("POPPassword")] = QStringLiteral("pw-") + user;
    for (int i = 0; i < mails; ++i) {
        const QString address = QStringLiteral("New.Reader%1@Example.NET").arg(i);
        if (!pop3.AddMessage(user, SelfServiceFixture::RawMail(
                                       address.toUtf8(), SelfServiceFixture::CommandSubject(QStringLiteral(
                                                             "*SubscribeList*News**Ms\tNina\tNew\tc\td\te\tf\tg\th\tEnglish")))))
            return {};
    }
    SelfServiceRunFixture::Run run(60000);
    TraceStatements(true);
    QElapsedTimer clock;
    QElapsedTimer cancelClock;
    QElapsedTimer turn;
    double longestPauseMs = 0;
    qint64 lastTurnNs = 0;
    clock.start();
    turn.start();
    const EngineStatus status = run.Go(
        [&](SelfServiceRunFixture::Run& r) {
            longestPauseMs = std::max(longestPauseMs, double(turn.nsecsElapsed()) / 1e6);
            turn.restart();
            lastTurnNs = clock.nsecsElapsed();
            if (cancelAfter > 0 && !cancelClock.isValid() && r.P().inboxProcessed >= cancelAfter) {
                r.P().cancellationRequested = true;
                cancelClock.start();
            }
        },
        24 * 3600 * 1000);
    TraceStatements(false);
    Outcome outcome;
    outcome.seconds = double(clock.nsecsElapsed()) / 1e9;
    outcome.longestPauseMs = longestPauseMs;
    outcome.endSeconds = double(clock.nsecsElapsed() - lastTurnNs) / 1e9;
    if (cancelClock.isValid()) outcome.cancelSeconds = double(cancelClock.nsecsElapsed()) / 1e9;
    outcome.sound = cancelAfter > 0 ? status == EngineStatus::Cancelled
                                    : status == EngineStatus::Finished && run.P().inboxProcessed == mails &&
                                          run.P().repliesSent == mails;
    if (!outcome.sound)
        std::fprintf(stderr, "%s: ended with %d after %d of %d mails, %d replies sent\n", qPrintable(user), int(status),
                     run.P().inboxProcessed, mails, run.P().repliesSent);
    return outcome;
}

int IntOption(const QStringList& arguments, const QString& name, int fallback) {
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    const int mails = IntOption(app.arguments(), QStringLiteral("--mails"), 300);
    const int large = IntOption(app.arguments(), QStringLiteral("--large"), 500000);
    const int small = 1000;
    const bool withoutIndex = app.arguments().contains(QStringLiteral("--without-index"));
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(1200, qint64(large) * mails, 500000 * 300));
    InitializeMailLibrary();
    TestCertificates certificates;
    if (!certificates.IsValid()) return Limits::SetUpFailed(QStringLiteral("certificates: ") + certificates.Error());
    ScopedCaFile ca(certificates.CaFile());
    Pop3TestServer pop3(certificates);
    for (const char* name : {"small0", "small1", "large0", "large1", "cancel"})
        pop3.AddUser(QLatin1String(name), QStringLiteral("pw-") + QLatin1String(name));
    if (!pop3.Start()) return Limits::SetUpFailed(QStringLiteral("POP3: ") + pop3.Error());
    SmtpTestServer::Options options;
    options.tls = false;
    SmtpTestServer smtp(certificates, options);
    if (!smtp.Start()) return Limits::SetUpFailed(QStringLiteral("SMTP: ") + smtp.Error());

    Outcome outcomes[2];
    double cancelSeconds = -1;
    for (int round = 0; round < 2; ++round) {
        const int profiles = round == 0 ? small : large;
        MailDatabases databases;  // a home of its own
        if (!databases.Open() || !SelfServiceRunFixture::OpenRunFiles() ||
            !SelfServiceRunFixture::PrepareRun(pop3.Port(), smtp.Port()))
            return Limits::SetUpFailed(QStringLiteral("the home could not be made"));
        QElapsedTimer filling;
        filling.start();
        if (!FillProfiles(profiles))
            return Limits::SetUpFailed(QStringLiteral("profiles: ") + App().DBUserProfiles.ErrorMessage());
        if (round == 1 || withoutIndex) {
            if (!App().DBUserProfiles.Exec(QStringLiteral("DROP INDEX IF EXISTS ProfileAddressNoCase")))
                return Limits::SetUpFailed(QStringLiteral("the index could not be dropped"));
        }
        if (round == 1 && !withoutIndex) {
            // The one-time cost of a file made before the index: the start-up adds it.
            QElapsedTimer adding;
            adding.start();
            StartupTasks::CompleteProfileIndexes();
            std::printf("%d profiles: the start-up added the index of the address look-ups in %.2f s\n", profiles,
                        double(adding.elapsed()) / 1000);
        }
        std::printf("%d profiles stored in %.1f s%s\n", profiles, double(filling.elapsed()) / 1000,
                    withoutIndex ? " (without the index of the address look-ups)" : "");
        std::fflush(stdout);
        // Two runs over the same mails, the faster one counts: each commit waits for the
        // disk, which other work on the machine slows by turns.
        for (int pass = 0; pass < 2; ++pass) {
            // The subscribers of the pass before are gone again, so that every look-up misses.
            if (!ProfileRowsByHand::Exec(
                    App().DBUserProfiles,
                    QStringLiteral("DELETE FROM UserProfiles WHERE EMailAddress LIKE 'New.Reader%'")))
                qFatal("the new subscribers could not be removed");
            const Outcome outcome = RunOnce(pop3, QStringLiteral("%1%2").arg(QLatin1String(round == 0 ? "small" : "large")).arg(pass), mails);
            std::printf("%7d profiles: %d subscribe mails in %.2f s (%.1f mails/s up to the end state), longest pause of "
                        "the event loop %.0f ms, closing work and logout %.2f s\n",
                        profiles, mails, outcome.seconds, mails / outcome.HandlingSeconds(), outcome.longestPauseMs,
                        outcome.endSeconds);
            std::fflush(stdout);
            if (pass == 0 || (outcome.sound && outcome.HandlingSeconds() < outcomes[round].HandlingSeconds())) {
                const bool sound = pass == 0 ? outcome.sound : outcomes[round].sound;
                outcomes[round] = outcome;
                outcomes[round].sound = sound;
            } else if (!outcome.sound) {
                outcomes[round].sound = false;
            }
        }
        if (round == 1) {
            if (!ProfileRowsByHand::Exec(
                    App().DBUserProfiles,
                    QStringLiteral("DELETE FROM UserProfiles WHERE EMailAddress LIKE 'New.Reader%'")))
                qFatal("the new subscribers could not be removed");
            const Outcome cancelled = RunOnce(pop3, QStringLiteral("cancel"), mails, qMax(1, mails / 3));
            cancelSeconds = cancelled.cancelSeconds;
            if (!cancelled.sound) outcomes[round].sound = false;
            std::printf("%7d profiles: cancelled after %d mails, ended %.2f s after the request\n", profiles,
                        qMax(1, mails / 3), cancelSeconds);
        }
        for (Database* db : App().AllDatabases()) db->Close();
    }
    const double ratio = outcomes[1].HandlingSeconds() / outcomes[0].HandlingSeconds();
    std::printf("closing work %.2f s and %.2f s\n", outcomes[0].endSeconds, outcomes[1].endSeconds);
    Limits::Holds(QStringLiteral("every run ended with every mail handled"), outcomes[0].sound && outcomes[1].sound,
                  QStringLiteral("one did not"), QStringLiteral("every run"));
    Limits::AtMost(QStringLiteral("large / small, the faster run of each up to its end state"), ratio, kLimit, "", 2,
                   QStringLiteral("%1 and %2 profiles, %3").arg(large).arg(small).arg(Limits::Load()));
    return Limits::Exit();
}
