// Runs the built helper program as a user or the system would.
#include <QProcess>
#include <QtTest>

// Starts the helper as a separate process for each row of arguments and judges it only by how it
// ends or keeps running. Arguments that hold a known command must make it exit quickly with code
// 0; other arguments must leave it waiting.
class HelperTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandsEndAtOnce_data();
    void commandsEndAtOnce();
    void anythingElseIsRefused_data();
    void anythingElseIsRefused();
};

void HelperTest::commandsEndAtOnce_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("set") << QStringList{"-SetAssociations"};
    QTest::newRow("delete") << QStringList{"-DeleteAssociations"};
    // Two commands in one call must still give a single silent exit with code 0.
    QTest::newRow("both") << QStringList{"-SetAssociations", "-DeleteAssociations"};
    QTest::newRow("lower case") << QStringList{"-setassociations"};
    QTest::newRow("double hyphen and more letters") << QStringList{"--DeleteAssociationsNow"};
    QTest::newRow("after other arguments") << QStringList{"x", "y", "-SETASSOCIATIONS"};
}

void HelperTest::commandsEndAtOnce() {
    QFETCH(QStringList, args);
    QProcess helper;
    helper.start(ONDRHELPER1_PATH, args);
    // The exit status and code below mean something only once the process has ended, so this wait
    // comes first.
    QVERIFY(helper.waitForFinished(TestBudget(10000)));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    QVERIFY(helper.readAllStandardOutput().isEmpty());
}

void HelperTest::anythingElseIsRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("other") << QStringList{"-Install"};
    // A command must stand within one argument; its halves in two neighbouring arguments don't
    // count.
    QTest::newRow("split words") << QStringList{"-Set", "Associations"};
}

void HelperTest::anythingElseIsRefused() {
    QFETCH(QStringList, args);
    // The refusal waits for the user: the program is still running after a while.
    QProcess helper;
    helper.start(ONDRHELPER1_PATH, args);
    QVERIFY(helper.waitForStarted(TestBudget(5000)));
    QVERIFY(!helper.waitForFinished(1500));
    QCOMPARE(helper.state(), QProcess::Running);
    // Nobody answers the waiting program, so it is ended here and waited for before the QProcess
    // goes out of scope.
    helper.kill();
    helper.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(HelperTest)
#include "ondrhelper1_test.moc"
