// German texts of the main window, the common dialogue windows and the password
// windows: a few accessors come back in German, and every entry of their translation
// files belongs to an existing accessor whose English default is the entry's source,
// so a mistyped source (which would silently fall back to English) is caught.
#include "mainwindow/WMain.h"
#include "pages/WMainTexts.h"
#include "platform/Localized.h"
#include "password/WGetPassword.h"
#include "password/WPasswordTool.h"
#include "password/WSetPassword.h"
#include "activity/WThreadInformation.h"
#include "dialogs/WAboutMe.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WImportTestRunResults.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WSoftwareErrorMessage.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include "support/TranslationFile.h"

#include <functional>
#include <vector>

using Member = QString (*)(const QString&);
Q_DECLARE_METATYPE(Member)

namespace {
struct Accessor {
    QString owner;
    QString name;
    std::function<QString()> call;
};

Accessor Of(const char* owner, const char* name, Member member) {
    return {QString::fromLatin1(owner), QString::fromLatin1(name), [member] { return member(QString()); }};
}

// The main window's texts are declared as one list of ONDR_SAY lines; reading that list
// yields every one of them with its English default as written in C++.
std::vector<Accessor> MainWindowAccessors() {
    std::vector<Accessor> accessors;
    QFile header(QStringLiteral(ONDRELO_SOURCE_DIR "/src/pages/WMainTexts.h"));
    if (!header.open(QIODevice::ReadOnly)) return accessors;
    static const QRegularExpression line(QStringLiteral(R"re(^ONDR_SAY\((\w+), (\w+), "((?:[^"\\]|\\.)*)"\)$)re"));
    for (const QByteArray& raw : header.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
        if (!m.hasMatch()) continue;
        const QByteArray owner = m.captured(1).toLatin1(), name = m.captured(2).toLatin1();
        const QByteArray text = m.captured(3).replace(QStringLiteral("\\\""), QStringLiteral("\"")).toUtf8();
        accessors.push_back({m.captured(1), m.captured(2), [owner, name, text] {
                                 return LocalizedText(owner.constData(), name.constData(), text.constData());
                             }});
    }
    return accessors;
}

#define ONDR_ACCESSOR(owner, name) Of(#owner, #name, &owner::name)

std::vector<Accessor> DialogueAccessors() {
    return {
        ONDR_ACCESSOR(WAboutMe, SayWindowHeadline),
        ONDR_ACCESSOR(WAboutMe, SaySoftwareDetails),
        ONDR_ACCESSOR(WAboutMe, SaySoftwareVersion),
        ONDR_ACCESSOR(WAboutMe, SayButtonWebsite),
        ONDR_ACCESSOR(WAboutMe, SayButtonAssistance),
        ONDR_ACCESSOR(WAboutMe, SayButtonFAQs),
        ONDR_ACCESSOR(WAboutMe, SayButtonCheckUpdates),
        ONDR_ACCESSOR(WAppQuitConfirmation, SayDefaultWindowHeadline),
        ONDR_ACCESSOR(WAppQuitConfirmation, SayDefaultHeadline),
        ONDR_ACCESSOR(WAppQuitConfirmation, SayDefaultMessage),
        ONDR_ACCESSOR(WAppQuitConfirmation, SayButtonQuit),
        ONDR_ACCESSOR(WAppQuitConfirmation, SayButtonCancel),
        ONDR_ACCESSOR(WFeatureRequiresConfiguration, SayHeadline),
        ONDR_ACCESSOR(WFeatureRequiresConfiguration, SayMessage),
        ONDR_ACCESSOR(WFeatureRequiresConfiguration, SayMyPreferences),
        ONDR_ACCESSOR(WSoftwareErrorMessage, SayWindowHeadline),
        ONDR_ACCESSOR(WSoftwareErrorMessage, SayHeadline),
        ONDR_ACCESSOR(WSoftwareErrorMessage, SayDefaultMessage),
        ONDR_ACCESSOR(WSoftwareErrorMessage, SayMessageFooter),
        ONDR_ACCESSOR(WSoftwareErrorMessage, SayContinue),
        ONDR_ACCESSOR(WConfigAddDomain, SayTitle),
        ONDR_ACCESSOR(WConfigAddDomain, SayHeadline),
        ONDR_ACCESSOR(WConfigAddDomain, SaySTRecordLabel),
        ONDR_ACCESSOR(WConfigAddDomain, SayBBAddEntry),
        ONDR_ACCESSOR(WConnectionTestErrorOutput, SayTitle),
        ONDR_ACCESSOR(WConnectionTestErrorOutput, SayHeadline),
        ONDR_ACCESSOR(WConnectionTestErrorOutput, SayInformation),
        ONDR_ACCESSOR(WImportTestRunResults, SayTitle),
        ONDR_ACCESSOR(WImportTestRunResults, SayHeadline),
        ONDR_ACCESSOR(WImportTestRunResults, SayLNote),
    };
}

std::vector<Accessor> ActivityAccessors() {
    return {
        ONDR_ACCESSOR(WThreadInformation, SayTitle),
        ONDR_ACCESSOR(WThreadInformation, SayReady),
        ONDR_ACCESSOR(WThreadInformation, SayTitleSendMailing),
        ONDR_ACCESSOR(WThreadInformation, SayTitleSendMailingPreview),
        ONDR_ACCESSOR(WThreadInformation, SayTitleSelfService),
        ONDR_ACCESSOR(WThreadInformation, SayTitleDataExchange),
        ONDR_ACCESSOR(WThreadInformation, SayTitleQueueSpecialMails),
    };
}

// The preferences window's captions that the connection-test report puts back.
std::vector<Accessor> PreferencesAccessors() {
    using W = WConnectionTestErrorOutput;
    return {
        Of("WManageConfiguration", "SayBBCheckConnectionPOP", &W::SayBBCheckConnectionPOP),
        Of("WManageConfiguration", "SayBBCheckConnectionSMTP", &W::SayBBCheckConnectionSMTP),
        Of("WManageConfiguration", "SayBBCleanMailAccount", &W::SayBBCleanMailAccount),
    };
}

std::vector<Accessor> PasswordAccessors() {
    return {
        ONDR_ACCESSOR(WGetPassword, SayHeadline),
        ONDR_ACCESSOR(WGetPassword, SayLPassword),
        ONDR_ACCESSOR(WGetPassword, SayLNote),
        ONDR_ACCESSOR(WGetPassword, SayBBAction1),
        ONDR_ACCESSOR(WGetPassword, SayStatusWrongPassword),
        ONDR_ACCESSOR(WSetPassword, SayTitle),
        ONDR_ACCESSOR(WSetPassword, SayHeadline),
        ONDR_ACCESSOR(WSetPassword, SayLPassword),
        ONDR_ACCESSOR(WSetPassword, SayLNote),
        ONDR_ACCESSOR(WSetPassword, SayPasswordTip),
        ONDR_ACCESSOR(WSetPassword, SayBBAction1),
        ONDR_ACCESSOR(WSetPassword, SayBBAction2),
        ONDR_ACCESSOR(WSetPassword, SayStatusSetIndividualPassword),
        ONDR_ACCESSOR(WSetPassword, SayStatusSetFactoryDefault),
        ONDR_ACCESSOR(WSetPassword, SayFailureHeadline),
        ONDR_ACCESSOR(WSetPassword, SayFailureMessage),
        ONDR_ACCESSOR(WPasswordTool, SayTitle),
        ONDR_ACCESSOR(WPasswordTool, SayBBCreatePassword),
        ONDR_ACCESSOR(WPasswordTool, SayLOptionsPasswordLength),
        ONDR_ACCESSOR(WPasswordTool, SayCBOptionsCapitalChars),
        ONDR_ACCESSOR(WPasswordTool, SayCBOptionsLowerCaseChars),
        ONDR_ACCESSOR(WPasswordTool, SayCBOptionsNumbers),
        ONDR_ACCESSOR(WPasswordTool, SayCBOptionsSpecialChars),
        ONDR_ACCESSOR(WPasswordTool, SayCBOptionsEasyToRemember),
    };
}
#undef ONDR_ACCESSOR

std::vector<Accessor> AccessorsOfFile(const QString& file) {
    if (file == u"mainwindow_de.ts") return MainWindowAccessors();
    if (file == u"dialogs_de.ts") return DialogueAccessors();
    if (file == u"password_de.ts") return PasswordAccessors();
    if (file == u"activity_de.ts") return ActivityAccessors();
    if (file == u"preferences_de.ts") return PreferencesAccessors();
    return {};
}

using Entry = TranslationEntry;


QString TranslationsDir() {
    return QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations/");
}
}  // namespace

class GermanTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void samplesComeBackInGerman_data();
    void samplesComeBackInGerman();
    void everyEntryBelongsToAnAccessor_data();
    void everyEntryBelongsToAnAccessor();
};

void GermanTextsTest::samplesComeBackInGerman_data() {
    QTest::addColumn<Member>("accessor");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("main: page name") << Member(&WMainTexts::SayTab3) << "User Profiles" << "Benutzerprofile";
    QTest::newRow("main: all lists") << Member(&WMainTexts::SayTab9PMExportListEntry1) << "All lists" << "Alle Listen";
    QTest::newRow("main: record count") << Member(&WMainTexts::SayTab3STDBContentsMultipleRecords)
                                        << "records in database." << QString::fromUtf8("Datensätze in der Datenbank.");
    QTest::newRow("main: scheduler") << Member(&WMainTexts::SayTab8) << "Scheduler" << "Zeitplaner";
    QTest::newRow("quit: headline keeps its blank") << Member(&WAppQuitConfirmation::SayDefaultHeadline)
                                                    << "Do you want to quit the application ?"
                                                    << QString::fromUtf8("Möchten Sie das Programm beenden ?");
    QTest::newRow("about: title keeps the product name") << Member(&WAboutMe::SayWindowHeadline) << "About Ondrelo"
                                                         << QString::fromUtf8("Über Ondrelo");
    QTest::newRow("error: footer keeps its line breaks")
        << Member(&WSoftwareErrorMessage::SayMessageFooter)
        << "I'm trying to continue normal operation...\n\nHowever, it's recommended to restart the software. If the "
           "problem persists, please contact our customer service for assistance."
        << "Ich versuche, den normalen Betrieb fortzusetzen...\n\nEs wird jedoch empfohlen, die Software neu zu "
           "starten. Wenn das Problem weiterhin besteht, wenden Sie sich bitte an unseren Kundendienst.";
    QTest::newRow("configuration: quoted window name") << Member(&WFeatureRequiresConfiguration::SayMyPreferences)
                                                       << "Go to \"My Preferences\"..."
                                                       << "Zu den \"Einstellungen\"...";
    QTest::newRow("get password: sign in") << Member(&WGetPassword::SayBBAction1) << "Sign in..." << "Anmelden...";
    QTest::newRow("set password: failure") << Member(&WSetPassword::SayFailureHeadline)
                                           << "The password could not be changed !"
                                           << "Das Passwort konnte nicht geändert werden !";
    QTest::newRow("activity: title text keeps its leading blank")
        << Member(&WThreadInformation::SayTitleDataExchange) << " - Data Exchange" << " - Datenaustausch";
    QTest::newRow("report: advice keeps its lines")
        << Member(&WConnectionTestErrorOutput::SayInformation)
        << "How to solve problems:\n    1. Please check your server settings.\n    2. Consult the user guide for "
           "troubleshooting tips.\n    3. Contact your service provider or our customer service."
        << "So lösen Sie das Problem:\n    1. Bitte prüfen Sie Ihre Servereinstellungen.\n    2. Lesen Sie die "
           "Tipps im Benutzerhandbuch.\n    3. Wenden Sie sich an Ihren Anbieter oder unseren Kundendienst.";
    QTest::newRow("password tool: digits") << Member(&WPasswordTool::SayCBOptionsNumbers) << "Digits" << "Ziffern";
}

void GermanTextsTest::samplesComeBackInGerman() {
    QFETCH(Member, accessor);
    QFETCH(QString, english);
    QFETCH(QString, german);
    RemoveTranslations();
    QCOMPARE(accessor(QString()), english);
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(accessor(QString()), german);
    RemoveTranslations();
    QCOMPARE(accessor(QStringLiteral("deutsch")), german);  // asked for directly
    QCOMPARE(accessor(QString()), english);
}

void GermanTextsTest::everyEntryBelongsToAnAccessor_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("main window") << "mainwindow_de.ts";
    QTest::newRow("dialogues") << "dialogs_de.ts";
    QTest::newRow("password windows") << "password_de.ts";
    QTest::newRow("activity window") << "activity_de.ts";
    QTest::newRow("preferences captions") << "preferences_de.ts";
}

void GermanTextsTest::everyEntryBelongsToAnAccessor() {
    QFETCH(QString, file);
    QString error;
    const std::vector<Entry> entries = ReadTranslationFile(TranslationsDir() + file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::vector<Accessor> accessors = AccessorsOfFile(file);
    QVERIFY(!accessors.empty());

    QHash<QString, const Accessor*> byKey;
    for (const Accessor& accessor : accessors) byKey.insert(accessor.owner + u'.' + accessor.name, &accessor);

    // The English defaults first, then the same accessors in German.
    RemoveTranslations();
    QSet<QString> covered;
    for (const Entry& entry : entries) {
        const QString key = entry.context + u'.' + entry.comment;
        const Accessor* accessor = byKey.value(key);
        QVERIFY2(accessor, qPrintable(file + QStringLiteral(": no accessor ") + key));
        QVERIFY2(!covered.contains(key), qPrintable(file + QStringLiteral(": twice ") + key));
        covered.insert(key);
        QVERIFY2(accessor->call() == entry.source,
                 qPrintable(key + QStringLiteral(": source differs from the English default \"") + accessor->call() +
                            u'"'));
        QVERIFY2(!entry.translation.isEmpty(), qPrintable(key + QStringLiteral(": empty translation")));
    }
    // Every accessor of the file's windows has its entry.
    for (const Accessor& accessor : accessors) {
        const QString key = accessor.owner + u'.' + accessor.name;
        QVERIFY2(covered.contains(key), qPrintable(file + QStringLiteral(": missing ") + key));
    }

    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    int differing = 0;
    for (const Entry& entry : entries) {
        const QString key = entry.context + u'.' + entry.comment;
        const QString translated = QCoreApplication::translate(
            entry.context.toUtf8().constData(), entry.source.toUtf8().constData(), entry.comment.toUtf8().constData());
        QVERIFY2(translated == entry.translation, qPrintable(key + QStringLiteral(": not loaded, got ") + translated));
        QCOMPARE(byKey.value(key)->call(), entry.translation);
        if (entry.translation != entry.source) ++differing;
    }
    QVERIFY2(differing * 10 >= int(entries.size()) * 9,
             qPrintable(QStringLiteral("only %1 of %2 entries differ from English").arg(differing).arg(entries.size())));
    RemoveTranslations();
}

QTEST_GUILESS_MAIN(GermanTextsTest)
#include "german_texts_test.moc"
