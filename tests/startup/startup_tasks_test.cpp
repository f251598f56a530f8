// The start-up's choice of the database key and the opening of the seven files, on
// real encrypted files.
#include "settings/AppState.h"
#include "startup/FirstStartFiles.h"
#include "startup/StartupTasks.h"
#include "database/DerivedKeys.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

// Runs the start-up sequence on encrypted files in a throwaway home: choose the key, make the
// files that are missing, open the connections. A test lays out files under the built-in key or
// kPassword, removes or damages some, and hands ChooseDatabaseKey a callback in place of the
// sign-in window; an empty answer counts as giving up. The steps depend on their order, since
// making and opening files rely on the key chosen before. They pass state through the App()
// object, so init() and cleanup() close its connections around each test and init() empties
// DataExchange.
class StartupTasksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void builtinKeyNeedsNoSignIn();
    void passwordFilesAskAndOpenWithIt();
    void abandonedSignInTouchesNothing();
    void lostSecurityFileStillAsks();
    void failedSecurityCreationStillSetsLevel();
    void damagedSecurityFileUnderPasswordAsksForADataFile();
    void olderProfilesFileGainsItsIndexesAndMarks();
    void firstStartFilesBuiltAside_data();
    void firstStartFilesBuiltAside();

private:
    void MakeAllFiles(const QByteArray& key);
    std::unique_ptr<TestHome> m_home;
};

namespace {
// Ten bytes with both kinds of quote, a semicolon, a space and one two-byte UTF-8 letter, so a key
// passed on without proper quoting or encoding would not open the files.
const QByteArray kPassword("p'a\"s;s \xC3\xBC");

// A file that cannot be opened also gives an empty array, so a caller must check for emptiness
// before taking two equal results as the same content.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

void StartupTasksTest::init() {
    m_home = std::make_unique<TestHome>();
    QVERIFY(MyLog::Rotate());
    // abandonedSignInTouchesNothing checks that SecurityLevel is absent, which a value left by an
    // earlier test would spoil.
    App().DataExchange = Dictionary();
    for (Database* db : App().AllDatabases()) db->Close();
    StartupTasks::PrepareWorkFolders();
}

void StartupTasksTest::cleanup() {
    // The connections belong to App() and outlive the test, so they are closed before the folder
    // holding their files goes away.
    for (Database* db : App().AllDatabases()) db->Close();
    m_home.reset();
}

void StartupTasksTest::MakeAllFiles(const QByteArray& key) {
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        QVERIFY(CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), key));
}

void StartupTasksTest::builtinKeyNeedsNoSignIn() {
    MakeAllFiles(BuiltinKey());
    bool asked = false;
    // The callback would answer with nothing, so a needless question shows twice: in the flag and
    // in a choice other than Standard.
    QCOMPARE(StartupTasks::ChooseDatabaseKey([&] { asked = true; return QByteArray(); }),
             StartupTasks::KeyChoice::Standard);
    QVERIFY(!asked);
    QCOMPARE(App().DataExchange.value("SecurityLevel").toString(), QString("Standard"));
    QVERIFY(StartupTasks::ConnectDatabases());
    for (Database* db : App().AllDatabases()) QVERIFY(db->IsOpen());
}

// A profiles file made before the address indexes and the table of the send's quality
// marks existed gets them at start-up, before its connections open.
void StartupTasksTest::olderProfilesFileGainsItsIndexesAndMarks() {
    MakeAllFiles(BuiltinKey());
    const QStringList indexes = {"ProfileAddressNoCase", "ProfileAddressNonAscii"};
    {
        // The inner block ends this connection before the start-up works on the same file.
        Database db;
        QVERIFY(db.Open(DatabaseSchema::FilePath("UserProfiles.db"), BuiltinKey()));
        for (const QString& index : indexes) QVERIFY(db.Exec("DROP INDEX " + index));
        QVERIFY(db.Exec("DROP TABLE SendQualityMarks"));
    }
    QCOMPARE(StartupTasks::ChooseDatabaseKey([] { return QByteArray(); }), StartupTasks::KeyChoice::Standard);
    StartupTasks::CompleteProfileIndexes();
    QVERIFY(StartupTasks::ConnectDatabases());
    QStringList present;
    // The sort is by byte value, where the C of NoCase comes before the n of NonAscii, so the rows
    // arrive in the order of the expected list. An extra index with this prefix would fail the
    // comparison too.
    for (const DatabaseRow& row : App().DBUserProfiles.Select(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'ProfileAddress%' ORDER BY name"))
        present << row.Text("name");
    QCOMPARE(present, indexes);
    QCOMPARE(App().DBUserProfiles.SelectValue("SELECT count(*) FROM sqlite_master WHERE name = 'SendQualityMarks'").toInt(), 1);
}

void StartupTasksTest::passwordFilesAskAndOpenWithIt() {
    MakeAllFiles(kPassword);
    // A missing data file is made with the password, not with the built-in key.
    QVERIFY(QFile::remove(DatabaseSchema::FilePath("Scheduler.db")));
    int asked = 0;
    QCOMPARE(StartupTasks::ChooseDatabaseKey([&] {
                 ++asked;
                 // The sign-in window tries the password on the file it was given.
                 Database probe;
                 // DBSecurity already names the file to try while its connection is still closed;
                 // the key choice must set that path before it asks.
                 return probe.Open(App().DBSecurity.DatabaseFile(), kPassword) ? kPassword : QByteArray();
             }),
             StartupTasks::KeyChoice::Individual);
    QCOMPARE(asked, 1);
    QCOMPARE(App().DataExchange.value("SecurityLevel").toString(), QString("Individual"));
    StartupTasks::CreateMissingDatabases();
    QVERIFY(StartupTasks::ConnectDatabases());
    for (Database* db : App().AllDatabases()) QVERIFY(db->IsOpen());
    QVERIFY(Database().Open(DatabaseSchema::FilePath("Scheduler.db"), kPassword));
    // Opening with the password is half the proof; the built-in key must also be refused, or the
    // new file would not be protected like the others.
    QVERIFY(!Database().Open(DatabaseSchema::FilePath("Scheduler.db"), BuiltinKey()));
    QCOMPARE(App().DataExchange.value("SecurityLevel").toString(), QString("Individual"));
}

void StartupTasksTest::abandonedSignInTouchesNothing() {
    MakeAllFiles(kPassword);
    // With one file gone, any creation during the abandoned start would show as this file coming
    // back.
    QVERIFY(QFile::remove(DatabaseSchema::FilePath("MailArchive.db")));
    QCOMPARE(StartupTasks::ChooseDatabaseKey([] { return QByteArray(); }), StartupTasks::KeyChoice::Abandoned);
    QCOMPARE(App().DataExchange.value("ForcedQuit"), QVariant(true));
    QVERIFY(!App().DataExchange.contains("SecurityLevel"));
    QVERIFY(!QFile::exists(DatabaseSchema::FilePath("MailArchive.db")));
    for (Database* db : App().AllDatabases()) QVERIFY(!db->IsOpen());
}

void StartupTasksTest::lostSecurityFileStillAsks() {
    MakeAllFiles(kPassword);
    QVERIFY(QFile::remove(DatabaseSchema::FilePath("Security.db")));
    QString triedOn;
    QCOMPARE(StartupTasks::ChooseDatabaseKey([&] {
                 triedOn = App().DBSecurity.DatabaseFile();
                 // The password is returned untried, so the checks below look at which file was
                 // offered: one that exists and is not the lost Security.db.
                 return kPassword;
             }),
             StartupTasks::KeyChoice::Individual);
    QVERIFY(QFile::exists(triedOn));
    QVERIFY(!triedOn.endsWith("Security.db"));
    StartupTasks::CreateMissingDatabases();
    QVERIFY(StartupTasks::ConnectDatabases());
    QVERIFY(Database().Open(DatabaseSchema::FilePath("Security.db"), kPassword));
}

void StartupTasksTest::failedSecurityCreationStillSetsLevel() {
    // First start, and Security.db cannot be made (its work file is blocked by a folder):
    // the start-up still knows its security level.
    QVERIFY(QDir().mkpath(DatabaseSchema::FilePath("Security.db") + ".creating"));
    QCOMPARE(StartupTasks::ChooseDatabaseKey([] { return QByteArray(); }), StartupTasks::KeyChoice::Standard);
    StartupTasks::CreateMissingDatabases();
    QVERIFY(!QFile::exists(DatabaseSchema::FilePath("Security.db")));
    // There is no Security.db to read a level from, so the value must come from the key choice
    // itself.
    QCOMPARE(App().DataExchange.value("SecurityLevel").toString(), QString("Standard"));
}

void StartupTasksTest::damagedSecurityFileUnderPasswordAsksForADataFile() {
    MakeAllFiles(kPassword);
    {
        QFile security(DatabaseSchema::FilePath("Security.db"));
        QVERIFY(security.resize(0));
    }
    QString triedOn;
    QCOMPARE(StartupTasks::ChooseDatabaseKey([&] {
                 triedOn = App().DBSecurity.DatabaseFile();
                 return Database().Open(triedOn, kPassword) ? kPassword : QByteArray();
             }),
             StartupTasks::KeyChoice::Individual);
    // The password is tried on a file it can open, never on the emptied Security.db.
    QVERIFY(!triedOn.endsWith("Security.db"));
    QVERIFY(ReadTextFile(Paths::System() + "/AppLog.dat")
                .contains(" | Error | App.StartupTasks: Database Security.db cannot be used: the file is empty (0 bytes).\n"));
    StartupTasks::CreateMissingDatabases();
    // The emptied file still exists, so it does not count as missing and is not remade. It stays
    // at 0 bytes, and its failure keeps the six intact files closed as well.
    QVERIFY(!StartupTasks::ConnectDatabases());
    QCOMPARE(QFileInfo(DatabaseSchema::FilePath("Security.db")).size(), 0);
    for (Database* db : App().AllDatabases()) QVERIFY(!db->IsOpen());
}

void StartupTasksTest::firstStartFilesBuiltAside_data() {
    QTest::addColumn<QString>("between");
    QTest::newRow("taken as built") << "";
    QTest::newRow("a password chosen") << "password";
    QTest::newRow("a file put back meanwhile") << "put back";
}

// The data files of a first start, built aside, are put in place by the start's own
// making of them: with the salts chosen for them, or, under another key than the one
// chosen, made anew under that key; a file that is there after all keeps its bytes. No
// file under construction is left behind.
void StartupTasksTest::firstStartFilesBuiltAside() {
    QFETCH(QString, between);
    FirstStartFiles::BuildAside();
    QHash<QString, QByteArray> chosen;
    // Asked for by the final path, after the building aside, to compare later with the salt each
    // finished file carries.
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        chosen.insert(file.fileName, DerivedKeys::NewFileSalt(DatabaseSchema::FilePath(file.fileName)));
    const QString putBack = DatabaseSchema::FilePath("MailArchive.db");
    QByteArray putBackBytes;
    QCOMPARE(StartupTasks::ChooseDatabaseKey([] { return QByteArray(); }), StartupTasks::KeyChoice::Standard);
    // The key changes after the choice, so the files built aside are under a key no longer in
    // force.
    if (between == "password") App().DatabaseKey = kPassword;
    if (between == "put back") {
        // Made elsewhere and moved in, as a recovery puts a file back.
        QVERIFY(CreateDatabase("MailArchive.db", putBack + ".elsewhere", BuiltinKey()));
        // QFile::rename refuses an existing target, so success also shows that building aside put
        // nothing at the final path.
        QVERIFY(QFile::rename(putBack + ".elsewhere", putBack));
        putBackBytes = Bytes(putBack);
        QVERIFY(!putBackBytes.isEmpty());
    }
    StartupTasks::CreateMissingDatabases();
    const QByteArray key = between == "password" ? kPassword : BuiltinKey();
    const QString log = ReadTextFile(Paths::System() + "/AppLog.dat");
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        QVERIFY2(Database().Open(path, key), qPrintable(file.fileName));
        QVERIFY2(!QFile::exists(path + ".creating"), qPrintable(file.fileName));
        QCOMPARE(log.count(file.fileName + " successfully created."), 1);
        // An equal salt shows the prepared file was taken, a different one that it was made anew.
        // The put back row is judged by its bytes instead.
        if (between.isEmpty()) QCOMPARE(DerivedKeys::FileSalt(path), chosen.value(file.fileName));
        else if (between == "password") QVERIFY(DerivedKeys::FileSalt(path) != chosen.value(file.fileName));
    }
    if (between == "password") QVERIFY(!Database().Open(DatabaseSchema::FilePath("Scheduler.db"), BuiltinKey()));
    if (between == "put back") QCOMPARE(Bytes(putBack), putBackBytes);
    // init() does not reset the key, so the password row's change is undone here.
    App().DatabaseKey = BuiltinKey();
}

// No GUI application is needed, as callbacks stand in for the sign-in window.
QTEST_GUILESS_MAIN(StartupTasksTest)
#include "startup_tasks_test.moc"
