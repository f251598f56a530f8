// A restore of a backup generation killed (SIGKILL) at every step and at random moments
// in a child process, and the next start: the seven files are all the generation's or
// all the ones from before, each passes the engine's integrity check, and the backups
// are untouched. The random moments come from a seed that is printed and can be given
// again in ONDRELO_CRASH_SEED. The test binary is its own child: "--child restore <step>"
// runs the restore on the files below ONDRELO_HOME ("restore-losing-copy": a copy
// vanishes during the swap, which then rolls back), "--child recover <step>" the
// start-up step; either kills itself after the given step of its work (0: never).
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseRestore.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/RestoreJournal.h"
#include "storage/RestoreRecovery.h"
#include "storage/SendJournalFile.h"
#include "FillerFiles.h"
#include "support/CrashRuns.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/TestShare.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {
constexpr int kGeneration = 2;
// The copies made and checked, the journal written, the connections closed: the steps
// before the first live file is moved.
constexpr int kStepsBeforeSwap = 7 + 2;

// What goes missing besides the kill.
enum class Loss {
    None,
    CopyDuringSwap,  // a waiting copy vanishes while the first file is swapped
    CopyBeforeStart,  // a waiting copy vanishes between the kill and the next start
    JournalCutOff     // the kill lands while the journal is written, before it takes its name
};

// The copy of the fifth file, which waits while the first files are swapped.
QString CopyToLose() { return RestoreJournal::CopyPath(DatabaseRestore::FileOrder().at(4)); }
const QString kCompleted = QStringLiteral("was completed at start-up");
const QString kRolledBack = QStringLiteral("was rolled back at start-up");

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

QMap<QString, QByteArray> LiveFiles() {
    QMap<QString, QByteArray> files;
    for (const QString& name : DatabaseRestore::FileOrder()) files.insert(name, Bytes(DatabaseSchema::FilePath(name)));
    return files;
}

QMap<QString, QByteArray> GenerationFiles(int generation) {
    QMap<QString, QByteArray> files;
    for (const QString& name : DatabaseRestore::FileOrder()) files.insert(name, Bytes(BackupFilePath(name, generation)));
    return files;
}

// Every file of the backups folder with a hash of its bytes.
QMap<QString, QByteArray> BackupsSnapshot() {
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(Paths::Backups()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        files.insert(info.fileName(), QCryptographicHash::hash(Bytes(info.absoluteFilePath()), QCryptographicHash::Sha256));
    return files;
}

// A marker row in every file, so that each generation and the live state differ.
bool AddMarkers(const QString& text) {
    for (Database* db : App().AllDatabases())
        if (!db->Exec(QStringLiteral("INSERT INTO Filler (Id, Text) VALUES (-1, ?)"), {text})) return false;
    return true;
}

// The engine's full check of a file under the key; "ok" when it passes.
QString Integrity(const QString& path) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return QStringLiteral("does not open: ") + db.ErrorMessage();
    bool ok = false;
    const QString verdict = db.SelectValue(QStringLiteral("PRAGMA integrity_check"), {}, &ok).toString();
    return ok ? verdict : QStringLiteral("cannot be checked: ") + db.ErrorMessage();
}

void Report(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: the restore or the start-up step without any window, killing itself
// after the given step.
int RunChild(const QString& mode, int killStep) {
    int steps = 0;
    const bool loseCopy = mode == u"restore-losing-copy";
    RestoreJournal::SetStepObserver([&steps, killStep, loseCopy] {
        if (++steps == killStep) ::raise(SIGKILL);
        if (loseCopy && steps == kStepsBeforeSwap + 1) QFile::remove(CopyToLose());
    });
    if (mode == u"recover") {
        RestoreRecovery::RecoverAtStartup();
        Report("done " + QByteArray::number(steps));
        return 0;
    }
    if (!OpenConnections(BuiltinKey())) return 2;
    Report("start");
    const DatabaseRestore::Result result = DatabaseRestore::Restore(kGeneration, BuiltinKey());
    int open = 0;
    for (const Database* db : App().AllDatabases()) open += db->IsOpen() ? 1 : 0;
    Report("done " + QByteArray::number(steps) +
           (result.kind == DatabaseRestore::Result::Kind::Restored ? " Restored " : " Failed ") + QByteArray::number(open));
    return 0;
}

struct ChildRun {
    bool completed = false;  // the child reported its end
    int steps = 0;           // the steps it counted, when it completed
    bool restored = false;   // the restore reported success
    int openConnections = 0; // the connections open after the restore
    qint64 lengthMs = 0;     // from its start to its end
};

// Runs the child on the files of ONDRELO_HOME; it kills itself after killStep, or the
// parent kills it killAfterMs after the restore started (-1: never).
ChildRun RunChildProcess(const QString& mode, int killStep, qint64 killAfterMs = -1) {
    ChildRun run;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, QString::number(killStep)});
    if (!child.waitForStarted(TestBudget(10000))) return run;
    QElapsedTimer clock;
    bool started = mode == u"recover";
    if (started) clock.start();
    bool killed = false;
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1);
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "start") {
                started = true;
                clock.start();
            } else if (line.startsWith("done")) {
                run.completed = true;
                run.steps = line.split(' ').value(1).toInt();
                run.restored = line.split(' ').value(2) == "Restored";
                run.openConnections = line.split(' ').value(3).toInt();
                run.lengthMs = clock.elapsed();
            }
        }
        if (!killed && !run.completed && started && killAfterMs >= 0 && clock.elapsed() >= killAfterMs) {
            ::kill(pid_t(child.processId()), SIGKILL);
            killed = true;
        }
    }
    child.waitForFinished(TestBudget(60000));
    while (child.canReadLine())
        if (child.readLine().trimmed().startsWith("done")) run.completed = true;
    return run;
}

}  // namespace

Q_DECLARE_METATYPE(Loss)

class RestoreInterruptionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedRestoreLeavesOneSet_data();
    void killedRestoreLeavesOneSet();
    void programEndsAnInterruptedRestoreBeforeItOpensTheFiles();

private:
    // A base folder with the seven files (filler rows in each, three generations) under
    // the built-in key and a send journal, copied afresh for every run.
    QTemporaryDir m_template;
    int m_steps = 0;        // the steps of a restore that is not cut off
    qint64 m_lengthMs = 0;  // its length
};

void RestoreInterruptionTest::initTestCase() {
    QVERIFY(m_template.isValid());
    qputenv("ONDRELO_HOME", m_template.path().toUtf8());
    QVERIFY(MakeFilledFiles());
    QVERIFY(OpenConnections(BuiltinKey()));
    for (int generation = 3; generation >= 1; --generation) {
        QVERIFY(AddMarkers(QStringLiteral("before backup %1").arg(generation)));
        QVERIFY(BackupAsAtQuit(true));
    }
    QVERIFY(AddMarkers(QStringLiteral("after the last backup")));
    for (Database* db : App().AllDatabases()) db->Close();
    // An unsettled send journal describes the live files: it goes with them.
    QVERIFY(WriteTextFile(SendJournalFile::Path(), QStringLiteral("sends of the live files")));
    const QMap<QString, QByteArray> live = LiveFiles();
    const QMap<QString, QByteArray> generation = GenerationFiles(kGeneration);
    for (const QString& name : DatabaseRestore::FileOrder())
        QVERIFY2(live.value(name) != generation.value(name), qPrintable(name));

    // One restore that is not cut off gives the number of its steps and its length.
    {
        TestHome home;
        CopyFolder(m_template.path(), home.Path());
        const ChildRun run = RunChildProcess(QStringLiteral("restore"), 0);
        QVERIFY(run.completed);
        QCOMPARE(LiveFiles(), generation);
        m_steps = run.steps;
        m_lengthMs = qMax<qint64>(run.lengthMs, 1);
    }
    QVERIFY2(m_steps > 2 * DatabaseRestore::FileOrder().size(), qPrintable(QString::number(m_steps)));
    qunsetenv("ONDRELO_HOME");
}

void RestoreInterruptionTest::killedRestoreLeavesOneSet_data() {
    QTest::addColumn<int>("killStep");        // the restore kills itself after this step (0: never)
    QTest::addColumn<qint64>("killAfterMs");  // or is killed this long after it started (-1: never)
    QTest::addColumn<int>("recoveryKillStep");  // the first start is killed after this step (0: never)
    QTest::addColumn<Loss>("loss");
    TestShare share = TestShare::FromEnvironment();
    const auto row = [&share](const QString& name, int killStep, qint64 killAfterMs, int recoveryKillStep, Loss loss) {
        if (share.Offer(name)) QTest::newRow(qPrintable(name)) << killStep << killAfterMs << recoveryKillStep << loss;
    };
    row(QStringLiteral("not cut off"), 0, -1, 0, Loss::None);
    for (int step = 1; step <= m_steps; ++step)
        row(QStringLiteral("killed after step %1").arg(step), step, -1, 0, Loss::None);
    // The swap fails at the fifth file (after eight steps of it) and rolls back: not
    // cut off, cut off at each step of the roll-back (the journal is rewritten, the seven files put back, the copies
    // and the journal removed).
    for (int step = 0; step <= 10; ++step)
        row(QStringLiteral("copy lost in the swap, killed after step %1 of its roll-back").arg(step),
            step ? kStepsBeforeSwap + 8 + step : 0, -1, 0, Loss::CopyDuringSwap);
    // A copy lost after a kill in the swap: the next start cannot complete and rolls back.
    for (int swapped : {2, 7})
        row(QStringLiteral("copy lost after a kill with %1 steps of the swap done").arg(swapped), kStepsBeforeSwap + swapped,
            -1, 0, Loss::CopyBeforeStart);
    // Killed with every copy made and checked while the journal was being written (the
    // step ends only once it has its name): its unfinished file is left beside the copies.
    row(QStringLiteral("killed while the journal was written"), kStepsBeforeSwap - 2, -1, 0, Loss::JournalCutOff);
    QRandomGenerator random(CrashSeed());
    for (int i = 0; i < 10; ++i) {
        const qint64 at = qint64(random.bounded(double(m_lengthMs)));
        row(QStringLiteral("random %1: killed after %2 ms").arg(i).arg(at), 0, at, 0, Loss::None);
    }
    // The first start itself cut off, then the next start.
    for (int i = 0; i < 8; ++i) {
        const int step = 1 + int(random.bounded(m_steps));
        const int recoveryStep = 1 + int(random.bounded(m_steps));
        row(QStringLiteral("random %1: killed after step %2, first start after step %3").arg(i).arg(step).arg(recoveryStep),
            step, -1, recoveryStep, Loss::None);
    }
    share.Report("the killed restores");
}

void RestoreInterruptionTest::killedRestoreLeavesOneSet() {
    QFETCH(int, killStep);
    QFETCH(qint64, killAfterMs);
    QFETCH(int, recoveryKillStep);
    QFETCH(Loss, loss);
    TestHome home;
    CopyFolder(m_template.path(), home.Path());
    const QMap<QString, QByteArray> before = LiveFiles();
    const QMap<QString, QByteArray> generation = GenerationFiles(kGeneration);
    const QMap<QString, QByteArray> backups = BackupsSnapshot();
    const QString where = QStringLiteral("seed %1").arg(CrashSeed());

    const QString mode = loss == Loss::CopyDuringSwap ? QStringLiteral("restore-losing-copy") : QStringLiteral("restore");
    const ChildRun child = RunChildProcess(mode, killStep, killAfterMs);
    if (killStep == 0 && killAfterMs < 0) {
        // Not cut off: restored with the connections left closed, or, when the swap
        // failed, rolled back with the connections open again.
        QVERIFY(child.completed);
        QCOMPARE(child.restored, loss == Loss::None);
        QCOMPARE(child.openConnections, child.restored ? 0 : int(DatabaseRestore::FileOrder().size()));
    }
    if (killStep > 0) QVERIFY2(!child.completed, qPrintable(where));
    if (loss == Loss::CopyBeforeStart) QVERIFY(QFile::remove(CopyToLose()));
    if (loss == Loss::JournalCutOff) {
        QVERIFY(!QFileInfo::exists(RestoreJournal::Path()));
        QVERIFY(WriteTextFile(RestoreJournal::Path() + QStringLiteral(".new"), QStringLiteral("Ondrelo restore jour")));
    }
    if (recoveryKillStep > 0) RunChildProcess(QStringLiteral("recover"), recoveryKillStep);

    // The next start.
    const RestoreRecovery::Outcome outcome = RestoreRecovery::RecoverAtStartup();
    const QMap<QString, QByteArray> after = LiveFiles();
    if (loss != Loss::None)
        for (const QString& name : DatabaseRestore::FileOrder())
            QVERIFY2(after.value(name) == before.value(name),
                     qPrintable(QStringLiteral("%1 is not the file from before (%2)")
                                    .arg(name, after.value(name) == generation.value(name) ? u"the backup's"_qs : u"?"_qs)));
    const QString log = ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"));
    QStringList expectedFiles = DatabaseRestore::FileOrder();
    if (after == generation) {
        // Completed now, or before: by the restore itself (cut off at most after its
        // last step) or by the first start.
        QVERIFY2(outcome == RestoreRecovery::Outcome::Completed || outcome == RestoreRecovery::Outcome::NothingToDo,
                 qPrintable(where));
        if (outcome == RestoreRecovery::Outcome::Completed) QVERIFY2(log.contains(kCompleted), qPrintable(where));
        QVERIFY2(!log.contains(kRolledBack), qPrintable(where));
    } else {
        // Not a file of the generation may be left among the files from before.
        for (const QString& name : DatabaseRestore::FileOrder())
            QVERIFY2(after.value(name) == before.value(name), qPrintable(where + u' ' + name));
        // A restore that reported success has replaced every file.
        QVERIFY2(!child.restored, qPrintable(where));
        QVERIFY2(outcome == RestoreRecovery::Outcome::RolledBack || outcome == RestoreRecovery::Outcome::NothingToDo,
                 qPrintable(where));
        if (outcome == RestoreRecovery::Outcome::RolledBack) QVERIFY2(log.contains(kRolledBack), qPrintable(where));
        QVERIFY2(!log.contains(kCompleted), qPrintable(where));
        expectedFiles << QFileInfo(SendJournalFile::Path()).fileName();
    }
    // Nothing else is left beside the live files: no copies, no old files, no journal.
    QStringList left = QDir(Paths::Databases()).entryList(QDir::Files);
    left.sort();
    expectedFiles.sort();
    QCOMPARE(left, expectedFiles);
    for (const QString& name : DatabaseRestore::FileOrder())
        QCOMPARE(Integrity(DatabaseSchema::FilePath(name)), QStringLiteral("ok"));
    QCOMPARE(BackupsSnapshot(), backups);
    // A further start finds nothing to do.
    QVERIFY(RestoreRecovery::RecoverAtStartup() == RestoreRecovery::Outcome::NothingToDo);
    QCOMPARE(LiveFiles(), after);
}

void RestoreInterruptionTest::programEndsAnInterruptedRestoreBeforeItOpensTheFiles() {
    TestHome home;
    {
        ProgramRun first(home.Path());
        QVERIFY(first.WaitForLogLine(QStringLiteral("Successfully connected to all internal databases.")));
        QVERIFY(first.Quit());
    }
    // Generation 2 made from the program's files, then the live files move on.
    QVERIFY(OpenConnections(BuiltinKey()));
    for (int run = 0; run < 2; ++run) {
        QVERIFY(App().DBSecurity.Exec(QStringLiteral("INSERT INTO Security (Identifier, Contents) VALUES (?, ?)"),
                                      {QStringLiteral("run%1").arg(run), QStringLiteral("marker")}));
        QVERIFY(BackupAsAtQuit(true));
    }
    QVERIFY(App().DBSecurity.Exec(QStringLiteral("INSERT INTO Security (Identifier, Contents) VALUES ('late', 'x')")));
    for (Database* db : App().AllDatabases()) db->Close();
    const QMap<QString, QByteArray> generation = GenerationFiles(kGeneration);
    QVERIFY(LiveFiles() != generation);

    // Cut off with some of the copies in place and others still waiting: seven copies
    // made, the journal, the connections closed, then four steps of the swap.
    const ChildRun child = RunChildProcess(QStringLiteral("restore"), DatabaseRestore::FileOrder().size() + 2 + 4);
    QVERIFY(!child.completed);
    QVERIFY(QFileInfo::exists(RestoreJournal::Path()));
    int placed = 0;
    for (const QString& name : DatabaseRestore::FileOrder())
        placed += Bytes(DatabaseSchema::FilePath(name)) == generation.value(name) ? 1 : 0;
    QVERIFY2(placed >= 1 && placed < DatabaseRestore::FileOrder().size(), qPrintable(QString::number(placed)));

    // The next start completes the restore before it opens a file, logs it and tells
    // the user in a note, which waits for its button.
    ProgramRun run(home.Path());
    QVERIFY(run.WaitForLogLine(QStringLiteral("Database restore: the interrupted restore of backup 2 was completed at "
                                              "start-up; all seven database files are the backup's.")));
    QVERIFY(run.IsRunning());
    for (const QString& message : run.Messages())
        QVERIFY2(!message.contains(u"Successfully connected"_qs), qPrintable(message));
    QCOMPARE(LiveFiles(), generation);
    QVERIFY(!QFileInfo::exists(RestoreJournal::Path()));
    // The note waited for its button: the termination request found its event loop
    // running, before the start-up went on to connect (and a program gone on without the
    // note would have ended before it or connected first).
    QVERIFY(run.Quit());
    const QStringList messages = run.Messages();
    const qsizetype signalled = messages.indexOf(QStringLiteral("The system asked the software to quit (SIGTERM); quitting without questions."));
    QVERIFY2(signalled >= 0, qPrintable(messages.join('\n')));
    for (const QString& message : messages.mid(0, signalled))
        QVERIFY2(!message.contains(u"Successfully connected"_qs), qPrintable(message));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    RestoreInterruptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "restore_interruption_test.moc"
