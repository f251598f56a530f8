// How long the record pages take on real encrypted database files, with the main
// window shown offscreen in a temporary home:
//   - the user-profiles page refreshed with 10,000 profiles of three subscription
//     entries each (or as many as "--profiles N" says), one profile shown, until the
//     list read aside has arrived;
//   - the templates page refreshed with 50 templates of 2 MB of attachments each, one
//     template shown;
//   - one mailing list shown with its member counts over those profiles (counted aside:
//     until the statistics line shows them).
// Each figure is the median of several runs (argument 1, default 5), in milliseconds, held
// to at most 600, 150 and 100 ms (one limit line each, Limits.h; exit code 1 past one);
// ONDRELO_BENCH_DETAIL=1 also prints the parts of the template and profile figures.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Limits.h"
#include "WholeTimeOut.h"
#include "platform/Localized.h"
#include "database/ProgramProcess.h"
#include "records/RecordFixture.h"

namespace {

constexpr int kDefaultProfiles = 10000;
// The list is read aside; at a million profiles that read takes some seconds.
constexpr int kListReadMs = 10 * 60 * 1000;

double MedianMs(int runs, const std::function<void()>& work) {
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool Fill(int profiles) {
    const QStringList lists = {"News", "Offers", "Events", "Newsletter", "Press"};
    for (const QString& list : lists)
        if (!RecordFixture::AddList(list)) return false;
    if (!RecordFixture::AddLanguage("English") || !RecordFixture::AddLanguage("German")) return false;
    if (!App().DBUserProfiles.Begin()) return false;
    const QStringList states = {"OK", "OPTIN", "OPTOUT"};
    for (int i = 0; i < profiles; ++i) {
        QString subscriptions;
        for (int k = 0; k < 3; ++k)
            subscriptions += lists[(i + k) % lists.size()] + u',' + states[(i + k) % 3] +
                             QStringLiteral(",2024-01-0%1 10:00:00|").arg(k + 1);
        if (!RecordFixture::AddProfile(QStringLiteral("user%1@example.org").arg(i, 5, 10, QLatin1Char('0')),
                                       subscriptions, i % 10 == 0 ? "DISABLED" : "OK", i % 101,
                                       i % 7 == 0 ? QString() : QStringLiteral("First%1").arg(i),
                                       QStringLiteral("Last%1").arg(i), i % 2 ? "English" : "German"))
            return false;
    }
    if (!App().DBUserProfiles.Commit()) return false;
    if (!App().DBMailingTemplates.Begin()) return false;
    for (int i = 0; i < 50; ++i) {
        const QByteArray packed = RecordFixture::Packed({{QStringLiteral("part1-%1.pdf").arg(i), 1024 * 1024},
                                                         {QStringLiteral("part2-%1.pdf").arg(i), 1024 * 1024}});
        if (packed.isEmpty() ||
            !RecordFixture::AddTemplate(QStringLiteral("Template%1").arg(i, 2, 10, QLatin1Char('0')), packed))
            return false;
    }
    return App().DBMailingTemplates.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    const QStringList arguments = app.arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--profiles"));
    const int profiles = option > 0 && option + 1 < arguments.size() ? std::max(kDefaultProfiles, arguments.at(option + 1).toInt())
                                                                    : kDefaultProfiles;
    const int runs = argc > 1 && option != 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    WholeTimeOut::Start(WholeTimeOut::Scaled(600, qint64(runs) * profiles, 5 * kDefaultProfiles));
    RecordFixture f;
    if (!f.Open() || !Fill(profiles)) {
        return Limits::SetUpFailed(QStringLiteral("the databases"));
    }
    // The list's members: the profiles with News among their three lists.
    int members = 0;
    for (int i = 0; i < profiles; ++i) members += i % 5 == 0 || i % 5 >= 3 ? 1 : 0;

    // Profiles: the page shown, the list loaded once and one profile shown (selected); each
    // refresh lasts until the rows read aside are shown and the profile is shown again
    // (given ten seconds at most: a profile not shown fails its line, and the figures go on).
    bool read = true, kept = true;
    const auto profileShown = [&] {
        return !f.window->DBStatus.value(DBStatusKey::DBKeyFieldTabUserProfiles).toString().isEmpty();
    };
    const auto refreshProfiles = [&] {
        f.window->RefreshTabs({.userProfiles = true});
        read = RecordFixture::ProfileListRead(kListReadMs) && read;
        kept = QTest::qWaitFor(profileShown, 10000) && kept;
    };
    f.window->ShowPage(2);
    f.window->RefreshTabs({.userProfiles = true});
    read = RecordFixture::ProfileListRead(kListReadMs);
    RecordPages::SelectRow(f.ui().Tab3LBRecords, profiles / 2);
    kept = f.window->ShowRecord(MainPage::UserProfiles, RecordPages::CellText(f.ui().Tab3LBRecords, profiles / 2, 1));
    const double profileRefresh = MedianMs(runs, refreshProfiles);
    Limits::Holds(QStringLiteral("the profile page's rows and profile"),
                  read && f.ui().Tab3LBRecords->rowCount() == profiles && kept,
                  QStringLiteral("%1 of %2 rows, the profile %3")
                      .arg(f.ui().Tab3LBRecords->rowCount())
                      .arg(profiles)
                      .arg(kept ? "shown" : "not shown after a refresh"),
                  QStringLiteral("shown"));

    f.window->RefreshTabs({.templates = true});
    RecordPages::SelectRow(f.ui().Tab7LBRecords, 25);
    const double templates =
        MedianMs(runs, [&] { f.window->RefreshTabs({.templates = true}); });
    if (f.ui().Tab7LBRecords->rowCount() != 50 || f.ui().Tab7LBAttachments->rowCount() != 2) {
        Limits::Holds(QStringLiteral("the template page's rows and template"), false, QStringLiteral("not shown"),
                      QStringLiteral("shown"));
        return Limits::Exit();
    }

    if (qEnvironmentVariableIsSet("ONDRELO_BENCH_DETAIL")) {
        QVector<RecordQueries::TemplateRow> rows;
        std::printf("  template list query: %.1f ms\n",
                    MedianMs(runs, [&] { RecordQueries::LoadTemplates(App().DBMailingTemplates, rows, nullptr); }));
        std::printf("  template display: %.1f ms\n",
                    MedianMs(runs, [&] { f.window->ShowRecord(MainPage::Templates, "Template25"); }));
        QVector<RecordQueries::ListedProfile> profileRows;
        std::printf("  profile list query and rows: %.1f ms\n",
                    MedianMs(runs, [&] { RecordQueries::LoadProfiles(App().DBUserProfiles, profileRows, nullptr); }));
        std::printf("  profile display: %.1f ms\n",
                    MedianMs(runs, [&] { f.window->ShowRecord(MainPage::UserProfiles, "user05000@example.org"); }));
        DatabaseRow row;
        bool found;
        std::printf("  template read: %.1f ms\n", MedianMs(runs, [&] {
                        RecordQueries::ReadRecord(App().DBMailingTemplates, "Templates", "Label", "Template25", row,
                                                  found, nullptr);
                    }));
    }
    // The members are counted aside: the figure is the time until the line shows them.
    const double statistics = MedianMs(runs, [&] {
        f.window->ShowRecord(MainPage::MailingLists, "News");
        if (!QTest::qWaitFor([&] { return f.ui().Tab4STRecordStatistics->text().contains(QStringLiteral("members")); },
                             kListReadMs))
            std::fprintf(stderr, "the statistics line did not arrive\n");
    });
    const QString counted = f.ui().Tab4STRecordStatistics->text();
    Limits::Holds(QStringLiteral("the list's statistics line"),
                  counted.startsWith(ShownCount(members) + QStringLiteral(" members")), counted,
                  ShownCount(members) + QStringLiteral(" members and the rest"));

    const QString median = QStringLiteral("median of %1").arg(runs);
    Limits::AtMost(QStringLiteral("profile page refresh, until shown"), profileRefresh, 600, "ms", 0,
                   median + QStringLiteral(", %1 profiles").arg(profiles));
    Limits::AtMost(QStringLiteral("template page refresh"), templates, 150, "ms", 0, median);
    Limits::AtMost(QStringLiteral("list statistics, until shown"), statistics, 100, "ms", 0, median);
    return Limits::Exit();
}
