// The record-page actions a user of a large organisation takes, on real encrypted files
// with the main window shown offscreen: 300,000 profiles over 40 lists, 3,000 archived
// mailings (LargeHome.h). Each action is started from the event loop as a click would
// start it, and the loop runs until the action's result is shown; a probe timer meanwhile
// records the longest stretch in which the loop did not turn, as wall time and as the GUI
// thread's CPU time within it. Every pause must stay under 250 ms. The last actions send
// a new mailing from the Mailings page, to one of the lists and then to a list that every
// profile is on, each timed from the click on Send until the first message has been
// handed over to an SMTP server on loopback; the send is cancelled then.
// Every action is also watched on the event loop itself (LoopGaps: a 10 ms timer from the
// click until the last refresh it causes has run). The first action is the window's first
// work on a home whose planner statistics were written while it held two profiles (the
// lists read ahead, every page refreshed, the start page's statistics); later ones delete
// a list of 50,000 members and export a list of 100,000 in each layout; the last is a list's
// deletion question while the profile list is read anew, its members counted aside.
// The actions a user waits for (the list's statistics line, the profile searches, "Show
// all", the sorts, the filters, opening and saving a profile) run five times each; the
// median time until the result is shown is printed beside its limit of 250 ms. Adding a
// list and a language, with the profile page in sight, must not stop the loop for 100 ms.
// A search, a sort and "Show all" are timed the same way while a send to about 60,000 runs
// (its quality batches writing the profile file all the while).
// Last, a label moves over every profile: a list of every profile renamed on the lists page
// and a language that every profile speaks renamed on the languages page, each Save timed
// until its success text, every gap of the loop under 250 ms meanwhile, and within twice the
// same change made as one statement on a copy of the file without its record of changes
// (the mean of that statement just before the Save and just after it).
// The peak of the resident memory over the whole run must stay under 1 GB. Each limit is
// one line of Limits.h; exit code 1 when one fails, 2 when the set-up failed.
// Argument 1: the number of profiles (default 300,000). ONDRELO_BENCH_RENAMES=1: after the
// first start only the two renames.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <functional>
#include <optional>

#include "LargeHome.h"
#include "Limits.h"
#include "WholeTimeOut.h"
#include "LoopGaps.h"
#include "Resident.h"
#include "StallTrace.h"
#include "ThreadTimes.h"
#include "activity/WThreadInformation.h"
#include "mainwindow/BackgroundWatch.h"
#include "dataexchange/DataExchange.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "platform/BackgroundTimer.h"
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "database/ProgramProcess.h"
#include "records/DialogueAnswers.h"
#include "records/ListPrefetch.h"
#include "records/ListSubscriptionRun.h"
#include "records/ProfileSearch.h"
#include "settings/Settings.h"
#include "storage/ProfileChangeLog.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/PageServices.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"
#include "support/ProfileRowsByHand.h"
#include "support/WindowThreadWatch.h"

namespace {
// The resident memory the whole run may reach.
constexpr double kPeakLimitMb = 1024;
// The longest one action may take until its result is shown, longer in proportion above
// 300,000 profiles (a label moved over every profile goes over each of them); a question it
// asks is waited for as long. Set in main from the number of profiles.
int stepMs = 180000;

struct Pause {
    double wallMs = 0;
    double cpuMs = 0;
    double totalMs = 0;
    bool done = false;
    bool held = false;  // the loop's every gap under the limit
};

// Starts the action from the event loop and turns the loop until finished() holds after
// it; the probe ticks every 5 ms.
Pause Measure(const QString& name, const std::function<void()>& action, const std::function<bool()>& finished) {
    Pause pause;
    QElapsedTimer wall;
    wall.start();
    qint64 lastTick = 0;
    ThreadTimes lastCpu = ThreadTimes::Now();
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = wall.nsecsElapsed();
        const ThreadTimes cpu = ThreadTimes::Now();
        pause.wallMs = std::max(pause.wallMs, double(now - lastTick) / 1e6);
        pause.cpuMs = std::max(pause.cpuMs, (cpu - lastCpu).CpuMs());
        lastTick = now;
        lastCpu = cpu;
    });
    probe.start();
    LoopGaps gaps;
    bool ran = false;
    double started = 0;
    QTimer::singleShot(0, [&] {
        started = double(QDeadlineTimer::current().deadlineNSecs()) / 1e9;
        gaps.Start();
        action();
        ran = true;
    });
    pause.done = LoopGaps::RunUntil([&] { return ran && finished(); }, stepMs);
    gaps.Stop();
    pause.totalMs = double(wall.nsecsElapsed()) / 1e6;
    // The last stretch up to the condition counts too.
    LoopGaps::RunFor(20);
    pause.held = gaps.Print(qPrintable(name));
    // ONDRELO_BENCH_TRACE: when the action ran, on the monotonic clock (in seconds), to
    // pick its stretch out of a profiler's record made with that clock.
    if (qEnvironmentVariableIsSet("ONDRELO_BENCH_TRACE"))
        std::printf("  ran from %.3f to %.3f\n", started, double(QDeadlineTimer::current().deadlineNSecs()) / 1e9);
    return pause;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StallTrace::Install();
    LargeOrganisation data;
    if (argc > 1) data.profiles = std::max(1000, QByteArray(argv[1]).toInt());
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(900, data.profiles, 300000));
    stepMs = WholeTimeOut::Scaled(180, data.profiles, 300000) * 1000;
    PageFixture f;
    // The planner's statistics as a first start leaves them (two profiles), the profiles
    // then added outside the program; two more lists: one of 100,000 members to export,
    // one of 50,000 to delete.
    Database& own = App().DBUserProfiles;
    const bool planted =
        f.Open() &&
        ProfileRowsByHand::Exec(own,
                                QStringLiteral("INSERT INTO UserProfiles (EMailAddress) VALUES ('a@example.invalid'), "
                                               "('b@example.invalid')")) &&
        own.Exec(QStringLiteral("ANALYZE")) &&
        ProfileRowsByHand::Exec(own, QStringLiteral("DELETE FROM UserProfiles"));
    const int exported = std::min(100000, data.profiles / 3), deleted = std::min(50000, data.profiles / 6);
    // A list of about 60,000 English recipients (two of three profiles are English, one of
    // ten disabled), sent to while the profile page answers: a send to 20,000 could end on a
    // busy machine before the page's lines beside it were through.
    const int besideSend = std::min(100000, data.profiles / 3);
    const auto addLists = [&] {
        Database users;
        if (!OpenHomeFile(users, "UserProfiles.db")) return false;
        for (const char* label : {"Exported", "Deleted", "BesideSend"})
            if (!App().DBMailingLists.Exec(QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, "
                                                           "SendWelcomeMail, SendGoodbyeMail, RequireOptOut, "
                                                           "AdditionDate, UpdateDate) VALUES (?, '', 'FALSE', 'FALSE', "
                                                           "'FALSE', 'TRUE', ?, ?)"),
                                            {QString::fromLatin1(label), SqlDateTimeNow(), SqlDateTimeNow()}))
                return false;
        return ProfileRowsByHand::Exec(users,
                                       QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || "
                                                      "'Exported,OK,2024-01-05 10:00:00|' WHERE rowid <= ?"),
                                       {exported}) &&
               ProfileRowsByHand::Exec(
                   users,
                   QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || "
                                  "'Deleted,OK,2024-01-05 10:00:00|' WHERE rowid > ? AND rowid <= ?"),
                   {exported, exported + deleted}) &&
               ProfileRowsByHand::Exec(users,
                                       QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || "
                                                      "'BesideSend,OK,2024-01-05 10:00:00|' WHERE rowid <= ?"),
                                       {besideSend});
    };
    if (!planted || !FillLargeOrganisation(data) || !addLists()) return Limits::SetUpFailed(QStringLiteral("the databases"));
    // What went wrong after the measuring began: its line fails, and the benchmark ends.
    const auto stop = [](const QString& what, const QString& came, const QString& must) {
        Limits::Holds(what, false, came, must);
        return Limits::Exit();
    };
    const WMainControls& ui = f.ui();
    auto* profiles = f.window->PageObject<UserProfilesPage>();
    auto* lists = f.window->PageObject<MailingListsPage>();
    auto* mailings = f.window->PageObject<MailingsPage>();
    int all = data.profiles;  // less the profiles another program deletes on the way
    const auto rows = [&] { return RecordPages::RowCount(ui.Tab3LBRecords); };

    struct Result {
        QString name;
        Pause pause;
    };
    QList<Result> results;
    const auto run = [&](const QString& name, const std::function<void()>& action, const std::function<bool()>& finished) {
        results.append({name, Measure(name, action, finished)});
        const Pause& pause = results.last().pause;
        if (!pause.done) Limits::Holds(name + QStringLiteral(", its end"), false, QStringLiteral("not done"), QStringLiteral("done"));
        // The probe's stretches (5 ms), beside the watch's gaps (10 ms) that Measure holds.
        Limits::StopUnder(name + QStringLiteral(", longest pause of the probe"), pause.wallMs, pause.cpuMs, 250,
                          QStringLiteral("done after %1 ms").arg(pause.totalMs, 0, 'f', 0));
    };
    // An action a user waits for: five runs (prepare, when given, sets the list up before
    // each, untimed), the median time until the result is shown against its limit.
    constexpr double kShownLimitMs = 250;
    constexpr int kTimedRuns = 5;
    QStringList shownLines;
    const auto timed = [&](const QString& name, const std::function<void()>& prepare, const std::function<void()>& action,
                           const std::function<bool()>& finished) {
        std::vector<double> times;
        for (int i = 0; i < kTimedRuns; ++i) {
            if (prepare) prepare();
            run(name, action, finished);
            times.push_back(results.last().pause.done ? results.last().pause.totalMs : 1e9);
        }
        std::sort(times.begin(), times.end());
        const double median = times[kTimedRuns / 2];
        Limits::Under(name + QStringLiteral(", result shown"), median, kShownLimitMs, "ms", 0,
                      QStringLiteral("median of %1").arg(kTimedRuns));
        shownLines << Limits::LastLine();
    };

    // ---- Mailing lists: the deletion of a list of 50,000 members ----------------------------------
    const auto deleteList = [&]() -> bool {
        f.window->RefreshTabs({.lists = true});
        const int row = lists->RowOfKey(QStringLiteral("Deleted"));
        RecordPages::SelectRow(ui.Tab4LBRecords, row);
        f.window->ShowRecord(MainPage::MailingLists, QStringLiteral("Deleted"));
        DialogueAnswers answers;
        run(QStringLiteral("delete a list of %1 members").arg(deleted), [&] {
            answers.Queue({1, 1, 1}, stepMs);
            lists->Tab4BBDeleteRecord_Action(ui.Tab4BBDeleteRecord);
        }, [&] {
            return !lists->TaskRunning() && ui.Tab4STStatus->text() == SayProject::StatusRecordDeleted() &&
                   rows() == all;
        });
        if (lists->RowOfKey(QStringLiteral("Deleted")) >= 0)
            return Limits::Holds(QStringLiteral("the list of %1 members").arg(deleted), false, QStringLiteral("still there"),
                                 QStringLiteral("deleted"));
        return true;
    };
    // ---- Data exchange: an export of a list of 100,000 in each layout -------------------------
    const auto exportEachLayout = [&]() -> bool {
        QTemporaryDir folder;
        const auto choose = [](PopupMenu* popup, const QString& text) {
            const int index = popup->findText(text);
            popup->setCurrentIndex(index);
            return index >= 0;
        };
        QTimer* exchange = f.window->TimerThreadDataExchange();
        for (const QString& layout : {QStringLiteral("Tab/CRLF"), QStringLiteral("CRLF/2CRLF"), QStringLiteral("XML")}) {
            const QString file = folder.filePath(QStringLiteral("export-%1.txt").arg(results.size()));
            DataExchangeFiles::SetChooser([file](QWidget*, bool, const QString&, const QString&) { return file; });
            f.window->ResetTabForm(MainPage::DataExchange);
            const bool chosen = choose(ui.Tab9PMExportList, QStringLiteral("Exported")) &&
                                (ui.Tab9PMExportLanguage->setCurrentIndex(0), true) &&
                                (ui.Tab9PMExportStatus->setCurrentIndex(0), true) &&
                                choose(ui.Tab9PMExportFormat, layout) && ui.Tab9BBExportStart->isEnabled();
            if (!chosen)
                return Limits::Holds(QStringLiteral("the export in ") + layout, false, QStringLiteral("not chosen"),
                                     QStringLiteral("chosen"));
            // Any end of the export ends the wait: a failure at once, with what it says.
            const auto ended = [&] { return DataExchangeState::IsEnd(f.window->DataExchangeEngine()->Progress->status); };
            run(QStringLiteral("export of %1, %2").arg(exported).arg(layout),
                [&] { ui.Tab9BBExportStart->click(); },
                [&] {
                    const EngineStatus status = f.window->DataExchangeEngine()->Progress->status;
                    return (ended() && status != EngineStatus::Finished) ||
                           (!BackgroundTimer::IsEnabled(exchange) && status == EngineStatus::Finished && rows() == all);
                });
            const DataExchangeProgress& progress = *f.window->DataExchangeEngine()->Progress;
            if (progress.status != EngineStatus::Finished) {
                WThreadInformation* info = f.window->Watch()->WThreadDataExchangeInfo;
                std::fprintf(stderr, "the export in %s: %s | %s\n", qPrintable(layout), qPrintable(progress.report),
                             info ? qPrintable(info->ui().STThreadInformation->text()) : "no activity window");
                return Limits::Holds(QStringLiteral("the export in ") + layout, false,
                                     QStringLiteral("%1 (state %2, %3 % written)")
                                         .arg(ended() ? QStringLiteral("ended with an error") : QStringLiteral("did not end"))
                                         .arg(int(progress.status))
                                         .arg(progress.percent, 0, 'f', 0),
                                     QStringLiteral("finished"));
            }
            if (!LoopGaps::CloseFromLoop(f.window->Watch()->WThreadDataExchangeInfo))
                return Limits::Holds(QStringLiteral("the window of the export in ") + layout, false,
                                     QStringLiteral("still there when closed"), QStringLiteral("deleted"));
        }
        DataExchangeFiles::SetChooser({});
        return true;
    };

    // ---- A label over every profile: a list of every profile and a language renamed ------------
    // The list's new label goes into every profile's subscriptions and the language's into
    // every profile's row, each Save one unit with the lists or languages file and the
    // scheduler's; the page's form waits meanwhile, the window answers, the status line
    // counts the profiles. Timed from the click on Save until the success text, the profile
    // list read again.
    const QString everyone = QStringLiteral("Everyone");
    const auto makeEveryone = [&] {
        // The bench's own rows, written by hand before the measure: not the window's work.
        const WindowThreadWatch::Aside benchsOwn;
        if (lists->RowOfKey(everyone) >= 0 ||
            App().DBMailingLists.SelectValue(QStringLiteral("SELECT count(*) FROM Lists WHERE Label = ?"), {everyone}).toInt() > 0)
            return true;
        return App().DBMailingLists.Exec(QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, SendWelcomeMail, "
                                                        "SendGoodbyeMail, RequireOptOut, AdditionDate, UpdateDate) VALUES (?, "
                                                        "'All profiles', 'FALSE', 'FALSE', 'FALSE', 'TRUE', ?, ?)"),
                                         {everyone, SqlDateTimeNow(), SqlDateTimeNow()}) &&
               ProfileRowsByHand::Exec(App().DBUserProfiles,
                                       QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || ?"),
                                       {everyone + QStringLiteral(",OK,2024-01-05 10:00:00|")});
    };
    // The floor of a label's move: the same change as one statement, on a copy of the profile
    // file made just before, with the file's record of changes and with its triggers dropped
    // (wall time from the statement to its commit on the disk, and its CPU time). The one
    // without the record is measured again after the Save, the same change back: the Save is
    // held against the mean of the two, which a machine whose load changes within the
    // minute meets as the Save met it (one floor alone ran from 10 to 28 s at a load of 30).
    struct Floor {
        double withMs = 0, withCpuMs = 0, withoutMs = 0, withoutCpuMs = 0, withoutWaitMs = 0;
    };
    const auto floorOf = [&](const QString& sql, const QVariantList& values, bool recordedToo) -> std::optional<Floor> {
        Floor floor;
        for (const bool recorded : {true, false}) {
            if (recorded && !recordedToo) continue;
            QTemporaryDir folder;
            const QString copyPath = folder.filePath(QStringLiteral("UserProfiles.db"));
            Database copy;
            if (!App().DBUserProfiles.BackupTo(copyPath) || !copy.Open(copyPath, App().DatabaseKey)) return std::nullopt;
            for (const QString& statement : ProfileChangeLog::Statements())
                if (!recorded && statement.startsWith(QLatin1String("CREATE TRIGGER")) &&
                    !copy.Exec(QStringLiteral("DROP TRIGGER %1").arg(statement.section(u' ', 5, 5))))
                    return std::nullopt;
            QElapsedTimer clock;
            clock.start();
            const ThreadTimes before = ThreadTimes::Now();
            if (!ProfileRowsByHand::Exec(copy, sql, values)) return std::nullopt;
            const ThreadTimes spent = ThreadTimes::Now() - before;
            const double wall = double(clock.nsecsElapsed()) / 1e6;
            (recorded ? floor.withMs : floor.withoutMs) = wall;
            (recorded ? floor.withCpuMs : floor.withoutCpuMs) = spent.CpuMs();
            if (!recorded) floor.withoutWaitMs = spent.WaitMs();
        }
        return floor;
    };
    // Where a Save's time went: the window's thread on a processor and waiting for one, and
    // every thread of the program on a processor (the rest of the window's time it slept,
    // waiting for a worker or for its next turn).
    struct SaveTimes {
        ThreadTimes window;
        double processCpuMs = 0;
    };
    const auto saveStart = [] { return SaveTimes{ThreadTimes::Now(), ThreadTimes::ProcessCpuMs()}; };
    const auto saveSpent = [](const SaveTimes& start) {
        return SaveTimes{ThreadTimes::Now() - start.window, ThreadTimes::ProcessCpuMs() - start.processCpuMs};
    };
    // A move timed against its floor: within twice the statement on the file without the record.
    const auto againstFloor = [&](const QString& name, double ms, const std::optional<Floor>& floor,
                                  const std::optional<Floor>& after, const SaveTimes& spent) {
        if (!floor || !after) {
            Limits::Holds(name + QStringLiteral(", its floor"), false, QStringLiteral("not measured"), QStringLiteral("measured"));
            return;
        }
        std::printf("%s: the one statement on a copy %.0f ms (%.0f ms CPU) with the record of changes, %.0f ms (%.0f ms "
                    "CPU, %.0f ms waiting for a processor) without, after the Save %.0f ms (%.0f ms CPU, %.0f ms waiting "
                    "for a processor); the Save %.0f ms (the window's thread %.0f ms CPU, %.0f ms waiting for a "
                    "processor; the program %.0f ms CPU; %s)\n",
                    qPrintable(name), floor->withMs, floor->withCpuMs, floor->withoutMs, floor->withoutCpuMs,
                    floor->withoutWaitMs, after->withoutMs, after->withoutCpuMs, after->withoutWaitMs, ms,
                    spent.window.CpuMs(), spent.window.WaitMs(), spent.processCpuMs, qPrintable(Limits::Load()));
        const double reference = (floor->withoutMs + after->withoutMs) / 2;
        Limits::AtMost(name + QStringLiteral(", times the one statement without the record"), ms / reference, 2, "x", 2,
                       QStringLiteral("%1 ms against %2 ms, the mean of %3 and %4 ms")
                           .arg(ms, 0, 'f', 0)
                           .arg(reference, 0, 'f', 0)
                           .arg(floor->withoutMs, 0, 'f', 0)
                           .arg(after->withoutMs, 0, 'f', 0));
        shownLines << Limits::LastLine();
    };
    // The bench's own change by hand before a Save (every profile given the list, or the
    // language) has the profile list follow it, reading every profile aside and counting
    // the lists' members in them for some seconds: that is over before the floor and the
    // Save, which are timed without it (a Save whose members are not counted in the held
    // profiles counts them in the file first).
    const auto listFollowed = [&] {
        const auto followed = [&] {
            return ProfileListRow::Model(ui.Tab3LBRecords)->HoldsEveryProfile(App().DBUserProfiles.Marks().Now()) &&
                   PageServices::HeldListReach(everyone).has_value();
        };
        if (!LoopGaps::RunUntil(followed, 60000))
            std::fprintf(stderr, "the profile list did not follow the bench's own change\n");
    };
    const auto renameLabels = [&]() -> bool {
        auto* languages = f.window->PageObject<LanguagesPage>();
        const auto count = [](Database& db, const QString& sql, const QVariantList& values = {}) {
            return db.SelectValue(sql, values).toLongLong();
        };
        const QString renamedList = QStringLiteral("Everybody"), renamedLanguage = QStringLiteral("British");
        f.window->RefreshTabs({.lists = true, .languages = true});
        RecordPages::SelectRow(ui.Tab4LBRecords, lists->RowOfKey(everyone));
        f.window->ShowRecord(MainPage::MailingLists, everyone);
        f.window->ShowPage(3);
        const qint64 members = count(App().DBUserProfiles,
                                     QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists LIKE ?"),
                                     {QStringLiteral("%") + everyone + QStringLiteral(",OK,%")});
        listFollowed();
        // A list's move from one label to another as one statement.
        const auto listMoveFloor = [&](const QString& from, const QString& to, bool recordedToo) {
            return floorOf(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = replace(SubscribedLists, ?, ?) WHERE "
                                          "SubscribedLists LIKE ?"),
                           {from + QStringLiteral(",OK,"), to + QStringLiteral(",OK,"),
                            QStringLiteral("%") + from + QStringLiteral(",OK,%")},
                           recordedToo);
        };
        const std::optional<Floor> listFloor = listMoveFloor(everyone, renamedList, true);
        DialogueAnswers answers;
        SaveTimes listSave = saveStart();
        run(QStringLiteral("rename a list of %1 members").arg(members), [&] {
            // With self-service on, two questions before a change that reaches the profiles.
            if (Settings::Flag(SettingKey::SelfServiceStatus)) answers.Queue({1, 1});
            ui.Tab4TFRecordLabel->setText(renamedList);
            lists->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
        }, [&] {
            return !ListSubscriptionRun::AnyRunning() && ui.Tab4STStatus->text() == SayProject::StatusRecordUpdated() &&
                   lists->RowOfKey(renamedList) >= 0 && rows() == all;
        });
        listSave = saveSpent(listSave);
        const qint64 moved = count(App().DBUserProfiles,
                                   QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists LIKE ?"),
                                   {QStringLiteral("%") + renamedList + QStringLiteral(",OK,%")});
        Limits::Holds(QStringLiteral("rename a list, its members under the new label"), moved == members,
                      QString::number(moved), QString::number(members));
        shownLines << Limits::LastLine();
        // The like change once more, on a copy of the file as the Save left it: the new label
        // to one a letter longer, as the Save's was.
        const std::optional<Floor> listFloorAfter = listMoveFloor(renamedList, renamedList + u's', false);
        againstFloor(QStringLiteral("rename a list of %1 members").arg(members), results.last().pause.totalMs, listFloor,
                     listFloorAfter, listSave);

        // Every profile speaks the language (the rest are made to outside the measure).
        if (!ProfileRowsByHand::Exec(App().DBUserProfiles,
                                     QStringLiteral("UPDATE UserProfiles SET Language = 'English' WHERE Language <> 'English'")))
            return Limits::Holds(QStringLiteral("every profile in English"), false, QStringLiteral("not made"),
                                 QStringLiteral("made"));
        f.window->ShowPage(5);
        RecordPages::SelectRow(ui.Tab6LBRecords, languages->RowOfKey(QStringLiteral("English")));
        f.window->ShowRecord(MainPage::Languages, QStringLiteral("English"));
        const qint64 speakers = count(App().DBUserProfiles,
                                      QStringLiteral("SELECT count(*) FROM UserProfiles WHERE Language = 'English'"));
        listFollowed();
        const std::optional<Floor> languageFloor =
            floorOf(QStringLiteral("UPDATE UserProfiles SET Language = ? WHERE Language = 'English'"), {renamedLanguage}, true);
        SaveTimes languageSave = saveStart();
        run(QStringLiteral("rename a language of %1 profiles").arg(speakers), [&] {
            // The request mails carry their confirmation links: no question.
            for (auto [area, link] : {std::pair{ui.Tab6TARecordOptInRequestBody, "<.OptInConfirmLink>"},
                                      std::pair{ui.Tab6TARecordOptOutRequestBody, "<.OptOutConfirmLink>"}})
                if (!area->Text().contains(QLatin1String(link), Qt::CaseInsensitive))
                    area->setPlainText(area->Text() + QLatin1String(link));
            ui.Tab6TFRecordLabel->setText(renamedLanguage);
            languages->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
        }, [&] {
            return !ListSubscriptionRun::AnyRunning() && ui.Tab6STStatus->text() == SayProject::StatusRecordUpdated() &&
                   languages->RowOfKey(renamedLanguage) >= 0;
        });
        languageSave = saveSpent(languageSave);
        const qint64 spoken = count(App().DBUserProfiles,
                                    QStringLiteral("SELECT count(*) FROM UserProfiles WHERE Language = ?"), {renamedLanguage});
        Limits::Holds(QStringLiteral("rename a language, its profiles under the new label"), spoken == speakers,
                      QString::number(spoken), QString::number(speakers));
        shownLines << Limits::LastLine();
        // The language back to its label, as long as the new one.
        const std::optional<Floor> languageFloorAfter = floorOf(
            QStringLiteral("UPDATE UserProfiles SET Language = 'English' WHERE Language = ?"), {renamedLanguage}, false);
        againstFloor(QStringLiteral("rename a language of %1 profiles").arg(speakers), results.last().pause.totalMs,
                     languageFloor, languageFloorAfter, languageSave);
        return true;
    };

    // ---- The window's first work on a home with stale statistics ---------------------------
    // As the start does it: the two long lists read ahead, the window's pages refreshed on
    // its Start page (a list out of sight waits for its read), the start page's statistics.
    ui.PPContents->setCurrentIndex(0);
    const auto statisticsThread = [&] { return f.window->ThreadHomeScreenStatistics(); };
    run("first start, stale statistics", [&] {
        ListPrefetch::StartProfiles(own.DatabaseFile(), App().DatabaseKey, own.Marks().ChangesSinceOpen());
        ListPrefetch::StartArchive(App().DBMailArchive.DatabaseFile(), App().DatabaseKey,
                                   App().DBMailArchive.Marks().ChangesSinceOpen());
        f.window->RefreshTabs(RecordPages::Flags::AllPages());
        f.window->StartHomeScreenStatistics();
    }, [&] {
        return rows() == all && statisticsThread() && !statisticsThread()->IsRunning() &&
               RecordPages::RowCount(ui.Tab5LBRecords) > 0;
    });
    if (rows() != all)
        return stop(QStringLiteral("the profile list after the first start"), QStringLiteral("%1 rows").arg(rows()),
                    QStringLiteral("%1 rows").arg(all));
    // ONDRELO_BENCH_EXPORTS=<rounds>: after the first start only the list's deletion and that
    // many rounds of the three exports, the profile page in sight, to run them again and again.
    if (const int rounds = qEnvironmentVariableIntValue("ONDRELO_BENCH_EXPORTS"); rounds > 0) {
        f.window->ShowPage(2);
        if (!deleteList()) return Limits::Exit();
        for (int round = 0; round < rounds; ++round)
            if (!exportEachLayout()) return Limits::Exit();
        std::printf("profiles %d, load %s\n", all, qPrintable(ReadTextFile("/proc/loadavg").trimmed()));
        return Limits::Exit();
    }

    if (qEnvironmentVariableIntValue("ONDRELO_BENCH_RENAMES") > 0) {
        if (!makeEveryone())
            return stop(QStringLiteral("the list of every profile"), QStringLiteral("not made"), QStringLiteral("made"));
        renameLabels();
        std::printf("\nwhat a user waits for:\n");
        for (const QString& line : shownLines) std::printf("  %s\n", line.toUtf8().constData());
        std::printf("profiles %d, load %s\n", all, qPrintable(ReadTextFile("/proc/loadavg").trimmed()));
        return Limits::Exit();
    }

    // ---- Mailing lists: one list's statistics line -------------------------------------
    // The line is counted from the profiles the profile page holds when they are current,
    // else from a read of the file aside: which one it is here, and what the count costs.
    {
        QElapsedTimer clock;
        clock.start();
        const ThreadTimes before = ThreadTimes::Now();
        const bool held = PageServices::HeldMemberCounts(LargeListLabel(3)).has_value();
        const ThreadTimes spent = ThreadTimes::Now() - before;
        std::printf("list statistics line: counted from %s; the count from the held rows %.0f ms wall, %.0f ms CPU, "
                    "%.0f ms waited for a processor\n",
                    held ? "the held rows" : "a read of the file aside (the held rows are not current)",
                    double(clock.nsecsElapsed()) / 1e6, spent.CpuMs(), spent.WaitMs());
    }
    timed("list statistics line", {}, [&] {
        ui.Tab4STRecordStatistics->clear();
        lists->ShowRecord(LargeListLabel(3));
    }, [&] { return ui.Tab4STRecordStatistics->text().contains(QStringLiteral("members")); });

    // ---- A list and a language added, the profile page in sight ----------------------------
    // Neither changes a profile: the profile list keeps its rows, the loop never stops long.
    constexpr double kAddGapLimitMs = 100;
    f.window->ShowPage(2);

    // ---- The process's first search that finds nothing: its note opens ------------------------
    {
        DialogueAnswers answers;
        answers.Queue({1}, stepMs);
        run("first search finding nothing", [&] {
            ui.Tab3PMFilterTarget->setEnabled(true);
            ui.Tab3PMFilterTarget->setCurrentIndex(0);
            ui.Tab3PMFilterOperator->setCurrentIndex(2);
            ui.Tab3TFFilterSearch->setText(QStringLiteral("nobody@nowhere.invalid"));
            profiles->Search()->Tab3BBFilterSearch_Action(ui.Tab3BBFilterSearch);
        }, [&] { return answers.shown == 1 && ui.Tab3BBFilterSearch->isEnabled(); });
        shownLines << QStringLiteral("first search finding nothing: see its longest gap and pause above");
        if (rows() != all)
            return stop(QStringLiteral("the list after the search that found nothing"),
                        QStringLiteral("%1 rows").arg(rows()), QStringLiteral("%1 rows").arg(all));
    }
    {
        DialogueAnswers answers;
        int added = 0;
        const auto addOne = [&](const QString& name, const std::function<bool()>& save, const std::function<bool()>& stored) {
            run(name, [&] { save(); }, stored);
            Limits::Under(name + QStringLiteral(", longest stop"), results.last().pause.wallMs, kAddGapLimitMs, "ms", 0,
                          QStringLiteral("profile rows %1").arg(rows()));
            shownLines << Limits::LastLine();
            Limits::Holds(name + QStringLiteral(", the profile rows"), rows() == all, QString::number(rows()),
                          QString::number(all));
        };
        // The bench's own look at the file: not while a worker commits the save (the look
        // would wait for it on the window's thread), and not the window's work.
        const auto countNow = [](Database& db, const char* table) {
            const WindowThreadWatch::Aside benchsOwn;
            return db.SelectValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
        };
        const auto count = [&](Database& db, const char* table) { return db.WorkerHolds() ? -1 : countNow(db, table); };
        const int listsBefore = countNow(App().DBMailingLists, "Lists");
        addOne("add a list", [&] {
            WAddList* window = WAddList::instance();
            window->ShowWindow();
            window->ui().TFRecordLabel->setText(QStringLiteral("Added%1").arg(++added));
            window->ui().BBAddRecord->click();
            return true;
        }, [&] { return count(App().DBMailingLists, "Lists") == listsBefore + 1 && !WAddList::IfOpen(); });
        const int languagesBefore = countNow(App().DBMailingLanguages, "Languages");
        addOne("add a language", [&] {
            WAddLanguage* editor = WAddLanguage::instance();
            editor->show();
            editor->ui().TFRecordLabel->setText(QStringLiteral("Tongue%1").arg(++added));
            answers.Queue({1, 1, 1}, stepMs);
            editor->BBAddRecord_Action(editor->ui().BBAddRecord);
            return true;
        }, [&] { return count(App().DBMailingLanguages, "Languages") == languagesBefore + 1; });
        if (WAddLanguage* open = WAddLanguage::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- Profiles: search ------------------------------------------------------------------
    const auto search = [&](int comparisonRow, const QString& text) {
        return [&, comparisonRow, text] {
            ui.Tab3PMFilterTarget->setEnabled(true);
            ui.Tab3PMFilterTarget->setCurrentIndex(0);
            ui.Tab3PMFilterOperator->setCurrentIndex(comparisonRow);
            ui.Tab3TFFilterSearch->setText(text);
            profiles->Search()->Tab3BBFilterSearch_Action(ui.Tab3BBFilterSearch);
        };
    };
    const auto showAll = [&] { profiles->Search()->Tab3BBFilterReset_Action(ui.Tab3BBFilterReset); };
    const auto settle = [&](const std::function<bool()>& until) {
        if (!LoopGaps::RunUntil(until, 120000)) std::fprintf(stderr, "the list did not settle\n");
    };
    const auto everyProfile = [&] {
        if (rows() != all) showAll();
        settle([&] { return rows() == all; });
    };
    const auto fewProfiles = [&] {
        search(2, LargeProfileAddress(all / 3))();
        settle([&] { return rows() == 1 && ui.Tab3BBFilterSearch->isEnabled(); });
    };
    timed("search \"is equal to\"", everyProfile, search(2, LargeProfileAddress(all / 2).toUpper()),
          [&] { return rows() == 1 && ui.Tab3BBFilterSearch->isEnabled(); });
    timed("show all", fewProfiles, showAll, [&] { return rows() == all; });
    timed("search \"contains\"", everyProfile, search(0, QStringLiteral("MEMBER1234")),
          [&] { return rows() > 0 && rows() < all && ui.Tab3BBFilterSearch->isEnabled(); });
    everyProfile();

    // ---- Profiles: sorting ------------------------------------------------------------------
    QHeaderView* header = ui.Tab3LBRecords->horizontalHeader();
    const QStringList columns = {"state", "address", "name", "date", "subscriptions"};
    const auto sortedBy = [&](int column) {
        // A list ordered aside shows the busy pointer until the order arrives.
        return header->sortIndicatorSection() == column && ui.Tab3LBRecords->viewport()->cursor().shape() != Qt::BusyCursor;
    };
    for (int column = 0; column < 5; ++column)
        timed(QStringLiteral("sort by %1").arg(columns[column]),
              [&, column] {
                  // From the file's order, as the list stands after "Show all".
                  header->setSortIndicator(-1, Qt::AscendingOrder);
                  everyProfile();
                  if (column != 0) return;
                  header->setSortIndicator(3, Qt::DescendingOrder);
                  settle([&] { return sortedBy(3); });
              },
              [&, column] { header->setSortIndicator(column, Qt::AscendingOrder); }, [&, column] { return sortedBy(column); });
    header->setSortIndicator(-1, Qt::AscendingOrder);
    everyProfile();

    // ---- Profiles: open one ------------------------------------------------------------------
    const auto shownKey = [&] { return f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(); };
    int opened = 0;
    timed("open a profile", {}, [&] {
        const int row = all / 7 + ++opened;
        RecordPages::SelectRow(ui.Tab3LBRecords, row);
        profiles->Tab3LBRecords_CellClick(ui.Tab3LBRecords, row, 1, 5, 5);
    }, [&] { return shownKey() == profiles->RowKey(all / 7 + opened); });

    // ---- Profiles: save one ------------------------------------------------------------------
    const QString key = LargeProfileAddress(1234);
    profiles->ShowRecord(key);
    const auto unsaved = [&] { return f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool(); };
    int saved = 0;
    timed("save one profile", {}, [&] {
        ui.Tab3TFRecordFirstName->setText(QStringLiteral("Changed%1").arg(++saved));
        f.window->DBStatus.insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabUserProfiles), true);
        profiles->Tab3BBUpdateRecord_Action(ui.Tab3BBUpdateRecord);
    }, [&] { return !unsaved(); });

    // ---- Profiles: the predefined filters (the one that finds nothing would ask) ------------------
    const QStringList filters = {"added in the last 30 days", "pending opt-in", "pending opt-out", "",
                                 "disabled or blocked"};
    for (int row : {0, 1, 2, 4}) {
        QAction item;
        item.setData(QVariant::fromValue(ProfileSearch::Filter(row)));  // the menu's rows carry their filter
        timed(QStringLiteral("filter %1").arg(filters[row]), everyProfile, [&] {
            ui.Tab3BBFilterActions->setEnabled(true);
            profiles->Search()->Tab3BBFilterActions_Action(ui.Tab3BBFilterActions, &item);
        }, [&] { return ui.Tab3BBFilterActions->isEnabled() && rows() != all; });
        run("show all after the filter", showAll, [&] { return rows() == all; });
    }

    // ---- Profiles: another program deletes one profile and renames another ------------------------
    // Its commits reach the shown rows without a search: the page looks at the file's
    // version, reads the profiles aside and puts in what differs. Three rounds; the median
    // time from the other program's commit until both rows show it.
    {
        constexpr double kFollowedLimitMs = 3000;
        constexpr int kFollowRounds = 3;
        std::vector<double> times;
        for (int round = 0; round < kFollowRounds; ++round) {
            everyProfile();
            const int gone = data.profiles / 5 + round, renamed = data.profiles / 4 + round;
            const QString goneKey = LargeProfileAddress(gone), renamedKey = LargeProfileAddress(renamed);
            const int goneRow = profiles->RowOfKey(goneKey), renamedRow = profiles->RowOfKey(renamedKey);
            if (goneRow < 0 || renamedRow <= goneRow)
                return stop(QStringLiteral("the rows another program changes"), QStringLiteral("not in the list's order"),
                            QStringLiteral("in it"));
            const QString newName = QStringLiteral("Renamed%1").arg(round);
            QFuture<bool> committed;
            QElapsedTimer sinceCommit;
            run(QStringLiteral("another program's deletion and rename"), [&] {
                committed = QtConcurrent::run([goneKey, renamedKey, newName] {
                    Database other;
                    return OpenHomeFile(other, "UserProfiles.db") &&
                           ProfileRowsByHand::Exec(
                               other, QStringLiteral("DELETE FROM UserProfiles WHERE EMailAddress = ?"), {goneKey}) &&
                           ProfileRowsByHand::Exec(
                               other, QStringLiteral("UPDATE UserProfiles SET FirstName = ? WHERE EMailAddress = ?"),
                               {newName, renamedKey});
                });
            }, [&] {
                if (!committed.isFinished()) return false;
                if (!sinceCommit.isValid()) sinceCommit.start();
                return rows() == all - 1 &&
                       RecordPages::CellText(ui.Tab3LBRecords, renamedRow - 1, ProfileListRow::Name).startsWith(newName);
            });
            if (!committed.isFinished() || !committed.result())
                return stop(QStringLiteral("another program's write"), QStringLiteral("failed"), QStringLiteral("committed"));
            times.push_back(results.last().pause.done ? double(sinceCommit.nsecsElapsed()) / 1e6 : 1e9);
            --all;
        }
        std::sort(times.begin(), times.end());
        Limits::Under(QStringLiteral("another program's deletion and rename, shown"), times[kFollowRounds / 2],
                      kFollowedLimitMs, "ms", 0, QStringLiteral("median of %1 after its commit").arg(kFollowRounds));
        shownLines << Limits::LastLine();
    }

    if (!deleteList() || !exportEachLayout()) return Limits::Exit();

    // ---- Mailings: the list and language chosen (the recipient count) ----------------------------
    ui.Tab2PMMailingList->setCurrentIndex(ui.Tab2PMMailingList->findText(LargeListLabel(5)));
    ui.Tab2PMMailingLanguage->setCurrentIndex(ui.Tab2PMMailingLanguage->findText(QStringLiteral("English")));
    if (!QTest::qWaitFor([&] { return ui.Tab2STStatistics->text().contains(QStringLiteral("recipient")); }, 120000))
        return stop(QStringLiteral("the mailing's recipient count"), QStringLiteral("not shown"), QStringLiteral("shown"));
    run("mailing language chosen", [&] {
        ui.Tab2STStatistics->clear();
        ui.Tab2PMMailingLanguage->setCurrentIndex(ui.Tab2PMMailingLanguage->findText(QStringLiteral("German")));
    }, [&] { return ui.Tab2STStatistics->text().contains(QStringLiteral("recipient")); });

    // ---- Mailings: Send of a new mailing --------------------------------------------------
    if (!f.StartSmtp(PageFixture::PlainSmtp(QStringLiteral("mailer"), QStringLiteral("secret"))))
        return stop(QStringLiteral("the SMTP server"), f.SmtpError(), QStringLiteral("started"));
    f.UseSmtpSettings(QStringLiteral("mailer"), QStringLiteral("secret"));
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    ui.Tab2PMMailingLanguage->setCurrentIndex(ui.Tab2PMMailingLanguage->findText(QStringLiteral("English")));
    ui.Tab2TFSubject->setText(QStringLiteral("Spring news"));
    ui.Tab2TAMessageBodyText->setPlainText(QStringLiteral("Dear <.FirstName>, see http://example.org/a"));
    ui.Tab2TAMessageBodyHTML->setPlainText(QStringLiteral("<p>Dear <.FirstName></p>"));
    if (!QTest::qWaitFor([&] { return ui.Tab2BBMailingSend->isEnabled(); }, 120000))
        return stop(QStringLiteral("Send"), ui.Tab2STStatus->text() + QStringLiteral(" | ") + ui.Tab2STStatistics->text(),
                    QStringLiteral("ready"));
    const int recipients = ui.Tab2STStatistics->text().section(u' ', 0, 0).remove(u',').toInt();
    const qsizetype before = f.EnvelopeCount();
    run(QStringLiteral("send to %1 recipients").arg(recipients), [&] { mailings->Tab2BBMailingSend_Action(ui.Tab2BBMailingSend); },
        [&] { return f.EnvelopeCount() > before; });
    // The rest of the send is not timed: it is cancelled as the activity window cancels it.
    const auto cancelSend = [&] {
        if (WThreadInformation* info = f.SendInfo())
            if (auto* cancel = info->findChild<BevelButton*>(QStringLiteral("BBCancelThread"))) cancel->click();
        if (!f.WaitForSendEnd()) std::fprintf(stderr, "the send did not end after its cancellation\n");
        f.Settle();
    };
    cancelSend();

    // ---- Profiles: a search, a sort and "Show all" while a send runs -----------------------------
    // A new mailing to the list in English, composed until Send is ready (false when it is not).
    const auto compose = [&](const QString& list, const QString& subject, const QString& link) {
        f.window->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete);
        ui.Tab2PMMailingList->setCurrentIndex(ui.Tab2PMMailingList->findText(list));
        ui.Tab2PMMailingLanguage->setCurrentIndex(ui.Tab2PMMailingLanguage->findText(QStringLiteral("English")));
        ui.Tab2TFSubject->setText(subject);
        ui.Tab2TAMessageBodyText->setPlainText(QStringLiteral("Dear <.FirstName>, see ") + link);
        ui.Tab2TAMessageBodyHTML->setPlainText(QStringLiteral("<p>Dear <.FirstName></p>"));
        if (QTest::qWaitFor([&] { return ui.Tab2BBMailingSend->isEnabled() && ui.Tab2STStatistics->text().contains(u'r'); },
                            120000))
            return true;
        std::fprintf(stderr, "Send did not become ready: %s | %s\n", qPrintable(ui.Tab2STStatus->text()),
                     qPrintable(ui.Tab2STStatistics->text()));
        return false;
    };
    // The send's quality batches change the profile file on the window's connection all the
    // while; the page keeps its held rows current and answers from them.
    {
        if (!compose(QStringLiteral("BesideSend"), QStringLiteral("News beside the page"),
                     QStringLiteral("http://example.org/c")))
            return stop(QStringLiteral("Send beside the page"), QStringLiteral("not ready"), QStringLiteral("ready"));
        const int besideCount = ui.Tab2STStatistics->text().section(u' ', 0, 0).remove(u',').toInt();
        const qsizetype beforeBeside = f.EnvelopeCount();
        run(QStringLiteral("send to %1 recipients").arg(besideCount),
            [&] { mailings->Tab2BBMailingSend_Action(ui.Tab2BBMailingSend); },
            [&] { return f.EnvelopeCount() > beforeBeside; });
        f.window->ShowPage(2);
        QTimer* sendWatch = f.window->TimerThreadSendMailing();
        const auto sending = [&] { return BackgroundTimer::IsEnabled(sendWatch); };
        const qsizetype handedBefore = f.EnvelopeCount();
        timed("search \"contains\", sending", everyProfile, search(0, QStringLiteral("MEMBER2345")),
              [&] { return rows() > 0 && rows() < all && ui.Tab3BBFilterSearch->isEnabled(); });
        timed("sort by state, sending",
              [&] {
                  header->setSortIndicator(-1, Qt::AscendingOrder);
                  everyProfile();
              },
              [&] { header->setSortIndicator(0, Qt::AscendingOrder); }, [&] { return sortedBy(0); });
        header->setSortIndicator(-1, Qt::AscendingOrder);
        timed("show all, sending", fewProfiles, showAll, [&] { return rows() == all; });
        const bool stillSending = sending();
        const qsizetype handed = f.EnvelopeCount() - handedBefore;
        Limits::Holds(QStringLiteral("answers beside a send, the send meanwhile"), stillSending && handed > 0,
                      QStringLiteral("%1 messages handed over, still sending: %2").arg(handed).arg(stillSending ? "yes" : "no"),
                      QStringLiteral("messages handed over, still sending"));
        shownLines << Limits::LastLine() + QStringLiteral(" (%1 messages)").arg(handed);
        cancelSend();
        everyProfile();
    }

    // The same to a list that every profile is on.
    if (!makeEveryone())
        return stop(QStringLiteral("the list of every profile"), QStringLiteral("not made"), QStringLiteral("made"));
    if (!compose(everyone, QStringLiteral("News for everyone"), QStringLiteral("http://example.org/b")))
        return stop(QStringLiteral("Send to every profile"), QStringLiteral("not ready"), QStringLiteral("ready"));
    const int everyoneCount = ui.Tab2STStatistics->text().section(u' ', 0, 0).remove(u',').toInt();
    const qsizetype beforeAll = f.EnvelopeCount();
    run(QStringLiteral("send to %1 recipients").arg(everyoneCount), [&] { mailings->Tab2BBMailingSend_Action(ui.Tab2BBMailingSend); },
        [&] { return f.EnvelopeCount() > beforeAll; });
    cancelSend();

    // ---- Mailing lists: a deletion's question, the members counted aside ------------------------
    // While the profile list is read anew aside (as after an import or a task's end), the
    // page holds no profiles: the question waits for a count of the file aside.
    {
        const QString label = LargeListLabel(3);
        RecordPages::SelectRow(ui.Tab4LBRecords, lists->RowOfKey(label));
        f.window->ShowRecord(MainPage::MailingLists, label);
        f.window->ShowPage(3);
        f.window->RefreshTabs({.userProfiles = true, .readAside = true});
        const bool held = PageServices::HeldMemberCounts(label).has_value();
        std::printf("list deletion question: members counted from %s\n",
                    held ? "the held rows" : "a read of the file aside (the held rows are not current)");
        DialogueAnswers answers;
        run(QStringLiteral("list deletion question, members counted aside"), [&] {
            answers.Queue({2}, stepMs);
            lists->Tab4BBDeleteRecord_Action(ui.Tab4BBDeleteRecord);
        }, [&] { return answers.shown == 1 && ui.Tab4LBRecords->isEnabled(); });
        const QString message = answers.messages.value(0);
        if (!message.contains(QStringLiteral("members of the list lose their subscription")))
            return stop(QStringLiteral("the list deletion question"), message, QStringLiteral("the members counted"));
        shownLines << Limits::LastLine();
    }

    renameLabels();

    std::printf("\nwhat a user waits for:\n");
    for (const QString& line : shownLines) std::printf("  %s\n", line.toUtf8().constData());
    std::printf("profiles %d, load %s\n", data.profiles, qPrintable(QString::fromLatin1(ReadTextFile("/proc/loadavg").toUtf8()).trimmed()));
    // What the day's actions held at once: the rows shown, a list read anew beside them, the
    // files' read pages.
    Resident::Within("the peak of the day's actions", Resident::PeakMb(), kPeakLimitMb);
    return Limits::Exit();
}
