// Starts the real program offscreen and checks what it does to its base folder.
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QFile>
#include <QHostInfo>
#include <QtTest>

#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs the built program as a child process against a throwaway base folder and judges it from
// outside, by its log lines, the files it leaves and its exit code. Most tests follow one path:
// start a run, wait for a log line that marks a stage, ask it to quit, then read the messages and
// inspect the folder. Files are planted or opened directly only at points where that is meant to
// matter, such as between two runs. Order counts, because a later start on the same home sees what
// the earlier one left.
class LifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstAndSecondStart();
    void secondInstanceTouchesNothing();
    void unopenableDatabaseIsNotHalfOpened();
    void simultaneousFirstStarts();
    // Qt Test calls this first and then runs leftLockFiles() once for each row it adds.
    void leftLockFiles_data();
    void leftLockFiles();
    void everythingBelowTheBaseIsOwnerOnly();
};

namespace {
// The order matters: firstAndSecondStart() compares the logged folder lines with a list built from
// this one, element by element.
const QStringList kWorkFolders{"NewMailing", "NewTemplate", "NewScheduledMailing", "CurrentArchive",
                               "CurrentTemplate", "CurrentScheduledMailing", "ActiveMailing"};
// Also in the order in which a first start logs their creation. AppSettings.db is not listed
// because it lives in System, not in Workspace/Databases, and is checked separately.
const QStringList kDatabases{"MailingLanguages.db", "MailArchive.db", "MailingLists.db", "MailingTemplates.db",
                             "UserProfiles.db", "Scheduler.db", "Security.db"};

const QString kLock = QStringLiteral("System/Vedu198810012016.lock");
const QString kAlreadyRunning = QStringLiteral("At least another instance of the software is already running.");

// Every line of the log file, whoever wrote it (several programs share it).
QStringList AllMessages(const TestHome& home) {
    QStringList messages;
    // Drops the first two fields and keeps the rest, even if the message itself contains the
    // separator: "2026-01-01 10:00:00 | Info | earlier" becomes "earlier".
    for (const QString& line : ReadTextFile(home.File("System/AppLog.dat")).split(u'\n', Qt::SkipEmptyParts))
        messages << line.section(QStringLiteral(" | "), 2);
    return messages;
}

// Uses lstat, so a symbolic link is judged by its own mode and not by its target's. The mask keeps
// the setuid, setgid and sticky bits, so a stray one makes a comparison with 0700 fail. A path
// that cannot be read gives -1, which equals no mode.
int Permissions(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    return int(status.st_mode & 07777);
}

// The key derivations the program reports once its main window answers (with
// ONDRELO_REPORT_READY set): on its GUI thread and in all; -1 when it reports none.
QPair<int, int> ReportedDerivations(ProgramRun& run) {
    // Output is gathered over all rounds and split again each time, so a report cut off before its
    // fifth word is passed over until the rest has arrived.
    QByteArray out;
    QDeadlineTimer deadline(TestBudget(60000));
    while (!deadline.hasExpired()) {
        out += run.Process().readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            // For example, "ready 5 derivations 0 9" gives {0, 9}; the second word is not looked
            // at.
            if (words.size() >= 5 && words.at(0) == "ready" && words.at(2) == "derivations")
                return {words.at(3).toInt(), words.at(4).toInt()};
        }
        if (!run.IsRunning()) break;
        // Waits in short slices, so that the loop notices both the deadline and a program that has
        // ended.
        run.Process().waitForReadyRead(100);
    }
    return {-1, -1};
}

// An unreadable file gives an empty array. Two of them would collapse into one entry of the
// caller's set and make its count fall short.
QByteArray Salt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
}

// Matches case-sensitively anywhere in the message and keeps the log's order, so callers can use
// the result both for counting and for comparing sequences.
QStringList Only(const QStringList& messages, const QString& fragment) {
    QStringList out;
    for (const QString& m : messages)
        if (m.contains(fragment)) out << m;
    return out;
}
}  // namespace

void LifecycleTest::firstAndSecondStart() {
    TestHome home;
    // Each start says how many keys it derived, and where.
    qputenv("ONDRELO_REPORT_READY", "1");
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard still clears the
    // variable then, so it does not stay set for the tests that follow in this process.
    const auto unset = qScopeGuard([] { qunsetenv("ONDRELO_REPORT_READY"); });
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
        // The first start makes nine files (the settings, the seven data files, the send
        // journal): each one's key is derived once, aside from the GUI thread.
        const QPair<int, int> derivations = ReportedDerivations(run);
        // This also fails when no report came, since the count is then -1.
        QCOMPARE(derivations.first, 0);
        QVERIFY2(derivations.second >= 1 && derivations.second <= 9, qPrintable(QString::number(derivations.second)));
        QVERIFY(run.Quit());
        QCOMPARE(run.ExitCode(), 0);
        const QStringList messages = run.Messages();
        QVERIFY(messages.first().startsWith("MyLog.Rotate: Just created this log file (and ./System folder)."));
        QCOMPARE(messages.at(1), QString("Starting application. Hello :-)"));
        QCOMPARE(messages.last(), QString("Goodbye."));

        QStringList expectedFolders;
        for (const QString& folder : kWorkFolders)
            expectedFolders << QString("The folder ./Workspace/%1/Attachments/ does not exist; creating a new one.").arg(folder);
        expectedFolders << "The folder ./Workspace/Temporary/ does not exist; creating a new one."
                        << "The folder ./Workspace/Databases/ does not exist; creating a new one."
                        << "The folder ./Workspace/Databases/Backups/ does not exist; creating a new one.";
        // The parent folder's line must come first and is taken off; the ten left (seven work
        // folders, then three others) must match exactly, so an additional message naming a path
        // below ./Workspace/ fails the test.
        QStringList folderLines = Only(messages, "./Workspace/");
        QCOMPARE(folderLines.takeFirst(), QString("The folder ./Workspace/ does not exist; creating a new one."));
        QCOMPARE(folderLines, expectedFolders);

        QStringList expectedDatabases;
        for (const QString& file : kDatabases) expectedDatabases << QString("Database %1 does not exist; creating a new one.").arg(file);
        // The second filter leaves out the folder lines. mid(1) skips the first database created,
        // which is the settings file, leaving the seven data files in order.
        QCOMPARE(Only(messages, "does not exist; creating a new one.").filter(".db does not exist").mid(1), expectedDatabases);
        // Needed beside the comparison above, which drops its first entry without looking at its
        // name.
        QCOMPARE(Only(messages, "Database AppSettings.db does not exist").size(), 1);

        // The first start's settings file holds every setting: its save is logged with
        // the number of rows the file holds, once (besides the time of the backup, which
        // the quit adds).
        int storedRows = -1;
        {
            // Opened only after the program has quit, and closed by the end of this block, well
            // before the second start uses the file.
            Database settings;
            QVERIFY(settings.Open(home.File("System/AppSettings.db"), BuiltinKey()));
            storedRows = settings.Select("SELECT COUNT(*) AS n FROM Configuration WHERE Label <> 'LastDatabaseBackup'")
                             .value(0)
                             .Value(0)
                             .toInt();
        }
        // The expected text is built from the file's own count, so without this floor a save of
        // just a few settings would still match.
        QVERIFY(storedRows > 60);
        const QString saved = QString("Software configuration saved successfully (%1 records).").arg(storedRows);
        QCOMPARE(Only(messages, "Software configuration saved").size(), 1);
        // The order of the start-up steps.
        const QStringList steps{"Starting application. Hello :-)", "Successfully connected to all internal databases.", saved,
                                "My first time here... the software has been initialized successfully.", "Goodbye."};
        // Starting at -1 lets a step sit at index 0 and still makes a missing one fail: indexOf()
        // then gives -1, which is never greater than last.
        int last = -1;
        for (const QString& step : steps) {
            const int at = int(messages.indexOf(step));
            QVERIFY2(at > last, qPrintable(step));
            last = at;
        }
        for (const QString& file : kDatabases) {
            Database db;
            QVERIFY2(db.Open(home.File("Workspace/Databases/" + file), BuiltinKey()), qPrintable(file));
        }
        QVERIFY(QFile::exists(home.File("System/AppSettings.db")));
        QVERIFY(!QFile::exists(home.File("System/Vedu198810012016.lock")));  // the lock was released
        // Every file has a salt of its own.
        QSet<QByteArray> salts{Salt(home.File("System/AppSettings.db"))};
        for (const QString& file : kDatabases) salts << Salt(home.File("Workspace/Databases/" + file));
        // One settings file and seven data files make eight; a salt used twice would shrink the
        // set.
        QCOMPARE(salts.size(), 1 + int(kDatabases.size()));
    }

    // Leftovers of the previous run are removed by the next start.
    QVERIFY(WriteTextFile(home.File("Workspace/Temporary/left.txt"), "x"));
    QVERIFY(WriteTextFile(home.File("Workspace/NewMailing/Attachments/old.pdf"), "x"));
    QVERIFY(QDir(home.File("Workspace/CurrentArchive/Attachments")).mkpath("inner"));
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("Successfully connected to all internal databases."));
        QCOMPARE(ReportedDerivations(run).first, 0);
        QVERIFY(run.Quit());
        const QStringList messages = run.Messages();
        // Clearing the leftovers must empty the folders without forcing the program to make them
        // anew, which it would log.
        QVERIFY(Only(messages, "does not exist").isEmpty());
        QVERIFY(Only(messages, "My first time here").isEmpty());
        QVERIFY(Only(messages, "Software configuration saved").isEmpty());
        QCOMPARE(messages.last(), QString("Goodbye."));
        QVERIFY(!QFile::exists(home.File("Workspace/Temporary/left.txt")));
        QVERIFY(!QFile::exists(home.File("Workspace/NewMailing/Attachments/old.pdf")));
        QVERIFY(QDir(home.File("Workspace/CurrentArchive/Attachments")).isEmpty());
    }
}

void LifecycleTest::secondInstanceTouchesNothing() {
    TestHome home;
    ProgramRun first(home.Path());
    QVERIFY(first.WaitForLogLine("Successfully connected to all internal databases."));
    // A normal start clears this folder, as firstAndSecondStart() shows, so the file's survival
    // proves that the second instance never got that far.
    QVERIFY(WriteTextFile(home.File("Workspace/Temporary/in-use.txt"), "x"));
    {
        ProgramRun second(home.Path());
        QVERIFY(second.WaitForLogLine("At least another instance of the software is already running."));
        // The note waits for its button: the termination request finds its event loop
        // running and is logged, which a program gone on without the note never does.
        QVERIFY(second.IsRunning());
        QVERIFY(second.Quit());
        QCOMPARE(second.ExitCode(), 0);
        const QStringList messages = second.Messages();
        QVERIFY2(messages.contains(QStringLiteral("The system asked the software to quit (SIGTERM); quitting without questions.")), qPrintable(messages.join('\n')));
        QCOMPARE(messages.last(), QString("Goodbye."));
        // The first instance logged this same line in the same base folder, so the check relies on
        // Messages() giving the second run's lines alone.
        QVERIFY(Only(messages, "Successfully connected").isEmpty());
        QVERIFY(Only(messages, "backup").isEmpty());
    }
    QVERIFY(QFile::exists(home.File("Workspace/Temporary/in-use.txt")));
    QVERIFY(QFile::exists(home.File("System/Vedu198810012016.lock")));  // still the first one's
    QVERIFY(first.IsRunning());
    QVERIFY(first.Quit());
    QVERIFY(!QFile::exists(home.File("System/Vedu198810012016.lock")));
}

void LifecycleTest::unopenableDatabaseIsNotHalfOpened() {
    TestHome home;
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("Successfully connected to all internal databases."));
        QVERIFY(run.Quit());
    }
    // A damaged data file: the start-up says so and closes the whole set again.
    QFile damaged(home.File("Workspace/Databases/MailingLists.db"));
    // The file stays in place with no valid content, so the start meets a database it cannot open
    // rather than a missing one it would create.
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(8192, 'z'));
    damaged.close();
    ProgramRun run(home.Path());
    QVERIFY(run.WaitForLogLine("App.StartupTasks: Connection to the internal databases failed."));
    // The note waits for its button: the termination request finds its event loop running.
    QVERIFY(run.IsRunning());
    QVERIFY(run.Quit());
    const QStringList messages = run.Messages();
    QVERIFY2(messages.contains(QStringLiteral("The system asked the software to quit (SIGTERM); quitting without questions.")), qPrintable(messages.join('\n')));
    QVERIFY(Only(messages, "Successfully connected").isEmpty());
    QVERIFY(Only(messages, "Internal database backup successfully completed.").isEmpty());
    QCOMPARE(messages.last(), QString("Goodbye."));
}

void LifecycleTest::simultaneousFirstStarts() {
    TestHome home;
    constexpr int kStarts = 20;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    // Nothing waits between the starts, so all twenty compete for the lock and for creating the
    // first settings file.
    for (int i = 0; i < kStarts; ++i) runs.push_back(std::make_unique<ProgramRun>(home.Path()));
    // One goes on, every other one says that one runs already and waits for its note.
    QTRY_COMPARE_WITH_TIMEOUT(Only(AllMessages(home), kAlreadyRunning).size(), kStarts - 1, 180000);
    QTRY_COMPARE_WITH_TIMEOUT(
        Only(AllMessages(home), "My first time here... the software has been initialized successfully.").size(), 1,
        120000);
    // Checked before the first quit: the nineteen refused ones must still be showing their note,
    // and the one that went on must still be up.
    for (const auto& run : runs) QVERIFY(run->IsRunning());
    for (const auto& run : runs) {
        QVERIFY(run->Quit());
        QCOMPARE(run->ExitCode(), 0);
    }
    const QStringList messages = AllMessages(home);
    QCOMPARE(Only(messages, "Goodbye.").size(), kStarts);
    QCOMPARE(Only(messages, "Database AppSettings.db does not exist; creating a new one.").size(), 1);
    QCOMPARE(Only(messages, "AppSettings.db successfully created.").size(), 1);
    QCOMPARE(Only(messages, "Software configuration loaded successfully.").size(), 1);
    QCOMPARE(Only(messages, "Successfully connected to all internal databases.").size(), 1);
    QVERIFY2(Only(messages, "MyIdentity.").isEmpty(), qPrintable(Only(messages, "MyIdentity.").join('\n')));

    // The one settings file is complete and readable; no half-built file is left.
    Database settings;
    QVERIFY(settings.Open(home.File("System/AppSettings.db"), BuiltinKey()));
    QCOMPARE(settings.SelectValue("SELECT Value FROM Configuration WHERE Label = 'ID'").toString(), QString("Ondrelo"));
    QCOMPARE(settings.SelectValue("SELECT Value FROM Configuration WHERE Label = 'CurrentSoftwareLocation'").toString(),
             QDir::toNativeSeparators(QFileInfo(ONDRELO_PATH).absoluteFilePath()));
    // The pattern asks for at least one character after ".db", so the settings file itself does
    // not match while a name such as AppSettings.db-journal would.
    QCOMPARE(QDir(home.File("System")).entryList({"AppSettings.db?*"}, QDir::Files), QStringList());
    QVERIFY(!QFile::exists(home.File(kLock)));
}

void LifecycleTest::leftLockFiles_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("heldOpen");
    QTest::addColumn<bool>("blocks");
    QProcess ended;
    ended.start("true");
    QVERIFY(ended.waitForStarted(TestBudget(10000)));
    const qint64 endedId = ended.processId();  // known only while it counts as running
    QVERIFY(endedId > 0);
    // Waiting also reaps the child, so its id no longer belongs to a process when the row is used.
    QVERIFY(ended.waitForFinished(TestBudget(10000)));
    const QByteArray host = QHostInfo::localHostName().toUtf8();
    const QByteArray program = QFileInfo(ONDRELO_PATH).fileName().toUtf8();
    // Crashed between making the lock file and writing it.
    QTest::newRow("zero bytes") << QByteArray() << false << false;
    QTest::newRow("garbled") << QByteArray("\x01\x02 not a lock\n") << false << false;
    // Three lines: process id, program name, host name. The name and host are the real ones, which
    // leaves the ended process as the reason not to block.
    QTest::newRow("ended process") << QByteArray::number(endedId) + '\n' + program + '\n' + host + '\n'
                                   << false << false;
    // The id is this test's own, so it is alive, but it runs a different executable from the one
    // the lock names.
    QTest::newRow("live process of another program")
        << QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program + '\n' + host + '\n' << false
        << false;
    // Another start that is writing its lock file right now.
    QTest::newRow("zero bytes, held by its maker") << QByteArray() << true << true;
}

void LifecycleTest::leftLockFiles() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, heldOpen);
    QFETCH(bool, blocks);
    TestHome home;
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
        QVERIFY(run.Quit());
    }
    QFile lock(home.File(kLock));
    // NewOnly fails if the file exists, so this also shows that the first run removed its lock.
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    lock.write(contents);
    // The bytes must reach the file before the program starts, as the held case keeps it open.
    lock.flush();
    // The flock lasts as long as this handle is open. LOCK_NB makes a conflict fail at once
    // instead of hanging the test.
    if (heldOpen) QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    else lock.close();

    ProgramRun run(home.Path());
    if (blocks) {
        QVERIFY(run.WaitForLogLine(kAlreadyRunning));
        QVERIFY(run.IsRunning());  // the note waits for its button
        QVERIFY(run.Quit());
        QVERIFY(Only(run.Messages(), "Successfully connected").isEmpty());
        QCOMPARE(ReadTextFile(home.File(kLock)).toUtf8(), contents);  // not taken from its maker
    } else {
        QVERIFY(run.WaitForLogLine("Successfully connected to all internal databases."));
        QVERIFY(run.Quit());
        QVERIFY(Only(run.Messages(), kAlreadyRunning).isEmpty());
        QVERIFY(!QFile::exists(home.File(kLock)));
    }
    QCOMPARE(run.ExitCode(), 0);
}

void LifecycleTest::everythingBelowTheBaseIsOwnerOnly() {
    TestHome home;
    // What an earlier version left readable by everyone is mended at the next start.
    QVERIFY(WriteTextFile(home.File("System/AppLog.dat"), "2026-01-01 10:00:00 | Info | earlier\n"));
    QVERIFY(WriteTextFile(home.File("Workspace/Notes/old.txt"), "x"));
    // Explicit modes, whatever the umask made of the new files: the start has to turn 0755 into
    // 0700 and 0644 into 0600.
    for (const QString& path : {home.Path(), home.File("System"), home.File("Workspace"), home.File("Workspace/Notes")})
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
    for (const QString& path : {home.File("System/AppLog.dat"), home.File("Workspace/Notes/old.txt")})
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

    // A first start, and its quit with the first backup.
    {
        // Still counts as a first start although a log file exists, because there is no settings
        // file yet.
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
        QVERIFY(run.Quit());
        QVERIFY(run.Messages().contains("Internal database backup successfully completed."));
    }
    QVERIFY(QFile::exists(home.File("Workspace/Databases/Backups/Security.db.backup1")));
    int files = 0;
    // The iterator below yields only what lies inside the base folder, so the folder itself is
    // checked here.
    QVERIFY(Permissions(home.Path()) == 0700);
    // Hidden and System bring in dot files and special entries, which would otherwise escape the
    // check.
    QDirIterator it(home.Path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const bool folder = it.fileInfo().isDir();
        QVERIFY2(Permissions(path) == (folder ? 0700 : 0600),
                 qPrintable(path + ": " + QString::number(Permissions(path), 8)));
        if (!folder) ++files;
    }
    // At least 19 files; without a minimum, a walk that found nothing would pass.
    QVERIFY(files >= 1 + 4 + 7 + 7);  // settings, logs, data files, one backup generation
}

QTEST_GUILESS_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
