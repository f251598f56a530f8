// Pictures of the languages page with a language shown, on its welcome page and on its
// "Exceptions" page, in English and in German.
#include "pages/languages/LanguagesPage.h"
#include "platform/Localized.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "records/RecordWrites.h"
#include "settings/DefaultSystemMails.h"
#include "support/PictureFile.h"
#include "support/ProfileRowsByHand.h"
#include "texts/SayProject.h"

#include <QRegularExpression>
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

    // The main window made anew in the language (it takes its texts when it is made), shown
    // on the languages page.
    WMain* WindowIn(const QString& language) {
        if (!language.isEmpty() && InstallTranslations(language) == 0) return nullptr;
        delete m_fixture.window;
        m_fixture.window = WMain::instance();
        WMain* window = m_fixture.window;
        window->show();
        if (!QTest::qWaitForWindowExposed(window) || !window->RefreshTabs({.languages = true})) return nullptr;
        window->ShowPage(5);
        return window;
    }
    // The row chosen in the list as a click on it chooses it.
    void Choose(LanguagesPage* page, int row) {
        Listbox* list = m_fixture.ui().Tab6LBRecords;
        RecordPages::SelectRow(list, row);
        page->Tab6LBRecords_CellClick(list, row, 0, 1, 1);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(AddLanguage("English", "english", true));
        QVERIFY(AddLanguage("German", "deutsch", false));
        // A language whose new label goes over its profiles in steps.
        QVERIFY(AddLanguage("Spanish", "english", false));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                        "INSERT INTO UserProfiles (EMailAddress, Language, ProfileStatus) "
                                        "SELECT 'p' || i || '@example.org', 'Spanish', 'OK' FROM n"));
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
        WMain* window = WindowIn(language);
        QVERIFY(window);
        auto* page = window->PageObject<LanguagesPage>();
        Choose(page, page->RowOfKey(shown));
        QCOMPARE(m_fixture.ui().Tab6TFRecordLabel->text(), shown);
        // The language's profiles, counted aside, in the place of the wait notice.
        QTRY_VERIFY(m_fixture.ui().Tab6STRecordStatistics->text().contains(QRegularExpression(QStringLiteral("\\d"))));
        TabPanel* panel = m_fixture.ui().Tab6TPSystemMails;
        panel->setCurrentIndex(1);
        QVERIFY(Save(window, "languages_page" + suffix));
        panel->setCurrentIndex(6);
        QVERIFY(Save(window, "languages_page_exceptions" + suffix));
        panel->setCurrentIndex(0);
    }

    // The page while a new label goes over the language's profiles in steps: the list and
    // the form held, the line counting the profiles done.
    void relabelInSteps_data() { pictures_data(); }
    void relabelInSteps() {
        QFETCH(QString, language);
        const QString suffix = PictureFile::Suffix(language);
        WMain* window = WindowIn(language);
        QVERIFY(window);
        auto* page = window->PageObject<LanguagesPage>();
        Listbox* list = m_fixture.ui().Tab6LBRecords;
        int row = -1;
        for (int r = 0; r < list->rowCount() && row < 0; ++r)
            if (page->RowKey(r).startsWith(u"Spanish")) row = r;
        QVERIFY(row >= 0);
        const QString from = page->RowKey(row);
        Choose(page, row);
        m_fixture.ui().Tab6TFRecordLabel->setText(from + u'o');
        page->Tab6BBUpdateRecord_Action(m_fixture.ui().Tab6BBUpdateRecord);
        QVERIFY(ListSubscriptionRun::AnyRunning());
        Label* status = m_fixture.ui().Tab6STStatus;
        // The count of the profiles done.
        QTRY_VERIFY(status->text().contains(QRegularExpression(QStringLiteral("\\d"))));
        QVERIFY(Save(window, "languages_page_relabel" + suffix));
        QTRY_VERIFY_WITH_TIMEOUT(!ListSubscriptionRun::AnyRunning(), 60000);
        QTRY_COMPARE(status->text(), SayProject::StatusRecordUpdated());
    }
};

QTEST_MAIN(LanguagesPictures)
#include "languages_pictures.moc"
