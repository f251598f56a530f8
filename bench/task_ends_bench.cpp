// The ends of the long tasks as a user watching the window sees them, on real encrypted
// files with the main window shown offscreen: a home of 300,000 profiles over 40 lists and
// 3,000 archived mailings (LargeHome.h). Each action starts from the event loop as a click
// starts it, and the loop's own timer (LoopGaps) watches it until the last refresh it
// causes has run:
//   - a send of a new mailing to 20,000 recipients from the Mailings page into an SMTP
//     responder on loopback, to its end: the settling of its row, the pages refreshed;
//     once with the Mailings page in sight and once with the Start page (whose
//     statistics follow a completed send);
//   - a self-service run started by hand over 300 subscribe mails of new subscribers in a
//     Dovecot mailbox, with 350,000 profiles stored, to its end: the replies, the end
//     work and the pages refreshed.
// Exits 1 when a gap reaches LoopGaps::kLimitMs (wall or CPU), 2 when the set-up failed.
// With "--memory", the resident memory through a working day instead: of the window on an
// empty home, with the profile page shown (at most 300 MB more at 300,000 profiles), and
// after each of ten ends of each kind of task — a send to 20,000, an import of 200 new
// profiles, a self-service run over 30 mails, a list task that takes one list from every
// profile — the heap in use of the tenth within 10 % of the first's, and the resident size
// of the last three (their median) within 10 % of the first three's; and the peak from the
// profile page shown to the last task's end under 1 GB. Exits 1 past a limit (each limit one line of
// Limits.h).
// Arguments: the number of profiles of the home (default 300,000); "--self-service" for
// the self-service run alone; "--list-tasks" for three list tasks alone (each watched as
// above), to repeat the list task's gaps often.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"
#include "LoopGaps.h"
#include "Resident.h"
#include "StallTrace.h"
#include "SmtpSink.h"
#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "dataexchange/DataExchangeChoices.h"
#include "pages/PageAnswers.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/BusyTest.h"
#include "mainwindow/SelfServiceStarter.h"
#include "pages/mailings/MailingsPage.h"
#include "platform/BackgroundTimer.h"
#include "database/ProgramProcess.h"
#include "selfservice/SelfServiceFixture.h"
#include "selfservice/SelfServiceRun.h"
#include "storage/PlannerStatistics.h"
#include "sending/SendEngine.h"
#include "support/MailSettings.h"
#include "support/PageFixture.h"
#include "support/ProfileRowsByHand.h"

namespace {
constexpr int kRecipients = 20000;
constexpr int kSelfServiceProfiles = 350000;
constexpr int kMails = 300;
// The profile list is read aside; at a million profiles that read takes some seconds.
constexpr int kListReadMs = 10 * 60 * 1000;
const QString kSendList = QStringLiteral("Twenty");

// A task that did not end as it should (what it met is said above): its line fails, and
// the benchmark ends.
int Failed(const char* what) {
    Limits::Holds(QString::fromUtf8(what), false, QStringLiteral("no"), QStringLiteral("yes"));
    return Limits::Exit();
}

// The bench's own rows, profiles too (support/ProfileRowsByHand).
bool Exec(Database& db, const QString& sql, const QVariantList& values = {}) {
    if (ProfileRowsByHand::Exec(db, sql, values)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(60)), qPrintable(db.ErrorMessage()));
    return false;
}

// The longest one action may take until it is done; a question it asks is waited for as long.
constexpr int kStepMs = 12 * 60 * 1000;

// Starts the action from the event loop and watches the loop until done() holds; the
// loop then runs a little longer, so that work queued by the last refresh counts too.
bool Watch(const char* name, const std::function<void()>& action, const std::function<bool()>& done, bool& within) {
    if (qEnvironmentVariableIsSet("ONDRELO_GAP_TRACE")) std::printf("watching %s\n", name), std::fflush(stdout);
    LoopGaps gaps;
    gaps.Start();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        action();
        ran = true;
    });
    const bool finished = LoopGaps::RunUntil([&] { return ran && done(); }, kStepMs);
    LoopGaps::RunFor(300);
    gaps.Stop();
    if (!finished) Limits::Holds(QString::fromUtf8(name) + QStringLiteral(", its end"), false, QStringLiteral("did not end"), QStringLiteral("ended"));
    within = gaps.Print(name) && within && finished;
    return finished;
}

// Every profile table row shown, no task busy, the statistics of the start page done.
bool Settled(PageFixture& f, int profiles) {
    WMain* main = f.window;
    const CooperativeThread* statistics = main->ThreadHomeScreenStatistics();
    QTimer* watch = main->TimerThreadHomeScreenStatistics();
    const bool statisticsOn = watch && BackgroundTimer::IsEnabled(watch) && BackgroundTimer::ModeOf(watch) != BackgroundTimer::Off;
    return !BusyTest::IsBusy(main, BusyScope::AllTasks) && RecordPages::RowCount(f.ui().Tab3LBRecords) == profiles &&
           !statisticsOn && !(statistics && statistics->IsRunning());
}

// A new mailing to the list of 20,000, sent from the Mailings page with page shown.
bool Send(PageFixture& f, SmtpSink& sink, int profiles, int page, const char* name, bool& within) {
    const WMainControls& ui = f.ui();
    f.window->ShowPage(1);
    f.window->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete);
    ui.Tab2PMMailingList->setCurrentIndex(ui.Tab2PMMailingList->findText(kSendList));
    ui.Tab2PMMailingLanguage->setCurrentIndex(ui.Tab2PMMailingLanguage->findText(QStringLiteral("English")));
    ui.Tab2TFSubject->setText(QStringLiteral("Spring news for <.FirstName>"));
    ui.Tab2TAMessageBodyText->setPlainText(QStringLiteral("Dear <.FirstName> <.LastName>, see http://example.org/a\n").repeated(40));
    ui.Tab2TAMessageBodyHTML->setPlainText(QStringLiteral("<p>Dear <.FirstName> <.LastName></p>\n").repeated(40));
    if (!QTest::qWaitFor([&] { return ui.Tab2BBMailingSend->isEnabled() && ui.Tab2STStatistics->text().contains(u'r'); },
                         120000)) {
        std::fprintf(stderr, "Send did not become ready: %s | %s\n", qPrintable(ui.Tab2STStatus->text()),
                     qPrintable(ui.Tab2STStatistics->text()));
        return false;
    }
    const int count = ui.Tab2STStatistics->text().section(u' ', 0, 0).remove(u',').toInt();
    if (count != kRecipients) std::printf("the list has %d recipients\n", count);
    f.window->ShowPage(page);
    sink.Clear();
    auto* mailings = f.window->PageObject<MailingsPage>();
    QElapsedTimer clock;
    clock.start();
    const bool ended = Watch(
        name, [&] { mailings->Tab2BBMailingSend_Action(ui.Tab2BBMailingSend); },
        [&] { return f.SendInfo() && Settled(f, profiles); }, within);
    // From the click to the last refresh: the send's rate as the user waits for it.
    std::printf("%-48s %zu messages in %.1f s, %.0f a second\n", name, sink.Distinct(), double(clock.elapsed()) / 1000,
                double(sink.Distinct()) * 1000 / double(std::max<qint64>(1, clock.elapsed())));
    const QString status = App().DBMailArchive.SelectValue(
        QStringLiteral("SELECT MailingStatus FROM Archive WHERE Subject = 'Spring news for <.FirstName>' "
                       "ORDER BY AdditionDate DESC LIMIT 1")).toString();
    if (!ended || status != u"OK" || sink.Distinct() != size_t(count)) {
        SendEngine* engine = f.window->SendMailingEngine();
        std::printf("the send ended with its row %s and %zu of %d recipients reached; state %d, busy %d, %d profiles "
                    "listed\n",
                    qPrintable(status), sink.Distinct(), count, StatusNumber(engine->Status()),
                    int(BusyTest::IsBusy(f.window, BusyScope::AllTasks)), RecordPages::RowCount(f.ui().Tab3LBRecords));
        within = false;
    }
    // The user closes a task's window once its end is read (so does every task here): a
    // window left open is the user's to keep, not what the program holds after a task.
    if (!ended || !LoopGaps::CloseFromLoop(f.SendInfo())) return false;
    if (!App().DBMailArchive.Exec(QStringLiteral("DELETE FROM Archive WHERE Subject = 'Spring news for <.FirstName>'")))
        qFatal("the sent mailing's row could not be removed");
    return ended;
}

// ---- Resident memory through a day (--memory) ------------------------------------------
constexpr int kTaskEnds = 10;
constexpr int kImported = 200;
constexpr int kDayMails = 30;

// The resident size once nothing runs aside any more (the ranks of a list read anew, rows
// let go and their pages given back), so that every figure is taken at the same point.
double SettledMb() {
    const auto idle = [] { return QThreadPool::globalInstance()->activeThreadCount() == 0; };
    (void)LoopGaps::RunUntil(idle, 60 * 1000);
    LoopGaps::RunFor(1500);  // the later return of freed pages (MemoryAllocator) included
    (void)LoopGaps::RunUntil(idle, 60 * 1000);
    return Resident::NowMb();
}

// The figures after every end of one kind of task, the heap in use beside each. What the
// program keeps per task shows as the heap in use rising end after end: the tenth end's is
// held to the first's. The resident size holds beside it what the allocator keeps of freed
// blocks, which moves by a tenth from one end to the next while the heap stays flat (an end
// of 286 MB between ends of 302-312, the heap at 192-193 MB throughout): the median of the
// last three ends is held to the median of the first three, so that the base of the limit
// is no single end that happened to find fewer freed blocks kept.
struct TaskEnds {
    const char* kind;
    std::vector<double> residentMb, heapMb;
    static constexpr int kSpan = 3;  // the ends of each median
    // After each end; false when the last lies more than 10 % above the first.
    bool Ended(int end, double mb) {
        const double heap = Resident::HeapInUseMb();
        residentMb.push_back(mb);
        heapMb.push_back(heap);
        char what[96];
        std::snprintf(what, sizeof what, "after %s, end %d of %d", kind, end, kTaskEnds);
        Resident::Show(what, mb, heap);
        if (end < kTaskEnds) return true;
        const double first = Limits::Median({residentMb.begin(), residentMb.begin() + kSpan});
        const double last = Limits::Median({residentMb.end() - kSpan, residentMb.end()});
        std::snprintf(what, sizeof what, "after %s, ends %d-%d of %d, resident (median)", kind, kTaskEnds - kSpan + 1,
                      kTaskEnds, kTaskEnds);
        const bool resident = Limits::AtMost(QString::fromUtf8(what), last, first * 1.1, "MB", 0,
                                             QStringLiteral("ends 1-%1 at %2 MB").arg(kSpan).arg(first, 0, 'f', 0));
        std::snprintf(what, sizeof what, "after %s, end %d of %d, heap in use", kind, end, kTaskEnds);
        const bool held = Limits::AtMost(QString::fromUtf8(what), heap, heapMb.front() * 1.1, "MB", 0,
                                         QStringLiteral("end 1 at %1 MB").arg(heapMb.front(), 0, 'f', 0));
        return resident && held;
    }
};

// A record file of new profiles, one a line, for the import of run.
bool WriteImport(const QString& path, int run) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray lines;
    for (int i = 0; i < kImported; ++i)
        lines += QStringLiteral("imported%1x%2@example.invalid\tFrau\tAnna\tNeu%2\n").arg(run).arg(i).toUtf8();
    return file.write(lines) == lines.size();
}

bool ChooseEntry(PopupMenu* popup, const QString& text) {
    const int index = popup->findText(text);
    if (index >= 0) popup->setCurrentIndex(index);
    return index >= 0;
}

// An import of new profiles into List01 from the data exchange page, to its end tick.
bool Import(PageFixture& f, const QString& file, int& profiles, bool& within) {
    const WMainControls& ui = f.ui();
    f.window->ShowPage(8);
    f.window->ResetTabForm(MainPage::DataExchange);
    if (!ChooseEntry(ui.Tab9PMImportList, LargeListLabel(0)) ||
        !ChooseEntry(ui.Tab9PMImportLanguage, QStringLiteral("English")) ||
        !ChooseEntry(ui.Tab9PMImportTask, DataExchangeChoices::SayTab9PMImportTaskEntry4()) ||
        !ui.Tab9BBImportStart->isEnabled())
        return std::printf("the import could not be chosen\n"), false;
    DataExchangeFiles::SetChooser([file](QWidget*, bool, const QString&, const QString&) { return file; });
    DataExchange* engine = f.window->DataExchangeEngine();
    const auto status = [engine] { return engine->Progress ? engine->Progress->status : EngineStatus::Waiting; };
    profiles += kImported;
    const bool ended = Watch(
        "import of 200 new profiles", [&] { ui.Tab9BBImportStart->click(); },
        [&] {
            return DataExchangeState::IsEnd(status()) && !BackgroundTimer::IsEnabled(f.window->TimerThreadDataExchange()) &&
                   Settled(f, profiles);
        },
        within);
    DataExchangeFiles::SetChooser({});
    if (ended && !LoopGaps::CloseFromLoop(f.window->Watch()->WThreadDataExchangeInfo)) return false;
    if (ended && status() != EngineStatus::Finished) std::printf("the import ended with %d\n", StatusNumber(status()));
    return ended && status() == EngineStatus::Finished;
}

// The list task that takes the list from every profile, with the lists page shown.
bool TakeListFromEveryone(PageFixture& f, const QString& label, int profiles, bool& within) {
    f.window->ShowPage(3);
    auto* page = f.window->PageObject<MailingListsPage>();
    const int row = page->RowOfKey(label);
    RecordPages::SelectRow(f.ui().Tab4LBRecords, row);
    if (row < 0 || !page->ShowRecord(label)) return std::printf("the list %s is not shown\n", qPrintable(label)), false;
    PageAnswers answers;
    bool started = false;
    return Watch(
        "a list taken from every profile",
        [&] {
            answers.Queue({1}, kStepMs);
            started = page->ExecuteTab4BBTasks(MailingListsPage::Task::UnsubscribeAll);
        },
        [&] { return started && answers.Done() && !page->TaskRunning() && Settled(f, profiles); }, within);
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StallTrace::Install();
    LargeOrganisation data;
    const QStringList arguments = app.arguments();
    const bool selfServiceOnly = arguments.contains(QStringLiteral("--self-service"));
    const bool memory = arguments.contains(QStringLiteral("--memory"));
    const bool listTasksOnly = arguments.contains(QStringLiteral("--list-tasks"));
    for (const QString& argument : arguments.mid(1))
        if (argument.toInt() > 0) data.profiles = std::max(30000, argument.toInt());
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(memory ? 2400 : 900, data.profiles, 300000));
    PageFixture f;
    if (!f.Open()) {
        std::fprintf(stderr, "setting up the databases failed\n");
        return 2;
    }
    // The window with its pages shown on the empty home: what the held rows add to.
    f.window->RefreshTabs(RecordPages::Flags::AllPages());
    if (!RecordFixture::ProfileListRead(kListReadMs)) return std::fprintf(stderr, "the profile list was not read\n"), 2;
    f.window->ShowPage(2);
    const double emptyMb = SettledMb();
    if (memory) Resident::Show("the window on an empty home", emptyMb);
    if (!FillLargeOrganisation(data)) {
        std::fprintf(stderr, "setting up the databases failed\n");
        return 2;
    }
    // The list of the send: 20,000 English profiles that are not disabled.
    const QString now = SqlDateTimeNow();
    if (!Exec(App().DBMailingLists,
              QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, SendWelcomeMail, SendGoodbyeMail, "
                             "RequireOptOut, AdditionDate, UpdateDate) VALUES (?, 'The send', 'FALSE', 'FALSE', 'FALSE', "
                             "'TRUE', ?, ?)"),
              {kSendList, now, now}) ||
        !Exec(App().DBUserProfiles,
              QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || ? WHERE rowid IN (SELECT rowid "
                             "FROM UserProfiles WHERE ProfileStatus = 'OK' AND Language = 'English' LIMIT ?)"),
              {kSendList + QStringLiteral(",OK,2024-01-05 10:00:00|"), kRecipients}))
        return 2;
    // The planner's figures as a home in use has them (a first start after the profiles
    // grew is another matter).
    if (!PlannerStatistics::BringUpToDate(App().DBUserProfiles)) return 2;
    f.window->RefreshTabs(RecordPages::Flags::AllPages());
    if (!RecordFixture::ProfileListRead(kListReadMs) || RecordPages::RowCount(f.ui().Tab3LBRecords) != data.profiles) {
        std::fprintf(stderr, "the profile list holds %d rows\n", RecordPages::RowCount(f.ui().Tab3LBRecords));
        return 2;
    }
    bool within = true;
    int profiles = data.profiles;
    bool resident = true;  // every figure of --memory within its limit
    if (memory) {
        f.window->ShowPage(2);
        char what[96];
        std::snprintf(what, sizeof what, "the profile page shown at %d profiles", data.profiles);
        resident = Resident::Within(what, SettledMb(), emptyMb + 300.0 * data.profiles / 300000);
        // The day's peak from here on: the home's filling above is the benchmark's own work.
        Resident::ResetPeak();
    }

    if (listTasksOnly) {
        for (int end = 1; end <= 3; ++end)
            if (!TakeListFromEveryone(f, LargeListLabel(end + 1), profiles, within))
                return Failed("the list task ended as it should");
        std::printf("profiles %d, load %s\n", profiles, qPrintable(ReadTextFile("/proc/loadavg").trimmed()));
        return Limits::Exit();
    }

    // ---- The send to 20,000 ------------------------------------------------------------
    SmtpSink sink;
    UseTestAddresses();
    // The responder asks for no log-in (it offers none); the page asks for one to be set.
    UseLoopbackSmtp(sink.Port(), QStringLiteral("mailer"), QStringLiteral("secret"));
    App().ConfigDetails[QStringLiteral("ReliableWANCheck")] = false;
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    if (memory) {
        TaskEnds sends{"a send to 20,000"};
        for (int end = 1; end <= kTaskEnds; ++end) {
            if (!Send(f, sink, profiles, end % 2, "send to 20,000", within)) return Failed("the send to 20,000 ended as it should");
            resident = sends.Ended(end, SettledMb()) && resident;
        }
    } else if (!selfServiceOnly && (!Send(f, sink, data.profiles, 1, "send to 20,000, Mailings page shown", within) ||
                                    !Send(f, sink, data.profiles, 0, "send to 20,000, Start page shown", within)))
        return Failed("the sends to 20,000 ended as they should");

    // ---- The self-service run over 300 mails at 350,000 profiles --------------------------
    InitializeMailLibrary();
    TestCertificates certificates;
    if (!certificates.IsValid()) return std::fprintf(stderr, "certificates: %s\n", qPrintable(certificates.Error())), 2;
    ScopedCaFile ca(certificates.CaFile());
    Pop3TestServer pop3(certificates);
    pop3.AddUser(QStringLiteral("box"), QStringLiteral("pw-box"));
    if (!pop3.Start()) return std::fprintf(stderr, "POP3: %s\n", qPrintable(pop3.Error())), 2;
    SmtpTestServer::Options options;
    options.tls = false;
    options.user = QStringLiteral("smtpuser");
    options.password = QStringLiteral("smtppw");
    options.authWithoutTls = true;
    SmtpTestServer smtp(certificates, options);
    if (!smtp.Start()) return std::fprintf(stderr, "SMTP: %s\n", qPrintable(smtp.Error())), 2;
    const int more = memory ? 0 : kSelfServiceProfiles - data.profiles;
    if (more > 0 &&
        !Exec(App().DBUserProfiles,
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, SubscribedLists, "
                             "Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                             "SELECT 'extra' || i || '@example.invalid', 'Dear', 'First' || i, 'Last' || i, "
                             "'List02,OK,2024-01-05 10:00:00|', 'English', 'OK', 100, ?2, ?2 FROM n"),
              {more - 1, now}))
        return 2;
    // Subscribe mails of count new readers, their addresses told apart by the prefix.
    const auto fillMailbox = [&pop3](const QString& prefix, int count) {
        for (int i = 0; i < count; ++i)
            if (!pop3.AddMessage(QStringLiteral("box"),
                                 SelfServiceFixture::RawMail(QStringLiteral("%1.Reader%2@Example.NET").arg(prefix).arg(i).toUtf8(),
                                                             SelfServiceFixture::CommandSubject(QStringLiteral(
                                                                 "*SubscribeList*List01**Ms\tNina\tNew\tc\td\te\tf\tg\th\tEnglish")))))
                return std::fprintf(stderr, "the mailbox could not be filled\n"), false;
        return true;
    };
    if (!memory && !fillMailbox(QStringLiteral("New"), kMails)) return 2;
    // The list read again before self-service is switched on: the wait for its rows lets
    // the event loop turn, and no run of the scheduler's may start meanwhile.
    f.window->DBStatus["UnsavedActionsTabUserProfiles"] = false;
    f.window->RefreshTabs({.userProfiles = true});
    if (!RecordFixture::ProfileListRead(kListReadMs)) return std::fprintf(stderr, "the profile list was not read\n"), 2;
    int before = RecordPages::RowCount(f.ui().Tab3LBRecords);
    Dictionary& c = App().ConfigDetails;
    c["SelfServiceStatus"] = true;
    c["SystemMailAccountAddress"] = "system@example.org";
    c["POPServerAddress"] = "127.0.0.1";
    c["POPPort"] = QString::number(pop3.Port());
    c["POPUserName"] = "box";
    c["POPPassword"] = "pw-box";
    c["POPConnectionMethod"] = 0;
    c["POPAuthenticationType"] = 0;
    UseLoopbackSmtp(smtp.Port(), QStringLiteral("smtpuser"), QStringLiteral("smtppw"));
    c["ScheduledMailingsStatus"] = false;
    c["SelfServiceRunAtIntervals"] = false;
    c["CommandTokenSecret"] = SelfServiceFixture::Secret();
    f.window->ShowPage(0);
    SelfServiceRun* run = f.window->SelfServiceEngine();
    // The scheduler starts no run of its own after this one.
    run->Schedule.runNow = false;
    std::shared_ptr<SelfServiceProgress> progress;
    int mails = kMails;
    const auto selfServiceDone = [&] {
        return progress && SelfServiceRun::IsEndState(progress->status) &&
               !BackgroundTimer::IsEnabled(f.window->TimerThreadSelfService()) && !run->SendSocket()->IsConnected() &&
               !run->ReceiveSocket()->IsConnected() && Settled(f, before + mails);
    };
    // A run started by hand, watched to its end; true when it took in every mail.
    const auto runByHand = [&](const char* name) {
        const bool ended = Watch(
            name,
            [&] {
                if (!SelfServiceStarter::StartByHand(f.window)) std::printf("the self-service run was refused\n");
                progress = run->Progress;
            },
            selfServiceDone, within);
        if (ended && !LoopGaps::CloseFromLoop(f.window->Watch()->WThreadSelfServiceInfo)) return false;
        if (ended && progress && progress->status == EngineStatus::Finished && progress->inboxProcessed == mails) return true;
        std::printf("the run ended with %d after %d of %d mails, %d replies sent; the list holds %d rows\n",
                    progress ? StatusNumber(progress->status) : -1, progress ? progress->inboxProcessed : 0, mails,
                    progress ? progress->repliesSent : 0, RecordPages::RowCount(f.ui().Tab3LBRecords));
        return false;
    };
    if (memory) {
        // Ten runs over 30 new subscribers each, then ten imports and ten list tasks.
        mails = kDayMails;
        TaskEnds runs{"a self-service run over 30 mails"};
        for (int end = 1; end <= kTaskEnds; ++end) {
            if (!fillMailbox(QStringLiteral("Day%1").arg(end), kDayMails)) return 2;
            if (!runByHand("self-service over 30 mails")) return Failed("the self-service run took in every mail");
            before += kDayMails;
            resident = runs.Ended(end, SettledMb()) && resident;
        }
        c["SelfServiceStatus"] = false;
        profiles = before;
        TaskEnds imports{"an import of 200 new profiles"};
        for (int end = 1; end <= kTaskEnds; ++end) {
            const QString file = f.home.File(QStringLiteral("import%1.txt").arg(end));
            if (!WriteImport(file, end)) return std::fprintf(stderr, "the import file could not be written\n"), 2;
            if (!Import(f, file, profiles, within)) return Failed("the import ended as it should");
            resident = imports.Ended(end, SettledMb()) && resident;
        }
        TaskEnds lists{"a list task over every profile"};
        for (int end = 1; end <= kTaskEnds; ++end) {
            if (!TakeListFromEveryone(f, LargeListLabel(end + 1), profiles, within)) return Failed("the list task ended as it should");
            resident = lists.Ended(end, SettledMb()) && resident;
        }
        resident = Resident::Within("the peak of the day", Resident::PeakMb(), 1024) && resident;
        return Limits::Exit();
    }
    if (!runByHand("self-service over 300 mails at 350,000 profiles")) return Failed("the self-service run took in every mail");
    return Limits::Exit();
}
