// A mailing list task stepped on the window's thread, on real encrypted files, waits
// neither for the disk nor for a lock there: the syncs of its transaction (the pages put
// into the file on the way, the commit) are a worker's, and while another connection
// reads the file, so that the engine cannot write it, the steps only rest until it can.
#include "support/SyncWatch.h"
#include "support/TestHome.h"

#include "database/AsideSyncedTransaction.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DatabaseBusyWait.h"
#include "platform/Paths.h"
#include "records/ListSubscriptionRun.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "storage/PlannerStatistics.h"
#include "support/ProfileRowsByHand.h"
#include "storage/ProfileChangeLog.h"
#include "support/WindowThreadStatements.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

namespace {
// Several slices and flushes, the last slice a short one.
constexpr int kProfiles = 3990;
// Profiles well past the first flush: the connection's cache is made small (a flush is due
// once the journal has grown by a share of it). A step takes several slices.
constexpr qint64 kProfilesPastFlush = 1200;
// Steps well past the first flush (a step that rests counts as well).
constexpr int kStepsPastFlush = 12;
// A cache that holds every page the task changes here: no flush is due.
const QString kSmallCache = QStringLiteral("PRAGMA cache_size=-1024"), kLargeCache = QStringLiteral("PRAGMA cache_size=-65536");
}  // namespace

class ListRunWaitsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        m_home = std::make_unique<TestHome>();
        QVERIFY(QDir().mkpath(Paths::Databases()));
        App().DatabaseKey = BuiltinKey();
        const QList<QPair<QString, Database*>> files = {{QStringLiteral("UserProfiles.db"), &App().DBUserProfiles},
                                                        {QStringLiteral("MailingLists.db"), &App().DBMailingLists},
                                                        {QStringLiteral("Scheduler.db"), &App().DBScheduler}};
        for (const auto& [name, db] : files) {
            const QString path = Paths::Databases() + u'/' + name;
            QVERIFY(CreateDatabase(name, path, BuiltinKey()));
            QVERIFY(db->Open(path, BuiltinKey()));
        }
        QVERIFY(App().DBUserProfiles.Exec(kSmallCache));
        QVERIFY(App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists")));
        QVERIFY(App().DBMailingLists.Exec(QStringLiteral("INSERT INTO Lists (Label, InternalList) VALUES ('News', 'FALSE')")));
        Database& db = App().DBUserProfiles;
        QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("DELETE FROM UserProfiles")));
        QVERIFY(db.Begin());
        for (int i = 0; i < kProfiles; ++i)
            QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus) "
                                           "VALUES (?, 'Sport,OK,2024-01-01 00:00:00|News,OK,2024-01-01 00:00:00|', 'OK')"),
                            {QStringLiteral("p%1@example.org").arg(i)}));
        QVERIFY(db.Commit());
        // The planner's figures current: the run begins with its slices at once.
        QVERIFY(db.Exec(QStringLiteral("ANALYZE")));
        QVERIFY(PlannerStatistics::BringUpToDate(db));
    }
    // Every test begins with every profile on the list and the small cache.
    void init() {
        Database& db = App().DBUserProfiles;
        QVERIFY(db.Exec(kSmallCache));
        QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("UPDATE UserProfiles SET SubscribedLists = "
                                       "'Sport,OK,2024-01-01 00:00:00|News,OK,2024-01-01 00:00:00|'")));
    }
    void cleanupTestCase() {
        for (Database* db : {&App().DBUserProfiles, &App().DBMailingLists, &App().DBScheduler}) db->Close();
    }

    void waitsForNothing() {
        Database& db = App().DBUserProfiles;
        Database reader;
        QVERIFY(reader.Open(db.DatabaseFile(), BuiltinKey()));
        // The read holds the file (as a list read ahead does) through the first pages put
        // into the file, which the engine can write only once it has ended.
        QVERIFY(reader.Exec(QStringLiteral("BEGIN DEFERRED TRANSACTION")));
        QVERIFY(reader.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toInt() == kProfiles);
        bool reading = true;
        SyncWatch::Reset();
        const ProfileChangeLog::Position from = ProfileChangeLog::Now(db);
        QVERIFY(from.IsValid());
        ListSubscriptionRun run(db, App().DBMailingLists);
        ListSubscriptionTask task;
        task.kind = ListSubscriptionTask::Kind::RemoveAll;
        task.label = QStringLiteral("News");
        QVERIFY(run.Begin(task));
        int steps = 0;
        qint64 longest = 0;
        QElapsedTimer clock;
        for (bool more = true; more;) {
            clock.start();
            more = run.Step();
            longest = std::max(longest, clock.elapsed());
            QCoreApplication::processEvents();
            // Well past the first flush: the steps have rested a while beside the read.
            if (reading && ++steps > kStepsPastFlush) {
                QVERIFY(reader.Rollback());
                reading = false;
            }
        }
        QVERIFY2(run.CurrentState() == ListSubscriptionRun::State::Done, qPrintable(run.Error()));
        QVERIFY(!reading);
        // A step that waited for the read would have spent the connection's wait for a lock.
        QVERIFY2(longest < DatabaseBusyWait::Get().count() / 2, qPrintable(QString::number(longest)));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QCOMPARE(run.ProfilesDone(), kProfiles);
        QCOMPARE(db.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists = "
                                               "'Sport,OK,2024-01-01 00:00:00|'"))
                     .toInt(),
                 kProfiles);
        QVERIFY(!db.InTransaction());
        QVERIFY(!QFile::exists(db.DatabaseFile() + QStringLiteral("-journal")));
        // Committed for every connection.
        QCOMPARE(reader.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists LIKE "
                                                   "'%News%'"))
                     .toInt(),
                 0);
        // The file's record of changes lists every profile the task changed (recorded by the
        // task itself, with its commit).
        std::vector<qint64> listed;
        ProfileChangeLog::Position at;
        QVERIFY(reader.Begin());
        QCOMPARE(ProfileChangeLog::ChangedSince(reader, from, listed, at), ProfileChangeLog::Since::Listed);
        QVERIFY(reader.Rollback());
        QCOMPARE(qsizetype(listed.size()), kProfiles);
    }

    // The pages that the task's slices change come into the connection's cache on a worker
    // before the slices run (the window's thread would otherwise wait for each that is not in
    // memory): the statements of the window's thread read almost none of them from the file.
    void slicesFindTheirPagesInTheCache() {
        Database& db = App().DBUserProfiles;
        QVERIFY(db.Exec(kLargeCache));
        // Nothing of the file in the connection's cache.
        QCOMPARE(sqlite3_db_release_memory(db.Handle()), SQLITE_OK);
        const auto misses = [&db] {
            int now = 0, highest = 0;
            (void)sqlite3_db_status(db.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &now, &highest, 0);
            return qint64(now);
        };
        ListSubscriptionRun run(db, App().DBMailingLists);
        ListSubscriptionTask task;
        task.kind = ListSubscriptionTask::Kind::RemoveAll;
        task.label = QStringLiteral("News");
        QVERIFY(run.Begin(task));
        const qint64 before = misses();
        qint64 onThisThread = 0;
        for (bool more = true; more;) {
            const qint64 stepFrom = misses();
            const qint64 doneBefore = run.ProfilesDone();
            more = run.Step();
            // A step either has a worker read ahead, which begins at once and takes no slice,
            // or runs slices on this thread: the reads of the latter are this thread's.
            if (run.ProfilesDone() != doneBefore) onThisThread += misses() - stepFrom;
            QTRY_VERIFY(!AsideSyncedTransaction::WorkerHolds(db));
        }
        QVERIFY2(run.CurrentState() == ListSubscriptionRun::State::Done, qPrintable(run.Error()));
        const qint64 all = misses() - before;
        QVERIFY2(all > 100, qPrintable(QString::number(all)));
        QVERIFY2(onThisThread * 20 < all, qPrintable(QStringLiteral("%1 of %2 pages read on the window's thread")
                                                         .arg(onThisThread).arg(all)));
        QCOMPARE(db.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists LIKE '%News%'")).toInt(), 0);
    }

    // A write of the window's thread that reaches the profiles while the task's transaction
    // is open (the busy test keeps them away; one came all the same) does not join the task:
    // it is refused at once, so what it reports is what the file holds however the task ends
    // (here stopped, its transaction rolled back), and the task goes on untouched.
    void writeBesideTheTaskIsKeptOut_data() {
        QTest::addColumn<bool>("flushed");  // the task's pages already in the file
        QTest::newRow("pages in the cache") << false;
        QTest::newRow("pages in the file") << true;
    }
    void writeBesideTheTaskIsKeptOut() {
        QFETCH(bool, flushed);
        Database& db = App().DBUserProfiles;
        if (!flushed) QVERIFY(db.Exec(kLargeCache));
        auto run = std::make_unique<ListSubscriptionRun>(db, App().DBMailingLists);
        ListSubscriptionTask task;
        task.kind = ListSubscriptionTask::Kind::RemoveAll;
        task.label = QStringLiteral("News");
        QVERIFY(run->Begin(task));
        // Steps until the task's transaction is open, and past its first flush if asked.
        for (int step = 0; step < 1 || (flushed && run->ProfilesDone() <= kProfilesPastFlush) || !db.InTransaction();
             ++step) {
            QVERIFY(run->Step());
            QTRY_VERIFY(!AsideSyncedTransaction::WorkerHolds(db));
        }
        const bool written = ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress) VALUES ('beside@example.org')"));
        const bool refused = !written && db.Busy();
        const bool stillOpen = db.InTransaction();
        QVERIFY(run->Step());
        QTRY_VERIFY(!AsideSyncedTransaction::WorkerHolds(db));
        QVERIFY(run->CurrentState() == ListSubscriptionRun::State::Running);
        // The task stopped: its transaction is rolled back.
        run.reset();
        const qint64 stored =
            db.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE EMailAddress = 'beside@example.org'")).toLongLong();
        QCOMPARE(stored, written ? 1 : 0);
        QVERIFY2(refused, qPrintable(db.ErrorMessage()));
        QVERIFY(stillOpen);
        QCOMPARE(db.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists LIKE '%News%'")).toInt(),
                 kProfiles);
        QVERIFY(!db.InTransaction());
    }

    // A task that fails on its way (its list's row gone elsewhere as its last slice came) is
    // rolled back by a worker: the engine plays the journal back, the old content of every
    // page the task changed, off the window's thread, with the task's pages still in the
    // cache or already put into the file; the file then holds every profile as it was.
    void failedTaskRollsBackAside_data() {
        QTest::addColumn<bool>("flushed");  // the task's pages already in the file
        QTest::newRow("pages in the cache") << false;
        QTest::newRow("pages in the file") << true;
    }
    void failedTaskRollsBackAside() {
        QFETCH(bool, flushed);
        Database& db = App().DBUserProfiles;
        if (!flushed) QVERIFY(db.Exec(kLargeCache));
        const WindowThreadStatements rollbacks(db, "ROLLBACK TRANSACTION");
        const qint64 writtenBefore = db.PagesWrittenToFiles();
        qint64 writtenAtFailure = -1;
        ListSubscriptionTask task;
        task.kind = ListSubscriptionTask::Kind::Relabel;
        task.label = QStringLiteral("News");
        task.other = QStringLiteral("Letters");
        task.now = QStringLiteral("2024-06-01 12:00:00");
        task.ownRow = [&writtenAtFailure](Database& profiles, bool& gone) {
            writtenAtFailure = profiles.PagesWrittenToFiles();
            gone = true;
            return true;
        };
        {
            ListSubscriptionRun run(db, App().DBMailingLists, &App().DBScheduler);
            QVERIFY(run.Begin(task));
            for (bool more = true; more;) {
                more = run.Step();
                QCoreApplication::processEvents();
            }
            QVERIFY(run.CurrentState() == ListSubscriptionRun::State::Failed);
            QCOMPARE(run.Error(), QStringLiteral("no row is stored under the label any more"));
            // Through once the rollback is: the connection is the window's again.
            QVERIFY(!AsideSyncedTransaction::WorkerHolds(db));
            QVERIFY(!db.InTransaction());
        }
        QCOMPARE(writtenAtFailure > writtenBefore, flushed);
        QCOMPARE(rollbacks.Here(), 0);
        QCOMPARE(rollbacks.Aside(), 1);
        QVERIFY(!QFile::exists(db.DatabaseFile() + QStringLiteral("-journal")));
        const QString unchanged = QStringLiteral("SELECT count(*) FROM UserProfiles WHERE SubscribedLists = "
                                                 "'Sport,OK,2024-01-01 00:00:00|News,OK,2024-01-01 00:00:00|'");
        QCOMPARE(db.SelectValue(unchanged).toInt(), kProfiles);
        Database reader;
        QVERIFY(reader.Open(db.DatabaseFile(), BuiltinKey()));
        QCOMPARE(reader.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(reader.SelectValue(unchanged).toInt(), kProfiles);
    }
};

QTEST_GUILESS_MAIN(ListRunWaitsTest)
#include "list_run_waits_test.moc"
