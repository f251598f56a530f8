// The number fields of the element windows: the rules as a table (typing at the caret
// and over a selection, bounds, steppers, the refill of an emptied field), and a real
// field with its buttons (typed keys, paste, marks only for real changes, the stored
// "Auto" under a German interface).
#include "elementwindows/NumberField.h"
#include "elementwindows/LayoutTexts.h"
#include "platform/Localized.h"
#include "support/TestHome.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

class NumberFieldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steppers_data();
    void steppers();
    void typing_data();
    void typing();
    void pasteAndRefill();
    void autoIsStoredInEnglish();

private:
    TestHome m_home;
};

namespace {
NumberRule RuleNamed(const QString& name) {
    if (name == u"width") return NumberRules::Width();
    if (name == u"height") return NumberRules::Height(QStringLiteral("Auto"));
    if (name == u"space") return NumberRules::Space();
    if (name == u"thickness") return NumberRules::Thickness();
    return NumberRules::Radius();
}

struct Field {
    TextField field;
    BevelButton plus;
    BevelButton minus;
    int changes = 0;
    NumberField number;
    explicit Field(NumberRule rule)
        : number(&field, &plus, &minus, std::move(rule), [this] { ++changes; }) {}
};
}  // namespace

void NumberFieldTest::steppers_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plus");
    QTest::addColumn<QString>("minus");
    QTest::newRow("thickness at its top") << "thickness" << "10" << "10" << "9";
    QTest::newRow("thickness at its bottom") << "thickness" << "1" << "2" << "1";
    QTest::newRow("radius at 360") << "radius" << "360" << "360" << "359";
    QTest::newRow("radius at 0") << "radius" << "0" << "1" << "0";
    QTest::newRow("radius not a number") << "radius" << "abc" << "1" << "abc";
    QTest::newRow("width at 100") << "width" << "100" << "100" << "99";
    QTest::newRow("width at 1") << "width" << "1" << "2" << "1";
    QTest::newRow("space has no top") << "space" << "999" << "1000" << "998";
    QTest::newRow("height from Auto") << "height" << "Auto" << "10" << "Auto";
    QTest::newRow("height 20") << "height" << "20" << "30" << "10";
    QTest::newRow("height 10") << "height" << "10" << "20" << "Auto";
    QTest::newRow("height 15") << "height" << "15" << "25" << "5";
    QTest::newRow("height 5") << "height" << "5" << "15" << "Auto";
}

void NumberFieldTest::steppers() {
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(QString, plus);
    QFETCH(QString, minus);
    const NumberRule r = RuleNamed(rule);
    QCOMPARE(r.Plus(text), plus);
    QCOMPARE(r.Minus(text), minus);
    // The buttons of a real field do the same and count a change only when the text changed.
    Field f(r);
    f.number.SetValue(text);
    f.plus.click();
    QCOMPARE(f.field.text(), plus);
    QCOMPARE(f.changes, plus == text ? 0 : 1);
}

void NumberFieldTest::typing_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectFrom");  // -1: caret at the end
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::newRow("thickness 1 then 0") << "thickness" << "1" << -1 << "0" << "10";
    QTest::newRow("thickness 1 then 1 refused") << "thickness" << "1" << -1 << "1" << "1";
    // Over a selection the key replaces it: "5" over "1" gives 5, within the bound.
    QTest::newRow("thickness 5 over selection") << "thickness" << "1" << 0 << "5" << "5";
    QTest::newRow("radius 36 then 0") << "radius" << "36" << -1 << "0" << "360";
    QTest::newRow("radius 36 then 1 refused") << "radius" << "36" << -1 << "1" << "36";
    QTest::newRow("width 100 selected, 5") << "width" << "100" << 0 << "5" << "5";
    QTest::newRow("width 10 then 0") << "width" << "10" << -1 << "0" << "100";
    QTest::newRow("width 10 then 1 refused") << "width" << "10" << -1 << "1" << "10";
    QTest::newRow("letters refused") << "space" << "12" << -1 << "a-." << "12";
    QTest::newRow("space any length") << "space" << "1" << -1 << "23456" << "123456";
    QTest::newRow("height 0 becomes Auto") << "height" << "20" << 0 << "0" << "Auto";
    QTest::newRow("height digits after Auto refused") << "height" << "Auto" << -1 << "5" << "Auto";
}

void NumberFieldTest::typing() {
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(int, selectFrom);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    Field f(RuleNamed(rule));
    f.number.SetValue(text);
    f.field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.field));
    if (selectFrom >= 0) f.field.setSelection(selectFrom, int(text.size()) - selectFrom);
    else f.field.end(false);
    QTest::keyClicks(&f.field, keys);
    QCOMPARE(f.field.text(), result);
    QCOMPARE(f.changes > 0, result != text);
}

void NumberFieldTest::pasteAndRefill() {
    Field f(NumberRules::Radius());
    f.number.SetValue(QStringLiteral("12"));
    f.field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.field));
    // Pasted text is judged like typed text: "abc" and "400" are refused, "5" passes.
    f.field.end(false);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    f.field.paste();
    QCOMPARE(f.field.text(), QStringLiteral("12"));
    f.field.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("400"));
    f.field.paste();
    QCOMPARE(f.field.text(), QStringLiteral("12"));
    QCOMPARE(f.changes, 0);
    f.field.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("5"));
    f.field.paste();
    QCOMPARE(f.field.text(), QStringLiteral("5"));
    QCOMPARE(f.changes, 1);
    // Backspace on the last digit empties the field; it is refilled at once.
    f.field.end(false);
    QTest::keyClick(&f.field, Qt::Key_Backspace);
    QCOMPARE(f.field.text(), QStringLiteral("0"));
    Field width(NumberRules::Width());
    width.number.SetValue(QStringLiteral("7"));
    width.field.end(false);
    QTest::keyClick(&width.field, Qt::Key_Backspace);
    QCOMPARE(width.field.text(), QStringLiteral("100"));
}

void NumberFieldTest::autoIsStoredInEnglish() {
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    const QString shown = LayoutTexts::Text(QStringLiteral("WHTMLElementHeadlineOptions"), "SayAuto");
    QVERIFY2(shown != u"Auto", qPrintable(shown));
    Field f(NumberRules::Height(shown));
    // Stored in any letter case, shown in the interface's word, stored back as "Auto".
    f.number.SetValue(QStringLiteral("auto"));
    QCOMPARE(f.field.text(), shown);
    QCOMPARE(f.number.Value(), QStringLiteral("Auto"));
    f.plus.click();
    QCOMPARE(f.number.Value(), QStringLiteral("10"));
    f.minus.click();
    QCOMPARE(f.field.text(), shown);
    QCOMPARE(f.number.Value(), QStringLiteral("Auto"));
    // Both words read as automatic: plus from either gives the first step.
    QCOMPARE(f.number.Rule().Plus(shown), QStringLiteral("10"));
    QCOMPARE(f.number.Rule().Plus(QStringLiteral("Auto")), QStringLiteral("10"));
    RemoveTranslations();
}

QTEST_MAIN(NumberFieldTest)
#include "number_field_test.moc"
