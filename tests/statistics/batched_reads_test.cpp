// The reads that go through the profiles in rowid batches, each continuing after the
// last key it read, on real encrypted files whose statistics were written while the
// table held one row: every batch must stay a rowid range search (a scan from the first
// row would make the whole run grow with the square of the table). Bringing the figures
// up to date writes no row of the profiles: a list read aside before it still holds. The
// start page's count runs on a worker's connection of its own; a run stopped meanwhile
// (the quit) lets it end at its next batch.
#include "support/ShortBusyWait.h"
#include "support/TestHome.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DatabaseBusyWait.h"
#include "platform/Localized.h"
#include "platform/Paths.h"
#include "records/ListPrefetch.h"
#include "records/ProfileTable.h"
#include "records/ListSubscriptionRun.h"
#include "settings/AppState.h"
#include "statistics/HomeScreenStatistics.h"
#include "storage/DatabaseCreation.h"
#include "storage/PlannerStatistics.h"
#include "support/ProfileRowsByHand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace {
constexpr int kProfiles = 3000;

// The plans of the statements the connection keeps that continue after a rowid key.
QStringList BatchPlans(Database& db, int* batches);
// The plans of a run on the window's connection, taken while it runs.
QStringList g_ownPlans;
int g_ownBatches = 0;

QStringList BatchPlans(Database& db, int* batches) {
    QStringList plans;
    *batches = 0;
    for (const QString& sql : db.CachedStatementTexts()) {
        if (!(sql.startsWith(QLatin1String("SELECT")) || sql.startsWith(QLatin1String("UPDATE"))) ||
            !sql.contains(QLatin1String("rowid > ?")))
            continue;
        ++*batches;
        QStringList steps;
        QVariantList values;
        for (int i = 0; i < sql.count(u'?'); ++i) values << 0;
        bool ok = false;
        // A slice's write reads its rows as a query of the same condition does (a write
        // would meet its own task's transaction).
        const QString query = sql.startsWith(QLatin1String("UPDATE"))
                                  ? QStringLiteral("SELECT rowid FROM UserProfiles WHERE ") + sql.section(QStringLiteral(" WHERE "), 1)
                                  : sql;
        for (const DatabaseRow& row : db.Select(QStringLiteral("EXPLAIN QUERY PLAN ") + query, values, &ok))
            steps << row.Value(row.Count() - 1).toString();
        plans << (ok ? steps.join(QStringLiteral("; ")) : db.ErrorMessage()) + QStringLiteral(" <- ") + sql;
    }
    return plans;
}

// Statistics written with one profile, then the table grown on the same connection.
bool PlantStaleStatistics(Database& db) {
    if (!ProfileRowsByHand::Exec(db, QStringLiteral("DELETE FROM UserProfiles")) ||
        !ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus) "
                                "VALUES ('first@example.org', 'News,OK,2024-01-01 00:00:00|', 'OK')")) ||
        !db.Exec(QStringLiteral("ANALYZE")) || !db.Begin())
        return false;
    for (int i = 0; i < kProfiles; ++i)
        if (!ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus, "
                                    "AdditionDate) VALUES (?, 'News,OK,2024-01-01 00:00:00|', 'OK', "
                                    "'2024-01-01 00:00:00')"),
                     {QStringLiteral("p%1@example.org").arg(i)}))
            return false;
    return db.Commit();
}
}  // namespace

class BatchedReadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        m_home = std::make_unique<TestHome>();
        QVERIFY(QDir().mkpath(Paths::Databases()));
        App().DatabaseKey = BuiltinKey();
        const QList<QPair<QString, Database*>> files = {{QStringLiteral("UserProfiles.db"), &App().DBUserProfiles},
                                                        {QStringLiteral("MailingLists.db"), &App().DBMailingLists},
                                                        {QStringLiteral("MailingLanguages.db"), &App().DBMailingLanguages}};
        for (const auto& [name, db] : files) {
            const QString path = Paths::Databases() + u'/' + name;
            QVERIFY(CreateDatabase(name, path, BuiltinKey()));
            QVERIFY(db->Open(path, BuiltinKey()));
        }
        QVERIFY(App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists")));
        QVERIFY(App().DBMailingLists.Exec(QStringLiteral("INSERT INTO Lists (Label, InternalList) VALUES ('News', 'FALSE')")));
    }
    void cleanupTestCase() {
        for (Database* db : {&App().DBUserProfiles, &App().DBMailingLists, &App().DBMailingLanguages}) db->Close();
    }

    void batchesStayRowidSearches_data() {
        QTest::addColumn<std::function<bool()>>("read");
        QTest::addColumn<bool>("onWorker");  // the batches run on a worker's connection
        QTest::newRow("start page statistics") << std::function<bool()>([] {
            HomeScreenStatistics statistics;
            statistics.Begin();
            while (statistics.Step()) {
            }
            return statistics.Output && statistics.Output->first.contains(ShownCount(kProfiles + 1));
        }) << true;
        QTest::newRow("list subscriptions") << std::function<bool()>([] {
            ListSubscriptionRun run(App().DBUserProfiles, App().DBMailingLists);
            ListSubscriptionTask task;
            task.kind = ListSubscriptionTask::Kind::RemoveAll;
            task.label = QStringLiteral("News");
            if (!run.Begin(task)) return false;
            // The slices' statements as the connection keeps them while the task runs.
            while (run.Step())
                if (g_ownPlans.isEmpty() && run.ProfilesDone() > 0) g_ownPlans = BatchPlans(App().DBUserProfiles, &g_ownBatches);
            return run.CurrentState() == ListSubscriptionRun::State::Done && run.ProfilesDone() == kProfiles + 1;
        }) << false;
    }
    void batchesStayRowidSearches() {
        QFETCH(std::function<bool()>, read);
        QFETCH(bool, onWorker);
        Database& db = App().DBUserProfiles;
        QVERIFY(PlantStaleStatistics(db));
        // Planted: the planner takes the grown table for one row and scans it.
        QStringList planted;
        for (const DatabaseRow& row : db.Select(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid, UpdateDate FROM "
                                                               "UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ?"),
                                                {0, 250}))
            planted << row.Value(row.Count() - 1).toString();
        QVERIFY2(planted.join(u' ').contains(QLatin1String("SCAN")), qPrintable(planted.join(u' ')));
        int batches = 0;
        // The worker's plans, as its connection keeps them after its batches.
        QStringList workerPlans;
        HomeScreenStatistics::SetBatchHook([&workerPlans, &batches](Database& worker) {
            workerPlans = BatchPlans(worker, &batches);
        });
        const auto unhook = qScopeGuard([] { HomeScreenStatistics::SetBatchHook({}); });
        g_ownPlans.clear();
        g_ownBatches = 0;
        QVERIFY(read());
        if (!onWorker) batches = g_ownBatches;
        const QStringList plans = onWorker ? workerPlans : g_ownPlans;
        QVERIFY2(batches > 0, "no batched read was kept");
        for (const QString& plan : plans) {
            QVERIFY2(plan.contains(QLatin1String("USING INTEGER PRIMARY KEY (rowid>?")), qPrintable(plan));
            QVERIFY2(!plan.contains(QLatin1String("SCAN")), qPrintable(plan));
        }
    }

    // The start page's statistics write the figures on a connection of their own (the
    // page's connection writes nothing, not even the engine's tables); brought up to date
    // in place, they are the engine's rows, not the profiles'. Either way the profile list
    // read aside before stays good to take, and the batches plan with the new figures.
    void figuresKeepTheListReadAside_data() {
        QTest::addColumn<std::function<bool()>>("update");
        QTest::addColumn<bool>("aside");
        QTest::newRow("start page statistics") << std::function<bool()>([] {
            HomeScreenStatistics statistics;
            statistics.Begin();
            while (statistics.Step()) {
            }
            return !statistics.Failed();
        }) << true;
        QTest::newRow("in place") << std::function<bool()>([] {
            return PlannerStatistics::BringUpToDate(App().DBUserProfiles);
        }) << false;
    }
    void figuresKeepTheListReadAside() {
        QFETCH(std::function<bool()>, update);
        QFETCH(bool, aside);
        Database& db = App().DBUserProfiles;
        QVERIFY(PlantStaleStatistics(db));
        const auto recorded = [&db] {
            return db.SelectValue(QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = "
                                                 "'UserProfiles'")).toLongLong();
        };
        QVERIFY(recorded() < kProfiles);
        const qint64 changes = db.Marks().ChangesSinceOpen();
        const quint64 stamp = db.Marks().ChangeStamp();
        ListPrefetch::StartProfiles(db.DatabaseFile(), App().DatabaseKey, changes);
        QVERIFY(update());
        QCOMPARE(db.Marks().ChangesSinceOpen(), changes);
        if (aside) QCOMPARE(db.Marks().ChangeStamp(), stamp);
        QVERIFY(recorded() > kProfiles);
        QVector<ProfileTable::Row> rows;
        QVERIFY(ListPrefetch::TakeProfiles(db, rows));
        QCOMPARE(rows.size(), kProfiles + 1);
        // The connection plans with the figures written.
        QStringList plan;
        for (const DatabaseRow& row : db.Select(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid, UpdateDate FROM "
                                                               "UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ?"),
                                                {0, 250}))
            plan << row.Value(row.Count() - 1).toString();
        QVERIFY2(plan.join(u' ').contains(QLatin1String("USING INTEGER PRIMARY KEY (rowid>?)")), qPrintable(plan.join(u' ')));
    }

    // The window's thread never waits for a lock of the statistics' work: while another
    // connection holds the file, the look-up and the taking of the written figures report
    // the work as still due (the steps rest and ask again) without waiting for the lock;
    // once the file is free, the connection plans with the new figures.
    void heldFileIsNotWaitedFor_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("afterWrite");  // the lock taken once the figures are written aside
        // Another connection's commit under way keeps every reader out; its open write
        // transaction keeps out the moment the engine takes the figures.
        QTest::newRow("look-up, a commit of another connection") << QStringLiteral("BEGIN EXCLUSIVE") << false;
        QTest::newRow("taking the figures, a write of another connection") << QStringLiteral("BEGIN IMMEDIATE") << true;
        QTest::newRow("taking the figures, a read of another connection") << QStringLiteral("BEGIN") << true;
    }
    void heldFileIsNotWaitedFor() {
        QFETCH(QString, lock);
        QFETCH(bool, afterWrite);
        Database& db = App().DBUserProfiles;
        QVERIFY(PlantStaleStatistics(db));
        const auto plansByRowid = [&db] {
            QStringList plan;
            for (const DatabaseRow& row : db.Select(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid, UpdateDate FROM "
                                                                   "UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ?"),
                                                    {0, 250}))
                plan << row.Value(row.Count() - 1).toString();
            return plan.join(u' ').contains(QLatin1String("USING INTEGER PRIMARY KEY (rowid>?)"));
        };
        QVERIFY(!plansByRowid());
        Database other;
        QVERIFY(other.Open(db.DatabaseFile(), BuiltinKey()));
        const auto hold = [&] {
            // A read transaction holds the file once it has read.
            return other.Exec(lock) && other.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).isValid();
        };
        const auto recorded = [&other] {
            return other.SelectValue(QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = "
                                                    "'UserProfiles'")).toLongLong();
        };
        PlannerStatistics::Aside statistics;
        if (!afterWrite) QVERIFY(hold());
        QElapsedTimer clock;
        clock.start();
        statistics.Begin(db);
        if (afterWrite) {
            // Written and committed by the worker, which has ended: what is left is the
            // connection's own taking of the figures.
            QTRY_VERIFY_WITH_TIMEOUT(recorded() > kProfiles, TestBudget(30000));
            QVERIFY(QThreadPool::globalInstance()->waitForDone(TestBudget(30000)));
            QVERIFY(hold());
            clock.start();
        }
        QVERIFY(statistics.Pending());
        QVERIFY(statistics.Pending());
        // Far below the connection's wait for a lock, which it would otherwise spend.
        QVERIFY2(clock.elapsed() < DatabaseBusyWait::Get().count() / 2, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(other.Rollback());
        QTRY_VERIFY_WITH_TIMEOUT(!statistics.Pending(), TestBudget(30000));
        QVERIFY(recorded() > kProfiles);
        QVERIFY(plansByRowid());
        // Outside the statistics' work the connection waits for a lock as it was opened to.
        ShortBusyWait brief;
        Database mine;
        QVERIFY(mine.Open(db.DatabaseFile(), BuiltinKey()));
        {
            const Database::LockWaitOff noWait(mine);
            QVERIFY(hold());
            QVERIFY(!mine.Exec(QStringLiteral("ANALYZE main.sqlite_master")));
            QVERIFY(mine.Busy());
            QVERIFY(other.Rollback());
        }
        QVERIFY(hold());
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!mine.Exec(QStringLiteral("ANALYZE main.sqlite_master")));
        QVERIFY(mine.Busy());
        QVERIFY2(waited.elapsed() >= DatabaseBusyWait::Get().count() / 2, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(other.Rollback());
    }

    void stoppedCountEndsAtItsNextBatch() {
        QVERIFY(PlantStaleStatistics(App().DBUserProfiles));  // two batches of profiles
        std::mutex mutex;
        std::condition_variable changed;
        int batches = 0;
        bool go = false;
        HomeScreenStatistics::SetBatchHook([&](Database&) {
            std::unique_lock<std::mutex> lock(mutex);
            ++batches;
            changed.notify_all();
            changed.wait(lock, [&go] { return go; });
        });
        const auto unhook = qScopeGuard([&] {
            {
                std::lock_guard<std::mutex> lock(mutex);
                go = true;
                changed.notify_all();
            }
            HomeScreenStatistics::SetBatchHook({});
        });
        const auto started = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return batches > 0;
        };
        HomeScreenStatistics statistics;
        statistics.Output = std::make_shared<HomeScreenStatisticsOutput>();
        statistics.Begin();
        // Stepped until the count stands before its first batch.
        QTRY_VERIFY_WITH_TIMEOUT((static_cast<void>(statistics.Step()), started()), TestBudget(30000));
        statistics.Stop();
        {
            std::lock_guard<std::mutex> lock(mutex);
            go = true;
            changed.notify_all();
        }
        QVERIFY(QThreadPool::globalInstance()->waitForDone(TestBudget(30000)));
        QCOMPARE(batches, 1);
        QVERIFY(!statistics.Output->written);
        // A run of its own counts every profile.
        HomeScreenStatistics::SetBatchHook({});
        HomeScreenStatistics whole;
        whole.Begin();
        while (whole.Step()) {
        }
        QVERIFY(whole.Output && whole.Output->first.contains(ShownCount(kProfiles + 1)));
    }

private:
    std::unique_ptr<TestHome> m_home;
};

QTEST_GUILESS_MAIN(BatchedReadsTest)
#include "batched_reads_test.moc"
