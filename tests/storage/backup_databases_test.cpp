#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

class BackupDatabasesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueOrNot_data();
    void dueOrNot();
    void fourRunsKeepThreeGenerations_data();
    void fourRunsKeepThreeGenerations();
    void abandonedRunWithWaitsAsideKeepsGenerationsWhole();
    void failedCopyChangesNoGeneration();
    void unusableFileOrStuckGenerationChangesNothing_data();
    void unusableFileOrStuckGenerationChangesNothing();
    void damagedSettingsStopOnlyTheBackupAtQuit();
    void settingsThatCannotBeSavedAtQuitAreNoSuccess();
};

namespace {
const QString kSuccess = "Internal database backup successfully completed.";

// A workspace with the seven files created and the application's connections open.
struct Workspace {
    TestHome home;
    Workspace() {
        QDir().mkpath(Paths::Backups());
        MyLog::Rotate();
        MyIdentity::DatabaseCreate();
        App().ConfigDetails.clear();
        App().DatabaseKey = BuiltinKey();
        for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
            const QString path = DatabaseSchema::FilePath(file.fileName);
            if (!CreateDatabase(file.fileName, path, BuiltinKey())) qFatal("creation failed");
            if (!DatabaseSchema::Connection(file).Open(path, BuiltinKey())) qFatal("open failed");
        }
    }
    ~Workspace() {
        for (Database* db : App().AllDatabases()) db->Close();
        App().ConfigDetails.clear();
    }
    QString Log() const { return ReadTextFile(home.File("System/AppLog.dat")); }
    QStringList BackupFiles() const { return QDir(Paths::Backups()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
};

// The runs whose marker rows a copy holds, e.g. "1,2".
QString MarkersIn(const QString& path) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return "unreadable";
    QStringList runs;
    for (const auto& row : db.Select("SELECT Contents FROM Security WHERE Identifier LIKE 'run%' ORDER BY Contents"))
        runs << row.Text("Contents");
    return runs.join(',');
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QDateTime kNow(QDate(2024, 6, 15), QTime(12, 0, 0));

// Outside an event loop nothing rests between the steps that wait for work aside.
void RestAfterStep() { QThread::usleep(100); }

// A forced backup in steps, as a password change makes it, or with every wait on a worker
// thread (as an import makes it).
bool ForcedBackup(bool waitsAside) {
    DatabaseBackupRun run(true);
    run.SetWaitsAside(waitsAside);
    while (run.Step()) RestAfterStep();
    return run.Made();
}
}  // namespace

void BackupDatabasesTest::dueOrNot_data() {
    QTest::addColumn<QVariant>("interval");
    QTest::addColumn<QString>("last");  // empty: key missing
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("runs");
    const auto ago = [](qint64 seconds) { return SqlDateTime(kNow.addSecs(-seconds)); };
    const qint64 day = 86400;
    QTest::newRow("7 days exactly") << QVariant(2) << ago(7 * day) << false << true;
    QTest::newRow("7 days less 1 s") << QVariant(2) << ago(7 * day - 1) << false << false;
    QTest::newRow("never backed up") << QVariant(2) << QString() << false << true;
    QTest::newRow("forced, not due") << QVariant(2) << ago(10) << true << true;
    QTest::newRow("1 day exactly") << QVariant(1) << ago(day) << false << true;
    QTest::newRow("14 days as text") << QVariant("3") << ago(14 * day) << false << true;
    QTest::newRow("30 days less 1 s") << QVariant(4) << ago(30 * day - 1) << false << false;
    // A value that names no interval counts as 0 days: a backup at every quit.
    QTest::newRow("unknown value, now") << QVariant(5) << ago(0) << false << true;
    QTest::newRow("unknown value, 3 days") << QVariant(5) << ago(3 * day) << false << true;
    // A last backup ahead of the clock (the clock was ahead and was set right) is due
    // now, whatever the interval.
    QTest::newRow("unknown value, ahead") << QVariant(5) << ago(-60) << false << true;
    QTest::newRow("7 days, 1 s ahead") << QVariant(2) << ago(-1) << false << true;
    QTest::newRow("30 days, a year ahead") << QVariant(4) << ago(-365 * day) << false << true;
    QTest::newRow("negative value, 3 days") << QVariant(-1) << ago(3 * day) << false << true;
    QTest::newRow("unreadable value, 3 days") << QVariant("weekly") << ago(3 * day) << false << true;
    QTest::newRow("unreadable date") << QVariant(2) << "yesterday" << false << true;
    QTest::newRow("off, forced") << QVariant(0) << QString() << true << false;
    QTest::newRow("off as text") << QVariant("0") << ago(100 * day) << false << false;
}

void BackupDatabasesTest::dueOrNot() {
    QFETCH(QVariant, interval);
    QFETCH(QString, last);
    QFETCH(bool, forced);
    QFETCH(bool, runs);
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", interval);
    if (!last.isEmpty()) App().ConfigDetails.insert("LastDatabaseBackup", last);

    QCOMPARE(BackupAsAtQuit(forced, kNow), runs);
    // A date ahead of the clock is named in the log when it made the backup due.
    const bool ahead = !forced && ParseSqlDateTime(last) > kNow;
    QCOMPARE(ws.Log().contains(QStringLiteral("BackupDatabases: The last backup date %1 lies ahead of the clock "
                                              "(2024-06-15 12:00:00); a backup is due now.")
                                   .arg(last)),
             ahead && runs);
    if (runs) {
        QCOMPARE(ws.BackupFiles().size(), 7);
        QCOMPARE(App().ConfigDetails.value("LastDatabaseBackup").toString(), QString("2024-06-15 12:00:00"));
        QCOMPARE(MyIdentity::ConfigRead().value("LastDatabaseBackup").toString(), QString("2024-06-15 12:00:00"));
        QCOMPARE(ws.Log().count(kSuccess), 1);
    } else {
        QVERIFY(ws.BackupFiles().isEmpty());
        QCOMPARE(App().ConfigDetails.value("LastDatabaseBackup").toString(), last);
        QVERIFY(!MyIdentity::ConfigRead().contains("LastDatabaseBackup"));
        QVERIFY(!ws.Log().contains(kSuccess));
    }
}

void BackupDatabasesTest::fourRunsKeepThreeGenerations_data() {
    QTest::addColumn<bool>("waitsAside");
    QTest::newRow("in one go") << false;
    QTest::newRow("waits aside") << true;
}

void BackupDatabasesTest::fourRunsKeepThreeGenerations() {
    QFETCH(bool, waitsAside);
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    for (int run = 1; run <= 4; ++run) {
        QVERIFY(App().DBSecurity.Exec("INSERT INTO Security (Identifier, Contents) VALUES (?, ?)",
                                      {QString("run%1").arg(run), QString::number(run)}));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "INSERT INTO UserProfiles (EMailAddress) VALUES (?)",
                                          {QString("run%1@example.invalid").arg(run)}));
        QVERIFY(ForcedBackup(waitsAside));
    }
    QStringList expected;
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        for (int g = 1; g <= 3; ++g) expected << file.fileName + ".backup" + QString::number(g);
    expected.sort();
    QStringList present = ws.BackupFiles();
    present.sort();
    QCOMPARE(present, expected);  // three generations, nothing else left behind

    QCOMPARE(MarkersIn(BackupFilePath("Security.db", 1)), QString("1,2,3,4"));
    QCOMPARE(MarkersIn(BackupFilePath("Security.db", 2)), QString("1,2,3"));
    QCOMPARE(MarkersIn(BackupFilePath("Security.db", 3)), QString("1,2"));
    Database profiles;
    QVERIFY(profiles.Open(BackupFilePath("UserProfiles.db", 3), BuiltinKey()));
    QCOMPARE(profiles.SelectValue("SELECT count(*) FROM UserProfiles").toInt(), 2 + 2);
    // A copy keeps the key the database had and nothing else opens it.
    Database other;
    QVERIFY(!other.Open(BackupFilePath("MailArchive.db", 1), QByteArray("another key")));
    QCOMPARE(ws.Log().count(kSuccess), 4);
    // The settings file holds the last backup's date.
    QVERIFY(App().ConfigDetails.contains("LastDatabaseBackup"));
    QCOMPARE(MyIdentity::ConfigRead().value("LastDatabaseBackup"), App().ConfigDetails.value("LastDatabaseBackup"));
    // The connections stay usable after the runs.
    QCOMPARE(App().DBSecurity.SelectValue("SELECT count(*) FROM Security").toInt(), 5);
}

// A run with its waits aside that is given up after any step (an import cancelled during
// its backup) leaves the generations as they were or all moved on, once the next start
// has finished what the journal says, and nothing else behind.
void BackupDatabasesTest::abandonedRunWithWaitsAsideKeepsGenerationsWhole() {
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    QVERIFY(BackupAsAtQuit(true));
    QVERIFY(App().DBSecurity.Exec("INSERT INTO Security (Identifier, Contents) VALUES ('run2', '2')", {}));
    int steps = 0;
    {
        DatabaseBackupRun run(true);
        run.SetWaitsAside(true);
        run.SetPagesPerStep(2);
        // Counted are the steps that work: how many only wait for the disk aside follows
        // the machine's speed, and a cut falls only between two that work.
        while (run.Step()) {
            if (!run.LastStepOnlyWaited()) ++steps;
            RestAfterStep();
        }
    }
    QVERIFY(steps > 20);
    bool sawOld = false, sawNew = false;
    // How many steps work follows the disk (a copy's step may find its writeback still
    // running), so the cuts go on until a run reaches its end before its cut, however many
    // steps that takes this time; the runs given up near the end still make the new set.
    bool ranToEnd = false;
    for (int cut = 1; !ranToEnd && cut < 10 * steps; cut += qMax(1, steps / 40)) {
        QVERIFY(App().DBSecurity.Exec("INSERT INTO Security (Identifier, Contents) VALUES (?, ?)",
                                      {QString("run-cut%1").arg(cut), QString::number(1000 + cut)}));
        QMap<QString, QByteArray> newest;
        for (const DatabaseFileSchema& file : DatabaseSchema::Files())
            newest.insert(file.fileName, Bytes(BackupFilePath(file.fileName, 1)));
        {
            DatabaseBackupRun run(true);
            run.SetWaitsAside(true);
            run.SetPagesPerStep(2);
            for (int step = 0; step < cut;) {
                if (!run.Step()) {
                    ranToEnd = true;
                    break;
                }
                if (!run.LastStepOnlyWaited()) ++step;
                RestAfterStep();
            }
        }
        RecoverInterruptedBackup();
        const QString where = QString("given up after step %1").arg(cut);
        const bool moved = Bytes(BackupFilePath("Security.db", 1)) != newest.value("Security.db");
        (moved ? sawNew : sawOld) = true;
        if (moved) QVERIFY2(MarkersIn(BackupFilePath("Security.db", 1)).contains(QString::number(1000 + cut)), qPrintable(where));
        for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
            const bool fileMoved = Bytes(BackupFilePath(file.fileName, 1)) != newest.value(file.fileName);
            QVERIFY2(fileMoved == moved, qPrintable(where + ": " + file.fileName));
            if (moved) QCOMPARE(Bytes(BackupFilePath(file.fileName, 2)), newest.value(file.fileName));
        }
        const QStringList leftovers =
            QDir(Paths::Backups()).entryList({"*.backup-new*", "*.old", "Rotation.journal*"}, QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(where + ": " + leftovers.join(' ')));
    }
    QVERIFY(ranToEnd);
    QVERIFY(sawOld && sawNew);
}

void BackupDatabasesTest::failedCopyChangesNoGeneration() {
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    QVERIFY(BackupAsAtQuit(true));
    const QString stamp = "2001-01-01 00:00:00";
    App().ConfigDetails.insert("LastDatabaseBackup", stamp);
    QMap<QString, QByteArray> before;
    for (const QString& name : ws.BackupFiles()) before.insert(name, Bytes(Paths::Backups() + '/' + name));
    QCOMPARE(before.size(), 7);

    // The last file's copy cannot be written: something is in its way.
    const QString blocker = Paths::Backups() + "/Security.db.backup-new";
    QVERIFY(QDir().mkpath(blocker));
    QVERIFY(App().DBSecurity.Exec("INSERT INTO Security (Identifier, Contents) VALUES ('run9', '9')", {}));
    QVERIFY(!BackupAsAtQuit(true));
    QDir(blocker).removeRecursively();

    QStringList after = ws.BackupFiles();
    QCOMPARE(after.size(), 7);
    for (const QString& name : after) QCOMPARE(Bytes(Paths::Backups() + '/' + name), before.value(name));
    QCOMPARE(App().ConfigDetails.value("LastDatabaseBackup").toString(), stamp);
    const QString log = ws.Log();
    QCOMPARE(log.count(kSuccess), 1);
    QVERIFY(log.contains(" | Error | BackupDatabases: Backup of Security.db failed"));

    // A connection that is not open fails the same way.
    App().DBMailArchive.Close();
    QVERIFY(!BackupAsAtQuit(true));
    for (const QString& name : ws.BackupFiles()) QCOMPARE(Bytes(Paths::Backups() + '/' + name), before.value(name));
    QCOMPARE(ws.Log().count(kSuccess), 1);
}

void BackupDatabasesTest::unusableFileOrStuckGenerationChangesNothing_data() {
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("logged");
    QTest::newRow("emptied data file") << "empty"
                                       << "BackupDatabases: UserProfiles.db cannot be used (the table UserProfiles is "
                                          "missing); no backup was made. The backup generations were kept as they were.";
    QTest::newRow("data file without its table")
        << "no table"
        << "BackupDatabases: UserProfiles.db cannot be used (the table UserProfiles is missing); no backup was made. "
           "The backup generations were kept as they were.";
    QTest::newRow("oldest generation cannot be removed")
        << "stuck" << "BackupDatabases: The backup copy of UserProfiles.db could not be put in place: "
                      "UserProfiles.db.backup3 could not be removed.";
}

void BackupDatabasesTest::unusableFileOrStuckGenerationChangesNothing() {
    QFETCH(QString, trouble);
    QFETCH(QString, logged);
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    QVERIFY(BackupAsAtQuit(true));
    QVERIFY(BackupAsAtQuit(true));
    const QString live = DatabaseSchema::FilePath("UserProfiles.db");
    Database& profiles = App().DBUserProfiles;
    if (trouble == "empty") {
        // An emptied file still opens as a database; it must not pass for one.
        profiles.Close();
        QVERIFY(QFile::resize(live, 0));
        QVERIFY(profiles.Open(live, BuiltinKey()));
    } else if (trouble == "no table") {
        QVERIFY(ProfileRowsByHand::Exec(profiles, "DROP TABLE UserProfiles"));
    } else {
        // The oldest generation can neither be set aside nor replaced: a folder stands in
        // its place and another where it would be set aside.
        QVERIFY(QFile::remove(BackupFilePath("UserProfiles.db", 2)));
        QVERIFY(QFile::copy(BackupFilePath("UserProfiles.db", 1), BackupFilePath("UserProfiles.db", 2)));
        QVERIFY(QDir().mkpath(BackupFilePath("UserProfiles.db", 3) + "/inside"));
        QVERIFY(QDir().mkpath(BackupFilePath("UserProfiles.db", 3) + ".old/inside"));
    }
    // The generations; a rotation cut off by a failure keeps its staged copies for the
    // next start to finish, so only the generations themselves must stay as they were.
    const auto generations = [&ws] {
        QMap<QString, QByteArray> files;
        for (const QString& name : ws.BackupFiles())
            if (QFileInfo(Paths::Backups() + '/' + name).isFile() && QRegularExpression("\\.backup\\d$").match(name).hasMatch())
                files.insert(name, Bytes(Paths::Backups() + '/' + name));
        return files;
    };
    const QMap<QString, QByteArray> before = generations();
    const QByteArray liveBefore = Bytes(live);

    for (int quit = 0; quit < 3; ++quit) QVERIFY(!BackupAsAtQuit(true));
    QCOMPARE(generations(), before);  // every generation as it was
    // An unusable file is not even analysed or compacted (a sound one is, before its copy).
    if (trouble != "stuck") QCOMPARE(Bytes(live), liveBefore);
    QVERIFY2(ws.Log().contains(" | Error | " + logged + "\n"), qPrintable(ws.Log()));
    QCOMPARE(ws.Log().count(kSuccess), 2);
}

void BackupDatabasesTest::damagedSettingsStopOnlyTheBackupAtQuit() {
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    // Emptied settings: the due date of a backup at quit could never be stored.
    QVERIFY(QFile::resize(MyIdentity::SettingsFile(), 0));
    QVERIFY(!BackupAsAtQuit(false));
    QVERIFY(ws.BackupFiles().isEmpty());
    QVERIFY(ws.Log().contains(" | Warning | BackupDatabases: The settings cannot be read; no backup is made at quit.\n"));
    QCOMPARE(QFileInfo(MyIdentity::SettingsFile()).size(), 0);
    // A forced backup (before an import or a password change) is still made.
    QVERIFY(BackupAsAtQuit(true));
    QCOMPARE(ws.BackupFiles().size(), 7);
    QCOMPARE(QFileInfo(MyIdentity::SettingsFile()).size(), 0);
}

// The quit's backup makes its copies, then saves the settings with its date: a save that
// fails is said so, and no success line follows it.
void BackupDatabasesTest::settingsThatCannotBeSavedAtQuitAreNoSuccess() {
    Workspace ws;
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    DatabaseBackupRun run(false, kNow);
    run.SetCompactAside(true);  // as the quit runs it
    QVERIFY(run.Step());
    QVERIFY(run.Working());
    // Once the run is due, the settings file can no longer be written: a folder takes its name.
    const QString settings = MyIdentity::SettingsFile();
    QVERIFY(QFile::rename(settings, settings + ".kept"));
    QVERIFY(QDir().mkpath(settings));
    while (run.Step()) RestAfterStep();
    QCOMPARE(ws.BackupFiles().filter(".backup1").size(), 7);
    QVERIFY2(!ws.Log().contains(kSuccess), qPrintable(ws.Log()));
    QVERIFY(ws.Log().contains(" | Error | BackupDatabases: The backup copies are in place, but the settings could not be "
                              "saved"));
}

QTEST_GUILESS_MAIN(BackupDatabasesTest)
#include "backup_databases_test.moc"
