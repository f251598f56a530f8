// Where the update window opens: the automatic search at activation (only when due, never
// twice at once, a window only when a newer release is published), the Assistance menu
// item and the about window's button.
#include "app/Application.h"
#include "dialogs/WAboutMe.h"
#include "preferences/WUpdatesCheck.h"
#include "settings/DefaultConfiguration.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/EventFlush.h"
#include "support/HttpServers.h"
#include "support/TestHome.h"

#include <QtTest>

class UpdateOpenersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void automaticSearch_data();
    void automaticSearch();
    void activationsNeverOverlap();
    void menuItemAndAboutButtonOpenTheWindow();

private:
    void ServePage(const QByteArray& page, double delay = 0);
    void CloseUpdateWindow();

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<HttpTestServer> m_server;
};

void UpdateOpenersTest::init() {
    m_home = std::make_unique<TestHome>();
    MyLog::Rotate();
    App().ConfigDetails = BuildConfiguration("english");
    MyIdentity::DatabaseCreate();
    WUpdatesCheck::Opener = [](const QUrl&) {};
    m_server = std::make_unique<HttpTestServer>();
    QVERIFY2(m_server->Start(), qPrintable(m_server->Error()));
    App().ConfigDetails.insert("UpdateReleaseURL", m_server->Base() + "/BusinessSoftware/Ondrelo/");
}

void UpdateOpenersTest::CloseUpdateWindow() {
    if (!WUpdatesCheck::IsOpen()) return;
    WUpdatesCheck::instance()->close();
    QTRY_VERIFY(!WUpdatesCheck::IsOpen());
}

void UpdateOpenersTest::cleanup() {
    CloseUpdateWindow();
    m_server.reset();
    m_home.reset();
}

void UpdateOpenersTest::ServePage(const QByteArray& page, double delay) {
    HttpTestServer::Answer answer;
    answer.body = page;
    answer.delaySeconds = delay;
    QVERIFY(m_server->SetAnswer("/BusinessSoftware/Ondrelo/", answer));
}

void UpdateOpenersTest::automaticSearch_data() {
    QTest::addColumn<bool>("autoSearch");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("window");
    QTest::newRow("due, newer release") << true << "2001-01-01 00:00:00" << QByteArray("Ondr2100") << 1 << true;
    QTest::newRow("due, already the latest") << true << "2001-01-01 00:00:00" << QByteArray("Ondr1988") << 1 << false;
    QTest::newRow("due, no information") << true << "2001-01-01 00:00:00" << QByteArray("nothing") << 1 << false;
    QTest::newRow("not due") << true << QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")
                             << QByteArray("Ondr2100") << 0 << false;
    QTest::newRow("switched off") << false << "2001-01-01 00:00:00" << QByteArray("Ondr2100") << 0 << false;
}

void UpdateOpenersTest::automaticSearch() {
    QFETCH(bool, autoSearch);
    QFETCH(QString, last);
    QFETCH(QByteArray, page);
    QFETCH(int, requests);
    QFETCH(bool, window);
    ServePage(page);
    App().ConfigDetails.insert("UpdateAutoSearch", autoSearch);
    App().ConfigDetails.insert("LastUpdateSearchDate", last);
    Application::instance()->Event_Activate();
    if (window) {
        QTRY_VERIFY_WITH_TIMEOUT(WUpdatesCheck::IsOpen(), 20000);
        // The window, once open, runs its own query.
        QTRY_COMPARE_WITH_TIMEOUT(WUpdatesCheck::instance()->WorkflowStatus, EngineStatus::UpdateAvailable, 20000);
        QCOMPARE(m_server->Requests().size(), 2);
        return;
    }
    if (requests) {
        QTRY_VERIFY_WITH_TIMEOUT(ReadTextFile(m_home->File("System/AppLog.dat"))
                                     .contains(page.startsWith("Ondr") ? "already installed" : "not providing"),
                                 20000);
        FlushEvents();  // the search has ended: what it posts runs now
    } else {
        // No search is due. The activation decides at once, and a query logs its start
        // before it waits for anything: what the activation posted has run now.
        FlushEvents();
        QVERIFY(!ReadTextFile(m_home->File("System/AppLog.dat")).contains("Searching for new software releases."));
    }
    QCOMPARE(m_server->Requests().size(), requests);
    QVERIFY(!WUpdatesCheck::IsOpen());
}

void UpdateOpenersTest::activationsNeverOverlap() {
    ServePage("Ondr1988", 1.5);
    App().ConfigDetails.insert("UpdateAutoSearch", true);
    App().ConfigDetails.insert("LastUpdateSearchDate", "2001-01-01 00:00:00");
    Application::instance()->Event_Activate();
    // The date is stamped at the start: later activations find the search not due.
    App().ConfigDetails.insert("LastUpdateSearchDate", "2001-01-01 00:00:00");
    Application::instance()->Event_Activate();
    Application::instance()->Event_Activate();
    QTRY_VERIFY_WITH_TIMEOUT(ReadTextFile(m_home->File("System/AppLog.dat")).contains("already installed"), 20000);
    // The answer came after 1.5 s: a search overlapping the first was asked long before.
    FlushEvents();
    QCOMPARE(m_server->Requests().size(), 1);
    QVERIFY(!WUpdatesCheck::IsOpen());
}

void UpdateOpenersTest::menuItemAndAboutButtonOpenTheWindow() {
    ServePage("Ondr1988");
    QVERIFY(Application::instance()->HandleMenuCommand("MIAssistanceUpdates"));
    QVERIFY(WUpdatesCheck::IsOpen());
    QTRY_COMPARE_WITH_TIMEOUT(WUpdatesCheck::instance()->WorkflowStatus, EngineStatus::LatestReleaseInstalled, 20000);
    CloseUpdateWindow();

    WAboutMe* about = WAboutMe::instance();
    about->ui().BBUpdatesCheck->click();
    QVERIFY(WUpdatesCheck::IsOpen());
    QTRY_COMPARE_WITH_TIMEOUT(WUpdatesCheck::instance()->WorkflowStatus, EngineStatus::LatestReleaseInstalled, 20000);
    about->close();
    QCOMPARE(m_server->Requests().size(), 2);
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    UpdateOpenersTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "update_openers_test.moc"
