// Conditional blocks in mail bodies, input -> output to the character.
#include "mail/ConditionalStatements.h"

#include <QElapsedTimer>
#include <QtTest>

// Feeds mail texts through EvaluateConditionalStatements and compares the result character by
// character. The placeholder values are set once in initTestCase and only read afterwards. The
// table in evaluate_data carries the rules of the block language; the tests after it build costly
// or large input and also watch the clock. Three outcomes have to be told apart: a condition that
// is not met gives the ELSE text, a malformed block vanishes with both its texts, and text that is
// no block stays as it is.
class ConditionsTest : public QObject {
    Q_OBJECT
    PlaceholderValues m_values;

private Q_SLOTS:
    void initTestCase() {
        m_values.Set("<.Salutation>", "Mr");
        m_values.Set("<.FirstName>", "Anna");
        // Set but empty, which is not the same as unknown: IS EMPTY "TRUE" holds for this token,
        // while a block naming the unset token Misspelt is dropped whole.
        m_values.Set("<.LastName>", "");
        m_values.Set("<.Word>", "Settings");
        m_values.Set("<.Fd>", "Fd");
        m_values.Set("<.Age>", "10");
        m_values.Set("<.Umlaut>", "M\u00FCller");
        // 28 letters and a final exclamation mark: the pattern ^(a+)+$ can split the letters in
        // 2^27 ways, and the mark makes each of them fail.
        m_values.Set("<.Long>", QString(28, u'a') + u'!');
        m_values.Set("<.Big>", "12345678901234567890");
        m_values.Set("<.Zip>", "01067");
        m_values.Set("<.Price>", "9.5");
        m_values.Set("<.Debt>", "-12.50");
    }

    void evaluate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("result");
        const auto row = [](const char* name, const char* text, const char* result, bool preview = false) {
            QTest::newRow(name) << QString::fromUtf8(text) << preview << QString::fromUtf8(result);
        };
        row("no block", "plain <b>text</b>", "plain <b>text</b>");
        row("small letters are no block", "a<if <.Salutation> EQUAL \"Mr\" then>x</if>b",
            "a<if <.Salutation> EQUAL \"Mr\" then>x</if>b");
        row("assistant layout, THEN", "A\n<IF <.Salutation> EQUAL \"Mr\" THEN>\nHello Sir\n<ELSE>\nHello\n</IF>\nB",
            "A\nHello Sir\nB");
        row("assistant layout, ELSE", "A\n<IF <.Salutation> EQUAL \"Ms\" THEN>\nHello Madam\n<ELSE>\nHello\n</IF>\nB",
            "A\nHello\nB");
        row("no ELSE, not met", "x<IF <.Salutation> EQUAL \"Ms\" THEN>t</IF>y", "xy");
        row("&& both met", "<IF <.Salutation> EQUAL \"Mr\" && <.LastName> IS EMPTY \"TRUE\" THEN>yes<ELSE>no</IF>", "yes");
        row("&& one met", "<IF <.Salutation> EQUAL \"Ms\" && <.LastName> IS EMPTY \"TRUE\" THEN>yes<ELSE>no</IF>", "no");
        row("|| one met", "<IF <.Salutation> EQUAL \"Ms\" || <.LastName> IS EMPTY \"TRUE\" THEN>yes<ELSE>no</IF>", "yes");
        row("|| none met", "<IF <.Salutation> EQUAL \"Ms\" || <.LastName> IS EMPTY \"FALSE\" THEN>yes<ELSE>no</IF>", "no");
        row("||| exactly one", "<IF <.Salutation> EQUAL \"Ms\" ||| <.LastName> IS EMPTY \"TRUE\" THEN>yes<ELSE>no</IF>", "yes");
        row("||| both", "<IF <.Salutation> EQUAL \"Mr\" ||| <.LastName> IS EMPTY \"TRUE\" THEN>yes<ELSE>no</IF>", "no");
        // An unknown token makes the whole block malformed, so neither t nor e is left. The rows
        // that follow, up to the reserved word, reach the same ab through other errors of form.
        row("unknown token", "a<IF <.Misspelt> EQUAL \"x\" THEN>t<ELSE>e</IF>b", "ab");
        row("operator in small letters", "a<IF <.Salutation> equal \"Mr\" THEN>t</IF>b", "ab");
        row("missing blank", "a<IF <.Salutation>EQUAL \"Mr\" THEN>t</IF>b", "ab");
        row("doubled blank", "a<IF <.Salutation>  EQUAL \"Mr\" THEN>t</IF>b", "ab");
        row("value without quotes", "a<IF <.Salutation> EQUAL Mr THEN>t</IF>b", "ab");
        row("empty value", "a<IF <.Salutation> EQUAL \"\" THEN>t</IF>b", "ab");
        row("missing THEN>", "a<IF <.Salutation> EQUAL \"Mr\">t</IF>b", "ab");
        // The word equal counts as reserved here even in small letters and inside the quotes,
        // though the same small letters are not accepted as an operator.
        row("reserved word in value", "a<IF <.FirstName> EQUAL \"a equal b\" THEN>t</IF>b", "ab");
        // The block ends at the first closing mark, so it reaches from the outer opening to the
        // mark after b. With a second opening inside it is malformed and dropped; the rest, from
        // the blank before c, stays as text.
        row("nested block", "<IF <.Salutation> EQUAL \"Mr\" THEN>a <IF <.FirstName> EQUAL \"Anna\" THEN>b</IF> c</IF>",
            " c</IF>");
        row("two blocks in a row", "<IF <.Salutation> EQUAL \"Mr\" THEN>1</IF><IF <.FirstName> EQUAL \"Bob\" THEN>2<ELSE>3</IF>",
            "13");
        row("opening without closing stays", "a <IF <.Salutation> EQUAL \"Mr\" THEN>t", "a <IF <.Salutation> EQUAL \"Mr\" THEN>t");
        row("IS EMPTY TRUE on empty", "<IF <.LastName> IS EMPTY \"TRUE\" THEN>t<ELSE>e</IF>", "t");
        row("IS EMPTY FALSE on empty", "<IF <.LastName> IS EMPTY \"FALSE\" THEN>t<ELSE>e</IF>", "e");
        row("IS EMPTY FALSE on text", "<IF <.FirstName> IS EMPTY \"FALSE\" THEN>t<ELSE>e</IF>", "t");
        row("CONTAINS tt", "<IF <.Word> CONTAINS \"tt\" THEN>t<ELSE>e</IF>", "t");
        row("CONTAINS TT distinguishes case", "<IF <.Word> CONTAINS \"TT\" THEN>t<ELSE>e</IF>", "e");
        // In hexadecimal Fd is 46 64 and f is 66, a pair that also stands across the border of the
        // two bytes. A search in hex digits would find it; one by characters must not.
        row("CONTAINS whole characters only", "<IF <.Fd> CONTAINS \"f\" THEN>t<ELSE>e</IF>", "e");
        row("CONTAINS beyond ASCII", "<IF <.Umlaut> CONTAINS \"\u00FCl\" THEN>t<ELSE>e</IF>", "t");
        row("NOT CONTAINS", "<IF <.Word> NOT CONTAINS \"xyz\" THEN>t<ELSE>e</IF>", "t");
        row("NOT CONTAINS on empty", "<IF <.LastName> NOT CONTAINS \"x\" THEN>t<ELSE>e</IF>", "t");
        row("GREATER THAN equal texts", "<IF <.FirstName> GREATER THAN \"Anna\" THEN>t<ELSE>e</IF>", "e");
        row("LESS THAN equal texts", "<IF <.FirstName> LESS THAN \"Anna\" THEN>t<ELSE>e</IF>", "e");
        row("GREATER THAN texts", "<IF <.FirstName> GREATER THAN \"Adam\" THEN>t<ELSE>e</IF>", "t");
        // Both sides read as numbers, so 10 is above 9; as texts, 1 would sort before 9.
        row("GREATER THAN numbers", "<IF <.Age> GREATER THAN \"9\" THEN>t<ELSE>e</IF>", "t");
        row("LESS THAN numbers", "<IF <.Age> LESS THAN \"9\" THEN>t<ELSE>e</IF>", "e");
        // EQUAL compares text: another way of writing the same number is another text.
        row("EQUAL same text", "<IF <.Age> EQUAL \"10\" THEN>t<ELSE>e</IF>", "t");
        row("EQUAL other writing of a number", "<IF <.Age> EQUAL \"10.0\" THEN>t<ELSE>e</IF>", "e");
        row("EQUAL leading zero", "<IF <.Zip> EQUAL \"1067\" THEN>t<ELSE>e</IF>", "e");
        row("NOT EQUAL leading zero", "<IF <.Zip> NOT EQUAL \"1067\" THEN>t<ELSE>e</IF>", "t");
        row("EQUAL ignores letter case", "<IF <.FirstName> EQUAL \"aNNA\" THEN>t<ELSE>e</IF>", "t");
        // GREATER THAN and LESS THAN order numbers by value, exactly at any length.
        row("long numbers differ in the last digit", "<IF <.Big> EQUAL \"12345678901234567891\" THEN>t<ELSE>e</IF>", "e");
        // Doubles of this size lie 2048 apart, so both numbers would round to the same one. The t
        // needs an exact comparison.
        row("GREATER THAN long numbers", "<IF <.Big> GREATER THAN \"12345678901234567889\" THEN>t<ELSE>e</IF>", "t");
        row("LESS THAN long numbers", "<IF <.Big> LESS THAN \"12345678901234567891\" THEN>t<ELSE>e</IF>", "t");
        row("GREATER THAN beyond double precision", "<IF <.Big> GREATER THAN \"12345678901234567889.99999\" THEN>t<ELSE>e</IF>", "t");
        row("LESS THAN decimals by value, not text", "<IF <.Price> LESS THAN \"10\" THEN>t<ELSE>e</IF>", "t");
        row("negative numbers", "<IF <.Debt> LESS THAN \"-12.4\" THEN>t<ELSE>e</IF>", "t");
        row("negative against positive", "<IF <.Debt> GREATER THAN \"0.5\" THEN>t<ELSE>e</IF>", "e");
        row("same value written otherwise is not greater", "<IF <.Age> GREATER THAN \"10.00\" THEN>t<ELSE>e</IF>", "e");
        row("NOT EQUAL", "<IF <.Salutation> NOT EQUAL \"Ms\" THEN>t<ELSE>e</IF>", "t");
        row("MATCH REGEX met", "<IF <.FirstName> MATCH REGEX \"^An+a$\" THEN>t<ELSE>e</IF>", "t");
        row("MATCH REGEX is case-sensitive", "<IF <.FirstName> MATCH REGEX \"^anna\" THEN>t<ELSE>e</IF>", "e");
        // Two bars inside the quotes make the block malformed, so both texts go. The next row
        // differs: a pattern that does not compile is a condition that is not met, and the ELSE
        // text appears.
        row("MATCH REGEX with || is invalid", "a<IF <.FirstName> MATCH REGEX \"A||B\" THEN>t<ELSE>e</IF>b", "ab");
        row("invalid pattern, one condition", "<IF <.FirstName> MATCH REGEX \"(\" THEN>t<ELSE>e</IF>", "e");
        row("invalid pattern with &&", "<IF <.FirstName> MATCH REGEX \"(\" && <.Salutation> EQUAL \"Mr\" THEN>t<ELSE>e</IF>", "e");
        row("invalid pattern with ||", "<IF <.FirstName> MATCH REGEX \"(\" || <.Salutation> EQUAL \"Mr\" THEN>t<ELSE>e</IF>", "t");
        row("quotes inside the value", "<IF <.FirstName> EQUAL \"say \"hi\"\" THEN>t<ELSE>e</IF>", "e");
        row("Okay after the token", "<IF <.FirstName>Okay EQUAL \"Anna\" THEN>t<ELSE>e</IF>", "t");
        row("two ELSE", "<IF <.Salutation> EQUAL \"Ms\" THEN>a<ELSE>b<ELSE>c</IF>", "b");
        // The dividing ELSE is looked for after the condition; otherwise the quoted value would
        // cut the block in two.
        row("ELSE only inside the condition", "<IF <.FirstName> NOT EQUAL \"<ELSE>\" THEN>t</IF>", "t");
        row("THEN text trimmed", "[<IF <.Salutation> EQUAL \"Mr\" THEN> \t spaced \n </IF>]", "[spaced]");
        // The first text differs from the block in letter case alone. Replacing by a search that
        // ignores case would hit it, so the result shows that the block is replaced at its own
        // position.
        row("block replaced where it matched",
            "<if <.salutation> equal \"mr\" then>yes</if> <IF <.Salutation> EQUAL \"Mr\" THEN>yes</IF>",
            "<if <.salutation> equal \"mr\" then>yes</if> yes");
        row("<IF</IF> is no block", "a<IF</IF>b", "a<IF</IF>b");
        row("closing before opening stays", "</IF> a <IF <.Salutation> EQUAL \"Mr\" THEN>t</IF>", "</IF> a t");
        // The first block yields IF, which with the single bracket before it forms a new opening
        // mark. The scan therefore has to look again from before the replaced text: the new block
        // compares FirstName with Anna and yields joined.
        row("chosen text joins the text before into a block",
            "<<IF <.Salutation> EQUAL \"Mr\" THEN>IF</IF> <.FirstName> EQUAL \"Anna\" THEN>joined</IF>!", "joined!");
        // Preview does not weigh the condition: Mr is not Ms, yet the THEN text appears. The form
        // is still checked, as the next row shows.
        row("preview shows THEN", "<IF <.Salutation> EQUAL \"Ms\" THEN>t<ELSE>e</IF>", "t", true);
        row("preview removes invalid", "a<IF <.Misspelt> EQUAL \"x\" THEN>t<ELSE>e</IF>b", "ab", true);
    }
    void evaluate() {
        QFETCH(QString, text);
        QFETCH(bool, preview);
        QFETCH(QString, result);
        QCOMPARE(EvaluateConditionalStatements(text, m_values, preview), result);
    }

    // A pattern with catastrophic backtracking written by a mail author does not
    // stall the send: it runs into the match limit and counts as not matching.
    void authorPatternHasMatchLimit() {
        QElapsedTimer timer;
        timer.start();
        // The value cannot match with or without a limit, so e alone proves little; the elapsed
        // time below shows that the match was cut short.
        const QString result =
            EvaluateConditionalStatements("<IF <.Long> MATCH REGEX \"^(a+)+$\" THEN>t<ELSE>e</IF>", m_values, false);
        QCOMPARE(result, QStringLiteral("e"));
        QVERIFY2(timer.elapsed() < TestBudget(2000), qPrintable(QString::number(timer.elapsed())));
    }

    // A setting at the start of the author's pattern cannot lift the limit: such a
    // pattern counts as not matching, however it is written.
    void authorPatternCannotLiftTheLimit_data() {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("match limit") << "(*LIMIT_MATCH=1000000000)^(a+)+$";
        QTest::newRow("depth limit") << "(*LIMIT_DEPTH=1000000000)(*LIMIT_MATCH=1000000000)^(a+)+$";
        QTest::newRow("heap limit") << "(*LIMIT_HEAP=1000000)^(a+)+$";
        QTest::newRow("no start optimisation") << "(*NO_START_OPT)(*LIMIT_MATCH=1000000000)^(a+)+$";
        // Without its leading setting this pattern would match the 28 letters and the mark and
        // give t, so here the e itself shows the refusal. In the rows above e would come out in
        // either case, and the time decides.
        QTest::newRow("a verb that changes nothing is refused too") << "(*UTF)^a+!$";
    }
    void authorPatternCannotLiftTheLimit() {
        QFETCH(QString, pattern);
        QElapsedTimer timer;
        timer.start();
        const QString result = EvaluateConditionalStatements(
            "<IF <.Long> MATCH REGEX \"" + pattern + "\" THEN>t<ELSE>e</IF>", m_values, false);
        QCOMPARE(result, QStringLiteral("e"));
        QVERIFY2(timer.elapsed() < TestBudget(2000), qPrintable(QString::number(timer.elapsed())));
    }

    // The patterns that read a block's condition have a limit of their own: a large
    // block that keeps them backtracking is dropped as malformed, quickly.
    void blockPatternsHaveMatchLimit() {
        // 26 characters repeated 3000 times make 78,000. The block then ends in THEN without its
        // closing bracket, so a pattern can read the long condition and still fail at the very
        // end.
        const QString condition = "<.FirstName> EQUAL \"x\" && ";
        const QString block = "<IF " + condition.repeated(3000) + "no THEN</IF>";
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(EvaluateConditionalStatements("a" + block + "b", m_values, false), QStringLiteral("ab"));
        QVERIFY2(timer.elapsed() < TestBudget(3000), qPrintable(QString::number(timer.elapsed())));
        // A well-formed block of the same size still resolves.
        const QString text = QString("long text ").repeated(20000);
        QCOMPARE(EvaluateConditionalStatements("<IF <.FirstName> EQUAL \"Anna\" THEN>" + text + "</IF>", m_values, false),
                 text.trimmed());
        // A text of about 200,000 characters must not use up the limit, neither with one
        // condition, as above, nor with two and an ELSE. The expected text is trimmed since the
        // last repeat ends in a blank.
        QCOMPARE(EvaluateConditionalStatements("<IF <.FirstName> EQUAL \"Anna\" && <.Salutation> EQUAL \"Mr\" THEN>" + text +
                                                   "<ELSE>x</IF>", m_values, false),
                 text.trimmed());
    }
};

QTEST_GUILESS_MAIN(ConditionsTest)
#include "conditions_test.moc"
