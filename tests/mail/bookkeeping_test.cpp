// Coupon codes and their records, profile quality (profilewrites/ProfileWrites) and archive counters on real files.
#include "mail/CouponCodes.h"
#include "mail/SendBookkeeping.h"
#include "profilewrites/ProfileWrites.h"
#include "MailDatabases.h"
#include "support/ProfileRowsByHand.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The tests share one set of open files, so those that depend on the content of a table empty it
// themselves first. storeCoupon instead relies on Extras being empty since Open() and on no other
// test writing there.
class BookkeepingTest : public QObject {
    Q_OBJECT
    MailDatabases* m_db = nullptr;

    // Returns the value as the file holds it, type included, so that quality() can tell a stored
    // number from a stored text.
    static QVariant Quality(const QString& address) {
        return App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?", {address});
    }
    static DatabaseRow Archive(const QString& id) {
        return App().DBMailArchive.Select("SELECT * FROM Archive WHERE Identifier = ?", {id}).value(0);
    }

private Q_SLOTS:
    void initTestCase() {
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
    }
    void cleanupTestCase() { delete m_db; }
    // Runs before every test and data row, so the coupon style that couponStyles changes and
    // finally removes does not reach the next test.
    void init() { MailDatabases::ResetSettings(); }

    void couponStyles() {
        QSet<QString> seen;
        // Codes are drawn at random, so one draw could miss a rare wrong form such as a leading
        // zero; 300 draws make that unlikely.
        for (int i = 0; i < 300; ++i) {
            const QString zero = CreateCouponCode(0, QDate(2024, 3, 5));
            QVERIFY(QRegularExpression("\\A[1-9]\\d{3}\\z").match(zero).hasMatch());
            const QString one = CreateCouponCode(1, QDate(2024, 3, 5));
            QVERIFY2(QRegularExpression("\\A[0-9A-F]{6}\\z").match(one).hasMatch(), qPrintable(one));
            seen << one;
        }
        // Six hexadecimal digits allow 16777216 codes, so 300 draws hardly ever repeat; the limit
        // of 250 leaves ample room for chance.
        QVERIFY(seen.size() > 250);  // drawn, not repeated
        const QString two = CreateCouponCode(2, QDate(2024, 3, 5));
        // The date is woven into the first two groups as month, century, then year, day: 5 March
        // 2024 gives 03 20 and 24 05. The next two groups are drawn, and the last is a checksum.
        const auto m = QRegularExpression("\\A0320-2405-(\\d{4})-(\\d{4})-(\\d+)\\z").match(two);
        QVERIFY2(m.hasMatch(), qPrintable(two));
        int sum = 0;
        // Adds up the digits in front of the last hyphen. The date part 0320-2405 gives 16; with
        // drawn groups 1234 and 5678, which add 36, the code would have to end in 52.
        for (QChar c : two.left(two.lastIndexOf('-'))) if (c.isDigit()) sum += c.digitValue();
        QCOMPARE(m.captured(3).toInt(), sum);
        QVERIFY(CreateCouponCode(2, QDate(2024, 11, 23)).startsWith("1120-2423-"));
        // An unknown style passed as an argument gives an empty code, unlike an unknown style in
        // the settings, which falls back to four digits below.
        QCOMPARE(CreateCouponCode(7, QDate(2024, 3, 5)), QString());

        // Without a style argument the setting decides, and it may be stored as text.
        App().ConfigDetails["CouponCodeStyle"] = "1";
        QCOMPARE(CreateCouponCode().size(), 6);
        // A stored value that names no style is the default style, four digits.
        App().ConfigDetails["CouponCodeStyle"] = "x";
        QCOMPARE(CreateCouponCode().size(), 4);
        App().ConfigDetails["CouponCodeStyle"] = "3";
        QCOMPARE(CreateCouponCode().size(), 4);
        // The overload that takes a set follows the setting in the same way.
        QCOMPARE(CreateCouponCode(QSet<QString>{}).size(), 4);
        // The first style is a style too, and the one a missing setting stands for.
        App().ConfigDetails["CouponCodeStyle"] = "0";
        QCOMPARE(CreateCouponCode().size(), 4);
        App().ConfigDetails.remove("CouponCodeStyle");
        QCOMPARE(CreateCouponCode().size(), 4);
    }

    void storeCoupon() {
        QVERIFY(StoreCouponCode("M1", "anna@example.org", "4711"));
        QVERIFY(StoreCouponCode("M1", "bob@example.org", "0A1BFF"));
        const auto rows = App().DBMailArchive.Select(
            "SELECT IDTag, Recipient, CouponCode, AdditionDate FROM Extras WHERE MailingIDTag = ? ORDER BY Recipient", {"M1"});
        // Sorted by recipient, anna comes before bob, so rows[0] is the one with 4711.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].Text("CouponCode"), QStringLiteral("4711"));
        QVERIFY(rows[0].Text("IDTag") != rows[1].Text("IDTag"));
        // A coupon row keeps no date of its own.
        for (const DatabaseRow& row : rows) QVERIFY(row.Value("AdditionDate").isNull());
    }

    // Results are held between 0 and 100, but the stored score is not corrected before the sum:
    // -1+5 gives 4, not 5. Null, empty and non-numeric scores count as 0.
    void quality_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("delta");
        QTest::addColumn<qint64>("result");
        QTest::newRow("98+5") << QVariant(98) << 5 << qint64(100);
        QTest::newRow("100+5") << QVariant(100) << 5 << qint64(100);
        QTest::newRow("7-10") << QVariant(7) << -10 << qint64(0);
        QTest::newRow("0-10") << QVariant(0) << -10 << qint64(0);
        QTest::newRow("100-10") << QVariant(100) << -10 << qint64(90);
        QTest::newRow("0+5") << QVariant(0) << 5 << qint64(5);
        QTest::newRow("empty+5") << QVariant(QString("")) << 5 << qint64(5);
        QTest::newRow("null-10") << QVariant() << -10 << qint64(0);
        QTest::newRow("-1+5") << QVariant(-1) << 5 << qint64(4);
        QTest::newRow("-1-10") << QVariant(-1) << -10 << qint64(0);
        QTest::newRow("text+5") << QVariant(QString("abc")) << 5 << qint64(5);
        QTest::newRow("text 100+5") << QVariant(QString("100")) << 5 << qint64(100);
        // 50 + 2147483647 = 2147483697 does not fit into a 32-bit int; a sum that wrapped round
        // would turn negative and end at 0 instead of 100.
        QTest::newRow("huge delta") << QVariant(50) << int(2147483647) << qint64(100);
    }
    void quality() {
        QFETCH(QVariant, stored);
        QFETCH(int, delta);
        QFETCH(qint64, result);
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(MailDatabases::AddProfile("q@example.org", "Q", "R", "", "English", stored));
        // Read back instead of taken from the data row, because the database may convert a value
        // on storing, for example the text "100" into a number.
        const QVariant storedAs = Quality("q@example.org");
        const quint64 before = App().DBUserProfiles.Marks().ChangeStamp();
        QVERIFY(ProfileWrites::AdjustQuality(App().DBUserProfiles, "q@example.org", delta));
        QCOMPARE(Quality("q@example.org").toLongLong(), result);
        QCOMPARE(Quality("q@example.org").typeId(), QMetaType::LongLong);  // stored as a number
        // A score that stays as it is (at a bound already) is not written again.
        const bool unchanged = storedAs.typeId() == QMetaType::LongLong && storedAs.toLongLong() == result;
        // The stamp must stand still exactly when nothing needed writing. 100+5 stays at 100 and
        // leaves it alone; 98+5 moves it; null-10 moves it too, since null has to become the
        // number 0.
        QCOMPARE(App().DBUserProfiles.Marks().ChangeStamp() == before, unchanged);
    }

    void qualityUnknownAddress() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(MailDatabases::AddProfile("q@example.org", "Q", "R", "", "English", 50));
        QVERIFY(!ProfileWrites::AdjustQuality(App().DBUserProfiles, "other@example.org", 5));
        // A leading blank is not trimmed, so this address matches no profile.
        QVERIFY(!ProfileWrites::AdjustQuality(App().DBUserProfiles, " q@example.org", 5));
        QCOMPARE(Quality("q@example.org").toInt(), 50);
        // Addresses are compared ignoring letter case (a returned mail may write it so).
        QVERIFY(ProfileWrites::AdjustQuality(App().DBUserProfiles, "Q@EXAMPLE.org", -10));
        QCOMPARE(Quality("q@example.org").toInt(), 40);
        // Also when the score stays as it is.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET ProfileQuality = 0"));
        // The score is 0 already, so nothing is written, yet the call succeeds: the result tells
        // whether the address has a profile, not whether a row changed.
        QVERIFY(ProfileWrites::AdjustQuality(App().DBUserProfiles, "q@example.org", -10));
        QVERIFY(ProfileWrites::AdjustQuality(App().DBUserProfiles, "Q@EXAMPLE.org", -10));
        QVERIFY(!ProfileWrites::AdjustQuality(App().DBUserProfiles, "other@example.org", -10));
        QCOMPARE(Quality("q@example.org").toInt(), 0);
        App().DBUserProfiles.Close();
        QVERIFY(!ProfileWrites::AdjustQuality(App().DBUserProfiles, "q@example.org", 5));  // a failed statement is no success
        // Opens the same file that MailDatabases::Open() created, so the shared connection works
        // again for whatever runs next.
        QVERIFY(App().DBUserProfiles.Open(Paths::Databases() + "/UserProfiles.db", BuiltinKey()));
    }

    // Each address counts by the bar that ends it. Sent is success plus failed, and total adds
    // pending to that.
    void archiveCounters_data() {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("newStatus");
        // An empty status ends as ACTIVE, which is also what the row held before the call; the
        // other rows show that a given status is stored as it is, even an unfamiliar one.
        QTest::newRow("2,1,0") << "a@x|b@x|" << "c@x|" << "" << "" << "3" << "1" << "ACTIVE";
        QTest::newRow("empty") << "" << "" << "" << "OK" << "0" << "0" << "OK";
        // Shows that bars are counted, not addresses: pending has 1 bar, success 0 and failed 1,
        // so sent is 0+1 = 1 and total is 1+1 = 2, although four addresses are listed.
        QTest::newRow("no final bar") << "a@x|b@x" << "c@x" << "d@x|" << "PAUSED" << "2" << "1" << "PAUSED";
        QTest::newRow("other status") << "" << "a@x|" << "b@x|" << "Whatever" << "2" << "2" << "Whatever";
    }
    void archiveCounters() {
        QFETCH(QString, pending);
        QFETCH(QString, success);
        QFETCH(QString, failed);
        QFETCH(QString, status);
        QFETCH(QString, total);
        QFETCH(QString, sent);
        QFETCH(QString, newStatus);
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        // Both counters start at 9, a number no data row expects, so a counter left unwritten is
        // noticed.
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Archive (Identifier, Subject, MailsTotal, MailsSent, MailingStatus, RecipientsPending, "
            "RecipientsSuccess, RecipientsFailed) VALUES ('A1', 'Keep', '9', '9', 'ACTIVE', ?, ?, ?)",
            {pending, success, failed}));
        QVERIFY(UpdateArchiveCounters("A1", status));
        const DatabaseRow row = Archive("A1");
        QCOMPARE(row.Text("MailsTotal"), total);
        QCOMPARE(row.Text("MailsSent"), sent);
        QCOMPARE(row.Text("MailingStatus"), newStatus);
        // The update may touch only the counters and the status; the subject and the pending list
        // have to come through unchanged.
        QCOMPARE(row.Text("Subject"), QStringLiteral("Keep"));
        QCOMPARE(row.Text("RecipientsPending"), pending);
    }

    void archiveCountersUnknownRecord() {
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        // An unknown identifier is reported as false, and the count below makes sure that no
        // record was created for it.
        QVERIFY(!UpdateArchiveCounters("missing", "OK"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(), 0);
    }
};

// No test here needs a window, so the program runs with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(BookkeepingTest)
#include "bookkeeping_test.moc"
