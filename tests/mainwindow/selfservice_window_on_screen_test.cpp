// The self-service activity window through real runs against a mailbox that answers
// (Dovecot with command mails, replies through the SMTP test server), at 1366 x 768 and
// 1600 x 1000, in English and in German (the program runs in each, the main window built in
// it): started by hand from the start page and by the scheduler, with the main window at
// its design size and filling the screen. Once the
// window system has shown it, it puts it lower, 18 pixels beyond the screen's bottom
// edge, as the window was seen on a desktop that adds its title bar below the place the
// program asked for: from then until the run
// has ended, its whole frame lies on the available screen at every turn of the event
// loop but the one or two right after that move, also while it grows for the run and
// shrinks at its end; at the end it hides none of the main window's buttons.
#include "activity/WThreadInformation.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/SelfServiceStarter.h"
#include "mainwindow/WMain.h"
#include "platform/BackgroundTimer.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceRun.h"
#include "support/MailServers.h"
#include "support/MailSettings.h"
#include "support/ScreenSizes.h"

#include <QHash>
#include <QPointer>
#include <QWindow>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {
QString Text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

QByteArray CommandMail(const QByteArray& from, const QString& command) {
    return "From: " + from + "\r\nTo: news@example.org\r\nSubject: #!" + command.toUtf8().toBase64() +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHello.\r\n";
}

// How many turns of the event loop a window may take to come back onto the screen.
constexpr int kTurnsToComeBack = 3;

// Looks at the activity windows of the main window at every turn of the event loop: the
// window system moves each, once it is on the screen, down until its frame's bottom lies
// `below` pixels beyond the screen's, and every frame that stays off the available
// screen for more turns than a window takes to come back is kept.
class FrameWatch : public QObject {
public:
    FrameWatch(WMain* main, int below) : m_main(main), m_below(below) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            for (WThreadInformation* window : m_main->findChildren<WThreadInformation*>(Qt::FindDirectChildrenOnly)) {
                if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed()) continue;
                ++looks;
                if (!m_shifted.contains(window)) {
                    m_shifted << window;
                    const QRect frame = window->frameGeometry();
                    window->windowHandle()->setFramePosition(QPoint(frame.left(), area.bottom() + 1 + m_below - frame.height()));
                    continue;
                }
                const QRect frame = window->frameGeometry();
                int& turns = m_offTurns[window];
                turns = area.contains(frame) ? 0 : turns + 1;
                if (turns > kTurnsToComeBack && !off.contains(Text(frame))) off << Text(frame);
            }
        });
        m_timer.start(0);
    }
    int looks = 0;
    QStringList off;  // the frames that stayed off the screen

private:
    WMain* m_main;
    int m_below;
    QList<QPointer<WThreadInformation>> m_shifted;
    QHash<const WThreadInformation*, int> m_offTurns;
    QTimer m_timer;
};
}  // namespace

class SelfServiceWindowOnScreenTest : public QObject {
    Q_OBJECT
    TestHome m_home;
    RecordFixture m_fixture;
    TestCertificates m_certificates;
    std::unique_ptr<ScopedCaFile> m_ca;
    std::unique_ptr<Pop3TestServer> m_pop3;
    std::unique_ptr<SmtpTestServer> m_smtp;
    QRect m_opening;

    WMain* Window() const { return m_fixture.window; }
    SelfServiceRun* Run() const { return Window()->SelfServiceEngine(); }
    QTimer* Watch() const { return Window()->TimerThreadSelfService(); }
    WThreadInformation* Info() const { return Window()->Watch()->WThreadSelfServiceInfo; }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), ScreenSizes::Current());
        InitializeMailLibrary();
        QVERIFY(m_certificates.IsValid());
        m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
        QVERIFY(m_fixture.Open());
        m_opening = Window()->geometry();
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddList("News"));
        m_pop3 = std::make_unique<Pop3TestServer>(m_certificates);
        m_pop3->AddUser("box", "pw-box");
        QVERIFY2(m_pop3->Start(), qPrintable(m_pop3->Error()));
        SmtpTestServer::Options options;
        options.tls = false;
        m_smtp = std::make_unique<SmtpTestServer>(m_certificates, options);
        QVERIFY2(m_smtp->Start(), qPrintable(m_smtp->Error()));
        // The runs start here, not by the scheduler's own timer.
        BackgroundTimer::SetMode(Window()->TimerThreadSelfServiceScheduler(), BackgroundTimer::Repeating);
        Window()->TimerThreadSelfServiceScheduler()->setInterval(3600 * 1000);
        UseTestAddresses();
        UseLoopbackPop3(m_pop3->Port(), "box", "pw-box");
        // No log-in asked, one given: a run needs the settings.
        UseLoopbackSmtp(m_smtp->Port(), "user", "secret");
        Dictionary& c = App().ConfigDetails;
        c["SelfServiceStatus"] = true;
        c["ScheduledMailingsStatus"] = false;
        c["SelfServiceRunAtIntervals"] = false;
        c["AllowProfileAccess"] = true;
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        SelfServiceClock::SetMicroseconds(-1);
    }

    void wholeOnTheScreenThroughARun_data() {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("fillsScreen");
        const QByteArray language = ScreenSizes::Language().isEmpty() ? QByteArray("en") : ScreenSizes::Language().toLatin1();
        for (const bool automatic : {false, true})
            for (const bool fills : {false, true})
                QTest::addRow("%s, %s, %s", language.constData(), automatic ? "scheduler" : "by hand",
                              fills ? "whole screen" : "design size")
                    << automatic << fills;
    }
    void wholeOnTheScreenThroughARun() {
        QFETCH(bool, automatic);
        QFETCH(bool, fillsScreen);
        const QRect inner = Window()->geometry();
        const QRect frame = Window()->frameGeometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        Window()->setGeometry(fillsScreen ? QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(margins)
                                          : m_opening);
        Window()->ShowPage(0);
        QCoreApplication::processEvents();
        // Mails that ask for replies: the run reads, answers and deletes them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_pop3->AddMessage("box", CommandMail("member" + QByteArray::number(i) + "@example.org",
                                                          QStringLiteral("*SubscribeList*News**"))));
        Window()->Watch()->WThreadSelfServiceInfo = nullptr;
        FrameWatch watch(Window(), 18);
        if (automatic) {
            Run()->Schedule.runNow = true;
            BackgroundTimer::SetEnabled(Window()->TimerThreadSelfServiceScheduler(), true);
            QVERIFY(SelfServiceStarter::SchedulerTick(Window()));
        } else {
            QVERIFY(SelfServiceStarter::StartByHand(Window()));
        }
        QTRY_VERIFY(Info() && Info()->isVisible());
        QPointer<WThreadInformation> window = Info();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([this] { return !BackgroundTimer::IsEnabled(Watch()); }, TestBudget(60000)));
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        QTRY_COMPARE(m_pop3->MessagesInMailbox("box"), 0);
        // The window at its end, once the events of the end have gone through.
        QTRY_VERIFY(watch.looks > 10);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(Text(window->frameGeometry())));
        QVERIFY2(watch.off.isEmpty(), qPrintable("off the screen " + Text(area) + ": " + watch.off.join(" | ")));
        // At both sizes, in both languages, the screen has a place where the window hides
        // none of the main window's buttons, fields and menus: it stands at one, the
        // start page's Preferences button among them uncovered.
        QStringList covered;
        for (const ClearPlace::Control& control : ActivityOwner::Links(Window()).ControlsOnScreen())
            if (!control.partlyHideable && control.rect.intersects(window->frameGeometry())) covered << Text(control.rect);
        QVERIFY2(covered.isEmpty(), qPrintable(Text(window->frameGeometry()) + " covers " + covered.join(" | ")));
        QVERIFY(!window->frameGeometry().intersects(
            QRect(Window()->ui().BBPreferences->mapToGlobal(QPoint(0, 0)), Window()->ui().BBPreferences->size())));
        window->close();
        QTRY_VERIFY(!window);
    }
};

int main(int argc, char* argv[]) {
    return ScreenSizes::Main(
        argc, argv, {{1366, 768}, {1600, 1000}},
        [](int argc, char** argv) {
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            QApplication app(argc, argv);
            if (!ScreenSizes::InstallLanguage()) return 2;
            SelfServiceWindowOnScreenTest test;
            return QTest::qExec(&test, argc, argv);
        },
        {"", "de"});
}
#include "selfservice_window_on_screen_test.moc"
