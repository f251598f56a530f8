// Re-keying the seven data files: real SQLCipher files in a temporary home.
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/CooperativeThread.h"
#include "database/Database.h"
#include "database/DerivedKeys.h"
#include "platform/EngineStatus.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/Reencryption.h"
#include "support/PowerCut.h"
#include "support/SyncWatch.h"
#include "support/TestHome.h"

#include <QDir>
#include <QThread>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The waits for the disk made on the window's thread for a safety copy's file (its pages
// sent out, the file flushed), counted as the program makes them.
std::atomic<int> g_safetyCopyWaitsOnMainThread{0};

void CountIfSafetyCopy(int fd) {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    char target[4096];
    const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                      sizeof target - 1);
    if (length <= 0) return;
    const QByteArray path(target, int(length));
    if (path.contains("/PasswordChange/") && path.endsWith(".partial")) ++g_safetyCopyWaitsOnMainThread;
}
}  // namespace

extern "C" int sync_file_range(int fd, off64_t offset, off64_t bytes, unsigned int flags) {
    static const auto real =
        reinterpret_cast<int (*)(int, off64_t, off64_t, unsigned int)>(dlsym(RTLD_NEXT, "sync_file_range"));
    CountIfSafetyCopy(fd);
    return real ? real(fd, offset, bytes, flags) : 0;
}

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    CountIfSafetyCopy(fd);
    return real ? real(fd) : 0;
}

namespace {
QString DataFile(const QString& name) { return Paths::Databases() + u'/' + name; }
QString SettingsFile() { return Paths::System() + QStringLiteral("/AppSettings.db"); }

// Creates the seven files (one table with one row each) and the settings file, and
// opens the application's seven connections with the key.
void CreateFiles(const QByteArray& key) {
    QDir().mkpath(Paths::Databases());
    QDir().mkpath(Paths::Backups());
    QDir().mkpath(Paths::System());
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        Database db;
        QVERIFY(db.Open(DataFile(name), key, true));
        QVERIFY(db.Exec(QStringLiteral("CREATE TABLE Probe (Name TEXT)")));
        // Security.db records a completed change in its own table.
        if (name == u"Security.db")
            QVERIFY(db.Exec(QStringLiteral("CREATE TABLE Security (Identifier VARCHAR PRIMARY KEY, Contents VARCHAR)")));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO Probe (Name) VALUES (?)"), {name}));
    }
    Database settings;
    QVERIFY(settings.Open(SettingsFile(), BuiltinKey(), true));
    QVERIFY(settings.Exec(QStringLiteral("CREATE TABLE Configuration (Label TEXT, Value TEXT)")));
    const QList<Database*> connections = App().AllDatabases();
    for (int i = 0; i < connections.size(); ++i)
        QVERIFY(connections[i]->Open(DataFile(DatabaseKeyCheck::DataFileNames().at(i)), key));
    App().DatabaseKey = key;
}

// Runs one change through the worker on a cooperative thread, as the window does.
PasswordChangeProgress RunChange(PasswordChangeTask task, const QByteArray& key,
                                 std::function<bool()> forcedBackupSteps = {}, std::function<void()> betweenSteps = {}) {
    PasswordChangeProgress communication;
    communication.task = task;
    communication.newKey = key;
    communication.status = EngineStatus::ChangingPassword;
    PasswordChangeWorker worker(&communication);
    worker.SetForcedBackupSteps(std::move(forcedBackupSteps));
    CooperativeThread thread;
    worker.SetPagesPerStep(2);  // many short steps, so that other work comes in between
    thread.SetStep([&] {
        if (betweenSteps) betweenSteps();
        return worker.Step();
    });
    thread.Run();
    // A run that never ends shows as a missing PasswordChangeEnded, which the callers check.
    static_cast<void>(QTest::qWaitFor([&] { return !thread.IsRunning(); }, TestBudget(20000)));
    thread.Kill();
    return communication;
}

// Two backup generations of every file under the key, each a table of rows of random text.
void CreateGenerations(const QByteArray& key, int rows) {
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 2; ++generation) {
            Database backup;
            QVERIFY(backup.Open(BackupFilePath(name, generation), key, true));
            QVERIFY(backup.Exec(QStringLiteral("CREATE TABLE Probe (Name TEXT)")));
            QVERIFY(backup.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                               "%1) INSERT INTO Probe SELECT hex(randomblob(100)) FROM n")
                                    .arg(rows)));
        }
}

int CountOpening(const QByteArray& key) {
    int count = 0;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        count += DatabaseKeyCheck::KeyOpens(DataFile(name), key) ? 1 : 0;
    return count;
}
}  // namespace

class PasswordReencryptionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        for (Database* db : App().AllDatabases()) db->Close();
        App().DataExchange.clear();
        App().DatabaseKey.clear();
    }

    void individualPasswordAndBackToFactoryDefault() {
        TestHome home;
        CreateFiles(BuiltinKey());
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        const QString password = QStringLiteral("a'b\"c;d \u00fc\u00dc");
        const QByteArray passwordKey = password.toUtf8();
        g_safetyCopyWaitsOnMainThread = 0;

        // The forced backup runs before any file is changed. Every key of the change (the
        // safety copies', the re-keyed files') is derived aside: no step waits for one.
        int underOldKeyAtBackup = -1;
        int onGuiThread = DerivedKeys::DerivationsOnMainThread();
        PasswordChangeProgress result = RunChange(PasswordChangeTask::IndividualPassword, password.toUtf8(),
                                      [&] {
                                          underOldKeyAtBackup = CountOpening(BuiltinKey());
                                          return false;
                                      });
        QCOMPARE(DerivedKeys::DerivationsOnMainThread(), onGuiThread);
        // Nor does any step wait for the disk for a safety copy: that is done aside.
        QCOMPARE(g_safetyCopyWaitsOnMainThread.load(), 0);
        QCOMPARE(underOldKeyAtBackup, 7);
        QCOMPARE(result.status, EngineStatus::PasswordChangeEnded);
        QVERIFY(result.succeeded);
        QVERIFY(result.newKey.isEmpty());
        QCOMPARE(CountOpening(passwordKey), 7);
        QCOMPARE(CountOpening(BuiltinKey()), 0);
        QVERIFY(DatabaseKeyCheck::KeyOpens(SettingsFile(), BuiltinKey()));
        QCOMPARE(App().DataExchange.value(QStringLiteral("SecurityLevel")).toString(),
                 QStringLiteral("Individual"));
        QCOMPARE(App().DatabaseKey, passwordKey);
        QVERIFY(!QFileInfo::exists(Paths::Backups() + QStringLiteral("/PasswordChange")));

        // The open connections go on working under the new key.
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("INSERT INTO Probe (Name) VALUES (?)"), {u"after"_qs}));
        QCOMPARE(App().DBSecurity.SelectValue(QStringLiteral("SELECT Name FROM Probe")).toString(),
                 QStringLiteral("Security.db"));

        // Next start-up: the password is asked for and tried on Security.db.
        DatabaseKeyCheck::Decision decision = DatabaseKeyCheck::DecideStartupKey();
        QVERIFY(decision.needsPassword);
        QCOMPARE(decision.probeFile, DataFile(QStringLiteral("Security.db")));

        onGuiThread = DerivedKeys::DerivationsOnMainThread();
        result = RunChange(PasswordChangeTask::FactoryDefault, BuiltinKey());
        QCOMPARE(DerivedKeys::DerivationsOnMainThread(), onGuiThread);
        QVERIFY(result.succeeded);
        QCOMPARE(CountOpening(BuiltinKey()), 7);
        QCOMPARE(CountOpening(passwordKey), 0);
        QCOMPARE(App().DataExchange.value(QStringLiteral("SecurityLevel")).toString(),
                 QStringLiteral("Standard"));
        QVERIFY(!DatabaseKeyCheck::DecideStartupKey().needsPassword);
        Database profiles;
        QVERIFY(profiles.Open(DataFile(QStringLiteral("UserProfiles.db")), BuiltinKey()));
        QCOMPARE(profiles.SelectValue(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 2);
    }

    void failureOnFourthFileSetsEverythingBack() {
        TestHome home;
        const QByteArray oldKey = QByteArrayLiteral("old-\xC3\xA4-key");
        CreateFiles(oldKey);
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));

        // The fourth file's re-encrypted copy cannot take its name: a folder is in the
        // way. Three files are under the new key by then, and a task writes to one of
        // them while the change runs; setting back must keep that row.
        const QString blocker = DataFile(QStringLiteral("MailingTemplates.db.rekey"));
        QVERIFY(QDir().mkpath(blocker));
        int steps = 0;
        // The copies that set the replaced files back have their keys derived aside too.
        const int onGuiThread = DerivedKeys::DerivationsOnMainThread();
        const PasswordChangeProgress result = RunChange(PasswordChangeTask::IndividualPassword, "NewPass9", {},
                                            [&] {
                                                if (++steps % 5 == 0)
                                                    // A write refused while the change holds the files is what may happen.
                                                    (void)App().DBMailingLanguages.Exec(
                                                        QStringLiteral("INSERT INTO Probe (Name) VALUES ('during')"));
                                            });
        QCOMPARE(DerivedKeys::DerivationsOnMainThread(), onGuiThread);
        QVERIFY(QDir(blocker).removeRecursively());

        QCOMPARE(result.status, EngineStatus::PasswordChangeEnded);
        QVERIFY(!result.succeeded);
        QVERIFY(result.error.startsWith(u"MailingTemplates.db"_qs));
        QVERIFY(!result.error.contains(u"NewPass9"_qs));
        QCOMPARE(CountOpening(oldKey), 7);
        QCOMPARE(CountOpening(QByteArrayLiteral("NewPass9")), 0);
        QCOMPARE(App().DatabaseKey, oldKey);
        QCOMPARE(App().DataExchange.value(QStringLiteral("SecurityLevel")).toString(),
                 QStringLiteral("Individual"));
        // The connections still read and write under the old key.
        for (Database* db : App().AllDatabases()) {
            QVERIFY(db->IsOpen());
            QVERIFY2(db->Exec(QStringLiteral("INSERT INTO Probe (Name) VALUES ('x')")),
                     qPrintable(db->ErrorMessage()));
        }
        QCOMPARE(CountOpening(oldKey), 7);
        Database languages;
        QVERIFY(languages.Open(DataFile(QStringLiteral("MailingLanguages.db")), oldKey));
        const int during = languages.SelectValue(QStringLiteral("SELECT count(*) FROM Probe WHERE Name = 'during'")).toInt();
        QVERIFY(during >= 2);
        QCOMPARE(during, steps / 5);
        // Nothing of the change mentions the password in the log.
        QVERIFY(!ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat")).contains(u"NewPass9"_qs));
    }

    // The waits for the disk of the change's end are a worker's: each re-keyed file's sync,
    // then the commit of Security.db's record of the completed change. A disk that fails one
    // of them fails the change, and every file is set back under the key in force; the
    // record is not there.
    void aSyncTheDiskRefusesSetsEverythingBack_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("failingSync");  // which sync of the file on a worker fails
        QTest::newRow("a re-keyed file's sync") << QStringLiteral("UserProfiles.db") << 1;
        QTest::newRow("the record's commit") << QStringLiteral("Security.db") << 2;
    }

    void aSyncTheDiskRefusesSetsEverythingBack() {
        QFETCH(QString, file);
        QFETCH(int, failingSync);
        SyncWatch::Install();  // before the connections open
        TestHome home;
        const QByteArray oldKey = QByteArrayLiteral("old-key");
        CreateFiles(oldKey);
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
        std::atomic<int> syncs{0};
        std::atomic<bool> failed{false};
        SyncWatch::SetOffThreadDataSyncFault([&](const char* path) {
            if (!QByteArray(path).endsWith(file.toUtf8()) || ++syncs != failingSync) return false;
            failed = true;
            return true;
        });
        const PasswordChangeProgress result = RunChange(PasswordChangeTask::IndividualPassword, "NewPass9");
        SyncWatch::SetOffThreadDataSyncFault({});
        QVERIFY(failed);
        QCOMPARE(result.status, EngineStatus::PasswordChangeEnded);
        QVERIFY(!result.succeeded);
        QVERIFY2(result.error.startsWith(file), qPrintable(result.error));
        QCOMPARE(CountOpening(oldKey), 7);
        QCOMPARE(App().DatabaseKey, oldKey);
        for (Database* db : App().AllDatabases())
            QVERIFY2(db->Exec(QStringLiteral("INSERT INTO Probe (Name) VALUES ('x')")), qPrintable(db->ErrorMessage()));
        Database security;
        QVERIFY(security.Open(DataFile(QStringLiteral("Security.db")), oldKey));
        QCOMPARE(security.SelectValue(QStringLiteral("SELECT count(*) FROM Security WHERE Identifier = 'PasswordChange'"))
                     .toInt(),
                 0);
    }

    // A backup generation is copied under the new key before the change is committed: a
    // disk that fails a write of that copy fails the change, reported as such, and the data
    // files and every generation stay under the key in force (none is left unusable).
    void aBackupsCopyTheDiskRefusesSetsEverythingBack() {
        PowerCut::Install();  // before the connections open
        TestHome home;
        const QByteArray oldKey = QByteArrayLiteral("old-key");
        CreateFiles(oldKey);
        CreateGenerations(oldKey, 1);
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
        PowerCut::FailWrite(QStringLiteral("Scheduler.db.backup2.rekey.partial"), 2);
        const PasswordChangeProgress result = RunChange(PasswordChangeTask::IndividualPassword, "NewPass9");
        const bool faulted = PowerCut::WriteFailed();
        PowerCut::FailWrite(QString(), 0);
        QVERIFY(faulted);
        QCOMPARE(result.status, EngineStatus::PasswordChangeEnded);
        QVERIFY2(!result.succeeded, qPrintable(ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"))));
        QVERIFY2(result.error.startsWith(u"Scheduler.db.backup2: "), qPrintable(result.error));
        QCOMPARE(CountOpening(oldKey), 7);
        QCOMPARE(App().DatabaseKey, oldKey);
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            for (int generation = 1; generation <= 2; ++generation)
                QVERIFY2(DatabaseKeyCheck::KeyOpens(BackupFilePath(name, generation), oldKey),
                         qPrintable(QStringLiteral("%1.backup%2").arg(name).arg(generation)));
        const QStringList leftovers = QDir(Paths::Backups()).entryList({QStringLiteral("*.rekey*")}, QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));
        QVERIFY(!QFileInfo::exists(Paths::Backups() + QStringLiteral("/PasswordChange")));
    }

    // A generation cut to half its size is damaged, not under an older key: the change
    // goes ahead, leaves it as it is and names it, in the log and in its result (the
    // success note); the other generations follow the new key.
    void generationCutInHalfIsNamedDamaged() {
        TestHome home;
        const QByteArray oldKey = QByteArrayLiteral("old-key");
        CreateFiles(oldKey);
        CreateGenerations(oldKey, 400);
        const QString cut = BackupFilePath(QStringLiteral("UserProfiles.db"), 2);
        {
            QFile file(cut);
            QVERIFY(file.resize(file.size() / 2));
        }
        QFile cutFile(cut);
        QVERIFY(cutFile.open(QIODevice::ReadOnly));
        const QByteArray cutBytes = cutFile.readAll();
        cutFile.close();
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
        const PasswordChangeProgress result = RunChange(PasswordChangeTask::IndividualPassword, "NewPass9");
        QCOMPARE(result.status, EngineStatus::PasswordChangeEnded);
        QVERIFY2(result.succeeded, qPrintable(result.error));
        QCOMPARE(result.damagedBackups, QStringList{QStringLiteral("UserProfiles.db.backup2")});
        QVERIFY(result.unfinishedBackups.isEmpty());
        QCOMPARE(CountOpening("NewPass9"), 7);
        QVERIFY(cutFile.open(QIODevice::ReadOnly));
        QCOMPARE(cutFile.readAll(), cutBytes);
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            for (int generation = 1; generation <= 2; ++generation)
                if (BackupFilePath(name, generation) != cut)
                    QVERIFY2(DatabaseKeyCheck::KeyOpens(BackupFilePath(name, generation), "NewPass9"),
                             qPrintable(QStringLiteral("%1.backup%2").arg(name).arg(generation)));
        const QString log = ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"));
        QVERIFY2(log.contains(u" | Error | Reencryption: the backup UserProfiles.db.backup2 is damaged ("_qs), qPrintable(log));
        QVERIFY(!log.contains(u"under an older key"_qs));
    }

    void refusedBeforeAnyChange_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("closed connection") << QStringLiteral("closed");
        QTest::newRow("key in force unknown") << QStringLiteral("wrongKey");
    }
    void refusedBeforeAnyChange() {
        QFETCH(QString, fault);
        TestHome home;
        CreateFiles(BuiltinKey());
        if (fault == u"closed")
            App().DBScheduler.Close();
        else
            App().DatabaseKey = QByteArrayLiteral("not the key");
        bool backupCalled = false;
        const PasswordChangeProgress result =
            RunChange(PasswordChangeTask::IndividualPassword, "abc", [&] {
                backupCalled = true;
                return false;
            });
        QVERIFY(!result.succeeded);
        QVERIFY(!backupCalled);
        QCOMPARE(CountOpening(BuiltinKey()), 7);
    }

    void missingSecurityFileStillAsksForPassword() {
        TestHome home;
        CreateFiles(QByteArrayLiteral("secret"));
        for (Database* db : App().AllDatabases()) db->Close();
        QVERIFY(QFile::remove(DataFile(QStringLiteral("Security.db"))));
        DatabaseKeyCheck::Decision decision = DatabaseKeyCheck::DecideStartupKey();
        QVERIFY(decision.needsPassword);
        QCOMPARE(decision.probeFile, DataFile(QStringLiteral("MailingLanguages.db")));

        // Without any file nothing is asked.
        for (const QString& name : DatabaseKeyCheck::DataFileNames()) QFile::remove(DataFile(name));
        QVERIFY(!DatabaseKeyCheck::DecideStartupKey().needsPassword);
    }

    void quitIsHeldBackWhileTheChangeRuns() {
        TestHome home;
        CreateFiles(BuiltinKey());
        PasswordChangeProgress communication;
        communication.task = PasswordChangeTask::IndividualPassword;
        communication.newKey = "pass word";
        PasswordChangeWorker worker(&communication);
        CooperativeThread thread;
        thread.SetStep([&] { return worker.Step(); });
        thread.Run();
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            QVERIFY(PasswordChangeRunning());
            QCoreApplication::quit();
        });
        QTimer hang;  // a change that never ends fails the test instead of hanging it
        hang.setSingleShot(true);
        connect(&hang, &QTimer::timeout, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
        hang.start(TestBudget(20000));
        const int status = QCoreApplication::exec();
        hang.stop();
        QCOMPARE(status, 0);
        QCOMPARE(communication.status, EngineStatus::PasswordChangeEnded);
        QVERIFY(!PasswordChangeRunning());
        QCOMPARE(CountOpening(QByteArrayLiteral("pass word")), 7);
    }
};

QTEST_GUILESS_MAIN(PasswordReencryptionTest)
#include "password_reencryption_test.moc"
