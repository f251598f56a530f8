// The send date code: building it from a form's choice, keeping the day valid, its
// display text and the due test.
#include "records/SendDateRules.h"

#include <QLocale>
#include <QTest>

class SendDateCodeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void clampDay_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("expected");
        for (int month : {4, 6, 9, 11}) {
            QTest::addRow("31 in %d", month) << 31 << month << 30;
            QTest::addRow("30 in %d", month) << 30 << month << 30;
        }
        QTest::newRow("31 in February") << 31 << 2 << 29;
        QTest::newRow("30 in February") << 30 << 2 << 29;
        QTest::newRow("29 in February") << 29 << 2 << 29;
        for (int month : {1, 3, 5, 7, 8, 10, 12}) QTest::addRow("31 in %d stays", month) << 31 << month << 31;
        QTest::newRow("15 stays") << 15 << 2 << 15;
    }
    void clampDay() {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, expected);
        QCOMPARE(SendDateRules::ClampDay(day, month), expected);
    }

    void buildAndValidate() {
        QCOMPARE(SendDateRules::FixedDateCode(5, 3), QStringLiteral("5.3"));
        QCOMPARE(SendDateRules::FixedDateCode(31, 12), QStringLiteral("31.12"));
        QCOMPARE(SendDateRules::DayCountCode(30), QStringLiteral("30"));
        for (const char* valid : {"5.3", "31.12", "29.2", "1.1", "30.4", "1", "365"})
            QVERIFY2(SendDateRules::IsValidCode(QString::fromLatin1(valid)), valid);
        for (const char* invalid : {"", "0", "366", "-1", "05.3", "5.03", "30.2", "31.4", "1.13", "0.1", "x", "010",
                                    "5.3.1", "a5.3"})
            QVERIFY2(!SendDateRules::IsValidCode(QString::fromLatin1(invalid)), invalid);
        // A built code parses back to its choice, and shows as the form shows it.
        const SendDateRules::Rule rule = SendDateRules::Parse(SendDateRules::FixedDateCode(29, 2));
        QCOMPARE(rule.kind, SendDateRules::Rule::FixedDate);
        QCOMPARE(rule.day, 29);
        QCOMPARE(rule.month, 2);
        QCOMPARE(SendDateRules::Parse(QStringLiteral("12")).days, 12);
    }

    void displayText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("fixed") << "5.3" << "5. March";
        QTest::newRow("one day") << "1" << "1 day after subscription";
        QTest::newRow("days") << "2" << "2 days after subscription";
        QTest::newRow("365") << "365" << "365 days after subscription";
        QTest::newRow("bad month as stored") << "5.13" << "5.13";
        QTest::newRow("text as stored") << "soon" << "soon";
        QTest::newRow("empty") << "" << "";
    }
    void displayText() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(SendDateRules::RuleText(code), text);
    }

    void due_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDateTime>("joined");
        QTest::addColumn<bool>("due");
        const QDateTime none;
        const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(23, 59, 59)); };
        QTest::newRow("fixed on its day") << "5.3" << QDate(2025, 3, 5) << none << true;
        QTest::newRow("fixed every year") << "5.3" << QDate(2031, 3, 5) << none << true;
        QTest::newRow("fixed other day") << "5.3" << QDate(2025, 3, 6) << none << false;
        QTest::newRow("29.2 leap year") << "29.2" << QDate(2028, 2, 29) << none << true;
        QTest::newRow("29.2 other year 28.2") << "29.2" << QDate(2027, 2, 28) << none << false;
        QTest::newRow("29.2 other year 1.3") << "29.2" << QDate(2027, 3, 1) << none << false;
        QTest::newRow("31.12") << "31.12" << QDate(2026, 12, 31) << none << true;
        QTest::newRow("days within year") << "10" << QDate(2026, 4, 20) << at(2026, 4, 10) << true;
        QTest::newRow("days not before") << "10" << QDate(2026, 3, 31) << at(2026, 4, 10) << false;
        QTest::newRow("days on join day") << "10" << QDate(2026, 4, 10) << at(2026, 4, 10) << false;
        QTest::newRow("days once only") << "10" << QDate(2027, 4, 20) << at(2026, 4, 10) << false;
        QTest::newRow("days across year end") << "10" << QDate(2027, 1, 5) << at(2026, 12, 26) << true;
        QTest::newRow("365 across leap year") << "365" << QDate(2028, 12, 31) << at(2028, 1, 1) << true;
        QTest::newRow("day count without join") << "10" << QDate(2026, 4, 20) << none << false;
        QTest::newRow("invalid 0") << "0" << QDate(2026, 4, 10) << at(2026, 4, 10) << false;
        QTest::newRow("invalid 400") << "400" << QDate(2027, 5, 15) << at(2026, 4, 10) << false;
        QTest::newRow("invalid text") << "x" << QDate(2026, 4, 10) << at(2026, 4, 10) << false;
        QTest::newRow("invalid 31.4") << "31.4" << QDate(2026, 5, 1) << none << false;
    }
    void due() {
        QFETCH(QString, code);
        QFETCH(QDate, today);
        QFETCH(QDateTime, joined);
        QFETCH(bool, due);
        QCOMPARE(SendDateRules::IsDue(code, today, joined), due);
    }
};

QTEST_GUILESS_MAIN(SendDateCodeTest)
#include "send_date_code_test.moc"
