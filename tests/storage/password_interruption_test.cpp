// A password change and a forced backup (also as the quit makes it, each file compacted
// into its copy aside) killed (SIGKILL) at random moments in a child process, and the
// start-up recovery afterwards: one key opens all seven files, no row is lost, and the
// secrets kept with the settings are where the key in force keeps them. The test binary
// is its own child: "--child change" or "--child backup" runs the work headless on the
// files below ONDRELO_HOME and reports its progress.
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/Reencryption.h"
#include "storage/SecretStore.h"
#include "FillerFiles.h"
#include "PasswordChangeFixture.h"
#include "StoredSecrets.h"
#include "support/CrashRuns.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/TestShare.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {
// The kill moments of a test function come from a generator of the printed seed of its
// own, so that the seed repeats them whether the function runs alone or after others.
enum class KillStream : quint32 {
    PasswordChange = 0,
    ForcedBackup = 1,
    BackupWithWaitsAside = 2,
    PasswordChangeBack = 3,
    QuitBackup = 4
};
QRandomGenerator KillMoments(KillStream stream) { return QRandomGenerator(CrashSeed() + quint32(stream)); }

constexpr int kPagesPerStep = 2;  // many short steps, so that a kill can land anywhere

void Report(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A change's child stands still after each point it reports until the parent, which kills it
// there or not, says go on: a kill asked for at a point lands at that point, however busy
// the machine (a change that ran on to its end meanwhile would be killed nowhere).
void ReportAndAwait(const QByteArray& line) {
    Report(line);
    char answer[8];
    (void)std::fgets(answer, sizeof answer, stdin);
}

// The child: the work without any window, reporting as it goes.
int RunChild(const QString& mode) {
    if (mode.startsWith(u"backup")) {
        if (!OpenConnections(BuiltinKey())) return 2;
        // As an import makes it, with every wait for the disk on a worker thread; or as the
        // quit makes it, each file compacted into its copy aside as well.
        const bool aside = mode == u"backup-aside" || mode == u"backup-quit";
        DatabaseBackupRun run(true);
        run.SetPagesPerStep(kPagesPerStep);
        run.SetWaitsAside(aside);
        run.SetCompactAside(mode == u"backup-quit");
        int steps = 0;
        Report("start");
        while (run.Step()) {
            Report(QByteArray::number(++steps));
            // Outside an event loop nothing rests between the steps that wait.
            if (aside) QThread::usleep(200);
        }
        Report(run.Made() ? "done OK" : "done Error");
        return 0;
    }
    // "change" goes from the built-in key to a password, "change-back" the other way.
    ProgramPasswordChange change;
    if (!change.Begin(mode == u"change-back", kPagesPerStep)) return 2;
    int last = -1;
    bool journalSeen = false;
    bool committed = false;
    bool journalGone = false;
    const QString folder = PasswordChangeJournal::DefaultFolder();
    Report("start");
    while (change.Step()) {
        const int progress = change.Progress().progress.value_or(0);
        if (progress != last) ReportAndAwait(QByteArray::number(progress));
        last = progress;
        // The journal in its committed form, or gone after it was written: the change is
        // committed; once it is gone, its work at the commit is done as well.
        PasswordChangeJournal::Contents journal;
        const bool journalThere = QFileInfo::exists(PasswordChangeJournal::JournalPath(folder));
        const bool committedForm = PasswordChangeJournal::Read(folder, &journal) && journal.committed;
        journalSeen = journalSeen || journalThere;
        if (!committed && (committedForm || (journalSeen && !journalThere))) {
            ReportAndAwait("committed");
            committed = true;
        }
        if (!journalGone && journalSeen && !journalThere) {
            ReportAndAwait("journal gone");
            journalGone = true;
        }
    }
    Report(QByteArray("done ") + (change.Progress().succeeded ? "OK" : "Error"));
    return 0;
}

struct ChildRun {
    bool completed = false;   // the child reported its end before the kill
    bool committed = false;   // it reported the change committed before the kill
    bool journalGone = false;  // ... and its journal gone
    int lastProgress = -1;    // the last progress it reported
    bool ok = false;
};

// Runs the child on the files of ONDRELO_HOME and kills it once shouldKill says so.
ChildRun RunAndKill(const QString& mode, const std::function<bool(const ChildRun& run, qint64 elapsedMs)>& shouldKill) {
    ChildRun run;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!child.waitForStarted(TestBudget(10000))) return run;
    const bool awaits = mode.startsWith(u"change");  // ReportAndAwait
    QElapsedTimer clock;
    bool started = false;
    bool killed = false;
    while (!killed && child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(2);
        int toAnswer = 0;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (awaits && line != "start" && !line.startsWith("done")) ++toAnswer;
            if (line.startsWith("done")) {
                run.completed = true;
                run.ok = line == "done OK";
            } else if (line == "start") {
                started = true;
                clock.start();
            } else if (line == "committed") {
                run.committed = true;
            } else if (line == "journal gone") {
                run.journalGone = true;
            } else {
                run.lastProgress = line.toInt();
            }
        }
        if (!run.completed && started && shouldKill(run, clock.elapsed())) {
            ::kill(pid_t(child.processId()), SIGKILL);
            killed = true;
        } else if (toAnswer > 0) {
            child.write(QByteArray(toAnswer, '\n'));
            (void)child.waitForBytesWritten(TestBudget(10000));
        }
    }
    child.waitForFinished(TestBudget(60000));
    if (!killed) {
        child.waitForReadyRead(100);
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("done")) {
                run.completed = true;
                run.ok = line == "done OK";
            }
        }
    }
    return run;
}

// A start on the template's files under the built-in key, after a committed change left
// its generations: what is wrong once it ran (empty: every generation as in the template,
// no copy or generation set aside left).
QString StartKeepsTheGenerations(const Template& base) {
    PasswordChangeRecovery::RecoverAtStartup();
    PasswordChangeRecovery::PlaceRekeyedGenerations(BuiltinKey());
    for (int generation = 1; generation <= 3; ++generation)
        if (Fingerprints(BuiltinKey(), generation) != base.generations.at(generation))
            return QStringLiteral("generation %1 is not as it was").arg(generation);
    const QStringList leftovers =
        QDir(Paths::Backups()).entryList({QStringLiteral("*.rekey*"), QStringLiteral("*.old")}, QDir::Files);
    return leftovers.isEmpty() ? QString() : QStringLiteral("left over: ") + leftovers.join(u' ');
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList Only(const QStringList& messages, const QString& fragment) {
    QStringList out;
    for (const QString& m : messages)
        if (m.contains(fragment)) out << m;
    return out;
}
}  // namespace

class PasswordInterruptionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedPasswordChangeIsPutBack();
    void killedPasswordChangeBackIsPutBack();
    void halfMadeSwapOfAGenerationKeepsIt_data();
    void halfMadeSwapOfAGenerationKeepsIt();
    void damagedRekeyedCopyReplacesNothing_data();
    void damagedRekeyedCopyReplacesNothing();
    void killedForcedBackupKeepsGenerationsWhole();
    void killedBackupWithWaitsAsideKeepsGenerationsWhole();
    void killedQuitBackupKeepsGenerationsWhole();
    void programPutsBackAnInterruptedChangeAtStart();
    void startFinishesACommittedChange();
    void killedPasswordChangeKeepsTheSecretsWhereTheKeySays_data();
    void killedPasswordChangeKeepsTheSecretsWhereTheKeySays();

private:
    // Backups of the mode's child, killed at random moments: the live files stay as they
    // were, and the generations move all together or not at all.
    void KilledBackupsKeepGenerationsWhole(const QString& mode, KillStream stream);
    // Password changes from one template's key to the other key, killed at random moments:
    // the next start leaves the data files and every generation under one key.
    void KilledChangesLeaveOneKey(const QString& mode, const Template& from, const QByteArray& newKey,
                                  KillStream stream);

    // A base folder with the seven files (filler rows in each, three backup generations)
    // under the built-in key, copied afresh for every run; the same after a completed
    // change to the password (and one row more), for the change back.
    Template m_base;
    Template m_underPassword;
    Rows& m_rows = m_base.rows;  // fingerprints of the live files
    Dictionary m_secrets;        // the secrets of the settings file
};

void PasswordInterruptionTest::initTestCase() {
    QVERIFY(m_base.dir.isValid() && m_underPassword.dir.isValid());
    qputenv("ONDRELO_HOME", m_base.dir.path().toUtf8());
    // The settings hold the mail passwords beside the installation's token secret.
    App().ConfigDetails.insert(QStringLiteral("POPPassword"), QStringLiteral("pop \u00e4 secret"));
    App().ConfigDetails.insert(QStringLiteral("SMTPPassword"), QStringLiteral("smtp secret"));
    QVERIFY(MakeFilledFiles());
    const Dictionary stored = StoredSettings();
    for (const QString& key : SecretStore::SecretKeys()) {
        QVERIFY2(!stored.value(key).toString().isEmpty(), qPrintable(key));
        m_secrets.insert(key, stored.value(key));
    }
    // Three generations exist before the runs, each a row behind the next; the live files
    // are a row ahead of the newest.
    m_base.key = BuiltinKey();
    const QString made = MakeThreeGenerations(m_base);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    // The same files under the password, after a change that completed, with three
    // generations of their own.
    CopyFolder(m_base.dir.path(), m_underPassword.dir.path());
    qputenv("ONDRELO_HOME", m_underPassword.dir.path().toUtf8());
    QVERIFY(RunAndKill(QStringLiteral("change"), [](const ChildRun&, qint64) { return false; }).ok);
    m_underPassword.key = kNewKey;
    const QString madeUnderPassword = MakeThreeGenerations(m_underPassword);
    QVERIFY2(madeUnderPassword.isEmpty(), qPrintable(madeUnderPassword));
    qunsetenv("ONDRELO_HOME");
}

void PasswordInterruptionTest::killedPasswordChangeIsPutBack() {
    KilledChangesLeaveOneKey(QStringLiteral("change"), m_base, kNewKey, KillStream::PasswordChange);
}

void PasswordInterruptionTest::killedPasswordChangeBackIsPutBack() {
    KilledChangesLeaveOneKey(QStringLiteral("change-back"), m_underPassword, BuiltinKey(), KillStream::PasswordChangeBack);
}

void PasswordInterruptionTest::KilledChangesLeaveOneKey(const QString& mode, const Template& from,
                                                        const QByteArray& newKey, KillStream stream) {
    // The first run is not cut off and gives the length of a change; every share of the
    // runs makes it, for the kills at a moment need that length in each process.
    constexpr int kRuns = 21;
    TestShare share = TestShare::FromEnvironment();
    QRandomGenerator random = KillMoments(stream);
    const QByteArray oldKey = from.key;
    int insideRekey = 0;
    int putBack = 0;
    int completed = 0;
    qint64 length = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Every second run is killed once the change reports a share from the copies of
        // the generations to the last of them taking its place (31 to 95), the others at
        // any moment of the change. Drawn for every run, so that the seed gives each run
        // the same moment in any share.
        const int threshold = 31 + int(random.bounded(65));
        const qint64 at = qint64(random.bounded(double(qMax<qint64>(length, 1))));
        if (!share.Offer(QStringLiteral("run %1").arg(run)) && run != 0) continue;
        TestHome home;
        CopyFolder(from.dir.path(), home.Path());
        QElapsedTimer clock;
        clock.start();
        const ChildRun child = RunAndKill(mode, [&](const ChildRun& progress, qint64 elapsed) {
            if (run == 0) return false;
            return run % 2 == 1 ? progress.lastProgress >= threshold : elapsed >= at;
        });
        if (run == 0) {
            length = clock.elapsed();
            QVERIFY(child.completed);
        }
        if (!child.completed && child.lastProgress >= 40 && child.lastProgress < 90) ++insideRekey;

        // The next start.
        const PasswordChangeRecovery::Outcome outcome = PasswordChangeRecovery::RecoverAtStartup();
        const QString where = QStringLiteral("run %1, killed at %2%%3")
                                  .arg(run)
                                  .arg(child.lastProgress)
                                  .arg(child.committed ? QStringLiteral(" after the commit") : QString());
        QVERIFY2(NoJournalLeft(), qPrintable(where));
        const Rows underOld = Fingerprints(oldKey);
        QByteArray key = oldKey;
        if (underOld == from.rows) {
            ++putBack;
            QVERIFY2(!child.completed && !child.committed, qPrintable(where));
            if (outcome == PasswordChangeRecovery::Outcome::PutBack)
                QVERIFY(ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"))
                            .contains(u"Password change: the last change of the system password was interrupted"_qs));
            QCOMPARE(DatabaseKeyCheck::DecideStartupKey().needsPassword, oldKey != BuiltinKey());
        } else {
            // The change had completed: every file under the new key, every row kept.
            QVERIFY2(outcome == PasswordChangeRecovery::Outcome::NothingToDo, qPrintable(where));
            const Rows underNew = Fingerprints(newKey);
            for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
                QCOMPARE(underNew.value(name).section(u'/', 1), from.rows.value(name).section(u'/', 1));
                QVERIFY2(underOld.value(name) == u"unreadable", qPrintable(where + u' ' + name));
            }
            key = newKey;
            ++completed;
            if (child.completed) QVERIFY(child.ok);
        }
        // Signed in: the generations follow the key of the files.
        PasswordChangeRecovery::PlaceRekeyedGenerations(key);
        // Every generation opens with the key the files have and holds its own rows.
        const QString generations = GenerationsComplaint(from, key);
        QVERIFY2(generations.isEmpty(), qPrintable(where + QStringLiteral(": ") + generations));
        if (child.completed) QCOMPARE(Fingerprints(key, 1), from.rows);
        const QStringList leftovers = QDir(Paths::Backups()).entryList(
            {QStringLiteral("*.rekey*"), QStringLiteral("*.old"), QStringLiteral("*.backup-new*")}, QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(where + QStringLiteral(": ") + leftovers.join(u' ')));
        QVERIFY(!QFileInfo::exists(DataFile(QStringLiteral("UserProfiles.db.rekey"))));
    }
    // How many kills land in which phase depends on the machine's load; what must hold
    // after each of them is checked above.
    qInfo("%d runs put back, %d completed, %d killed while re-keying", putBack, completed, insideRekey);
    share.Report("the killed password changes");
}

void PasswordInterruptionTest::killedForcedBackupKeepsGenerationsWhole() {
    KilledBackupsKeepGenerationsWhole(QStringLiteral("backup"), KillStream::ForcedBackup);
}

void PasswordInterruptionTest::killedBackupWithWaitsAsideKeepsGenerationsWhole() {
    KilledBackupsKeepGenerationsWhole(QStringLiteral("backup-aside"), KillStream::BackupWithWaitsAside);
}

void PasswordInterruptionTest::killedQuitBackupKeepsGenerationsWhole() {
    KilledBackupsKeepGenerationsWhole(QStringLiteral("backup-quit"), KillStream::QuitBackup);
}

void PasswordInterruptionTest::KilledBackupsKeepGenerationsWhole(const QString& mode, KillStream stream) {
    // One full run gives the length of a run; the kills fall anywhere within it.
    qint64 length = 0;
    {
        TestHome home;
        CopyFolder(m_base.dir.path(), home.Path());
        QElapsedTimer clock;
        clock.start();
        const ChildRun child = RunAndKill(mode, [](const ChildRun&, qint64) { return false; });
        length = clock.elapsed();
        QVERIFY(child.completed && child.ok);
    }
    constexpr int kRuns = 12;
    TestShare share = TestShare::FromEnvironment();
    QRandomGenerator random = KillMoments(stream);
    int rotated = 0;
    for (int run = 0; run < kRuns; ++run) {
        const qint64 at = qint64(random.bounded(double(length)));
        if (!share.Offer(QStringLiteral("run %1").arg(run))) continue;
        TestHome home;
        CopyFolder(m_base.dir.path(), home.Path());
        const ChildRun child = RunAndKill(mode, [&](const ChildRun&, qint64 elapsed) { return elapsed >= at; });
        PasswordChangeRecovery::RecoverAtStartup();
        PasswordChangeRecovery::PlaceRekeyedGenerations(BuiltinKey());
        const QString where = QStringLiteral("run %1, killed after %2 ms").arg(run).arg(at);
        QVERIFY2(NoJournalLeft(), qPrintable(where));
        QCOMPARE(Fingerprints(BuiltinKey()), m_rows);
        // A generation is one run's: the new copies all took their place, or none did.
        const Rows first = Fingerprints(BuiltinKey(), 1);
        if (first == m_rows) {
            ++rotated;
            QCOMPARE(Fingerprints(BuiltinKey(), 2), m_base.generations.at(1));
            QCOMPARE(Fingerprints(BuiltinKey(), 3), m_base.generations.at(2));
        } else {
            QVERIFY2(!child.completed, qPrintable(where));
            for (int generation = 1; generation <= 3; ++generation)
                QCOMPARE(Fingerprints(BuiltinKey(), generation), m_base.generations.at(generation));
        }
        const QStringList leftovers = QDir(Paths::Backups()).entryList({QStringLiteral("*.backup-new*")}, QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));
    }
    qInfo("%d of %lld cut-off backups had rotated", rotated, qlonglong(share.Taken().size()));
    share.Report("the killed forced backups");
}

void PasswordInterruptionTest::halfMadeSwapOfAGenerationKeepsIt_data() {
    // The oldest generation of every file as a swap cut off left it: under the name it is
    // set aside by, its place empty or not, and its copy beside it or not.
    QTest::addColumn<bool>("placeEmpty");
    QTest::addColumn<bool>("copyBeside");
    QTest::newRow("set aside, its copy beside") << true << true;
    QTest::newRow("set aside, no copy") << true << false;
    QTest::newRow("in its place and aside, its copy beside") << false << true;
}

void PasswordInterruptionTest::halfMadeSwapOfAGenerationKeepsIt() {
    QFETCH(bool, placeEmpty);
    QFETCH(bool, copyBeside);
    TestHome home;
    CopyFolder(m_base.dir.path(), home.Path());
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        const QString third = BackupFilePath(name, 3);
        QVERIFY(QFile::copy(third, third + QStringLiteral(".old")));
        if (copyBeside) QVERIFY(QFile::copy(third, PasswordChangeJournal::RekeyPath(third)));
        if (placeEmpty) QVERIFY(QFile::remove(third));
    }
    // The next start, twice (a start cut off repeats it).
    for (int start = 0; start < 2; ++start) {
        const QString wrong = StartKeepsTheGenerations(m_base);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void PasswordInterruptionTest::damagedRekeyedCopyReplacesNothing_data() {
    // The copy under the new key that a committed change left beside the oldest generation
    // of every file, damaged, beside the generation or with the generation set aside.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("placeEmpty");
    QTest::newRow("4 KB zeroed, beside its generation") << "zeroed" << false;
    QTest::newRow("4 KB zeroed, its generation set aside") << "zeroed" << true;
    QTest::newRow("random bytes, its generation set aside") << "random" << true;
    QTest::newRow("under another key, beside its generation") << "other key" << false;
}

// At the start a damaged copy replaces nothing: it goes, the generation stays as it was
// (back in its place), and the log says so.
void PasswordInterruptionTest::damagedRekeyedCopyReplacesNothing() {
    QFETCH(QString, damage);
    QFETCH(bool, placeEmpty);
    TestHome home;
    CopyFolder(m_base.dir.path(), home.Path());
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        const QString third = BackupFilePath(name, 3);
        QFile file(third);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray copy = file.readAll();
        file.close();
        if (damage == u"zeroed") {
            QVERIFY(copy.size() >= 3 * 4096);
            copy.replace(4096, 4096, QByteArray(4096, '\0'));
        } else if (damage == u"random") {
            copy = QByteArray(4096, '\0');
            for (char& byte : copy) byte = char(QRandomGenerator::global()->bounded(256));
        } else {
            QFile other(m_underPassword.dir.filePath(QDir(home.Path()).relativeFilePath(third)));
            QVERIFY(other.open(QIODevice::ReadOnly));
            copy = other.readAll();
        }
        QVERIFY(WriteBytes(PasswordChangeJournal::RekeyPath(third), copy));
        if (placeEmpty) QVERIFY(QFile::rename(third, PasswordChangeJournal::ReplacedGenerationPath(third)));
    }
    const QString wrong = StartKeepsTheGenerations(m_base);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QString log = ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"));
    QVERIFY2(log.contains(u" | Error | Password change: the re-encrypted copies of these backups are damaged and were "
                          "removed; the backups stay as they were"_qs),
             qPrintable(log));
    QVERIFY(log.contains(u"MailingLanguages.db.backup3 ("_qs));
    QVERIFY(!log.contains(u"took their places"_qs));
}

void PasswordInterruptionTest::programPutsBackAnInterruptedChangeAtStart() {
    TestHome home;
    {
        ProgramRun first(home.Path());
        QVERIFY(first.WaitForLogLine(QStringLiteral("Successfully connected to all internal databases.")));
        QVERIFY(first.Quit());
    }
    // A change cut off after some files took the new key.
    const ChildRun child =
        RunAndKill(QStringLiteral("change"), [](const ChildRun& progress, qint64) { return progress.lastProgress >= 60; });
    QVERIFY(!child.completed);
    QVERIFY(QFileInfo::exists(PasswordChangeJournal::JournalPath(PasswordChangeJournal::DefaultFolder())));
    int underNew = 0;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        underNew += DatabaseKeyCheck::KeyOpens(DataFile(name), kNewKey) ? 1 : 0;
    QVERIFY(underNew >= 1);

    // The next start puts the files back before it decides on the key, logs it and
    // tells the user in a note, which waits for its button.
    ProgramRun run(home.Path());
    const QString logged = QStringLiteral("Password change: the last change of the system password was interrupted");
    QTRY_VERIFY_WITH_TIMEOUT(!Only(run.Messages(), logged).isEmpty(), 60000);
    QVERIFY(run.IsRunning());
    QVERIFY(Only(run.Messages(), QStringLiteral("Successfully connected")).isEmpty());
    QVERIFY(NoJournalLeft());
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        QVERIFY2(DatabaseKeyCheck::KeyOpens(DataFile(name), BuiltinKey()), qPrintable(name));
    // The note waited for its button: the termination request found its event loop
    // running, before the start-up went on to connect (and a program gone on without the
    // note would have ended before it or connected first).
    QVERIFY(run.Quit());
    const QStringList messages = run.Messages();
    const qsizetype signalled = messages.indexOf(QStringLiteral("The system asked the software to quit (SIGTERM); quitting without questions."));
    QVERIFY2(signalled >= 0, qPrintable(messages.join('\n')));
    QVERIFY(Only(messages.mid(0, signalled), QStringLiteral("Successfully connected")).isEmpty());
}

// A change cut off right after its commit, the secrets copied into Security.db and still in
// the settings file, a replaced file still beside its successor: the start keeps the change,
// and the secrets leave the settings file before anything reads it.
void PasswordInterruptionTest::startFinishesACommittedChange() {
    TestHome home;
    CopyFolder(m_underPassword.dir.path(), home.Path());
    {
        Database settings;
        QVERIFY(settings.Open(MyIdentity::SettingsFile(), BuiltinKey()));
        for (const QString& key : SecretStore::SecretKeys())
            QVERIFY(settings.Exec(QStringLiteral("UPDATE Configuration SET Value = ? WHERE Label = ?"),
                                  {m_secrets.value(key), key}));
    }
    for (const QString& key : SecretStore::SecretKeys()) QCOMPARE(StoredSettings().value(key), m_secrets.value(key));
    QVERIFY(QFile::copy(DataFile(QStringLiteral("Security.db")), DataFile(QStringLiteral("Security.db.old"))));
    PasswordChangeJournal::Contents journal;
    journal.change = QStringLiteral("c0ffee");
    journal.committed = true;
    journal.secretsInDataFile = true;
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) journal.salts.insert(name, QByteArray(16, 'x'));
    QVERIFY(QDir().mkpath(PasswordChangeJournal::DefaultFolder()));
    QVERIFY(PasswordChangeJournal::Write(PasswordChangeJournal::DefaultFolder(), journal));

    QCOMPARE(PasswordChangeRecovery::RecoverAtStartup(), PasswordChangeRecovery::Outcome::NothingToDo);
    QVERIFY(NoJournalLeft());
    QVERIFY(!QFileInfo::exists(DataFile(QStringLiteral("Security.db.old"))));
    QCOMPARE(Fingerprints(kNewKey), m_underPassword.rows);
    const Dictionary inSettings = StoredSettings();
    for (const QString& key : SecretStore::SecretKeys()) {
        QCOMPARE(inSettings.value(key).toString(), QString());
        QCOMPARE(SecretRows(kNewKey).value(QStringLiteral("Secret.") + key), m_secrets.value(key));
    }
    QVERIFY(ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"))
                .contains(u"Password change: the last change of the system password was cut off after its commit"_qs));
}

void PasswordInterruptionTest::killedPasswordChangeKeepsTheSecretsWhereTheKeySays_data() {
    // A change from the built-in key to a system password, killed in each of its phases.
    // Killed once it reports this much (-1: at the commit, -2: once the journal is gone).
    QTest::addColumn<int>("atProgress");
    QTest::newRow("while the safety copies are made") << 10;
    QTest::newRow("during the forced backup") << 30;
    QTest::newRow("early in the re-keying") << 45;
    QTest::newRow("late in the re-keying") << 85;
    QTest::newRow("while the generations are copied") << 33;
    QTest::newRow("right after the commit") << -1;
    QTest::newRow("once the journal of the committed change is gone") << -2;
    QTest::newRow("while the generations take their places") << 93;
    QTest::newRow("not killed") << 101;
}

void PasswordInterruptionTest::killedPasswordChangeKeepsTheSecretsWhereTheKeySays() {
    QFETCH(int, atProgress);
    TestHome home;
    CopyFolder(m_base.dir.path(), home.Path());
    const ChildRun child = RunAndKill(QStringLiteral("change"), [&](const ChildRun& run, qint64) {
        if (atProgress == -2) return run.journalGone;
        return atProgress < 0 ? run.committed : run.lastProgress >= atProgress;
    });
    const QString where = QStringLiteral("killed at %1%%2").arg(child.lastProgress).arg(child.committed ? " after the commit" : "");
    if (atProgress <= 100) QVERIFY2(!child.completed, qPrintable(where));

    // The next start: the recovery decides which key holds.
    PasswordChangeRecovery::RecoverAtStartup();
    const bool individual = DatabaseKeyCheck::DecideStartupKey().needsPassword;
    const QByteArray key = individual ? kNewKey : BuiltinKey();
    PasswordChangeRecovery::PlaceRekeyedGenerations(key);
    // A change that was committed holds, and from its commit on no secret is left in the
    // settings file, which only the built-in key protects.
    if (child.committed || child.completed) QVERIFY2(individual, qPrintable(where));
    const auto secretsIn = [](const Dictionary& rows, const QString& prefix) {
        Dictionary found;
        for (const QString& key : SecretStore::SecretKeys())
            if (!rows.value(prefix + key).toString().isEmpty()) found.insert(key, rows.value(prefix + key));
        return found;
    };
    {
        const Dictionary inSettings = secretsIn(StoredSettings(), QString());
        const Dictionary inDataFile = secretsIn(SecretRows(key), QStringLiteral("Secret."));
        for (const QString& name : SecretStore::SecretKeys())
            QVERIFY2(inSettings.value(name) == m_secrets.value(name) || inDataFile.value(name) == m_secrets.value(name),
                     qPrintable(where + QStringLiteral(": ") + name + QStringLiteral(" is lost")));
        if (child.committed || child.completed) {
            QVERIFY2(inSettings.isEmpty(), qPrintable(where + QStringLiteral(": left in the settings: ") +
                                                      QStringList(inSettings.keys()).join(u' ')));
            QCOMPARE(inDataFile, m_secrets);
        }
        if (!individual) QVERIFY2(inDataFile.isEmpty(), qPrintable(where));
    }

    // The start signs in, connects and loads the settings: every secret is then exactly
    // where the key in force keeps it, and in memory.
    QVERIFY(OpenConnections(key));
    App().DataExchange.insert(QStringLiteral("SecurityLevel"), individual ? QStringLiteral("Individual") : QStringLiteral("Standard"));
    App().ConfigDetails.clear();
    QVERIFY(MyIdentity::ConfigLoad());
    const Dictionary inSettings = secretsIn(StoredSettings(), QString());
    const Dictionary inDataFile = secretsIn(SecretRows(key), QStringLiteral("Secret."));
    QCOMPARE(individual ? inDataFile : inSettings, m_secrets);
    QVERIFY2((individual ? inSettings : inDataFile).isEmpty(), qPrintable(where));
    for (const QString& name : SecretStore::SecretKeys()) QCOMPARE(App().ConfigDetails.value(name), m_secrets.value(name));
    for (Database* db : App().AllDatabases()) db->Close();
    App().DataExchange.clear();
    App().ConfigDetails.clear();
}

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return RunChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    PasswordInterruptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "password_interruption_test.moc"
