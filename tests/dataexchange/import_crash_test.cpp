// Crash safety of the import: a child process (this program started with "--child")
// imports a record file into a real encrypted UserProfiles.db and is killed with
// SIGKILL, either by itself right after a chosen step (one piece of work a step, so
// every moment between the first write, the writes of the transaction's pages, the
// commit and the removal of the import's note can be chosen) or from outside after a
// random delay while it writes at full speed. The next start (the file opened, then
// the start-up's settling of the note) finds the profiles exactly as before the import
// or exactly as after a complete one, never in between, and its log says which; the
// program's own start does the same. The random moments come from a seed that is
// printed; ONDRELO_CRASH_SEED repeats them.
#include "dataexchange/ImportRun.h"
#include "dataexchange/UnfinishedImport.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "storage/MyLog.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {
constexpr int kStored = 1500;  // stored profiles, every one named again by the file
constexpr int kLines = 6000;   // record lines of the file: 1,500 updates, 4,500 new profiles
const QString kFixtureDate = QStringLiteral("2024-01-02 03:04:05");
const QString kCompleted = QStringLiteral("was cut off after it had been completed");
const QString kRolledBack = QStringLiteral("was cut off before it had been completed");

QString ProfilesPath() { return Paths::Databases() + QStringLiteral("/UserProfiles.db"); }
QString ImportFile() { return Paths::Base() + QStringLiteral("/records.txt"); }
QString PristineCopy() { return Paths::Base() + QStringLiteral("/UserProfiles.pristine"); }

// The child: runs the import to its end (its last step included), killing itself after
// step killAfterStep (when >= 0). With trace, each step prints "<step> <in transaction>
// <note present>".
int Child(int killAfterStep, int budgetMs, bool trace) {
    App().DatabaseKey = BuiltinKey();
    if (!App().DBUserProfiles.Open(ProfilesPath(), BuiltinKey())) return 2;
    App().ConfigDetails["DatabaseBackupInterval"] = 0;
    ImportRun::StepBudgetMs = budgetMs;
    ImportRun::RowsPerFlush = 500;  // a dozen writes of the transaction's pages
    auto progress = std::make_shared<DataExchangeProgress>();
    progress->status = EngineStatus::ChoosingImportFile;
    ImportRun run(progress, ImportFile(),
                  {ImportTask::UpdateAllFields, QStringLiteral("News"), QStringLiteral("English"), false});
    int step = 0;
    bool writing = false;
    for (bool more = true; more;) {
        more = run.Step();
        ++step;
        if (!writing && run.InTransaction()) {
            writing = true;
            std::printf("writing\n");
            std::fflush(stdout);
        }
        if (trace)
            std::printf("%d %d %d\n", step, run.InTransaction() ? 1 : 0,
                        QFile::exists(UnfinishedImport::FilePath()) ? 1 : 0);
        if (step == killAfterStep) {
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
    }
    std::printf("done %d %d\n", StatusNumber(progress->status), step);
    std::fflush(stdout);
    return progress->status == EngineStatus::Finished ? 0 : 1;
}

// Every profile with every column in rowid order; the dates an import writes (its
// start time) are masked, so two complete imports compare equal.
QStringList Profiles(Database& db) {
    static const QRegularExpression date(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    QStringList rows;
    for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT rowid, * FROM UserProfiles ORDER BY rowid"))) {
        QStringList cells;
        for (int i = 0; i < row.Count(); ++i) cells << (row.Value(i).isNull() ? QStringLiteral("<NULL>") : row.Value(i).toString());
        QString line = cells.join(u'|');
        QRegularExpressionMatchIterator it = date.globalMatch(line);
        QString masked;
        qsizetype from = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            masked += line.mid(from, m.capturedStart() - from) + (m.captured() == kFixtureDate ? m.captured() : QStringLiteral("<T>"));
            from = m.capturedEnd();
        }
        rows << masked + line.mid(from);
    }
    return rows;
}

QStringList LogMessagesSince(qint64 position) {
    QFile log(MyLog::LogFilePath(0));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(position)) return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

qint64 LogSize() { return QFileInfo(MyLog::LogFilePath(0)).size(); }
}  // namespace

class ImportCrashTest : public QObject {
    Q_OBJECT
    TestHome m_home;
    QStringList m_before;    // the profiles before the import
    QStringList m_after;     // ... after a complete one
    int m_firstWriteStep = 0;  // the first step after which the transaction is open
    int m_commitStep = 0;      // the step that commits (the transaction closed after it)
    int m_steps = 0;
    qint64 m_writingMs = 0;    // how long the writes last at full speed
    quint32 m_seed = 0;

    QProcess* Start(int killAfterStep, int budgetMs, bool trace = false) {
        auto* child = new QProcess(this);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {"--child", QString::number(killAfterStep), QString::number(budgetMs), trace ? "trace" : "quiet"});
        return child;
    }

    static bool Restore() {
        QFile::remove(ProfilesPath());
        QFile::remove(ProfilesPath() + QStringLiteral("-journal"));
        QFile::remove(UnfinishedImport::FilePath());
        return QFile::copy(PristineCopy(), ProfilesPath());
    }

    // The next start after a kill: the file opened (an open transaction is rolled back
    // from its journal), the note settled. The profiles are all or nothing, and the log
    // says which whenever the note was there.
    void CheckNextStart(const QString& what) {
        const bool noted = QFile::exists(UnfinishedImport::FilePath());
        const qint64 logStart = LogSize();
        Database db;
        QVERIFY2(db.Open(ProfilesPath(), BuiltinKey()), qPrintable(db.ErrorMessage()));
        const UnfinishedImport::Outcome outcome = UnfinishedImport::SettleAtStartup(db);
        const QStringList profiles = Profiles(db);
        QCOMPARE(db.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        db.Close();
        const bool none = profiles == m_before;
        const bool all = profiles == m_after;
        QVERIFY2(none || all, qPrintable(QStringLiteral("%1: %2 profiles, neither the state before nor after the import")
                                             .arg(what)
                                             .arg(profiles.size())));
        QVERIFY(!QFile::exists(UnfinishedImport::FilePath()));
        const QString log = LogMessagesSince(logStart).join(u'\n');
        if (!noted) {
            QCOMPARE(outcome, UnfinishedImport::Outcome::None);
            QVERIFY2(!log.contains(kCompleted) && !log.contains(kRolledBack), qPrintable(log));
        } else if (all) {
            QCOMPARE(outcome, UnfinishedImport::Outcome::Completed);
            QVERIFY2(log.contains(kCompleted) && log.contains(QStringLiteral("records.txt")), qPrintable(log));
        } else {
            QCOMPARE(outcome, UnfinishedImport::Outcome::RolledBack);
            QVERIFY2(log.contains(kRolledBack), qPrintable(log));
        }
        qInfo("%s: %s%s", qPrintable(what), all ? "all profiles" : "no profile", noted ? ", logged" : "");
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(Paths::Databases()));
        QVERIFY(QDir().mkpath(Paths::System()));
        QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), ProfilesPath(), BuiltinKey()));
        {
            Database db;
            QVERIFY(db.Open(ProfilesPath(), BuiltinKey()));
            QVERIFY(db.Begin());
            for (int i = 0; i < kStored; ++i)
                QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, SubscribedLists, Language, "
                                               "ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                                               "VALUES (?, 'Old', ?, 'English', 'OK', 100, ?, ?)"),
                                {QStringLiteral("p%1@example.org").arg(i), i % 2 ? QStringLiteral("Other,OK,") + kFixtureDate + u'|' : QString(),
                                 kFixtureDate, kFixtureDate}));
            QVERIFY(db.Commit());
            m_before = Profiles(db);
        }
        QFile file(ImportFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < kLines; ++i) {
            // The stored addresses come again in other letter case, with new fields.
            const QString address = QStringLiteral("p%1@example.org").arg(i);
            file.write((i % 3 == 0 ? address.toUpper() : address).toUtf8() + "\tFrau\tJosé\tMüller\tc1\n");
        }
        file.close();
        QVERIFY(QFile::copy(ProfilesPath(), PristineCopy()));

        // An uncut run, one step at a time: the complete result and the steps of its writes.
        QProcess* child = Start(-1, 0, true);
        QVERIFY(child->waitForFinished(TestBudget(120000)));
        QCOMPARE(child->exitCode(), 0);
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3 || parts[0] == "done") continue;
            const int step = parts[0].toInt();
            if (parts[1] == "1" && m_firstWriteStep == 0) m_firstWriteStep = step;
            if (parts[1] == "1") m_commitStep = step + 1;
            m_steps = step;
        }
        QVERIFY(m_firstWriteStep > 0 && m_commitStep > m_firstWriteStep);
        Database db;
        QVERIFY(db.Open(ProfilesPath(), BuiltinKey()));
        m_after = Profiles(db);
        db.Close();
        QCOMPARE(m_after.size(), m_before.size() + kLines - kStored);
        QVERIFY(m_after != m_before);
        QVERIFY(!QFile::exists(UnfinishedImport::FilePath()));

        // The same at full speed: how long its writes last.
        QVERIFY(Restore());
        child = Start(-1, 8);
        QVERIFY(child->waitForReadyRead(TestBudget(120000)));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(child->waitForFinished(TestBudget(120000)));
        m_writingMs = qMax<qint64>(clock.elapsed(), 20);
        QCOMPARE(child->exitCode(), 0);

        m_seed = qEnvironmentVariableIsSet("ONDRELO_CRASH_SEED") ? quint32(qEnvironmentVariableIntValue("ONDRELO_CRASH_SEED"))
                                                                 : quint32(QDateTime::currentSecsSinceEpoch());
        qInfo("Random kill moments with seed %u (ONDRELO_CRASH_SEED repeats them); writes in steps %d..%d of %d, %lld ms",
              m_seed, m_firstWriteStep, m_commitStep, m_steps, static_cast<long long>(m_writingMs));
    }

    void killAfterStep_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("before the note and the transaction") << m_firstWriteStep - 3;
        QTest::newRow("first write") << m_firstWriteStep;
        QTest::newRow("last pages written, before the commit") << m_commitStep - 1;
        QTest::newRow("committed, the note still there") << m_commitStep;
        QTest::newRow("note removed") << m_commitStep + 1;
        QRandomGenerator random(m_seed);
        for (int i = 0; i < 8; ++i) {
            const int step = random.bounded(m_firstWriteStep, m_commitStep + 1);
            QTest::newRow(qPrintable(QStringLiteral("random %1: step %2").arg(i).arg(step))) << step;
        }
    }
    void killAfterStep() {
        QFETCH(int, step);
        QVERIFY(Restore());
        QProcess* child = Start(step, 0);
        QVERIFY(child->waitForFinished(TestBudget(120000)));
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        CheckNextStart(QStringLiteral("killed after step %1").arg(step));
    }

    void killAfterDelay_data() {
        QTest::addColumn<int>("delayMs");
        QRandomGenerator random(m_seed ^ 0x5a5a5a5a);
        // Spread over the writes, the commit and a little beyond.
        for (int i = 0; i < 10; ++i) {
            const int delay = random.bounded(int(m_writingMs * 11 / 10) + 1);
            QTest::newRow(qPrintable(QStringLiteral("random %1: %2 ms into the writes").arg(i).arg(delay))) << delay;
        }
    }
    void killAfterDelay() {
        QFETCH(int, delayMs);
        QVERIFY(Restore());
        QProcess* child = Start(-1, 8);
        QVERIFY(child->waitForReadyRead(TestBudget(120000)));  // "writing"
        QTest::qSleep(delayMs);
        child->kill();
        QVERIFY(child->waitForFinished(TestBudget(10000)));
        CheckNextStart(QStringLiteral("killed %1 ms into the writes").arg(delayMs));
    }

    // The program's own start settles an import cut off while writing or after its commit.
    void programStart_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("completed");
        QTest::newRow("cut off while writing") << (m_firstWriteStep + m_commitStep) / 2 << false;
        QTest::newRow("cut off after the commit") << m_commitStep << true;
    }
    void programStart() {
        QFETCH(int, step);
        QFETCH(bool, completed);
        QVERIFY(Restore());
        QProcess* child = Start(step, 0);
        QVERIFY(child->waitForFinished(TestBudget(120000)));
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(UnfinishedImport::FilePath()));
        {
            ProgramRun run(Paths::Base());
            const QString expected = completed ? kCompleted : kRolledBack;
            const auto logged = [&] {
                for (const QString& message : run.Messages())
                    if (message.contains(expected)) return true;
                return false;
            };
            QVERIFY(run.WaitForLogLine(QStringLiteral("Successfully connected to all internal databases.")));
            QTRY_VERIFY_WITH_TIMEOUT(logged(), 30000);
            QVERIFY(run.Quit());
        }
        QVERIFY(!QFile::exists(UnfinishedImport::FilePath()));
        Database db;
        QVERIFY(db.Open(ProfilesPath(), BuiltinKey()));
        QCOMPARE(Profiles(db), completed ? m_after : m_before);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == "--child")
        return Child(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt(), QByteArray(argv[4]) == "trace");
    ImportCrashTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "import_crash_test.moc"
