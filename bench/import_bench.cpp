// The import as the user runs it, on a real encrypted UserProfiles.db that starts with
// 10,000 stored profiles, each run through the event loop from its start to "Status"
// 89, backup and commit included:
// - a UTF-8 record file of 100,000 lines (task 4 with a list; 10 % of the addresses
//   already stored, in other letter case);
// - a free-text file with 100,000 addresses (smart detection);
// - a record file of 200,000 lines (task 4: 100,000 stored profiles get new fields,
//   100,000 are new);
// - a 20 MB free-text file that holds one line (no line break at all);
// - a 20 MB record file of one line (one address with a 20 MB field).
// Prints, per run, its time and the longest wait of a 10 ms timer during it, with the
// GUI thread's CPU time in that wait and the time it spent waiting for a processor, and
// the wait with the most CPU time. A busy machine lengthens the waits without any longer
// step (the thread waits for a processor, or the disk for its turn), so the limits hold
// for the GUI thread's CPU time, the work of the program itself. Fails (exit code 1)
// when a wait holds 250 ms of it, a run takes too long that way, or a run does not
// end with 89 and the expected profiles. The one
// profile of 20 MB is stored by one statement whose pages are then written at once, a
// wait the import cannot divide: that run's wait is shown but not held to the limit.
// With BENCH_TRACE set, every wait of 100 ms or more is listed with the status.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "storage/DatabaseBackup.h"
#include "ThreadTimes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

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
    bool heldToPauseLimit = true;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DataExchangeFixture f;
    if (!f.Open() || !OpenSecurity() || !RecordFixture::AddLanguage("English", true) || !RecordFixture::AddList("News")) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    QDir().mkpath(Paths::Backups());
    App().ConfigDetails["DatabaseBackupInterval"] = 1;
    f.window->ShowPage(8);

    // 10,000 stored profiles: every tenth address of the record file, stored in lower case.
    Database& db = App().DBUserProfiles;
    db.Begin();
    for (int i = 0; i < 100000; i += 10)
        RecordFixture::AddProfile(Address(i), QStringLiteral("Other,OK,2024-01-01 00:00:00|"));
    db.Commit();

    const QList<Run> runs = {
        {"100,000 record lines", 4, f.home.File(QStringLiteral("records.txt")), 90000, 8.0},
        {"100,000 addresses in free text", 1, f.home.File(QStringLiteral("free.txt")), 100000, 8.0},
        {"200,000 record lines", 4, f.home.File(QStringLiteral("records200k.txt")), 100000, 16.0},
        {"20 MB free text in one line", 1, f.home.File(QStringLiteral("oneline.txt")), 0, 16.0},
        {"20 MB record in one line", 4, f.home.File(QStringLiteral("onerecord.txt")), 1, 10.0, false},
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
        std::fprintf(stderr, "the import files could not be written\n");
        return 1;
    }

    // The longest wait of a 10 ms timer while a run goes on, by wall clock and by the
    // CPU time in it.
    Pause longest;
    Pause busiest;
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
        if (trace && pause.wallMs >= 100)
            std::fprintf(stderr, "pause %lld ms (CPU %.0f ms, waited for a processor %.0f ms) at status %d\n",
                         static_cast<long long>(pause.wallMs), pause.spent.CpuMs(), pause.spent.WaitMs(), StatusNumber(f.Status()));
    });

    bool ok = true;
    qint64 longestOfAll = 0;
    qint64 expected = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toLongLong();
    for (const Run& run : runs) {
        const QString text = run.task == 4 ? DataExchangeChoices::SayTab9PMImportTaskEntry4()
                                           : DataExchangeChoices::SayTab9PMImportTaskEntry1();
        longest = {};
        busiest = {};
        QElapsedTimer clock;
        clock.start();
        const ThreadTimes atStart = ThreadTimes::Now();
        atTick = atStart;
        sinceTick.start();
        probe.start();
        // The application's own event loop (a test's wait sleeps between its passes).
        if (!f.StartImport(run.file, text)) {
            std::fprintf(stderr, "the import \"%s\" did not start\n", run.name);
            return 1;
        }
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (DataExchangeState::IsEnd(f.Status())) loop.quit();
        });
        poll.start(1);
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double cpuSeconds = (ThreadTimes::Now() - atStart).cpuNs / 1e9;
        probe.stop();
        poll.stop();
        const EngineStatus status = f.Status();
        f.WaitForEnd();
        std::printf("%-32s %6.2f s (CPU %5.2f s), longest pause %4lld ms (CPU %3.0f ms, waited for a processor %3.0f "
                    "ms), most CPU in a pause %3.0f ms\n",
                    run.name, seconds, cpuSeconds, static_cast<long long>(longest.wallMs), longest.spent.CpuMs(),
                    longest.spent.WaitMs(), busiest.spent.CpuMs());
        std::fflush(stdout);
        const qint64 longestPause = qint64(busiest.spent.CpuMs());
        if (run.heldToPauseLimit) longestOfAll = qMax(longestOfAll, longestPause);
        expected += run.newProfiles > 0 ? run.newProfiles : oneLineAddresses;
        const qint64 stored = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toLongLong();
        if (status != EngineStatus::Finished || cpuSeconds >= run.limitSeconds || stored != expected) {
            std::fprintf(stderr,
                         "the import \"%s\" ended with %d after %.2f s (CPU %.2f s); %lld profiles stored, %lld "
                         "expected\n",
                         run.name, StatusNumber(status), seconds, cpuSeconds, static_cast<long long>(stored),
                         static_cast<long long>(expected));
            ok = false;
        }
        if (run.heldToPauseLimit && longestPause >= kLongestAllowedPauseMs) {
            std::fprintf(stderr, "the import \"%s\" held the window for %lld ms of CPU time\n", run.name,
                         static_cast<long long>(longestPause));
            ok = false;
        }
    }
    std::printf("most CPU time in a pause of the runs held to the limit: %lld ms\n",
                static_cast<long long>(longestOfAll));
    if (!QFile::exists(BackupFilePath(QStringLiteral("UserProfiles.db"), 1))) {
        std::fprintf(stderr, "no backup was made\n");
        for (const QString& line : RecordFixture::ErrorLines()) std::fprintf(stderr, "%s\n", qPrintable(line));
        ok = false;
    }
    App().DBSecurity.Close();
    return ok ? 0 : 1;
}
