// The preferences window together with the main window: the start page's button opens
// it, the main window's activation marks that button, and what the preferences change
// there (custom-field captions, the manual self-service button) arrives.
#include "preferences/PreferencesFixture.h"

#include "mainwindow/WMain.h"

using namespace PreferencesFixture;

class PreferencesOpenersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_home = FreshHome(); }
    void cleanup() {
        CloseWithoutQuestions();
        delete WMain::openWindow();
        m_home.reset();
    }
    void startPageButtonOpensAndIsMarked();
    void changesReachTheMainWindow();

private:
    std::unique_ptr<TestHome> m_home;
};

void PreferencesOpenersTest::startPageButtonOpensAndIsMarked() {
    WMain* main = WMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->Event_Activate();
    QCOMPARE(main->ui().BBPreferences->text(), QString::fromUtf8("\u2718 Preferences..."));

    FillRequired(App().ConfigDetails);
    Answerer answerer({});
    main->ui().BBPreferences->click();
    QPointer<WManageConfiguration> window = WManageConfiguration::openWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    // A second click brings the same window forward.
    main->ui().BBPreferences->click();
    QCOMPARE(WManageConfiguration::openWindow(), window.data());

    // Complete and saved: the close asks nothing and marks the button.
    window->appearance().TFMailSenderName->setText("News");
    window->frame().BBSave->click();
    QTRY_VERIFY(!window);
    QVERIFY(answerer.headlines.isEmpty());
    QCOMPARE(main->ui().BBPreferences->text(), QString::fromUtf8("\u2714 Preferences..."));
}

void PreferencesOpenersTest::changesReachTheMainWindow() {
    WMain* main = WMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    FillRequired(App().ConfigDetails);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    window->selfService().CBSelfServiceStatus->click();
    QVERIFY(main->ui().Tab1BBRemoteListManagement->isEnabled());
    window->selfService().CBSelfServiceStatus->click();
    QVERIFY(!main->ui().Tab1BBRemoteListManagement->isEnabled());
    window->selfService().CBSelfServiceStatus->click();
    QVERIFY(main->ui().Tab1BBRemoteListManagement->isEnabled());
    window->appearance().TFCustomField5->setText("Region");
    window->UpdateGUI();
    QCOMPARE(main->ui().Tab3STRecordCustom5->text(), QString("Region"));
    QCOMPARE(main->ui().Tab3STRecordCustom4->text(), QString("Custom field 4"));
    // Dropping the edits puts the manual run back to the stored switch (off).
    Answerer answerer({2});
    window->close();
    QTRY_VERIFY(!WManageConfiguration::openWindow());
    QVERIFY(!main->ui().Tab1BBRemoteListManagement->isEnabled());
    QCOMPARE(App().ConfigDetails.value("SelfServiceStatus").toString(), QString("False"));
}

QTEST_MAIN(PreferencesOpenersTest)
#include "preferences_openers_test.moc"
