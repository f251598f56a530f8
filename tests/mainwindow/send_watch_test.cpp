// The send as the main window runs it: the one starter, the busy test, and the watch
// timer's end states in the activity window (texts, colours, bar, caption), the
// archive row, the Mailings form and the start page's statistics.
#include "activity/WThreadInformation.h"
#include "platform/BackgroundTimer.h"
#include "transport/ConnectionFailures.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/BusyTest.h"
#include "mainwindow/SendStarter.h"
#include "sending/SendJournal.h"
#include "support/PageFixture.h"
#include "support/StatementTrace.h"
#include "support/SyncWatch.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

// Runs real sends through SendStarter against a loopback SMTP server, waits until the watch timer
// has switched itself off and then compares what the run left behind. FillForm gives the form and
// the request the same values, WaitForEnd marks the point from which results may be read, and
// RowStatus looks the mailing up in the archive database. The tests share one window, one
// configuration and one archive table. So a test that sends sets the SMTP port for its own server
// first, and closes the activity window and empties the archive last. One test sends nothing and
// checks only how the end sentence is put together.
class SendWatchTest : public PageTest {
    Q_OBJECT

    SendRequest FillForm(const QString& subject) {
        const WMainControls& ui = Window()->ui();
        ui.Tab2TFSubject->setText(subject);
        ui.Tab2TAMessageBodyText->setPlainText("Dear <.FirstName>");
        ui.Tab2TAMessageBodyHTML->setPlainText("<p>Dear <.FirstName></p>");
        // Called once for each data row, so the popups are emptied first; otherwise "News" and
        // "English" would pile up in them.
        for (PopupMenu* popup : {ui.Tab2PMMailingList, ui.Tab2PMMailingLanguage}) popup->clear();
        ui.Tab2PMMailingList->addItem("News");
        ui.Tab2PMMailingLanguage->addItem("English");
        // Raised by hand so that endStates can tell a flag the send's end has lowered from one
        // that was never up.
        Window()->DBStatus.insert("UnsavedActionsTabMailing", true);
        SendRequest r;
        r.source = SendSource::Mailing;
        r.subject = subject;
        // Both bodies are read back from the widgets, so the request holds exactly what the form
        // shows when the send starts.
        r.bodyText = ui.Tab2TAMessageBodyText->toPlainText();
        r.bodyHtml = ui.Tab2TAMessageBodyHTML->toPlainText();
        r.targetList = "News";
        r.language = "English";
        r.attachmentFolder = Paths::Workspace() + "/NewMailing/Attachments";
        return r;
    }

    // Waits for the watch timer, not for the engine's status: the engine reaches its end state
    // first, and the watch still has texts, rows and pages to settle after that. Returns false
    // when the time budget runs out, so callers wrap it in QVERIFY.
    bool WaitForEnd() {
        return QTest::qWaitFor([this] { return !BackgroundTimer::IsEnabled(WatchTimer()); }, TestBudget(30000));
    }

    QString RowStatus(const QString& id) {
        return App().DBMailArchive.SelectValue("SELECT MailingStatus FROM Archive WHERE Identifier = ?", {id}).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddList("News"));
        // Four subscribers of News, w0 to w3. The number comes back later, as "4 recipients" in
        // the statistics line and as the four rows of the profile list.
        for (int i = 0; i < 4; ++i) QVERIFY(RecordFixture::AddProfile(QString("w%1@example.org").arg(i), "News,OK,x|"));
        Dictionary& c = App().ConfigDetails;
        c["MailFromAddress"] = "news@example.org";
        c["AdminEMailAddress"] = "admin@example.org";
        c["SMTPServerAddress"] = "127.0.0.1";
        c["SMTPConnectionMethod"] = 0;
        c["SMTPAuthenticationType"] = 0;
        // No log-in is the default for the tests; stoppedBeforeTheFirstMessage sets one and puts
        // these empty values back. The port is missing here because each sending test sets it.
        c["SMTPUserName"] = "";
        c["SMTPPassword"] = "";
    }

    void endStates_data() {
        QTest::addColumn<SendSource>("source");
        QTest::addColumn<EngineStatus>("status");
        QTest::addColumn<bool>("editDuringSend");
        QTest::addColumn<bool>("startPage");
        QTest::newRow("mailing done, start page") << SendSource::Mailing << EngineStatus::Finished << false << true;
        QTest::newRow("mailing done, form edited") << SendSource::Mailing << EngineStatus::Finished << true << false;
        QTest::newRow("preview done") << SendSource::Preview << EngineStatus::Finished << false << false;
        // The failure comes from the port: endStates points this row at port 1, where the
        // connection is refused, although the test server runs.
        QTest::newRow("server gone") << SendSource::Mailing << EngineStatus::NetworkFailure << false << false;
        QTest::newRow("cancelled") << SendSource::Mailing << EngineStatus::Cancelled << false << false;
        // The archive id "missing" matches no row, so the run ends with the database status before
        // anything is resumed.
        QTest::newRow("resume of a missing row") << SendSource::Archive << EngineStatus::MailDatabaseFailure << false << false;
    }
    void endStates() {
        QFETCH(SendSource, source);
        QFETCH(EngineStatus, status);
        QFETCH(bool, editDuringSend);
        QFETCH(bool, startPage);
        SmtpTestServer::Options options = PageFixture::PlainSmtp();
        // With 300 ms before an answer, the cancelled row has time to press the button between the
        // first recipient and the last. Without the delay all four could be through before the
        // click.
        options.answerDelayMs = status == EngineStatus::Cancelled ? 300 : 0;
        QVERIFY2(m_fixture.StartSmtp(options), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = status == EngineStatus::NetworkFailure ? QString("1") : QString::number(m_fixture.Smtp().Port());
        Window()->ShowPage(startPage ? 0 : 4);
        auto* statsTimer = Window()->TimerThreadHomeScreenStatistics();
        // Switched off before the send, so that a repeating timer at the end can only have been
        // started again since then.
        BackgroundTimer::SetMode(statsTimer, BackgroundTimer::Off);

        SendRequest request = FillForm(QString("Subject %1").arg(QTest::currentDataTag()));
        request.source = source;
        if (source == SendSource::Archive) request.archiveId = "missing";
        QCOMPARE(SendStarter::Start(Window(), request), SendStarter::Outcome::Started);
        QVERIFY(Info());
        QVERIFY(BusyTest::IsBusy(Window(), BusyScope::AllTasks));
        // A second start while the first runs is refused and replaces nothing.
        const std::shared_ptr<SendProgress> live = Window()->SendMailingEngine()->Progress;
        QCOMPARE(SendStarter::Start(Window(), request), SendStarter::Outcome::Busy);
        // Compares the shared pointers, not their contents: a refused start must leave the running
        // send its own progress object. Holding this pointer also keeps the object readable for
        // the status check after the end.
        QCOMPARE(Window()->SendMailingEngine()->Progress, live);
        // Edited after the request was taken, so the form no longer holds what is being sent and
        // must survive the end of the run.
        if (editDuringSend) Window()->ui().Tab2TFSubject->setText("Edited meanwhile");
        if (status == EngineStatus::Cancelled) {
            // Cancels only once a recipient has been sent, so the row tests a stop in mid-run and
            // not one before the start.
            QTRY_VERIFY_WITH_TIMEOUT(live->recipientsSent >= 1, 20000);
            Info()->ui().BBCancelThread->click();
        }
        QVERIFY(WaitForEnd());
        // The busy state is polled with a time limit of its own, since the watch timer being off
        // need not mean that every task has let go yet.
        QTRY_VERIFY_WITH_TIMEOUT(!BusyTest::IsBusy(Window(), BusyScope::AllTasks), 20000);
        QCOMPARE(live->status, status);

        const bool success = status == EngineStatus::Finished;
        QCOMPARE(Info()->ui().BBCancelThread->text(), Say1::Close());
        QCOMPARE(Info()->ui().PBTask->Maximum, 100);
        // An end without success shows 0, not the share reached: the cancelled row expects 0
        // although at least one recipient was sent.
        QCOMPARE(Info()->ui().PBTask->Value, success ? 100 : 0);
        QCOMPARE(Info()->ui().STThreadStatus->text(), success ? SayThreads::StatusReady() : SayThreads::StatusFailed());
        QCOMPARE(Info()->ui().STThreadStatus->palette().color(QPalette::WindowText),
                 success ? QColor(0, 153, 114) : QColor(255, 0, 0));
        const QString information = Info()->ui().STThreadInformation->text();
        // The expected sentence. Only a finished run depends on the source; the last branch is
        // left for the cancelled row.
        const QString reason = status == EngineStatus::Finished   ? (source == SendSource::Preview ? SayThreads::InfoMailingPreviewTaskCompleted()
                                                                               : SayThreads::InfoMailingTaskCompleted())
                               : status == EngineStatus::MailDatabaseFailure ? SayThreads::InfoDatabaseError()
                               : status == EngineStatus::NetworkFailure
                                   // The general sentence, and the cause in the transport's words as a whole sentence.
                                   ? SayThreads::InfoSocketError() + "\nConnection refused by 127.0.0.1:1."
                                   : SayThreads::UserRequestedCancellation();
        // A mailing that failed or was stopped has its statistics line below the reason, as
        // the archive page shows it.
        const QString id = Window()->SendMailingEngine()->Request().archiveId;
        // True for the rows "server gone" and "cancelled". The resume of a missing row fails too,
        // but its source is the archive and there is no mailing to count.
        const bool counted = !success && source == SendSource::Mailing;
        // Drops the statistics line where there is one: of the lines a, b, c, an end of -2 keeps a
        // and b, while -1 keeps all three. The reason must then be the last thing left.
        const QString ending = information.section(u'\n', 0, counted ? -2 : -1);
        QVERIFY2(ending.endsWith((success ? QString("✔ ") : QString("✘ ")) + reason), qPrintable(information));
        if (counted) {
            // Opens the mailing on the archive page first, because the label compared next shows
            // the statistics of the record on display.
            QVERIFY(Window()->ShowRecord(MainPage::MailingArchive, id));
            QCOMPARE(information.section(u'\n', -1), Window()->ui().Tab5STRecordStatistics->text());
        }
        // The whole text shows.
        const Label* shown = Info()->ui().STThreadInformation;
        QVERIFY2(shown->heightForWidth(shown->width()) <= shown->height(), qPrintable(information));
        // Only the finished preview begins without the bullet; the other rows, failed ones
        // included, must have it.
        QCOMPARE(information.startsWith("● "), !(success && source == SendSource::Preview));

        if (source == SendSource::Mailing) {
            QCOMPARE(RowStatus(id), status == EngineStatus::Finished ? QString("OK") : QString("PAUSED"));
            // Depends on the edit alone, not on how the run ended: a failed or cancelled mailing
            // empties the form too, since its text is kept in the paused archive row.
            const bool cleared = !editDuringSend;
            QCOMPARE(Window()->ui().Tab2TFSubject->text().isEmpty(), cleared);
            QCOMPARE(Window()->DBStatus.value("UnsavedActionsTabMailing").toBool(), !cleared);
        } else if (source == SendSource::Preview) {
            // A preview sends one mail, not one to each of the four subscribers, and leaves the
            // form as it was.
            QCOMPARE(m_fixture.Envelopes().size(), 1);
            QCOMPARE(Window()->ui().Tab2TFSubject->text(), request.subject);
        }
        // Holds for every end state: no journal entry may be left over, whether the run finished,
        // failed or was cancelled.
        QCOMPARE(SendJournal::Connection().SelectValue("SELECT COUNT(*) FROM Journal").toInt(), 0);
        // Both conditions are needed, so of all rows only the first expects the timer to repeat.
        QCOMPARE(BackgroundTimer::ModeOf(statsTimer) == BackgroundTimer::Repeating, success && startPage);
        Info()->close();
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }

    // A run that the server's refusal ended names what the server refused, and blames the
    // log-in only where the server asked for one; a mailing adds how to send it on.
    void refusalNoteNamesWhatWasRefused_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("advice");
        namespace F = ConnectionFailures;
        const QString connection = "Please check the outgoing mail server and its connection method in the preferences.";
        const QString logIn = "Please check the log-in of the outgoing mail server in the preferences.";
        // The causes are built with the functions of ConnectionFailures and not typed out, so
        // EndReason is tested with the wording they really produce.
        QTest::newRow("a mailbox the server cannot take, at the start of the connection")
            << F::RefusedForConnection(500, "Error: strict ASCII mode") << connection;
        QTest::newRow("the client host") << F::RefusedForConnection(554, "5.7.1 <[127.0.0.1]>: Client host rejected")
                                         << connection;
        QTest::newRow("the same refusals") << F::SameRefusals(3, 550, "Denied") << connection;
        QTest::newRow("relaying") << F::RelayRefused("x@other.org", 550, "5.7.1 <x@other.org>: Relay access denied")
                                  << connection;
        QTest::newRow("the sender") << F::SenderRefused("news@example.org", 553, "5.7.1 Sender address rejected")
                                    << "Please check the sender address and the outgoing mail server in the preferences.";
        QTest::newRow("a sender mailbox the server cannot take")
            << F::SenderNeedsUtf8(QString::fromUtf8("zoë@example.org"))
            << "Please check the sender address and the outgoing mail server in the preferences.";
        // The answer code outweighs the kind of refusal: SenderRefused with 553 leads to the
        // sender advice above, the same function with 530 to the log-in advice.
        QTest::newRow("a log-in asked for at MAIL FROM")
            << F::SenderRefused("news@example.org", 530, "5.7.0 Authentication required") << logIn;
        QTest::newRow("a log-in asked for at RCPT TO") << F::RefusedForConnection(530, "5.7.0 Authentication required")
                                                       << logIn;
    }
    // Calls EndReason directly, without a send. The text for a completed mailing is passed as well
    // and must not appear, because the status is a failure.
    void refusalNoteNamesWhatWasRefused() {
        QFETCH(QString, cause);
        QFETCH(QString, advice);
        const QString resume = "Then send the mailing on with \"Resume delivery\" in the archive: the recipients not "
                               "reached are still pending.";
        // The parts in their order: headline, the cause as it is shown, then the advice on a line
        // of its own.
        const QString lead = WThreadInformation::SayServerRefused() + '\n' + ConnectionFailures::Shown(cause) + '\n';
        const QString completed = SayThreads::InfoMailingTaskCompleted();
        // The last argument marks a mailing that can be resumed, which adds the resume sentence
        // behind the advice on the same line. The next comparison leaves it out and must end with
        // the advice.
        QCOMPARE(BackgroundWatch::EndReason(EngineStatus::NetworkFailure, completed, cause, true),
                 lead + advice + ' ' + resume);
        QCOMPARE(BackgroundWatch::EndReason(EngineStatus::NetworkFailure, completed, cause), lead + advice);
        // A failure of the network is no refusal: no advice about the server's settings.
        QCOMPARE(BackgroundWatch::EndReason(EngineStatus::NetworkFailure, completed, "Connection refused by 127.0.0.1:1", true),
                 SayThreads::InfoSocketError() + "\nConnection refused by 127.0.0.1:1.");
    }

    // A send that the server stops before its first message is no network error: the
    // window's first sentence names what was refused, the cause follows (the server's answer
    // to a wrong password; the sender a server without SMTPUTF8 cannot take, never offered
    // to it), then what the user can do; every recipient stays pending.
    void stoppedBeforeTheFirstMessage_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("cause");  // a pattern
        QTest::addColumn<QString>("advice");
        // The server started by the test accepts "right" only, so this password draws the 535
        // answer.
        QTest::newRow("log-in refused (535)")
            << "news@example.org" << "Wrong42" << WThreadInformation::SayLogInRefused()
            << "^The server refused the log-in: 535 .*\\.$" << WThreadInformation::SayLogInRefusedAdvice();
        // The password is correct here, so the log-in cannot be what stops the send; only the
        // sender's "ë" can.
        QTest::newRow("sender beyond ASCII")
            << QString::fromUtf8("zoë@example.org") << "right" << WThreadInformation::SayServerRefused()
            << QString::fromUtf8("^The mail server cannot take the sender zoë@example\\.org: it takes no address with "
                                 "characters beyond ASCII \\(it does not offer SMTPUTF8\\)\\.$")
            << WThreadInformation::SaySenderRefusedAdvice();
    }
    void stoppedBeforeTheFirstMessage() {
        QFETCH(QString, sender);
        QFETCH(QString, password);
        QFETCH(QString, headline);
        QFETCH(QString, cause);
        QFETCH(QString, advice);
        // A row whose check failed has returned before its own close, so a window may still be
        // open from it.
        if (Info()) Info()->close();
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "right")), qPrintable(m_fixture.SmtpError()));
        Dictionary& c = App().ConfigDetails;
        c["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        c["SMTPUserName"] = "mailer";
        c["SMTPPassword"] = password;
        c["MailFromAddress"] = sender;
        // A failed check leaves the function at once. The guard puts the shared configuration back
        // on that way too, so later tests do not inherit the log-in or the sender.
        const auto restore = qScopeGuard([&c] {
            c["SMTPUserName"] = "";
            c["SMTPPassword"] = "";
            c["MailFromAddress"] = "news@example.org";
        });
        QCOMPARE(SendStarter::Start(Window(), FillForm("Stopped")), SendStarter::Outcome::Started);
        QVERIFY(WaitForEnd());
        // Refusals carry the same status as a broken connection; only the texts checked below tell
        // them apart.
        QCOMPARE(Window()->SendMailingEngine()->Status(), EngineStatus::NetworkFailure);
        const QString information = Info()->ui().STThreadInformation->text();
        // Takes what follows the first cross and splits it into lines: 0 is the headline, 1 the
        // cause, 2 the advice, 3 the statistics. The size is checked first because at() must not
        // be called beyond the list's end.
        const QStringList lines = information.section(QStringLiteral("✘ "), 1).split(u'\n');
        QVERIFY2(lines.size() >= 4, qPrintable(information));
        QCOMPARE(lines.at(0), headline);
        QVERIFY2(QRegularExpression(cause).match(lines.at(1)).hasMatch(), qPrintable(information));
        // Only the beginning is compared, as further words may follow the advice on this line.
        QVERIFY2(lines.at(2).startsWith(advice), qPrintable(information));
        QCOMPARE(lines.at(3), "Status: Paused | 4 recipients (0 % processed)");
        QVERIFY2(!information.contains(SayThreads::InfoSocketError()), qPrintable(information));
        // The server's answer is quoted in the window, but the password that was tried must never
        // be.
        QVERIFY(!information.contains(password));
        QVERIFY(m_fixture.Envelopes().isEmpty());
        QCOMPARE(RowStatus(Window()->SendMailingEngine()->Request().archiveId), QString("PAUSED"));
        Info()->close();
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }

    // The end of a send that reached its end waits for the disk on no thread of the
    // window: the settling's commits, the pause of the mailings still active (one left so
    // by a run cut off before) and the journal's checkpoints go through workers. The
    // pause is done before the watch lets the pages read the archive again.
    void endWaitsForTheDiskAside_data() {
        QTest::addColumn<SendSource>("source");
        QTest::newRow("mailing") << SendSource::Mailing;
        QTest::newRow("preview") << SendSource::Preview;
    }
    void endWaitsForTheDiskAside() {
        QFETCH(SendSource, source);
        if (Info()) Info()->close();
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        // Stands for a mailing that an earlier run left active; it is not the one sent here.
        QVERIFY(RecordFixture::AddArchive("Left", "ACTIVE", "USER"));
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp()), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        Window()->ShowPage(4);
        SendRequest request = FillForm("Aside");
        request.source = source;
        QCOMPARE(SendStarter::Start(Window(), request), SendStarter::Outcome::Started);
        SendEngine* engine = Window()->SendMailingEngine();
        // Waits for the engine, not for the watch, so that the count of disk syncs restarts
        // between the two. It then covers the settling at the end and not the work of the send
        // itself.
        QVERIFY(QTest::qWaitFor([engine] { return SendEngine::IsEndState(engine->Status()); }, TestBudget(30000)));
        SyncWatch::Reset();
        QVERIFY(WaitForEnd());
        QCOMPARE(engine->Status(), EngineStatus::Finished);
        // The installing thread is the one that ran initTestCase, which is the window's thread; a
        // single sync there fails the test.
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        // Read without a further wait: the pause must already be in the database when the watch
        // timer goes off.
        QCOMPARE(RowStatus("Left"), QString("PAUSED"));
        if (source == SendSource::Mailing) QCOMPARE(RowStatus(engine->Request().archiveId), QString("OK"));
        Info()->close();
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }

    // What a send changed is shown without reading every profile or archived mailing on
    // the window's own connections: the profile and archive lists that follow a send's
    // end are read aside, whether their pages are in sight or not, and are whole again
    // once the rows arrive.
    void endRefreshReadsListsAside_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("profiles out of sight") << 1;
        QTest::newRow("profiles in sight") << 2;
        QTest::newRow("archive in sight") << 4;
    }
    void endRefreshReadsListsAside() {
        QFETCH(int, page);
        // Whatever a row before left: one mailing in the archive is this row's.
        if (Info()) Info()->close();
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp()), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        Window()->ShowPage(page);
        Window()->RefreshTabs({.userProfiles = true});
        // Lets the refresh just asked for arrive before the traces begin, so that its statements
        // are not counted against the send.
        QTRY_COMPARE(RecordPages::RowCount(ui().Tab3LBRecords), 4);
        StatementTrace trace(App().DBUserProfiles);
        StatementTrace archiveTrace(App().DBMailArchive);
        QCOMPARE(SendStarter::Start(Window(), FillForm("Read aside")), SendStarter::Outcome::Started);
        QVERIFY(WaitForEnd());
        QCOMPARE(Window()->SendMailingEngine()->Status(), EngineStatus::Finished);
        // The lists are filled after the watch has ended. Waiting for their rows makes sure the
        // refresh has run before its statements are judged.
        QTRY_COMPARE(RecordPages::RowCount(ui().Tab3LBRecords), 4);
        QTRY_COMPARE(RecordPages::RowCount(ui().Tab5LBRecords), 1);
        // The filters below expect to find nothing, which proves something only while the traces
        // really cover these connections.
        QVERIFY(trace.Covers(App().DBUserProfiles));
        QVERIFY(archiveTrace.Covers(App().DBMailArchive));
        const QStringList wholeArchive = archiveTrace.statements.filter(QRegularExpression(QStringLiteral("^SELECT rowid,Identifier,Subject,")));
        QVERIFY2(wholeArchive.isEmpty(), qPrintable(wholeArchive.join(u'\n')));
        // Catches a SELECT on UserProfiles that has neither WHERE nor LIMIT: "SELECT COUNT(*) FROM
        // UserProfiles" fails the test, the same with "WHERE x = 1" passes. SELECT EXISTS is let
        // through because it can stop at the first row.
        const QStringList wholeTable = trace.statements.filter(
            QRegularExpression(QStringLiteral("^SELECT (?!EXISTS)(?!.*\\b(WHERE|LIMIT)\\b).*\\bFROM UserProfiles\\b")));
        QVERIFY2(wholeTable.isEmpty(), qPrintable(wholeTable.join(u'\n')));
        Info()->close();
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it; without
// that the meta-object code would be missing at link time.
QTEST_MAIN(SendWatchTest)
#include "send_watch_test.moc"
