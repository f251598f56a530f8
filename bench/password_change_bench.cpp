// Builds 100,000 profiles and 1,000 large archived mailings (10,000 recipients each)
// in a temporary ONDRELO_HOME, makes one backup generation, and then changes the
// system password the way the window does: the change and its forced backup in
// cooperative steps. Prints the longest step (the window is frozen for that long),
// the number of steps and the whole time. Optional arguments: profiles, mailings.
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/Reencryption.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <map>
#include <vector>

namespace {
// CPU time of this thread: the work of a step, undisturbed by other processes.
qint64 CpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool Fill(int profiles, int mailings) {
    Database& people = App().DBUserProfiles;
    if (!people.Begin()) return false;
    for (int i = 0; i < profiles; ++i) {
        if (!people.Exec(QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, "
                                        "Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("user%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                          QStringLiteral("Last%1").arg(i), QStringLiteral("News|Offers|"), QStringLiteral("english"),
                          QStringLiteral("OK"), 100, QStringLiteral("2024-01-01 10:00:00"),
                          QStringLiteral("2024-01-01 10:00:00")}))
            return false;
    }
    if (!people.Commit()) return false;

    QString recipients;
    for (int r = 0; r < 10000; ++r) recipients += QStringLiteral("user%1@example.org|").arg(r);
    const QString text = QString(5000, u't');
    const QString html = QStringLiteral("<p>") + QString(10000, u'h') + QStringLiteral("</p>");
    Database& archive = App().DBMailArchive;
    if (!archive.Begin()) return false;
    for (int m = 0; m < mailings; ++m) {
        if (!archive.Exec(QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                                         "TargetList, Language, MailsTotal, MailsSent, MailingOrigin, MailingStatus, "
                                         "RecipientsPending, RecipientsSuccess, RecipientsFailed, AdditionDate) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("M%1").arg(m, 8, 10, QChar(u'0')), QStringLiteral("Mailing %1").arg(m), text,
                           html, QStringLiteral("News"), QStringLiteral("english"), QStringLiteral("10000"),
                           QStringLiteral("10000"), QStringLiteral("Manual"), QStringLiteral("OK"), QString(),
                           recipients, QString(), QStringLiteral("2024-01-01 10:00:00")}))
            return false;
    }
    return archive.Commit();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int profiles = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int mailings = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    QTemporaryDir home;
    qputenv("ONDRELO_HOME", home.path().toUtf8());
    QDir().mkpath(Paths::Backups());
    MyIdentity::DatabaseCreate();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        if (!CreateDatabase(file.fileName, path, BuiltinKey()) ||
            !DatabaseSchema::Connection(file).Open(path, BuiltinKey())) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(file.fileName));
            return 1;
        }
    }
    App().DatabaseKey = BuiltinKey();
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 2);
    QElapsedTimer clock;
    clock.start();
    if (!Fill(profiles, mailings)) {
        std::fprintf(stderr, "filling failed\n");
        return 1;
    }
    BackupDatabases(true);  // one generation that the change re-encrypts as well
    qint64 bytes = 0;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        bytes += QFileInfo(Paths::Databases() + u'/' + name).size();
    std::printf("data set: %d profiles, %d mailings, %.1f MB in the seven files (built in %.1f s)\n", profiles,
                mailings, double(bytes) / 1e6, double(clock.elapsed()) / 1000.0);

    Dictionary communication;
    communication.insert(QStringLiteral("Task"), QStringLiteral("Individual password"));
    communication.insert(QStringLiteral("Password"), QStringLiteral("a new password"));
    communication.insert(QStringLiteral("Status"), 1);
    PasswordChangeWorker worker(&communication);
    auto backup = std::make_shared<std::unique_ptr<DatabaseBackupRun>>();
    worker.SetForcedBackupSteps([backup] {
        if (!*backup) *backup = std::make_unique<DatabaseBackupRun>(true);
        return (*backup)->Step();
    });

    qint64 longestNs = 0;
    qint64 longestCpuNs = 0;
    int longestAt = 0;
    std::map<int, qint64> longestByProgress;  // the longest step at each progress value
    std::vector<std::pair<qint64, int>> all;  // every step: its time and the progress before it
    int steps = 0;
    QElapsedTimer whole;
    whole.start();
    bool more = true;
    while (more) {
        const int before = communication.value(QStringLiteral("Progress")).toInt();
        QElapsedTimer step;
        const qint64 cpuBefore = CpuNs();
        step.start();
        more = worker.Step();
        const qint64 ns = step.nsecsElapsed();
        longestCpuNs = std::max(longestCpuNs, CpuNs() - cpuBefore);
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::fprintf(stderr, "step %d at %d%%: %.1f ms wall, %.1f ms cpu\n", steps, before,
                         double(step.nsecsElapsed()) / 1e6, double(CpuNs() - cpuBefore) / 1e6);
        ++steps;
        if (ns > longestNs) {
            longestNs = ns;
            longestAt = before;
        }
        longestByProgress[before] = std::max(longestByProgress[before], ns);
        all.emplace_back(ns, before);
    }
    std::printf("password change: %s in %.1f s, %d steps\n",
                qPrintable(communication.value(QStringLiteral("Result")).toString()),
                double(whole.elapsed()) / 1000.0, steps);
    std::printf("longest step: %.1f ms wall clock (at progress %d %%), %.1f ms CPU time\n", double(longestNs) / 1e6,
                longestAt, double(longestCpuNs) / 1e6);
    std::printf("longest step by phase: safety copies %.1f ms, forced backup %.1f ms, re-key %.1f ms, "
                "generations %.1f ms\n",
                [&] { qint64 m = 0; for (auto& [p, ns] : longestByProgress) if (p < 30) m = std::max(m, ns); return m / 1e6; }(),
                [&] { qint64 m = 0; for (auto& [p, ns] : longestByProgress) if (p == 30) m = std::max(m, ns); return m / 1e6; }(),
                [&] { qint64 m = 0; for (auto& [p, ns] : longestByProgress) if (p >= 40 && p < 92) m = std::max(m, ns); return m / 1e6; }(),
                [&] { qint64 m = 0; for (auto& [p, ns] : longestByProgress) if (p >= 92) m = std::max(m, ns); return m / 1e6; }());
    std::sort(all.begin(), all.end(), std::greater<>());
    std::printf("five longest steps:");
    for (size_t i = 0; i < all.size() && i < 5; ++i)
        std::printf(" %.1f ms (at %d %%)", double(all[i].first) / 1e6, all[i].second);
    std::printf("\nsteps over 100 ms: %d of %d\n",
                int(std::count_if(all.begin(), all.end(), [](const auto& s) { return s.first > 100000000; })), steps);
    for (Database* db : App().AllDatabases()) db->Close();
    return communication.value(QStringLiteral("Result")).toString() == u"OK" ? 0 : 1;
}
