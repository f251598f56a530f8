#include "mainwindow/WMain.h"
#include "mainwindow/BackgroundObjects.h"
#include "platform/BackgroundTimer.h"
#include "preferences/PreferencesHooks.h"
#include "support/RefusedConnection.h"
#include "support/TestHome.h"

#include <QSignalSpy>
#include <QtTest>

// The main window's threads, timers and mail sockets as the window makes them, and the
// run modes of its timers.
class BackgroundObjectsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyObject_data();
    void everyObject();
    void accessorsGiveTheSameObjects();
    void timersAtCreation();
    void socketsStartPlainAndUnconnected();
    void visibilityTimerFiresOnce();
    void modesOfATimer();
    void runningWorkFollowsThreadAndSockets();
    void cleanupTestCase();

private:
    TestHome m_home;
    WMain* m_window = nullptr;
    QElapsedTimer m_sinceCreation;
    QSignalSpy* m_visibilitySpy = nullptr;
};

namespace {
struct ExpectedObject {
    const char* name;
    const char* kind;
    int period;
    int mode;
};
// The window's background objects as the program's design fixes them, in creation order,
// written out here independently of the window's own table.
const ExpectedObject kExpected[] = {
    {"ThreadDataImport", "thread", 0, 0},
    {"ThreadDataExport", "thread", 0, 0},
    {"TimerThreadDataExchange", "timer", 100, 0},
    {"ThreadSendMailing", "thread", 0, 0},
    {"ThreadHomeScreenStatistics", "thread", 0, 0},
    {"TimerThreadHomeScreenStatistics", "timer", 100, 0},
    {"TimerThreadSelfService", "timer", 100, 0},
    {"ThreadSelfService", "thread", 0, 0},
    {"TimerThreadSendMailing", "timer", 100, 0},
    {"TimerThreadHomeScreenStatus", "timer", 1000, 2},
    {"SocketSendMailing", "smtp", 0, 0},
    {"SocketReceiveMailsSelfService", "pop3", 0, 0},
    {"SocketSendMailsSelfService", "smtp", 0, 0},
    {"TimerThreadSelfServiceScheduler", "timer", 10000, 2},
    {"TimerSetWMainVisibility", "timer", 2000, 1},
    {"ThreadQueueSpecialMails", "thread", 0, 0},
    {"TimerThreadQueueSpecialMails", "timer", 100, 0},
};
}  // namespace

void BackgroundObjectsTest::initTestCase() {
    m_sinceCreation.start();
    m_window = WMain::instance();
    QVERIFY(m_window);
    m_visibilitySpy = new QSignalSpy(m_window->TimerSetWMainVisibility(), &QTimer::timeout);
}

void BackgroundObjectsTest::everyObject_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("mode");
    int position = 0;
    for (const ExpectedObject& expected : kExpected)
        QTest::newRow(expected.name) << position++ << QString::fromLatin1(expected.kind) << expected.period
                                     << expected.mode;
}

void BackgroundObjectsTest::everyObject() {
    QFETCH(int, position);
    QFETCH(QString, kind);
    QFETCH(int, period);
    QFETCH(int, mode);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QObject* object = BackgroundObjects::InCreationOrder(m_window->Background()).value(position);
    QVERIFY2(object, qPrintable(name));
    QCOMPARE(object->objectName(), name);
    QCOMPARE(object->parent(), m_window);
    QCOMPARE(m_window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly), object);
    if (kind == u"thread") {
        auto* thread = qobject_cast<CooperativeThread*>(object);
        QVERIFY(thread);
        QVERIFY(!thread->IsRunning());
    } else if (kind == u"timer") {
        auto* timer = qobject_cast<QTimer*>(object);
        QVERIFY(timer);
        QCOMPARE(timer->interval(), period);
        QCOMPARE(BackgroundTimer::ModeOf(timer), mode);
        QCOMPARE(timer->isActive(), mode != 0);
        if (mode != 0) QCOMPARE(timer->isSingleShot(), mode == 1);
    } else if (kind == u"smtp") {
        QVERIFY(qobject_cast<SmtpSocket*>(object));
    } else {
        QVERIFY(qobject_cast<Pop3Socket*>(object));
    }
}

void BackgroundObjectsTest::accessorsGiveTheSameObjects() {
    // The window holds the expected objects in their order, each once: as many distinct
    // objects as names.
    const QList<QObject*> all = BackgroundObjects::InCreationOrder(m_window->Background());
    QStringList names, expectedNames;
    for (QObject* object : all) names << (object ? object->objectName() : QString());
    for (const ExpectedObject& expected : kExpected) expectedNames << QString::fromLatin1(expected.name);
    QCOMPARE(names, expectedNames);
    const QSet<QObject*> objects(all.begin(), all.end());
    QCOMPARE(objects.size(), all.size());
    QVERIFY(!objects.contains(nullptr));
    // Nothing of them is known to the control registry by name.
    for (const QString& name : std::as_const(names)) QVERIFY2(!m_window->Controls().Lookup(name), qPrintable(name));
    QCOMPARE(m_window->ThreadSendMailing(), all.value(names.indexOf("ThreadSendMailing")));
    QCOMPARE(m_window->SocketSendMailing(), all.value(names.indexOf("SocketSendMailing")));
    QCOMPARE(m_window->SocketReceiveMailsSelfService(), all.value(names.indexOf("SocketReceiveMailsSelfService")));
    QCOMPARE(m_window->SocketSendMailsSelfService(), all.value(names.indexOf("SocketSendMailsSelfService")));
    QVERIFY(static_cast<QObject*>(m_window->SocketSendMailing()) != m_window->SocketSendMailsSelfService());
    QCOMPARE(m_window->TimerThreadQueueSpecialMails(), all.value(names.indexOf("TimerThreadQueueSpecialMails")));
    QCOMPARE(m_window->TimerThreadSelfServiceScheduler(), all.value(names.indexOf("TimerThreadSelfServiceScheduler")));
    QCOMPARE(m_window->TimerThreadDataExchange(), all.value(names.indexOf("TimerThreadDataExchange")));
    // Running one activity leaves the objects as they are.
    CooperativeThread* before = m_window->ThreadQueueSpecialMails();
    before->Run();
    QTRY_VERIFY(!before->IsRunning());
    QCOMPARE(m_window->ThreadQueueSpecialMails(), before);
}

void BackgroundObjectsTest::timersAtCreation() {
    // Only the status box, the scheduler and the visibility timer tick by themselves.
    const QStringList ticking = {"TimerThreadHomeScreenStatus", "TimerThreadSelfServiceScheduler",
                                 "TimerSetWMainVisibility"};
    for (QObject* object : BackgroundObjects::InCreationOrder(m_window->Background())) {
        auto* timer = qobject_cast<QTimer*>(object);
        if (!timer) continue;
        QCOMPARE(timer->isActive(), ticking.contains(timer->objectName()));
    }
    // The window switches the self-service and data-exchange watch timers off as well, so
    // that setting their mode alone does not wake them; the other watch timers stay on.
    for (QTimer* off : {m_window->TimerThreadSelfService(), m_window->TimerThreadDataExchange()})
        QVERIFY2(!BackgroundTimer::IsEnabled(off), qPrintable(off->objectName()));
    for (QTimer* on : {m_window->TimerThreadSendMailing(), m_window->TimerThreadHomeScreenStatistics(),
                       m_window->TimerThreadQueueSpecialMails()})
        QVERIFY2(BackgroundTimer::IsEnabled(on), qPrintable(on->objectName()));
    {
        auto* selfService = m_window->TimerThreadSelfService();
        BackgroundTimer::SetMode(selfService, BackgroundTimer::Repeating);
        QVERIFY(!selfService->isActive());
        BackgroundTimer::SetMode(selfService, BackgroundTimer::Off);
    }
    // The status box fires about every second.
    QSignalSpy status(m_window->TimerThreadHomeScreenStatus(), &QTimer::timeout);
    QVERIFY(status.wait(TestBudget(1500)));
    QElapsedTimer between;
    between.start();
    QVERIFY(status.wait(TestBudget(1500)));
    QVERIFY2(between.elapsed() >= 900, qPrintable(QString::number(between.elapsed())));
}

void BackgroundObjectsTest::socketsStartPlainAndUnconnected() {
    for (SmtpSocket* smtp : {m_window->SocketSendMailing(), m_window->SocketSendMailsSelfService()}) {
        QVERIFY(!smtp->IsConnected());
        QVERIFY(!smtp->Secure());
        QCOMPARE(smtp->SslConnectionType(), 2);
        QCOMPARE(smtp->ConnectionMode(), int(MailTransport::StartTls));
        QCOMPARE(smtp->MessageCount(), 0);
    }
    Pop3Socket* pop3 = m_window->SocketReceiveMailsSelfService();
    QVERIFY(!pop3->IsConnected());
    QVERIFY(!pop3->Secure());
    QCOMPARE(pop3->SslConnectionType(), 2);
    QVERIFY(!BackgroundObjects::AnyMailSocketConnected(m_window));
}

void BackgroundObjectsTest::visibilityTimerFiresOnce() {
    // Two seconds after the window was made, and never again.
    QTRY_COMPARE_WITH_TIMEOUT(m_visibilitySpy->count(), 1, 4000);
    QVERIFY2(m_sinceCreation.elapsed() >= 1900, qPrintable(QString::number(m_sinceCreation.elapsed())));
    // Once fired it is a stopped one-shot timer in mode 0: nothing can fire it again.
    auto* timer = m_window->TimerSetWMainVisibility();
    QCOMPARE(BackgroundTimer::ModeOf(timer), 0);
    QVERIFY(!timer->isActive());
    QCOMPARE(m_visibilitySpy->count(), 1);
}

void BackgroundObjectsTest::modesOfATimer() {
    QTimer timer;
    BackgroundTimer::Prepare(&timer, 20);
    QSignalSpy fired(&timer, &QTimer::timeout);
    QCOMPARE(BackgroundTimer::ModeOf(&timer), 0);
    QVERIFY(BackgroundTimer::IsEnabled(&timer));
    QVERIFY(!timer.isActive());  // mode 0 never fires, even enabled
    QCOMPARE(fired.count(), 0);

    // A starter: mode 2 and enabled; it repeats.
    BackgroundTimer::SetMode(&timer, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(&timer, true);
    QTRY_VERIFY(fired.count() >= 3);

    // The handler silences it; it stays silent, mode unchanged.
    BackgroundTimer::SetEnabled(&timer, false);
    QVERIFY(!timer.isActive());
    QCOMPARE(BackgroundTimer::ModeOf(&timer), 2);

    // Enabled alone wakes it again.
    BackgroundTimer::SetEnabled(&timer, true);
    QTRY_VERIFY(fired.count() >= 2);

    // Mode 1: one shot, then mode 0.
    BackgroundTimer::SetMode(&timer, BackgroundTimer::Once);
    fired.clear();
    QTRY_COMPARE(fired.count(), 1);
    // Having fired, it is stopped in mode 0, so it fires no second time.
    QCOMPARE(BackgroundTimer::ModeOf(&timer), 0);
    QVERIFY(!timer.isActive());
    QCOMPARE(fired.count(), 1);

    // QTimer's own start and stop read back as mode and switch.
    timer.setSingleShot(false);
    timer.start();
    QCOMPARE(BackgroundTimer::ModeOf(&timer), 2);
    BackgroundTimer::SetMode(&timer, BackgroundTimer::Repeating);
    timer.stop();
    QVERIFY(!BackgroundTimer::IsEnabled(&timer));
    BackgroundTimer::SetEnabled(&timer, true);
    QVERIFY(timer.isActive());
    BackgroundTimer::SetMode(&timer, BackgroundTimer::Off);

    // An unknown mode changes nothing.
    BackgroundTimer::SetMode(&timer, 7);
    QCOMPARE(BackgroundTimer::ModeOf(&timer), 0);
}

void BackgroundObjectsTest::runningWorkFollowsThreadAndSockets() {
    using namespace BackgroundObjects;
    for (Activity a : {Activity::DataExchange, Activity::SendMailing, Activity::SelfService, Activity::QueueSpecialMails, Activity::HomeScreenStatistics}) {
        // The start page's statistics may run on their own once the window is shown.
        if (a != Activity::HomeScreenStatistics) QVERIFY(!IsRunning(m_window, a));
    }

    // A running import counts as data exchange, and only as that.
    // The preferences window's server tests and clean-ups see the same through their hook.
    QVERIFY(PreferencesHooks::OtherMailWorkRunning);
    QVERIFY(!PreferencesHooks::OtherMailWorkRunning());
    CooperativeThread* import = m_window->ThreadDataImport();
    import->Run();
    QVERIFY(IsRunning(m_window, Activity::DataExchange));
    QVERIFY(!IsRunning(m_window, Activity::SendMailing));
    QVERIFY(PreferencesHooks::OtherMailWorkRunning());
    // An import holds back a restore of backups, not a reset of the scheduler date.
    QVERIFY(PreferencesHooks::DatabaseWorkRunning());
    QVERIFY(!PreferencesHooks::SelfServiceRunActive());
    QTRY_VERIFY(!import->IsRunning());
    QVERIFY(!IsRunning(m_window, Activity::DataExchange));
    QVERIFY(!PreferencesHooks::OtherMailWorkRunning());
    QVERIFY(!PreferencesHooks::DatabaseWorkRunning());
    CooperativeThread* selfService = m_window->ThreadSelfService();
    selfService->Run();
    QVERIFY(PreferencesHooks::OtherMailWorkRunning());
    QVERIFY(PreferencesHooks::SelfServiceRunActive());
    QVERIFY(PreferencesHooks::DatabaseWorkRunning());
    selfService->Kill();  // before its first step
    QVERIFY(!PreferencesHooks::OtherMailWorkRunning());
    QVERIFY(!PreferencesHooks::SelfServiceRunActive());
    // The self-service watch timer still on (the run's end not yet handled) holds back a restore.
    QTimer* watch = m_window->TimerThreadSelfService();
    BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(watch, true);
    QVERIFY(PreferencesHooks::DatabaseWorkRunning());
    QVERIFY(!PreferencesHooks::SelfServiceRunActive());
    BackgroundTimer::SetMode(watch, BackgroundTimer::Off);
    QVERIFY(!PreferencesHooks::DatabaseWorkRunning());

    // A mailing socket that is connecting counts as a running mailing, not as self-service.
    SmtpSocket* socket = m_window->SocketSendMailing();
    PrepareRefusedConnection(socket);
    QSignalSpy error(socket, &SmtpSocket::Error);
    socket->SendMail();
    QVERIFY(IsRunning(m_window, Activity::SendMailing));
    QVERIFY(AnyMailSocketConnected(m_window));
    QVERIFY(PreferencesHooks::OtherMailWorkRunning());
    QVERIFY(!IsRunning(m_window, Activity::SelfService));
    QVERIFY(error.wait(TestBudget(5000)));
    QTRY_VERIFY(!socket->IsConnected());
    QVERIFY(!IsRunning(m_window, Activity::SendMailing));
    socket->DeleteAllMessages();
}

void BackgroundObjectsTest::cleanupTestCase() {
    delete m_visibilitySpy;
    delete m_window;
}

QTEST_MAIN(BackgroundObjectsTest)
#include "background_objects_test.moc"
