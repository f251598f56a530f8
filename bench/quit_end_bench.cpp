// The end of the real program after a quit, on a large organisation's home (300,000
// profiles over 40 lists, 3,000 archived mailings; LargeHome.h), without a backup due or with one:
// each round starts the program offscreen, waits until its main window answers and its
// start-up reads have settled, asks it to quit as the system does (SIGTERM) and watches
// three moments: the one the program reports when its last window has closed
// (ONDRELO_REPORT_READY), the one its single-instance lock is gone (when a new start is
// let in), and the end of the process. Prints them per round and fails (exit code 1)
// when a process ends 250 ms or more after its last window, when its lock goes before
// the process has closed its other files (the lock is its last file), or when a round
// does not end cleanly (one limit line each, Limits.h); 2 when the set-up failed. Then early
// rounds: SIGTERM 0.5 s and 1 s after the window answered, while the lists read ahead and
// the start page's figures may still be under way; each fails when the process ends 250 ms
// or more after the signal.
// Arguments (optional): profiles, rounds; "--backup" for a backup at every quit (the last
// window is then the backup's; a round whose quit made none fails, as it measured
// another end), and then three quits asked for a second time while the backup works (once
// the profiles' copy is being written, once it is staged, once the archive's is being
// written): each fails when the process ends 250 ms or more after the second SIGTERM, or
// leaves a staged copy or changes the newest generation. ONDRELO_BENCH_KEEP=1 keeps the home.
#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"
#include "database/ProgramProcess.h"
#include "storage/DatabaseBackup.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {
constexpr qint64 kLimitMs = 250;

// The process's CPU time so far in clock ticks (utime + stime), or -1.
qint64 CpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th of them.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

// Files below the home the process holds open, its lock left out.
QStringList OpenFiles(qint64 pid, const QString& home, const QString& lock) {
    QStringList open;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
        if (target.startsWith(home) && target != lock) open << target.mid(home.size() + 1);
    }
    return open;
}

// The newest generation of the profiles' backups, as a file: a backup puts a new copy in
// its place (the one before moves on as the next generation), so another file here means
// a backup was made. 0 when there is none.
ino_t NewestBackup() {
    struct stat status {};
    const QByteArray path = QFile::encodeName(BackupFilePath(QStringLiteral("UserProfiles.db"), 1));
    return ::stat(path.constData(), &status) == 0 ? status.st_ino : 0;
}

struct Round {
    bool clean = false;
    qint64 closedToLockMs = -1;  // the last window to the lock's release
    qint64 closedToEndMs = -1;   // the last window to the end of the process
    qint64 signalToEndMs = -1;   // SIGTERM to the end of the process
    QStringList openAfterLock;   // files still open when the lock had gone
};

// Starts the program and waits until its window answers, then earlyMs longer, or with
// earlyMs negative until the process has gone quiet (the lists read ahead and the start
// page's figures done). False when it did not start.
bool StartAndSettle(QProcess& program, const QString& home, qint64 earlyMs, QByteArray& out, QElapsedTimer& limit) {
    StartReportingProgram(program, home);
    if (!program.waitForStarted(30000)) return false;
    const qint64 pid = program.processId();
    limit.start();
    while (!out.contains("ready ") && limit.elapsed() < 120000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        out += program.readAllStandardOutput();
    }
    if (earlyMs >= 0) QThread::msleep(earlyMs);
    for (qint64 before = CpuTicks(pid); earlyMs < 0 && limit.elapsed() < 120000;) {
        QThread::msleep(500);
        const qint64 now = CpuTicks(pid);
        if (now < 0 || now - before <= 2) break;
        before = now;
    }
    return true;
}

// earlyMs: SIGTERM that long after the window answered; negative: once the process has gone quiet.
Round QuitOnce(const QString& home, qint64 earlyMs = -1) {
    Round round;
    const QString lock = home + QStringLiteral("/System/Vedu198810012016.lock");
    QProcess program;
    QByteArray out;
    QElapsedTimer limit;
    if (!StartAndSettle(program, home, earlyMs, out, limit)) return round;
    const qint64 pid = program.processId();
    const qint64 signalledAt = QDateTime::currentMSecsSinceEpoch();
    ::kill(pid_t(pid), SIGTERM);
    qint64 closedAt = -1, lockGoneAt = -1;
    while (program.state() != QProcess::NotRunning && limit.elapsed() < 240000) {
        if (lockGoneAt < 0 && !QFileInfo::exists(lock)) {
            lockGoneAt = QDateTime::currentMSecsSinceEpoch();
            round.openAfterLock = OpenFiles(pid, home, lock);
        }
        program.waitForFinished(1);
    }
    const qint64 endedAt = QDateTime::currentMSecsSinceEpoch();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
        return round;
    }
    if (lockGoneAt < 0) lockGoneAt = endedAt;
    round.signalToEndMs = endedAt - signalledAt;
    out += program.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() >= 2 && words.at(0) == "closed") closedAt = words.at(1).toLongLong();
    }
    round.clean = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 && closedAt > 0;
    if (closedAt > 0) {
        round.closedToLockMs = lockGoneAt - closedAt;
        round.closedToEndMs = endedAt - closedAt;
    }
    return round;
}
// A quit with its backup under way, asked for a second time once the backup has reached a
// moment: the file named (a copy of a data file, "<file>.backup-new.partial" while the
// engine writes it, "<file>.backup-new" once it is staged) exists in the backup folder.
struct SecondSignal {
    bool reached = false;         // the moment came before the process ended
    bool clean = false;           // status 0
    qint64 toEndMs = -1;          // the second SIGTERM to the end of the process
    QStringList left;             // staged or partial copies, the rotation journal, left behind
    bool generationKept = false;  // the newest generation is the one from before
};

SecondSignal SecondSignalDuringBackup(const QString& home, const QString& moment) {
    SecondSignal round;
    const QString backups = home + QStringLiteral("/Workspace/Databases/Backups");
    const ino_t generation = NewestBackup();
    QProcess program;
    QByteArray out;
    QElapsedTimer limit;
    if (!StartAndSettle(program, home, -1, out, limit)) return round;
    const qint64 pid = program.processId();
    ::kill(pid_t(pid), SIGTERM);
    const QString watched = backups + u'/' + moment;
    const bool partial = moment.endsWith(QStringLiteral(".partial"));
    while (program.state() == QProcess::Running && limit.elapsed() < 240000) {
        const QFileInfo info(watched);
        // A partial copy counts once the engine has written into it.
        if (info.exists() && (!partial || info.size() > 0)) {
            round.reached = true;
            break;
        }
        QThread::usleep(500);
    }
    QElapsedTimer second;
    second.start();
    if (round.reached) ::kill(pid_t(pid), SIGTERM);
    program.waitForFinished(240000);
    round.toEndMs = second.elapsed();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
        return round;
    }
    round.clean = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    for (const QString& name : QDir(backups).entryList(QDir::Files))
        if (name.contains(QStringLiteral(".backup-new")) || name == u"Rotation.journal") round.left << name;
    round.generationKept = NewestBackup() == generation;
    return round;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication application(argc, argv);
    LargeOrganisation data;
    QStringList numbers = application.arguments().mid(1);
    const bool backup = numbers.removeAll(QStringLiteral("--backup")) > 0;
    if (numbers.size() > 0) data.profiles = std::max(1000, numbers.at(0).toInt());
    const int rounds = numbers.size() > 1 ? std::max(1, numbers.at(1).toInt()) : 5;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(900, qint64(data.profiles) * rounds, 300000 * 5));
    QTemporaryDir home;
    if (qEnvironmentVariableIsSet("ONDRELO_BENCH_KEEP")) {
        home.setAutoRemove(false);
        std::printf("home: %s\n", qPrintable(home.path()));
    }
    UseHome(home.path());
    if (!MakeFirstStartFiles(false) || !FillLargeOrganisation(data))
        return Limits::SetUpFailed(QStringLiteral("the large home"));
    if (backup) {
        // A backup at every quit: a value that names no interval, which counts as 0 days.
        Database settings;
        if (!settings.Open(home.path() + QStringLiteral("/System/AppSettings.db"), BuiltinKey()) ||
            !settings.Exec(QStringLiteral("UPDATE Configuration SET Value = '5' WHERE Label = 'DatabaseBackupInterval'")))
            return Limits::SetUpFailed(QStringLiteral("the backup interval could not be set"));
    }
    for (Database* db : App().AllDatabases()) db->Close();
    // A first start of its own: it stores the program's place and adds what an older file lacks.
    if (!QuitOnce(home.path()).clean) {
        return Limits::SetUpFailed(QStringLiteral("the program did not start and end cleanly"));
    }
    qint64 longest = 0;
    int clean = 0, lockLast = 0, asAsked = 0;
    for (int r = 0; r < rounds; ++r) {
        const ino_t backupBefore = NewestBackup();
        const Round round = QuitOnce(home.path());
        const ino_t backupAfter = NewestBackup();
        const bool made = backupAfter != 0 && backupAfter != backupBefore;
        std::printf("round %d: lock released %lld ms and process ended %lld ms after the last window%s%s%s\n", r + 1,
                    round.closedToLockMs, round.closedToEndMs, round.clean ? "" : ", NOT CLEAN",
                    made ? ", backup made" : backup ? ", backup NOT MADE" : ", no backup",
                    round.openAfterLock.isEmpty()
                        ? ""
                        : qPrintable(QStringLiteral(", open after the lock: ") + round.openAfterLock.join(u' ')));
        std::fflush(stdout);
        longest = std::max(longest, round.closedToEndMs);  // a round without its moments fails as not clean
        clean += round.clean ? 1 : 0;
        lockLast += round.openAfterLock.isEmpty() ? 1 : 0;
        asAsked += made == backup ? 1 : 0;
    }
    const QString all = QStringLiteral("%1 of %1").arg(rounds);
    const auto of = [rounds](int n) { return QStringLiteral("%1 of %2").arg(n).arg(rounds); };
    Limits::Under(QStringLiteral("%1 profiles%2, the longest end after the last window")
                      .arg(data.profiles)
                      .arg(backup ? QStringLiteral(" with a backup") : QString()),
                  double(longest), double(kLimitMs), "ms", 0, Limits::Load());
    Limits::Holds(QStringLiteral("rounds that ended cleanly"), clean == rounds, of(clean), all);
    Limits::Holds(QStringLiteral("rounds whose lock was the last file closed"), lockLast == rounds, of(lockLast), all);
    Limits::Holds(backup ? QStringLiteral("rounds whose quit made a backup") : QStringLiteral("rounds whose quit made none"),
                  asAsked == rounds, of(asAsked), all);
    // A quit soon after the start: nothing read ahead or counted for the window holds it up.
    qint64 longestEarly = 0;
    int earlyClean = 0;
    for (const qint64 earlyMs : {500, 1000}) {
        const Round round = QuitOnce(home.path(), earlyMs);
        std::printf("early quit %lld ms after the window answered: process ended %lld ms after SIGTERM%s\n", earlyMs,
                    round.signalToEndMs, round.clean ? "" : ", NOT CLEAN");
        std::fflush(stdout);
        longestEarly = std::max(longestEarly, round.signalToEndMs);
        earlyClean += round.clean && round.openAfterLock.isEmpty() ? 1 : 0;
    }
    Limits::Under(QStringLiteral("%1 profiles, the longest early quit after SIGTERM").arg(data.profiles),
                  double(longestEarly), double(kLimitMs), "ms", 0, Limits::Load());
    Limits::Holds(QStringLiteral("early quits that ended cleanly, the lock last"), earlyClean == 2,
                  QStringLiteral("%1 of 2").arg(earlyClean), QStringLiteral("2 of 2"));
    if (backup) {
        // A second SIGTERM while the backup works: its copy in hand is abandoned at once,
        // the earlier generations stay, and nothing staged is left for the next start.
        qint64 longestSecond = 0;
        int secondWhole = 0, secondRounds = 0;
        for (const QString& moment : {QStringLiteral("UserProfiles.db.backup-new.partial"),
                                     QStringLiteral("UserProfiles.db.backup-new"),
                                     QStringLiteral("MailArchive.db.backup-new.partial")}) {
            const SecondSignal round = SecondSignalDuringBackup(home.path(), moment);
            std::printf("second SIGTERM once %s is there: %s%s%s\n", qPrintable(moment),
                        round.reached ? qPrintable(QStringLiteral("process ended %1 ms after it").arg(round.toEndMs))
                                      : "the moment did not come",
                        round.clean ? "" : ", NOT CLEAN",
                        round.left.isEmpty() && round.generationKept
                            ? ""
                            : qPrintable(QStringLiteral(", left: %1, newest generation %2")
                                             .arg(round.left.join(u' '), round.generationKept ? QStringLiteral("kept")
                                                                                               : QStringLiteral("CHANGED"))));
            std::fflush(stdout);
            ++secondRounds;
            if (!round.reached) continue;  // a round without its moment fails as not whole below
            longestSecond = std::max(longestSecond, round.toEndMs);
            secondWhole += round.clean && round.left.isEmpty() && round.generationKept ? 1 : 0;
        }
        Limits::Under(
            QStringLiteral("%1 profiles, the longest end after a second SIGTERM during the backup").arg(data.profiles),
            double(longestSecond), double(kLimitMs), "ms", 0, Limits::Load());
        Limits::Holds(QStringLiteral("second SIGTERMs that ended cleanly with the generations whole, nothing staged left"),
                      secondWhole == secondRounds, QStringLiteral("%1 of %2").arg(secondWhole).arg(secondRounds),
                      QStringLiteral("%1 of %1").arg(secondRounds));
    }
    return Limits::Exit();
}
