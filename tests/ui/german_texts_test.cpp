// German texts of the main window, the common dialogue windows and the password
// windows: a few accessors come back in German, and every entry of their translation
// files belongs to an existing accessor whose English default is the entry's source,
// so a mistyped source (which would silently fall back to English) is caught.
#include "mainwindow/WMain.h"
#include "mainwindow/WMainTexts.h"
#include "platform/Localized.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/gui/WGetPassword.h"
#include "storage/gui/WPasswordTool.h"
#include "storage/gui/WSetPassword.h"
#include "ui/common/WAboutMe.h"
#include "ui/common/WAppQuitConfirmation.h"
#include "ui/common/WFeatureRequiresConfiguration.h"
#include "ui/common/WSoftwareErrorMessage.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

#include "support/TranslationFile.h"

#include <functional>
#include <vector>

using Member = QString (*)(const QString&);
// Lets a test table carry a function pointer: addColumn<Member> and QFETCH store and fetch the
// cells by their meta-type. The macro specialises a Qt template, so it has to stand outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(Member)

namespace {
// One text reduced to its key and a way to fetch it. Owner and name joined by a dot, such as
// WAboutMe.SayButtonFAQs, match an entry's context and comment in the translation file.
struct Accessor {
    QString owner;
    QString name;
    // Evaluated anew at each call, so one Accessor gives the English default while no translation
    // is installed and the German text afterwards.
    std::function<QString()> call;
};

// The empty language passed on leaves the choice to whatever translation is installed; a fixed
// language here would make the comparison with the English defaults impossible.
Accessor Of(const char* owner, const char* name, Member member) {
    return {QString::fromLatin1(owner), QString::fromLatin1(name), [member] { return member(QString()); }};
}

// The main window's texts are declared in lists; expanding them here yields every one
// of them (the protected ones included) with its English default as written in C++.
#undef ONDR_SAY_MEMBER
// Builds the LocalizedText call from the list's own arguments instead of taking the accessor's
// address, which the compiler would refuse for a protected member. Each expansion ends in a comma,
// so the items of a list join up into a braced initialiser.
#define ONDR_SAY_MEMBER(owner, name, text)                                                  \
    Accessor{QStringLiteral(#owner), QStringLiteral(#name),                                 \
             [] { return LocalizedText(#owner, #name, text); }},

// The two lists stand side by side without a comma, because the last item of the first brings its
// own. The macro must still be defined here, as the lists expand at this point.
std::vector<Accessor> MainWindowAccessors() {
    return {ONDR_WMAIN_PUBLIC_TEXTS ONDR_WMAIN_PROTECTED_TEXTS};
}
#undef ONDR_SAY_MEMBER

// Derives both strings and the pointer from one spelling, so a key cannot drift from the function
// it calls, and a renamed accessor stops the build.
#define ONDR_ACCESSOR(owner, name) Of(#owner, #name, &owner::name)

// Has to mirror dialogs_de.ts one to one: an entry without a line here fails as "no accessor", a
// line here without an entry fails as "missing". A new text in these windows therefore needs both.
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
    };
}

// Some names occur under several owners, SayHeadline in WGetPassword and WSetPassword for one, so
// only the owner in the key keeps their entries apart.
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
        ONDR_ACCESSOR(PasswordChangeRecovery, SayInterruptedHeadline),
        ONDR_ACCESSOR(PasswordChangeRecovery, SayInterruptedMessage),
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

// An unknown file name gives an empty list, which the test reports as a failure instead of passing
// with nothing compared. The names have to match the rows of everyEntryBelongsToAnAccessor_data.
std::vector<Accessor> AccessorsOfFile(const QString& file) {
    if (file == u"mainwindow_de.ts") return MainWindowAccessors();
    if (file == u"dialogs_de.ts") return DialogueAccessors();
    if (file == u"password_de.ts") return PasswordAccessors();
    return {};
}

using Entry = TranslationEntry;


// The build has to define ONDRELO_SOURCE_DIR as a string literal, as it is joined with the rest at
// compile time. The closing slash lets callers append a bare file name.
QString TranslationsDir() {
    return QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations/");
}
}  // namespace

class GermanTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every row, also after one that a failed check left early, so an
    // installed German translation cannot reach the next row.
    void cleanup() { RemoveTranslations(); }
    void samplesComeBackInGerman_data();
    void samplesComeBackInGerman();
    void everyEntryBelongsToAnAccessor_data();
    void everyEntryBelongsToAnAccessor();
};

// The cast to Member gives the first cell exactly the type declared for its column; Qt Test
// refuses a cell of another type. Several rows pick texts with a blank before the punctuation,
// line breaks, quotation marks or umlauts, which have to survive the translation file unchanged.
void GermanTextsTest::samplesComeBackInGerman_data() {
    QTest::addColumn<Member>("accessor");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("main: page name") << Member(&WMain::SayTab3) << "User Profiles" << "Benutzerprofile";
    QTest::newRow("main: all lists") << Member(&WMain::SayTab9PMExportListEntry1) << "All lists" << "Alle Listen";
    QTest::newRow("main: record count") << Member(&WMain::SayTab3STDBContentsMultipleRecords)
                                        << "records in database." << QString::fromUtf8("Datensätze in der Datenbank.");
    QTest::newRow("main: scheduler") << Member(&WMain::SayTab8) << "Scheduler" << "Zeitplaner";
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
    QTest::newRow("interrupted password change") << Member(&PasswordChangeRecovery::SayInterruptedHeadline)
                                                 << "The password change did not complete !"
                                                 << "Die Passwortänderung wurde nicht abgeschlossen !";
    QTest::newRow("password tool: digits") << Member(&WPasswordTool::SayCBOptionsNumbers) << "Digits" << "Ziffern";
}

void GermanTextsTest::samplesComeBackInGerman() {
    QFETCH(Member, accessor);
    QFETCH(QString, english);
    QFETCH(QString, german);
    // cleanup runs only after a row, so the first row sets its own starting point here.
    RemoveTranslations();
    QCOMPARE(accessor(QString()), english);
    // Checked on its own, so that a translation that did not load shows up here and not as a wrong
    // text below.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(accessor(QString()), german);
    RemoveTranslations();
    // No translation is installed at this point, so the German text has to come from the language
    // argument, given as a name here and as the code "de" above.
    QCOMPARE(accessor(QStringLiteral("deutsch")), german);  // asked for directly
    // The direct request must not leave German behind as the language of later calls.
    QCOMPARE(accessor(QString()), english);
}

void GermanTextsTest::everyEntryBelongsToAnAccessor_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("main window") << "mainwindow_de.ts";
    QTest::newRow("dialogues") << "dialogs_de.ts";
    QTest::newRow("password windows") << "password_de.ts";
}

// Goes over the entries twice, because the source can be compared only while no translation is
// installed, and the translation only while one is.
void GermanTextsTest::everyEntryBelongsToAnAccessor() {
    QFETCH(QString, file);
    QString error;
    const std::vector<Entry> entries = ReadTranslationFile(TranslationsDir() + file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::vector<Accessor> accessors = AccessorsOfFile(file);
    QVERIFY(!accessors.empty());

    // Holds pointers into accessors, which stay valid because that vector is const and outlives
    // the map.
    QHash<QString, const Accessor*> byKey;
    for (const Accessor& accessor : accessors) byKey.insert(accessor.owner + u'.' + accessor.name, &accessor);

    // The English defaults first, then the same accessors in German.
    RemoveTranslations();
    // Serves twice: to find a key entered a second time, and after the loop to find accessors
    // without an entry.
    QSet<QString> covered;
    for (const Entry& entry : entries) {
        const QString key = entry.context + u'.' + entry.comment;
        // QHash::value gives a null pointer for an unknown key, which the next check turns into a
        // message naming the key.
        const Accessor* accessor = byKey.value(key);
        QVERIFY2(accessor, qPrintable(file + QStringLiteral(": no accessor ") + key));
        QVERIFY2(!covered.contains(key), qPrintable(file + QStringLiteral(": twice ") + key));
        covered.insert(key);
        // The source text is part of Qt's lookup key, so it has to match to the last blank and
        // line break.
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
        // Asks Qt directly with the file's own strings first, so a failure tells an entry that was
        // not loaded from an accessor that asks with other strings. The toUtf8 temporaries live
        // until the call has returned, which keeps the pointers valid.
        const QString translated = QCoreApplication::translate(
            entry.context.toUtf8().constData(), entry.source.toUtf8().constData(), entry.comment.toUtf8().constData());
        QVERIFY2(translated == entry.translation, qPrintable(key + QStringLiteral(": not loaded, got ") + translated));
        QCOMPARE(byKey.value(key)->call(), entry.translation);
        if (entry.translation != entry.source) ++differing;
    }
    // Lets up to a tenth of the texts be the same in both languages. With 20 entries, 18 differing
    // ones pass (180 >= 180) and 17 fail (170 < 180); multiplying instead of dividing avoids
    // rounding.
    QVERIFY2(differing * 10 >= int(entries.size()) * 9,
             qPrintable(QStringLiteral("only %1 of %2 entries differ from English").arg(differing).arg(entries.size())));
    RemoveTranslations();
}

QTEST_GUILESS_MAIN(GermanTextsTest)
#include "german_texts_test.moc"
