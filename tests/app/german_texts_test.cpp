// German texts of the main window, the common dialogue windows and the password
// windows: a few accessors come back in German, and every entry of their translation
// files belongs to a declared text whose English default is the entry's source, so a
// mistyped source (which would silently fall back to English) is caught. Qt's own
// windows (standard buttons, colour and file dialogs) speak German with them.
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

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "support/TranslationFile.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using Member = QString (*)(const QString&);
Q_DECLARE_METATYPE(Member)
Q_DECLARE_METATYPE(std::function<QWidget*()>)

namespace {
struct Accessor {
    QString owner;
    QString name;
    std::function<QString()> call;
};

// The texts of the windows whose translations a file holds: every text of an owner that
// declares texts in C++ or in a window's control table in the file's source folder, as
// the project's text extractor reads them from the sources (the call is what ONDR_SAY and
// ONDR_SAY_MEMBER expand to, and what the table applier asks for).
// Only owners that the file holds count: an owner may declare texts in one folder and
// keep their translations with the window they belong to (the preferences captions of
// the connection-test report); the extractor's check sees that every text has its entry.
std::vector<Accessor> AccessorsOfFile(const QString& file, const QSet<QString>& fileOwners, QString* error) {
    static const QHash<QString, QStringList> folders{
        // The pages and the frame around them share one file.
        {QStringLiteral("mainwindow_de.ts"), {QStringLiteral("src/pages/"), QStringLiteral("src/mainwindow/")}},
        {QStringLiteral("dialogs_de.ts"), {QStringLiteral("src/dialogs/")}},
        // The note of an interrupted password change is declared by the headless recovery.
        {QStringLiteral("password_de.ts"), {QStringLiteral("src/password/"), QStringLiteral("src/storage/")}},
        {QStringLiteral("activity_de.ts"), {QStringLiteral("src/activity/")}},
        // The preferences window's captions are declared where they are shown first.
        {QStringLiteral("preferences_de.ts"), {QStringLiteral("src/")}},
    };
    const std::vector<DeclaredText> texts = DeclaredTexts(error);
    QSet<QString> owners;
    const QStringList fileFolders = folders.value(file);
    static const QRegularExpression sourceFile(QStringLiteral("\\.(h|cpp|controls):\\d+$"));
    for (const DeclaredText& text : texts)
        if (std::any_of(fileFolders.begin(), fileFolders.end(),
                        [&text](const QString& folder) { return text.where.startsWith(folder); }) &&
            text.where.contains(sourceFile) && fileOwners.contains(text.owner))
            owners.insert(text.owner);
    std::vector<Accessor> accessors;
    for (const DeclaredText& text : texts) {
        if (!owners.contains(text.owner)) continue;
        const QByteArray owner = text.owner.toLatin1(), name = text.name.toLatin1(), english = text.english.toUtf8();
        accessors.push_back({text.owner, text.name, [owner, name, english] {
                                 return LocalizedText(owner.constData(), name.constData(), english.constData());
                             }});
    }
    return accessors;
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
    void qtOwnWindowsSpeakGerman_data();
    void qtOwnWindowsSpeakGerman();
};

void GermanTextsTest::samplesComeBackInGerman_data() {
    QTest::addColumn<Member>("accessor");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("main: page name") << Member(&WMainTexts::SayTab3) << "User Profiles" << "Benutzerprofile";
    QTest::newRow("main: all lists") << Member(&WMainTexts::SayTab9PMExportListEntry1) << "All lists" << "Alle Listen";
    QTest::newRow("main: record count") << Member(&WMainTexts::SayTab3STDBContentsMultipleRecords)
                                        << "records in database." << QString::fromUtf8("Datensätze gespeichert.");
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
    // A caption that only the sign-in window's table declares.
    QTest::newRow("get password: sign in") << Member([](const QString& language) {
        return LocalizedText("WGetPassword", "SayBBAction1", "Sign in...", language);
    }) << "Sign in..." << "Anmelden...";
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
    QTest::newRow("password tool: digits") << Member([](const QString& language) {
        return LocalizedText("WPasswordTool", "SayCBOptionsNumbers", "Digits", language);
    }) << "Digits" << "Ziffern";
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

using WindowMaker = std::function<QWidget*()>;

void GermanTextsTest::qtOwnWindowsSpeakGerman_data() {
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QString>("english");  // a text the window shows in English
    QTest::addColumn<QString>("german");   // the same text in German
    const auto buttons = [] {
        return new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    };
    QTest::newRow("standard button Cancel") << WindowMaker(buttons) << "Cancel" << "Abbrechen";
    QTest::newRow("standard button Save") << WindowMaker(buttons) << "Save" << "Speichern";
    QTest::newRow("standard button Yes") << WindowMaker(buttons) << "&Yes" << "&Ja";
    QTest::newRow("colour dialog") << WindowMaker([] {
        return new QColorDialog;
    }) << "&Basic colors" << "Grundfar&ben";
    QTest::newRow("file dialog") << WindowMaker([] {
        auto* dialog = new QFileDialog;
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        return dialog;
    }) << "Look in:" << "Suchen in:";
}

// The texts of the window's labels and buttons.
QStringList ShownTexts(QWidget* window) {
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) texts << button->text();
    return texts;
}

void GermanTextsTest::qtOwnWindowsSpeakGerman() {
    QFETCH(WindowMaker, make);
    QFETCH(QString, english);
    QFETCH(QString, german);
    RemoveTranslations();
    std::unique_ptr<QWidget> window(make());
    QVERIFY2(ShownTexts(window.get()).contains(english), qPrintable(ShownTexts(window.get()).join(u'|')));
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    window.reset(make());
    QVERIFY2(ShownTexts(window.get()).contains(german), qPrintable(ShownTexts(window.get()).join(u'|')));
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
    QSet<QString> fileOwners;
    for (const Entry& entry : entries) fileOwners.insert(entry.context);
    const std::vector<Accessor> accessors = AccessorsOfFile(file, fileOwners, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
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

QTEST_MAIN(GermanTextsTest)
#include "german_texts_test.moc"
