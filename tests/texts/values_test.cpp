// Texts that double as data: captions map to stable stored words and back, in
// English and under the German translation alike.
#include "platform/Localized.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextValues.h"

#include <QSet>
#include <QtTest>

using namespace TextValues;

// The installed language is shared by the tests, so each one sets the language it needs before it
// asks for a caption and does not rely on what ran before.
class ValuesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once after the last test, so no German translation stays installed.
    void cleanupTestCase() { RemoveTranslations(); }
    void mappingsInBothLanguages_data();
    void mappingsInBothLanguages();
    void unknownCaptionsMapToNothing();
    void subscriptionMarks();
};

void ValuesTest::mappingsInBothLanguages_data() {
    // An empty language stands for English, which needs no translation installed.
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "";
    QTest::newRow("deutsch") << "de";
}

// Captions are looked up only after the language has been set, so both sides of each comparison
// are in the same language.
void ValuesTest::mappingsInBothLanguages() {
    QFETCH(QString, language);
    if (language.isEmpty())
        RemoveTranslations();
    else
        QVERIFY(InstallTranslations(language) > 0);

    // Profile status: the chosen pop-up entry is stored as its English word.
    const QStringList status = ProfileStatusCaptions();
    QCOMPARE(status.size(), 3);
    QCOMPARE(status.at(1), SayProject::UserProfileStatusDisabled());
    QCOMPARE(ProfileStatusWord(SayProject::UserProfileStatusDisabled()), QString("DISABLED"));
    QCOMPARE(ProfileStatusWord(status.at(0)), QString("OK"));
    QCOMPARE(ProfileStatusWord(status.at(2)), QString("BLOCKED"));
    // Goes from stored word to caption and back. In German, DISABLED becomes "Deaktiviert" and
    // must return as DISABLED.
    for (const char* word : {"OK", "DISABLED", "BLOCKED"})
        QCOMPARE(ProfileStatusWord(ProfileStatusCaption(QLatin1String(word))), QString(QLatin1String(word)));

    // Mailing status words.
    for (const char* stored : {"OK", "ACTIVE", "PAUSED"})
        QCOMPARE(MailingStatusStored(MailingStatusWord(QLatin1String(stored))), QString(QLatin1String(stored)));
    QCOMPARE(MailingStatusWord(QStringLiteral("PAUSED")), SayProject::MailingStatusPaused());

    // Recipient states.
    for (auto state : {RecipientState::Delivered, RecipientState::Pending, RecipientState::Failed})
        QCOMPARE(RecipientStateOf(RecipientStateWord(state)), state);
    // The failed state uses the general error text and has no wording of its own.
    QCOMPARE(RecipientStateWord(RecipientState::Failed), Say1::Error());

    // Comparison words: pairwise different, each maps back to itself.
    QSet<QString> words;
    // The set drops duplicates, so a size below 8 means that two comparisons share a word in this
    // language, and ComparisonOf could not tell them apart.
    for (auto c : {Comparison::Contains, Comparison::DoesNotContain, Comparison::IsEqualTo, Comparison::IsNotEqualTo,
                   Comparison::BeginsWith, Comparison::EndsWith, Comparison::GreaterThan, Comparison::LessThan}) {
        const QString word = ComparisonWord(c);
        QVERIFY(!word.isEmpty());
        words.insert(word);
        QCOMPARE(ComparisonOf(word), c);
    }
    QCOMPARE(words.size(), 8);

    // Months in calendar order.
    const QStringList months = MonthNames();
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), Say1::January());
    QCOMPARE(months.last(), Say1::December());
    // Months count from 1, so January is 1 and December 12.
    for (int m = 1; m <= 12; ++m) QCOMPARE(MonthNumber(MonthName(m)), m);

    // Recognised entries, and the captions that must stay apart.
    QVERIFY(IsImportWithoutList(SayProject::ImportWithoutList()));
    QVERIFY(Say1::Cancel() != Say1::Close());
}

void ValuesTest::unknownCaptionsMapToNothing() {
    // If the installation failed, the captions would stay English and the checks below would test
    // the wrong language.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    // Under the German interface the English caption is not a valid entry any more.
    QCOMPARE(ProfileStatusWord(QStringLiteral("Disabled")), QString());
    QCOMPARE(ProfileStatusWord(QStringLiteral("Deaktiviert")), QString("DISABLED"));
    // 0 means that the name is not a month in the current language; "März" gives 3.
    QCOMPARE(MonthNumber(QStringLiteral("March")), 0);
    QCOMPARE(MonthNumber(QString::fromUtf8("März")), 3);
    // From here on the checks run against the English captions.
    RemoveTranslations();
    QCOMPARE(ProfileStatusWord(QString()), QString());
    QCOMPARE(ProfileStatusWord(QStringLiteral("OK")), QString());  // the stored word is not a caption
    // Stored words are matched with their case, so "ok" is not OK.
    QCOMPARE(ProfileStatusCaption(QStringLiteral("ok")), QString());
    QCOMPARE(MailingStatusWord(QStringLiteral("DRAFT")), QString());
    QCOMPARE(RecipientStateOf(QStringLiteral("okay")), RecipientState::Unknown);
    QCOMPARE(ComparisonOf(QString()), Comparison::Unknown);
    // 0 and 13 lie just outside the valid range and give an empty name.
    QCOMPARE(MonthName(0), QString());
    QCOMPARE(MonthName(13), QString());
    QVERIFY(!IsImportWithoutList(QStringLiteral("News")));
    QVERIFY(!IsImportWithoutList(QString()));
}

void ValuesTest::subscriptionMarks() {
    RemoveTranslations();
    // The status OK leaves the list's name bare; the other two append an arrow and their mark.
    QCOMPARE(SubscriptionMark(QStringLiteral("News"), QStringLiteral("OK")), QString("News"));
    QCOMPARE(SubscriptionMark(QStringLiteral("News"), QStringLiteral("OPTIN")), QString::fromUtf8("News → Opt-In"));
    QCOMPARE(SubscriptionMark(QStringLiteral("News"), QStringLiteral("OPTOUT")), QString::fromUtf8("News → Opt-Out"));
}

QTEST_GUILESS_MAIN(ValuesTest)
#include "values_test.moc"
