// The shares of a long test's rounds: together the n shares run every round exactly
// once, each about as many as the others, and a value of ONDRELO_TEST_PART that names
// no share stops the test instead of running nothing.
#include "support/SelfRun.h"
#include "support/TestShare.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>

// Checks the split of rounds in two ways. In process, it offers the same round names to each share
// of a split and adds up what they took. For the environment variable, the program runs itself
// again with --child, so that a value which stops the process ends only that child. The parent
// then judges the child's exit, error text and printed part/parts.
class TestShareTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharesRunEveryRoundOnce() {
        for (int parts = 1; parts <= 8; ++parts) {
            for (int rounds : {0, 1, 7, 22, 29, 67}) {
                QList<int> runs(rounds, 0);
                // Holds one size per share; parts starts at 1, so it is never empty and the
                // iterators dereferenced below are valid even with 0 rounds.
                QList<int> sizes;
                for (int part = 1; part <= parts; ++part) {
                    TestShare share(part, parts);
                    for (int round = 0; round < rounds; ++round)
                        if (share.Offer(QString::number(round))) ++runs[round];
                    // Offered() counts refused rounds too, so it equals rounds in each share,
                    // whatever the share took.
                    QCOMPARE(share.Offered(), rounds);
                    sizes << int(share.Taken().size());
                    // Offer() goes by name and Takes() by number; both must agree on a round.
                    for (const QString& name : share.Taken()) QVERIFY(share.Takes(name.toInt()));
                }
                // Only after the last share can each count be 1: a 0 is a round no share ran, a 2
                // one that ran twice.
                for (int round = 0; round < rounds; ++round)
                    QVERIFY2(runs[round] == 1, qPrintable(QStringLiteral("round %1 of %2 in %3 shares ran %4 times")
                                                              .arg(round).arg(rounds).arg(parts).arg(runs[round])));
                const auto [fewest, most] = std::minmax_element(sizes.cbegin(), sizes.cend());
                // With 22 rounds in 8 shares, six must take 3 and two take 2.
                QVERIFY(*most - *fewest <= 1);
            }
        }
    }

    void environmentNamesTheShare_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("part");  // 0: the test stops
        QTest::addColumn<int>("parts");
        QTest::newRow("unset") << QByteArray() << 1 << 1;
        QTest::newRow("2/3") << QByteArray("2/3") << 2 << 3;
        QTest::newRow("3/3") << QByteArray("3/3") << 3 << 3;
        QTest::newRow("1/1") << QByteArray("1/1") << 1 << 1;
        QTest::newRow("4/3") << QByteArray("4/3") << 0 << 0;
        QTest::newRow("0/3") << QByteArray("0/3") << 0 << 0;
        QTest::newRow("1/0") << QByteArray("1/0") << 0 << 0;
        QTest::newRow("2") << QByteArray("2") << 0 << 0;
        QTest::newRow("two/3") << QByteArray("two/3") << 0 << 0;
        QTest::newRow("1/2/3") << QByteArray("1/2/3") << 0 << 0;
    }
    void environmentNamesTheShare() {
        QFETCH(QByteArray, value);
        QFETCH(int, part);
        QFETCH(int, parts);
        // Read in a child, as a test reads it at its start.
        const SelfRunResult child = RunSelf({QStringLiteral("--child")}, QStringLiteral("ONDRELO_TEST_PART"),
                                            value.isEmpty() ? QByteArray() : value);
        QVERIFY(child.finished);
        if (part == 0) {
            // Either a crash or a non-zero exit code counts as stopping.
            QVERIFY(!child.normalExit || child.exitCode != 0);
            QVERIFY2(child.errors.contains("ONDRELO_TEST_PART must be"), child.output.constData());
        } else {
            QCOMPARE(child.exitCode, 0);
            QCOMPARE(child.output, QByteArray::number(part) + '/' + QByteArray::number(parts));
        }
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Handled before qExec, which would otherwise parse --child as a test argument and run the
    // tests again in the child.
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0) {
        const TestShare share = TestShare::FromEnvironment();
        std::printf("%d/%d\n", share.Part(), share.Parts());
        return 0;
    }
    TestShareTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_share_test.moc"
