/*
 * Checks which text the functions made by ONDR_SAY return: the default, the installed German one,
 * or the one for a language passed as argument. Installed translations are state the tests share,
 * so those that expect defaults remove them first.
 */
#include "platform/Localized.h"

#include <QCoreApplication>
#include <QtTest>

namespace SayProbe {
ONDR_SAY(SayMe, SoftwareLanguage, "english")
ONDR_SAY(SayProbe, Empty, "")
ONDR_SAY(SayProbe, Spaced, "     * Mailing is waiting to be sent.")
}  // namespace SayProbe

class LocalizedTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void englishDefaultsWithoutTranslation();
    void germanTranslationIsPickedUp();
    void explicitLanguageArgument();
};

void LocalizedTest::englishDefaultsWithoutTranslation() {
    RemoveTranslations();
    QCOMPARE(SayProbe::SoftwareLanguage(), QString("english"));
    QCOMPARE(SayProbe::Empty(), QString(""));
    QCOMPARE(SayProbe::Spaced(), QString("     * Mailing is waiting to be sent."));
}

void LocalizedTest::germanTranslationIsPickedUp() {
    QVERIFY(InstallTranslations("de") > 0);
    QCOMPARE(SayProbe::SoftwareLanguage(), QString("deutsch"));
    // One text without a German version must not stop the others from being translated.
    QCOMPARE(SayProbe::Spaced(), QString("     * Mailing is waiting to be sent."));  // untranslated: default
    RemoveTranslations();
    QCOMPARE(SayProbe::SoftwareLanguage(), QString("english"));
}

void LocalizedTest::explicitLanguageArgument() {
    RemoveTranslations();
    // The argument alone picks the text here, with no translations installed; a language without a
    // text, such as "fr", gets the default.
    QCOMPARE(SayProbe::SoftwareLanguage("deutsch"), QString("deutsch"));
    QCOMPARE(SayProbe::SoftwareLanguage("english"), QString("english"));
    QCOMPARE(SayProbe::SoftwareLanguage("fr"), QString("english"));
}

QTEST_GUILESS_MAIN(LocalizedTest)
#include "localized_test.moc"
