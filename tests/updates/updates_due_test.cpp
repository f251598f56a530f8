// The due test of the automatic search: calendar days across month ends and leap
// years, the exact moment, a missing and a malformed date, the switch.
#include "UpdatesFixture.h"
#include "updates/UpdatesCheck.h"

#include <QtTest>

// Qt Test runs each private slot as a test of its own and feeds due() one row of due_data() at a
// time. The settings map behind App() is shared state, so each test builds its own fixture and
// sets or removes the keys it depends on.
class UpdatesDueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void due_data();
    void due();
    void switchedOffIsNeverDue();
    void missingDateIsStoredAndNotDue();
};

namespace {
// Text that does not fit the pattern gives an invalid QDateTime, so the moments passed here must
// be written out in full, down to the second.
QDateTime At(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }
}

void UpdatesDueTest::due_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("expected");

    // 31 January plus 30 days: 1 day to 1 February, 28 more to 29 February, the last to 1 March.
    // Without a leap day the same sum ends on 2 March. The exact second already counts as due.
    QTest::newRow("leap year: due on 1 March") << "2024-01-31 10:00:00" << 30 << "2024-03-01 10:00:00" << true;
    QTest::newRow("leap year: one second early") << "2024-01-31 10:00:00" << 30 << "2024-03-01 09:59:59" << false;
    QTest::newRow("common year: due on 2 March") << "2023-01-31 10:00:00" << 30 << "2023-03-02 10:00:00" << true;
    QTest::newRow("common year: 1 March is early") << "2023-01-31 10:00:00" << 30 << "2023-03-01 23:59:59" << false;
    QTest::newRow("over the year end") << "2025-12-15 23:30:00" << 30 << "2026-01-14 23:30:00" << true;
    QTest::newRow("over the year end, early") << "2025-12-15 23:30:00" << 30 << "2026-01-14 23:29:59" << false;
    QTest::newRow("29 February plus a year of days") << "2024-02-29 08:00:00" << 365 << "2025-02-28 08:00:00" << true;
    QTest::newRow("long past") << "2001-05-05 05:05:05" << 30 << "2026-12-17 12:00:00" << true;
    QTest::newRow("in the future") << "2027-01-01 00:00:00" << 30 << "2026-12-17 12:00:00" << false;
    // A stored text that cannot be read as date and time counts as due at once. The next row shows
    // that today's date without a time is such a text too.
    QTest::newRow("malformed") << "yesterday" << 30 << "2026-12-17 12:00:00" << true;
    QTest::newRow("date only") << "2026-12-17" << 30 << "2026-12-17 12:00:00" << true;
    QTest::newRow("impossible date") << "2025-02-30 10:00:00" << 30 << "2025-03-01 12:00:00" << true;
    // An empty text under an existing key is due, unlike a missing key, which is filled in and not
    // due.
    QTest::newRow("empty") << "" << 30 << "2026-12-17 12:00:00" << true;
}

void UpdatesDueTest::due() {
    QFETCH(QString, last);
    QFETCH(int, days);
    QFETCH(QString, now);
    QFETCH(bool, expected);
    UpdatesFixture fixture;
    App().ConfigDetails.insert("UpdateAutoSearch", true);
    App().ConfigDetails.insert("LastUpdateSearchDate", last);
    QCOMPARE(MyIdentity::UpdatesCheckDue(days, At(now.toLatin1())), expected);
    // The due test only reads a date that is there.
    QCOMPARE(App().ConfigDetails.value("LastUpdateSearchDate").toString(), last);
}

void UpdatesDueTest::switchedOffIsNeverDue() {
    UpdatesFixture fixture;
    // With the switch on, both texts would be due, so a refusal here can only come from the
    // switch.
    for (const char* last : {"2001-01-01 00:00:00", "garbage"}) {
        App().ConfigDetails.insert("UpdateAutoSearch", false);
        App().ConfigDetails.insert("LastUpdateSearchDate", QString::fromLatin1(last));
        QVERIFY(!MyIdentity::UpdatesCheckDue(30));
    }
    // While the switch is off, a missing date must also stay missing: the check may not start the
    // 30 days by writing one.
    App().ConfigDetails.remove("LastUpdateSearchDate");
    QVERIFY(!MyIdentity::UpdatesCheckDue(30));
    QVERIFY(!App().ConfigDetails.contains("LastUpdateSearchDate"));
}

void UpdatesDueTest::missingDateIsStoredAndNotDue() {
    UpdatesFixture fixture;
    App().ConfigDetails.insert("UpdateAutoSearch", true);
    App().ConfigDetails.remove("LastUpdateSearchDate");
    const QDateTime now = At("2026-01-31 10:00:00");
    QVERIFY(!MyIdentity::UpdatesCheckDue(30, now));
    QCOMPARE(App().ConfigDetails.value("LastUpdateSearchDate").toString(), QString("2026-01-31 10:00:00"));
    // Saved silently: the next start finds it.
    QVERIFY(!fixture.LogEntries().join('\n').contains("Software configuration saved"));
    // The key is dropped from memory first, so that the value found after ConfigLoad() can only
    // come from the saved configuration.
    App().ConfigDetails.remove("LastUpdateSearchDate");
    QVERIFY(MyIdentity::ConfigLoad());
    QCOMPARE(App().ConfigDetails.value("LastUpdateSearchDate").toString(), QString("2026-01-31 10:00:00"));
    // Due 30 days later, not before.
    QVERIFY(!MyIdentity::UpdatesCheckDue(30, At("2026-03-02 09:59:59")));
    // February 2026 has 28 days, so 30 days after 31 January is 2 March, at the same time of day.
    QVERIFY(MyIdentity::UpdatesCheckDue(30, At("2026-03-02 10:00:00")));
}

QTEST_GUILESS_MAIN(UpdatesDueTest)
#include "updates_due_test.moc"
