// Starts the real program offscreen and checks what it does to its base folder.
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include "platform/BuiltinKey.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class LifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstAndSecondStart();
    void secondInstanceTouchesNothing();
    void unopenableDatabaseIsNotHalfOpened();
};

namespace {
const QStringList kWorkFolders{"NewMailing", "NewTemplate", "NewScheduledMailing", "CurrentArchive",
                               "CurrentTemplate", "CurrentScheduledMailing", "ActiveMailing"};
const QStringList kDatabases{"MailingLanguages.db", "MailArchive.db", "MailingLists.db", "MailingTemplates.db",
                             "UserProfiles.db", "Scheduler.db", "Security.db"};

QStringList Only(const QStringList& messages, const QString& fragment) {
    QStringList out;
    for (const QString& m : messages)
        if (m.contains(fragment)) out << m;
    return out;
}
}  // namespace

void LifecycleTest::firstAndSecondStart() {
    TestHome home;
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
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
        QStringList folderLines = Only(messages, "./Workspace/");
        QCOMPARE(folderLines.takeFirst(), QString("The folder ./Workspace/ does not exist; creating a new one."));
        QCOMPARE(folderLines, expectedFolders);

        QStringList expectedDatabases;
        for (const QString& file : kDatabases) expectedDatabases << QString("Database %1 does not exist; creating a new one.").arg(file);
        QCOMPARE(Only(messages, "does not exist; creating a new one.").filter(".db does not exist").mid(1), expectedDatabases);
        QCOMPARE(Only(messages, "Database AppSettings.db does not exist").size(), 1);

        // The order of the start-up steps.
        const QStringList steps{"Starting application. Hello :-)", "Successfully connected to all internal databases.",
                                "My first time here... the software has been initialized successfully.", "Goodbye."};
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
    }

    // Leftovers of the previous run are removed by the next start.
    QVERIFY(WriteTextFile(home.File("Workspace/Temporary/left.txt"), "x"));
    QVERIFY(WriteTextFile(home.File("Workspace/NewMailing/Attachments/old.pdf"), "x"));
    QVERIFY(QDir(home.File("Workspace/CurrentArchive/Attachments")).mkpath("inner"));
    {
        ProgramRun run(home.Path());
        QVERIFY(run.WaitForLogLine("Successfully connected to all internal databases."));
        QVERIFY(run.Quit());
        const QStringList messages = run.Messages();
        QVERIFY(Only(messages, "does not exist").isEmpty());
        QVERIFY(Only(messages, "My first time here").isEmpty());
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
    QVERIFY(WriteTextFile(home.File("Workspace/Temporary/in-use.txt"), "x"));
    {
        ProgramRun second(home.Path());
        QVERIFY(second.WaitForLogLine("At least another instance of the software is already running."));
        QTest::qWait(500);
        QVERIFY(second.IsRunning());  // the note waits for its button
        QVERIFY(second.Quit());
        QCOMPARE(second.ExitCode(), 0);
        const QStringList messages = second.Messages();
        QCOMPARE(messages.last(), QString("Goodbye."));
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
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(8192, 'z'));
    damaged.close();
    ProgramRun run(home.Path());
    QVERIFY(run.WaitForLogLine("App.StartupTasks: Connection to the internal databases failed."));
    QTest::qWait(1000);
    QVERIFY(run.IsRunning());
    QVERIFY(run.Quit());
    const QStringList messages = run.Messages();
    QVERIFY(Only(messages, "Successfully connected").isEmpty());
    QVERIFY(Only(messages, "Internal database backup successfully completed.").isEmpty());
    QCOMPARE(messages.last(), QString("Goodbye."));
}

QTEST_GUILESS_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
