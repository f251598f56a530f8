// A unit of several files whose commit waits for the disk on a worker (AsideCommit::StartUnit),
// on real encrypted files: the files it attached for itself are let go the moment it ends,
// however it ends (its commit's end, before its end is told; its parent going first, which
// waits for nothing, at the commit's own end, its end told to no one; a unit of another
// connection leaves it to its own end, and one of the same connection is refused meanwhile,
// waiting for nothing), and what it wrote is stored in both files. Before, a unit whose parent went first left its files
// attached until the next unit of its connection.
#include "database/AsideCommit.h"
#include "records/RecordFixture.h"
#include "support/HeldJournalSync.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

class AsideUnitTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    // The unit: the lists file and the scheduler's, attached as "scheduler".
    static AsideCommit* Start(QObject* parent, const QString& stamp, std::function<void(bool)> told) {
        Database& lists = App().DBMailingLists;
        QString error;
        return AsideCommit::StartUnit(
            lists, {{QStringLiteral("scheduler"), &App().DBScheduler}},
            [&lists, stamp] {
                return lists.Exec("UPDATE Lists SET Description = ? WHERE Label = 'News'", {stamp}) &&
                       lists.Exec("UPDATE scheduler.Statistics SET LastSelfServiceExecutionDate = ?", {stamp});
            },
            [told](bool committed, const QString&) { told(committed); }, parent, &error);
    }
    static QString Stored() {
        return App().DBMailingLists.SelectValue("SELECT Description FROM Lists WHERE Label = 'News'").toString() + u'|' +
               App().DBScheduler.SelectValue("SELECT LastSelfServiceExecutionDate FROM Statistics").toString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddList("News"));
    }

    void filesAreLetGoAsTheUnitEnds_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("told");
        QTest::newRow("its commit's end") << "commit" << true;
        QTest::newRow("its parent goes first") << "parent" << false;
        QTest::newRow("the next unit of the connection refused meanwhile") << "next" << true;
        QTest::newRow("its commit's end, a unit of another connection between") << "other" << true;
    }
    void filesAreLetGoAsTheUnitEnds() {
        QFETCH(QString, end);
        QFETCH(bool, told);
        Database& lists = App().DBMailingLists;
        auto parent = std::make_unique<QObject>();
        // Its parent goes while the commit's worker waits for the disk.
        if (end == "parent" || end == "next") HeldJournalSync::HoldNext(QFileInfo(lists.DatabaseFile()).fileName().toUtf8() + "-journal", 1);
        int tells = 0;
        bool attachedWhenTold = true;
        const QPointer<AsideCommit> commit = Start(parent.get(), "first " + end, [&](bool committed) {
            QVERIFY(committed);
            ++tells;
            attachedWhenTold = lists.AttachedFiles().contains("scheduler");
        });
        QVERIFY(commit);
        QVERIFY(lists.AttachedFiles().contains("scheduler"));
        QString expected = "first " + end + u'|' + "first " + end;
        if (end == "commit") {
            QTRY_VERIFY_WITH_TIMEOUT(tells == 1, TestBudget(10000));
        } else if (end == "parent") {
            // Nothing waits for that worker: the commit goes on by itself, keeps its files
            // until its own end, lets them go then and tells no one.
            QVERIFY(HeldJournalSync::WaitHeld(10000));
            parent.reset();
            const bool returnedWhileHeld = HeldJournalSync::HeldNow();
            HeldJournalSync::LetGo();
            QVERIFY(returnedWhileHeld);
            QVERIFY(commit);
            QTRY_VERIFY_WITH_TIMEOUT(commit.isNull(), TestBudget(10000));
        } else if (end == "next") {
            // Begun while this one waits for the disk, the next is refused at once (ending this
            // one first would wait on this thread), writing nothing; after this one's end the
            // connection takes it.
            QVERIFY(HeldJournalSync::WaitHeld(10000));
            int nextTells = 0;
            QVERIFY(!Start(parent.get(), "refused", [&](bool) { ++nextTells; }));
            const bool returnedWhileHeld = HeldJournalSync::HeldNow();
            HeldJournalSync::LetGo();
            QVERIFY(returnedWhileHeld);
            QCOMPARE(tells, 0);
            QTRY_VERIFY_WITH_TIMEOUT(tells == 1, TestBudget(10000));
            QCOMPARE(Stored(), expected);
            QVERIFY(Start(parent.get(), "second", [&](bool) { ++nextTells; }));
            QTRY_VERIFY_WITH_TIMEOUT(nextTells == 1, TestBudget(10000));
            expected = "second|second";
        } else if (end == "other") {
            int otherTells = 0;
            QString error;
            QVERIFY2(AsideCommit::StartUnit(
                         App().DBMailingTemplates, {}, [] { return true; },
                         [&](bool, const QString&) { ++otherTells; }, parent.get(), &error),
                     qPrintable(error));
            QCOMPARE(tells, 0);  // still under way: the other unit is not its connection's
            QTRY_VERIFY_WITH_TIMEOUT(tells == 1 && otherTells == 1, TestBudget(10000));
        }
        QCOMPARE(tells, told ? 1 : 0);
        if (told) QVERIFY(!attachedWhenTold);
        QVERIFY(lists.AttachedFiles().isEmpty());
        QVERIFY(!lists.InTransaction());
        QCOMPARE(Stored(), expected);
        // The connection takes its next unit as ever.
        QVERIFY(lists.Attach(App().DBScheduler, "scheduler"));
        QVERIFY(lists.Detach("scheduler"));
    }

    // A unit's end finds another commit begun on one of its attached files meanwhile (begun
    // by what waited for the first one's worker), whose worker waits for the disk: the unit
    // lets its files go and tells its end once that commit has ended, by event; the window's
    // thread goes on turning meanwhile.
    void letGoWaitsForAnotherCommitByEvent() {
        Database& scheduler = App().DBScheduler;
        auto parent = std::make_unique<QObject>();
        int tells = 0, otherTells = 0;
        QPointer<AsideCommit> other;
        QVERIFY(Start(parent.get(), "unit", [&](bool committed) { tells += committed ? 1 : 100; }));
        // Its worker's end is told by the event loop, after this.
        QMetaObject::Connection once;
        once = connect(&AsideEnds::Instance(), &AsideEnds::Ended, this, [&] {
            disconnect(once);
            HeldJournalSync::HoldNext(QFileInfo(scheduler.DatabaseFile()).fileName().toUtf8() + "-journal", 1);
            QString error;
            other = AsideCommit::Start(
                scheduler, [&scheduler] { return scheduler.Exec("UPDATE Statistics SET LastSelfServiceExecutionDate = 'other'"); },
                [&](bool committed, const QString&) { otherTells += committed ? 1 : 100; }, parent.get(), &error);
            QVERIFY2(other, qPrintable(error));
        });
        QTRY_VERIFY_WITH_TIMEOUT(HeldJournalSync::HeldNow(), TestBudget(10000));
        (void)HeldJournalSync::WaitHeld(0);  // (taken as seen)
        // Looked at from the event loop while the other worker is held.
        bool turnedWhileHeld = false;
        QTimer::singleShot(0, this, [&] { turnedWhileHeld = HeldJournalSync::HeldNow() && tells == 0; });
        QTRY_VERIFY_WITH_TIMEOUT(turnedWhileHeld || !HeldJournalSync::HeldNow(), TestBudget(30000));
        const bool stillHeld = HeldJournalSync::HeldNow();
        HeldJournalSync::LetGo();
        QVERIFY(turnedWhileHeld);
        QVERIFY(stillHeld);
        QTRY_VERIFY_WITH_TIMEOUT(tells == 1 && otherTells == 1, TestBudget(10000));
        QVERIFY(App().DBMailingLists.AttachedFiles().isEmpty());
        QCOMPARE(Stored(), QStringLiteral("unit|other"));
    }
};

QTEST_MAIN(AsideUnitTest)
#include "aside_unit_test.moc"
