// The stored forms of the preferences window's options, the cleaning of typed texts,
// the address checks and the required settings.
#include "preferencerules/AddressRules.h"
#include "preferencerules/OptionValues.h"
#include "preferencerules/RequiredSettings.h"
#include "settings/DefaultConfiguration.h"
#include "storage/MyIdentity.h"

#include <QtTest>

// Feeds fixed inputs to the rules behind the preferences window and compares what comes back:
// typed text cleaned, intervals turned into stored values and read back, addresses judged, and
// required settings looked up. Most slots take their rows from the _data slot of the same name;
// the last two hold their cases themselves. Required settings go from a Dictionary through Seed
// into a map of entries, whose keys begin with a page digit and whose value is true while the
// setting is missing. The page and window marks tell the user about that state.
class OptionValuesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void magicCharacters_data();
    void magicCharacters();
    void cleaningKeepsTheCaretWhereTyped_data();
    void cleaningKeepsTheCaretWhereTyped();
    void intervalRowsAndStoredForms_data();
    void intervalRowsAndStoredForms();
    void storedIntervalsReadBack_data();
    void storedIntervalsReadBack();
    void addresses_data();
    void addresses();
    void requiredSettingsOfAFirstStart();
    void pageMarksFollowTheirDigit();
};

// Typographic quotes and the ellipsis become their plain ASCII forms; all other text must come
// through unchanged.
void OptionValuesTest::magicCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("low and high double quotes") << QString::fromUtf8("\u201EWort\u201C") << QString("\"Wort\"");
    // The text can grow: the ellipsis is one character and becomes three full stops, so five
    // characters turn into seven here.
    QTest::newRow("apostrophe and ellipsis") << QString::fromUtf8("it\u2019s\u2026") << QString("it's...");
    QTest::newRow("all four single quotes") << QString::fromUtf8("\u2018\u2019\u201A\u201B") << QString("''''");
    QTest::newRow("all four double quotes") << QString::fromUtf8("\u201C\u201D\u201E\u201F") << QString("\"\"\"\"");
    QTest::newRow("nothing to replace") << QString("X-Tag=Value\nX-Other=1") << QString("X-Tag=Value\nX-Other=1");
    QTest::newRow("empty") << QString() << QString();
}

void OptionValuesTest::magicCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OptionValues::RemoveMagicCharacters(text), expected);
}

// The caret moves back by one for each removed character that stood before it, and characters
// removed behind it do not count.
void OptionValuesTest::cleaningKeepsTheCaretWhereTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("address");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    // "@" typed between "b" and "c": the caret stood after it (3) and ends where it was typed (2).
    QTest::newRow("name, typed inside") << "ab@cd" << 3 << false << "abcd" << 2;
    QTest::newRow("name, typed at the end") << "Acme:" << 5 << false << "Acme" << 4;
    // Six of the ten characters go, all before the caret, so it moves from 10 to 4.
    QTest::newRow("name, pasted several") << "<A|c'm@e>:" << 10 << false << "Acme" << 4;
    // Comma and double quote stay in a name, though an address with a comma is judged invalid
    // further down.
    QTest::newRow("name keeps address characters") << "a,\"b" << 4 << false << "a,\"b" << 4;
    QTest::newRow("address, typed inside") << "jo<e@x.org" << 3 << true << "joe@x.org" << 2;
    // Only the two brackets go, 15 - 2 = 13. The space and the name stay, so cleaning alone does
    // not make this a valid address.
    QTest::newRow("address, name and brackets pasted") << "Joe <joe@x.org>" << 15 << true << "Joe joe@x.org" << 13;
    QTest::newRow("address keeps colon and at sign") << "a:b@c" << 5 << true << "a:b@c" << 5;
    // The three bars stand behind the caret, so it stays at 1.
    QTest::newRow("caret before the removed ones") << "ab|||" << 1 << true << "ab" << 1;
}

void OptionValuesTest::cleaningKeepsTheCaretWhereTyped() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, address);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    // The set decides what is removed: colon and at sign go from a name but stay in an address.
    const auto cleaned = OptionValues::RemoveCharacters(
        text, caret, address ? OptionValues::kAddressCharacters : OptionValues::kNameCharacters);
    QCOMPARE(cleaned.text, expected);
    QCOMPARE(cleaned.caret, expectedCaret);
}

// The rows here follow (row + 1) * 600000000 microseconds, which is ten minutes a step. Up to row
// 2 the value fits a 32-bit int; row 3 with 2400000000 is above 2147483647 and needs the 64-bit
// type.
void OptionValuesTest::intervalRowsAndStoredForms_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<qlonglong>("microseconds");
    QTest::addColumn<int>("type");
    QTest::newRow("10 minutes") << 0 << 600000000LL << int(QMetaType::Int);
    QTest::newRow("30 minutes") << 2 << 1800000000LL << int(QMetaType::Int);
    QTest::newRow("40 minutes") << 3 << 2400000000LL << int(QMetaType::LongLong);
    QTest::newRow("60 minutes") << 5 << 3600000000LL << int(QMetaType::LongLong);
}

void OptionValuesTest::intervalRowsAndStoredForms() {
    QFETCH(int, row);
    QFETCH(qlonglong, microseconds);
    QFETCH(int, type);
    const QVariant value = OptionValues::IntervalValue(row);
    // The type is compared on its own, because toLongLong gives the same number for both types.
    QCOMPARE(value.typeId(), type);
    QCOMPARE(value.toLongLong(), microseconds);
    // What the settings file keeps is its decimal digits, which select the row again.
    QCOMPARE(MyIdentity::ValueText(value), QString::number(microseconds));
    QCOMPARE(OptionValues::IntervalRow(MyIdentity::ValueText(value)), row);
    QCOMPARE(OptionValues::IntervalRow(value), row);
}

void OptionValuesTest::storedIntervalsReadBack_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("row");
    QTest::newRow("built-in default") << QVariant(1800000000) << 2;
    QTest::newRow("64-bit text") << QVariant(QString("3600000000")) << 5;
    // Only an exact match selects a row; a value between two rows is not rounded to the nearer
    // one.
    QTest::newRow("15 minutes: no row") << QVariant(qlonglong(900000000)) << -1;
    // The wrapped value is 2400000000 - 4294967296 = -1894967296. It must select no row and is not
    // turned back into forty minutes.
    QTest::newRow("40 minutes cut to 32 bits: no row") << QVariant(int(qint32(2400000000LL - 4294967296LL))) << -1;
    QTest::newRow("not a number") << QVariant(QString("often")) << -1;
    QTest::newRow("missing") << QVariant() << -1;
}

void OptionValuesTest::storedIntervalsReadBack() {
    QFETCH(QVariant, stored);
    QFETCH(int, row);
    QCOMPARE(OptionValues::IntervalRow(stored), row);
    // Rows run from 0 to 5. The -1 that stands for no row gives an invalid value when passed back,
    // so it cannot be mistaken for an interval.
    QVERIFY(!OptionValues::IntervalValue(-1).isValid());
    QVERIFY(!OptionValues::IntervalValue(6).isValid());
}

// The emptyValid flag matters only for an empty text. The others are addresses that the text must
// not repeat.
void OptionValuesTest::addresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("emptyValid");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("empty, optional") << "" << true << QStringList() << false;
    QTest::newRow("empty, required") << "" << false << QStringList() << true;
    // At least two characters must follow the at sign, but no full stop is needed: "a@bc" passes
    // and "a@b" does not.
    QTest::newRow("one character after the at sign") << "a@b" << true << QStringList() << true;
    QTest::newRow("two characters after it") << "a@bc" << true << QStringList() << false;
    QTest::newRow("with a full stop") << "a@b.c" << true << QStringList() << false;
    QTest::newRow("white space") << "a b@c.de" << true << QStringList() << true;
    QTest::newRow("second at sign") << "a@b@c.de" << true << QStringList() << true;
    QTest::newRow("comma") << "a,b@c.de" << true << QStringList() << true;
    QTest::newRow("apostrophe") << "a'b@c.de" << true << QStringList() << true;
    QTest::newRow("vertical bar") << "a|b@c.de" << true << QStringList() << true;
    QTest::newRow("angle bracket") << "<a@c.de" << true << QStringList() << true;
    QTest::newRow("double quote is allowed") << "\"a\"@c.de" << true << QStringList() << false;
    // Letter case is ignored on both sides of the at sign.
    QTest::newRow("clash ignoring letter case") << "News@Example.org" << true << QStringList{"news@example.ORG"} << true;
    // Other fields that are still empty never count as a clash.
    QTest::newRow("no clash with an empty other") << "news@example.org" << false << QStringList{"", ""} << false;
    QTest::newRow("differs from all") << "news@example.org" << false << QStringList{"admin@example.org"} << false;
}

void OptionValuesTest::addresses() {
    QFETCH(QString, text);
    QFETCH(bool, emptyValid);
    QFETCH(QStringList, others);
    QFETCH(bool, invalid);
    QCOMPARE(AddressRules::Invalid(text, emptyValid, others), invalid);
}

void OptionValuesTest::requiredSettingsOfAFirstStart() {
    const Dictionary defaults = BuildConfiguration("english");
    // The thirteen are the settings layer's required keys, in the same order.
    QStringList keys;
    for (const auto& required : RequiredSettings::Keys()) keys << QString::fromLatin1(required.key);
    // The lists are compared in order, so a key added to one must go into the other at the same
    // place.
    QCOMPARE(keys, RequiredConfigurationKeys());

    RequiredSettings::Entries entries;
    RequiredSettings::Seed(defaults, entries);
    // Only keys whose default is empty get an entry; required keys with a built-in text are left
    // out. The digit before the full stop is the page, so the administrator's address belongs to
    // page 2 and the rest to page 1.
    const QStringList expected = {"1.POPPassword",     "1.POPServerAddress",       "1.POPUserName",
                                  "1.SMTPPassword",    "1.SMTPServerAddress",      "1.SMTPUserName",
                                  "1.SystemMailAccountAddress", "2.AdminEMailAddress"};
    QCOMPARE(entries.keys(), expected);
    QVERIFY(RequiredSettings::AnyMissing(entries));
    QCOMPARE(RequiredSettings::ConfigurationMark(defaults), QString::fromUtf8("\u2718 "));

    // Any text counts as present (a single space too, or an address an indicator rejects).
    Dictionary filled = defaults;
    // Only empty values are replaced, so the built-in defaults stay as they are.
    for (const QString& key : keys)
        if (filled.value(key).toString().isEmpty()) filled.insert(key, " ");
    filled.insert("AdminEMailAddress", "not an address");
    // A new map, so entries left from the first Seed cannot affect the result.
    RequiredSettings::Entries none;
    RequiredSettings::Seed(filled, none);
    QVERIFY(none.isEmpty());
    QCOMPARE(RequiredSettings::ConfigurationMark(filled), QString::fromUtf8("\u2714 "));
}

void OptionValuesTest::pageMarksFollowTheirDigit() {
    // An entry alone does not make a page incomplete; its value must be true. Pages 1 and 3 have
    // entries here and still count as complete.
    RequiredSettings::Entries entries = {{"1.POPServerAddress", false},
                                         {"2.MailFromAddress", true},
                                         {"3.CopiesOfCommandMailRepliesRecipient", false}};
    QVERIFY(!RequiredSettings::PageIncomplete(entries, '1'));
    QVERIFY(RequiredSettings::PageIncomplete(entries, '2'));
    QVERIFY(!RequiredSettings::PageIncomplete(entries, '3'));
    // A page without any entry is complete.
    QVERIFY(!RequiredSettings::PageIncomplete(entries, '0'));
    QCOMPARE(RequiredSettings::TabPosition('1'), 0);
    QCOMPARE(RequiredSettings::TabPosition('2'), 1);
    QCOMPARE(RequiredSettings::TabPosition('3'), 2);
    // Digits 1 to 3 map to the position one lower, while 0 stands for the last position, not for
    // one before the first.
    QCOMPARE(RequiredSettings::TabPosition('0'), 3);
    QCOMPARE(RequiredSettings::Mark(true), QString::fromUtf8("\u2718 "));
    QCOMPARE(RequiredSettings::Mark(false), QString::fromUtf8("\u2714 "));
}

// The guiless main creates only a core application, so a test that needs a widget cannot be added
// here.
QTEST_GUILESS_MAIN(OptionValuesTest)
#include "option_values_test.moc"
