// Pictures of the start page, in English and in German: the statistics filled with the
// box ready, and the box busy with two activities.
#include "platform/BackgroundTimer.h"
#include "mainwindow/BackgroundWatch.h"
#include "pages/StartPageFixture.h"
#include "platform/Localized.h"
#include "preferences/PreferencesHooks.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"
#include "texts/SayProject.h"

#include <QtTest>

namespace {
using PictureFile::Save;
// A timer counts as on only when it is enabled and its mode isn't Off; failing either one makes it
// off. The pictures use this to tell when the statistics are done.
bool On(const QTimer* timer) { return BackgroundTimer::IsEnabled(timer) && BackgroundTimer::ModeOf(timer) != BackgroundTimer::Off; }
}  // namespace

// Prepares lists, languages, profiles and mail settings once, then takes two pictures per language
// row. The status box is brought up to date by calling the watch's action directly, so each state
// is in place before it is checked and saved.
class StartPagePictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        // Both timers are disabled so that neither acts on its own while the box is checked and
        // saved; the status action is run by hand instead.
        BackgroundTimer::SetEnabled(m_fixture.window->TimerThreadSelfServiceScheduler(), false);
        BackgroundTimer::SetEnabled(m_fixture.window->TimerThreadHomeScreenStatus(), false);
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddList("Staff", "Internal", true));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(AddManyProfiles(120));
        QVERIFY(RecordFixture::AddProfile("optin@example.org", "News,OPTIN,2024-06-10 08:00:00|"));
        QVERIFY(RecordFixture::AddProfile("blocked@example.org", "News,OPTOUT,2024-06-10 08:00:00|", "BLOCKED"));
        // This is a reference, so the assignments below change the application's own settings and
        // not a copy.
        Dictionary& c = App().ConfigDetails;
        c["SelfServiceStatus"] = true;
        // The mail settings complete: the status box says it is ready.
        // The system's mailbox differs from every other address (the preferences' rule).
        c["SystemMailAccountAddress"] = "system@example.org";
        c["AdminEMailAddress"] = "admin@example.org";
        c["POPServerAddress"] = c["SMTPServerAddress"] = "127.0.0.1";
        c["POPPort"] = "110";
        c["SMTPPort"] = "25";
        c["POPUserName"] = c["SMTPUserName"] = "box";
        c["POPPassword"] = c["SMTPPassword"] = "secret";
        c["POPConnectionMethod"] = c["SMTPConnectionMethod"] = c["POPAuthenticationType"] = 0;
        c["SelfServiceRunAtIntervals"] = true;
        c["SelfServiceInterval"] = 1800000000.0;
        c["ScheduledMailingsStatus"] = true;
        PreferencesHooks::SettingsSaved();  // the manual start follows the switch now on
        QVERIFY(m_fixture.ui().Tab1BBRemoteListManagement->isEnabled());
    }
    void cleanup() { RemoveTranslations(); }

    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures() {
        QFETCH(QString, language);
        const QString suffix = PictureFile::Suffix(language);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        WMain* window = m_fixture.window;
        window->ShowPage(0);
        // The variable is set before the statistics start, and it stays set for the rest of the
        // process.
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        window->StartHomeScreenStatistics();
        // The figures must be in before the picture is taken, so this waits for the statistics
        // timer to go off, for up to 30 seconds instead of Qt Test's usual 5.
        QTRY_VERIFY_WITH_TIMEOUT(!On(window->TimerThreadHomeScreenStatistics()), 30000);
        window->Watch()->TimerThreadHomeScreenStatus_Action(window->TimerThreadHomeScreenStatus());
        QCOMPARE(m_fixture.ui().Tab1STOverallStatistics1->text(), SayProject::OverallStatsReadyToUse());
        QVERIFY(!m_fixture.ui().Tab1STOverallStatistics2->text().isEmpty());
        QVERIFY(Save(window, "start_page" + suffix));

        {
            // Both objects live until the closing brace, so they cover just the busy picture and
            // are destroyed even when a failed check returns early.
            StandInThread send(window, QStringLiteral("ThreadSendMailing"));
            StandInThread import(window, QStringLiteral("ThreadDataImport"));
            window->Watch()->TimerThreadHomeScreenStatus_Action(window->TimerThreadHomeScreenStatus());
            // Two line breaks mean that the box holds three lines of text while both activities
            // run.
            QCOMPARE(m_fixture.ui().Tab1STOverallStatistics1->text().count(u'\n'), 2);
            QVERIFY(Save(window, "start_page_busy" + suffix));
        }
        // The action runs once more after the two thread objects are gone, so the box is brought
        // up to date before the next row begins.
        window->Watch()->TimerThreadHomeScreenStatus_Action(window->TimerThreadHomeScreenStatus());
    }
};

QTEST_MAIN(StartPagePictures)
#include "start_page_pictures.moc"
