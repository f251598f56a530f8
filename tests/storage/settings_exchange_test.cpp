#include "settings/DefaultConfiguration.h"
#include "platform/BuiltinKey.h"
#include "platform/Localized.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/SettingsExchange.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using SettingsExchange::ImportOutcome;

namespace {
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings-like file: the table with the given identity value (none: no identity
// row; table false: no table at all), encrypted with key (empty: plain SQLite).
bool MakeSettingsLikeFile(const QString& path, const QByteArray& key, bool table, const QString& identity) {
    Database db;
    if (!db.Open(path, key, true)) return false;
    if (!table) return db.Exec("CREATE TABLE Other (x)");
    if (!db.Exec("CREATE TABLE Configuration (Label VARCHAR PRIMARY KEY, Value VARCHAR)")) return false;
    if (!db.Exec("INSERT INTO Configuration VALUES ('SMTPServerAddress', 'smtp.foreign')")) return false;
    return identity.isNull() || db.Exec("INSERT INTO Configuration VALUES ('ID', ?)", {identity});
}

QStringList SheetLines(const QString& text) { return text.split('\n'); }
}  // namespace

class SettingsExchangeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void exportImportsBackToTheSameSettings();
    void exportAfterFactoryResetPassesTheCheck();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void importOfTheLiveFileItselfChangesNothing();
    void importOfFewerSettingsSetsOnlyThose();
    void failedCopiesAreReportedAndKeepFiles();
    void sheetListsStoredRowsSortedWithPasswordsMasked();
    void sheetOfUnreadableSettingsHasHeaderOnly();
    void savedSheetIsUtf8AndReplacesTheFile();
    void sheetHeadlineFollowsTheInterfaceLanguage();
    void sheetMasksEverySecretTheReportMasks();

private:
    QStringList m_shown;
};

void SettingsExchangeTest::init() {
    m_shown.clear();
    MyLog::SetShowHandler([this](const QString& message) { m_shown << message; });
    App().ConfigDetails = BuildConfiguration("english");
}

void SettingsExchangeTest::cleanup() { MyLog::SetShowHandler({}); }

void SettingsExchangeTest::exportImportsBackToTheSameSettings() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert("SMTPServerAddress", "smtp.exported");
    App().ConfigDetails.insert("SelfServiceStatus", true);
    QVERIFY(MyIdentity::ConfigSave(true));
    const Dictionary exported = MyIdentity::ConfigRead();
    const QString target = home.File("Out/Ondr.AppSettings.db");
    QVERIFY(QDir().mkpath(home.File("Out")));
    QVERIFY(WriteTextFile(target, "an older export"));
    QVERIFY(SettingsExchange::ExportConfigurationTo(target));
    QCOMPARE(FileBytes(target), FileBytes(home.File("System/AppSettings.db")));
    QVERIFY(SettingsExchange::PassesAuthenticityCheck(target));

    App().ConfigDetails.insert("SMTPServerAddress", "smtp.changed");
    App().ConfigDetails.insert("SelfServiceStatus", false);
    QVERIFY(MyIdentity::ConfigSave(true));
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(target), ImportOutcome::Imported);
    QCOMPARE(MyIdentity::ConfigRead(), exported);
    QCOMPARE(App().ConfigDetails.value("SMTPServerAddress"), QVariant("smtp.exported"));
    QCOMPARE(App().ConfigDetails.value("SelfServiceStatus"), QVariant("True"));
    QVERIFY(!QFile::exists(home.File("System/AppSettings.db.import")));
    QVERIFY(QFile::exists(target));  // the source stays
}

void SettingsExchangeTest::exportAfterFactoryResetPassesTheCheck() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigReset());
    const QString target = home.File("reset.db");
    QVERIFY(SettingsExchange::ExportConfigurationTo(target));
    QVERIFY(SettingsExchange::PassesAuthenticityCheck(target));
}

void SettingsExchangeTest::refusedFilesChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain SQLite with identity") << "plain";
    QTest::newRow("encrypted with another key") << "otherkey";
    QTest::newRow("identity of another product") << "wrongid";
    QTest::newRow("no identity row") << "noid";
    QTest::newRow("no Configuration table") << "notable";
    QTest::newRow("not a database") << "text";
    QTest::newRow("empty file") << "empty";
}

void SettingsExchangeTest::refusedFilesChangeNothing() {
    QFETCH(QString, kind);
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    const QString source = home.File("foreign.db");
    if (kind == "plain") QVERIFY(MakeSettingsLikeFile(source, {}, true, "Ondrelo"));
    if (kind == "otherkey") QVERIFY(MakeSettingsLikeFile(source, "another key of twenty", true, "Ondrelo"));
    if (kind == "wrongid") QVERIFY(MakeSettingsLikeFile(source, BuiltinKey(), true, "Ondrelo2"));
    if (kind == "noid") QVERIFY(MakeSettingsLikeFile(source, BuiltinKey(), true, QString()));
    if (kind == "notable") QVERIFY(MakeSettingsLikeFile(source, BuiltinKey(), false, QString()));
    if (kind == "text") QVERIFY(WriteTextFile(source, "Label,Value\nID,Ondrelo\n"));
    if (kind == "empty") QVERIFY(WriteTextFile(source, ""));
    const QByteArray settingsBefore = FileBytes(home.File("System/AppSettings.db"));
    const QByteArray sourceBefore = FileBytes(source);
    const Dictionary memoryBefore = App().ConfigDetails;

    QVERIFY(!SettingsExchange::PassesAuthenticityCheck(source));
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(source), ImportOutcome::NotAuthentic);
    QCOMPARE(FileBytes(home.File("System/AppSettings.db")), settingsBefore);
    QCOMPARE(FileBytes(source), sourceBefore);
    QCOMPARE(App().ConfigDetails, memoryBefore);
    QVERIFY(!QFile::exists(home.File("System/AppSettings.db.import")));
}

void SettingsExchangeTest::importOfTheLiveFileItselfChangesNothing() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    const QString live = home.File("System/AppSettings.db");
    const QByteArray before = FileBytes(live);
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(live), ImportOutcome::SameFile);
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(home.File("System/../System/AppSettings.db")),
             ImportOutcome::SameFile);
    QVERIFY(QFile::link(live, home.File("link.db")));
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(home.File("link.db")), ImportOutcome::SameFile);
    QCOMPARE(FileBytes(live), before);
    // An export onto itself is refused as onto any of the program's own files, and leaves it whole.
    QVERIFY(!SettingsExchange::ExportConfigurationTo(live));
    QCOMPARE(FileBytes(live), before);
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(home.File("absent.db")), ImportOutcome::Missing);
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(QString()), ImportOutcome::Missing);
}

void SettingsExchangeTest::importOfFewerSettingsSetsOnlyThose() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert("POPServerAddress", "pop.mine");
    const QString source = home.File("older.db");
    QVERIFY(MakeSettingsLikeFile(source, BuiltinKey(), true, "Ondrelo"));
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(source), ImportOutcome::Imported);
    QCOMPARE(App().ConfigDetails.value("SMTPServerAddress"), QVariant("smtp.foreign"));
    QCOMPARE(App().ConfigDetails.value("POPServerAddress"), QVariant("pop.mine"));
    // Its two rows, and the secret of the command tokens kept from before the import.
    QCOMPARE(MyIdentity::ConfigRead().size(), 3);
    QCOMPARE(MyIdentity::ConfigRead().value("CommandTokenSecret"), App().ConfigDetails.value("CommandTokenSecret"));
    QVERIFY(MyIdentity::ConfigSave(true));
    QCOMPARE(MyIdentity::ConfigRead().value("POPServerAddress"), QVariant("pop.mine"));
}

void SettingsExchangeTest::failedCopiesAreReportedAndKeepFiles() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    // Export into a folder that does not exist.
    const QString target = home.File("no/such/folder/Ondr.AppSettings.db");
    QVERIFY(!SettingsExchange::ExportConfigurationTo(target));
    QVERIFY(!QFile::exists(target));
    QVERIFY(ReadTextFile(home.File("System/AppLog.dat")).contains(" | Error | ExportConfiguration: cannot copy "));

    // Import whose copy cannot be written beside the settings file.
    const QString live = home.File("System/AppSettings.db");
    const QString source = home.File("good.db");
    QVERIFY(MakeSettingsLikeFile(source, BuiltinKey(), true, "Ondrelo"));
    QVERIFY(QDir().mkpath(live + ".import"));  // occupied by a folder
    const QByteArray before = FileBytes(live);
    const Dictionary memory = App().ConfigDetails;
    QCOMPARE(SettingsExchange::ImportConfigurationFrom(source), ImportOutcome::CopyFailed);
    QCOMPARE(FileBytes(live), before);
    QCOMPARE(App().ConfigDetails, memory);
    QVERIFY(ReadTextFile(home.File("System/AppLog.dat")).contains(" | Error | ImportConfiguration: cannot copy "));

    // Export of a settings file that is missing.
    QVERIFY(QFile::remove(live));
    QVERIFY(!SettingsExchange::ExportConfigurationTo(home.File("copy.db")));
    QVERIFY(!QFile::exists(home.File("copy.db")));
}

void SettingsExchangeTest::sheetListsStoredRowsSortedWithPasswordsMasked() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    // Without the multi-line default texts every row is one line of the sheet.
    App().ConfigDetails = BuildConfiguration("none");
    App().ConfigDetails.insert("POPPassword", "Pop-Secret-4711");
    App().ConfigDetails.insert("SMTPPassword", "");
    App().ConfigDetails.insert("aLowerCaseKey", "lower");
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    App().ConfigDetails.insert("MailSenderName", "edited, not saved");

    const QString sheet = SettingsExchange::ConfigurationSheetText();
    QVERIFY(!sheet.contains("-Secret-"));  // the password values
    QVERIFY(!sheet.contains("edited, not saved"));
    const QStringList lines = SheetLines(sheet);
    QCOMPARE(lines.size(), 3 + 52 + 3 + 1);  // header, rows, trailing empty after the last line end
    QVERIFY(lines.contains("CommandTokenSecret: ********"));
    QCOMPARE(lines[0], QString("Ondrelo | Vedu1988"));
    QCOMPARE(lines[1], QString("Overview about the current configuration..."));
    QCOMPARE(lines[2], QString());
    QVERIFY(lines.contains("ID: Ondrelo"));
    QVERIFY(lines.contains("POPPassword: ********"));
    QVERIFY(lines.contains("SMTPPassword: "));
    QVERIFY(lines.contains("SelfServiceRunAtStartup: True"));
    QVERIFY(lines.contains("MailSenderName: "));
    QStringList labels;
    for (int i = 3; i < lines.size() - 1; ++i) labels << lines[i].section(": ", 0, 0);
    QStringList sorted = labels;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(labels, sorted);
    QCOMPARE(labels.first(), QString("AdminEMailAddress"));
    QCOMPARE(labels.indexOf("aLowerCaseKey"), 2);  // after AdminEMailAddress, AllowProfileAccess
}

void SettingsExchangeTest::sheetOfUnreadableSettingsHasHeaderOnly() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(WriteTextFile(home.File("System/AppSettings.db"), "garbage garbage garbage"));
    const QString sheet = SettingsExchange::ConfigurationSheetText();
    QCOMPARE(sheet, QString("Ondrelo | Vedu1988\nOverview about the current configuration...\n\n"));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown[0].startsWith("MyIdentity.ConfigRead: DB engine error... 26: "));
}

void SettingsExchangeTest::savedSheetIsUtf8AndReplacesTheFile() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    App().ConfigDetails.insert("MailOrganization", "Müller & Söhne");
    QVERIFY(MyIdentity::DatabaseCreate());
    const QString path = home.File("Ondr.Configuration.txt");
    QVERIFY(WriteTextFile(path, QString(5000, 'x')));
    const QString sheet = SettingsExchange::ConfigurationSheetText();
    QVERIFY(SettingsExchange::SaveConfigurationSheetTo(path, sheet));
    const QByteArray bytes = FileBytes(path);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes), sheet);
    QVERIFY(bytes.contains("MailOrganization: M\xC3\xBCller & S\xC3\xB6hne\n"));
    QVERIFY(!SettingsExchange::SaveConfigurationSheetTo(home.File("missing/folder/sheet.txt"), sheet));
}

void SettingsExchangeTest::sheetHeadlineFollowsTheInterfaceLanguage() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(InstallTranslations("de") > 0);
    const QStringList lines = SettingsExchange::ConfigurationSheetText().split('\n');
    RemoveTranslations();
    QCOMPARE(lines.value(0), QString("Ondrelo | Vedu1988"));
    QCOMPARE(lines.value(1), QString("Übersicht über die aktuelle Konfiguration..."));
}

void SettingsExchangeTest::sheetMasksEverySecretTheReportMasks() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    App().ConfigDetails = BuildConfiguration("none");
    App().ConfigDetails.insert("CustomMessageHeaders", "X-Campaign=Spring\nX-Api-Key=abc123\nX-Auth-Token: tok-9");
    App().ConfigDetails.insert("CommandTokenSecret", "00ff00ff");
    App().ConfigDetails.insert("SMTPPassword", "smtp-secret");
    QVERIFY(MyIdentity::DatabaseCreate());
    const QString sheet = SettingsExchange::ConfigurationSheetText();
    for (const char* secret : {"abc123", "tok-9", "00ff00ff", "smtp-secret"})
        QVERIFY2(!sheet.contains(secret), secret);
    QVERIFY(sheet.contains("CustomMessageHeaders: X-Campaign=Spring\nX-Api-Key=********\nX-Auth-Token:********\n"));
    QVERIFY(sheet.contains("\nCommandTokenSecret: ********\n"));
    QVERIFY(sheet.contains("\nSMTPPassword: ********\n"));
}

QTEST_GUILESS_MAIN(SettingsExchangeTest)
#include "settings_exchange_test.moc"
