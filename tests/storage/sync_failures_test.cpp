// A disk that fails a sync: the quit's backup and a password change, each run in a child
// process in front of which a small library makes one chosen call of sync_file_range,
// fsync or fdatasync on the files below Workspace/Databases fail with EIO (its first, a
// middle and its last call of that kind). Each failure is told in the log; after the next
// start no file whose sync failed stands as a generation or a data file, and every
// generation is the set it was before or whole and new, under the key of the data files.
#include "PasswordChangeFixture.h"
#include "database/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/PasswordChangeRecovery.h"
#include "support/CrashRuns.h"
#include "support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <optional>

namespace {
constexpr int kPagesPerStep = 64;
const QString kUnder = QStringLiteral("/Workspace/Databases");

void Report(const QByteArray& line) {
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

// The child: the quit's backup as the quit runs it, or a password change as the program
// makes it, on the files of ONDRELO_HOME.
int RunChild(const QString& mode) {
    if (mode == u"quit") {
        if (!OpenConnections(BuiltinKey())) return 2;
        // Due now: none is on record.
        App().ConfigDetails.remove(QStringLiteral("LastDatabaseBackup"));
        DatabaseBackupRun run(false);
        run.SetCompactAside(true);
        run.SetWaitsAside(true);
        while (run.Step()) QThread::usleep(200);  // outside an event loop nothing rests between the steps
        Report(run.Made() ? "done OK" : "done Error");
        return 0;
    }
    ProgramPasswordChange change;
    if (!change.Begin(false, kPagesPerStep)) return 2;
    while (change.Step()) {
    }
    Report(QByteArray("done ") + (change.Progress().succeeded ? "OK" : "Error"));
    return 0;
}

struct ChildResult {
    bool finished = false;
    QByteArray output;
    QStringList failed;           // the record's lines of the failed calls
    QHash<QString, int> calls;    // how many calls of each kind counted
};

// Runs the child with the failing library in front of it; fail is "<call>:<n>" or empty.
ChildResult RunWithFailures(const QString& mode, const QString& fail) {
    const QString record = Paths::Base() + QStringLiteral("/sync-failures.txt");
    QFile::remove(record);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ONDRELO_SYNC_FAILURES_PATH));
    environment.insert(QStringLiteral("ONDRELO_SYNC_FAIL_UNDER"), QDir(Paths::Base()).absolutePath() + kUnder);
    environment.insert(QStringLiteral("ONDRELO_SYNC_FAIL_RECORD"), record);
    environment.insert(QStringLiteral("ONDRELO_SYNC_FAIL"), fail);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    ChildResult result;
    result.finished = child.waitForFinished(TestBudget(120000)) && child.exitCode() == 0;
    result.output = child.readAllStandardOutput().trimmed();
    QFile file(record);
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QStringLiteral("failed "))) result.failed << line;
            if (line.startsWith(QStringLiteral("calls ")))
                result.calls.insert(line.section(u' ', 1, 1), line.section(u' ', 2, 2).toInt());
        }
    return result;
}

// The digest the library records of a file's bytes.
QString Digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : file.readAll()) hash = (hash ^ quint8(byte)) * 1099511628211ULL;
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

QStringList LogLinesSince(qint64 from) {
    QFile log(Paths::System() + QStringLiteral("/AppLog.dat"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    log.seek(from);
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The key all seven data files open with: the one they had, or the new one.
QByteArray KeyOfTheFiles() {
    for (const QByteArray& key : {BuiltinKey(), kNewKey}) {
        bool all = true;
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            all = all && DatabaseKeyCheck::KeyOpens(DataFile(name), key);
        if (all) return key;
    }
    return {};
}
}  // namespace

class SyncFailuresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void failedSyncIsToldAndReplacesNothing_data();
    void failedSyncIsToldAndReplacesNothing();

private:
    Template m_base;  // the seven files with a tenth and more of the profiles' pages free, three generations
    QHash<QString, QHash<QString, int>> m_calls;  // by mode: the calls a run without failures makes
};

void SyncFailuresTest::initTestCase() {
    const QString made = MakeBuiltinKeyTemplate(m_base);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    {
        // Free pages in the profiles' file: the quit compacts it.
        Database profiles;
        QVERIFY(profiles.Open(DataFile(QStringLiteral("UserProfiles.db")), BuiltinKey()));
        QVERIFY(profiles.Exec(QStringLiteral("DELETE FROM Filler WHERE Id % 3 <> 0")));
        QVERIFY(profiles.SelectValue(QStringLiteral("PRAGMA freelist_count")).toLongLong() * 10 >=
                profiles.SelectValue(QStringLiteral("PRAGMA page_count")).toLongLong());
    }
    m_base.rows = Fingerprints(m_base.key);
    // How many calls of each kind each run makes, without failures.
    for (const QString& mode : {QStringLiteral("quit"), QStringLiteral("change")}) {
        TestHome home;
        CopyFolder(m_base.dir.path(), home.Path());
        const ChildResult run = RunWithFailures(mode, {});
        QVERIFY2(run.finished && run.output.endsWith("done OK"), run.output.constData());
        m_calls.insert(mode, run.calls);
        qInfo("%s: %d sync_file_range, %d fsync, %d fdatasync", qPrintable(mode), run.calls.value("sync_file_range"),
              run.calls.value("fsync"), run.calls.value("fdatasync"));
    }
    qunsetenv("ONDRELO_HOME");
}

void SyncFailuresTest::failedSyncIsToldAndReplacesNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("point");
    for (const QString mode : {"quit", "change"})
        for (const QString call : {"sync_file_range", "fsync", "fdatasync"})
            for (const QString point : {"first", "middle", "last"})
                QTest::addRow("%s, %s, %s", qPrintable(mode), qPrintable(call), qPrintable(point)) << mode << call << point;
}

void SyncFailuresTest::failedSyncIsToldAndReplacesNothing() {
    QFETCH(QString, mode);
    QFETCH(QString, call);
    QFETCH(QString, point);
    const int count = m_calls.value(mode).value(call);
    if (count == 0) QSKIP("the run makes no such call on these files");
    int n = point == u"first" ? 1 : point == u"middle" ? (count + 1) / 2 : count;
    QMap<QString, QString> generationsBefore;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 3; ++generation) {
            const QString relative = QDir(m_base.dir.path()).relativeFilePath(BackupFilePath(name, generation));
            generationsBefore.insert(name + QString::number(generation), Digest(m_base.dir.filePath(relative)));
        }
    // How many writebacks a copy hands aside follows the disk's pace: a run that made fewer
    // than the last one counted is run again with its own last (on a busy machine a few
    // runs in a row may each make one or two fewer than the one before).
    constexpr int kAttempts = 8;
    std::optional<TestHome> home;
    ChildResult run;
    qint64 logStart = 0;
    for (int attempt = 0; attempt < kAttempts && run.failed.isEmpty(); ++attempt) {
        if (attempt > 0 && point == u"last") n = std::min(n, run.calls.value(call));
        home.reset();
        home.emplace();
        CopyFolder(m_base.dir.path(), home->Path());
        logStart = QFileInfo(Paths::System() + QStringLiteral("/AppLog.dat")).size();
        run = RunWithFailures(mode, QStringLiteral("%1:%2").arg(call).arg(n));
        QVERIFY2(run.finished, run.output.constData());
    }
    QCOMPARE(run.failed.size(), 1);
    const QString where = run.failed.first();
    // Told in the log: a warning or an error among the lines the run wrote.
    const QStringList lines = LogLinesSince(logStart);
    QStringList told;
    for (const QString& line : lines)
        if (line.contains(QStringLiteral(" | Error | ")) || line.contains(QStringLiteral(" | Warning | "))) told << line;
    QVERIFY2(!told.isEmpty(), qPrintable(where + u'\n' + lines.join(u'\n')));

    // The next start.
    PasswordChangeRecovery::RecoverAtStartup();
    const QByteArray key = KeyOfTheFiles();
    QVERIFY2(!key.isEmpty(), qPrintable(where));
    PasswordChangeRecovery::PlaceRekeyedGenerations(key);
    QVERIFY2(NoJournalLeft(), qPrintable(where));
    QCOMPARE(Fingerprints(key), m_base.rows);
    const QString generations = GenerationsComplaint(m_base, key);
    QVERIFY2(generations.isEmpty(), qPrintable(where + QStringLiteral(": ") + generations));
    // Each generation whole: the engine's check of every page passes.
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 3; ++generation) {
            Database db;
            QVERIFY2(db.Open(BackupFilePath(name, generation), key), qPrintable(BackupFilePath(name, generation)));
            const QString damage = DatabaseKeyCheck::EngineCheck(db);
            QVERIFY2(damage.isEmpty(), qPrintable(damage));
        }
    // A file whose sync failed stands nowhere: neither as a generation nor as a data file.
    const QString failedDigest = where.section(u' ', -1);
    if (failedDigest != u"-") {
        for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
            QVERIFY2(Digest(DataFile(name)) != failedDigest, qPrintable(where + u' ' + name));
            for (int generation = 1; generation <= 3; ++generation) {
                const QString path = BackupFilePath(name, generation);
                // A generation left byte for byte as it was is not the failed copy.
                if (Digest(path) == generationsBefore.value(name + QString::number(generation))) continue;
                QVERIFY2(Digest(path) != failedDigest, qPrintable(where + u' ' + path));
            }
        }
    }
}

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return RunChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    SyncFailuresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sync_failures_test.moc"
