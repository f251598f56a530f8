// Every count the pages of the real main window show carries the thousands separator of
// the interface language, as the deletion question's does: with 1,001 profiles on the
// encrypted files, the lists page's members, the languages page's profiles, the records
// a list holds, the mailings page's recipients, the archive's recipients and the start
// page's figures, in English and in German.
#include "pages/WMainTexts.h"
#include "platform/Localized.h"
#include "support/PageFixture.h"
#include "support/ProfileRowsByHand.h"

#include <QtTest>

// Fills the database once with 1,001 alike profiles and one archived mailing, then visits six
// pages per language row and checks how the counts are written in their texts. The expected
// figures come from the row as finished strings, so the test doesn't lean on the formatting it
// checks. Both rows work on the same window, and the texts are polled because they may be filled
// in only after the page is shown.
class ShownCountsTest : public PageTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
            "INSERT INTO UserProfiles (EMailAddress, FirstName, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
            "AdditionDate, UpdateDate) SELECT 'p' || i || '@example.org', 'P', 'News,OK,2024-01-01 00:00:00|', 'English', "
            "'OK', 100, '2024-01-01 00:00:00', '2024-01-01 00:00:00' FROM n"));
        QVERIFY(RecordFixture::AddArchive("A", "PAUSED", "USER", "None", "300003", "150000", "", ""));
        RefreshEveryPage();
    }
    void cleanup() { RemoveTranslations(); }

    void countsHaveTheLanguagesSeparator_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("thousand");  // how 1,001 reads
        QTest::addColumn<QString>("large");     // how 300,003 reads
        QTest::newRow("English") << QString() << "1,001" << "300,003";
        QTest::newRow("German") << "de" << "1.001" << "300.003";
    }
    void countsHaveTheLanguagesSeparator() {
        QFETCH(QString, language);
        QFETCH(QString, thousand);
        QFETCH(QString, large);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        // The refresh has to follow the installing of the translations, so that the pages build
        // their texts in the row's language before they are compared.
        RefreshEveryPage();

        Window()->ShowPage(3);
        QVERIFY(Window()->ShowRecord(MainPage::MailingLists, "News"));
        // The trailing space ends the number: 1,001 followed by a further digit wouldn't match.
        QTRY_VERIFY2(ui().Tab4STRecordStatistics->text().startsWith(thousand + " "), qPrintable(ui().Tab4STRecordStatistics->text()));
        // The leading space rules out the figure at the very start of the text, so the count must
        // occur a second time.
        QVERIFY2(ui().Tab4STRecordStatistics->text().contains(" " + thousand + " "), qPrintable(ui().Tab4STRecordStatistics->text()));

        Window()->ShowPage(5);
        QVERIFY(Window()->ShowRecord(MainPage::Languages, "English"));
        QTRY_VERIFY2(ui().Tab6STRecordStatistics->text().startsWith(thousand + " "), qPrintable(ui().Tab6STRecordStatistics->text()));

        Window()->ShowPage(2);
        QTRY_COMPARE(ui().Tab3STDBContents->text(),
                     thousand + " " + WMainTexts::SayTab3STDBContentsMultipleRecords());

        Window()->ShowPage(4);
        QVERIFY(Window()->ShowRecord(MainPage::MailingArchive, "A"));
        QTRY_VERIFY2(ui().Tab5STRecordStatistics->text().contains(" " + large + " "), qPrintable(ui().Tab5STRecordStatistics->text()));

        Window()->ShowPage(1);
        // QComboBox signals a change only when the index differs. Clearing it first makes the
        // choice of News a change even if an earlier row left it selected.
        ui().Tab2PMMailingList->setCurrentIndex(-1);
        ui().Tab2PMMailingList->setCurrentIndex(ui().Tab2PMMailingList->findText("News"));
        ui().Tab2PMMailingLanguage->setCurrentIndex(ui().Tab2PMMailingLanguage->findText("English"));
        QTRY_VERIFY2(ui().Tab2STStatistics->text().startsWith(thousand + " "), qPrintable(ui().Tab2STStatistics->text()));

        Window()->ShowPage(0);
        Window()->StartHomeScreenStatistics();
        QTRY_VERIFY2(ui().Tab1STOverallStatistics2->text().contains(" " + thousand + " "),
                     qPrintable(ui().Tab1STOverallStatistics2->text()));
        QTRY_VERIFY2(ui().Tab1STOverallStatistics3->text().contains(" " + thousand + " "),
                     qPrintable(ui().Tab1STOverallStatistics3->text()));
        QVERIFY(m_fixture.Settle(false));
    }
};

QTEST_MAIN(ShownCountsTest)
#include "shown_counts_test.moc"
