// Every record page walked through as a user goes through them, at a large organisation's
// size (1,000,000 profiles by default, LargeHome.h), on real encrypted files with the main
// window shown offscreen: each page shown, rows chosen at its top, middle and end, each of
// its tabs, and on the profile page every sort, the searches, the predefined filters and
// "Show all"; the lists page's and the languages page's statistics lines until they are
// shown. Each step is started from the event loop as a click would start it, and the loop
// turns until the step's result is shown; the watch of the loop (LoopGaps) gives the
// longest stop of each step, limit 250 ms. The walk is made with nothing else under way,
// then while a send runs (its quality batches writing the profile file all the while),
// while a list task subscribes every profile to a list (and takes it from them again),
// while a list of every profile is renamed (back and forth) and while an import adds
// profiles; a task that ends before the walk does is begun again between two steps. Choosing a language (its profiles counted) must not stop the window for
// 100 ms. Each limit is one line of Limits.h; exit code 1 when one fails, 2 when the set-up
// failed. Argument 1: the number of profiles.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "LargeHome.h"
#include "Limits.h"
#include "LoopGaps.h"
#include "StallTrace.h"
#include "WholeTimeOut.h"
#include "activity/WThreadInformation.h"
#include "mainwindow/BackgroundWatch.h"
#include "dataexchange/DataExchange.h"
#include "dataexchange/DataExchangeChoices.h"
#include "pages/PageAnswers.h"
#include "pages/archive/ArchivePage.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/userprofiles/ProfileSearchPanel.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/BackgroundTimer.h"
#include "database/ProgramProcess.h"
#include "records/DialogueAnswers.h"
#include "records/ListPrefetch.h"
#include "records/ListSubscriptionRun.h"
#include "records/ProfileSearch.h"
#include "settings/Settings.h"
#include "support/PageFixture.h"
#include "support/ProfileRowsByHand.h"
#include "texts/SayProject.h"

namespace {
// The longest one step may take until its result is shown (a sort of a million rows aside,
// a list read anew); set in main from the number of profiles.
int stepMs = 120000;

struct Step {
    QString name;
    std::function<void()> action;
    std::function<bool()> shown;
};

// The step started from the event loop, the loop turned until its result is shown; the
// longest stop of the loop meanwhile (wall and the GUI thread's CPU in it).
struct Stop {
    double wallMs = 0;
    double cpuMs = 0;
    bool done = false;
};
Stop Walk(const Step& step) {
    LoopGaps gaps;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        gaps.Start();
        step.action();
        ran = true;
    });
    Stop stop;
    stop.done = LoopGaps::RunUntil([&] { return ran && step.shown(); }, stepMs);
    gaps.Stop();
    stop.wallMs = gaps.LongestWallMs();
    stop.cpuMs = gaps.MostCpuMs();
    return stop;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StallTrace::Install();
    LargeOrganisation data;
    data.profiles = 1000000;
    if (argc > 1) data.profiles = std::max(1000, QByteArray(argv[1]).toInt());
    WholeTimeOut::Start(WholeTimeOut::Scaled(1800, data.profiles, 300000));
    stepMs = WholeTimeOut::Scaled(120, data.profiles, 300000) * 1000;
    PageFixture f;
    // A list of about a ninth of the profiles, sent to while the pages are walked, and one
    // that every profile is on, renamed while they are walked.
    const int besideSend = std::min(33400, data.profiles / 9);
    const QString everyone = QStringLiteral("Everyone");
    const auto addLists = [&] {
        Database users;
        if (!OpenHomeFile(users, "UserProfiles.db")) return false;
        for (const QString& label : {QStringLiteral("BesideSend"), everyone, QStringLiteral("Joined")})
            if (!App().DBMailingLists.Exec(QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, "
                                                           "SendWelcomeMail, SendGoodbyeMail, RequireOptOut, "
                                                           "AdditionDate, UpdateDate) VALUES (?, '', 'FALSE', 'FALSE', "
                                                           "'FALSE', 'TRUE', ?, ?)"),
                                            {label, SqlDateTimeNow(), SqlDateTimeNow()}))
                return false;
        return ProfileRowsByHand::Exec(users,
                                       QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || "
                                                      "'BesideSend,OK,2024-01-05 10:00:00|' WHERE rowid <= ?"),
                                       {besideSend}) &&
               ProfileRowsByHand::Exec(users,
                                       QStringLiteral("UPDATE UserProfiles SET SubscribedLists = SubscribedLists || ?"),
                                       {everyone + QStringLiteral(",OK,2024-01-05 10:00:00|")});
    };
    if (!f.Open() || !FillLargeOrganisation(data) || !addLists())
        return Limits::SetUpFailed(QStringLiteral("the databases"));
    const auto fail = [](const QString& what, const QString& came, const QString& must) {
        Limits::Holds(what, false, came, must);
        return Limits::Exit();
    };
    const WMainControls& ui = f.ui();
    Database& own = App().DBUserProfiles;
    auto* profiles = f.window->PageObject<UserProfilesPage>();
    auto* lists = f.window->PageObject<MailingListsPage>();
    auto* languages = f.window->PageObject<LanguagesPage>();
    auto* mailings = f.window->PageObject<MailingsPage>();
    const int all = data.profiles;
    const auto rows = [&] { return RecordPages::RowCount(ui.Tab3LBRecords); };

    // The window's first work, as the start does it.
    ListPrefetch::StartProfiles(own.DatabaseFile(), App().DatabaseKey, own.Marks().ChangesSinceOpen());
    ListPrefetch::StartArchive(App().DBMailArchive.DatabaseFile(), App().DatabaseKey,
                               App().DBMailArchive.Marks().ChangesSinceOpen());
    f.window->RefreshTabs(RecordPages::Flags::AllPages());
    if (!LoopGaps::RunUntil([&] { return rows() == all && RecordPages::RowCount(ui.Tab5LBRecords) > 0; }, stepMs))
        return fail(QStringLiteral("the lists after the first start"), QStringLiteral("%1 profile rows").arg(rows()),
                    QStringLiteral("%1 profile rows").arg(all));

    // ---- The steps of one walk --------------------------------------------------------------
    QHeaderView* header = ui.Tab3LBRecords->horizontalHeader();
    const auto sortedBy = [&](int column) {
        return header->sortIndicatorSection() == column && ui.Tab3LBRecords->viewport()->cursor().shape() != Qt::BusyCursor;
    };
    const auto showAll = [&] { profiles->Search()->Tab3BBFilterReset_Action(ui.Tab3BBFilterReset); };
    const auto search = [&](int comparisonRow, const QString& text) {
        return [&, comparisonRow, text] {
            ui.Tab3PMFilterTarget->setEnabled(true);
            ui.Tab3PMFilterTarget->setCurrentIndex(0);
            ui.Tab3PMFilterOperator->setCurrentIndex(comparisonRow);
            ui.Tab3TFFilterSearch->setText(text);
            profiles->Search()->Tab3BBFilterSearch_Action(ui.Tab3BBFilterSearch);
        };
    };
    // Every profile listed (an import under way only adds to them).
    const auto everyShown = [&] { return rows() >= all; };
    const auto searched = [&] { return rows() > 0 && rows() < all && ui.Tab3BBFilterSearch->isEnabled(); };
    const auto pageShown = [&](int page) {
        return Step{QStringLiteral("page %1 shown").arg(page), [&, page] { f.window->ShowPage(page); },
                    [&, page] { return ui.PPContents->currentIndex() == page; }};
    };
    // A click on a row of a record page's list, as the user makes it (the page's own way of
    // showing a record, which waits aside for a worker's sync rather than for the disk).
    const auto clickRow = [](QTableView* list, int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    };
    // The rows at the top, in the middle and at the end of a record page's list: each chosen
    // by a click, until shown(key) holds.
    const auto chooseRows = [&](QList<Step>& steps, const QString& page, RecordPage* record,
                                const std::function<bool(const QString&)>& shown) {
        const int count = RecordPages::RowCount(record->RecordList());
        if (count == 0) return;
        for (const std::pair<const char*, int>& at :
             {std::pair{"first", 0}, std::pair{"middle", count / 2}, std::pair{"last", count - 1}}) {
            const int row = at.second;
            const QString key = record->RowKey(row);
            steps.append({QStringLiteral("%1, %2 row chosen").arg(page, QLatin1String(at.first)),
                          [clickRow, record, row] { clickRow(record->RecordList(), row); },
                          [shown, key] { return shown(key); }});
        }
    };
    const auto eachTab = [&](QList<Step>& steps, const QString& page, TabPanel* tabs) {
        for (int tab = tabs->count() - 1; tab >= 0; --tab)
            steps.append({QStringLiteral("%1, tab %2").arg(page).arg(tab + 1), [tabs, tab] { tabs->setCurrentIndex(tab); },
                          [tabs, tab] { return tabs->currentIndex() == tab; }});
    };
    const auto shownKey = [&](const char* statusKey) { return f.Status(statusKey).toString(); };
    std::vector<double> languageStops;
    const auto walkSteps = [&](bool listsBusy) {
        QList<Step> steps;
        // Mailings: the bodies' tabs, a list and a language chosen (the recipients counted).
        steps << pageShown(1);
        eachTab(steps, QStringLiteral("mailings"), ui.Tab2TPMailBodies);
        for (const QString& list : {LargeListLabel(5), QStringLiteral("BesideSend")})
            steps.append({QStringLiteral("mailings, list %1 chosen").arg(list),
                          [&, list] {
                              // The recipients are counted for a list and a language.
                              ui.Tab2STStatistics->clear();
                              ui.Tab2PMMailingLanguage->setCurrentIndex(
                                  ui.Tab2PMMailingLanguage->findText(QStringLiteral("English")));
                              ui.Tab2PMMailingList->setCurrentIndex(ui.Tab2PMMailingList->findText(list));
                          },
                          [&] { return ui.Tab2STStatistics->text().contains(QStringLiteral("recipient")); }});
        // Profiles: rows, every sort, the searches, the filters, "Show all".
        steps << pageShown(2);
        steps.append({QStringLiteral("profiles, every profile"), [&] { if (rows() < all) showAll(); },
                      everyShown});
        chooseRows(steps, QStringLiteral("profiles"), profiles,
                   [&](const QString& key) { return shownKey(DBStatusKey::DBKeyFieldTabUserProfiles) == key; });
        const QStringList columns = {"state", "address", "name", "date", "subscriptions"};
        for (int column = 0; column < 5; ++column)
            steps.append({QStringLiteral("profiles, sort by %1").arg(columns[column]),
                          [header, column] { header->setSortIndicator(column, Qt::AscendingOrder); },
                          [sortedBy, column] { return sortedBy(column); }});
        steps.append({QStringLiteral("profiles, file's order"), [header] { header->setSortIndicator(-1, Qt::AscendingOrder); },
                      [header] { return header->sortIndicatorSection() == -1; }});
        steps.append({QStringLiteral("profiles, search \"contains\""), search(0, QStringLiteral("MEMBER1234")), searched});
        steps.append({QStringLiteral("profiles, show all"), showAll, everyShown});
        steps.append({QStringLiteral("profiles, search \"is equal to\""), search(2, LargeProfileAddress(all / 2).toUpper()),
                      [&] { return rows() == 1 && ui.Tab3BBFilterSearch->isEnabled(); }});
        steps.append({QStringLiteral("profiles, show all after the search"), showAll, everyShown});
        const QStringList filters = {"added in the last 30 days", "pending opt-in", "pending opt-out", "",
                                     "disabled or blocked"};
        for (int row : {1, 2, 4}) {
            steps.append({QStringLiteral("profiles, filter %1").arg(filters[row]),
                          [&, row] {
                              QAction item;
                              item.setData(QVariant::fromValue(ProfileSearch::Filter(row)));
                              ui.Tab3BBFilterActions->setEnabled(true);
                              profiles->Search()->Tab3BBFilterActions_Action(ui.Tab3BBFilterActions, &item);
                          },
                          [&] { return ui.Tab3BBFilterActions->isEnabled() && rows() < all; }});
            steps.append({QStringLiteral("profiles, show all after the filter"), showAll, everyShown});
        }
        // Lists: rows, their members counted. (While a list is renamed or a list task runs,
        // the page's form waits.)
        steps << pageShown(3);
        if (!listsBusy)
            chooseRows(steps, QStringLiteral("lists"), lists, [&](const QString& key) {
                return shownKey(DBStatusKey::DBKeyFieldTabLists) == key &&
                       ui.Tab4STRecordStatistics->text().contains(QStringLiteral("member"));
            });
        // Archive: rows, the bodies' tabs.
        steps << pageShown(4);
        chooseRows(steps, QStringLiteral("archive"), f.window->PageObject<ArchivePage>(),
                   [&](const QString& key) { return shownKey(DBStatusKey::DBKeyFieldTabArchive) == key; });
        eachTab(steps, QStringLiteral("archive"), ui.Tab5TPMailBodies);
        // Languages: each language, its profiles counted; each tab of its mails.
        steps << pageShown(5);
        const int languageRows = RecordPages::RowCount(ui.Tab6LBRecords);
        for (int row = 0; row < languageRows; ++row) {
            const QString key = languages->RowKey(row);
            steps.append({QStringLiteral("languages, %1 chosen").arg(key),
                          [&, row] { clickRow(ui.Tab6LBRecords, row); },
                          [&, key] {
                              return shownKey(DBStatusKey::DBKeyFieldTabLanguages) == key &&
                                     ui.Tab6STRecordStatistics->text() != SayProject::PleaseWaitDBAccessShort();
                          }});
        }
        eachTab(steps, QStringLiteral("languages"), ui.Tab6TPSystemMails);
        // Templates and scheduled mailings: rows, the bodies' tabs.
        steps << pageShown(6);
        chooseRows(steps, QStringLiteral("templates"), f.window->PageObject<TemplatesPage>(),
                   [&](const QString& key) { return shownKey(DBStatusKey::DBKeyFieldTabTemplates) == key; });
        eachTab(steps, QStringLiteral("templates"), ui.Tab7TPMailBodies);
        steps << pageShown(7);
        chooseRows(steps, QStringLiteral("scheduler"), f.window->PageObject<SchedulerPage>(),
                   [&](const QString& key) { return shownKey(DBStatusKey::DBKeyFieldTabScheduler) == key; });
        eachTab(steps, QStringLiteral("scheduler"), ui.Tab8TPMailBodies);
        steps << pageShown(2);
        return steps;
    };
    // One walk: a line for each step's longest stop, the languages' choices kept apart.
    // One walk: a line for each step's longest stop, the languages' choices kept apart.
    // Beside a task (underWay), the task is begun again between two steps once it has ended
    // (restart, untimed), so that the whole walk meets it; a task that reaches the lists
    // page's form (a rename, a list task) leaves that page's rows out.
    const auto walk = [&](const QString& beside, bool listsBusy, const std::function<bool()>& underWay = {},
                          const std::function<bool()>& restart = {}) {
        int met = 0, walked = 0;
        for (const Step& step : walkSteps(listsBusy)) {
            if (underWay && !underWay() && restart && !restart())
                Limits::Holds(beside + QStringLiteral(", the task begun again"), false, QStringLiteral("not begun"),
                              QStringLiteral("begun"));
            if (underWay && underWay()) ++met;
            ++walked;
            const Stop stop = Walk(step);
            const QString name = QStringLiteral("%1, %2").arg(beside, step.name);
            if (!stop.done)
                Limits::Holds(name + QStringLiteral(", its result"), false, QStringLiteral("not shown"),
                              QStringLiteral("shown"));
            Limits::StopUnder(name + QStringLiteral(", longest stop"), stop.wallMs, stop.cpuMs, LoopGaps::kLimitMs,
                              Limits::Load());
            if (step.name.startsWith(QStringLiteral("languages, ")) && step.name.endsWith(QStringLiteral(" chosen")))
                languageStops.push_back(std::max(stop.wallMs, stop.cpuMs));
        }
        if (underWay) std::printf("%s: %d of %d steps began with the task under way\n", qPrintable(beside), met, walked);
    };

    // ONDRELO_BENCH_WALKS: the walks to make, by their words (idle, send, task, rename,
    // import; all when unset), to repeat one of them with the stall trace on.
    const QString walks = qEnvironmentVariable("ONDRELO_BENCH_WALKS");
    const auto wanted = [&walks](const char* word) { return walks.isEmpty() || walks.contains(QLatin1String(word)); };
    if (wanted("idle")) {
        walk(QStringLiteral("walk"), false);
        double longest = 0;
        for (double stop : languageStops) longest = std::max(longest, stop);
        Limits::Under(QStringLiteral("choose a language at %1 profiles, longest stop").arg(all), longest, 100, "ms", 0,
                      QStringLiteral("%1 choices, %2").arg(languageStops.size()).arg(Limits::Load()));
    }

    // ---- While a send runs --------------------------------------------------------------------
    if (!f.StartSmtp(PageFixture::PlainSmtp(QStringLiteral("mailer"), QStringLiteral("secret"))))
        return fail(QStringLiteral("the SMTP server"), f.SmtpError(), QStringLiteral("started"));
    f.UseSmtpSettings(QStringLiteral("mailer"), QStringLiteral("secret"));
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    QTimer* sendWatch = f.window->TimerThreadSendMailing();
    const auto sending = [sendWatch] { return BackgroundTimer::IsEnabled(sendWatch); };
    int sends = 0;
    const auto send = [&] {
        f.window->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete);
        ui.Tab2PMMailingList->setCurrentIndex(ui.Tab2PMMailingList->findText(QStringLiteral("BesideSend")));
        ui.Tab2PMMailingLanguage->setCurrentIndex(ui.Tab2PMMailingLanguage->findText(QStringLiteral("English")));
        ui.Tab2TFSubject->setText(QStringLiteral("News beside the walk %1").arg(++sends));
        ui.Tab2TAMessageBodyText->setPlainText(QStringLiteral("Dear <.FirstName>, see http://example.org/c"));
        ui.Tab2TAMessageBodyHTML->setPlainText(QStringLiteral("<p>Dear <.FirstName></p>"));
        if (!LoopGaps::RunUntil([&] { return ui.Tab2BBMailingSend->isEnabled() && ui.Tab2STStatistics->text().contains(u'r'); },
                                stepMs))
            return false;
        const qsizetype before = f.Envelopes().size();
        mailings->Tab2BBMailingSend_Action(ui.Tab2BBMailingSend);
        return LoopGaps::RunUntil([&] { return f.Envelopes().size() > before; }, stepMs);
    };
    if (wanted("send")) {
        if (!send())
            return fail(QStringLiteral("the send beside the walk"), ui.Tab2STStatus->text(), QStringLiteral("sending"));
        walk(QStringLiteral("walk while sending"), false, sending, send);
        if (WThreadInformation* info = f.SendInfo())
            if (auto* cancel = info->findChild<BevelButton*>(QStringLiteral("BBCancelThread"))) cancel->click();
        if (!f.WaitForSendEnd()) std::fprintf(stderr, "the send did not end after its cancellation\n");
        f.Settle();
    }

    // ---- While a list task subscribes every profile to a list, and takes it from them ---------
    if (wanted("task")) {
        PageAnswers answers;
        bool subscribe = true;
        const QString joined = QStringLiteral("Joined");
        const auto listTask = [&] {
            f.window->ShowPage(3);
            RecordPages::SelectRow(ui.Tab4LBRecords, lists->RowOfKey(joined));
            if (!lists->ShowRecord(joined)) return false;
            answers.Queue({1}, stepMs);
            const bool started = lists->ExecuteTab4BBTasks(subscribe ? MailingListsPage::Task::SubscribeAll
                                                                     : MailingListsPage::Task::UnsubscribeAll);
            subscribe = !subscribe;
            return started;
        };
        if (!listTask()) return fail(QStringLiteral("the list task beside the walk"), QStringLiteral("not begun"),
                                     QStringLiteral("under way"));
        walk(QStringLiteral("walk while a list task runs"), true, [&] { return lists->TaskRunning(); }, listTask);
        if (!LoopGaps::RunUntil([&] { return !lists->TaskRunning(); }, stepMs * 4))
            return fail(QStringLiteral("the list task beside the walk"), QStringLiteral("not ended"), QStringLiteral("ended"));
    }

    // ---- While a list of every profile is renamed, back and forth -----------------------------
    if (wanted("rename")) {
        DialogueAnswers answers;
        QString label = everyone;
        const auto rename = [&] {
            RecordPages::SelectRow(ui.Tab4LBRecords, lists->RowOfKey(label));
            if (!f.window->ShowRecord(MainPage::MailingLists, label)) return false;
            if (Settings::Flag(SettingKey::SelfServiceStatus)) answers.Queue({1, 1}, stepMs);
            label = label == everyone ? QStringLiteral("Everybody") : everyone;
            ui.Tab4TFRecordLabel->setText(label);
            lists->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
            return ListSubscriptionRun::AnyRunning();
        };
        if (!rename()) return fail(QStringLiteral("the rename beside the walk"), QStringLiteral("not begun"),
                                   QStringLiteral("under way"));
        walk(QStringLiteral("walk while renaming a list"), true, [] { return ListSubscriptionRun::AnyRunning(); }, rename);
        if (!LoopGaps::RunUntil([] { return !ListSubscriptionRun::AnyRunning(); }, stepMs * 4))
            return fail(QStringLiteral("the rename beside the walk"), QStringLiteral("not ended"), QStringLiteral("ended"));
        LoopGaps::RunUntil([&] { return rows() == all; }, stepMs);
    }

    // ---- While an import adds profiles ----------------------------------------------------------
    if (wanted("import")) {
        QTemporaryDir folder;
        int imports = 0;
        DataExchange* engine = f.window->DataExchangeEngine();
        QTimer* exchange = f.window->TimerThreadDataExchange();
        const auto importing = [&] { return BackgroundTimer::IsEnabled(exchange); };
        const auto import = [&] {
            // Some thousand new profiles a file, into the first list.
            const QString path = folder.filePath(QStringLiteral("import%1.txt").arg(++imports));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return false;
            QByteArray lines;
            for (int i = 0; i < 5000; ++i)
                lines += QStringLiteral("walk%1x%2@example.invalid\tFrau\tAnna\tNeu%2\n").arg(imports).arg(i).toUtf8();
            if (file.write(lines) != lines.size()) return false;
            file.close();
            if (WThreadInformation* info = f.window->Watch()->WThreadDataExchangeInfo) (void)LoopGaps::CloseFromLoop(info);
            f.window->ResetTabForm(MainPage::DataExchange);
            const auto choose = [](PopupMenu* popup, const QString& text) {
                const int index = popup->findText(text);
                if (index >= 0) popup->setCurrentIndex(index);
                return index >= 0;
            };
            if (!choose(ui.Tab9PMImportList, LargeListLabel(0)) || !choose(ui.Tab9PMImportLanguage, QStringLiteral("English")) ||
                !choose(ui.Tab9PMImportTask, DataExchangeChoices::SayTab9PMImportTaskEntry4()) ||
                !ui.Tab9BBImportStart->isEnabled())
                return false;
            DataExchangeFiles::SetChooser([path](QWidget*, bool, const QString&, const QString&) { return path; });
            ui.Tab9BBImportStart->click();
            return importing() || DataExchangeState::IsEnd(engine->Progress->status);
        };
        if (!import()) return fail(QStringLiteral("the import beside the walk"), QStringLiteral("not begun"),
                                   QStringLiteral("under way"));
        walk(QStringLiteral("walk while importing"), false, importing, import);
        LoopGaps::RunUntil([&] { return !importing(); }, stepMs * 4);
        DataExchangeFiles::SetChooser({});
    }

    std::printf("profiles %d, load %s\n", all, qPrintable(Limits::Load()));
    return Limits::Exit();
}
