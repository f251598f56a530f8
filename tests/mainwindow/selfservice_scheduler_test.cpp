// The self-service run as the main window runs it: the scheduler's eight conditions,
// each failing in turn and all holding; the interval against the clock; the manual
// start; the activity window at every end state (finished, failures, cancelled: texts, bar, button,
// placement, the compact window of a short manual run) and the scheduler re-armed even
// after a failing end step.
#include "activity/ActivityLinks.h"
#include "activity/WThreadInformation.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/SelfServiceStarter.h"
#include "pages/PageServices.h"
#include "preferences/WManageConfiguration.h"
#include "records/RecordFixture.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/ScheduledMailingsSearch.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "support/MailServers.h"
#include "support/StatementTrace.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"
#include "widgets/WindowPlacement.h"

#include <QRegularExpression>
#include <QtTest>

class SelfServiceSchedulerTest : public QObject {
    Q_OBJECT
    TestHome m_home;
    RecordFixture m_fixture;
    TestCertificates m_certificates;
    std::unique_ptr<ScopedCaFile> m_ca;
    std::unique_ptr<Pop3TestServer> m_pop3;
    std::unique_ptr<SmtpTestServer> m_smtp;

    WMain* Window() const { return m_fixture.window; }
    SelfServiceRun* Run() const { return Window()->SelfServiceEngine(); }
    QTimer* Watch() const { return Window()->TimerThreadSelfService(); }
    QTimer* Scheduler() const { return Window()->TimerThreadSelfServiceScheduler(); }
    WThreadInformation* Info() const { return Window()->Watch()->WThreadSelfServiceInfo; }
    bool On(QTimer* timer) const { return BackgroundTimer::IsEnabled(timer) && BackgroundTimer::ModeOf(timer) != BackgroundTimer::Off; }

    bool WaitForEnd() {
        return QTest::qWaitFor([this] { return !On(Watch()) && !Run()->SendSocket()->IsConnected() &&
                                               !Run()->ReceiveSocket()->IsConnected(); }, TestBudget(60000));
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY(m_certificates.IsValid());
        m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        m_pop3 = std::make_unique<Pop3TestServer>(m_certificates);
        m_pop3->AddUser("box", "pw-box");
        QVERIFY2(m_pop3->Start(), qPrintable(m_pop3->Error()));
        SmtpTestServer::Options options;
        options.tls = false;
        options.user = "smtpuser";
        options.password = "smtppw";
        options.authWithoutTls = true;
        m_smtp = std::make_unique<SmtpTestServer>(m_certificates, options);
        QVERIFY2(m_smtp->Start(), qPrintable(m_smtp->Error()));
        // The scheduler's tests run by hand: its own timer stays quiet.
        BackgroundTimer::SetMode(Scheduler(), BackgroundTimer::Repeating);
        Scheduler()->setInterval(3600 * 1000);
    }

    void init() {
        Dictionary& c = App().ConfigDetails;
        c["SelfServiceStatus"] = true;
        c["SystemMailAccountAddress"] = "system@example.org";
        c["AdminEMailAddress"] = "admin@example.org";
        c["MailFromAddress"] = "system@example.org";
        c["POPServerAddress"] = "127.0.0.1";
        c["POPPort"] = QString::number(m_pop3->Port());
        c["POPUserName"] = "box";
        c["POPPassword"] = "pw-box";
        c["POPConnectionMethod"] = 0;
        c["POPAuthenticationType"] = 0;
        c["SMTPServerAddress"] = "127.0.0.1";
        c["SMTPPort"] = QString::number(m_smtp->Port());
        c["SMTPUserName"] = "smtpuser";
        c["SMTPPassword"] = "smtppw";
        c["SMTPConnectionMethod"] = 0;
        c["ScheduledMailingsStatus"] = false;
        c["SelfServiceRunAtIntervals"] = false;
        Run()->Schedule.runNow = true;
        Window()->DBStatus["UnsavedActionsTabUserProfiles"] = false;
        BackgroundTimer::SetEnabled(Scheduler(), true);
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        SelfServiceClock::SetMicroseconds(-1);
    }

    void Conditions_data() {
        QTest::addColumn<QString>("failing");
        for (const char* name : {"self-service off", "SMTPPassword empty", "POPServerAddress empty", "network down",
                                 "special mails running", "preferences visible", "unsaved profile edits", "not due", "none"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void Conditions() {
        QFETCH(QString, failing);
        Dictionary& c = App().ConfigDetails;
        if (failing == u"self-service off") c["SelfServiceStatus"] = false;
        if (failing == u"SMTPPassword empty") c["SMTPPassword"] = "";
        if (failing == u"POPServerAddress empty") c["POPServerAddress"] = "";
        if (failing == u"network down") qputenv("ONDRELO_NETWORK_CHECK", "-1");
        if (failing == u"special mails running") {
            Window()->SpecialMailsEngine()->Enqueue({SpecialMailTask::ProfileMail, {"nobody@example.org"}, {}, false});
            QVERIFY(Window()->SpecialMailsEngine()->StartNext());
            Window()->ThreadQueueSpecialMails()->Run();
        }
        if (failing == u"preferences visible") WManageConfiguration::ShowWindow();
        if (failing == u"unsaved profile edits") Window()->DBStatus["UnsavedActionsTabUserProfiles"] = true;
        if (failing == u"not due") Run()->Schedule.runNow = false;
        const std::shared_ptr<SelfServiceProgress> before = Run()->Progress;

        const bool started = SelfServiceStarter::SchedulerTick(Window());
        if (failing == u"preferences visible") WManageConfiguration::instance()->hide();
        QCOMPARE(started, failing == u"none");
        if (!started) {
            QCOMPARE(Run()->Progress, before);
            QVERIFY(On(Scheduler()));
            QVERIFY(!On(Watch()));
            if (failing != u"not due") QVERIFY(Run()->Schedule.runNow);
            // The special mails started above end before the next case, which must not
            // find them still running.
            if (failing == u"special mails running")
                QTRY_VERIFY_WITH_TIMEOUT(!Window()->ThreadQueueSpecialMails()->IsRunning(), 30000);
            return;
        }
        // The start: the watch on, the scheduler off, the button off, "RunNow" spent.
        QVERIFY(On(Watch()));
        QVERIFY(!On(Scheduler()));
        QVERIFY(!Window()->ui().Tab1BBRemoteListManagement->isEnabled());
        QVERIFY(!Run()->Schedule.runNow);
        QVERIFY(Run()->Progress->request.automatic);
        QVERIFY(WaitForEnd());
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        QVERIFY(Info());
        QCOMPARE(Info()->windowTitle(), QStringLiteral("Ondrelo | Activity - Self-Service Remote User Management"));
        QVERIFY(WindowPlacement::MainScreenArea().contains(Info()->frameGeometry()));  // whole on the screen
        QCOMPARE(Info()->ui().STThreadStatus->text(), SayThreads::StatusReady());
        QVERIFY(Info()->ui().STThreadInformation->text().endsWith(QStringLiteral("✔ ") + SayThreads::InfoSelfServiceTaskCompleted()));
        QCOMPARE(Info()->ui().PBTask->Value, 100);
        QCOMPARE(Info()->ui().BBCancelThread->text(), Say1::Close());
        QVERIFY(On(Scheduler()));
        QVERIFY(Window()->ui().Tab1BBRemoteListManagement->isEnabled());
        Info()->close();
    }

    // The interval counts from the end of the last run; equality is not yet due.
    void Interval() {
        App().ConfigDetails["SelfServiceRunAtIntervals"] = true;
        App().ConfigDetails["SelfServiceInterval"] = 600000000.0;
        Run()->Schedule.runNow = false;
        Run()->Schedule.lastExecution = 5e9;
        SelfServiceClock::SetMicroseconds(5e9 + 600000000.0);
        QVERIFY(!SelfServiceStarter::SchedulerTick(Window()));
        SelfServiceClock::SetMicroseconds(5e9 + 600000001.0);
        QVERIFY(SelfServiceStarter::SchedulerTick(Window()));
        QVERIFY(WaitForEnd());
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        // The end stamped "LastExecution" with the clock.
        QCOMPARE(Run()->Schedule.lastExecution, 5e9 + 600000001.0);
        Info()->close();
    }

    // The end states of manual runs in the activity window.
    void EndStates_data() {
        QTest::addColumn<EngineStatus>("status");
        QTest::newRow("finished, compact") << EngineStatus::Finished;
        QTest::newRow("database failure") << EngineStatus::MailDatabaseFailure;
        QTest::newRow("network error") << EngineStatus::NetworkFailure;
        QTest::newRow("cancelled") << EngineStatus::Cancelled;
    }
    void EndStates() {
        QFETCH(EngineStatus, status);
        LoopbackSocket silent;
        if (status == EngineStatus::NetworkFailure) App().ConfigDetails["POPPort"] = QString::number(silent.Port());  // refused
        if (status == EngineStatus::Cancelled) {
            QVERIFY(silent.Listen());  // never greets: the run waits until it is cancelled
            App().ConfigDetails["POPPort"] = QString::number(silent.Port());
        }
        if (status == EngineStatus::MailDatabaseFailure) QVERIFY(App().DBMailArchive.Exec("ALTER TABLE CommandMails RENAME TO CommandMailsAway"));
        Window()->Watch()->WThreadSelfServiceInfo = nullptr;
        QVERIFY(SelfServiceStarter::StartByHand(Window()));
        QVERIFY(!SelfServiceStarter::StartByHand(Window()));  // a second start while it runs is refused
        QTRY_VERIFY(Info() && Run()->Progress->activityWindowOpened);
        const QRect grown = Info()->geometry();
        QVERIFY(!Run()->Progress->request.automatic);
        if (status == EngineStatus::Cancelled) {
            QTRY_COMPARE(Info()->ui().STThreadStatus->text(), SayThreads::StatusSelfServiceStep1());
            Info()->ui().BBCancelThread->click();
        }
        QVERIFY(WaitForEnd());
        if (status == EngineStatus::MailDatabaseFailure) QVERIFY(App().DBMailArchive.Exec("ALTER TABLE CommandMailsAway RENAME TO CommandMails"));
        QCOMPARE(Run()->Status(), status);
        const QString text = Info()->ui().STThreadInformation->text();
        const QString reason = status == EngineStatus::Finished   ? QStringLiteral("✔ ") + SayThreads::InfoSelfServiceTaskCompleted()
                               : status == EngineStatus::MailDatabaseFailure ? QStringLiteral("✘ ") + SayThreads::InfoDatabaseError()
                               : status == EngineStatus::NetworkFailure
                                   // The general sentence, and the cause in the transport's words as a whole sentence.
                                   ? QStringLiteral("✘ ") + SayThreads::InfoSocketError() +
                                         QStringLiteral("\nConnection refused by 127.0.0.1:%1.").arg(silent.Port())
                                   : QStringLiteral("✘ ") + SayThreads::UserRequestedCancellation();
        QVERIFY2(text.endsWith(reason), qPrintable(text));
        QCOMPARE(Info()->ui().STThreadStatus->text(), status == EngineStatus::Finished ? SayThreads::StatusReady() : SayThreads::StatusFailed());
        QCOMPARE(Info()->ui().STThreadStatus->palette().color(QPalette::WindowText),
                 status == EngineStatus::Finished ? QColor(0, 153, 114) : QColor(255, 0, 0));
        QCOMPARE(Info()->ui().PBTask->Maximum, 100);
        QCOMPARE(Info()->ui().PBTask->Value, status == EngineStatus::Finished ? 100 : 0);
        QCOMPARE(Info()->ui().BBCancelThread->text(), Say1::Close());
        // A short manual text shrinks the window to its height at creation; its bottom edge stays.
        const int created = WThreadInformation(ActivityLinks{}).height();
        QCOMPARE(Info()->height(), status == EngineStatus::Finished ? created : created + 120);
        if (grown.height() == created + 120) QCOMPARE(Info()->geometry().bottom(), grown.bottom());
        QVERIFY(!Window()->ThreadSelfService()->IsRunning());
        QVERIFY(On(Scheduler()));
        QVERIFY(Window()->ui().Tab1BBRemoteListManagement->isEnabled());
        Info()->close();
    }

    // A run whose mailbox connection fails names the cause under the general sentence, as
    // the log does: the server's certificate that no trusted authority signed, the
    // server's refusal of the log-in in its own words.
    void NetworkFailureNamesItsCause_data() {
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<QString>("cause");  // a pattern of the window's last line
        QTest::newRow("untrusted certificate") << true << QStringLiteral("^TLS handshake failed: \\S.*$");
        QTest::newRow("refused log-in") << false
                                        << QStringLiteral("^The server refused the log-in\\. \\(-ERR .*[Aa]uthentication failed.*\\)$");
    }
    void NetworkFailureNamesItsCause() {
        QFETCH(bool, untrusted);
        QFETCH(QString, cause);
        Pop3TestServer rogue(m_certificates, true);
        rogue.AddUser("box", "pw-box");
        Dictionary& c = App().ConfigDetails;
        if (untrusted) {
            QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
            c["POPServerAddress"] = "localhost";  // the name its certificate is made for
            c["POPConnectionMethod"] = 4;
            c["POPPort"] = QString::number(rogue.SecurePort());
        } else {
            c["POPPassword"] = "not-the-password";
        }
        Window()->Watch()->WThreadSelfServiceInfo = nullptr;
        QVERIFY(SelfServiceStarter::StartByHand(Window()));
        QVERIFY(WaitForEnd());
        QCOMPARE(Run()->Status(), EngineStatus::NetworkFailure);
        QVERIFY(Info());
        const QString text = Info()->ui().STThreadInformation->text();
        const QString general = QStringLiteral("✘ ") + SayThreads::InfoSocketError() + QStringLiteral("\n");
        QVERIFY2(text.contains(general), qPrintable(text));
        const QString last = text.mid(text.lastIndexOf(general) + general.size());
        QVERIFY2(QRegularExpression(cause).match(last).hasMatch(), qPrintable(last));
        // The whole text shows.
        const Label* shown = Info()->ui().STThreadInformation;
        QVERIFY2(shown->heightForWidth(shown->width()) <= shown->height(), qPrintable(text));
        Info()->close();
    }

    // On a day already searched, a run that takes up a scheduled mailing an earlier run
    // left paused says which mailing it processed, after the search's own line.
    void ContinuationOnADayAlreadySearched() {
        App().ConfigDetails["ScheduledMailingsStatus"] = true;
        QVERIFY(RecordFixture::AddList("Later"));
        QVERIFY(RecordFixture::AddProfile("later@example.org", "Later,OK,2024-01-01 00:00:00|"));
        const QString stamp = ScheduledMailingsStamp(SelfServiceClock::Now().date());
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Statistics"));
        QVERIFY(App().DBScheduler.Exec(
            "INSERT INTO Statistics (Identifier, LastSelfServiceExecutionDate, LastScheduledMailingsExecutionDate) "
            "VALUES ('S', ?, ?)",
            {stamp, stamp}));
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, "
            "Language, RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, "
            "MailingStatus, AdditionDate) VALUES ('later', 'Later', 'Text', '', 'None', 'Later', 'English', "
            "'later@example.org|', '', '', '1', '0', 'SCHEDULER', 'PAUSED', '2024-01-01 00:00:00')"));
        const qsizetype before = m_smtp->Envelopes().size();
        Window()->Watch()->WThreadSelfServiceInfo = nullptr;
        QVERIFY(SelfServiceStarter::StartByHand(Window()));
        QVERIFY(WaitForEnd());
        App().ConfigDetails["ScheduledMailingsStatus"] = false;
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        QCOMPARE(m_smtp->Envelopes().size(), before + 1);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT MailingStatus FROM Archive WHERE Identifier = 'later'").toString(),
                 QStringLiteral("OK"));
        const QString text = Info()->ui().STThreadInformation->text();
        QVERIFY2(text.contains("● Scheduler: Already searched for pending mailings today.\n\n"
                               "● Scheduler: 1 scheduled mailing left paused by an earlier run processed.\n\n"),
                 qPrintable(text));
        Info()->close();
    }

    // A failing end step (the Statistics record cannot be written) still re-arms the scheduler.
    void SchedulerReArmedAfterFailingEnd() {
        QVERIFY(App().DBScheduler.Exec("ALTER TABLE Statistics RENAME TO StatisticsAway"));
        QVERIFY(SelfServiceStarter::SchedulerTick(Window()));
        QVERIFY(WaitForEnd());
        QVERIFY(App().DBScheduler.Exec("ALTER TABLE StatisticsAway RENAME TO Statistics"));
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        QVERIFY(On(Scheduler()));
        QVERIFY(Run()->Schedule.lastExecution > 0);
        Info()->close();
    }

    // The clean-up at the end of a finished run goes on in the run's steps: meanwhile the
    // run counts as busy and no other run starts; the profile list shown afterwards is
    // the cleaned one.
    void CleanupBeforeTheRefresh() {
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = 0;
        QVERIFY(RecordFixture::AddProfile("unreliable@example.org", "News,OK,2024-01-01 00:00:00|", "OK", 5));
        QVERIFY(RecordFixture::AddProfile("waiting@example.org", "News,OPTIN,2024-01-01 00:00:00|"));
        // A list still awaited from an earlier run may come first: read the list anew.
        Window()->ShowPage(2);
        Window()->RefreshTabs({.userProfiles = true});
        QTRY_VERIFY(RecordFixture::Column(Window()->ui().Tab3LBRecords, 1).contains("unreliable@example.org"));
        QVERIFY(SelfServiceStarter::StartByHand(Window()));
        bool sawEnd = false, busyThroughout = true;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (Run()->Finishing()) {
                    sawEnd = true;
                    busyThroughout = busyThroughout && PageServices::Busy(BusyScope::MailTasks) && On(Watch()) &&
                                     !SelfServiceStarter::SchedulerTick(Window()) &&
                                     !SelfServiceStarter::StartByHand(Window());
                }
                return !On(Watch()) && !Run()->SendSocket()->IsConnected() && !Run()->ReceiveSocket()->IsConnected();
            },
            TestBudget(60000)));
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        QVERIFY(busyThroughout);
        QVERIFY(!Run()->Finishing());
        QVERIFY(!Window()->ThreadSelfService()->IsRunning());
        QVERIFY(On(Scheduler()));
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress = "
                                                  "'unreliable@example.org'").toInt(),
                 0);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = "
                                                  "'waiting@example.org'").toString(),
                 QString());
        // The list is read aside: it is empty until the rows arrive, so wait for the cleaned
        // list itself (the kept profile there, the deleted one gone).
        QTRY_VERIFY(RecordFixture::Column(Window()->ui().Tab3LBRecords, 1).contains("waiting@example.org") &&
                    !RecordFixture::Column(Window()->ui().Tab3LBRecords, 1).contains("unreliable@example.org"));
        qDebug() << "the end work was seen under way:" << sawEnd;
        App().ConfigDetails["DeleteUnreliableUsers"] = false;
        Window()->ShowPage(0);
        if (Info()) Info()->close();
    }

    // The profile list after a run is read aside: the window's own connection never reads
    // the whole table for it (a test whether a row exists aside), and the list shows the
    // new subscriber once the read is done.
    void ProfileListAfterRunIsReadAside() {
        QVERIFY(RecordFixture::AddList("News"));
        const QByteArray subject = "#!" + QByteArray("*SubscribeList*News**").toBase64();
        QVERIFY(m_pop3->AddMessage("box", "From: new.reader@example.org\r\nTo: system@example.org\r\nSubject: " + subject +
                                              "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\nHello.\r\n"));
        // A list still awaited from an earlier run is taken first.
        Window()->ShowPage(2);
        Window()->ShowPage(0);
        StatementTrace trace(App().DBUserProfiles);
        QVERIFY(SelfServiceStarter::StartByHand(Window()));
        QVERIFY(WaitForEnd());
        QCOMPARE(Run()->Status(), EngineStatus::Finished);
        QTRY_VERIFY(RecordFixture::Column(Window()->ui().Tab3LBRecords, 1).contains(QStringLiteral("new.reader@example.org")));
        QVERIFY(trace.Covers(App().DBUserProfiles));
        const QStringList wholeTable = trace.statements.filter(QRegularExpression(
            QStringLiteral("^SELECT (?!EXISTS)(?!.*\\b(WHERE|LIMIT)\\b).*\\bFROM UserProfiles\\b")));
        QVERIFY2(wholeTable.isEmpty(), qPrintable(wholeTable.join(u'\n')));
        if (Info()) Info()->close();
    }
};

QTEST_MAIN(SelfServiceSchedulerTest)
#include "selfservice_scheduler_test.moc"
