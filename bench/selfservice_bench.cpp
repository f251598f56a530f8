// A self-service run as the program runs it (engine, POP3 and SMTP sockets, cooperative
// thread) over the same 300 subscribe mails from new subscribers, whose addresses the
// profile file holds in no spelling, against a Dovecot mailbox and the aiosmtpd server
// on loopback, from real encrypted files in a temporary home: once with 1,000 profiles
// stored and once with 500,000. Prints both run times, the mails per second and the
// longest pause of the event loop during each run (what a SIGTERM waits for before it is
// even seen) and the time a cancellation took to end the large run (the run stops after
// the reply on the wire, as at SIGTERM). Fails (exit code 1) when the large run takes more than 1.5 times
// the small one, or a run does not end with every mail handled.
// Options: --mails N (300), --large N (500000) profiles, --without-index (the profile
// file as made before the index of the address look-ups: what a look-up then costs).
#include "mail/MailDatabases.h"
#include "selfservice/SelfServiceRunFixture.h"
#include "startup/StartupTasks.h"
#include "support/MailServers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {
constexpr double kLimit = 1.5;

bool FillProfiles(int count) {
    Database& db = App().DBUserProfiles;
    if (!db.Begin()) return false;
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
    bool sound = false;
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
    QElapsedTimer clock;
    QElapsedTimer cancelClock;
    QElapsedTimer turn;
    double longestPauseMs = 0;
    clock.start();
    turn.start();
    const EngineStatus status = run.Go(
        [&](SelfServiceRunFixture::Run& r) {
            longestPauseMs = std::max(longestPauseMs, double(turn.nsecsElapsed()) / 1e6);
            turn.restart();
            if (cancelAfter > 0 && !cancelClock.isValid() && r.P().inboxProcessed >= cancelAfter) {
                r.P().cancellationRequested = true;
                cancelClock.start();
            }
        },
        24 * 3600 * 1000);
    Outcome outcome;
    outcome.seconds = double(clock.nsecsElapsed()) / 1e9;
    outcome.longestPauseMs = longestPauseMs;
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
    QCoreApplication app(argc, argv);
    const int mails = IntOption(app.arguments(), QStringLiteral("--mails"), 300);
    const int large = IntOption(app.arguments(), QStringLiteral("--large"), 500000);
    const int small = 1000;
    const bool withoutIndex = app.arguments().contains(QStringLiteral("--without-index"));
    InitializeMailLibrary();
    TestCertificates certificates;
    if (!certificates.IsValid()) return std::fprintf(stderr, "certificates: %s\n", qPrintable(certificates.Error())), 2;
    ScopedCaFile ca(certificates.CaFile());
    Pop3TestServer pop3(certificates);
    for (const char* name : {"small", "large", "cancel"})
        pop3.AddUser(QLatin1String(name), QStringLiteral("pw-") + QLatin1String(name));
    if (!pop3.Start()) return std::fprintf(stderr, "POP3: %s\n", qPrintable(pop3.Error())), 2;
    SmtpTestServer::Options options;
    options.tls = false;
    SmtpTestServer smtp(certificates, options);
    if (!smtp.Start()) return std::fprintf(stderr, "SMTP: %s\n", qPrintable(smtp.Error())), 2;

    Outcome outcomes[2];
    double cancelSeconds = -1;
    for (int round = 0; round < 2; ++round) {
        const int profiles = round == 0 ? small : large;
        MailDatabases databases;  // a home of its own
        if (!databases.Open() || !SelfServiceRunFixture::OpenRunFiles() ||
            !SelfServiceRunFixture::PrepareRun(pop3.Port(), smtp.Port()))
            return std::fprintf(stderr, "the home could not be made\n"), 2;
        QElapsedTimer filling;
        filling.start();
        if (!FillProfiles(profiles)) return std::fprintf(stderr, "profiles: %s\n", qPrintable(App().DBUserProfiles.ErrorMessage())), 2;
        if (round == 1 || withoutIndex) {
            if (!App().DBUserProfiles.Exec(QStringLiteral("DROP INDEX IF EXISTS ProfileAddressAnyCase"))) return 2;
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
        outcomes[round] = RunOnce(pop3, QLatin1String(round == 0 ? "small" : "large"), mails);
        std::printf("%7d profiles: %d subscribe mails in %.2f s (%.1f mails/s), longest pause of the event loop %.0f ms\n",
                    profiles, mails, outcomes[round].seconds, mails / outcomes[round].seconds,
                    outcomes[round].longestPauseMs);
        std::fflush(stdout);
        if (round == 1) {
            // The same mails again from the start: their subscribers are stored now, so
            // a fresh address each time keeps the run's look-ups missing.
            App().DBUserProfiles.Exec(QStringLiteral("DELETE FROM UserProfiles WHERE EMailAddress LIKE 'New.Reader%'"));
            const Outcome cancelled = RunOnce(pop3, QStringLiteral("cancel"), mails, qMax(1, mails / 3));
            cancelSeconds = cancelled.cancelSeconds;
            if (!cancelled.sound) outcomes[round].sound = false;
            std::printf("%7d profiles: cancelled after %d mails, ended %.2f s after the request\n", profiles,
                        qMax(1, mails / 3), cancelSeconds);
        }
        for (Database* db : App().AllDatabases()) db->Close();
    }
    const double ratio = outcomes[1].seconds / outcomes[0].seconds;
    std::printf("large / small: %.2f (limit %.1f)\n", ratio, kLimit);
    const bool fine = outcomes[0].sound && outcomes[1].sound && ratio <= kLimit;
    std::printf("%s\n", fine ? "PASS" : "FAIL");
    return fine ? 0 : 1;
}
