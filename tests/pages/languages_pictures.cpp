// Pictures of the languages page with a language shown, on its welcome page and on its
// "Exceptions" page, in English and in German.
#include "pages/languages/LanguagesPage.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "records/RecordWrites.h"
#include "settings/DefaultSystemMails.h"
#include "support/PictureFile.h"

#include <QtTest>

namespace {
using PictureFile::Save;

// A language with the default texts of one interface language, in column order.
bool AddLanguage(const QString& label, const QString& softwareLanguage, bool isDefault) {
    Dictionary defaults;
    if (!AddDefaultSystemMails(defaults, softwareLanguage)) return false;
    QStringList texts;
    for (const char* key :
         {"LanguageDefaultOptInMessageSubject", "LanguageDefaultOptInMessageBody", "LanguageDefaultWelcomeMessageSubject",
          "LanguageDefaultWelcomeMessageBody", "LanguageDefaultProfileDataMessageSubject",
          "LanguageDefaultProfileDataMessageBody", "LanguageDefaultOptOutMessageSubject",
          "LanguageDefaultOptOutMessageBody", "LanguageDefaultGoodbyeMessageSubject",
          "LanguageDefaultGoodbyeMessageBody", "LanguageDefaultErrorMessageSubject", "LanguageDefaultSystemMessageBody",
          "LanguageDefaultErrorNoProfileFound", "LanguageDefaultErrorProfileAccessDisabled",
          "LanguageDefaultErrorNoMatchingMailingList", "LanguageDefaultErrorIllogicalAction"})
        texts << defaults.value(QString::fromLatin1(key)).toString();
    QString error;
    return RecordWrites::InsertLanguage(App().DBMailingLanguages, label, texts, "2024-01-01 00:00:00", &error) &&
           App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = ? WHERE Label = ?",
                                         {RecordFixture::Flag(isDefault), label});
}
}  // namespace

class LanguagesPictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(AddLanguage("English", "english", true));
        QVERIFY(AddLanguage("German", "deutsch", false));
    }
    void cleanup() { RemoveTranslations(); }

    void pictures_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << QString() << "English";
        QTest::newRow("German") << QStringLiteral("de") << "German";
    }
    void pictures() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        const QString suffix = PictureFile::Suffix(language);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        // The window takes its texts when it is made: one made in this language.
        delete m_fixture.window;
        m_fixture.window = WMain::instance();
        WMain* window = m_fixture.window;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->RefreshTabs({.languages = true}));
        window->ShowPage(5);
        auto* page = window->PageObject<LanguagesPage>();
        Listbox* list = m_fixture.ui().Tab6LBRecords;
        const int row = page->RowOfKey(shown);
        RecordPages::SelectRow(list, row);
        page->Tab6LBRecords_CellClick(list, row, 0, 1, 1);
        QCOMPARE(m_fixture.ui().Tab6TFRecordLabel->text(), shown);
        TabPanel* panel = m_fixture.ui().Tab6TPSystemMails;
        panel->setCurrentIndex(1);
        QVERIFY(Save(window, "languages_page" + suffix));
        panel->setCurrentIndex(6);
        QVERIFY(Save(window, "languages_page_exceptions" + suffix));
        panel->setCurrentIndex(0);
    }
};

QTEST_MAIN(LanguagesPictures)
#include "languages_pictures.moc"
