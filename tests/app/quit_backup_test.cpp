// The backup at quit on a sizeable archive: in-process, its window shows and closes
// again while the event loop keeps going and nothing else runs on timers; a Save's commit
// still on its way to the disk is waited for; with the real program, a start made
// meanwhile is told that the first one is still closing, and a kill in the middle of it
// leaves a base folder that the next start takes up soundly.
#include "app/QuitBackup.h"
#include "dialogs/WGenericDialogues.h"
#include "widgets/ApplicationQuit.h"
#include "support/FilledProfiles.h"
#include "support/FirstStartFiles.h"
#include "support/NoteAnswerer.h"
#include "support/HeldDataSync.h"
#include "support/ProgramRun.h"
#include "support/ShortBusyWait.h"
#include "support/SyncWatch.h"
#include "support/TestHome.h"

#include "database/AsideCommit.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/InstanceLock.h"
#include "settings/AppState.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/MyIdentity.h"
#include "support/ProfileRowsByHand.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <csignal>
#include <functional>

class QuitBackupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowShowsWhileTheBackupRuns();
    void commitUnderWayIsWaitedFor();
    void fileWeighedBySizeTakesItsShare();
    void progressMovesWithTheWorkAside();
    void closingNoteNamesTheLockHolder_data();
    void closingNoteNamesTheLockHolder();
    void secondStartDuringTheBackupIsToldItIsClosing();
    void fileHeldAtStartIsNamedAtQuit_data();
    void fileHeldAtStartIsNamedAtQuit();
};

namespace {
const QString kDatabases = QStringLiteral("Workspace/Databases/");
const QStringList kFiles{"UserProfiles.db", "MailingLists.db", "MailArchive.db", "MailingLanguages.db",
                         "MailingTemplates.db", "Scheduler.db", "Security.db"};

// The identifier of the test's own mailing number m.
QString MailingId(int m) { return QStringLiteral("2026010112000000%1").arg(m, 4, 10, QLatin1Char('0')); }

// Mailings with long recipient lists, so that the archive takes many steps to copy.
bool FillArchive(const QString& path, int mailings, int recipients) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return false;
    QString list;
    for (int r = 0; r < recipients; ++r) list += QStringLiteral("reader%1@example.org|").arg(r);
    if (!db.Begin()) return false;
    for (int m = 0; m < mailings; ++m)
        if (!db.Exec(QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, TargetList, Language, "
                                    "MailingOrigin, MailingStatus, RecipientsSuccess, AdditionDate) "
                                    "VALUES (?, 'Issue', 'text', 'News', 'English', 'USER', 'OK', ?, ?)"),
                     {MailingId(m), list, QStringLiteral("2026-01-01 12:00:00")}))
            return false;
    return db.Commit();
}

// The next quit makes a backup: none is on record.
bool BackupAtNextQuit(const QString& settingsPath) {
    Database settings;
    return settings.Open(settingsPath, BuiltinKey()) &&
           settings.Exec(QStringLiteral("DELETE FROM Configuration WHERE Label = 'LastDatabaseBackup'"));
}

// Watches the application's events while the backup runs.
class Watch : public QObject {
public:
    bool shown = false, hidden = false;
    int percentAtHide = -1;
    std::atomic<int> percent{0};  // shown by the bar (read on any thread)
    QString title;
    qint64 longestGapMs = 0;
    QElapsedTimer sinceLast;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->objectName() == u"WQuitBackup") {
            if (event->type() == QEvent::Show && !shown) {
                shown = true;
                title = static_cast<QWidget*>(watched)->windowTitle();
                if (auto* bar = watched->findChild<QProgressBar*>(QStringLiteral("PBQuitBackup")))
                    connect(bar, &QProgressBar::valueChanged, this, [this](int value) { percent = value; });
            }
            if (event->type() == QEvent::Hide && shown && !hidden) {
                hidden = true;
                if (auto* bar = watched->findChild<QProgressBar*>(QStringLiteral("PBQuitBackup")))
                    percentAtHide = bar->value() * 100 / bar->maximum();
            }
        }
        // The gaps between two events the loop hands out while the window is up.
        if (shown && !hidden) {
            if (sinceLast.isValid()) longestGapMs = std::max(longestGapMs, sinceLast.elapsed());
            sinceLast.restart();
        }
        return false;
    }
};
}  // namespace

void QuitBackupTest::windowShowsWhileTheBackupRuns() {
    TestHome home;
    QVERIFY(FirstStartFiles());
    AppState& app = App();
    QVERIFY(FillArchive(home.File(kDatabases + "MailArchive.db"), 90, 8000));
    {
        // A third of the mailings go: their pages stay in the file until it is compacted. They
        // are chosen by their own identifiers: the two samples' begin with the moment the home
        // was made, which may sort on either side of the test's.
        Database archive;
        QVERIFY(archive.Open(home.File(kDatabases + "MailArchive.db"), BuiltinKey()));
        QVERIFY(archive.Begin());
        for (int m = 60; m < 90; ++m)
            QVERIFY(archive.Exec(QStringLiteral("DELETE FROM Archive WHERE Identifier = ?"), {MailingId(m)}));
        QVERIFY(archive.Commit());
    }
    const qint64 uncompacted = QFileInfo(home.File(kDatabases + "MailArchive.db")).size();
    QVERIFY(StartupTasks::ConnectDatabases());
    QVERIFY(MyIdentity::ConfigLoad());

    // A timer of the program that must not fire while the program is on its way out.
    int otherTicks = 0;
    QTimer other;
    other.setInterval(5);
    connect(&other, &QTimer::timeout, [&otherTicks] { ++otherTicks; });
    other.start();
    QTRY_VERIFY(otherTicks > 0);

    Watch watch;
    qApp->installEventFilter(&watch);
    int ticksAtStart = -1;
    const bool made = QuitBackup::Run([&] { ticksAtStart = otherTicks; });
    qApp->removeEventFilter(&watch);

    QVERIFY(made);
    QVERIFY(watch.shown);
    QCOMPARE(watch.title, QStringLiteral("Ondrelo | Closing the software"));
    QVERIFY(watch.hidden);
    QCOMPARE(watch.percentAtHide, 100);
    // The loop kept going: only a gross freeze fails here, on any machine; the limit of a
    // step is held by the benchmark quit_backup_bench.
    QVERIFY2(watch.longestGapMs < TestBudget(5000), qPrintable(QString::number(watch.longestGapMs)));
    QCOMPARE(otherTicks, ticksAtStart);  // held during the backup
    QTRY_VERIFY(otherTicks > ticksAtStart);  // and going again afterwards
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != u"WQuitBackup" || !window->isVisible());
    for (const QString& file : kFiles) {
        Database copy;
        QVERIFY2(copy.Open(BackupFilePath(file, 1), BuiltinKey()), qPrintable(file));
    }
    Database archiveCopy;
    QVERIFY(archiveCopy.Open(BackupFilePath("MailArchive.db", 1), BuiltinKey()));
    QCOMPARE(archiveCopy.SelectValue("SELECT count(*) FROM Archive").toInt(), 60 + 2);  // with the two samples
    // Each file was analysed and compacted before its copy, aside from the event loop.
    QVERIFY(QFileInfo(home.File(kDatabases + "MailArchive.db")).size() < uncompacted * 3 / 4);
    QVERIFY(QFileInfo(BackupFilePath("MailArchive.db", 1)).size() < uncompacted * 3 / 4);
    QVERIFY(archiveCopy.SelectValue("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt() == 1);
    const QString log = ReadTextFile(home.File("System/AppLog.dat"));
    QVERIFY(log.contains("Internal database backup successfully completed."));
    QVERIFY2(!log.contains("could not be compacted"), qPrintable(log));
    for (Database* db : app.AllDatabases()) db->Close();
}

// A quit right after a Save: the Save's commit still waits for the disk on its worker as the
// quit's backup begins. The backup waits for it (its steps rest meanwhile) instead of meeting
// its lock: the file is analysed and compacted as ever, and its copy holds the saved row.
void QuitBackupTest::commitUnderWayIsWaitedFor() {
    SyncWatch::Install();  // before the connections open
    TestHome home;
    const ShortBusyWait noWait(0);  // a lock met fails at once: the commit outlasts any wait for it
    QVERIFY(FirstStartFiles());
    QVERIFY(BackupAtNextQuit(home.File("System/AppSettings.db")));
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(StartupTasks::ConnectDatabases());
    AppState& app = App();
    const auto log = [&home] { return ReadTextFile(home.File("System/AppLog.dat")); };
    bool told = false, committed = false;
    {
        HeldDataSync slowDisk;
        QPointer<AsideCommit> commit = AsideCommit::Start(
            app.DBUserProfiles,
            [&app] { return ProfileRowsByHand::Exec(app.DBUserProfiles, "INSERT INTO UserProfiles (EMailAddress) VALUES ('saved@example.org')"); },
            [&](bool done, const QString&) {
                told = true;
                committed = done;
            },
            nullptr);
        QVERIFY(commit);
        QVERIFY(slowDisk.WaitUntilHeld());
        DatabaseBackupRun run(false);
        run.SetCompactAside(true);
        run.SetWaitsAside(true);
        // The commit stays on its way until the backup rests for it, or has met its lock.
        bool waited = false;
        for (int step = 0; step < 10000 && !waited && !log().contains("BackupDatabases:"); ++step) {
            QVERIFY(run.Step());
            waited = run.LastStepOnlyWaited();
        }
        slowDisk.Release();
        StepBackupToEnd(run);
        QVERIFY(run.Made());
    }
    QTRY_VERIFY(told);
    QVERIFY(committed);
    // No line of the backup's own: neither a lock met nor a failure.
    const QStringList backupLines = log().split(u'\n').filter("BackupDatabases:");
    QVERIFY2(backupLines.isEmpty(), qPrintable(backupLines.join(u'\n')));
    QVERIFY(log().contains("Internal database backup successfully completed."));
    Database copy;
    QVERIFY(copy.Open(BackupFilePath("UserProfiles.db", 1), BuiltinKey()));
    QCOMPARE(copy.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress = 'saved@example.org'").toInt(), 1);
    QCOMPARE(copy.SelectValue("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt(), 1);
    copy.Close();
    for (Database* db : app.AllDatabases()) db->Close();
}

// A file that a commit on its way to the disk keeps from being read when the backup weighs
// the files counts by its size: its share of the bar is about what its pages give it in a
// backup without the commit. The share is where the bar stands as the next file's copy begins.
void QuitBackupTest::fileWeighedBySizeTakesItsShare() {
    SyncWatch::Install();  // before the connections open
    TestHome home;
    const ShortBusyWait noWait(0);
    QVERIFY(FirstStartFiles());
    // Profiles enough that their file weighs far more than the small files' fixed work.
    QVERIFY(FillProfiles(home.File(kDatabases + "UserProfiles.db"), 20000));
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(StartupTasks::ConnectDatabases());
    AppState& app = App();
    const QString nextCopy = home.File("Workspace/Databases/Backups/MailingLists.db.backup-new");
    const auto profilesShare = [&](const std::function<void(DatabaseBackupRun&)>& eachStep) {
        DatabaseBackupRun run(true);
        run.SetCompactAside(true);
        run.SetWaitsAside(true);
        double share = -1;
        for (int step = 0; step < 100000 && share < 0; ++step) {
            if (!run.Step()) break;
            if (QFileInfo::exists(nextCopy + ".partial") || QFileInfo::exists(nextCopy)) share = run.Percent();
            eachStep(run);
            QCoreApplication::processEvents();
        }
        StepBackupToEnd(run);
        return run.Made() ? share : -1;
    };
    const double byPages = profilesShare([](DatabaseBackupRun&) {});
    QVERIFY(byPages > 0);
    double bySize = -1;
    bool told = false;
    {
        HeldDataSync slowDisk;
        QPointer<AsideCommit> commit = AsideCommit::Start(
            app.DBUserProfiles,
            [&app] { return ProfileRowsByHand::Exec(app.DBUserProfiles, "INSERT INTO UserProfiles (EMailAddress) VALUES ('saved@example.org')"); },
            [&](bool, const QString&) { told = true; }, nullptr);
        QVERIFY(commit);
        QVERIFY(slowDisk.WaitUntilHeld());
        // The commit goes on once the backup rests for it.
        bySize = profilesShare([&slowDisk](DatabaseBackupRun& run) {
            if (run.LastStepOnlyWaited()) slowDisk.Release();
        });
    }
    QTRY_VERIFY(told);
    QVERIFY2(bySize > 0 && std::abs(bySize - byPages) < 5,
             qPrintable(QStringLiteral("%1 % by its size, %2 % by its pages").arg(bySize).arg(byPages)));
    for (Database* db : app.AllDatabases()) db->Close();
}

// The progress moves as the work aside does, not only when a step looks at it: while the
// first file's analysis stands in a slow sync on its worker (the steps rest until that
// file's work has ended), the window already shows the pages the analysis has read.
void QuitBackupTest::progressMovesWithTheWorkAside() {
    SyncWatch::Install();  // before the connections open
    TestHome home;
    QVERIFY(FirstStartFiles());
    // Profiles enough that their file is most of the home.
    QVERIFY(FillProfiles(home.File(kDatabases + "UserProfiles.db"), 20000));
    QVERIFY(StartupTasks::ConnectDatabases());
    QVERIFY(MyIdentity::ConfigLoad());

    Watch watch;
    // A slow disk under the analysis's commit (never failing): it stands until the window
    // shows progress, for a few seconds at most.
    std::atomic<bool> held{false}, shownWhileHeld{false};
    SyncWatch::SetOffThreadDataSyncFault([&](const char* path) {
        if (!QByteArray(path).endsWith("UserProfiles.db") || held.exchange(true)) return false;
        QDeadlineTimer deadline(TestBudget(5000));
        while (watch.percent.load() == 0 && !deadline.hasExpired()) QThread::msleep(5);
        shownWhileHeld = watch.percent.load() > 0;
        return false;
    });
    qApp->installEventFilter(&watch);
    const bool made = QuitBackup::Run();
    qApp->removeEventFilter(&watch);
    SyncWatch::SetOffThreadDataSyncFault({});

    QVERIFY(made);
    QVERIFY(watch.hidden);
    QVERIFY(held);
    QVERIFY(shownWhileHeld);
    for (Database* db : App().AllDatabases()) db->Close();
}

// A data file held locked by another program all through the start leaves every file
// unconnected; the quit's backup is not made and its log line names the held file as in
// use, as the start said. A file held only at the quit is named alike. A note tells the
// user, unless nobody is there to answer it (a quit on a termination signal).
void QuitBackupTest::fileHeldAtStartIsNamedAtQuit_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fromStart");
    QTest::addColumn<bool>("unattended");
    for (const char* file : {"MailArchive.db", "Scheduler.db"})
        QTest::addRow("%s held from the start", file) << QString(file) << true << false;
    QTest::newRow("MailArchive.db held at the quit") << QString("MailArchive.db") << false << false;
    QTest::newRow("held at a quit without questions") << QString("MailArchive.db") << false << true;
}

void QuitBackupTest::fileHeldAtStartIsNamedAtQuit() {
    QFETCH(QString, file);
    QFETCH(bool, fromStart);
    QFETCH(bool, unattended);
    TestHome home;
    const ShortBusyWait shortWait;  // the held file is refused at once, not after 5 s per statement
    QVERIFY(FirstStartFiles());
    AppState& app = App();
    QVERIFY(BackupAtNextQuit(home.File("System/AppSettings.db")));
    QVERIFY(MyIdentity::ConfigLoad());

    Database holder;
    if (!fromStart) QVERIFY(StartupTasks::ConnectDatabases());
    QVERIFY(holder.Open(home.File(kDatabases + file), BuiltinKey()));
    QVERIFY(holder.Exec("BEGIN EXCLUSIVE"));
    if (fromStart) QVERIFY(!StartupTasks::ConnectDatabases());
    NoteAnswerer notes;
    ApplicationQuit::SetUnattended(unattended);
    const bool made = QuitBackup::Run({});
    ApplicationQuit::SetUnattended(false);
    QVERIFY(!made);
    if (unattended) {
        QVERIFY(notes.messages.isEmpty());
    } else {
        QCOMPARE(notes.headlines, QStringList{WQuitBackup::SayInUseHeadline()});
        QVERIFY2(notes.messages.value(0).contains(file) && !notes.messages.value(0).contains("%1"),
                 qPrintable(notes.messages.value(0)));
    }
    QVERIFY(holder.Exec("ROLLBACK"));
    holder.Close();
    for (Database* db : app.AllDatabases()) db->Close();

    const QString log = ReadTextFile(home.File("System/AppLog.dat"));
    QVERIFY2(log.contains("BackupDatabases: " + file + " is in use by another program (") &&
                 log.contains("database is locked); no backup was made."),
             qPrintable(log));
    // No file is called unusable, and no other file is named.
    QVERIFY2(!log.contains(" cannot be used"), qPrintable(log));
    for (const QString& other : kFiles)
        if (other != file) QVERIFY2(!log.contains("BackupDatabases: " + other + " is in use"), qPrintable(log));
    QVERIFY(!QFile::exists(BackupFilePath(file, 1)));
}

void QuitBackupTest::closingNoteNamesTheLockHolder_data() {
    QTest::addColumn<QByteArray>("note");  // null: none
    QTest::addColumn<bool>("closing");
    const QByteArray own = QByteArray::number(QCoreApplication::applicationPid());
    QTest::newRow("no note") << QByteArray() << false;
    QTest::newRow("note of the holder") << own + '\n' << true;
    QTest::newRow("note of a killed earlier holder") << QByteArray::number(QCoreApplication::applicationPid() + 7919)
                                                     << false;
    QTest::newRow("garbled note") << QByteArray("closing\n") << false;
    QTest::newRow("empty note") << QByteArray("") << false;
}

void QuitBackupTest::closingNoteNamesTheLockHolder() {
    QFETCH(QByteArray, note);
    QFETCH(bool, closing);
    TestHome home;
    const QString lockPath = home.File("Vedu198810012016.lock");
    QLockFile holder(lockPath);
    QVERIFY(InstanceLock::TryTake(holder, lockPath));
    if (!note.isNull()) {
        QFile file(lockPath + ".closing");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(note);
    }
    QLockFile second(lockPath);
    QVERIFY(!InstanceLock::TryTake(second, lockPath));
    QCOMPARE(InstanceLock::HolderIsClosing(second, lockPath), closing);
    // What the holder notes itself is read as its own, and cleared again.
    QVERIFY(InstanceLock::MarkClosing(lockPath));
    QVERIFY(InstanceLock::HolderIsClosing(second, lockPath));
    InstanceLock::ClearClosing(lockPath);
    QVERIFY(!InstanceLock::HolderIsClosing(second, lockPath));
}

void QuitBackupTest::secondStartDuringTheBackupIsToldItIsClosing() {
    TestHome home;
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
        QVERIFY(run.Quit());
    }
    QVERIFY(FillArchive(home.File(kDatabases + "MailArchive.db"), 400, 8000));  // about 70 MB
    const QString note = home.File("System/Vedu198810012016.lock.closing");

    for (const bool killFirst : {false, true}) {
        QVERIFY(BackupAtNextQuit(home.File("System/AppSettings.db")));
        ProgramRun first(home.Path());
        QVERIFY(first.WaitForLogLine("Successfully connected to all internal databases."));
        QVERIFY(first.WaitForLogLine("Software configuration loaded successfully."));
        const pid_t firstPid = pid_t(first.Process().processId());
        ::kill(firstPid, SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(note), 60000);
        if (killFirst) {
            // Killed in the middle of its backup: the next start goes on as after any crash.
            first.Process().kill();
            QVERIFY(first.Process().waitForFinished(TestBudget(10000)));
            ProgramRun next(home.Path());
            QVERIFY(next.WaitForLogLine("Successfully connected to all internal databases."));
            QVERIFY(!QFile::exists(note));
            const QStringList messages = next.Messages();
            QVERIFY(messages.filter("already running").isEmpty());
            QVERIFY(messages.filter("Connection to the internal databases failed").isEmpty());
            QVERIFY(next.Quit());
            QVERIFY(next.Messages().contains("Internal database backup successfully completed."));
            break;
        }
        {
            // The first stands still in its backup until the second has been told: a second
            // start slower than the backup (a busy machine) would otherwise find the lock free.
            QVERIFY(::kill(firstPid, SIGSTOP) == 0);
            const auto resumeFirst = qScopeGuard([firstPid] { ::kill(firstPid, SIGCONT); });
            QVERIFY2(QFile::exists(note), "the backup ended before the first was stopped");
            ProgramRun second(home.Path());
            QVERIFY(second.WaitForLogLine("The other instance is closing and finishing its database backup.", 30000));
            QVERIFY(second.Messages().contains("At least another instance of the software is already running."));
            QVERIFY(second.IsRunning());  // its note waits for the button
            QVERIFY(second.Quit());
        }
        QVERIFY(first.Process().waitForFinished(TestBudget(120000)));
        QCOMPARE(first.ExitCode(), 0);
        // Both write the one log, and on a busy machine the first may end its backup
        // while the second still runs: that the second made none shows in one backup
        // line in all, once both have ended.
        const QStringList messages = first.Messages();
        QCOMPARE(messages.filter("Internal database backup successfully completed.").size(), 1);
        QCOMPARE(messages.last(), QString("Goodbye."));
        QVERIFY(!QFile::exists(note));
        QVERIFY(!QFile::exists(home.File("System/Vedu198810012016.lock")));
    }
}

QTEST_MAIN(QuitBackupTest)
#include "quit_backup_test.moc"
