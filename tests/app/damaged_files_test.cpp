// Damaged files at start-up: a data file, Security.db and the settings file, each
// emptied, cut off, overwritten with random bytes, replaced by a plain SQLite file, by a
// folder or by a file under another key. The real program names the file and the reason
// in its log, asks for no password, keeps running, and changes no file; the start-up's
// steps bring the note with the file's name before the user.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "database/Database.h"
#include "platform/Localized.h"
#include "storage/DamagedFiles.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

class DamagedFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void damagedFileIsNamedAndLeftAlone_data();
    void damagedFileIsNamedAndLeftAlone();
    void failedFirstRunSaveClaimsNothing();
    void damageMetByAReadIsNamedOnce();
    void noteInGerman();

private:
    QTemporaryDir m_template;  // a base folder after one ordinary first start and quit
};

namespace {
// Every file and folder below the base folder with a digest of its bytes; the log and
// the single-instance lock are the program's own business.
QMap<QString, QByteArray> Snapshot(const QString& base) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(base).relativeFilePath(path);
        if (relative.startsWith("System/AppLog") || relative.endsWith(".lock")) continue;
        const QFileInfo info(path);
        if (info.isDir()) {
            entries.insert(relative, "folder");
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            entries.insert(relative, "unreadable");
            continue;
        }
        entries.insert(relative, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return entries;
}

// The paths whose digest differs between two snapshots, or that only one of them has;
// empty when they are the same.
QString SnapshotChanges(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed << "added " + it.key();
        else if (before.value(it.key()) != it.value())
            changed << "changed " + it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key())) changed << "removed " + it.key();
    return changed.join(", ");
}

bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + '/' + QDir(from).relativeFilePath(path);
        if (QFileInfo(path).isDir()) {
            if (!QDir().mkpath(target)) return false;
        } else {
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::copy(path, target)) return false;
        }
    }
    return true;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Puts the damage in place of the file. The tables of a plain or foreign file are the
// right ones: only the missing encryption, or the key, is wrong.
bool Damage(const QString& path, const QString& kind, const QStringList& tables) {
    const auto makeWithTables = [&](const QByteArray& key) {
        Database db;
        if (!db.Open(path, key, true)) return false;
        for (const QString& table : tables)
            if (!db.Exec(QString("CREATE TABLE %1 (Label VARCHAR PRIMARY KEY, Value VARCHAR)").arg(table))) return false;
        return ProfileRowsByHand::Exec(db, "INSERT INTO " + tables.first() + " VALUES ('a', 'b')");
    };
    if (kind == "folder") return QFile::remove(path) && QDir().mkpath(path + "/inside");
    if (kind == "empty") return WriteBytes(path, {});
    if (kind == "random") return WriteBytes(path, RandomBytes(8192));  // a whole number of pages
    if (kind == "truncated") {
        // Cut off at a page boundary: the first page still opens and names the tables.
        QFile file(path);
        const qint64 size = file.size();
        return size >= 4096 && file.resize(1024);
    }
    if (kind == "plain") return QFile::remove(path) && makeWithTables(QByteArray());
    if (kind == "another key") return QFile::remove(path) && makeWithTables("a key of some other set");
    return false;
}
}  // namespace

void DamagedFilesTest::initTestCase() {
    QVERIFY(m_template.isValid());
    ProgramRun run(m_template.path());
    QVERIFY(run.WaitForLogLine("My first time here... the software has been initialized successfully."));
    QVERIFY(run.Quit());
    // A program that crashed at its end leaves files behind (a journal's -wal file) that a
    // later start folds in: the template must be a clean quit.
    QCOMPARE(run.Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.ExitCode(), 0);
    QVERIFY(run.Messages().contains("Internal database backup successfully completed."));
    // Enough pages in every file for a cut that leaves the first page intact.
    for (const char* name : {"UserProfiles.db", "Security.db"}) {
        Database db;
        QVERIFY(db.Open(m_template.path() + "/Workspace/Databases/" + name, BuiltinKey()));
        const QString table = name == QString("Security.db") ? "Security" : "UserProfiles";
        const QString column = name == QString("Security.db") ? "Identifier" : "EMailAddress";
        for (int i = 0; i < 40; ++i)
            QVERIFY(ProfileRowsByHand::Exec(db, QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, column),
                            {QString("filler%1-%2@example.invalid").arg(i).arg(QString(200, 'x'))}));
    }
    Database settings;
    QVERIFY(settings.Open(m_template.path() + "/System/AppSettings.db", BuiltinKey()));
    QVERIFY(settings.Exec("CREATE TABLE Filler (x)"));
    for (int i = 0; i < 40; ++i) QVERIFY(settings.Exec("INSERT INTO Filler VALUES (?)", {QString(300, 'y')}));
}

void DamagedFilesTest::damagedFileIsNamedAndLeftAlone_data() {
    QTest::addColumn<QString>("file");    // relative to the base folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");  // what the log line and the note say about it

    const QString data = "Workspace/Databases/UserProfiles.db";
    const QString security = "Workspace/Databases/Security.db";
    const QString settings = "System/AppSettings.db";
    const QString notADatabase = "26: file is encrypted or is not a database";
    const QString otherKey = "it does not open with the key of the other data files (DB engine error... " + notADatabase + ")";
    struct Row {
        const char* kind;
        QString dataReason, securityReason, settingsReason;
    };
    const QList<Row> rows{
        {"empty", "the file is empty (0 bytes)", "the file is empty (0 bytes)", "the file is empty (0 bytes)"},
        {"truncated", "11: database disk image is malformed", "11: database disk image is malformed",
         "11: database disk image is malformed"},
        {"random", otherKey, otherKey, notADatabase},
        {"plain", "plain SQLite database without encryption", "plain SQLite database without encryption",
         "plain SQLite database without encryption"},
        {"folder", "it is a folder, not a file", "it is a folder, not a file", "it is a folder, not a file"},
        {"another key", otherKey, otherKey, notADatabase},
    };
    for (const Row& row : rows) {
        QTest::addRow("data file, %s", row.kind) << data << row.kind << row.dataReason;
        QTest::addRow("Security.db, %s", row.kind) << security << row.kind << row.securityReason;
        QTest::addRow("settings, %s", row.kind) << settings << row.kind << row.settingsReason;
    }
}

void DamagedFilesTest::damagedFileIsNamedAndLeftAlone() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir home;
    QVERIFY(CopyTree(m_template.path(), home.path()));
    const QString fileName = QFileInfo(file).fileName();
    const bool isSettings = fileName == "AppSettings.db";
    const QStringList tables = isSettings ? QStringList{"Configuration"}
                                          : DatabaseSchema::Find(fileName)->tables;
    QVERIFY(Damage(home.path() + '/' + file, kind, tables));
    const QMap<QString, QByteArray> before = Snapshot(home.path());

    // The real program: the log names the file and the reason; no password is asked for
    // (the start-up runs on to its end) and nothing is claimed that did not happen.
    const QString origin = isSettings ? "MyIdentity.ConfigLoad" : "App.StartupTasks";
    const QString linePrefix = origin + ": Database " + fileName + " cannot be used: ";
    {
        ProgramRun run(home.path());
        const QString lastStep = isSettings ? "Successfully connected to all internal databases."
                                            : "App.StartupTasks: Connection to the internal databases failed.";
        QVERIFY(run.WaitForLogLine(lastStep));
        QTRY_VERIFY_WITH_TIMEOUT(!run.Messages().filter(linePrefix).isEmpty(), 30000);
        QVERIFY(run.IsRunning());
        QVERIFY(run.Quit());
        QCOMPARE(run.ExitCode(), 0);
        const QStringList messages = run.Messages();
        const QStringList named = messages.filter(linePrefix);
        QVERIFY2(named.first().contains(reason), qPrintable(named.join('\n')));
        QVERIFY(run.Lines().filter(" | Error | " + linePrefix).size() == named.size());
        // Once per start, however many steps find the damage.
        QCOMPARE(named.size(), 1);
        QVERIFY(messages.filter("My first time here").isEmpty());
        QVERIFY(messages.filter("successfully completed").isEmpty());
        if (isSettings)
            QVERIFY(messages.contains("BackupDatabases: The settings cannot be read; no backup is made at quit."));
        else
            QVERIFY(messages.filter("Successfully connected").isEmpty());
        QCOMPARE(messages.last(), QString("Goodbye."));
    }
    {
        const QString changes = SnapshotChanges(before, Snapshot(home.path()));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
    }

    // The start-up's steps in this process: the note that the user sees.
    qputenv("ONDRELO_HOME", QFile::encodeName(home.path()));
    QStringList shown;
    MyLog::SetShowHandler([&shown](const QString& message) { shown << message; });
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    bool asked = false;
    QCOMPARE(StartupTasks::ChooseDatabaseKey([&] {
                 asked = true;
                 return QByteArray();
             }),
             StartupTasks::KeyChoice::Standard);
    QVERIFY(!asked);
    StartupTasks::CreateMissingDatabases();
    const bool connected = StartupTasks::ConnectDatabases();
    QCOMPARE(connected, isSettings);
    const bool loaded = MyIdentity::ConfigLoad();
    QCOMPARE(loaded, !isSettings);
    if (!loaded) QVERIFY(DamagedFiles::ReportUnusableSettings());
    for (Database* db : app.AllDatabases()) db->Close();
    MyLog::SetShowHandler({});
    qunsetenv("ONDRELO_HOME");

    const QString note = isSettings ? "The settings file System/AppSettings.db cannot be used: "
                                    : "The database file " + file + " cannot be used: ";
    QVERIFY2(!shown.isEmpty() && shown.last().contains(note) && shown.last().contains(reason),
             qPrintable(shown.join("\n----\n")));
    if (!isSettings)
        QVERIFY(shown.last().startsWith("App.StartupTasks: Connection to the internal databases failed.\n\n"));
    QCOMPARE(app.DataExchange.value("SecurityLevel").toString(), QString("Standard"));
    // The start page learns which file cannot be used (and says it is not ready).
    QCOMPARE(app.DataExchange.value("UnusableDatabase").toString(), isSettings ? QString() : fileName);
    {
        const QString changes = SnapshotChanges(before, Snapshot(home.path()));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
    }
}

void DamagedFilesTest::failedFirstRunSaveClaimsNothing() {
    QTemporaryDir home;
    QVERIFY(CopyTree(m_template.path(), home.path()));
    {
        // The program was moved (a first run again), and the settings refuse the new location.
        Database settings;
        QVERIFY(settings.Open(home.path() + "/System/AppSettings.db", BuiltinKey()));
        QVERIFY(settings.Exec("UPDATE Configuration SET Value = '/elsewhere/Ondrelo' WHERE Label = 'CurrentSoftwareLocation'"));
        QVERIFY(settings.Exec("CREATE TRIGGER Fail BEFORE INSERT ON Configuration WHEN NEW.Label = "
                              "'CurrentSoftwareLocation' BEGIN SELECT RAISE(ABORT, 'forced failure'); END;"));
    }
    const QMap<QString, QByteArray> before = Snapshot(home.path());
    ProgramRun run(home.path());
    QVERIFY(run.WaitForLogLine("MyIdentity.ConfigSave: DB engine error... 1811: forced failure"));
    QVERIFY(run.Quit());
    QVERIFY(run.Messages().contains("Software configuration loaded successfully."));
    QVERIFY(run.Messages().filter("My first time here").isEmpty());
    {
        const QString changes = SnapshotChanges(before, Snapshot(home.path()));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
    }
}

// A file that passed the start and is found damaged by a later read: the first read that
// meets the damage names it once, in the log, on the start page and in a note that points to
// the restore of its newest generation with that generation's date.
void DamagedFilesTest::damageMetByAReadIsNamedOnce() {
    QTemporaryDir home;
    QVERIFY(CopyTree(m_template.path(), home.path()));
    qputenv("ONDRELO_HOME", QFile::encodeName(home.path()));
    const QString path = home.path() + "/Workspace/Databases/UserProfiles.db";
    QVERIFY(QFile::exists(BackupFilePath("UserProfiles.db", 1)));
    QStringList shown;
    MyLog::SetShowHandler([&shown](const QString& message) { shown << message; });
    bool mayShow = true;
    DamagedFiles::WatchForDamage([&mayShow] { return mayShow; });
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    QCOMPARE(StartupTasks::ChooseDatabaseKey({}), StartupTasks::KeyChoice::Standard);
    QVERIFY(StartupTasks::ConnectDatabases());
    {
        // Every page after the first is zeroed beneath the open connection.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 4 * 4096);
        QVERIFY(file.seek(4096));
        QVERIFY(file.write(QByteArray(int(file.size() - 4096), '\0')) == file.size() - 4096);
    }
    const QString read = "SELECT count(*), total(length(EMailAddress)) FROM UserProfiles";
    bool ok = true;
    (void)app.DBUserProfiles.SelectValue(read, {}, &ok);
    QVERIFY(!ok);
    QTRY_COMPARE(shown.size(), 1);
    (void)app.DBUserProfiles.SelectValue(read, {}, &ok);
    QVERIFY(!ok);
    QCoreApplication::processEvents();
    QCOMPARE(shown.size(), 1);  // once
    for (Database* db : app.AllDatabases()) db->Close();
    Database::SetDamageWatch(nullptr);
    MyLog::SetShowHandler({});

    const QString generationDate =
        ShortDateTimeWithSeconds(QFileInfo(BackupFilePath("UserProfiles.db", 1)).lastModified(), QLocale::system());
    QVERIFY2(shown.first().startsWith("The database file Workspace/Databases/UserProfiles.db is damaged and cannot be "
                                      "read (DB engine error... 11") &&
                 shown.first().contains("Restore the backup from " + generationDate + " in the preferences"),
             qPrintable(shown.first()));
    QCOMPARE(app.DataExchange.value("UnusableDatabase").toString(), QString("UserProfiles.db"));
    const QStringList named = ReadTextFile(home.path() + "/System/AppLog.dat")
                                  .split('\n')
                                  .filter(" | Error | App.DatabaseRead: Database UserProfiles.db cannot be used: ");
    QCOMPARE(named.size(), 1);
    qunsetenv("ONDRELO_HOME");

    // The real program on such a file (zeros over a page of the profiles that the start does
    // not read and the profile list does, found on a copy from the end): named once, and it
    // keeps running.
    QTemporaryDir real;
    QVERIFY(CopyTree(m_template.path(), real.path()));
    const QString profiles = real.path() + "/Workspace/Databases/UserProfiles.db";
    const QString trial = real.path() + "/trial.db";
    const auto zeroPage = [](const QString& file, qint64 offset) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(QByteArray(1024, '\0')) == 1024;
    };
    qint64 offset = QFileInfo(profiles).size() - 1024;
    for (; offset >= 1024; offset -= 1024) {
        QFile::remove(trial);
        QVERIFY(QFile::copy(profiles, trial) && zeroPage(trial, offset));
        if (!DatabaseKeyCheck::CheckFile(trial, BuiltinKey(), DatabaseSchema::Find("UserProfiles.db")->tables).Good())
            continue;
        Database db;
        bool whole = true;
        if (db.Open(trial, BuiltinKey())) (void)db.SelectValue(read, {}, &whole);
        if (!whole) break;
    }
    QFile::remove(trial);
    QVERIFY(offset >= 1024 && zeroPage(profiles, offset));
    ProgramRun run(real.path());
    QVERIFY(run.WaitForLogLine("Successfully connected to all internal databases."));
    const QString line = "App.DatabaseRead: Database UserProfiles.db cannot be used: DB engine error... 11";
    QTRY_VERIFY2_WITH_TIMEOUT(!run.Messages().filter(line).isEmpty(), qPrintable(run.Messages().join('\n')), 10000);
    QVERIFY(run.IsRunning());
    QVERIFY(run.Quit());
    QCOMPARE(run.Messages().filter(line).size(), 1);
}

void DamagedFilesTest::noteInGerman() {
    QVERIFY(InstallTranslations("de") > 0);
    const QString note = DamagedFiles::DatabaseNote("UserProfiles.db", "the file is empty (0 bytes)");
    const QString settings = DamagedFiles::SettingsNote("it is a folder, not a file");
    const QString damaged = DamagedFiles::DamagedNote("UserProfiles.db", "x");
    RemoveTranslations();
    QCOMPARE(damaged, QString("Die Datenbankdatei Workspace/Databases/UserProfiles.db ist beschädigt und kann nicht "
                              "gelesen werden (x).\n\nDie Datei wurde unverändert gelassen; es gibt keine Sicherung "
                              "von ihr, die wiederhergestellt werden könnte."));
    QCOMPARE(note, QString("Die Datenbankdatei Workspace/Databases/UserProfiles.db kann nicht verwendet werden: the "
                           "file is empty (0 bytes)\n\nDie Datei wurde unverändert gelassen. Stellen Sie sie in den "
                           "Einstellungen aus einer Sicherung wieder her und starten Sie die Software danach neu."));
    QVERIFY(settings.startsWith("Die Einstellungsdatei System/AppSettings.db kann nicht verwendet werden: it is a "
                                "folder, not a file\n\n"));
    // Back in English.
    QVERIFY(DamagedFiles::SettingsNote("x").startsWith("The settings file System/AppSettings.db cannot be used: x"));
}

QTEST_GUILESS_MAIN(DamagedFilesTest)
#include "damaged_files_test.moc"
