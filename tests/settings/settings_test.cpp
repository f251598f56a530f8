/*
 * Checks how the Settings readers turn stored variants into flags, numbers and texts, and what
 * Settings::Set leaves behind. All tests work on one shared map, App().ConfigDetails, which is
 * emptied before each row, so no row sees another's values. The table-driven tests put a row's
 * value into the map, or leave the key out when the row holds an invalid QVariant, and then
 * compare what the readers return. One further test holds the declared number settings against the
 * table of built-in defaults.
 */
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "settings/Settings.h"

#include <QtTest>

// The settings facade reads every stored form the program has ever written or read.
class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Called before every data row, not just once per test function. The "missing" rows depend on
    // it, as they insert nothing and need the key to be absent.
    void init() { App().ConfigDetails.clear(); }
    void cleanupTestCase() { App().ConfigDetails.clear(); }
    void flagSpellings_data();
    void flagSpellings();
    void numberRangesAndFallbacks_data();
    void numberRangesAndFallbacks();
    void declaredNumbers_data();
    void declaredNumbers();
    void declarationsFallBackOnTheBuiltInDefaults();
    void textsAndMissingKeys();
    void writesKeepTheGivenForm();
};

// Each row with a stored value has a fallback opposite to the expected result, so a reader that
// merely returned the fallback would fail. Only the two "missing" rows expect the fallback itself.
void SettingsTest::flagSpellings_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("on");
    // The stored forms: bools from the defaults, "TRUE"/"FALSE" texts from the settings
    // file, numbers from old files.
    QTest::newRow("bool true") << QVariant(true) << false << true;
    QTest::newRow("bool false") << QVariant(false) << true << false;
    QTest::newRow("TRUE") << QVariant("TRUE") << false << true;
    QTest::newRow("FALSE") << QVariant("FALSE") << true << false;
    QTest::newRow("true") << QVariant("true") << false << true;
    QTest::newRow("False") << QVariant("False") << true << false;
    QTest::newRow("padded true") << QVariant(" TRUE ") << false << true;
    QTest::newRow("padded false") << QVariant(" FALSE\n") << true << false;
    QTest::newRow("text 1") << QVariant("1") << false << true;
    QTest::newRow("text 0") << QVariant("0") << true << false;
    // Digits count by their value, not their spelling: "00" is zero and so off, while "-1" in the
    // next row is not zero and so on.
    QTest::newRow("text 00") << QVariant("00") << true << false;
    QTest::newRow("text -1") << QVariant("-1") << false << true;
    QTest::newRow("text yes") << QVariant("yes") << false << true;
    QTest::newRow("padded Yes, fallback off") << QVariant(" Yes ") << false << true;
    // An empty or blank text is a stored value that means off; it does not bring in the fallback,
    // which is on here. Numbers differ: there an empty text gives the fallback.
    QTest::newRow("empty text") << QVariant(QString()) << true << false;
    QTest::newRow("blank text") << QVariant("   ") << true << false;
    QTest::newRow("int 1") << QVariant(1) << false << true;
    QTest::newRow("int 0") << QVariant(0) << true << false;
    QTest::newRow("long 7") << QVariant(qint64(7)) << false << true;
    QTest::newRow("double 0") << QVariant(0.0) << true << false;
    QTest::newRow("missing, fallback on") << QVariant() << true << true;
    QTest::newRow("missing, fallback off") << QVariant() << false << false;
}

void SettingsTest::flagSpellings() {
    QFETCH(QVariant, stored);
    QFETCH(bool, fallback);
    QFETCH(bool, on);
    if (stored.isValid()) App().ConfigDetails.insert(SettingKey::ReliableWANCheck, stored);
    QCOMPARE(Settings::Flag(SettingKey::ReliableWANCheck, fallback), on);
    // FlagOf takes the variant itself, without the map, and must agree with Flag; for a missing
    // value it gets the invalid QVariant directly.
    QCOMPARE(Settings::FlagOf(stored, fallback), on);
}

// The fallback is -99 in every row. It lies outside each bounded range used here, so it cannot be
// mistaken for an accepted value.
void SettingsTest::numberRangesAndFallbacks_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("int inside") << QVariant(25) << qint64(1) << qint64(65535) << qint64(25);
    QTest::newRow("text inside") << QVariant("587") << qint64(1) << qint64(65535) << qint64(587);
    QTest::newRow("padded text") << QVariant(" 465 ") << qint64(1) << qint64(65535) << qint64(465);
    QTest::newRow("lowest bound") << QVariant("1") << qint64(1) << qint64(65535) << qint64(1);
    QTest::newRow("highest bound") << QVariant(65535) << qint64(1) << qint64(65535) << qint64(65535);
    // A value out of range is replaced, not moved to the nearest bound: 0 with the range 1 to
    // 65535 gives -99, not 1. Both bounds themselves are accepted, as the two rows before show.
    QTest::newRow("below range") << QVariant("0") << qint64(1) << qint64(65535) << qint64(-99);
    QTest::newRow("above range") << QVariant(65536) << qint64(1) << qint64(65535) << qint64(-99);
    QTest::newRow("not a number") << QVariant("25a") << qint64(1) << qint64(65535) << qint64(-99);
    // Fractions are refused rather than rounded: 2.5 gives the fallback although it lies between 0
    // and 10, while 3.0 is whole and gives 3.
    QTest::newRow("fraction") << QVariant(2.5) << qint64(0) << qint64(10) << qint64(-99);
    QTest::newRow("whole double") << QVariant(3.0) << qint64(0) << qint64(10) << qint64(3);
    QTest::newRow("empty text") << QVariant(QString()) << qint64(0) << qint64(10) << qint64(-99);
    QTest::newRow("missing") << QVariant() << qint64(0) << qint64(10) << qint64(-99);
    QTest::newRow("no bounds, large") << QVariant("1800000000") << Settings::kNoLowerBound << Settings::kNoUpperBound
                                      << qint64(1800000000);
}

void SettingsTest::numberRangesAndFallbacks() {
    QFETCH(QVariant, stored);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(qint64, expected);
    if (stored.isValid()) App().ConfigDetails.insert(SettingKey::SMTPPort, stored);
    QCOMPARE(Settings::Number(SettingKey::SMTPPort, min, max, -99), expected);
}

// A declared setting reads alike for every reader: a bad value as its built-in default.
void SettingsTest::declaredNumbers_data() {
    // Each row tests two unrelated settings side by side. The interval is a count of microseconds,
    // so 600000000 is ten minutes and the default 1800000000 is thirty. The period is stored as a
    // row index from 0 to 3, which AuthenticationPeriodDays turns into days: 0 gives 3, 2 gives 14
    // and 3 gives 30. An index outside that range, or an unreadable one, gives 7.
    QTest::addColumn<QVariant>("interval");
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<QVariant>("period");
    QTest::addColumn<int>("days");
    QTest::newRow("missing") << QVariant() << qint64(1800000000) << QVariant() << 7;
    QTest::newRow("first row, ten minutes") << QVariant(qint64(600000000)) << qint64(600000000) << QVariant(0) << 3;
    // 3600000000 exceeds a signed 32-bit integer, so this row also fails if the value is narrowed
    // on its way.
    QTest::newRow("as stored text") << QVariant("3600000000") << qint64(3600000000) << QVariant("2") << 14;
    QTest::newRow("last row") << QVariant(qint64(3000000000)) << qint64(3000000000) << QVariant(3) << 30;
    QTest::newRow("above the rows") << QVariant(qint64(-1)) << qint64(1800000000) << QVariant(4) << 7;
    QTest::newRow("below the rows") << QVariant("-600000000") << qint64(1800000000) << QVariant(-1) << 7;
    QTest::newRow("unreadable") << QVariant("half an hour") << qint64(1800000000) << QVariant("seven") << 7;
}

void SettingsTest::declaredNumbers() {
    QFETCH(QVariant, interval);
    QFETCH(qint64, microseconds);
    QFETCH(QVariant, period);
    QFETCH(int, days);
    if (interval.isValid()) Settings::Set(SettingKey::SelfServiceInterval, interval);
    if (period.isValid()) Settings::Set(SettingKey::RemoteListActionAuthenticationPeriod, period);
    QCOMPARE(Settings::Number(DeclaredSetting::SelfServiceInterval), microseconds);
    QCOMPARE(Settings::AuthenticationPeriodDays(), days);
}

void SettingsTest::declarationsFallBackOnTheBuiltInDefaults() {
    // The same default stands in two tables, DeclaredSetting::kNumbers and ConfigurationKeys().
    // This loop fails when one is changed without the other, or when a declared number has no
    // entry among the keys.
    for (const NumberSetting* setting : DeclaredSetting::kNumbers) {
        const auto key = std::find_if(ConfigurationKeys().cbegin(), ConfigurationKeys().cend(),
                                      [&](const ConfigurationKey& k) { return k.key == setting->key; });
        // Must come before the next line: on failure the macro leaves the function, so the end
        // iterator is never dereferenced.
        QVERIFY2(key != ConfigurationKeys().cend(), qPrintable(setting->key));
        QCOMPARE(key->defaultValue.toLongLong(), setting->fallback);
        QVERIFY2(setting->min <= setting->fallback && setting->fallback <= setting->max, qPrintable(setting->key));
    }
}

void SettingsTest::textsAndMissingKeys() {
    App().ConfigDetails.insert(SettingKey::SystemMailAccountAddress, QStringLiteral("news@example.org"));
    App().ConfigDetails.insert(SettingKey::UsersCustomField(3), QStringLiteral("Company"));
    App().ConfigDetails.insert(SettingKey::SMTPPort, 25);
    QCOMPARE(Settings::Text(SettingKey::SystemMailAccountAddress), QStringLiteral("news@example.org"));
    // Reads by the spelled-out name what was stored through UsersCustomField(3), which pins the
    // key's form: the number follows the name directly.
    QCOMPARE(Settings::Text(QStringLiteral("UsersCustomField3")), QStringLiteral("Company"));
    QCOMPARE(Settings::Text(SettingKey::SMTPPort), QStringLiteral("25"));
    QVERIFY(!Settings::IsEmpty(SettingKey::SystemMailAccountAddress));
    QVERIFY(Settings::Has(SettingKey::SystemMailAccountAddress));

    // From here on the key is one that was never stored, and each reader must answer from its
    // fallback or with an empty text.
    QVERIFY(!Settings::Has(SettingKey::AdminEMailAddress));
    QVERIFY(Settings::IsEmpty(SettingKey::AdminEMailAddress));
    QCOMPARE(Settings::Text(SettingKey::AdminEMailAddress), QString());
    QCOMPARE(Settings::Number(SettingKey::AdminEMailAddress, 0, 10, 7), qint64(7));
    QVERIFY(Settings::Flag(SettingKey::AdminEMailAddress, true));
    // Reading never adds a key.
    QVERIFY(!App().ConfigDetails.contains(SettingKey::AdminEMailAddress));
}

void SettingsTest::writesKeepTheGivenForm() {
    Settings::Set(SettingKey::ScheduledMailingsStatus, QStringLiteral("TRUE"));
    // Looks into the map directly, since Flag would read a bool and the text "TRUE" alike and hide
    // a conversion.
    QCOMPARE(App().ConfigDetails.value(SettingKey::ScheduledMailingsStatus), QVariant(QStringLiteral("TRUE")));
    QVERIFY(Settings::Flag(SettingKey::ScheduledMailingsStatus));
    Settings::Set(SettingKey::ScheduledMailingsStatus, false);
    // The second write replaces the type along with the value: the key held a text before and must
    // now hold a bool.
    QCOMPARE(App().ConfigDetails.value(SettingKey::ScheduledMailingsStatus).typeId(), int(QMetaType::Bool));
    // With the fallback on, off can only come from the stored value.
    QVERIFY(!Settings::Flag(SettingKey::ScheduledMailingsStatus, true));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
