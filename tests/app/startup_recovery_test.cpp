// A start after a crash. A child process (this program started with "--child") writes
// a large change into one file of a copied base folder and kills itself in the middle
// of it, so that its journal is left hot; the real program started on that folder then
// connects, the file holds the rows it held before the change, and no file is called
// damaged. A file that another process holds is waited for and then named as in use,
// never as damaged. Files that a start killed while building them are removed by the
// next start. A journal left hot beside a file that is gone (removed by hand after the
// crash) is set aside, never played back onto the file the start makes anew.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "storage/DamagedFiles.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/ProfileRowsByHand.h"
#include "support/CrashRuns.h"
#include "support/ProgramRun.h"
#include "support/ShortBusyWait.h"
#include "support/TestShare.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
const QString kConnected = QStringLiteral("Successfully connected to all internal databases.");
const QString kConnectionFailed = QStringLiteral("App.StartupTasks: Connection to the internal databases failed.");
const QString kSettingsLoaded = QStringLiteral("Software configuration loaded successfully.");

// Every file the program keeps, with its place below the base folder. All are under the
// built-in key in a base folder without a system password.
QString FilePath(const QString& home, const QString& fileName) {
    if (fileName == u"AppSettings.db") return home + QStringLiteral("/System/AppSettings.db");
    return home + QStringLiteral("/Workspace/Databases/") + fileName;
}

// The rows of every table, as one digest per table (rows in a fixed order).
QMap<QString, QByteArray> Contents(const QString& path) {
    QMap<QString, QByteArray> tables;
    Database db;
    if (!db.Open(path, BuiltinKey())) {
        tables.insert(QStringLiteral("(open)"), db.ErrorMessage().toUtf8());
        return tables;
    }
    bool ok = false;
    const auto names = db.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                                 {}, &ok);
    for (const DatabaseRow& name : names) {
        const QString table = name.Text(QStringLiteral("name"));
        const auto rows = db.Select(QStringLiteral("SELECT * FROM \"%1\"").arg(table), {}, &ok);
        QStringList texts;
        for (const DatabaseRow& row : rows) {
            QStringList values;
            for (int c = 0; c < row.Count(); ++c) values << row.Value(c).toString();
            texts << values.join(QChar(0x1f));
        }
        texts.sort();
        tables.insert(table, ok ? QCryptographicHash::hash(texts.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha256)
                                : QByteArray("unreadable"));
    }
    return tables;
}

// The secret of the command tokens as stored in the settings file: made anew whenever
// the stored rows are lost.
QString TokenSecret(const QString& settingsPath) {
    Database db;
    if (!db.Open(settingsPath, BuiltinKey())) return {};
    return db.SelectValue(QStringLiteral("SELECT Value FROM Configuration WHERE Label = 'CommandTokenSecret'")).toString();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The child: opens the file, and in one transaction with a small page cache (so that
// changed pages go into the file while the journal keeps the old ones) empties every
// table of the program and rewrites the filler, killing itself once the journal (or
// the write-ahead log) beside the file has grown past `journalBytes`.
int Child(const QString& path, qint64 journalBytes) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return 2;
    const bool wal = db.SelectValue(QStringLiteral("PRAGMA journal_mode")).toString() == u"wal";
    const QString journal = path + (wal ? QStringLiteral("-wal") : QStringLiteral("-journal"));
    if (!db.Exec(QStringLiteral("PRAGMA cache_size=20")) || !db.Begin()) return 3;
    for (const DatabaseRow& row :
         db.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'Filler'")))
        if (!ProfileRowsByHand::Exec(db, QStringLiteral("DELETE FROM \"%1\"").arg(row.Text(QStringLiteral("name"))))) return 4;
    const qint64 rows = db.SelectValue(QStringLiteral("SELECT max(rowid) FROM Filler")).toLongLong();
    for (qint64 first = 1; first <= rows; first += 200) {
        if (!db.Exec(QStringLiteral("UPDATE Filler SET Bytes = randomblob(length(Bytes)) WHERE rowid BETWEEN ? AND ?"),
                     {first, first + 199}))
            return 5;
        if (QFileInfo(journal).size() > journalBytes) ::kill(::getpid(), SIGKILL);
    }
    return 6;  // the filler was too small for the journal asked for
}

// The child that holds the file: takes the exclusive lock, says so, and keeps it until
// its input closes.
int HoldingChild(const QString& path) {
    Database db;
    if (!db.Open(path, BuiltinKey()) || !db.Exec(QStringLiteral("BEGIN EXCLUSIVE"))) return 2;
    std::printf("held\n");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    db.Rollback();
    return 0;
}
}  // namespace

// A copy of the prepared base folder for one case: the case's file in it, and the rows
// that file holds before anything happens to it.
struct CaseCopy {
    CaseCopy(const QString& from, const QString& file) {
        CopyFolder(from, folder.path());
        home = folder.path();
        path = FilePath(home, file);
        before = Contents(path);
    }
    QTemporaryDir folder;
    QString home;
    QString path;
    QMap<QString, QByteArray> before;
};

class StartupRecoveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hotJournalIsRolledBackAtStart_data();
    void hotJournalIsRolledBackAtStart();
    void fileInUseIsNotCalledDamaged_data();
    void fileInUseIsNotCalledDamaged();
    void unfinishedFilesOfAKilledStartAreRemoved();
    void journalOfAMissingFileIsSetAside_data();
    void journalOfAMissingFileIsSetAside();

private:
    QTemporaryDir m_template;  // a base folder after an ordinary first start and quit, with filler
};

void StartupRecoveryTest::initTestCase() {
    QVERIFY(m_template.isValid());
    {
        ProgramRun run(m_template.path());
        QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
        QVERIFY(run.Quit());
        QCOMPARE(run.ExitCode(), 0);
    }
    // The cases' quits make no backup: its analysis would write the planner statistics
    // anew with the filler counted, and whether one is due follows the clock and whether
    // this first quit got its own backup through.
    {
        Database settings;
        QVERIFY(settings.Open(FilePath(m_template.path(), "AppSettings.db"), BuiltinKey()));
        QVERIFY(settings.Exec("UPDATE Configuration SET Value = '0' WHERE Label = 'DatabaseBackupInterval'"));
        QCOMPARE(settings.SelectValue("SELECT Value FROM Configuration WHERE Label = 'DatabaseBackupInterval'").toString(),
                 QString("0"));
    }
    // Filler in every file, so that the interrupted write is a large one. The two files
    // that the list read-ahead opens get the most: their journals take longest to roll back.
    QStringList files;
    for (const DatabaseFileSchema& schema : DatabaseSchema::Files()) files << schema.fileName;
    files << "AppSettings.db"
          << "SendJournal.db";
    for (const QString& name : files) {
        Database db;
        QVERIFY2(db.Open(FilePath(m_template.path(), name), BuiltinKey()), qPrintable(name));
        const int rows = name == u"MailArchive.db" || name == u"UserProfiles.db" ? 40000 : 3000;
        QVERIFY(db.Exec("CREATE TABLE Filler (Bytes BLOB)"));
        QVERIFY(db.Exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO Filler SELECT randomblob(1000) FROM n")
                            .arg(rows)));
    }
}

void StartupRecoveryTest::hotJournalIsRolledBackAtStart_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("journalBytes");  // how far the write gets before the kill
    // The two files with the long journals first, so that they fall to different shares.
    QStringList files{"MailArchive.db", "UserProfiles.db"};
    for (const DatabaseFileSchema& schema : DatabaseSchema::Files())
        if (!files.contains(schema.fileName)) files << schema.fileName;
    files << "AppSettings.db"
          << "SendJournal.db";
    const TestShare share = TestShare::FromEnvironment();
    for (int round = 0; round < files.size(); ++round) {
        const QString& name = files.at(round);
        if (!share.Takes(round)) continue;
        QTest::addRow("%s", qPrintable(name))
            << name << qint64(name == u"MailArchive.db" || name == u"UserProfiles.db" ? 30'000'000 : 1'500'000);
    }
}

void StartupRecoveryTest::hotJournalIsRolledBackAtStart() {
    QFETCH(QString, file);
    QFETCH(qint64, journalBytes);
    const CaseCopy copy(m_template.path(), file);
    const QString& home = copy.home;
    const QString& path = copy.path;
    const QMap<QString, QByteArray>& before = copy.before;
    QVERIFY(before.contains("Filler"));
    const QString secretBefore = file == u"AppSettings.db" ? TokenSecret(path) : QString();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--child", path, QString::number(journalBytes)});
    QVERIFY(child.waitForFinished(TestBudget(120000)));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const bool wal = file == u"SendJournal.db";
    QVERIFY(QFileInfo(path + (wal ? "-wal" : "-journal")).size() > journalBytes);

    QString log;
    {
        ProgramRun run(home);
        QVERIFY(run.WaitForLogLine(kSettingsLoaded));
        QVERIFY(run.Quit());
        const QStringList messages = run.Messages();
        log = messages.join('\n');
        QVERIFY2(messages.contains(kConnected), qPrintable(log));
        QVERIFY2(messages.contains(kSettingsLoaded), qPrintable(log));
        QVERIFY2(messages.filter("cannot be used").isEmpty(), qPrintable(log));
        QVERIFY2(messages.filter("in use").isEmpty(), qPrintable(log));
        QVERIFY2(messages.filter("SendJournal:").isEmpty(), qPrintable(log));
        QVERIFY2(!messages.contains(kConnectionFailed), qPrintable(log));
        QVERIFY2(!messages.contains("Internal database backup successfully completed."), qPrintable(log));
        // Security.db is read first of all, by the key check, on the start-up's own thread.
        if (!wal && file != u"AppSettings.db" && file != u"Security.db")
            QVERIFY2(messages.contains("Database " + file + ": a write that was cut off has been rolled back."),
                     qPrintable(log));
    }
    QVERIFY(!QFile::exists(path + "-journal"));
    // What the program itself writes at a start and a quit (the settings' dates, the
    // archive's clean-up) is not what the cut-off write changed: the rows of the tables
    // it emptied and the filler it rewrote are as they were.
    const QMap<QString, QByteArray> after = Contents(path);
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (file == u"AppSettings.db" && it.key() == u"Configuration") {
            QCOMPARE(TokenSecret(path), secretBefore);
            continue;
        }
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(file + ": " + it.key() + "\n" + log));
    }
}

void StartupRecoveryTest::fileInUseIsNotCalledDamaged_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");  // the log line that names the file as in use
    QTest::addColumn<QString>("note");   // how the note the user sees begins
    const TestShare share = TestShare::FromEnvironment();
    if (share.Takes(0))
        QTest::addRow("data file") << QString("MailArchive.db")
                                   << QString("App.StartupTasks: Database MailArchive.db is in use by another "
                                              "program: DB engine error... 5: database is locked.")
                                   << QString("App.StartupTasks: Connection to the internal databases failed.\n\n"
                                              "The database file Workspace/Databases/MailArchive.db is in use by "
                                              "another program and cannot be opened now: DB engine error... 5: "
                                              "database is locked\n\nThe file is not damaged");
    if (share.Takes(1))
        QTest::addRow("settings") << QString("AppSettings.db")
                                  << QString("MyIdentity.ConfigLoad: Database AppSettings.db is in use by another "
                                             "program: DB engine error... 5: database is locked.")
                                  << QString("The settings file System/AppSettings.db is in use by another program "
                                             "and cannot be read now: DB engine error... 5: database is locked\n\n"
                                             "The file is not damaged");
}

void StartupRecoveryTest::fileInUseIsNotCalledDamaged() {
    QFETCH(QString, file);
    QFETCH(QString, named);
    QFETCH(QString, note);
    const bool settings = file == u"AppSettings.db";
    const CaseCopy copy(m_template.path(), file);

    QProcess holder;
    const auto hold = [&] {
        holder.start(QCoreApplication::applicationFilePath(), {"--hold", copy.path});
        return holder.waitForReadyRead(TestBudget(60000)) && holder.readLine().trimmed() == "held";
    };
    const auto release = [&] {
        holder.closeWriteChannel();
        return holder.waitForFinished(TestBudget(60000)) && holder.exitCode() == 0;
    };
    QVERIFY(hold());
    {
        ProgramRun run(copy.home);
        QVERIFY(run.WaitForLogLine(named, 120000));
        QVERIFY(release());
        QVERIFY(run.Quit(120000));
        const QStringList messages = run.Messages();
        const QString log = messages.join('\n');
        QVERIFY2(messages.filter("cannot be used").isEmpty(), qPrintable(log));
        QCOMPARE(messages.contains(kConnectionFailed), !settings);
    }
    QCOMPARE(Contents(copy.path), copy.before);

    // The next start, with the file free, connects and loads as usual.
    {
        ProgramRun run(copy.home);
        QVERIFY(run.WaitForLogLine(kSettingsLoaded));
        QVERIFY(run.Quit());
        QVERIFY(run.Messages().contains(kConnected));
    }

    // The start-up's own steps: the note the user sees says that the file is in use and
    // never tells to restore it; settings that could not be read are not saved over once
    // the file is free.
    QVERIFY(hold());
    const ShortBusyWait shortWait;  // the held file is refused at once, not after 5 s per statement
    qputenv("ONDRELO_HOME", QFile::encodeName(copy.home));
    QStringList shown;
    MyLog::SetShowHandler([&shown](const QString& message) { shown << message; });
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    if (settings) {
        QVERIFY(!MyIdentity::ConfigLoad());
        QVERIFY(DamagedFiles::ReportUnusableSettings());
    } else {
        QCOMPARE(StartupTasks::ChooseDatabaseKey([] { return QByteArray(); }), StartupTasks::KeyChoice::Standard);
        QVERIFY(!StartupTasks::ConnectDatabases());
    }
    QVERIFY(release());
    if (settings) QVERIFY(!MyIdentity::ConfigSave(true));
    for (Database* db : app.AllDatabases()) db->Close();
    MyLog::SetShowHandler({});
    qunsetenv("ONDRELO_HOME");
    QVERIFY2(!shown.isEmpty() && shown.last().startsWith(note), qPrintable(shown.join("\n----\n")));
    for (const QString& message : std::as_const(shown)) {
        QVERIFY2(!message.contains("cannot be used"), qPrintable(message));
        QVERIFY2(!message.contains("Restore"), qPrintable(message));
    }
    if (!settings) {
        QCOMPARE(app.DataExchange.value("UnusableDatabase").toString(), file);
        QVERIFY(app.DataExchange.value("UnusableDatabaseInUse").toBool());
    }
    QCOMPARE(Contents(copy.path), copy.before);
}

void StartupRecoveryTest::unfinishedFilesOfAKilledStartAreRemoved() {
    QTemporaryDir folder;
    CopyFolder(m_template.path(), folder.path());
    const QString home = folder.path();
    // What a first start killed while it built its files leaves behind, and files that
    // only look alike, which stay.
    const QStringList leftovers{"System/AppSettings.db.aB3xY9.new", "System/AppSettings.db.aB3xY9.new-journal",
                                "System/AppSettings.db.Q7rT2k.new",
                                "Workspace/Databases/MailArchive.db.creating",
                                "Workspace/Databases/MailArchive.db.creating-journal"};
    const QStringList strangers{"System/AppSettings.db.new", "System/Notes.db.aB3xY9.new",
                                "Workspace/Databases/Other.db.creating"};
    for (const QString& name : leftovers + strangers) {
        QFile file(home + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("CommandTokenSecret");
    }
    ProgramRun run(home);
    QVERIFY(run.WaitForLogLine(kSettingsLoaded));
    QVERIFY(run.Quit());
    for (const QString& name : leftovers) QVERIFY2(!QFile::exists(home + '/' + name), qPrintable(name));
    for (const QString& name : strangers) QVERIFY2(QFile::exists(home + '/' + name), qPrintable(name));
    QVERIFY(run.Messages().contains("Removed AppSettings.db.aB3xY9.new, left by a start that was cut off."));
    QVERIFY(run.Messages().contains(kConnected));

    // A second start, which finds the lock held, removes nothing.
    for (const QString& name : leftovers) {
        QFile file(home + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ProgramRun first(home);
    QVERIFY(first.WaitForLogLine(kSettingsLoaded));
    for (const QString& name : leftovers) {
        QFile file(home + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    {
        ProgramRun second(home);
        QVERIFY(second.WaitForLogLine("At least another instance of the software is already running."));
        QVERIFY(second.Quit());
    }
    QVERIFY(first.Quit());
    for (const QString& name : leftovers) QVERIFY2(QFile::exists(home + '/' + name), qPrintable(name));
}

void StartupRecoveryTest::journalOfAMissingFileIsSetAside_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("made");  // the log line of its making
    QTest::newRow("data file") << QString("UserProfiles.db") << QString("UserProfiles.db successfully created.");
    QTest::newRow("settings") << QString("AppSettings.db") << QString("AppSettings.db successfully created.");
}

void StartupRecoveryTest::journalOfAMissingFileIsSetAside() {
    QFETCH(QString, file);
    QFETCH(QString, made);
    const CaseCopy copy(m_template.path(), file);
    const QString& path = copy.path;
    const QString journal = path + "-journal";
    // A writer killed in the middle of a large change leaves its journal hot; then the
    // file itself goes, as a user removing a damaged file by hand after the crash does.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--child", path, QString::number(1'500'000)});
    QVERIFY(child.waitForFinished(TestBudget(120000)));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo(journal).size() > 1'500'000);
    const QByteArray journalBytes = FileBytes(journal);
    QVERIFY(QFile::remove(path));

    {
        ProgramRun run(copy.home);
        QVERIFY(run.WaitForLogLine(kSettingsLoaded));
        QVERIFY(run.Quit());
        const QStringList messages = run.Messages();
        const QString log = messages.join('\n');
        QVERIFY2(messages.contains(made), qPrintable(log));
        QVERIFY2(messages.contains(kConnected), qPrintable(log));
        QVERIFY2(messages.filter("cannot be used").isEmpty(), qPrintable(log));
        QVERIFY2(messages.filter(QRegularExpression("the journal " + QRegularExpression::escape(file) +
                                                    "-journal belonged to a file that is gone; it was set aside as "))
                         .size() == 1,
                 qPrintable(log));
    }
    // The new file is whole, and the journal is kept, as it was, under a name of its own.
    QVERIFY(!QFile::exists(journal));
    Database db;
    QVERIFY2(db.Open(path, BuiltinKey()), qPrintable(db.ErrorMessage()));
    QCOMPARE(db.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
    QVERIFY(!Contents(path).contains("(open)"));
    const QFileInfoList aside = QDir(QFileInfo(path).absolutePath())
                                    .entryInfoList({file + "-journal.orphaned-*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(aside.size(), 1);
    QVERIFY(FileBytes(aside.first().absoluteFilePath()) == journalBytes);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--child") return Child(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc >= 3 && QByteArray(argv[1]) == "--hold") return HoldingChild(QString::fromLocal8Bit(argv[2]));
    StartupRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "startup_recovery_test.moc"
