/*
 * Drives the settings store through creating, loading, saving and resetting an encrypted SQLite
 * file, and compares what ends up in memory, in the file, in the log and in the messages shown.
 * Memory is App().ConfigDetails, shared by all cases and therefore set afresh before each one. The
 * file is read back through a separate Database connection, so a check on stored rows does not
 * rely on the code under test. Each case makes its TestHome and rotates the log before it touches
 * the store. Failures are forced inside the engine by a trigger, a foreign key or a missing file.
 */
#include "settings/DefaultConfiguration.h"
#include "platform/BuiltinKey.h"
#include "settings/Settings.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <sqlite3.h>

#include <QFile>
#include <QtTest>

namespace {
QString SettingsPath(const TestHome& home) { return home.File("System/AppSettings.db"); }

// Reads the whole log anew on each call. A case that cares about one operation keeps the text from
// before and looks only at what follows it.
QString Log(const TestHome& home) { return ReadTextFile(home.File("System/AppLog.dat")); }

// The rows of the settings file, read with the given key straight from the file.
Dictionary Rows(const QString& path, const QByteArray& key = BuiltinKey()) {
    Database db;
    // A file that does not open gives an empty result, the same as an empty table; the cases use
    // this to show that a key does not fit.
    if (!db.Open(path, key)) return {};
    Dictionary rows;
    // Values are kept as the variants the engine returns, so a case can tell empty text from NULL
    // by the type.
    for (const DatabaseRow& row : db.Select("SELECT Label, Value FROM Configuration"))
        rows.insert(row.Text("Label"), row.Value("Value"));
    return rows;
}

bool ExecOn(const QString& path, const QString& sql) {
    Database db;
    return db.Open(path, BuiltinKey()) && db.Exec(sql);
}

// Makes any insert of the given label fail inside the engine, as a full disk would.
bool BreakInsertsOf(const QString& path, const QString& label) {
    // The trigger is stored in the file itself, so it also acts on the connection that MyIdentity
    // opens later. ABORT undoes only the failing statement; earlier ones in the same transaction
    // stay until somebody rolls back, which is what the failure cases examine. The label goes into
    // the SQL text as it is, so it must not contain a quote.
    return ExecOn(path, QString("CREATE TRIGGER Fail BEFORE INSERT ON Configuration WHEN NEW.Label = '%1' "
                                "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;")
                            .arg(label));
}

// An unreadable file gives an empty array, in which no text is ever found. Callers therefore make
// sure first that the file was created.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so no case
// sees messages or settings of the one before.
class MyIdentityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void createWritesEncryptedFileWithEveryKey();
    void fileOpensOnlyWithTheBuiltInKey();
    void builtInKeyFollowsTheEnvironment();
    void createReplacesAnExistingFile();
    void roundTripOfEveryKindOfValue();
    void saveLogsRecordCountUnlessSilent();
    void loadMergesIntoMemory();
    void failedSaveKeepsPreviousSettings();
    void failedLoadAndReadReportTheEngineError_data();
    void failedLoadAndReadReportTheEngineError();
    void resetRestoresDefaultsAndLogsInOrder();
    void failedResetChangesNothing();
    void passwordsNeverReachTheLog();

private:
    // The messages handed to the show handler since init, in the order they came.
    QStringList m_shown;
};

void MyIdentityTest::init() {
    m_shown.clear();
    // The handler captures this object, which is why cleanup has to take it out again.
    MyLog::SetShowHandler([this](const QString& message) { m_shown << message; });
    // Assigns the whole dictionary, so keys that an earlier case added disappear as well.
    App().ConfigDetails = BuildConfiguration("english");
}

void MyIdentityTest::cleanup() { MyLog::SetShowHandler({}); }

void MyIdentityTest::createWritesEncryptedFileWithEveryKey() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(Log(home).contains(" | Info | AppSettings.db successfully created.\n"));
    const Dictionary rows = Rows(SettingsPath(home));
    // 70 rows, the number that the reset case expects in the log and in the file again.
    QCOMPARE(rows.size(), 52 + 16 + 2);  // defaults, identity and the command token secret
    QCOMPARE(rows.value("CommandTokenSecret").toString().size(), 64);
    QCOMPARE(rows.value("ID").toString(), QString("Ondrelo"));
    // Flags and numbers are all stored as text: "True", "False", "1800000000".
    QCOMPARE(rows.value("SelfServiceRunAtStartup").toString(), QString("True"));
    QCOMPARE(rows.value("UpdateAutoSearch").toString(), QString("False"));
    QCOMPARE(rows.value("SelfServiceInterval").toString(), QString("1800000000"));
    QCOMPARE(rows.value("POPConnectionMethod").toString(), QString("4"));
    // An empty value is stored as empty text, not left out or NULL.
    QVERIFY(rows.contains("MailOrganization"));
    // A missing key or a NULL would also turn into an empty string through toString, so the type
    // is compared instead.
    QCOMPARE(rows.value("MailOrganization").typeId(), int(QMetaType::QString));
    QVERIFY(!QFile::exists(SettingsPath(home) + ".new"));
    // The following load adds the identity entry.
    QVERIFY(!App().ConfigDetails.contains("ID"));
    QVERIFY(MyIdentity::ConfigLoad());
    QCOMPARE(App().ConfigDetails.value("ID").toString(), QString("Ondrelo"));
    QVERIFY(m_shown.isEmpty());
}

void MyIdentityTest::fileOpensOnlyWithTheBuiltInKey() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    // Plain SQLite without any key sees no database.
    sqlite3* plain = nullptr;
    // Opening succeeds even on an encrypted file, because SQLite reads nothing of it yet. Only the
    // query below touches the content and fails.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(SettingsPath(home)).constData(), &plain, SQLITE_OPEN_READONLY,
                             nullptr),
             SQLITE_OK);
    QVERIFY(sqlite3_exec(plain, "SELECT count(*) FROM Configuration;", nullptr, nullptr, nullptr) != SQLITE_OK);
    sqlite3_close(plain);
    // "Ondrelo" is stored as the value of ID, so it would be visible in the bytes if the pages
    // were not encrypted.
    QVERIFY(!FileBytes(SettingsPath(home)).contains("Ondrelo"));
    QVERIFY(!FileBytes(SettingsPath(home)).startsWith("SQLite format 3"));
    Database other;
    QVERIFY(!other.Open(SettingsPath(home), "another key of twenty"));
    // The right key still reads the rows, so the failures above come from the key and not from a
    // damaged file.
    QVERIFY(!Rows(SettingsPath(home)).isEmpty());
}

void MyIdentityTest::builtInKeyFollowsTheEnvironment() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    // Taken before the variable is set, since BuiltinKey follows the environment at the time of
    // the call.
    const QByteArray defaultKey = BuiltinKey();
    qputenv("ONDRELO_BUILTIN_KEY", "Zz9!overridden?key#1");
    const bool created = MyIdentity::DatabaseCreate();
    const bool loaded = MyIdentity::ConfigLoad();
    // Results are kept and the variable removed before the first check. A failed check leaves the
    // function, and the override would then stay in force for the cases that follow.
    qunsetenv("ONDRELO_BUILTIN_KEY");
    QVERIFY(created);
    QVERIFY(loaded);
    QCOMPARE(Rows(SettingsPath(home), "Zz9!overridden?key#1").value("ID").toString(), QString("Ondrelo"));
    // The file opens with the overriding key alone; the default one, passed explicitly, gives no
    // rows.
    QVERIFY(Rows(SettingsPath(home), defaultKey).isEmpty());
    QVERIFY(!Log(home).contains("Zz9!overridden?key#1"));
}

void MyIdentityTest::createReplacesAnExistingFile() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    // Plain text lies where the database belongs, so creating must replace the file and not try to
    // open it.
    QVERIFY(WriteTextFile(SettingsPath(home), "not a database at all"));
    QVERIFY(MyIdentity::DatabaseCreate());
    QCOMPARE(Rows(SettingsPath(home)).value("SMTPPort").toString(), QString("587"));
}

void MyIdentityTest::roundTripOfEveryKindOfValue() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    auto& config = App().ConfigDetails;
    config.insert("SelfServiceStatus", true);
    config.insert("MainWindowVisibility", false);
    config.insert("MailPriority", 2);
    // 3600000000 is above the largest signed 32-bit number, 2147483647, so a conversion to int on
    // the way would change it.
    config.insert("SelfServiceInterval", qint64(3600000000));
    config.insert("DeclinedMailDomains", "spam.example\tjunk.test");
    // Quotes, a semicolon, an SQL comment, a line break and characters outside ASCII: the value
    // comes back unchanged only if it is handled as data and never as part of a statement.
    config.insert("MailSenderName", QString("Jürgen \"J\" O'Brien; DROP TABLE Configuration; --\nzweite Zeile ✓"));
    // A null string here and an invalid variant in the next line; both come back as empty text.
    config.insert("MailOrganization", QString());
    config.insert("CustomMessageHeaders", QVariant());
    config.insert("LastDatabaseBackup", "2026-01-02 03:04:05");
    QVERIFY(MyIdentity::ConfigSave(true));

    // Loading merges into what is in memory, so without this a row missing from the file would go
    // unnoticed.
    App().ConfigDetails.clear();
    QVERIFY(MyIdentity::ConfigLoad());
    const Dictionary loaded = App().ConfigDetails;
    // After a load everything is text, whatever type was saved: true becomes "True" and 2 becomes
    // "2". Readers need ValueInteger and FlagOf to get the number or the flag back.
    QCOMPARE(loaded.value("SelfServiceStatus"), QVariant("True"));
    QCOMPARE(loaded.value("MainWindowVisibility"), QVariant("False"));
    QCOMPARE(loaded.value("MailPriority"), QVariant("2"));
    QCOMPARE(loaded.value("SelfServiceInterval"), QVariant("3600000000"));
    QCOMPARE(MyIdentity::ValueInteger(loaded.value("SelfServiceInterval")), qint64(3600000000));
    QVERIFY(Settings::FlagOf(loaded.value("SelfServiceStatus")));
    QVERIFY(!Settings::FlagOf(loaded.value("MainWindowVisibility")));
    QCOMPARE(loaded.value("DeclinedMailDomains").toString(), QString("spam.example\tjunk.test"));
    QCOMPARE(loaded.value("MailSenderName").toString(),
             QString("Jürgen \"J\" O'Brien; DROP TABLE Configuration; --\nzweite Zeile ✓"));
    QCOMPARE(loaded.value("MailOrganization"), QVariant(QString("")));
    QCOMPARE(loaded.value("CustomMessageHeaders"), QVariant(QString("")));
    QCOMPARE(loaded.value("LastDatabaseBackup").toString(), QString("2026-01-02 03:04:05"));
    // 71, one more than after creating: LastDatabaseBackup is the only key added above, the other
    // inserts overwrote existing ones.
    QCOMPARE(loaded.size(), 52 + 16 + 3);  // defaults, identity, the secret and the backup time
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        QCOMPARE(it.value().typeId(), int(QMetaType::QString));
}

void MyIdentityTest::saveLogsRecordCountUnlessSilent() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    // With true the save succeeds without its line in the log; with false, further down, the line
    // appears.
    QVERIFY(MyIdentity::ConfigSave(true));
    QVERIFY(!Log(home).contains("Software configuration saved successfully"));
    App().ConfigDetails.insert("AnExtraKey", "x");
    QVERIFY(MyIdentity::ConfigSave(false));
    // 70 entries and the extra key make 71, and memory, log line and file must agree on it.
    QCOMPARE(App().ConfigDetails.size(), 71);
    QVERIFY(Log(home).contains(" | Info | Software configuration saved successfully (71 records).\n"));
    QCOMPARE(Rows(SettingsPath(home)).size(), 71);
    QVERIFY(m_shown.isEmpty());
}

void MyIdentityTest::loadMergesIntoMemory() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    // The file is made to differ from memory in three ways: a row is missing, a row is unknown to
    // the program, and a value has changed.
    QVERIFY(ExecOn(SettingsPath(home), "DELETE FROM Configuration WHERE Label = 'MailPriority'"));
    QVERIFY(ExecOn(SettingsPath(home), "INSERT INTO Configuration VALUES ('FutureSetting', 'kept')"));
    QVERIFY(ExecOn(SettingsPath(home), "UPDATE Configuration SET Value = 'True' WHERE Label = 'SelfServiceStatus'"));
    App().ConfigDetails.insert("MailPriority", 0);  // being edited
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(Log(home).contains(" | Info | Software configuration loaded successfully.\n"));
    // Still the number 0 and not text: a key without a row in the file keeps its value in memory,
    // while the other two come from the file.
    QCOMPARE(App().ConfigDetails.value("MailPriority"), QVariant(0));
    QCOMPARE(App().ConfigDetails.value("FutureSetting"), QVariant("kept"));
    QCOMPARE(App().ConfigDetails.value("SelfServiceStatus"), QVariant("True"));
    // The unknown key is written back by the next save.
    QVERIFY(MyIdentity::ConfigSave(false));
    QCOMPARE(Rows(SettingsPath(home)).value("FutureSetting").toString(), QString("kept"));
    // The save also restores the deleted row, now with the value from memory.
    QCOMPARE(Rows(SettingsPath(home)).value("MailPriority").toString(), QString("0"));
}

void MyIdentityTest::failedSaveKeepsPreviousSettings() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert("SMTPServerAddress", "before.example");
    QVERIFY(MyIdentity::ConfigSave(false));
    // Both snapshots are taken after a good save and before the trigger is added, so any
    // difference later comes from the failed save.
    const Dictionary before = Rows(SettingsPath(home));
    const QString logBefore = Log(home);
    QVERIFY(BreakInsertsOf(SettingsPath(home), "SMTPServerAddress"));

    App().ConfigDetails.insert("SMTPServerAddress", "after.example");
    // A second change that the trigger does not catch. If the save kept part of its work, this
    // value would be in the file and the comparison with the earlier rows would fail.
    App().ConfigDetails.insert("AdminEMailAddress", "admin@after.example");
    QVERIFY(!MyIdentity::ConfigSave(false));
    QCOMPARE(Rows(SettingsPath(home)), before);
    const QString added = Log(home).mid(logBefore.size());
    // 1811 is SQLite's extended code for a constraint raised by a trigger: 19 + 7 * 256.
    QVERIFY2(added.contains(" | Error | MyIdentity.ConfigSave: DB engine error... 1811: forced failure\n"),
             qPrintable(added));
    QVERIFY(!added.contains("saved successfully"));
    QCOMPARE(m_shown, QStringList{"MyIdentity.ConfigSave: DB engine error... 1811: forced failure"});
}

void MyIdentityTest::failedLoadAndReadReportTheEngineError_data() {
    QTest::addColumn<QString>("content");  // what lies where the settings file should be
    QTest::addColumn<QString>("error");
    // The numbers are SQLite's result codes: 26 for a file that is not a readable database, 1 for
    // a general SQL error, 14 for a file that cannot be opened.
    QTest::newRow("foreign key") << "otherkey" << "26: file is encrypted or is not a database";
    QTest::newRow("no table") << "notable" << "1: no such table: Configuration";
    QTest::newRow("missing file") << "missing" << "14: unable to open database file";
}

void MyIdentityTest::failedLoadAndReadReportTheEngineError() {
    QFETCH(QString, content);
    QFETCH(QString, error);
    TestHome home;
    QVERIFY(MyLog::Rotate());
    // The row "missing" has no branch here, because creating nothing is its set-up.
    if (content == "otherkey") {
        Database db;
        QVERIFY(db.Open(SettingsPath(home), "another key of twenty", true));
        // The table is the right one, so only the key can be the cause of the failure.
        QVERIFY(db.Exec("CREATE TABLE Configuration (Label VARCHAR PRIMARY KEY, Value VARCHAR)"));
    } else if (content == "notable") {
        Database db;
        QVERIFY(db.Open(SettingsPath(home), BuiltinKey(), true));
        QVERIFY(db.Exec("CREATE TABLE Other (x)"));
    }
    const Dictionary before = App().ConfigDetails;
    QVERIFY(!MyIdentity::ConfigLoad());
    // A failed load leaves memory exactly as it was.
    QCOMPARE(App().ConfigDetails, before);
    QVERIFY(MyIdentity::ConfigRead().isEmpty());
    // One message for each call, in call order, with the name of the method that failed in front.
    QCOMPARE(m_shown, (QStringList{"MyIdentity.ConfigLoad: DB engine error... " + error,
                                   "MyIdentity.ConfigRead: DB engine error... " + error}));
    QVERIFY(Log(home).contains(" | Error | MyIdentity.ConfigLoad: DB engine error... " + error + "\n"));
    QVERIFY(!Log(home).contains("loaded successfully"));
}

void MyIdentityTest::resetRestoresDefaultsAndLogsInOrder() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert("CurrentSoftwareLocation", "/opt/ondrelo");
    App().ConfigDetails.insert("POPServerAddress", "pop.example");
    // A key that is not among the defaults. The reset has to remove it, not just put known values
    // back.
    App().ConfigDetails.insert("Leftover", "x");
    QVERIFY(MyIdentity::ConfigSave(true));
    const QString logBefore = Log(home);

    QVERIFY(MyIdentity::ConfigReset());
    const QString added = Log(home).mid(logBefore.size());
    // 71 entries were saved before; without the leftover key the reset writes 70.
    const int saved = added.indexOf(" | Info | Software configuration saved successfully (70 records).\n");
    const int reset = added.indexOf(" | Info | Software configuration has been set back to factory defaults.\n");
    // indexOf gives -1 for a missing line, so the two conditions prove that both lines exist and
    // that the save was logged first.
    QVERIFY2(saved >= 0 && reset > saved, qPrintable(added));
    QCOMPARE(App().ConfigDetails.value("CurrentSoftwareLocation"), QVariant(QString()));
    QCOMPARE(App().ConfigDetails.value("ID"), QVariant("Ondrelo"));
    QVERIFY(!App().ConfigDetails.contains("Leftover"));
    const Dictionary rows = Rows(SettingsPath(home));
    QCOMPARE(rows.size(), 70);  // the defaults, the identity and the kept secret
    QCOMPARE(rows.value("POPServerAddress").toString(), QString());
    QCOMPARE(rows.value("ID").toString(), QString("Ondrelo"));
}

void MyIdentityTest::failedResetChangesNothing() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert("POPServerAddress", "pop.example");
    QVERIFY(MyIdentity::ConfigSave(true));
    const Dictionary memory = App().ConfigDetails;
    const Dictionary stored = Rows(SettingsPath(home));
    // This label belongs to the defaults, so the rows that the reset writes are sure to hit the
    // trigger.
    QVERIFY(BreakInsertsOf(SettingsPath(home), "UpdateAutoSearch"));
    QVERIFY(!MyIdentity::ConfigReset());
    // Memory and file must both match their snapshots: defaults may not reach memory when they
    // could not be stored.
    QCOMPARE(App().ConfigDetails, memory);
    QCOMPARE(Rows(SettingsPath(home)), stored);
    QVERIFY(!Log(home).contains("set back to factory defaults"));
    QCOMPARE(m_shown.size(), 1);

    // A settings file that does not open: the reset's own error line.
    m_shown.clear();
    QVERIFY(QFile::remove(SettingsPath(home)));
    QVERIFY(!MyIdentity::ConfigReset());
    // The first 44 characters end with the first digit of the code, so a code such as 14 matches.
    // value(0) gives an empty string if nothing was shown, and the comparison then fails without
    // reading past the list.
    QCOMPARE(m_shown.value(0).left(44), QString("MyIdentity.ConfigReset: DB engine error... 1"));
    QCOMPARE(App().ConfigDetails, memory);
}

void MyIdentityTest::passwordsNeverReachTheLog() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    // Set before the file is created, so creating, loading and saving all run with them in memory.
    // Both values contain "Secret", so one search covers the two.
    App().ConfigDetails.insert("POPPassword", "Pop-Secret-4711");
    App().ConfigDetails.insert("SMTPPassword", "Smtp-Secret-0815");
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(MyIdentity::ConfigSave(false));
    // The insert that fails is the one carrying the password, the moment when an error text would
    // be most likely to quote the value. Save and reset both have to fail on it.
    QVERIFY(BreakInsertsOf(SettingsPath(home), "SMTPPassword"));
    QVERIFY(!MyIdentity::ConfigSave(false));
    QVERIFY(!MyIdentity::ConfigReset());
    const QString log = Log(home);
    QVERIFY(!log.contains("Secret"));
    QVERIFY(!m_shown.join('\n').contains("Secret"));
    // Both passwords were saved by then, so this also shows that they are not readable in the
    // file's bytes.
    QVERIFY(!FileBytes(SettingsPath(home)).contains("Secret"));
}

QTEST_GUILESS_MAIN(MyIdentityTest)
#include "myidentity_test.moc"
