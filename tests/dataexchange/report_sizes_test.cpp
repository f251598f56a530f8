// The file sizes in the import and export result texts: kilobytes with one digit after
// the decimal separator of the language in use, and always a digit before it.
#include "dataexchange/DataExchangeReport.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

class ReportSizesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this after each data row. The default locale belongs to the whole process, so a
    // German row would otherwise leave its comma to whatever runs next.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void kilobytes_data();
    void kilobytes();
    void fileLineShowsTheLeadingDigit();
};

void ReportSizesTest::kilobytes_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    const auto english = QLocale::English, german = QLocale::German;
    QTest::newRow("empty file") << english << qint64(0) << "0.0";
    // 51 / 1024 is 0.0498 and rounds to 0.0, while 52 / 1024 is 0.0508 and gives 0.1, so these two
    // rows hold both sides of the rounding limit.
    QTest::newRow("rounds down to nothing") << english << qint64(51) << "0.0";
    QTest::newRow("first tenth") << english << qint64(52) << "0.1";
    QTest::newRow("half a kilobyte") << english << qint64(512) << "0.5";
    QTest::newRow("rounds up to one") << english << qint64(1023) << "1.0";
    QTest::newRow("one and a half") << english << qint64(1536) << "1.5";
    QTest::newRow("two digits") << english << qint64(10240) << "10.0";
    // The first factor is qint64, so the whole product is computed in 64 bits; 3221225472 would
    // overflow an int.
    QTest::newRow("beyond 2 GiB") << english << qint64(3) * 1024 * 1024 * 1024 << "3145728.0";
    QTest::newRow("German tenth") << german << qint64(102) << "0,1";
    QTest::newRow("German half") << german << qint64(512) << "0,5";
    QTest::newRow("German one and a half") << german << qint64(1536) << "1,5";
}

void ReportSizesTest::kilobytes() {
    QFETCH(QLocale::Language, language);
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // Kilobytes() receives only the number and takes the separator from the default locale, which
    // must therefore be set before the call.
    QLocale::setDefault(QLocale(language));
    QCOMPARE(DataExchangeReport::Kilobytes(bytes), text);
}

void ReportSizesTest::fileLineShowsTheLeadingDigit() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("small.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(100, 'x')), qint64(100));
    // Closing writes out the buffered bytes, so the file has its 100 bytes on the disk before its
    // size is reported: 100 / 1024 is 0.098, shown as 0,1.
    file.close();
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(DataExchangeReport::FileLine(QStringLiteral("Quelldatei:"), file.fileName()),
             QString::fromUtf8("● Quelldatei: small.csv → 0,1 KB"));
}

QTEST_GUILESS_MAIN(ReportSizesTest)
#include "report_sizes_test.moc"
