// The profile page's refresh at the end of an import or a self-service run, on a real
// encrypted profile file of 100,000 profiles (argument 1) with the main window shown
// offscreen in a temporary home: the GUI thread's time (wall and CPU) of the refresh
// that reads the list on the GUI thread (as every other refresh does) and of the one
// that reads it aside, each with the page in sight and out of sight, and the time until
// the rows read aside are shown. Median of five runs each. Fails (exit code 1) when the
// refresh read aside holds the GUI thread for 100 ms or more, or the page does not end
// with every profile listed (one limit line each, Limits.h).
// Then the file grows to 1,000,000 profiles (argument 2; the temporary home takes about a
// gigabyte), the page shows every one, and a send's quality batch of 20,000 changes is
// timed on a connection of its own with the file's record of changes and without it, in
// turns (figures: what the record costs it).
// Then another process (this benchmark run again as a child, on a connection of its own)
// deletes one profile, renames another and adds one in one commit, five times: the time
// from its commit until the page shows all three (median of five) must stay under 3,000 ms,
// and the window must not stop for 250 ms meanwhile; the resident memory over the follows
// is a figure.
#include "Limits.h"
#include "LoopGaps.h"
#include "Resident.h"
#include "WholeTimeOut.h"
#include "ThreadTimes.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/database/ProgramProcess.h"
#include "records/profilewrites/ProfileWrites.h"
#include "records/RecordFixture.h"
#include "storage/DatabaseSchema.h"
#include "storage/ProfileChangeLog.h"
#include "support/ProfileRowsByHand.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
struct Figures {
    double wallMs = 0, cpuMs = 0, shownMs = 0;
};

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr char kWriteMode[] = "--another-program";

QString Address(int i) { return QStringLiteral("user%1@example.org").arg(i); }

// The other process: in the file at path, deletes the profile gone, renames the profile
// renamed to name and adds the profile added, in one commit; prints the moment of the
// commit's end (the monotonic clock, in nanoseconds). Exit code 0 when it committed.
int AnotherProgram(const QString& path, const QString& gone, const QString& renamed, const QString& name,
                   const QString& added) {
    Database db;
    const bool committed =
        db.Open(path, BuiltinKey()) && db.Begin() &&
        ProfileRowsByHand::Exec(db, QStringLiteral("DELETE FROM UserProfiles WHERE EMailAddress = ?"), {gone}) &&
        ProfileRowsByHand::Exec(db, QStringLiteral("UPDATE UserProfiles SET FirstName = ? WHERE EMailAddress = ?"), {name, renamed}) &&
        ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, Language, "
                               "ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) VALUES (?, 'New', 'Person', "
                               "'News,OK,2024-01-01 10:00:00|', 'English', 'OK', 100, '2024-01-02 03:04:05', "
                               "'2024-05-06 07:08:09')"),
                {added}) &&
        db.Commit();
    const qint64 at = QDeadlineTimer::current().deadlineNSecs();
    if (!committed) {
        std::fprintf(stderr, "the other program's write failed: %s\n", qPrintable(db.ErrorMessage()));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(at));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    if (argc == 7 && QByteArray(argv[1]) == kWriteMode) {
        QCoreApplication child(argc, argv);
        const QStringList a = child.arguments();
        return AnotherProgram(a[2], a[3], a[4], a[5], a[6]);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int profiles = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;
    const int followed = argc > 2 ? std::max(profiles, QByteArray(argv[2]).toInt()) : std::max(profiles, 1000000);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h);
    // growing the file to the followed size takes most of it.
    WholeTimeOut::Start(WholeTimeOut::Scaled(600, followed, 200000));
    RecordFixture f;
    if (!f.Open() || !RecordFixture::AddLanguage("English") || !RecordFixture::AddList("News") ||
        !App().DBUserProfiles.Begin())
        return Limits::SetUpFailed(QStringLiteral("the databases"));
    for (int i = 0; i < profiles; ++i)
        if (!RecordFixture::AddProfile(Address(i), QStringLiteral("News,OK,2024-01-01 10:00:00|"),
                                       "OK", 100, QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)))
            return Limits::SetUpFailed(QStringLiteral("adding profiles failed"));
    if (!App().DBUserProfiles.Commit()) return Limits::SetUpFailed(QStringLiteral("the profiles' commit"));
    ModelListbox* list = f.ui().Tab3LBRecords;
    bool fine = true;
    const auto measure = [&](bool aside, bool inSight) {
        f.window->ShowPage(inSight ? 2 : 0);
        QList<double> wall, cpu, shown;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer clock;
            clock.start();
            const ThreadTimes before = ThreadTimes::Now();
            f.window->RefreshTabs({.userProfiles = true, .readAside = aside});
            const ThreadTimes spent = ThreadTimes::Now() - before;
            wall << double(clock.nsecsElapsed()) / 1e6;
            cpu << spent.CpuMs();
            if (!QTest::qWaitFor([&] { return list->rowCount() == profiles; }, 60000)) fine = false;
            shown << double(clock.nsecsElapsed()) / 1e6;
        }
        return Figures{Median(wall), Median(cpu), Median(shown)};
    };
    f.window->show();
    for (bool inSight : {true, false}) {
        for (bool aside : {false, true}) {
            const Figures figures = measure(aside, inSight);
            std::printf("%-32s page %-12s GUI thread %6.1f ms wall, %6.1f ms CPU; list shown after %6.1f ms\n",
                        aside ? "refresh with the list read aside" : "refresh reading on the GUI thread",
                        inSight ? "in sight:" : "out of sight:", figures.wallMs, figures.cpuMs, figures.shownMs);
            if (aside)
                Limits::StopUnder(QStringLiteral("refresh with the list read aside, page %1, GUI thread (median)")
                                      .arg(inSight ? "in sight" : "out of sight"),
                                  figures.wallMs, figures.cpuMs, 100, Limits::Load());
        }
    }
    Limits::Holds(QStringLiteral("every refresh ended with every profile listed"), fine, QStringLiteral("not all"),
                  QStringLiteral("%1 profiles").arg(profiles));

    // ---- Another process's commit followed at `followed` profiles ------------------------
    // The profiles beyond the first are added by another connection in one statement; the
    // page reads its list anew aside and shows every one.
    Database& own = App().DBUserProfiles;
    const QString path = own.DatabaseFile();
    {
        Database filler;
        if (followed > profiles &&
            !(filler.Open(path, BuiltinKey()) &&
              ProfileRowsByHand::Exec(filler, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, "
                                         "SubscribedLists, Language, ProfileStatus, ProfileQuality, AdditionDate, "
                                         "UpdateDate) SELECT 'user' || i || '@example.org', 'Ms', 'First' || i, "
                                         "'Last' || i, 'News,OK,2024-01-01 10:00:00|', 'English', 'OK', 100, "
                                         "'2024-01-02 03:04:05', '2024-05-06 07:08:09' FROM n"),
                          {profiles, followed - 1})))
            return Limits::SetUpFailed(QStringLiteral("the profiles up to %1: %2").arg(followed).arg(filler.ErrorMessage()));
    }
    f.window->ShowPage(2);
    auto* page = f.window->PageObject<UserProfilesPage>();
    ProfileListModel* model = ProfileListRow::Model(list);
    int all = followed;
    f.window->RefreshTabs({.userProfiles = true, .readAside = true});
    // Shown, and held as the file holds it (a look of the follow under way ended).
    if (!LoopGaps::RunUntil([&] { return list->rowCount() == all && model->HoldsEveryProfile(own.Marks().Now()); },
                            600000))
        return Limits::SetUpFailed(QStringLiteral("the list of %1 profiles: %2 rows").arg(all).arg(list->rowCount()));
    std::printf("%d profiles listed (%s)\n", all, qPrintable(Limits::Load()));

    // ---- A send's quality batches at `followed` profiles (figures) -------------------------
    // What a batch writes: ProfileWrites::AdjustQuality for each recipient and one commit,
    // through a connection of its own; 20,000 recipients, six times, in turns with the file's
    // record of changes and without it (its triggers dropped, then made again as the start
    // makes them), the page's follow held meanwhile; the median of each.
    {
        constexpr int kBatch = 20000;
        Database sender;
        if (!sender.Open(path, BuiltinKey())) return Limits::SetUpFailed(QStringLiteral("the sender's connection"));
        QTimer* look = page->findChild<QTimer*>(QStringLiteral("ListFollowLook"));
        if (look) look->stop();
        QStringList triggers;
        for (const QString& statement : ProfileChangeLog::Statements())
            if (statement.startsWith(QLatin1String("CREATE TRIGGER"))) triggers << statement.section(u' ', 5, 5);
        std::vector<double> with, without;
        for (int round = 0; round < 6; ++round) {
            const bool recorded = round % 2 == 0;
            for (const QString& trigger : triggers)
                if (!recorded && !sender.Exec(QStringLiteral("DROP TRIGGER %1").arg(trigger)))
                    return Limits::SetUpFailed(QStringLiteral("the record's triggers dropped"));
            QElapsedTimer clock;
            clock.start();
            bool written = sender.Begin();
            for (int i = 0; written && i < kBatch; ++i)
                written = ProfileWrites::AdjustQuality(sender, Address(i * (all / kBatch)), recorded ? -10 : 10);
            if (!written || !sender.Commit()) return Limits::SetUpFailed(QStringLiteral("the quality batch"));
            (recorded ? with : without).push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!recorded && !DatabaseSchema::EnsureSupportIndexes(sender, *DatabaseSchema::Find(QStringLiteral("UserProfiles.db"))))
                return Limits::SetUpFailed(QStringLiteral("the record's triggers made again"));
        }
        std::printf("a send's quality batch of %d changes at %d profiles: %.0f ms with the record of changes, %.0f ms "
                    "without (medians of 3, in turns; %s)\n",
                    kBatch, all, Limits::Median(with), Limits::Median(without), qPrintable(Limits::Load()));
        if (look) look->start();
        LoopGaps::RunUntil([&] { return model->HoldsEveryProfile(own.Marks().Now()); }, 600000);
    }
    constexpr int kFollowRounds = 5;
    const double residentBefore = Resident::NowMb();
    Resident::ResetPeak();
    std::vector<double> times;
    double longestGapMs = 0, mostCpuMs = 0;
    for (int round = 0; round < kFollowRounds; ++round) {
        // The renamed row stands before the deleted one, so its place stays; the added row
        // comes last.
        const int renamed = all / 4 + round, gone = all / 2 + round;
        const QString name = QStringLiteral("Renamed%1").arg(round), added = QStringLiteral("added%1@example.org").arg(round);
        const int renamedRow = page->RowOfKey(Address(renamed));
        if (renamedRow < 0 || page->RowOfKey(Address(gone)) <= renamedRow)
            return Limits::SetUpFailed(QStringLiteral("the rows the other process changes are not in the list's order"));
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kWriteMode), path, Address(gone), Address(renamed), name, added});
        LoopGaps gaps;
        gaps.Start();
        const bool shown = LoopGaps::RunUntil(
            [&] {
                return other.state() == QProcess::NotRunning && list->rowCount() == all &&
                       RecordPages::CellText(list, renamedRow, ProfileListRow::Name).startsWith(name) &&
                       page->RowKey(all - 1) == added;
            },
            120000);
        const qint64 shownAt = QDeadlineTimer::current().deadlineNSecs();
        gaps.Stop();
        longestGapMs = std::max(longestGapMs, gaps.LongestWallMs());
        mostCpuMs = std::max(mostCpuMs, gaps.MostCpuMs());
        bool read = false;
        const qint64 committedAt = other.readAllStandardOutput().trimmed().toLongLong(&read);
        if (other.exitStatus() != QProcess::NormalExit || other.exitCode() != 0 || !read)
            return Limits::SetUpFailed(QStringLiteral("the other process: ") + QString::fromLocal8Bit(other.readAllStandardError()));
        const double ms = shown ? double(shownAt - committedAt) / 1e6 : 1e9;
        std::printf("  round %d: shown %.0f ms after the other process's commit (%s)\n", round + 1, ms,
                    qPrintable(Limits::Load()));
        times.push_back(ms);
        // The next round begins with the list held as the file holds it.
        LoopGaps::RunUntil([&] { return model->HoldsEveryProfile(own.Marks().Now()); }, 120000);
    }
    std::printf("resident memory over the follows: %.0f MB before, peak %.0f MB\n", residentBefore, Resident::PeakMb());
    Limits::Under(QStringLiteral("another process's commit at %1 profiles, shown").arg(followed), Limits::Median(times),
                  3000, "ms", 0, QStringLiteral("median of %1, %2").arg(kFollowRounds).arg(Limits::Load()));
    Limits::StopUnder(QStringLiteral("another process's commit at %1 profiles, the window's longest stop").arg(followed),
                      longestGapMs, mostCpuMs, LoopGaps::kLimitMs, Limits::Load());
    return Limits::Exit();
}
