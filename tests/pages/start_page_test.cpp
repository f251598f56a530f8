// The start page on real encrypted files: the quick buttons; the manual self-service
// start's refusals (each with the button on again) and its start; the status box from
// thread states; the statistics texts line by line for data sets of the test's own,
// their edge cases, a restart during a run, a failing statement and the run's steps
// with many profiles.
#include "activity/WThreadInformation.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/BackgroundWatch.h"
#include "pages/PageAnswers.h"
#include "pages/StartPageFixture.h"
#include "pages/RecordPages.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/Localized.h"
#include "preferences/PreferencesHooks.h"
#include "preferences/WManageConfiguration.h"
#include "records/RecordFixture.h"
#include "selfservice/SelfServiceRun.h"
#include "statistics/HomeScreenStatistics.h"
#include "transport/SmtpSocket.h"
#include "storage/MyLog.h"
#include "support/MailServers.h"
#include "texts/SayProject.h"
#include "support/ProfileRowsByHand.h"

#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

namespace {
// The fixed present of all statistics here. The 30 days end at this moment, so they reach back to
// 2024-05-16 10:00:00; changing it moves every date expected below.
const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 0, 0));

// A timer counts as on when it exists, is enabled and has a mode other than Off. The tests wait
// for this to turn false as the sign that a run has ended.
bool On(const QTimer* timer) {
    return timer && BackgroundTimer::IsEnabled(timer) && BackgroundTimer::ModeOf(timer) != BackgroundTimer::Off;
}

// Writes the row straight into the database, past the window, so an open page needs a refresh
// before it knows the profile. `lists` holds entries of label, status and date, each closed by
// "|". The bound values follow the column order of the statement, not the order of the parameters.
bool AddProfile(const QString& address, const QString& status, const QString& lists, const QString& added,
                const QString& updated) {
    return ProfileRowsByHand::Exec(
        App().DBUserProfiles,
        QStringLiteral(
            "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus, AdditionDate, UpdateDate) "
            "VALUES (?, ?, ?, ?, ?)"),
        {address, lists, status, added, updated});
}

// Stops at the first statement that fails, because of the && chain, and reports false. The three
// tables lie in three databases, so there is no common transaction.
bool EmptyTables() {
    return ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")) &&
           App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists")) &&
           App().DBMailingLanguages.Exec(QStringLiteral("DELETE FROM Languages"));
}

// One run of an engine of the test's own, to its end.
struct Texts {
    // The two text blocks cut into lines, so that the tests can address a line by its index; blank
    // separator lines count too.
    QStringList first, second;
    bool failed = false;
};
// Works without the window's thread, timer or labels. The output object must be set before Begin,
// and Step is called until it returns false. The texts are split into lists of their own before
// the engine goes out of scope.
Texts RunStatistics() {
    HomeScreenStatistics engine;
    engine.Output = std::make_shared<HomeScreenStatisticsOutput>();
    engine.Begin();
    while (engine.Step()) {}
    const HomeScreenStatisticsOutput& output = *engine.Output;
    return {output.first.split(u'\n'), output.second.split(u'\n'), engine.Failed()};
}

// Counts occurrences of the text in the whole log, so callers compare with a count taken earlier.
// If the log cannot be opened the result is -1: a check for `before` + 1 then expects 0, gets -1
// and fails instead of passing unnoticed.
int LogLines(const QString& part) {
    auto file = MyLog::OpenLogFile(0);
    return file ? int(QString::fromUtf8(file->readAll()).count(part)) : -1;
}
}  // namespace

// All tests share one window, one set of databases and one configuration dictionary. Qt Test runs
// the slots in the order of their declaration and calls init before each data row, so whatever
// init does not reset must be put back by the test that changed it.
class StartPageTest : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;
    // Answers the notes that a click brings up and records in `shown` which ones appeared. A test
    // clears `shown`, queues its answers, acts, and then compares.
    PageAnswers m_answers;

    WMain* Window() const { return m_fixture.window; }
    const WMainControls& ui() const { return m_fixture.ui(); }
    QTimer* StatisticsTimer() const { return Window()->TimerThreadHomeScreenStatistics(); }
    // Formats with the default locale at the time of the call, so it matches the statistics only
    // while both use the same one. Numbers changes the default for a moment and sets it back for
    // this reason.
    QString Stamp() const {
        const QLocale locale;
        return locale.toString(kNow.date(), QLocale::LongFormat) + u' ' + locale.toString(kNow.time(), QLocale::LongFormat);
    }

    // Fills each setting that a self-service start and the status box need, then tests spoil a
    // single one. It also serves to repair the dictionary afterwards, since init leaves addresses,
    // ports and passwords alone. It turns self-service on, so a test that wants it off must say so
    // after this call.
    void CompleteSettings() {
        Dictionary& c = App().ConfigDetails;
        c["SystemMailAccountAddress"] = "system@example.org";
        c["AdminEMailAddress"] = "admin@example.org";
        c["POPServerAddress"] = c["SMTPServerAddress"] = "127.0.0.1";
        c["POPPort"] = c["SMTPPort"] = "01";  // port 1: nothing listens, a run ends at once
        c["POPUserName"] = c["SMTPUserName"] = "box";
        c["POPPassword"] = c["SMTPPassword"] = "secret";
        c["POPConnectionMethod"] = c["SMTPConnectionMethod"] = 0;
        c["POPAuthenticationType"] = 0;
        c["SelfServiceStatus"] = true;
        // The "network 0" row of the refusals turns this on; setting it here keeps that from
        // reaching later tests.
        c["ReliableWANCheck"] = false;
    }

private Q_SLOTS:
    void initTestCase() {
        // The clock is replaced before the window is opened, so that a run begun during opening
        // would already reckon with kNow.
        HomeScreenStatistics::SetClock([] { return kNow; });
        QVERIFY(m_fixture.Open());
        // Only the tests start runs here.
        BackgroundTimer::SetEnabled(Window()->TimerThreadSelfServiceScheduler(), false);
        // With the timer off, the box changes when a test calls the timer's action itself, and no
        // tick can rewrite it between an action and its check. The timer object is still handed to
        // the action as its argument.
        BackgroundTimer::SetEnabled(Window()->TimerThreadHomeScreenStatus(), false);
    }
    // Runs before each data row, not just before each test, so every row begins with empty tables,
    // a reachable network and self-service off.
    void init() {
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        App().ConfigDetails["SelfServiceStatus"] = false;
        App().ConfigDetails["SelfServiceRunAtIntervals"] = true;
        // The interval is in microseconds: 1,800,000,000 / 60,000,000 = 30 minutes, the first
        // interval checked in SelfServiceSentence.
        App().ConfigDetails["SelfServiceInterval"] = 1800000000.0;
        App().ConfigDetails["ScheduledMailingsStatus"] = false;
        QVERIFY(EmptyTables());
    }

    // ---- quick buttons ---------------------------------------------------------------
    void QuickButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        // The value expected under "CurrentPage" in the exchange dictionary: the page index and
        // this entry must change together.
        QTest::addColumn<QString>("item");
        QTest::newRow("mailings") << "Tab1BBMailings" << 1 << "TINewLetter";
        QTest::newRow("users") << "Tab1BBUsers" << 2 << "TIProfiles";
        QTest::newRow("templates") << "Tab1BBTemplates" << 6 << "TITemplates";
    }
    void QuickButtons() {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, item);
        // Starts from the start page in each row, so that the page found afterwards comes from the
        // click and not from the row before.
        Window()->ShowPage(0);
        QCOMPARE(ui().PPContents->currentIndex(), 0);
        Window()->findChild<QAbstractButton*>(button)->click();
        QCOMPARE(ui().PPContents->currentIndex(), page);
        QCOMPARE(App().DataExchange.value("CurrentPage").toString(), item);
        Window()->ShowPage(0);
    }

    // ---- manual self-service start --------------------------------------------------
    void ManualStartRefusals_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("shown");
        QTest::newRow("POPPassword empty") << "POPPassword" << "config";
        QTest::newRow("AdminEMailAddress empty") << "AdminEMailAddress" << "config";
        // -1 stands for no network. The next row uses 0, which is refused just because the
        // reliable check is switched on there; the status box treats 0 as connected.
        QTest::newRow("no network") << "network -1" << SayProject::WindowNotificationDisconnectedFromNetworkHeadline();
        QTest::newRow("reliable check unanswered") << "network 0" << SayProject::WindowNotificationDisconnectedFromNetworkHeadline();
        QTest::newRow("send running") << "ThreadSendMailing" << SayProject::WindowNotificationOtherTaskRunningHeadline();
        QTest::newRow("import running") << "ThreadDataImport" << SayProject::WindowNotificationOtherTaskRunningHeadline();
        QTest::newRow("self-service off") << "off" << SayProject::WindowImportantInformationHeadline();
        // As the scheduler: a run could delete the profile being edited and drop the edit.
        QTest::newRow("unsaved profile edit") << "unsaved" << SayProject::WindowImportantInformationHeadline();
    }
    // Everything is complete except for the one cause of the row, so the note shown can be traced
    // to it. After the click the run's progress object, timer and thread must be as they were, and
    // the button must be usable again.
    void ManualStartRefusals() {
        QFETCH(QString, cause);
        QFETCH(QString, shown);
        CompleteSettings();
        BevelButton* button = ui().Tab1BBRemoteListManagement;
        // click() has no effect on a disabled button, so the button is enabled whatever state it
        // was left in.
        button->setEnabled(true);
        std::unique_ptr<StandInThread> running;
        if (cause.startsWith(u"Thread")) running = std::make_unique<StandInThread>(Window(), cause);
        if (cause == u"network -1") qputenv("ONDRELO_NETWORK_CHECK", "-1");
        if (cause == u"network 0") {
            qputenv("ONDRELO_NETWORK_CHECK", "0");  // the plain check would pass
            App().ConfigDetails["ReliableWANCheck"] = true;
        }
        // Has to follow CompleteSettings, which sets the same key to true.
        if (cause == u"off") App().ConfigDetails["SelfServiceStatus"] = false;
        if (cause == u"unsaved") {
            QVERIFY(AddProfile("ann@example.org", "OK", "News,OK,2024-01-01 10:00:00|", "2024-01-01 10:00:00",
                               "2024-01-01 10:00:00"));
            // The row was inserted behind the window's back; without this refresh RowOfKey would
            // look for the key in a list read before the insert.
            Window()->RefreshTabs({.userProfiles = true});
            RecordPages::SelectRow(ui().Tab3LBRecords,
                                   Window()->PageObject<UserProfilesPage>()->RowOfKey("ann@example.org"));
            QVERIFY(Window()->ShowRecord(MainPage::UserProfiles, "ann@example.org"));
            // Typing into the field is what marks the record as unsaved. The next line checks that
            // mark, since without it the click would be tested against a clean form.
            ui().Tab3TFRecordLastName->setText("Edited");
            QVERIFY(Window()->DBStatus.value("UnsavedActionsTabUserProfiles").toBool());
        }
        const QStringList settingCauses{"POPPassword", "AdminEMailAddress"};
        if (settingCauses.contains(cause)) App().ConfigDetails[cause] = "";
        // The network is never asked when a setting is missing: a network check that
        // would fail must not be the note shown.
        if (shown == u"config") qputenv("ONDRELO_NETWORK_CHECK", "-1");
        // Holding the shared pointer keeps the old object alive, so a new progress object could
        // not take the same address and pass for the old one in the comparison below.
        const std::shared_ptr<SelfServiceProgress> before = Window()->SelfServiceEngine()->Progress;
        bool disabledDuringNote = false;
        // The zero timer fires as soon as an event loop runs, which happens while the note waits
        // for its answer inside click(). That is the one moment at which the button's state during
        // the note can be seen. If no note came up, the flag would still be false at its check.
        QTimer::singleShot(0, this, [&] { disabledDuringNote = !button->isEnabled(); });
        m_answers.shown.clear();
        // One answer is queued and Done() requires it to be used up; together with the list of
        // length one below, this pins down a single note.
        m_answers.Queue({1});
        button->click();
        QVERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{shown});
        QVERIFY(disabledDuringNote);
        QVERIFY(button->isEnabled());
        QCOMPARE(Window()->SelfServiceEngine()->Progress, before);
        QVERIFY(!On(Window()->TimerThreadSelfService()));
        QVERIFY(!Window()->ThreadSelfService()->IsRunning());
        if (cause == u"unsaved") {
            // The edit stays where it was, still unsaved.
            QCOMPARE(Window()->DBStatus.value("DBKeyFieldTabUserProfiles").toString(), QString("ann@example.org"));
            QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Edited"));
            QVERIFY(Window()->DBStatus.value("UnsavedActionsTabUserProfiles").toBool());
            // Drops the edit. Otherwise the unsaved mark would outlive the row, and the next
            // manual start would be refused because of it.
            QVERIFY(Window()->ResetTabForm(MainPage::UserProfiles));
        }
    }

    // The start within one event: fresh dictionary reading command mails, the manual flag,
    // the lists emptied, the watch timer on, the thread running, the button off; a
    // running special-mail queue does not hold it back.
    void ManualStart() {
        CompleteSettings();
        BevelButton* button = ui().Tab1BBRemoteListManagement;
        button->setEnabled(true);
        SelfServiceRun* run = Window()->SelfServiceEngine();
        // A leftover mail from an imagined earlier run: the check for an empty list below would
        // say nothing if the list had been empty from the beginning.
        run->MailsReceived.append(QByteArray("top"));
        const std::shared_ptr<SelfServiceProgress> before = run->Progress;
        {
            // Neither of these two threads may hold back a start. The block ends them right after
            // the click, so the checks below see the run alone.
            StandInThread specialMails(Window(), QStringLiteral("ThreadQueueSpecialMails"));
            StandInThread statistics(Window(), QStringLiteral("ThreadHomeScreenStatistics"));
            button->click();
        }
        // A start must put a new progress object in place of the old one, not reuse it; `before`
        // keeps the old one alive, so the addresses cannot coincide.
        QVERIFY(run->Progress && run->Progress != before);
        QCOMPARE(run->Progress->status, EngineStatus::ReadingCommandMails);
        // This flag tells a start by the button from one by the scheduler.
        QVERIFY(!run->Progress->request.automatic);
        QVERIFY(run->MailsReceived.isEmpty());
        QVERIFY(On(Window()->TimerThreadSelfService()));
        QCOMPARE(BackgroundTimer::ModeOf(Window()->TimerThreadSelfService()), int(BackgroundTimer::Repeating));
        QVERIFY(Window()->ThreadSelfService()->IsRunning());
        QVERIFY(!button->isEnabled());
        // The run's end (nobody listens on the port) gives the button back.
        QTRY_VERIFY_WITH_TIMEOUT(!On(Window()->TimerThreadSelfService()), 60000);
        QVERIFY(button->isEnabled());
        // The pointer may be null when no information window is open. An open one is closed here
        // so that it does not stay around for the following tests.
        if (auto* info = Window()->Watch()->WThreadSelfServiceInfo.data()) info->close();
    }

    // The button follows "SelfServiceStatus" when the settings are saved.
    void ButtonFollowsSavedSetting() {
        // The hook must have been installed by the window; calling an empty one in the loop below
        // would not test anything.
        QVERIFY(PreferencesHooks::SettingsSaved);
        // Going off, on and off again covers a change in both directions, whatever the button's
        // state was before. It leaves the button off, which a later test that clicks it has to
        // allow for.
        for (bool on : {false, true, false}) {
            App().ConfigDetails["SelfServiceStatus"] = on;
            PreferencesHooks::SettingsSaved();
            QCOMPARE(ui().Tab1BBRemoteListManagement->isEnabled(), on);
        }
    }

    // ---- status box ----------------------------------------------------------------
    void StatusBox_data() {
        QTest::addColumn<QStringList>("threads");
        // The answer forced on the network check: 1 for connected, 0 for an unanswered reliable
        // test, -1 for no network.
        QTest::addColumn<QByteArray>("network");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("lines");
        const QColor green(178, 243, 226), yellow(255, 250, 138);
        // The indent of every line below the first one in the box.
        const QString five = QStringLiteral("     ");
        const QString head = SayProject::OverallStatsActiveThreads();
        QTest::newRow("ready") << QStringList{} << QByteArray("1") << green << QStringList{SayProject::OverallStatsReadyToUse()};
        QTest::newRow("reliable test unanswered: still ready")
            << QStringList{} << QByteArray("0") << green << QStringList{SayProject::OverallStatsReadyToUse()};
        QTest::newRow("no network")
            << QStringList{} << QByteArray("-1") << yellow
            << QStringList{SayProject::OverallStatsReadyToUse(), five + SayProject::OverallStatsNoNetworkConnection()};
        QTest::newRow("special mails and statistics only")
            << QStringList{"ThreadQueueSpecialMails", "ThreadHomeScreenStatistics"} << QByteArray("1") << green
            << QStringList{SayProject::OverallStatsReadyToUse()};
        // The threads are named in another order than the lines expected: the box has a fixed
        // order of mailing, self-service, data exchange. Although the network is reported as gone,
        // there is no line about it, because running tasks are reported in place of the ready
        // state to which that line belongs.
        QTest::newRow("mailing and import, no network asked")
            << QStringList{"ThreadDataImport", "ThreadSendMailing"} << QByteArray("-1") << yellow
            << QStringList{head, five + SayProject::OverallStatsActiveThreadsMailing(),
                           five + SayProject::OverallStatsActiveThreadsDataExchange()};
        // Export and import share the data exchange line, so this row and the one before expect
        // the same text for different threads.
        QTest::newRow("self-service and export")
            << QStringList{"ThreadDataExport", "ThreadSelfService"} << QByteArray("1") << yellow
            << QStringList{head, five + SayProject::OverallStatsActiveThreadsSelfService(),
                           five + SayProject::OverallStatsActiveThreadsDataExchange()};
        QTest::newRow("all three")
            << QStringList{"ThreadSelfService", "ThreadDataImport", "ThreadSendMailing"} << QByteArray("1") << yellow
            << QStringList{head, five + SayProject::OverallStatsActiveThreadsMailing(),
                           five + SayProject::OverallStatsActiveThreadsSelfService(),
                           five + SayProject::OverallStatsActiveThreadsDataExchange()};
    }
    void StatusBox() {
        QFETCH(QStringList, threads);
        QFETCH(QByteArray, network);
        QFETCH(QColor, colour);
        QFETCH(QStringList, lines);
        qputenv("ONDRELO_NETWORK_CHECK", network);
        CompleteSettings();
        std::vector<std::unique_ptr<StandInThread>> running;
        for (const QString& name : threads) running.push_back(std::make_unique<StandInThread>(Window(), name));
        Rectangle* box = ui().Tab1Rectangle1;
        Label* label = ui().Tab1STOverallStatistics1;
        QTimer* timer = Window()->TimerThreadHomeScreenStatus();
        // Called directly instead of waiting for a tick, so the result is there when the call
        // returns.
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(timer);
        QCOMPARE(box->palette().color(QPalette::Window), colour);
        QCOMPARE(label->text().split(u'\n'), lines);

        // The same state again: neither the rectangle nor the label is written.
        int writes = 0;
        // Qt sends a widget a PaletteChange event when its palette changes, so counting these
        // events on the rectangle reveals a new colouring. The filter returns false so that the
        // widget still handles its events normally.
        struct Counter : QObject {
            int* writes;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::PaletteChange) ++*writes;
                return false;
            }
        } counter;
        counter.writes = &writes;
        box->installEventFilter(&counter);
        // Takes a second reference to the label's string data. Comparing the text alone could not
        // tell an untouched label from one given an equal text anew; isSharedWith below can,
        // because it asks whether both still refer to the same data.
        const QString shownBefore = label->text();
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(timer);
        box->removeEventFilter(&counter);
        QCOMPARE(writes, 0);
        QVERIFY(label->text().isSharedWith(shownBefore));
    }

    // Before the required settings are complete the box never says it is ready; a task
    // that runs still says so.
    void StatusBoxWithIncompleteSettings_data() {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QStringList>("threads");
        QTest::addColumn<QString>("first");
        QTest::newRow("no SMTP password") << "SMTPPassword" << QStringList{}
                                          << "Not ready yet: the required settings are incomplete.";
        QTest::newRow("no administrator address") << "AdminEMailAddress" << QStringList{}
                                                  << "Not ready yet: the required settings are incomplete.";
        // A running task takes the first line even when settings are incomplete, while the box
        // stays yellow as in the other rows.
        QTest::newRow("no POP3 server, an import runs") << "POPServerAddress" << QStringList{"ThreadDataImport"}
                                                        << SayProject::OverallStatsActiveThreads();
    }
    void StatusBoxWithIncompleteSettings() {
        QFETCH(QString, emptied);
        QFETCH(QStringList, threads);
        QFETCH(QString, first);
        CompleteSettings();
        App().ConfigDetails[emptied] = QString();
        std::vector<std::unique_ptr<StandInThread>> running;
        for (const QString& name : threads) running.push_back(std::make_unique<StandInThread>(Window(), name));
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(Window()->TimerThreadHomeScreenStatus());
        const QString shown = ui().Tab1STOverallStatistics1->text();
        QCOMPARE(shown.split(u'\n').first(), first);
        // Searches the whole text, not just the first line, so that a ready message further down
        // would be found as well.
        QVERIFY2(!shown.contains(SayProject::OverallStatsReadyToUse()), qPrintable(shown));
        QCOMPARE(ui().Tab1Rectangle1->palette().color(QPalette::Window), QColor(255, 250, 138));
        // init does not refill these settings, so the emptied key is restored here for the tests
        // that follow.
        CompleteSettings();
    }

    // The box follows the settings as stored and as the indicators judge them, the
    // preferences' page marks follow the form: an edit not yet saved leaves the box as it
    // was while its field's sign and, at the next change of page, its page's mark show it;
    // a stored value that an indicator rejects (a settings file from elsewhere) keeps both
    // from saying all is well.
    void StatusBoxFollowsWhatIsStoredAndPageMarksTheForm_data() {
        QTest::addColumn<QString>("key");  // stored with the value below; empty: none
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");  // typed into the open preferences, unsaved; empty: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sign");  // the field's indicator, red while the form holds it
        QTest::addColumn<int>("tab");  // the page whose mark is looked at
        QTest::addColumn<bool>("ready");
        // 70000 lies above 65535, the highest port number. Typed but not saved, it turns the
        // field's sign red and leaves the box ready; the same value stored, two rows below, takes
        // the ready state away.
        QTest::newRow("POP3 port 70000 typed") << "" << "" << "TFPOPPort" << "70000" << "CSignPOPConnection" << 0 << true;
        QTest::newRow("SMTP password emptied") << "" << "" << "TFSMTPPassword" << "" << "CSignSMTPAuthentication" << 0
                                               << true;
        QTest::newRow("POP3 port 70000 stored") << "POPPort" << "70000" << "" << "" << "CSignPOPConnection" << 0 << false;
        // Differs from the system address set by CompleteSettings in letter case alone, so this
        // row also requires the comparison to ignore case.
        QTest::newRow("administrator is the system box") << "AdminEMailAddress" << "SYSTEM@example.org" << "" << ""
                                                         << "CSignTFAdminEMailAddress" << 1 << false;
    }
    void StatusBoxFollowsWhatIsStoredAndPageMarksTheForm() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, sign);
        QFETCH(int, tab);
        QFETCH(bool, ready);
        CompleteSettings();
        // Stored before the preferences are opened below, so that the form can take up the value
        // when it loads.
        if (!key.isEmpty()) App().ConfigDetails[key] = stored;
        // The guarded pointer turns null if the window object is deleted, which the closing code
        // checks before using it.
        QPointer<WManageConfiguration> window = WManageConfiguration::instance();
        // Closed without questions whatever the outcome, so that the next row opens its own.
        const auto closing = qScopeGuard([&window, this] {
            if (window) {
                // Must be set before close(): with an unsaved edit in the form, closing would
                // otherwise lead to a question that nobody answers here.
                window->FlagCloseWindowImmediately = true;
                window->close();
            }
            CompleteSettings();
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TabPanel* pages = window->frame().TabPanel1;
        // The page is opened before the edit, so that the two page changes afterwards first leave
        // it and then return to it with the new value in place.
        pages->setCurrentIndex(tab);
        if (!field.isEmpty()) window->findChild<TextField*>(field)->setText(typed);
        // The marks are set anew at every change of page.
        pages->setCurrentIndex(tab == 0 ? 1 : 0);
        pages->setCurrentIndex(tab);
        const QColor red(0xFF, 0x70, 0x70);
        auto* canvas = window->findChild<Canvas*>(sign);
        // The form shows both kinds of bad value, the typed and the stored one, while the box
        // knows just the stored one. In the present four rows this is therefore true each time,
        // although `ready` differs between them.
        const bool formFails = !field.isEmpty() || !ready;
        // One pixel inside the sign stands for its colour, read from a picture of the canvas.
        QCOMPARE(canvas->grab().toImage().pixelColor(20, 10) == red, formFails);
        // The mark is two characters long, the sign and a space, in front of the page's own title.
        QCOMPARE(pages->tabText(tab).left(2), QString::fromUtf8(formFails ? "\u2718 " : "\u2714 "));
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(Window()->TimerThreadHomeScreenStatus());
        const QString shown = ui().Tab1STOverallStatistics1->text();
        QCOMPARE(shown, ready ? SayProject::OverallStatsReadyToUse()
                              : QStringLiteral("Not ready yet: the required settings are incomplete."));
    }

    // A start whose databases could not be opened never claims to be ready, whether
    // anything runs or not.
    void StatusBoxWithoutDatabases_data() {
        QTest::addColumn<QStringList>("threads");
        QTest::newRow("nothing runs") << QStringList{};
        QTest::newRow("a mailing runs") << QStringList{"ThreadSendMailing"};
    }
    void StatusBoxWithoutDatabases() {
        QFETCH(QStringList, threads);
        std::vector<std::unique_ptr<StandInThread>> running;
        for (const QString& name : threads) running.push_back(std::make_unique<StandInThread>(Window(), name));
        // This entry is how the window learns that a database could not be opened. It is taken out
        // again right after the action and before the first check, since a failing check leaves
        // the test at once and would hand the entry on to later tests.
        App().DataExchange.insert("UnusableDatabase", "UserProfiles.db");
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(Window()->TimerThreadHomeScreenStatus());
        App().DataExchange.remove("UnusableDatabase");
        // A third colour beside the ready and the busy or incomplete one.
        QCOMPARE(ui().Tab1Rectangle1->palette().color(QPalette::Window), QColor(255, 112, 112));
        const QString shown = ui().Tab1STOverallStatistics1->text();
        // The whole text is the same in both rows: even a running mailing gets no line of its own
        // while a database is unusable.
        QCOMPARE(shown.split(u'\n'),
                 QStringList({"Not ready to use: the database file UserProfiles.db cannot be used.",
                              "     Restore it from a backup in the preferences, then start the software again."}));
        QVERIFY(!shown.contains(SayProject::OverallStatsReadyToUse()));
        // One row is enough for the pictures and the German text, as the box reads the same in
        // both.
        if (threads.isEmpty()) {
            Window()->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/start_page_without_databases.png"));
            // The same in German.
            QVERIFY(InstallTranslations("de") > 0);
            // The entry was removed above, so it has to be set again for the German pass.
            App().DataExchange.insert("UnusableDatabase", "UserProfiles.db");
            Window()->Watch()->TimerThreadHomeScreenStatus_Action(Window()->TimerThreadHomeScreenStatus());
            App().DataExchange.remove("UnusableDatabase");
            Window()->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/start_page_without_databases_de.png"));
            const QString german = ui().Tab1STOverallStatistics1->text();
            // Back to English before the check, so that a failure does not leave the later tests,
            // which expect English texts, with German ones.
            RemoveTranslations();
            QVERIFY2(german.startsWith("Nicht einsatzbereit: Die Datenbankdatei UserProfiles.db"), qPrintable(german));
        }
        // Once the databases are open again, the box says so.
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(Window()->TimerThreadHomeScreenStatus());
        QVERIFY(ui().Tab1STOverallStatistics1->text() != shown);
    }

    // A mailing's thread has ended but its socket is still connected (here: waiting for a
    // server that never greets): the box keeps the mailing line, and a manual start is refused.
    void StatusBoxConnectedSocket() {
        // Listens on a free local port and sends nothing. A mail client waits for the server's
        // greeting first, so the connection stays open and idle for the length of the test.
        LoopbackSocket silent;
        QVERIFY(silent.Listen());
        // Kept so that the window can get its own socket back; the replacement is a local object
        // and must not be referred to after this test.
        SmtpSocket* original = Window()->SocketSendMailing();
        SmtpSocket socket;
        socket.SetAddress("127.0.0.1");
        socket.SetPort(silent.Port());
        socket.AppendMessage({"m1", "a@example.org", {"b@example.org"}, "Subject: x\n\nx\n", {}});
        Window()->Background().SocketSendMailing = &socket;
        socket.SendMail();
        // Makes sure of the state under test: with the socket not connected, the lines below would
        // speak of something else.
        QVERIFY(socket.IsConnected());
        Window()->Watch()->TimerThreadHomeScreenStatus_Action(Window()->TimerThreadHomeScreenStatus());
        const QStringList lines = ui().Tab1STOverallStatistics1->text().split(u'\n');
        // Complete settings rule out the note about incomplete ones, so that the refusal below can
        // be put down to the open socket.
        CompleteSettings();
        m_answers.shown.clear();
        m_answers.Queue({1});
        // ButtonFollowsSavedSetting ends with the button off, and a click would then do nothing.
        ui().Tab1BBRemoteListManagement->setEnabled(true);
        ui().Tab1BBRemoteListManagement->click();
        // The socket is closed and the window's own one put back before any comparison. A failing
        // QCOMPARE returns at once, and the window would be left with a pointer to a destroyed
        // object.
        socket.Close();
        Window()->Background().SocketSendMailing = original;
        QCOMPARE(lines, (QStringList{SayProject::OverallStatsActiveThreads(),
                                     QStringLiteral("     ") + SayProject::OverallStatsActiveThreadsMailing()}));
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowNotificationOtherTaskRunningHeadline()});
        QVERIFY(ui().Tab1BBRemoteListManagement->isEnabled());
    }

    // ---- statistics ----------------------------------------------------------------
    // Profiles in three states, two lists (one internal), two languages, dates inside,
    // on and outside the 30 days; compared line by line.
    void StatisticsTexts() {
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddList("Staff", "Internal", true));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        // Added on 1 June and so new, but not counted as updated, because its two dates are equal.
        // It brings two subscriptions, one for each list.
        QVERIFY(AddProfile("a@example.org", "OK", "News,OK,2024-06-01 09:00:00|Staff,OK,2024-06-01 09:00:00|",
                           "2024-06-01 09:00:00", "2024-06-01 09:00:00"));
        // Added in January and changed on 10 June: the one profile that counts as updated and is
        // not new.
        QVERIFY(AddProfile("b@example.org", "OK", "News,OPTIN,2024-06-10 08:00:00|", "2024-01-10 08:00:00",
                           "2024-06-10 08:00:00"));
        // Both dates lie before 16 May, so it counts in neither of the two 30-day lines. Its entry
        // still counts although the profile is blocked.
        QVERIFY(AddProfile("c@example.org", "BLOCKED", "News,OPTOUT,2024-03-01 12:00:00|", "2024-03-01 12:00:00",
                           "2024-03-01 12:00:00"));
        // Added exactly 30 days before: new; an entry for a list that does not exist counts nowhere.
        QVERIFY(AddProfile("d@example.org", "DISABLED", "Gone,OK,2024-05-16 10:00:00|", "2024-05-16 10:00:00",
                           "2024-05-16 10:00:00"));
        // Expected from the rows: new are a and d, updated is b. The entries are two OK, one OPTIN
        // and one OPTOUT, 4 in all without "Gone"; 2 subscriptions over 4 profiles give 0.5.
        const Texts texts = RunStatistics();
        QVERIFY(!texts.failed);
        const QStringList first = {
            "● Information about managed user profiles:", "",
            "    4 total profiles are stored in database...",
            "         2 active profiles (50 % of total profiles).",
            "         2 disabled/blocked profiles (50 % of total profiles).", "",
            "    2 new profiles have been added during the last 30 days.",
            "    1 profile has been updated during the last 30 days.", "",
            "● Information about available mailing lists and languages:", "",
            "    2 mailing lists (1 configured for internal use).",
            "    2 languages: English set as default language."};
        QCOMPARE(texts.first, first);
        const QStringList second = {
            "● Information about list subscriptions:", "",
            "    4 total mailing list entries...",
            "         2 subscriptions (ø 0.5 subscriptions for each user profile).",
            "         1 waiting for opt-in.",
            "         1 waiting for opt-out.", "",
            "● Information about the self-service remote user management feature:", "",
            "    Self-service remote user management is disabled.",
            "    The scheduler is disabled.", "",
            "● Last update: " + Stamp()};
        QCOMPARE(texts.second, second);
    }

    void SelfServiceSentence_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("intervals");
        QTest::addColumn<double>("interval");
        QTest::addColumn<QString>("sentence");
        // Being switched off outweighs the interval settings, which are filled in here and must
        // not show.
        QTest::newRow("disabled") << false << true << 60e6 << "Self-service remote user management is disabled.";
        QTest::newRow("every 30 minutes")
            << true << true << 1800000000.0 << "Self-service remote user management is enabled (start interval: 30 minutes).";
        // 450,000,000 / 60,000,000 = 7.5, so the minutes are not cut to a whole number.
        QTest::newRow("every 7.5 minutes")
            << true << true << 450000000.0 << "Self-service remote user management is enabled (start interval: 7.5 minutes).";
        // The interval is set here as well, but without runs at intervals it must not appear in
        // the sentence.
        QTest::newRow("by hand")
            << true << false << 60e6 << "Self-service remote user management is enabled (manual execution only).";
    }
    void SelfServiceSentence() {
        QFETCH(bool, status);
        QFETCH(bool, intervals);
        QFETCH(double, interval);
        QFETCH(QString, sentence);
        Dictionary& c = App().ConfigDetails;
        c["SelfServiceStatus"] = status;
        c["SelfServiceRunAtIntervals"] = intervals;
        c["SelfServiceInterval"] = interval;
        c["ScheduledMailingsStatus"] = true;
        const QStringList second = RunStatistics().second;
        // The index holds for empty tables, where no breakdown of the entries is printed. With
        // profiles, four more lines come before, less the blank one they share, and the sentence
        // stands at index 9 as in StatisticsTexts. value() returns an empty string when a line is
        // absent, so the check fails without a crash.
        QCOMPARE(second.value(6), "    " + sentence);
        QCOMPARE(second.value(7), QStringLiteral("    The scheduler is enabled."));
    }

    // No profiles, no lists, no languages: no shares, no average, a dash for the label.
    void NoProfiles() {
        // With a total of 0 both breakdowns are left out, not printed with zeros, so there is no
        // division by zero to show a share or an average for.
        const Texts texts = RunStatistics();
        QCOMPARE(texts.first, (QStringList{"● Information about managed user profiles:", "",
                                           "    0 total profiles are stored in database...", "",
                                           "● Information about available mailing lists and languages:", "",
                                           "    0 mailing lists (0 configured for internal use).",
                                           "    0 languages: – set as default language."}));
        // Just the first five lines are compared; what follows depends on the settings, which
        // SelfServiceSentence covers.
        QCOMPARE(texts.second.mid(0, 5), (QStringList{"● Information about list subscriptions:", "",
                                                      "    0 total mailing list entries...", "",
                                                      "● Information about the self-service remote user management feature:"}));
    }

    // Profiles without a subscription, all active, no default language.
    void ProfilesWithoutSubscriptions() {
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddLanguage("English"));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(AddProfile("a@example.org", "OK", "", "2020-01-01 00:00:00", "2020-01-01 00:00:00"));
        // A lone separator is not an entry. The update is later than the addition, yet both are
        // years before the 30 days, so neither line counts this profile.
        QVERIFY(AddProfile("b@example.org", "OK", "|", "2020-01-01 00:00:00", "2021-01-01 00:00:00"));
        const Texts texts = RunStatistics();
        QCOMPARE(texts.first.value(4), QStringLiteral("         0 disabled/blocked profiles (0 % of total profiles)."));
        QCOMPARE(texts.first.value(6), QStringLiteral("    0 new profiles have been added during the last 30 days."));
        QCOMPARE(texts.first.value(7), QStringLiteral("    0 profiles have been updated during the last 30 days."));
        QCOMPARE(texts.first.value(12), QStringLiteral("    2 languages: – set as default language."));
        // As there are profiles, the breakdown is printed even for 0 entries, unlike in
        // NoProfiles, and 0 / 2 reads "0.0" with one decimal kept.
        QCOMPARE(texts.second.mid(2, 4), (QStringList{"    0 total mailing list entries...",
                                                      "         0 subscriptions (ø 0.0 subscriptions for each user profile).",
                                                      "         0 waiting for opt-in.", "         0 waiting for opt-out."}));
    }

    // Counts of exactly 1 take the singular texts.
    void CountsOfOne() {
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        // Added on 14 June and updated on the 15th: the differing dates make one profile count as
        // new and as updated, which brings both lines to 1.
        QVERIFY(AddProfile("a@example.org", "OK", "News,OK,2024-06-14 00:00:00|", "2024-06-14 00:00:00", "2024-06-15 09:00:00"));
        const Texts texts = RunStatistics();
        // A count of 0 keeps the plural, as the line for disabled profiles shows next to the
        // singular ones.
        QCOMPARE(texts.first.mid(2, 6), (QStringList{"    1 total profile is stored in database...",
                                                     "         1 active profile (100 % of total profiles).",
                                                     "         0 disabled/blocked profiles (0 % of total profiles).", "",
                                                     "    1 new profile has been added during the last 30 days.",
                                                     "    1 profile has been updated during the last 30 days."}));
        QCOMPARE(texts.first.mid(11), (QStringList{"    1 mailing list (0 configured for internal use).",
                                                   "    1 language: English set as default language."}));
        QCOMPARE(texts.second.mid(2, 2), (QStringList{"    1 total mailing list entry...",
                                                      "         1 subscription (ø 1.0 subscriptions for each user profile)."}));
    }

    // Labels are matched exactly: letter case counts, "_" and "%" match only themselves,
    // a label that begins another does not match it, and a profile counts once per list.
    void LabelsMatchExactly() {
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddList("news"));
        // Used as patterns in an SQL LIKE, "N_ws" would match "News" and "%" would match
        // everything; as plain labels neither has an entry here.
        QVERIFY(App().DBMailingLists.Exec("INSERT INTO Lists (Label, InternalList) VALUES ('N_ws', 'FALSE'), ('%', 'FALSE')"));
        QVERIFY(AddProfile("a@example.org", "OK", "News,OK,2020-01-01 00:00:00|Newsletter,OK,2020-01-01 00:00:00|",
                           "2020-01-01 00:00:00", "2020-01-01 00:00:00"));
        QVERIFY(AddProfile("b@example.org", "OK", "news,OPTIN,2020-01-01 00:00:00|", "2020-01-01 00:00:00",
                           "2020-01-01 00:00:00"));
        // Two entries for the same list: the profile counts once in the total, but once under each
        // status.
        QVERIFY(AddProfile("c@example.org", "OK", "News,OK,2020-01-01 00:00:00|News,OPTOUT,2020-01-01 00:00:00|",
                           "2020-01-01 00:00:00", "2020-01-01 00:00:00"));
        const Texts texts = RunStatistics();
        // The total is 3: a and c for "News", b for "news". Subscriptions are a and c, and 2 / 3
        // rounds to 0.67. The three parts add up to 4 because c stands under both OK and OPTOUT;
        // "Newsletter" is no list and counts nowhere.
        QCOMPARE(texts.second.mid(2, 4), (QStringList{"    3 total mailing list entries...",
                                                      "         2 subscriptions (ø 0.67 subscriptions for each user profile).",
                                                      "         1 waiting for opt-in.", "         1 waiting for opt-out."}));
    }

    void Numbers_data() {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("average");
        QTest::newRow("2 of 3") << qint64(2) << qint64(3) << "67" << "0.67";
        QTest::newRow("1 of 3") << qint64(1) << qint64(3) << "33" << "0.33";
        // 1 / 8 is 12.5 percent and 0.125, so both halves go up, to 13 and 0.13.
        QTest::newRow("half up") << qint64(1) << qint64(8) << "13" << "0.13";
        QTest::newRow("whole") << qint64(1) << qint64(1) << "100" << "1.0";
        // 3 / 2 gives 150 percent, with no cap at 100, and an average of 1.50 of which the last
        // zero is dropped. One decimal remains in any case, as "1.0" and "0.0" show.
        QTest::newRow("one decimal") << qint64(3) << qint64(2) << "150" << "1.5";
        QTest::newRow("share half up") << qint64(1) << qint64(200) << "1" << "0.01";
        QTest::newRow("nothing") << qint64(0) << qint64(7) << "0" << "0.0";
        // A share that is neither none nor all never reads as one of them.
        QTest::newRow("all but one") << qint64(1354) << qint64(1355) << "99" << "1.0";
        // The opposite end: 0.07 percent would round to 0 and is raised to 1, while the average
        // stays at "0.0".
        QTest::newRow("one of many") << qint64(1) << qint64(1355) << "1" << "0.0";
    }
    void Numbers() {
        QFETCH(qint64, part);
        QFETCH(qint64, total);
        QFETCH(QString, share);
        QFETCH(QString, average);
        QCOMPARE(HomeScreenStatistics::Share(part, total), share);
        QCOMPARE(HomeScreenStatistics::Average(part, total), average);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString german = HomeScreenStatistics::Average(part, total);
        // Set back before the comparison, because a failing one would leave the German default to
        // the later tests, whose expected texts use the decimal point and the thousands comma.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(german, QString(average).replace(u'.', u','));
    }

    // Through the window: the timer puts the texts on the page and switches itself off.
    void WindowShowsTexts() {
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(AddProfile("a@example.org", "OK", "", "2020-01-01 00:00:00", "2020-01-01 00:00:00"));
        Window()->ShowPage(0);
        Window()->StartHomeScreenStatistics();
        // The start itself just switches the timer on; the work is done in the event loop, so the
        // labels must not be read before the timer is off again.
        QVERIFY(On(StatisticsTimer()));
        QCOMPARE(BackgroundTimer::ModeOf(StatisticsTimer()), int(BackgroundTimer::Repeating));
        QTRY_VERIFY_WITH_TIMEOUT(!On(StatisticsTimer()), 30000);
        QCOMPARE(ui().Tab1STOverallStatistics2->text().split(u'\n').value(2),
                 QStringLiteral("    1 total profile is stored in database..."));
        // The time stamp closes the third label, so finding it at the end shows that the text
        // arrived whole.
        QVERIFY(ui().Tab1STOverallStatistics3->text().endsWith(Stamp()));
    }

    // A start while a run goes on stops it and starts afresh: the labels show the new run.
    void RestartDuringRun() {
        // Enough rows for the run to need many batches; with a handful it would be over before the
        // restart.
        QVERIFY(AddManyProfiles(20000));
        CooperativeThread* thread = Window()->ThreadHomeScreenStatistics();
        Window()->StartHomeScreenStatistics();
        // Held on to for two reasons: its `written` flag is read after the window has moved on,
        // and its address cannot be given to the second run's output.
        const std::shared_ptr<HomeScreenStatisticsOutput> firstRun = Window()->StatisticsEngine()->Output;
        for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();  // the tables and a first batch
        // The condition for the test: a first run that had already finished could not be
        // interrupted.
        QVERIFY(thread->IsRunning());
        // Added after the first run began, so the expected total of 20,001 can serve as a mark of
        // the second run.
        QVERIFY(AddProfile("late@example.org", "OK", "", "2020-01-01 00:00:00", "2020-01-01 00:00:00"));
        Window()->StartHomeScreenStatistics();
        QVERIFY(Window()->StatisticsEngine()->Output != firstRun);
        QTRY_VERIFY_WITH_TIMEOUT(!On(StatisticsTimer()), 60000);
        // The abandoned run must not have put out its texts, neither at the restart nor later.
        QVERIFY(!firstRun->written);
        QCOMPARE(ui().Tab1STOverallStatistics2->text().split(u'\n').value(2),
                 QStringLiteral("    20,001 total profiles are stored in database..."));
    }

    // 20,000 profiles: the statistics give way to a 10 ms timer, never holding it up for a
    // gross freeze (a second; the benchmarks hold the real limit).
    void StaysResponsive() {
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(AddManyProfiles(20000));
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // Each tick measures the time since the one before. Work that holds up the event loop
        // delays the next tick: ticks at 10 ms and 260 ms give a gap of 250 ms, and the longest
        // one is kept.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        // The clock must start before the ticker, whose first tick already reads it.
        clock.start();
        ticker.start();
        Window()->StartHomeScreenStatistics();
        QTRY_VERIFY_WITH_TIMEOUT(!On(StatisticsTimer()), 60000);
        ticker.stop();
        QVERIFY2(longest <= TestBudget(1000), qPrintable(QString::number(longest)));
        // One entry per profile reaches this line just when all 20,000 have been counted, so the
        // gap was measured over a complete run.
        QCOMPARE(ui().Tab1STOverallStatistics3->text().split(u'\n').value(2),
                 QStringLiteral("    20,000 total mailing list entries..."));
    }

    // A failing statement ends the run: one "Error" line, the labels as they were, the timer off.
    void FailingStatement() {
        // A successful run on empty tables comes first, to give the labels texts that the failing
        // run must leave alone.
        Window()->StartHomeScreenStatistics();
        QTRY_VERIFY_WITH_TIMEOUT(!On(StatisticsTimer()), 30000);
        const QString first = ui().Tab1STOverallStatistics2->text();
        const QString second = ui().Tab1STOverallStatistics3->text();
        QVERIFY(!first.isEmpty());
        // The log may hold such lines from earlier, so the count before the failure is the base
        // for the checks below.
        const int before = LogLines("Start page statistics");
        // Without its table, a statement on Lists fails while the database itself stays open.
        QVERIFY(App().DBMailingLists.Exec("ALTER TABLE Lists RENAME TO ListsAway"));
        // Changes the total from 0 to 1, so that labels rewritten by the failing run would differ
        // from the saved texts.
        QVERIFY(AddProfile("new@example.org", "OK", "", "2020-01-01 00:00:00", "2020-01-01 00:00:00"));
        Window()->StartHomeScreenStatistics();
        QTRY_VERIFY_WITH_TIMEOUT(!On(StatisticsTimer()), 30000);
        // Renamed back before the checks: init deletes from Lists, and a check that failed first
        // would make each later test fail there.
        QVERIFY(App().DBMailingLists.Exec("ALTER TABLE ListsAway RENAME TO Lists"));
        QVERIFY(!Window()->ThreadHomeScreenStatistics()->IsRunning());
        QVERIFY(Window()->StatisticsEngine()->Failed());
        QCOMPARE(LogLines("Start page statistics"), before + 1);
        // Together with the line above: exactly one line was added, and it is an error line.
        QCOMPARE(LogLines("| Error | Start page statistics"), before + 1);
        QCOMPARE(ui().Tab1STOverallStatistics2->text(), first);
        QCOMPARE(ui().Tab1STOverallStatistics3->text(), second);
    }
};

QTEST_MAIN(StartPageTest)
#include "start_page_test.moc"
