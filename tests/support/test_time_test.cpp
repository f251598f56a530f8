// The test time factor: ONDRELO_TEST_TIME_FACTOR stretches the budgets written as
// TestBudget(ms) and those of the QTRY_* macros, and a value that is no factor stops the
// test instead of quietly waiting as on an idle machine.
#include "support/SelfRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <cstdio>

class TestTimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void factorFromTheEnvironment_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("budget");  // of 1000 ms; 0: the test stops
        QTest::newRow("unset") << QByteArray() << 1000;
        QTest::newRow("1") << QByteArray("1") << 1000;
        QTest::newRow("4") << QByteArray("4") << 4000;
        QTest::newRow("2.5") << QByteArray("2.5") << 2500;
        QTest::newRow("blank around") << QByteArray(" 3 ") << 3000;
        QTest::newRow("0.5") << QByteArray("0.5") << 0;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("-2") << QByteArray("-2") << 0;
        QTest::newRow("1000") << QByteArray("1000") << 0;
        QTest::newRow("four") << QByteArray("four") << 0;
    }
    void factorFromTheEnvironment() {
        QFETCH(QByteArray, value);
        QFETCH(int, budget);
        // Read in a child, as a test reads it at its start.
        const SelfRunResult child = RunSelf({QStringLiteral("--child")}, QStringLiteral("ONDRELO_TEST_TIME_FACTOR"), value);
        QVERIFY(child.finished);
        if (budget == 0) {
            QVERIFY(!child.normalExit || child.exitCode != 0);
            QVERIFY2(child.errors.contains("ONDRELO_TEST_TIME_FACTOR must be"), child.output.constData());
        } else {
            QCOMPARE(child.exitCode, 0);
            QCOMPARE(child.output, QByteArray::number(budget));
        }
    }

    // A condition that holds only after the given budget has passed still counts when
    // the factor stretches the budget of the QTRY_* macro.
    void tryMacrosWaitTheStretchedBudget() {
        const SelfRunResult child =
            RunSelf({QStringLiteral("--try-child")}, QStringLiteral("ONDRELO_TEST_TIME_FACTOR"), "20", 60000);
        QVERIFY(child.finished);
        QVERIFY(child.normalExit);
        QVERIFY2(child.exitCode == 0, child.output.constData());
    }
};

// Waits with a budget of 100 ms for a condition that holds after 400 ms: only a stretched
// budget lets it pass.
class TryChild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conditionAfterTheGivenBudget() {
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 400, 100);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0) {
        std::printf("%d\n", TestBudget(1000));
        return 0;
    }
    if (argc >= 2 && qstrcmp(argv[1], "--try-child") == 0) {
        TryChild test;
        char* childArguments[] = {argv[0]};
        return QTest::qExec(&test, 1, childArguments);
    }
    TestTimeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_time_test.moc"
