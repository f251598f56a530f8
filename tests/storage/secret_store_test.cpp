// Where the mail passwords are kept: real settings and data files in a temporary home.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "platform/BuiltinKey.h"
#include "platform/CooperativeThread.h"
#include "database/Database.h"
#include "platform/EngineStatus.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/Reencryption.h"
#include "storage/SecretStore.h"
#include "support/PowerCut.h"
#include "support/SyncWatch.h"
#include "support/TestHome.h"
#include "StoredSecrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

#include <atomic>

namespace {
const QString kPop = QStringLiteral("pop-\u00fc-4711");
const QString kSmtp = QStringLiteral("smtp-'quoted\"-0815");
const QByteArray kPassword = QByteArrayLiteral("system password \xc3\xa4");

// A whole installation: settings with both mail passwords, the seven data files under
// key, the connections open, the level set.
void Install(const QByteArray& key, const QString& level) {
    QVERIFY(MyLog::Rotate());
    QDir().mkpath(Paths::Backups());
    App().ConfigDetails = BuildConfiguration("none");
    App().ConfigDetails.insert(QStringLiteral("POPPassword"), kPop);
    App().ConfigDetails.insert(QStringLiteral("SMTPPassword"), kSmtp);
    App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
    QVERIFY(MyIdentity::DatabaseCreate());
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        QVERIFY(CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), key));
        QVERIFY(DatabaseSchema::Connection(file).Open(DatabaseSchema::FilePath(file.fileName), key));
    }
    App().DatabaseKey = key;
    App().DataExchange.insert(QStringLiteral("SecurityLevel"), level);
}

void ForgetSecretsInMemory() {
    App().ConfigDetails.insert(QStringLiteral("POPPassword"), QString());
    App().ConfigDetails.insert(QStringLiteral("SMTPPassword"), QString());
}

// The settings file and Security.db alone, the outgoing server "smtp1.example.org" with its
// password "secret-one" stored, at the level given (Security.db under key).
void InstallServer(const QByteArray& key, const QString& level) {
    QVERIFY(MyLog::Rotate());
    App().ConfigDetails = BuildConfiguration("none");
    App().ConfigDetails.insert(QStringLiteral("SMTPServerAddress"), QStringLiteral("smtp1.example.org"));
    App().ConfigDetails.insert(QStringLiteral("SMTPPassword"), QStringLiteral("secret-one"));
    App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
    QVERIFY(MyIdentity::DatabaseCreate());
    const QString security = DatabaseSchema::FilePath(QStringLiteral("Security.db"));
    QDir().mkpath(QFileInfo(security).path());
    QVERIFY(CreateDatabase(QStringLiteral("Security.db"), security, key));
    QVERIFY(App().DBSecurity.Open(security, key));
    App().DatabaseKey = key;
    App().DataExchange.insert(QStringLiteral("SecurityLevel"), level);
    QVERIFY(MyIdentity::ConfigSave(true));
}

// One save aside of the outgoing server "smtp2.example.org" and its password "secret-two";
// whether it told that the settings were saved.
bool SaveSecondServer() {
    App().ConfigDetails.insert(QStringLiteral("SMTPServerAddress"), QStringLiteral("smtp2.example.org"));
    App().ConfigDetails.insert(QStringLiteral("SMTPPassword"), QStringLiteral("secret-two"));
    bool told = false;
    bool saved = false;
    QObject context;
    if (!MyIdentity::ConfigSaveAside(false, &context, [&](bool stored) {
            told = true;
            saved = stored;
        }))
        return false;
    static_cast<void>(QTest::qWaitFor([&] { return told; }, TestBudget(10000)));
    return told && saved;
}

// The outgoing server and its password as the files hold them ("server|password").
QString StoredServer(const QByteArray& key) {
    const Dictionary settings = StoredSettings();
    QString password = settings.value("SMTPPassword").toString();
    if (password.isEmpty()) password = SecretRows(key).value("Secret.SMTPPassword").toString();
    return settings.value("SMTPServerAddress").toString() + u'|' + password;
}

bool RunChange(PasswordChangeTask task, const QByteArray& key) {
    PasswordChangeProgress communication;
    communication.task = task;
    communication.newKey = key;
    communication.status = EngineStatus::ChangingPassword;
    PasswordChangeWorker worker(&communication);
    CooperativeThread thread;
    thread.SetStep([&] { return worker.Step(); });
    thread.Run();
    // A run that never ends gives no success, which the callers check.
    static_cast<void>(QTest::qWaitFor([&] { return !thread.IsRunning(); }, TestBudget(30000)));
    thread.Kill();
    return communication.status == EngineStatus::PasswordChangeEnded && communication.succeeded;
}
}  // namespace

class SecretStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Before the connections open: the one counts the syncs, the other plants faults.
        SyncWatch::Install();
        PowerCut::Install();
    }
    void cleanup() {
        for (Database* db : App().AllDatabases()) db->Close();
        App().DataExchange.clear();
        App().DatabaseKey.clear();
    }

    void individualLevelKeepsSecretsUnderTheDataKey() {
        TestHome home;
        Install(kPassword, QStringLiteral("Individual"));
        QVERIFY(MyIdentity::ConfigSave(false));
        const Dictionary stored = StoredSettings();
        QCOMPARE(stored.value("POPPassword").toString(), QString());
        QCOMPARE(stored.value("SMTPPassword").toString(), QString());
        QVERIFY(stored.contains("MailSenderName"));  // the other settings are there as ever
        const Dictionary secrets = SecretRows(kPassword);
        QCOMPARE(secrets.value("Secret.POPPassword").toString(), kPop);
        QCOMPARE(secrets.value("Secret.SMTPPassword").toString(), kSmtp);
        QVERIFY(SecretRows(BuiltinKey()).isEmpty());  // the built-in key does not reach them
        // Nothing of either password is left anywhere in the settings file.
        QFile raw(MyIdentity::SettingsFile());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("4711"));

        // Loaded after the sign-in, with the stored settings.
        ForgetSecretsInMemory();
        QVERIFY(MyIdentity::ConfigLoad());
        QCOMPARE(App().ConfigDetails.value("POPPassword").toString(), kPop);
        QCOMPARE(App().ConfigDetails.value("SMTPPassword").toString(), kSmtp);

        // A password emptied by the user is emptied in the data file too.
        App().ConfigDetails.insert("SMTPPassword", QString());
        QVERIFY(MyIdentity::ConfigSave(true));
        QVERIFY(!SecretRows(kPassword).contains("Secret.SMTPPassword"));
        QCOMPARE(SecretRows(kPassword).value("Secret.POPPassword").toString(), kPop);
    }

    void standardLevelChangesNothing() {
        TestHome home;
        Install(BuiltinKey(), QStringLiteral("Standard"));
        QVERIFY(MyIdentity::ConfigSave(false));
        QCOMPARE(StoredSettings().value("POPPassword").toString(), kPop);
        QCOMPARE(StoredSettings().value("SMTPPassword").toString(), kSmtp);
        QVERIFY(SecretRows(BuiltinKey()).isEmpty());
        ForgetSecretsInMemory();
        QVERIFY(MyIdentity::ConfigLoad());
        QCOMPARE(App().ConfigDetails.value("POPPassword").toString(), kPop);
    }

    // Each way the secrets move with the change, every write of them on a worker: this
    // thread syncs no file.
    void passwordChangeMovesSecretsBothWays() {
        TestHome home;
        Install(BuiltinKey(), QStringLiteral("Standard"));
        QVERIFY(MyIdentity::ConfigSave(true));

        SyncWatch::Reset();
        QVERIFY(RunChange(PasswordChangeTask::IndividualPassword, kPassword));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QCOMPARE(StoredSettings().value("POPPassword").toString(), QString());
        QCOMPARE(StoredSettings().value("SMTPPassword").toString(), QString());
        QCOMPARE(SecretRows(kPassword).value("Secret.POPPassword").toString(), kPop);
        QCOMPARE(SecretRows(kPassword).value("Secret.SMTPPassword").toString(), kSmtp);

        SyncWatch::Reset();
        QVERIFY(RunChange(PasswordChangeTask::FactoryDefault, BuiltinKey()));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QCOMPARE(StoredSettings().value("POPPassword").toString(), kPop);
        QCOMPARE(StoredSettings().value("SMTPPassword").toString(), kSmtp);
        QVERIFY(SecretRows(BuiltinKey()).isEmpty());
        QCOMPARE(App().ConfigDetails.value("SMTPPassword").toString(), kSmtp);
    }

    // A change moves what is stored, also a secret that memory lacks (settings never
    // loaded into it): none is emptied on the way, in either direction.
    void passwordChangeMovesWhatIsStored() {
        TestHome home;
        Install(BuiltinKey(), QStringLiteral("Standard"));
        QVERIFY(MyIdentity::ConfigSave(true));
        const QString token = App().ConfigDetails.value("CommandTokenSecret").toString();
        QCOMPARE(token.size(), 64);
        const auto forget = [] {
            ForgetSecretsInMemory();
            App().ConfigDetails.insert(QStringLiteral("CommandTokenSecret"), QString());
        };
        forget();
        QVERIFY(RunChange(PasswordChangeTask::IndividualPassword, kPassword));
        QCOMPARE(SecretRows(kPassword).value("Secret.CommandTokenSecret").toString(), token);
        QCOMPARE(SecretRows(kPassword).value("Secret.SMTPPassword").toString(), kSmtp);
        QCOMPARE(StoredSettings().value("CommandTokenSecret").toString(), QString());
        forget();
        QVERIFY(RunChange(PasswordChangeTask::FactoryDefault, BuiltinKey()));
        QCOMPARE(StoredSettings().value("CommandTokenSecret").toString(), token);
        QCOMPARE(StoredSettings().value("POPPassword").toString(), kPop);
        QVERIFY(SecretRows(BuiltinKey()).isEmpty());
        QCOMPARE(App().ConfigDetails.value("CommandTokenSecret").toString(), token);
    }

    // Secrets found where the level does not keep them move at the next load: a settings
    // file from before the password, or a change back to the built-in key cut off
    // before its secrets moved.
    void misplacedSecretsMoveWhenLoaded_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("password set, secrets still in the settings") << "Individual";
        QTest::newRow("built-in key, secrets still in the data file") << "Standard";
    }
    void misplacedSecretsMoveWhenLoaded() {
        QFETCH(QString, level);
        TestHome home;
        const bool individual = level == u"Individual";
        const QByteArray key = individual ? kPassword : BuiltinKey();
        Install(key, QStringLiteral("Standard"));
        QVERIFY(MyIdentity::ConfigSave(true));  // secrets in the settings file
        if (!individual) {
            // Left in the data file, emptied in the settings, as a cut-off change leaves them.
            QVERIFY(SecretStore::WriteToDataFile(App().ConfigDetails));
            App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
            QVERIFY(MyIdentity::ConfigSave(true));
            QCOMPARE(StoredSettings().value("POPPassword").toString(), QString());
        }
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), level);

        ForgetSecretsInMemory();
        QVERIFY(MyIdentity::ConfigLoad());
        QCOMPARE(App().ConfigDetails.value("POPPassword").toString(), kPop);
        QCOMPARE(App().ConfigDetails.value("SMTPPassword").toString(), kSmtp);
        QCOMPARE(StoredSettings().value("POPPassword").toString(), individual ? QString() : kPop);
        QCOMPARE(SecretRows(key).value("Secret.POPPassword").toString(), individual ? kPop : QString());
    }

    // Under a system password a save aside stores the secrets and then the settings file
    // without them, every commit waiting for the disk on a worker: this thread syncs no file.
    void saveAsideUnderAPasswordWaitsOnWorkers() {
        TestHome home;
        Install(kPassword, QStringLiteral("Individual"));
        App().ConfigDetails.insert("POPPassword", "aside-pop");
        App().ConfigDetails.insert("MailSenderName", "aside");
        bool told = false;
        bool saved = false;
        QObject context;
        SyncWatch::Reset();
        QVERIFY(MyIdentity::ConfigSaveAside(true, &context, [&](bool stored) {
            told = true;
            saved = stored;
        }));
        QVERIFY(QTest::qWaitFor([&] { return told; }, TestBudget(10000)));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QVERIFY(saved);
        QCOMPARE(StoredSettings().value("MailSenderName").toString(), QString("aside"));
        QCOMPARE(StoredSettings().value("POPPassword").toString(), QString());
        QCOMPARE(SecretRows(kPassword).value("Secret.POPPassword").toString(), QString("aside-pop"));
    }

    // Two saves aside in a row, as the update search's stamp and then that of the search its
    // window runs: the second is begun while the first still waits for the disk, without
    // this thread waiting for it, and is written after it. The files end with the settings
    // taken last, the secrets among them, and the two are told in the order begun.
    void saveAsideBehindAnotherDoesNotWaitForIt_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("secrets in the settings file") << QStringLiteral("Standard");
        QTest::newRow("secrets under the data key") << QStringLiteral("Individual");
    }
    void saveAsideBehindAnotherDoesNotWaitForIt() {
        QFETCH(QString, level);
        const QByteArray key = level == u"Individual" ? kPassword : BuiltinKey();
        TestHome home;
        Install(key, level);
        QVERIFY(MyIdentity::ConfigSave(true));
        // The first save's first sync of a data file stands until the test lets it go (or,
        // had this thread waited for it, until its budget ran out).
        std::atomic<bool> reached{false};
        std::atomic<bool> goneOn{false};
        QSemaphore held;
        SyncWatch::SetOffThreadDataSyncHook([&] {
            if (reached.exchange(true)) return;
            (void)held.tryAcquire(1, TestBudget(5000));
            goneOn = true;
        });
        QStringList told;
        QObject context;
        const auto save = [&](const QString& value) {
            App().ConfigDetails.insert("MailSenderName", value);
            App().ConfigDetails.insert("POPPassword", value + "-pop");
            return MyIdentity::ConfigSaveAside(true, &context, [&told, value](bool saved) {
                told << value + (saved ? " saved" : " not saved");
            });
        };
        const bool firstBegun = save("first");
        const bool firstHeld = QTest::qWaitFor([&] { return reached.load(); }, TestBudget(10000));
        const bool secondBegun = save("second");
        const bool besideTheSync = !goneOn.load();
        held.release();
        const auto unhook = qScopeGuard([] {
            MyIdentity::WaitForSaveAside();  // no worker calls the hook after this
            SyncWatch::SetOffThreadDataSyncHook({});
        });
        QVERIFY(firstBegun);
        QVERIFY(firstHeld);
        QVERIFY(secondBegun);
        QVERIFY2(besideTheSync, "the second save waited on this thread for the first one's sync");
        QVERIFY(QTest::qWaitFor([&] { return told.size() == 2; }, TestBudget(10000)));
        QCOMPARE(told, QStringList({"first saved", "second saved"}));
        QVERIFY(!MyIdentity::SaveAsideUnderWay());
        QCOMPARE(StoredSettings().value("MailSenderName").toString(), QString("second"));
        const QString storedPop = level == u"Individual" ? SecretRows(key).value("Secret.POPPassword").toString()
                                                          : StoredSettings().value("POPPassword").toString();
        QCOMPARE(storedPop, QString("second-pop"));
        // The next start reads the same.
        App().ConfigDetails = BuildConfiguration("none");
        QVERIFY(MyIdentity::ConfigLoad());
        QCOMPARE(App().ConfigDetails.value("MailSenderName").toString(), QString("second"));
        QCOMPARE(App().ConfigDetails.value("POPPassword").toString(), QString("second-pop"));
    }

    // One Save changes the outgoing server and its password together. A write or a sync of
    // either file that fails at any point of it leaves both files with the new values and the
    // save told as saved, or both with the old ones and the failure told, also as the next
    // start reads them. A failure of the compaction after the save is told as the
    // compaction's, beside the save's line of success.
    void failedSaveStoresBothOrNeither_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("nth");
        const QStringList files{"AppSettings.db", "AppSettings.db-journal", "Security.db", "Security.db-journal"};
        for (const QString level : {"Individual", "Standard"}) {
            const QByteArray key = level == u"Individual" ? kPassword : BuiltinKey();
            for (const QString& file : files) {
                // The fault points of one save: its writes and syncs of the file, counted
                // on a save that meets none.
                int writes = 0;
                int syncs = 0;
                {
                    TestHome home;
                    InstallServer(key, level);
                    PowerCut::FailWrite(file, 0);
                    PowerCut::FailSync(file, 0);
                    QVERIFY(SaveSecondServer());
                    writes = PowerCut::WritesCounted();
                    syncs = PowerCut::SyncsCounted();
                    PowerCut::FailWrite(QString(), 0);
                    PowerCut::FailSync(QString(), 0);
                    App().DBSecurity.Close();
                }
                if (level == u"Individual" || file.startsWith(u"AppSettings")) QVERIFY(writes > 0 && syncs > 0);
                for (int nth = 1; nth <= writes; ++nth)
                    QTest::addRow("%s, write %d of %d into %s", qPrintable(level), nth, writes, qPrintable(file))
                        << level << file << false << nth;
                for (int nth = 1; nth <= syncs; ++nth)
                    QTest::addRow("%s, sync %d of %d of %s", qPrintable(level), nth, syncs, qPrintable(file))
                        << level << file << true << nth;
            }
        }
    }
    void failedSaveStoresBothOrNeither() {
        QFETCH(QString, level);
        QFETCH(QString, file);
        QFETCH(bool, sync);
        QFETCH(int, nth);
        TestHome home;
        const QByteArray key = level == u"Individual" ? kPassword : BuiltinKey();
        InstallServer(key, level);
        QStringList shown;
        MyLog::SetShowHandler([&](const QString& message) { shown << message; });
        const qsizetype logFrom = ReadTextFile(MyLog::LogFilePath(0)).size();
        sync ? PowerCut::FailSync(file, nth) : PowerCut::FailWrite(file, nth);
        const bool saved = SaveSecondServer();
        const bool faulted = sync ? PowerCut::SyncFailed() : PowerCut::WriteFailed();
        PowerCut::FailWrite(QString(), 0);
        PowerCut::FailSync(QString(), 0);
        MyLog::SetShowHandler({});
        const QString log = ReadTextFile(MyLog::LogFilePath(0)).mid(logFrom);
        QVERIFY(faulted);
        qInfo("%s", saved ? "stored; the fault met the compaction" : "not stored; the fault met the save's transaction");
        const QString before = QStringLiteral("smtp1.example.org|secret-one");
        const QString after = QStringLiteral("smtp2.example.org|secret-two");
        const QString stored = StoredServer(key);
        QCOMPARE(stored, saved ? after : before);
        if (saved) {
            // Stored, and told so: the fault met the compaction after the commit.
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
            QVERIFY2(log.contains(QStringLiteral("Info | Software configuration saved successfully (")), qPrintable(log));
            QVERIFY2(log.contains(QStringLiteral("Warning | MyIdentity.ConfigSave: the settings are saved; compacting "
                                                 "the settings file afterwards failed: DB engine error... ")),
                     qPrintable(log));
            QVERIFY2(!log.contains(QStringLiteral("| Error |")), qPrintable(log));
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(!log.contains(QStringLiteral("saved successfully")), qPrintable(log));
        }
        // The next start reads the same from both files.
        App().DBSecurity.Close();
        QVERIFY(App().DBSecurity.Open(DatabaseSchema::FilePath(QStringLiteral("Security.db")), key));
        App().ConfigDetails = BuildConfiguration("none");
        QVERIFY(MyIdentity::ConfigLoad());
        QCOMPARE(App().ConfigDetails.value("SMTPServerAddress").toString() + u'|' +
                     App().ConfigDetails.value("SMTPPassword").toString(),
                 stored);
        QCOMPARE(StoredServer(key), stored);
    }

    // A password change begins only once a settings save aside is through with Security.db
    // (its own connection writes there): the files go under the new key with what was saved.
    void passwordChangeWaitsForASaveAside() {
        TestHome home;
        Install(kPassword, QStringLiteral("Individual"));
        QVERIFY(MyIdentity::ConfigSave(true));
        App().ConfigDetails.insert("POPPassword", "saved-before-the-change");
        std::atomic<bool> reached{false};
        QSemaphore held;
        SyncWatch::SetOffThreadDataSyncHook([&] {
            if (!reached.exchange(true)) (void)held.tryAcquire(1, TestBudget(10000));
        });
        bool told = false;
        bool saved = false;
        QObject context;
        QVERIFY(MyIdentity::ConfigSaveAside(true, &context, [&](bool stored) {
            told = true;
            saved = stored;
        }));
        const bool heldAside = QTest::qWaitFor([&] { return reached.load(); }, TestBudget(10000));
        PasswordChangeProgress communication;
        communication.task = PasswordChangeTask::FactoryDefault;
        communication.newKey = BuiltinKey();
        PasswordChangeWorker worker(&communication);
        const bool goesOn = worker.Step();
        const bool begunBeside = communication.progress.has_value();
        held.release();
        SyncWatch::SetOffThreadDataSyncHook({});
        QVERIFY(heldAside);
        QVERIFY(goesOn);
        QVERIFY(!begunBeside);
        QVERIFY(QTest::qWaitFor([&] { return told; }, TestBudget(10000)));
        QVERIFY(saved);
        CooperativeThread thread;
        thread.SetStep([&] { return worker.Step(); });
        thread.Run();
        QVERIFY(QTest::qWaitFor([&] { return !thread.IsRunning(); }, TestBudget(30000)));
        QVERIFY(communication.succeeded);
        QCOMPARE(StoredSettings().value("POPPassword").toString(), QString("saved-before-the-change"));
        QVERIFY(SecretRows(BuiltinKey()).isEmpty());
    }

    void saveWithoutTheDataFileLosesNothing() {
        TestHome home;
        Install(kPassword, QStringLiteral("Individual"));
        QVERIFY(MyIdentity::ConfigSave(true));
        App().DBSecurity.Close();
        App().ConfigDetails.insert("MailSenderName", "changed");
        App().ConfigDetails.insert("POPPassword", "new-pop");
        QStringList shown;
        MyLog::SetShowHandler([&](const QString& message) { shown << message; });
        QVERIFY(!MyIdentity::ConfigSave(true));
        MyLog::SetShowHandler({});
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first().contains("new-pop"));
        // The settings file is as it was, and no password went into it.
        QCOMPARE(StoredSettings().value("MailSenderName").toString(), QString());
        QCOMPARE(StoredSettings().value("POPPassword").toString(), QString());
        QCOMPARE(SecretRows(kPassword).value("Secret.POPPassword").toString(), kPop);
    }
};

QTEST_GUILESS_MAIN(SecretStoreTest)
#include "secret_store_test.moc"
