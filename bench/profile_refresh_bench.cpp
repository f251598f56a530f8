// The profile page's refresh at the end of an import or a self-service run, on a real
// encrypted profile file of 100,000 profiles (argument 1) with the main window shown
// offscreen in a temporary home: the GUI thread's time (wall and CPU) of the refresh
// that reads the list on the GUI thread (as every other refresh does) and of the one
// that reads it aside, each with the page in sight and out of sight, and the time until
// the rows read aside are shown. Median of five runs each. Fails (exit code 1) when the
// refresh read aside holds the GUI thread for 100 ms or more, or the page does not end
// with every profile listed (one limit line each, Limits.h).
// Then the file grows to 1,000,000 profiles (argument 2; the temporary home takes about a
// gigabyte), the page shows every one, and a send's quality batch is measured on a
// connection of its own in three ways in turns: recorded as the send records it (the batch
// naming its profiles itself), by the record's triggers (as every other writer), and on the
// file without the record. Its wall time at 20,000 changes (median of five each) is a
// figure; what the record costs it is judged in instructions, which a busy machine does not
// change: this benchmark runs again as a child under valgrind's callgrind for one batch of
// 2,000 changes each way, three times in turns, counting only the batch (at most 5 %;
// without valgrind the wall times are judged instead).
// Then another process (this benchmark run again as a child, on a connection of its own)
// deletes one profile, renames another and adds one in one commit, five times: the time
// from its commit until the page shows all three (median of five) must stay under 1,000 ms,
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
#include "database/ProgramProcess.h"
#include "profilewrites/ProfileWrites.h"
#include "records/RecordFixture.h"
#include "storage/DatabaseSchema.h"
#include "storage/ProfileChangeLog.h"
#include "support/ProfileRowsByHand.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
struct Figures {
    double wallMs = 0, cpuMs = 0, shownMs = 0;
};

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr char kWriteMode[] = "--another-program";
constexpr char kBatchMode[] = "--quality-batch";

QString Address(int i) { return QStringLiteral("user%1@example.org").arg(i); }

// ---- A send's quality batch ---------------------------------------------------------------
// How the batch's changes get into the file's record of changes.
enum class Recording { Own, ByTriggers, Unrecorded };
constexpr Recording kRecordings[] = {Recording::Own, Recording::ByTriggers, Recording::Unrecorded};
const char* RecordingName(Recording way) {
    return way == Recording::Own ? "own" : way == Recording::ByTriggers ? "triggers" : "none";
}

// What a batch writes, as the send writes it: ProfileWrites::AdjustQuality for each of
// changes recipients spread over the all profiles, in slices (the send writes one a few
// milliseconds long, turning the triggers off and on for each), then the record of the
// profiles changed and one commit. Unrecorded: the record's triggers dropped before, then
// made again as the start makes them. The batch's wall time in ms, counted alone (as the
// instructions under callgrind are), or nothing when it failed.
std::optional<double> QualityBatch(Database& sender, Recording way, int changes, int all, int delta) {
    QStringList triggers;
    for (const QString& statement : ProfileChangeLog::Statements())
        if (statement.startsWith(QLatin1String("CREATE TRIGGER"))) triggers << statement.section(u' ', 5, 5);
    if (way == Recording::Unrecorded)
        for (const QString& trigger : triggers)
            if (!sender.Exec(QStringLiteral("DROP TRIGGER %1").arg(trigger))) return std::nullopt;
    constexpr int kSlice = 100;
    QElapsedTimer clock;
    clock.start();
    CALLGRIND_START_INSTRUMENTATION;
    std::vector<qint64> changed;
    bool written = sender.Begin();
    for (int first = 0; written && first < changes; first += kSlice) {
        std::optional<ProfileChangeLog::OwnRecord> own;
        if (way == Recording::Own) own.emplace(sender, changed);
        for (int i = first; written && i < std::min(changes, first + kSlice); ++i)
            written = ProfileWrites::AdjustQuality(sender, Address(i * (all / changes)), delta);
    }
    written = written && (way != Recording::Own || ProfileChangeLog::RecordOwn(sender, changed)) && sender.Commit();
    CALLGRIND_STOP_INSTRUMENTATION;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!written) (void)sender.Rollback();
    if (way == Recording::Unrecorded &&
        !DatabaseSchema::EnsureSupportIndexes(sender, *DatabaseSchema::Find(QStringLiteral("UserProfiles.db"))))
        return std::nullopt;
    if (!written) return std::nullopt;
    return ms;
}

// The child's part: one batch on the file at path (arguments: the way, the changes, the
// profiles, the delta), its rows read beforehand. Exit code 0 when it was written.
int QualityBatchChild(const QStringList& a) {
    Database sender;
    if (!sender.Open(a[2], BuiltinKey())) return 1;
    const int changes = a[4].toInt(), all = a[5].toInt();
    // The rows read first, uncounted, as the send's connection has read its recipients: the
    // count is of the batch's own work, not of reading the file's pages into the cache.
    for (int i = 0; i < changes; ++i) {
        bool read = false;
        (void)sender.SelectValue(QStringLiteral("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?"),
                                 {Address(i * (all / changes))}, &read);
        if (!read) return 1;
    }
    for (Recording way : kRecordings)
        if (a[3] == QLatin1String(RecordingName(way))) return QualityBatch(sender, way, changes, all, a[6].toInt()) ? 0 : 1;
    return 1;
}

// The instructions of one batch run by a child under callgrind (only the batch is
// instrumented), or nothing when valgrind is not there or the child failed.
std::optional<double> QualityBatchInstructions(const QString& path, Recording way, int changes, int all, int delta) {
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir out;
    if (valgrind.isEmpty() || !out.isValid()) return std::nullopt;
    const QString counts = out.filePath(QStringLiteral("callgrind.out"));
    // valgrind's reader gives up on this build's debug information: the child runs from a
    // copy without it.
    const QString program = out.filePath(QStringLiteral("batch"));
    const QString strip = QStandardPaths::findExecutable(QStringLiteral("strip"));
    if (strip.isEmpty() || !QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        QProcess::execute(strip, {QStringLiteral("--strip-debug"), program}) != 0)
        return std::nullopt;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(valgrind, {QStringLiteral("-q"), QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                           QStringLiteral("--callgrind-out-file=") + counts, program,
                           QString::fromLatin1(kBatchMode), path, QString::fromLatin1(RecordingName(way)),
                           QString::number(changes), QString::number(all), QString::number(delta)});
    if (!child.waitForFinished(3600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    QFile file(counts);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // "totals:" holds what was counted while instrumented ("summary:" stays 0 when the
    // instrumentation began off).
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.startsWith("totals:")) continue;
        bool read = false;
        const double instructions = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble(&read);
        if (read && instructions > 0) return instructions;
    }
    return std::nullopt;
}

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
    if (argc == 7 && QByteArray(argv[1]) == kBatchMode) {
        QCoreApplication child(argc, argv);
        return QualityBatchChild(child.arguments());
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

    // ---- A send's quality batches at `followed` profiles -----------------------------------
    // In turns in the three ways, the page's follow held meanwhile: the wall times of batches
    // of 20,000 changes (figures), then the instructions of batches of 2,000 changes counted
    // by children (the limit). Each batch takes the quality down or up again, so the rows
    // change each time.
    {
        constexpr int kBatch = 20000, kCountedBatch = 2000, kTimedRounds = 5, kCountedRounds = 3;
        Database sender;
        if (!sender.Open(path, BuiltinKey())) return Limits::SetUpFailed(QStringLiteral("the sender's connection"));
        QTimer* look = page->findChild<QTimer*>(QStringLiteral("ListFollowLook"));
        if (look) look->stop();
        std::vector<double> ms[3], instructions[3];
        int delta = 10;  // the first batch takes the profiles (at 100) down
        for (int round = 0; round < kTimedRounds; ++round)
            for (Recording way : kRecordings) {
                const std::optional<double> taken = QualityBatch(sender, way, kBatch, all, delta = -delta);
                if (!taken) return Limits::SetUpFailed(QStringLiteral("the quality batch: ") + sender.ErrorMessage());
                ms[int(way)].push_back(*taken);
            }
        const QString timedLoad = Limits::Load();
        sender.Close();
        bool counted = true;
        for (int round = 0; counted && round < kCountedRounds; ++round)
            for (Recording way : kRecordings) {
                const std::optional<double> count = QualityBatchInstructions(path, way, kCountedBatch, all, delta = -delta);
                counted = counted && count;
                if (count) instructions[int(way)].push_back(*count);
            }
        // How far one way's counts lie apart, in per cent: what the counts' own noise is.
        double spread = 0;
        for (const std::vector<double>& counts : instructions)
            if (!counts.empty())
                spread = std::max(spread, 100 * (*std::max_element(counts.begin(), counts.end()) /
                                                     *std::min_element(counts.begin(), counts.end()) - 1));
        const auto cost = [](const std::vector<double>* figures, Recording way) {
            return 100 * (Limits::Median(figures[int(way)]) / Limits::Median(figures[int(Recording::Unrecorded)]) - 1);
        };
        std::printf("a send's quality batch of %d changes at %d profiles: %.0f ms recorded by the batch, %.0f ms by the "
                    "triggers, %.0f ms without the record (medians of %d, in turns; %s): the record costs %+.1f %%, by "
                    "the triggers %+.1f %%\n",
                    kBatch, all, Limits::Median(ms[0]), Limits::Median(ms[1]), Limits::Median(ms[2]), kTimedRounds,
                    qPrintable(timedLoad), cost(ms, Recording::Own), cost(ms, Recording::ByTriggers));
        const QString what = QStringLiteral("a send's quality batch at %1 profiles, what the record of changes costs").arg(all);
        if (counted) {
            std::printf("a send's quality batch of %d changes at %d profiles: %.0f instructions recorded by the batch, "
                        "%.0f by the triggers, %.0f without the record (callgrind, medians of %d, in turns, each way's "
                        "counts within %.2f %%; %s): the record costs %+.2f %%, by the triggers %+.2f %%\n",
                        kCountedBatch, all, Limits::Median(instructions[0]), Limits::Median(instructions[1]),
                        Limits::Median(instructions[2]), kCountedRounds, spread, qPrintable(Limits::Load()),
                        cost(instructions, Recording::Own), cost(instructions, Recording::ByTriggers));
            Limits::AtMost(what, cost(instructions, Recording::Own), 5, "%", 2,
                           QStringLiteral("in instructions, %1 changes").arg(kCountedBatch));
        } else {
            std::printf("the batch's instructions were not counted (valgrind missing or its child failed)\n");
            Limits::AtMost(what, cost(ms, Recording::Own), 5, "%", 1,
                           QStringLiteral("in wall time, medians of %1, %2").arg(kTimedRounds).arg(timedLoad));
        }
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
                  1000, "ms", 0, QStringLiteral("median of %1, %2").arg(kFollowRounds).arg(Limits::Load()));
    Limits::StopUnder(QStringLiteral("another process's commit at %1 profiles, the window's longest stop").arg(followed),
                      longestGapMs, mostCpuMs, LoopGaps::kLimitMs, Limits::Load());
    return Limits::Exit();
}
