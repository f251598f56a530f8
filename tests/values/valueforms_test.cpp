/*
 * Checks the text forms in which subscriptions, address lists, flags and integers are kept. A
 * subscription text is a row of segments, each closed by a bar and holding label, state and time
 * parted by commas; an address list closes each address with a bar in the same way. The tests
 * parse such texts, change them and compare the result character by character, so that unrelated
 * segments and the closing bars survive. Labels are matched with their case, addresses without it.
 */
#include "values/ValueForms.h"

#include <QtTest>

using namespace ValueForms;

class ValueFormsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void membershipIsExactPerEntry_data();
    void membershipIsExactPerEntry();
    void subscriptionsRoundTrip();
    void setAndRemoveKeepOtherSegments();
    void noSubscriptions_data();
    void noSubscriptions();
    void addressLists();
    void addressForm_data();
    void addressForm();
    void labelsFlagsAndIntegers();
};

// One time shared by the entries, so that the expected texts differ only in label and state.
static const QString kT = "2015-03-04 09:05:07";

void ValueFormsTest::membershipIsExactPerEntry_data() {
    QTest::addColumn<QString>("lists");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("found");
    const QString newsletterOnly = "Newsletter,OK," + kT + "|";
    const QString two = "Newsletter,OPTIN," + kT + "|Employees,OK," + kT + "|";
    // A plain text search would find "News" at the start of "Newsletter"; the label has to equal
    // the whole first field.
    QTest::newRow("prefix label is no member") << newsletterOnly << "News" << QStringList{} << false;
    QTest::newRow("other case is no member") << newsletterOnly << "newsletter" << QStringList{} << false;
    // An empty list of states means that any state will do.
    QTest::newRow("exact label, any state") << newsletterOnly << "Newsletter" << QStringList{} << true;
    QTest::newRow("second entry") << two << "Employees" << QStringList{"OK"} << true;
    // The entry exists, but its state is OPTIN, which is not among the two asked for. The OK of
    // the Employees entry must not count for it.
    QTest::newRow("state must match") << two << "Newsletter" << QStringList{"OK", "OPTOUT"} << false;
    QTest::newRow("label inside another entry") << "MyNewsletter,OK," + kT + "|" << "Newsletter" << QStringList{}
                                                << false;
    // Only the first field is a label; here "OK" stands in the second.
    QTest::newRow("label as a state word") << "A,OK," + kT + "|" << "OK" << QStringList{} << false;
    QTest::newRow("empty text") << QString() << "Newsletter" << QStringList{} << false;
}

void ValueFormsTest::membershipIsExactPerEntry() {
    QFETCH(QString, lists);
    QFETCH(QString, label);
    QFETCH(QStringList, states);
    QFETCH(bool, found);
    QCOMPARE(HasSubscription(lists, label, states), found);
}

void ValueFormsTest::subscriptionsRoundTrip() {
    // The text ends with a bar, yet two entries are expected and not an empty third. Writing them
    // back must give that last bar again, or the round trip fails.
    const QString text = "Newsletter,OPTIN," + kT + "|Employees,OK," + kT + "|";
    const auto entries = ParseSubscriptions(text);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0], (SubscriptionEntry{"Newsletter", "OPTIN", kT}));
    QCOMPARE(entries[1], (SubscriptionEntry{"Employees", "OK", kT}));
    QCOMPARE(WriteSubscriptions(entries), text);
    QCOMPARE(WriteSubscriptions({{"Newsletter", "OK", kT}}), "Newsletter,OK," + kT + "|");
    QVERIFY(!ReceivesList(text, "Newsletter"));  // OPTIN receives nothing
    // OPTOUT counts as receiving the list, unlike OPTIN in the line before.
    QVERIFY(ReceivesList("Newsletter,OPTOUT," + kT + "|", "Newsletter"));
    // The result is empty when no entry matches, as the next line shows for a label in other case,
    // so it may be followed only where a match is certain.
    QCOMPARE(FindSubscription(text, "Employees")->state, QString("OK"));
    QVERIFY(!FindSubscription(text, "employees"));
}

void ValueFormsTest::setAndRemoveKeepOtherSegments() {
    // The middle segment has no commas and is no entry. Changes to its neighbours must carry it
    // along untouched and in its place.
    const QString text = "News,OK," + kT + "|garbage|Newsletter,OPTIN," + kT + "|";
    QCOMPARE(SetSubscription(text, "Newsletter", "OK", "2016-01-01 00:00:00"),
             "News,OK," + kT + "|garbage|Newsletter,OK,2016-01-01 00:00:00|");
    // An unknown label is added at the end. The text already closes with a bar, so the new entry
    // follows directly.
    QCOMPARE(SetSubscription(text, "Extra", "OPTIN", kT), text + "Extra,OPTIN," + kT + "|");
    // The segment goes together with its bar, and "Newsletter" stays although it begins with the
    // removed label.
    QCOMPARE(RemoveSubscription(text, "News"), "garbage|Newsletter,OPTIN," + kT + "|");
    QCOMPARE(RemoveSubscription(text, "news"), text);
    // A null label matches nothing, so the text comes back as it was.
    QCOMPARE(RemoveSubscription(text, QString()), text);
    // Duplicate entries of one label collapse into one at the first place.
    QCOMPARE(SetSubscription("A,OK,x|B,OK,y|A,OPTIN,z|", "A", "OPTOUT", "t"), QString("A,OPTOUT,t|B,OK,y|"));
}

void ValueFormsTest::noSubscriptions_data() {
    QTest::addColumn<QString>("lists");
    QTest::addColumn<bool>("none");
    QTest::newRow("empty") << QString() << true;
    // A bar alone closes an empty segment, which is no subscription.
    QTest::newRow("lone bar") << "|" << true;
    QTest::newRow("one entry") << "A,OK," + kT + "|" << false;
}

void ValueFormsTest::noSubscriptions() {
    QFETCH(QString, lists);
    QFETCH(bool, none);
    QCOMPARE(HasNoSubscriptions(lists), none);
}

void ValueFormsTest::addressLists() {
    const QString list = "Anna@Example.org|bob@example.org|";
    // Parsing keeps the spelling of each address; case is ignored only when addresses are
    // compared.
    QCOMPARE(ParseAddressList(list), (QStringList{"Anna@Example.org", "bob@example.org"}));
    QCOMPARE(ParseAddressList(QString()), QStringList{});
    QVERIFY(AddressListContains(list, "anna@example.ORG"));
    // An address cut short at its front or at its end is no match: whole addresses are compared,
    // not parts of the text.
    QVERIFY(!AddressListContains(list, "nna@example.org"));
    QVERIFY(!AddressListContains(list, "bob@example.or"));
    QCOMPARE(RemoveFromAddressList(list, "ANNA@example.org"), QString("bob@example.org|"));
    QCOMPARE(AppendToAddressList(QString(), "c@d.ef"), QString("c@d.ef|"));
    // Empty addresses are left out, otherwise two bars would stand side by side.
    QCOMPARE(WriteAddressList({"a@b.cd", "", "e@f.gh"}), QString("a@b.cd|e@f.gh|"));
}

void ValueFormsTest::addressForm_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "max.mustermann@example.invalid" << true;
    // The least that passes is one character before the @ and two after it; the next two rows fall
    // short on either side.
    QTest::newRow("shortest") << "a@bc" << true;
    QTest::newRow("one after @") << "a@b" << false;
    QTest::newRow("nothing before @") << "@example.org" << false;
    QTest::newRow("two @") << "a@b@example.org" << false;
    // A bar inside an address would split it in two when the list is parsed, and a comma is what
    // parts the fields of a subscription.
    QTest::newRow("bar") << "a|b@example.org" << false;
    QTest::newRow("comma") << "a,b@example.org" << false;
    QTest::newRow("apostrophe") << "o'neil@example.org" << false;
    QTest::newRow("angle") << "<a@example.org>" << false;
    QTest::newRow("blank") << "a b@example.org" << false;
    // Blank space at the end is refused as well, not trimmed away.
    QTest::newRow("tab") << "ab@example.org\t" << false;
}

void ValueFormsTest::addressForm() {
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(IsValidEMailAddress(address), valid);
}

void ValueFormsTest::labelsFlagsAndIntegers() {
    QVERIFY(IsValidLabel("Newsletter2"));
    QVERIFY(!IsValidLabel(""));
    QVERIFY(!IsValidLabel("News letter"));
    // A letter outside ASCII makes a label invalid, while a digit is accepted.
    QVERIFY(!IsValidLabel("Straße"));
    QCOMPARE(FlagText(true), QString("TRUE"));
    QCOMPARE(FlagText(false), QString("FALSE"));
    QVERIFY(IsTrueFlag("TRUE"));
    // Flags are compared with their case: lower case "true" does not count as set.
    QVERIFY(!IsTrueFlag("true"));
    // The fallback -99 turns a failed parse into a plain mismatch instead of reading an empty
    // result.
    QCOMPARE(ParseInteger(QVariant("3")).value_or(-99), 3);
    QCOMPARE(ParseInteger(QVariant(4)).value_or(-99), 4);
    QCOMPARE(ParseInteger(QVariant(" 2 ")).value_or(-99), 2);
    QVERIFY(!ParseInteger(QVariant("abc")));
    QVERIFY(!ParseInteger(QVariant()));
    // A fraction is refused rather than rounded or cut to 2.
    QVERIFY(!ParseInteger(QVariant(2.5)));
    // Every line gets a line end, the empty one and the last one too.
    QCOMPARE(JoinLines({"a", "", "b"}), QString("a") + LineEnd() + LineEnd() + "b" + LineEnd());
}

// The value forms need no widgets, so this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(ValueFormsTest)
#include "valueforms_test.moc"
