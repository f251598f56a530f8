#include "settings/DefaultConfiguration.h"
#include "settings/DefaultSystemMails.h"
#include "settings/Settings.h"
#include "storage/MyIdentity.h"
#include "values/ValueForms.h"
#include "support/TestHome.h"

#include <QtTest>

class SettingsDefaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKeyWithItsTypedDefault_data();
    void everyKeyWithItsTypedDefault();
    void keySetIsExact();
    void defaultTextsFollowTheInterfaceLanguage_data();
    void defaultTextsFollowTheInterfaceLanguage();
    void exactGermanAndEnglishTexts();
    void freshDefaultsAreIncomplete();
    void buildingResetsLastNativePath();
    void storedTextConvertsLikeTheDefault_data();
    void storedTextConvertsLikeTheDefault();
};

void SettingsDefaultsTest::everyKeyWithItsTypedDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("POPPort is text") << "POPPort" << QVariant(QString("995"));
    QTest::newRow("SMTPPort is text") << "SMTPPort" << QVariant(QString("587"));
    QTest::newRow("POPConnectionMethod") << "POPConnectionMethod" << QVariant(4);
    QTest::newRow("SMTPConnectionMethod") << "SMTPConnectionMethod" << QVariant(5);
    QTest::newRow("MailPriority") << "MailPriority" << QVariant(1);
    QTest::newRow("SelfServiceInterval 64-bit") << "SelfServiceInterval" << QVariant(qint64(1800000000));
    QTest::newRow("RemoteListActionAuthenticationPeriod") << "RemoteListActionAuthenticationPeriod" << QVariant(1);
    QTest::newRow("DatabaseBackupInterval") << "DatabaseBackupInterval" << QVariant(2);
    QTest::newRow("MailArchiveCleanup") << "MailArchiveCleanup" << QVariant(2);
    QTest::newRow("UpdateAutoSearch") << "UpdateAutoSearch" << QVariant(false);
    QTest::newRow("CustomField6InternalUseFlag") << "CustomField6InternalUseFlag" << QVariant(true);
    QTest::newRow("SelfServiceRunAtStartup") << "SelfServiceRunAtStartup" << QVariant(true);
    QTest::newRow("KeepUsersWithoutSubscriptions") << "KeepUsersWithoutSubscriptions" << QVariant(true);
    QTest::newRow("DeleteUnreliableUsers") << "DeleteUnreliableUsers" << QVariant(false);
    QTest::newRow("MainWindowVisibility") << "MainWindowVisibility" << QVariant(true);
    QTest::newRow("CurrentSoftwareLocation empty") << "CurrentSoftwareLocation" << QVariant(QString());
    QTest::newRow("SMTPPassword empty") << "SMTPPassword" << QVariant(QString());
}

void SettingsDefaultsTest::everyKeyWithItsTypedDefault() {
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    const Dictionary settings = BuildConfiguration("english");
    QVERIFY2(settings.contains(key), qPrintable(key));
    QCOMPARE(settings.value(key).typeId(), expected.typeId());
    QCOMPARE(settings.value(key), expected);
}

void SettingsDefaultsTest::keySetIsExact() {
    const Dictionary settings = BuildConfiguration("english");
    QCOMPARE(ConfigurationKeys().size(), 52);
    QCOMPARE(settings.size(), 52 + 16);
    QVERIFY(!settings.contains("LastDatabaseBackup"));
    QVERIFY(!settings.contains("ID"));
    for (int field = 1; field <= 6; ++field) {
        QVERIFY(settings.contains(QString("UsersCustomField%1").arg(field)));
        QCOMPARE(settings.value(QString("CustomField%1InternalUseFlag").arg(field)), QVariant(true));
    }
    QCOMPARE(DefaultSystemMailKeys().size(), 16);
    for (const QString& key : DefaultSystemMailKeys()) QVERIFY2(settings.contains(key), qPrintable(key));
}

void SettingsDefaultsTest::defaultTextsFollowTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("welcome");
    QTest::newRow("deutsch") << "deutsch" << "<.ListLabel>: Herzlich willkommen !";
    QTest::newRow("english") << "english" << "<.ListLabel>: Welcome !";
    QTest::newRow("other") << "français" << QString();
    QTest::newRow("capitalised is another text") << "English" << QString();
}

void SettingsDefaultsTest::defaultTextsFollowTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, welcome);
    const Dictionary settings = BuildConfiguration(language);
    if (welcome.isNull()) {
        for (const QString& key : DefaultSystemMailKeys()) QVERIFY2(!settings.contains(key), qPrintable(key));
        QCOMPARE(settings.size(), 52);
    } else {
        QCOMPARE(settings.value("LanguageDefaultWelcomeMessageSubject").toString(), welcome);
    }
}

void SettingsDefaultsTest::exactGermanAndEnglishTexts() {
    const QString e = ValueForms::LineEnd();
    const Dictionary de = BuildConfiguration("deutsch");
    const Dictionary en = BuildConfiguration("english");
    QCOMPARE(de.value("LanguageDefaultProfileDataMessageBody").toString(),
             "Die folgenden Daten sind bei uns für Sie hinterlegt:" + e + e + "<.BasicProfileText>" + e + e);
    QCOMPARE(en.value("LanguageDefaultErrorIllogicalAction").toString(),
             QString("The requested command cannot be executed in this context or was not recognized."));
    QVERIFY(de.value("LanguageDefaultOptInMessageBody").toString().startsWith(
        "Vielen Dank für Ihr Interesse an unserer Mailingliste <.ListLabel>" + e + e));
    QVERIFY(en.value("LanguageDefaultOptInMessageBody").toString().startsWith(
        "Thank you for your interest in becoming a member of our mailing list <.ListLabel>." + e + e));
    // Twelve lines, each closed by a line ending.
    QCOMPARE(en.value("LanguageDefaultOptInMessageBody").toString().count(e), 12);
    QCOMPARE(de.value("LanguageDefaultWelcomeMessageBody").toString().count(e), 12);
    QCOMPARE(en.value("LanguageDefaultGoodbyeMessageBody").toString(),
             "You have been successfully removed from the following mailing list:" + e + "<.ListLabel>" + e + e +
                 "You are welcome to subscribe again at any time. Please visit our website for details." + e + e +
                 "If you have further questions, please contact us by e-mail:" + e + "<.AdminEMailAddress>" + e);
    QCOMPARE(de.value("LanguageDefaultSystemMessageBody").toString(),
             "Unsere automatisierte Listenverwaltung konnte Ihre letzte Anfrage leider nicht verstehen." + e + e +
                 "Die folgenden Fehler sind aufgetreten:" + e + "<.CommandErrors>" + e +
                 "Bitte senden Sie Ihr Anliegen direkt an den System-Administrator..." + e +
                 "     E-Mail-Adresse: <.AdminEMailAddress>" + e);
    QVERIFY(en.value("LanguageDefaultOptOutMessageBody").toString().contains(
        "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into its subject "
        "line:" + e + "<.OptOutConfirmSubject>" + e));
    QCOMPARE(de.value("LanguageDefaultErrorNoProfileFound").toString(),
             QString("Es wurde kein passendes Benutzerprofil für Ihre E-Mail-Adresse gefunden."));
    QCOMPARE(de.value("LanguageDefaultOptOutMessageSubject").toString(),
             QString("<.ListLabel>: Bitte bestätigen Sie Ihre Abmeldung von dieser Mailingliste !"));
    // Subjects and error texts carry no line ending.
    for (const QString& key : DefaultSystemMailKeys())
        if (!key.endsWith("Body")) QVERIFY2(!de.value(key).toString().contains('\n'), qPrintable(key));
}

void SettingsDefaultsTest::freshDefaultsAreIncomplete() {
    Dictionary settings = BuildConfiguration("english");
    QCOMPARE(RequiredConfigurationKeys().size(), 13);
    QVERIFY(!RequiredConfigurationKeys().contains("SMTPAuthenticationType"));
    QVERIFY(!IsConfigurationComplete(settings));
    for (const QString& key : RequiredConfigurationKeys())
        if (settings.value(key).toString().isEmpty()) settings.insert(key, "x");
    QVERIFY(IsConfigurationComplete(settings));
    settings.insert("POPPassword", "");
    QVERIFY(!IsConfigurationComplete(settings));
}

void SettingsDefaultsTest::buildingResetsLastNativePath() {
    App().DataExchange.insert("LastNativePath", "/nowhere/else");
    DefaultConfiguration();
    QVERIFY(App().DataExchange.value("LastNativePath").toString() != "/nowhere/else");
    QVERIFY(!App().DataExchange.value("LastNativePath").toString().isEmpty());
    QCOMPARE(App().ConfigDetails.value("SMTPPort"), QVariant(QString("587")));
}

void SettingsDefaultsTest::storedTextConvertsLikeTheDefault_data() {
    QTest::addColumn<QString>("key");
    for (const ConfigurationKey& entry : ConfigurationKeys()) QTest::newRow(qPrintable(entry.key)) << entry.key;
}

void SettingsDefaultsTest::storedTextConvertsLikeTheDefault() {
    QFETCH(QString, key);
    const QVariant original = BuildConfiguration("english").value(key);
    const QVariant stored(MyIdentity::ValueText(original));  // what a load gives back
    QCOMPARE(stored.typeId(), int(QMetaType::QString));
    if (original.typeId() == QMetaType::Bool) {
        QVERIFY(stored == QVariant("True") || stored == QVariant("False"));
        QCOMPARE(Settings::FlagOf(stored), original.toBool());
    } else if (original.typeId() == QMetaType::QString) {
        QCOMPARE(stored.toString(), original.toString());
    } else {
        QCOMPARE(MyIdentity::ValueInteger(stored), original.toLongLong());
    }
}

QTEST_GUILESS_MAIN(SettingsDefaultsTest)
#include "settings_defaults_test.moc"
