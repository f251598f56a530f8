// A unit of several files whose commit waits for the disk on a worker (records/AsideUnit),
// on real encrypted files: the files it attached for itself are let go the moment it ends,
// however it ends (its commit's end, before its end is told; its parent going first, its
// end told to no one; the next unit of the same connection, which ends it first, while a unit
// of another connection leaves it to its own end), and what it wrote is stored in both
// files. Before, a unit whose parent went first left its files
// attached until the next unit of its connection.
#include "records/AsideUnit.h"
#include "records/RecordFixture.h"

#include <QPointer>
#include <QtTest>

#include <memory>

class AsideUnitTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    // The unit: the lists file and the scheduler's, attached as "scheduler".
    static AsideCommit* Start(QObject* parent, const QString& stamp, std::function<void(bool)> told) {
        Database& lists = App().DBMailingLists;
        QString error;
        return AsideUnit::Start(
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
        QTest::newRow("the next unit of the connection") << "next" << true;
        QTest::newRow("its commit's end, a unit of another connection between") << "other" << true;
    }
    void filesAreLetGoAsTheUnitEnds() {
        QFETCH(QString, end);
        QFETCH(bool, told);
        Database& lists = App().DBMailingLists;
        auto parent = std::make_unique<QObject>();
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
            parent.reset();
            QVERIFY(!lists.AttachedFiles().contains("scheduler"));
        } else if (end == "next") {
            int nextTells = 0;
            QVERIFY(Start(parent.get(), "second", [&](bool) { ++nextTells; }));
            QCOMPARE(tells, 1);  // told before the next one began
            QTRY_VERIFY_WITH_TIMEOUT(nextTells == 1, TestBudget(10000));
            expected = "second|second";
        } else if (end == "other") {
            int otherTells = 0;
            QString error;
            QVERIFY2(AsideUnit::Start(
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
};

QTEST_MAIN(AsideUnitTest)
#include "aside_unit_test.moc"
