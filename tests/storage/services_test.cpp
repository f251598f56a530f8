#include "settings/AppState.h"
#include "platform/Paths.h"
#include "storage/Identifiers.h"
#include "storage/LastNativePath.h"
#include "storage/Network.h"
#include "support/TestHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

class ServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identifierForms();
    void identifiersDifferInRandomDigits();
    void lastNativePath();
    void networkCheckOverride_data();
    void networkCheckOverride();
};

void ServicesTest::identifierForms() {
    const QString digits = CreateUniqueIdentifier(true, true, false);
    QVERIFY(QRegularExpression("^[1-9]\\d{7}$").match(digits).hasMatch());
    QVERIFY(QRegularExpression("^[1-9]\\d{7}$").match(CreateUniqueIdentifier(false, true, false)).hasMatch());
    const QString compact = CreateUniqueIdentifier(true, false, false);
    QVERIFY2(QRegularExpression("^\\d{14}[1-9]\\d{7}$").match(compact).hasMatch(), qPrintable(compact));
    const QString readable = CreateUniqueIdentifier(false, false, false);
    QCOMPARE(readable.size(), 32);
    QCOMPARE(readable.mid(19, 5), QString(" ... "));
    QVERIFY(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\.\\.\\. [1-9]\\d{7}$").match(readable).hasMatch());
    const QString micro = CreateUniqueIdentifier(false, false, true);
    // The microsecond digits are twelve, however long the machine has run: the identifier
    // goes into header lines with a limit.
    QCOMPARE(micro.size(), 44);
    QVERIFY(QRegularExpression("^\\d{12}$").match(micro.mid(32)).hasMatch());
    QVERIFY(QRegularExpression("^\\d{14}[1-9]\\d{7}\\d{12}$").match(CreateUniqueIdentifier(true, false, true)).hasMatch());
}

void ServicesTest::identifiersDifferInRandomDigits() {
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) seen.insert(CreateUniqueIdentifier(false, false, true));
    QCOMPARE(seen.size(), 200);
}

void ServicesTest::lastNativePath() {
    TestHome home;
    App().DataExchange.insert("LastNativePath", Paths::DesktopFolder());
    QDir(home.Path()).mkpath("docs/inner");
    const QString file = home.File("docs/letter.txt");
    QVERIFY(WriteTextFile(file, "x"));

    QVERIFY(SetLastNativePath(file));
    QCOMPARE(GetLastNativePath(), QDir::toNativeSeparators(home.File("docs")));
    QVERIFY(SetLastNativePath(home.File("docs/inner")));
    QCOMPARE(GetLastNativePath(), QDir::toNativeSeparators(home.File("docs/inner")));
    QVERIFY(!SetLastNativePath(QString()));  // cancelled dialog changes nothing
    QCOMPARE(GetLastNativePath(), QDir::toNativeSeparators(home.File("docs/inner")));
    QVERIFY(!SetLastNativePath(home.File("nothing-here.txt")));
    QCOMPARE(GetLastNativePath(), QDir::toNativeSeparators(home.File("docs/inner")));

    QVERIFY(QDir(home.File("docs/inner")).removeRecursively());
    QCOMPARE(GetLastNativePath(), QDir::toNativeSeparators(Paths::DesktopFolder()));
    // The stored text itself stays.
    QCOMPARE(App().DataExchange.value("LastNativePath").toString(), QDir::toNativeSeparators(home.File("docs/inner")));
}

void ServicesTest::networkCheckOverride_data() {
    QTest::addColumn<QByteArray>("fixed");
    QTest::addColumn<bool>("thorough");
    QTest::addColumn<int>("expected");
    QTest::newRow("no network, thorough") << QByteArray("-1") << true << -1;
    QTest::newRow("no network, plain") << QByteArray("-1") << false << -1;
    QTest::newRow("no route, thorough") << QByteArray("0") << true << 0;
    QTest::newRow("no route, plain") << QByteArray("0") << false << 1;
    QTest::newRow("reachable") << QByteArray("1") << true << 1;
}

void ServicesTest::networkCheckOverride() {
    QFETCH(QByteArray, fixed);
    QFETCH(bool, thorough);
    QFETCH(int, expected);
    const QByteArray previous = qgetenv("ONDRELO_NETWORK_CHECK");
    qputenv("ONDRELO_NETWORK_CHECK", fixed);
    QCOMPARE(CheckNetworkConnectivity(thorough), expected);
    qputenv("ONDRELO_NETWORK_CHECK", previous);
}

QTEST_GUILESS_MAIN(ServicesTest)
#include "services_test.moc"
