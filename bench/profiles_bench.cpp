// How fast the user profiles page stays with 100,000 profiles (or more, as many as the
// first argument says) in a real encrypted UserProfiles.db, the main window shown
// offscreen on that page. Each operation runs once to warm up and then five times; the
// worst run is printed, in seconds:
//   refresh  the refresh that a long task's end makes (an import, a send): every profile
//            read aside while the window answers (the list empty meanwhile), until the
//            list is refilled and counted; watched on the event loop, as the searches are
//   search   a search that finds a handful of profiles, and one that finds every profile
//   search letters  a last name with letters outside ASCII, searched in capitals and in
//            small letters (both find the same profiles)
//   filter   a predefined filter
//   (a search, a filter and a sort of the whole list run aside: until their result is shown)
//   sort     a click on the State heading, and one on the Last Update Date heading
//   sort texts  a click on the Name heading, and one on the E-mail address heading
// The search and the sorts are also watched on the event loop itself (LoopGaps: a 10 ms
// timer from the click until the result is shown); every gap stays under 250 ms.
// Exit status 1 when an answer from the held rows takes more than 0.5 s, the refresh (a read
// of the file, not an answer from memory) more than 1.5 s, or a gap is over its limit (one
// limit line each, Limits.h).
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Limits.h"
#include "WholeTimeOut.h"
#include "LoopGaps.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "database/DatabaseRows.h"
#include "database/ProgramProcess.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

namespace {

constexpr int kDefaultProfiles = 100000;
// The list is read aside; at a million profiles that read takes some seconds.
constexpr int kListReadMs = 10 * 60 * 1000;

// An answer that never came: its line fails and the benchmark ends.
[[noreturn]] void NotShown(const char* what) {
    Limits::Holds(QString::fromUtf8(what), false, QStringLiteral("not shown within 60 s"), QStringLiteral("shown"));
    std::exit(Limits::Exit());
}

// Starts a search or filter and waits for its result, which comes from a read aside.
void AndWait(UserProfilesPage* page, const std::function<void()>& start) {
    QSignalSpy done(page, &UserProfilesPage::SearchDone);
    start();
    if (done.isEmpty() && !done.wait(60000)) NotShown("a search's result");
}
constexpr int kRuns = 5;

double WorstSeconds(const QList<std::function<void()>>& works, const char* watched = nullptr) {
    double worst = 0;
    for (const auto& work : works) work();  // warm-up
    LoopGaps gaps;
    double wall = 0, cpu = 0, mostCpu = 0;
    for (int i = 0; i < kRuns; ++i)
        for (const auto& work : works) {
            // Each run starts from a program at rest: what the run before left to a worker
            // (its old rows being freed) has ended, and so is not counted twice.
            QThreadPool::globalInstance()->waitForDone();
            QElapsedTimer timer;
            timer.start();
            if (watched) gaps.Start();
            work();
            QCoreApplication::processEvents();  // what the change leaves to paint
            worst = std::max(worst, double(timer.nsecsElapsed()) / 1e9);
            if (!watched) continue;
            gaps.Stop();
            if (gaps.LongestWallMs() > wall) {
                wall = gaps.LongestWallMs();
                cpu = gaps.CpuInLongestMs();
            }
            mostCpu = std::max(mostCpu, gaps.MostCpuMs());
        }
    if (watched)
        Limits::StopUnder(QString::fromUtf8(watched) + QStringLiteral(", longest gap of the event loop"), wall, mostCpu,
                          LoopGaps::kLimitMs,
                          QStringLiteral("CPU in the longest %1 ms, load %2").arg(cpu, 0, 'f', 0).arg(LoopGaps::Load()));
    return worst;
}

bool Fill(int profiles) {
    const QStringList lists = {"News", "Offers", "Events", "Newsletter", "Press", "OKOPTIN"};
    for (const QString& list : lists)
        if (!RecordFixture::AddList(list)) return false;
    if (!RecordFixture::AddLanguage("English") || !RecordFixture::AddLanguage("German")) return false;
    const QStringList firstNames = {"Anna", "Bernd", "Clara", "", "Emil", "Frieda", "Gustav", "Hanna"};
    const QStringList lastNames = {"Meier", "Schmidt", "Lee", "O'Brien", "Nowak", "García", "Smith", "Berg"};
    const QStringList states = {"OK", "OK", "OPTIN", "OPTOUT"};
    const QStringList statuses = {"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "DISABLED", "BLOCKED"};
    QRandomGenerator random(20261218);
    if (!App().DBUserProfiles.Begin()) return false;
    for (int i = 0; i < profiles; ++i) {
        const auto stamp = [&] {
            return QStringLiteral("20%1-%2-%3 %4:%5:%6")
                .arg(19 + random.bounded(7))
                .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                .arg(random.bounded(24), 2, 10, QLatin1Char('0'))
                .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
        };
        QString subscriptions;
        const int entries = random.bounded(5);
        for (int k = 0; k < entries; ++k)
            subscriptions += lists[(i + k) % lists.size()] + u',' + states[random.bounded(4)] + u',' + stamp() + u'|';
        const QString first = firstNames[random.bounded(firstNames.size())];
        const QString last = lastNames[random.bounded(lastNames.size())];
        const QString address = QStringLiteral("%1.%2%3@example%4.org")
                                    .arg(first.isEmpty() ? QStringLiteral("x") : first.toLower())
                                    .arg(last.toLower().remove(u'\''))
                                    .arg(i)
                                    .arg(i % 17);
        if (!ProfileRowsByHand::Exec(
                App().DBUserProfiles,
                QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, CustomField1, "
                               "CustomField2, CustomField3, CustomField4, CustomField5, CustomField6, "
                               "SubscribedLists, Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                               "VALUES (?, 'Hello', ?, ?, 'c1', '', 'c3', '', '', 'c6', ?, ?, ?, ?, ?, ?)"),
                {address, first, last, subscriptions, i % 3 ? "English" : "German",
                 statuses[random.bounded(statuses.size())], int(random.bounded(101)), stamp(), stamp()}))
            return false;
    }
    return App().DBUserProfiles.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    const int profiles = argc > 1 ? std::max(kDefaultProfiles, QByteArray(argv[1]).toInt()) : kDefaultProfiles;
    WholeTimeOut::Start(WholeTimeOut::Scaled(600, profiles, kDefaultProfiles));
    RecordFixture f;
    if (!f.Open() || !Fill(profiles)) {
        return Limits::SetUpFailed(QStringLiteral("the databases"));
    }
    f.window->ShowPage(2);
    ModelListbox* list = f.ui().Tab3LBRecords;
    f.window->RefreshTabs({.userProfiles = true});
    if (!RecordFixture::ProfileListRead(kListReadMs)) return Limits::SetUpFailed(QStringLiteral("the list was not read"));
    RecordPages::SelectRow(list, profiles / 2);
    f.window->ShowRecord(MainPage::UserProfiles, RecordPages::CellText(list, profiles / 2, 1));
    std::printf("profiles: %d\n", list->rowCount());
    if (list->rowCount() != profiles) return Limits::SetUpFailed(QStringLiteral("the list is not full"));

    // No user action reads the whole list on the window's thread: a long task's end reads
    // it aside, and the list is refilled when the rows arrive.
    const auto refreshAside = [&] {
        f.window->RefreshTabs({.userProfiles = true, .readAside = true});
        if (!QTest::qWaitFor([&] { return !f.ui().Tab3STDBContents->text().isEmpty(); }, 60000))
            NotShown("the refreshed list");
    };
    const double refresh = WorstSeconds({refreshAside}, "refresh");
    Limits::Holds(QStringLiteral("the refresh's rows"), list->rowCount() == profiles,
                  QString::number(list->rowCount()), QString::number(profiles));
    constexpr double kLimit = 0.5;  // seconds until the result is shown, worst of the runs
    // The refresh reads every profile from the encrypted file on a worker, while the loop
    // turns (its gaps are held as the others' are); the answers below come from memory.
    constexpr double kRefreshLimit = 1.5;
    Limits::AtMost(QStringLiteral("refresh, until shown (worst)"), refresh, kRefreshLimit, "s", 3);
    if (qEnvironmentVariableIsSet("ONDRELO_BENCH_DETAIL")) {
        QVector<RecordQueries::ListedProfile> rows;
        std::printf("  query and rows read: %.3f s\n", WorstSeconds({[&] {
                        RecordQueries::LoadProfiles(App().DBUserProfiles, rows, nullptr);
                    }}));
        const QString sql = "SELECT EMailAddress,FirstName,LastName,SubscribedLists,ProfileStatus,ProfileQuality,"
                            "UpdateDate FROM UserProfiles";
        std::printf("  query stepped, nothing read: %.3f s\n", WorstSeconds({[&] {
                        SelectEach(App().DBUserProfiles, sql, {}, [](const DatabaseCursor&) {}, nullptr);
                    }}));
        std::printf("  query, texts read: %.3f s\n", WorstSeconds({[&] {
                        SelectEach(App().DBUserProfiles, sql, {}, [](const DatabaseCursor& row) {
                            for (int c = 0; c < 7; ++c) row.Text(c);
                        }, nullptr);
                    }}));
        std::printf("  list filled: %.3f s\n",
                    WorstSeconds({[&] { ProfileListRow::Fill(list, f.ui().Tab3STDBContents, rows); }}));
        std::printf("  list emptied: %.3f s\n", WorstSeconds({[&] { RecordPages::ClearRows(list); }}));
        f.window->RefreshTabs({.userProfiles = true});
        if (!RecordFixture::ProfileListRead(kListReadMs)) NotShown("the list read again");
    }

    UserProfilesPage* page = f.window->PageObject<UserProfilesPage>();
    const auto search = [&](int field, const QString& comparison, const QString& text, int expectMin, int expectMax) {
        f.ui().Tab3PMFilterTarget->setCurrentIndex(field);
        f.ui().Tab3PMFilterOperator->setCurrentIndex(f.ui().Tab3PMFilterOperator->findText(comparison));
        f.ui().Tab3TFFilterSearch->setText(text);
        AndWait(page, [&] { page->Search()->Tab3BBFilterSearch_Action(f.ui().Tab3BBFilterSearch); });
        if (list->rowCount() < expectMin || list->rowCount() > expectMax) {
            Limits::Holds(QStringLiteral("search for ") + text, false, QStringLiteral("%1 rows").arg(list->rowCount()),
                          QStringLiteral("%1 to %2 rows").arg(expectMin).arg(expectMax));
            std::exit(Limits::Exit());
        }
    };
    // A handful (one address and its neighbours by number), and every profile.
    const double searched = WorstSeconds({[&] { search(0, "contains", "77777@", 1, 20); },
                                          [&] { search(0, "contains", "@", profiles, profiles); }},
                                         "search");
    Limits::AtMost(QStringLiteral("search, until shown (worst)"), searched, kLimit, "s", 3);
    // About one profile in eight is named García.
    const int fewest = int(qint64(profiles) * 11 / 100), most = int(qint64(profiles) * 14 / 100);
    const double searchedLetters = WorstSeconds({[&] { search(3, "contains", "GARCÍA", fewest, most); },
                                                 [&] { search(3, "contains", "garcía", fewest, most); }});
    Limits::AtMost(QStringLiteral("search letters, until shown (worst)"), searchedLetters, kLimit, "s", 3);
    page->Search()->Tab3BBFilterActions_Open(f.ui().Tab3BBFilterActions);
    QAction* pendingOptIn = f.ui().Tab3BBFilterActions->menu()->actions().at(1);
    const double filtered =
        WorstSeconds({[&] {
            AndWait(page, [&] { page->Search()->Tab3BBFilterActions_Action(f.ui().Tab3BBFilterActions, pendingOptIn); });
        }});
    Limits::AtMost(QStringLiteral("filter, until shown (worst)"), filtered, kLimit, "s", 3,
                   QStringLiteral("%1 rows").arg(list->rowCount()));

    f.window->RefreshTabs({.userProfiles = true});
    if (!RecordFixture::ProfileListRead(kListReadMs)) NotShown("the list read again");
    QHeaderView* header = list->horizontalHeader();
    // A long list is ordered aside: each figure lasts until the order has arrived.
    const auto sortBy = [&](int column) {
        header->setSortIndicator(column, Qt::AscendingOrder);
        if (!QTest::qWaitFor([&] { return list->viewport()->cursor().shape() != Qt::BusyCursor; }, 60000))
            NotShown("the sorted list");
    };
    const double sort = WorstSeconds({[&] { sortBy(0); }, [&] { sortBy(3); }}, "sort");
    Limits::AtMost(QStringLiteral("sort, until shown (worst)"), sort, kLimit, "s", 3);
    const double sortTexts = WorstSeconds({[&] { sortBy(2); }, [&] { sortBy(1); }}, "sort texts");
    Limits::AtMost(QStringLiteral("sort texts, until shown (worst)"), sortTexts, kLimit, "s", 3);
    return Limits::Exit();
}
