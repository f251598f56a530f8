// The import as the user runs it, on a real encrypted UserProfiles.db that starts with
// 10,000 stored profiles, each run through the event loop from its start to "Status"
// 89, backup and commit included:
// - a UTF-8 record file of 100,000 lines (task 4 with a list; 10 % of the addresses
//   already stored, in other letter case);
// - a free-text file with 100,000 addresses (smart detection);
// - a record file of 200,000 lines (task 4: 100,000 stored profiles get new fields,
//   100,000 are new);
// - a 20 MB free-text file that holds one line (no line break at all);
// - a 20 MB record file of one line (one address with a 20 MB field);
// and, once the first run has made 100,000 profiles, their export in the Tab/CRLF and
// the XML layout.
// Prints, per run, its time and the longest wait of a 10 ms timer during it, with the
// GUI thread's CPU time in that wait and the time it spent waiting for a processor, the
// wait with the most CPU time, the longest wait at the watch's end tick (which shows the
// pages anew), and the file syncs that the GUI thread made (its calls of fsync,
// fdatasync and sync_file_range are counted here, whoever makes them). Fails (exit code
// 1) when a wait lasts 250 ms or holds 250 ms of CPU time, when the GUI thread syncs one
// of the task's own files or one of the backup that an import makes first, or waits for
// its copies' pages to be written out (both shown apart), when a run takes too much CPU
// time, or when a run does not end with 89 and the expected
// profiles (an export: with every profile written). The one profile of 20 MB is stored
// by one statement whose pages a worker then writes at once (its flush), the window's
// thread going on meanwhile: that run is held to the limit as the others. With
// BENCH_TRACE set, every wait of 100 ms or more is listed with the status, and every sync
// of the GUI thread with its file. Per import it also prints (and holds to the limit) the
// import's longest step, wall and CPU time, and the longest show of a stored profile on
// the profile page, as the user chooses one in the list, every 10 ms while the import runs: apart
// while a worker of the import had the profile connection (its flush or commit, on which
// a read of the window's thread would wait) and otherwise.
// Each limit is one line of Limits.h.
#include "Limits.h"
#include "WholeTimeOut.h"
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/Localized.h"
#include "database/AsideSyncedTransaction.h"
#include "platform/CooperativeThread.h"
#include "database/ProgramProcess.h"
#include "storage/DatabaseBackup.h"
#include "storage/MyIdentity.h"
#include "ThreadTimes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <atomic>
#include <string>
#include <cstdio>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

// The file syncs of the GUI thread while a run goes on: the program's and the engine's
// calls come here, which time them and pass them on. Those of the backup that an import
// makes first (its copies, their folder, the settings) are counted apart.
namespace {
std::atomic<bool> g_countSyncs{false};
bool g_traceSyncs = false;
pthread_t g_guiThread;
struct SyncCount {
    int calls = 0;
    qint64 longestNs = 0;
    std::string longestFile;
};
SyncCount g_ownSyncs;     // of the task's own files
SyncCount g_backupSyncs;  // of the backup's
std::string g_backupMark;  // the backup folder's path

SyncCount g_writebackWaits;  // the backup's waits for its copies' pages to be written out

template <typename Call>
int CountedSync(int fd, const Call& real, SyncCount* apart = nullptr) {
    if (!g_countSyncs.load() || !pthread_equal(pthread_self(), g_guiThread)) return real();
    char link[64];
    char file[512];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, file, sizeof file - 1);
    file[n > 0 ? n : 0] = 0;
    QElapsedTimer clock;
    clock.start();
    const int result = real();
    const qint64 ns = clock.nsecsElapsed();
    const std::string path(file);
    const bool backup = path.rfind(g_backupMark, 0) == 0 || path.find("/System") != std::string::npos;
    SyncCount& count = apart ? *apart : backup ? g_backupSyncs : g_ownSyncs;
    ++count.calls;
    if (ns > count.longestNs) {
        count.longestNs = ns;
        count.longestFile = path;
    }
    if (g_traceSyncs) std::fprintf(stderr, "GUI thread sync %.1f ms: %s\n", ns / 1e6, file);
    return result;
}
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return CountedSync(fd, [fd] { return real(fd); });
}
extern "C" int fdatasync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return CountedSync(fd, [fd] { return real(fd); });
}
extern "C" int sync_file_range(int fd, off64_t offset, off64_t bytes, unsigned int flags) {
    static const auto real = reinterpret_cast<int (*)(int, off64_t, off64_t, unsigned int)>(dlsym(RTLD_NEXT, "sync_file_range"));
    return CountedSync(fd, [&] { return real(fd, offset, bytes, flags); }, &g_writebackWaits);
}

namespace {
constexpr qint64 kLongestAllowedPauseMs = 250;

bool OpenSecurity() {
    const QString path = Paths::Databases() + QStringLiteral("/Security.db");
    return CreateDatabase(QStringLiteral("Security.db"), path, BuiltinKey()) && App().DBSecurity.Open(path, BuiltinKey());
}

// One wait of the timer: its wall-clock time and what the GUI thread did meanwhile.
struct Pause {
    qint64 wallMs = 0;
    ThreadTimes spent;
};

QString Address(int i) { return QStringLiteral("user%1@example.org").arg(i); }

// The time limits only catch a run that stalls; the machine may be busy.
struct Run {
    const char* name;
    int task;            // 1 (smart detection) or 4 (records, fields replaced)
    QString file;
    qint64 newProfiles;  // the number of profiles the run adds
    double limitSeconds;
};

bool WriteLines(const QString& path, const std::function<void(QTextStream&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QTextStream out(&file);
    write(out);
    out.flush();
    return file.error() == QFileDevice::NoError;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    g_guiThread = pthread_self();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(900);
    DataExchangeFixture f;
    if (!f.Open() || !OpenSecurity() || !RecordFixture::AddLanguage("English", true) || !RecordFixture::AddList("News")) {
        return Limits::SetUpFailed(QStringLiteral("the files, the language or the list"));
    }
    QDir().mkpath(Paths::Backups());
    // The settings file, which the backup's last step saves.
    if (!MyIdentity::DatabaseCreate()) {
        return Limits::SetUpFailed(QStringLiteral("the settings file could not be made"));
    }
    g_backupMark = QFileInfo(Paths::Backups()).canonicalFilePath().toStdString();
    g_traceSyncs = qEnvironmentVariableIsSet("BENCH_TRACE");
    App().ConfigDetails["DatabaseBackupInterval"] = 1;
    f.window->ShowPage(8);

    // 10,000 stored profiles: every tenth address of the record file, stored in lower case.
    Database& db = App().DBUserProfiles;
    if (!db.Begin()) qFatal("the stored profiles could not be begun");
    for (int i = 0; i < 100000; i += 10)
        RecordFixture::AddProfile(Address(i), QStringLiteral("Other,OK,2024-01-01 00:00:00|"));
    if (!db.Commit()) qFatal("the stored profiles could not be committed");
    // The profile page's list holds them, to be clicked as the import runs.
    f.window->RefreshTabs({.userProfiles = true});

    const QList<Run> runs = {
        {"100,000 record lines", 4, f.home.File(QStringLiteral("records.txt")), 90000, 8.0},
        {"100,000 addresses in free text", 1, f.home.File(QStringLiteral("free.txt")), 100000, 8.0},
        {"200,000 record lines", 4, f.home.File(QStringLiteral("records200k.txt")), 100000, 16.0},
        {"20 MB free text in one line", 1, f.home.File(QStringLiteral("oneline.txt")), 0, 16.0},
        {"20 MB record in one line", 4, f.home.File(QStringLiteral("onerecord.txt")), 1, 10.0},
    };
    bool written = WriteLines(runs[0].file, [](QTextStream& out) {
        for (int i = 0; i < 100000; ++i) {
            const QString address = i % 10 == 0 ? Address(i).toUpper() : Address(i);
            out << address << "\tFrau\tJosé Müller\tŁukasz Øberg\tc1\tc2\n";
        }
    });
    written = written && WriteLines(runs[1].file, [](QTextStream& out) {
        for (int i = 0; i < 100000; ++i)
            out << "Dear " << (i % 2 ? "Ms" : "Mr") << " Ärger, write to <" << QStringLiteral("free%1@example.net").arg(i)
                << "> or call us.\n";
    });
    // The first half is stored by then (its fields change), the second half is new.
    written = written && WriteLines(runs[2].file, [](QTextStream& out) {
        for (int i = 0; i < 200000; ++i) out << Address(i) << "\tHerr\tJan\tNowak\tc1\n";
    });
    // About 20 MB without a single line break: a sentence with an address, over and over.
    qint64 oneLineAddresses = 0;
    written = written && WriteLines(runs[3].file, [&](QTextStream& out) {
        qint64 bytes = 0;
        for (int i = 0; bytes < 20 * 1024 * 1024; ++i, ++oneLineAddresses) {
            const QString sentence = QStringLiteral("Dear Ms Ärger, thank you for your letter; we will write to <") +
                                     QStringLiteral("line%1@example.com").arg(i) +
                                     QStringLiteral("> soon, as agreed with our office in Köln. ");
            bytes += sentence.toUtf8().size();
            out << sentence;
        }
    });
    written = written && WriteLines(runs[4].file, [](QTextStream& out) {
        out << "huge@example.com\tFrau\tAnna\t" << QString(20 * 1024 * 1024, u'x');
    });
    if (!written) {
        return Limits::SetUpFailed(QStringLiteral("the import files could not be written"));
    }

    // The longest wait of a 10 ms timer while a run goes on, by wall clock and by the
    // CPU time in it.
    Pause longest;
    Pause busiest;
    Pause atEnd;  // the longest wait once the task has ended: the watch's end tick
    ThreadTimes atTick;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setInterval(10);
    const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const ThreadTimes now = ThreadTimes::Now();
        const Pause pause{sinceTick.restart(), now - atTick};
        atTick = now;
        if (pause.wallMs > longest.wallMs) longest = pause;
        if (pause.spent.cpuNs > busiest.spent.cpuNs) busiest = pause;
        if (DataExchangeState::IsEnd(f.Status()) && pause.wallMs > atEnd.wallMs) atEnd = pause;
        if (trace && pause.wallMs >= 100)
            std::fprintf(stderr, "pause %lld ms (CPU %.0f ms, waited for a processor %.0f ms) at status %d\n",
                         static_cast<long long>(pause.wallMs), pause.spent.CpuMs(), pause.spent.WaitMs(), StatusNumber(f.Status()));
    });

    // A stored profile shown on the profile page every few milliseconds while an import
    // runs, as the user chooses one, timed; apart while a worker of the import has the
    // profile connection (a read on it would wait for the worker on the engine).
    auto* profilesPage = f.window->PageObject<UserProfilesPage>();
    if (!profilesPage) return Limits::SetUpFailed(QStringLiteral("the profile page"));
    double longestShowBesideWorkerMs = 0;
    double longestShowOtherwiseMs = 0;
    int showsBesideWorker = 0;
    int showsInAll = 0;
    QTimer shows;
    shows.setInterval(10);
    QObject::connect(&shows, &QTimer::timeout, [&] {
        if (DataExchangeState::IsEnd(f.Status())) return;
        const bool besideWorker = AsideSyncedTransaction::WorkerHolds(db);
        QElapsedTimer show;
        show.start();
        // Two stored profiles by turns, clicked in the list: each is another than the one shown.
        static int shown = 0;
        const int row = profilesPage->RowOfKey(Address(10 * (++shown % 2)));
        if (row < 0) return;
        (void)profilesPage->Tab3LBRecords_CellClick(f.ui().Tab3LBRecords, row, 0, 0, 0);
        const double ms = double(show.nsecsElapsed()) / 1e6;
        ++showsInAll;
        if (besideWorker) ++showsBesideWorker;
        double& longestShow = besideWorker ? longestShowBesideWorkerMs : longestShowOtherwiseMs;
        longestShow = std::max(longestShow, ms);
    });
    // Each step of the import's thread, timed by wall clock and by the GUI thread's CPU time.
    qint64 longestStepMs = 0;
    double mostStepCpuMs = 0;
    CooperativeThread* importThread = f.window->ThreadDataImport();
    if (!importThread) return Limits::SetUpFailed(QStringLiteral("the import's thread"));
    importThread->SetStep([engine = f.Engine(), &longestStepMs, &mostStepCpuMs] {
        QElapsedTimer clock;
        clock.start();
        const ThreadTimes before = ThreadTimes::Now();
        const bool more = engine->ImportStep();
        longestStepMs = qMax(longestStepMs, clock.elapsed());
        mostStepCpuMs = qMax(mostStepCpuMs, (ThreadTimes::Now() - before).CpuMs());
        return more;
    });

    bool ok = true;
    qint64 longestOfAll = 0;
    // Runs one task from its start to its end and prints its figures; false when it
    // broke a limit (its own end is checked by the caller).
    const auto measure = [&](const char* name, const std::function<bool()>& start, double limitSeconds, bool held,
                             EngineStatus* status) {
        longest = {};
        busiest = {};
        atEnd = {};
        g_ownSyncs = {};
        g_backupSyncs = {};
        g_writebackWaits = {};
        QElapsedTimer clock;
        clock.start();
        const ThreadTimes atStart = ThreadTimes::Now();
        atTick = atStart;
        sinceTick.start();
        probe.start();
        g_countSyncs = true;
        // The application's own event loop (a test's wait sleeps between its passes).
        if (!start()) {
            Limits::Holds(QString::fromUtf8(name), false, QStringLiteral("not started"), QStringLiteral("started"));
            std::exit(Limits::Exit());
        }
        QEventLoop loop;
        QTimer poll;
        // Up to the watch's end tick, which shows the result and refreshes the pages.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (DataExchangeState::IsEnd(f.Status()) && !BackgroundTimer::IsEnabled(f.WatchTimer())) loop.quit();
        });
        poll.start(1);
        loop.exec();
        g_countSyncs = false;
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double cpuSeconds = (ThreadTimes::Now() - atStart).cpuNs / 1e9;
        probe.stop();
        poll.stop();
        *status = f.Status();
        const int syncs = g_ownSyncs.calls;
        std::printf("%-32s %6.2f s (CPU %5.2f s), longest pause %4lld ms (CPU %3.0f ms, waited for a processor %3.0f "
                    "ms), most CPU in a pause %3.0f ms; GUI thread file syncs %d",
                    name, seconds, cpuSeconds, static_cast<long long>(longest.wallMs), longest.spent.CpuMs(),
                    longest.spent.WaitMs(), busiest.spent.CpuMs(), syncs);
        if (syncs > 0) std::printf(" (longest %.0f ms, %s)", g_ownSyncs.longestNs / 1e6, g_ownSyncs.longestFile.c_str());
        std::printf(", of its backup %d", g_backupSyncs.calls);
        if (g_backupSyncs.calls > 0) std::printf(" (longest %.0f ms)", g_backupSyncs.longestNs / 1e6);
        if (g_writebackWaits.calls > 0)
            std::printf(" and its waits for written pages %d (longest %.0f ms)", g_writebackWaits.calls,
                        g_writebackWaits.longestNs / 1e6);
        std::printf("; longest pause at the end tick (the pages shown anew) %lld ms (CPU %.0f ms)\n",
                    static_cast<long long>(atEnd.wallMs), atEnd.spent.CpuMs());
        std::fflush(stdout);
        const QString what = QString::fromUtf8(name);
        const qint64 mostCpu = qint64(busiest.spent.CpuMs());
        if (held) longestOfAll = qMax(longestOfAll, qMax(mostCpu, longest.wallMs));
        bool fine = Limits::Under(what + QStringLiteral(", CPU time of the GUI thread"), cpuSeconds, limitSeconds, "s", 2);
        if (held)
            fine = Limits::StopUnder(what + QStringLiteral(", longest pause"), double(longest.wallMs), double(mostCpu),
                                     double(kLongestAllowedPauseMs),
                                     QStringLiteral("waited for a processor %1 ms").arg(longest.spent.WaitMs(), 0, 'f', 0)) &&
                   fine;
        fine = Limits::AtMost(what + QStringLiteral(", GUI thread syncs of the task's files"), syncs, 0, "") && fine;
        fine = Limits::AtMost(what + QStringLiteral(", GUI thread syncs and page write waits of its backup"),
                              g_backupSyncs.calls + g_writebackWaits.calls, 0, "",  0,
                              QStringLiteral("%1 syncs, %2 waits").arg(g_backupSyncs.calls).arg(g_writebackWaits.calls)) &&
               fine;
        return fine;
    };

    // The export of every profile, in two layouts: every profile written.
    const auto exportAll = [&](const QString& format) {
        const QString target = f.home.File(QStringLiteral("export-") + QString(format).remove(u'/') + QStringLiteral(".txt"));
        const qint64 profiles = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toLongLong();
        const QByteArray name = QStringLiteral("export of %1 profiles, %2").arg(profiles).arg(format).toUtf8();
        EngineStatus status = EngineStatus::Waiting;
        const bool fine = measure(name.constData(), [&] {
            f.window->ResetTabForm(MainPage::DataExchange);
            if (!DataExchangeFixture::Choose(f.ui().Tab9PMExportList, DataExchangeChoices::SayTab9PMExportListEntry1()) ||
                !DataExchangeFixture::Choose(f.ui().Tab9PMExportLanguage, DataExchangeChoices::SayTab9PMExportLanguageEntry1()) ||
                !DataExchangeFixture::Choose(f.ui().Tab9PMExportStatus, DataExchangeChoices::SayTab9PMExportStatusEntry1()) ||
                !DataExchangeFixture::Choose(f.ui().Tab9PMExportFormat, format) || !f.ui().Tab9BBExportStart->isEnabled())
                return false;
            f.AnswerDialog(target);
            f.ui().Tab9BBExportStart->click();
            return true;
        }, 8.0, true, &status);
        const bool written = status == EngineStatus::Finished && f.Output().contains(u' ' + ShownCount(profiles));
        Limits::Holds(QString::fromUtf8(name) + QStringLiteral(", its end"), written,
                      QStringLiteral("status %1: %2").arg(StatusNumber(status)).arg(f.Output().simplified()),
                      QStringLiteral("every profile written"));
        return fine && written;
    };

    qint64 expected = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toLongLong();
    for (const Run& run : runs) {
        const QString text = run.task == 4 ? DataExchangeChoices::SayTab9PMImportTaskEntry4()
                                           : DataExchangeChoices::SayTab9PMImportTaskEntry1();
        EngineStatus status = EngineStatus::Waiting;
        longestShowBesideWorkerMs = longestShowOtherwiseMs = 0;
        showsBesideWorker = 0;
        showsInAll = 0;
        longestStepMs = 0;
        mostStepCpuMs = 0;
        shows.start();
        ok = measure(run.name, [&] { return f.StartImport(run.file, text); }, run.limitSeconds, true,
                     &status) && ok;
        shows.stop();
        std::printf("  a profile shown on the profile page: longest %.1f ms while a worker had the connection (%d "
                    "shows), %.1f ms otherwise\n", longestShowBesideWorkerMs, showsBesideWorker, longestShowOtherwiseMs);
        const QString what = QString::fromUtf8(run.name);
        if (showsInAll == 0) {
            std::printf("%s: no profile was shown during the import\n", run.name);
            ok = false;
        }
        ok = Limits::StopUnder(what + QStringLiteral(", longest step of the import"), double(longestStepMs), mostStepCpuMs,
                               double(kLongestAllowedPauseMs)) &&
             ok;
        ok = Limits::Under(what + QStringLiteral(", longest profile shown beside a worker of the import"),
                           longestShowBesideWorkerMs, double(kLongestAllowedPauseMs), "ms", 1) &&
             ok;
        expected += run.newProfiles > 0 ? run.newProfiles : oneLineAddresses;
        const qint64 stored = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toLongLong();
        const bool ended = status == EngineStatus::Finished && stored == expected;
        ok = Limits::Holds(QString::fromUtf8(run.name) + QStringLiteral(", its end"), ended,
                           QStringLiteral("status %1 with %2 profiles").arg(StatusNumber(status)).arg(stored),
                           QStringLiteral("status 89 with %1 profiles").arg(expected)) &&
             ok;
        if (&run == &runs.first()) {
            ok = exportAll(DataExchangeChoices::FormatTabCrlf) && ok;
            ok = exportAll(DataExchangeChoices::FormatXml) && ok;
        }
    }
    std::printf("longest pause (wall or CPU) of the runs held to the limit: %lld ms\n",
                static_cast<long long>(longestOfAll));
    const bool backedUp = QFile::exists(BackupFilePath(QStringLiteral("UserProfiles.db"), 1));
    if (!backedUp)
        for (const QString& line : RecordFixture::ErrorLines()) std::fprintf(stderr, "%s\n", qPrintable(line));
    Limits::Holds(QStringLiteral("the backup an import makes first"), backedUp, QStringLiteral("not made"),
                  QStringLiteral("made"));
    App().DBSecurity.Close();
    return Limits::Exit();
}
