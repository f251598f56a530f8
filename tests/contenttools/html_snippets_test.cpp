// The texts the HTML body helpers insert: snippets with their escaping and limits, the
// address completion, the skeleton in its three cases, the colour notation and the
// decoding of imported HTML files.
#include "contenttools/HtmlFileImport.h"
#include "contenttools/HtmlSnippets.h"
#include "codecs/TextEncoding.h"
#include "values/ValueForms.h"

#include <QtTest>

using namespace HtmlSnippets;
using ValueForms::LineEnd;

// Calls the helpers that build HTML text and compares their output with literal strings, then
// decodes byte arrays the way an imported file would be. Addresses and decoding run from tables
// filled by the methods ending in _data; the other tests list their cases directly. Expected
// multi-line output is put together by Lines with the same LineEnd() the helpers are checked for,
// so the comparisons do not fix one kind of line end.
class HtmlSnippetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addresses_data();
    void addresses();
    void snippets();
    void repeatsAreBounded();
    void skeleton();
    void colours();
    void decoding_data();
    void decoding();
};

namespace {
// The last line gets a line end too, so a snippet has to finish with one.
QString Lines(const QStringList& lines) { return lines.join(LineEnd()) + LineEnd(); }
}  // namespace

void HtmlSnippetsTest::addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("mailto");
    QTest::addColumn<QString>("completed");
    QTest::newRow("empty") << "" << false << "http://";
    QTest::newRow("bare host") << "example.org/a" << false << "http://example.org/a";
    QTest::newRow("http") << "http://x" << false << "http://x";
    QTest::newRow("HTTPS capital") << "HTTPS://x" << false << "HTTPS://x";
    QTest::newRow("ftp") << "ftp://server/logo.png" << false << "ftp://server/logo.png";
    // The four letters "http" are not enough; without "://" the text is taken as a host name.
    QTest::newRow("httpserver") << "httpserver/x" << false << "http://httpserver/x";
    // A scheme counts just at the very start, not somewhere inside a query.
    QTest::newRow("https inside") << "logo.png?from=https://s" << false << "http://logo.png?from=https://s";
    // Blanks are not trimmed, so the address no longer starts with its scheme and gets a second
    // one.
    QTest::newRow("leading blank") << " http://x" << false << "http:// http://x";
    QTest::newRow("mailto in link") << "mailto:x@y.org" << true << "mailto:x@y.org";
    QTest::newRow("MAILTO in link") << "MAILTO:x@y.org" << true << "MAILTO:x@y.org";
    QTest::newRow("mailto in image") << "mailto:x" << false << "http://mailto:x";
}

void HtmlSnippetsTest::addresses() {
    QFETCH(QString, address);
    QFETCH(bool, mailto);
    QFETCH(QString, completed);
    QCOMPARE(CompleteAddress(address, mailto), completed);
}

void HtmlSnippetsTest::snippets() {
    // The fields are address, height, width, border and alternative text, in that order: "10" is
    // the height and "20" the width.
    QCOMPARE(Image({"http://a/b.png", "10", "20", "0", "Logo"}),
             QStringLiteral("<img src=\"http://a/b.png\" height=\"10\" width=\"20\" border=\"0\" alt=\"Logo\">") +
                 LineEnd());
    // A "|" stays in its field; a quote cannot end the attribute; angle brackets are
    // harmless inside the quotes and stay.
    QCOMPARE(Image({"http://a/b.png?x=1&y=2", "10", "10", "0", "a|b \"c\" <d>"}),
             QStringLiteral("<img src=\"http://a/b.png?x=1&amp;y=2\" height=\"10\" width=\"10\" border=\"0\" "
                            "alt=\"a|b &quot;c&quot; <d>\">") + LineEnd());
    // The link text is kept as typed: it may hold markup.
    QCOMPARE(Link({"http://x", "<b>Go</b> | on", "_blank", "Say \"hi\""}),
             QStringLiteral("<a href=\"http://x\" target=\"_blank\" title=\"Say &quot;hi&quot;\"><b>Go</b> | on</a>") +
                 LineEnd());
    // The fields are rows, columns, border, spacing and padding. Two rows of three columns give
    // two <tr> lines, each followed by three cells, with no closing </tr>.
    QCOMPARE(Table({"2", "3", "1", "0", "4"}),
             Lines({"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">", "<tr>", "<td>...</td>", "<td>...</td>",
                    "<td>...</td>", "<tr>", "<td>...</td>", "<td>...</td>", "<td>...</td>", "</table>"}));
    QCOMPARE(Table({"0", "3", "0", "0", "0"}),
             Lines({"<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "</table>"}));
    // Without columns the rows are still written, whereas zero rows above leave just the table
    // tags.
    QCOMPARE(Table({"2", "0", "0", "0", "0"}),
             Lines({"<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "<tr>", "<tr>", "</table>"}));
    QCOMPARE(List(true, "2"), Lines({"<ol>", "<li>...</li>", "<li>...</li>", "</ol>"}));
    // Leading zeros do not change the value: "007" is seven.
    QCOMPARE(List(false, "007").count(QStringLiteral("<li>")), 7);
    QCOMPARE(List(false, "0"), Lines({"<ul>", "</ul>"}));
}

void HtmlSnippetsTest::repeatsAreBounded() {
    QCOMPARE(RepeatCount(QStringLiteral("100")), 100);
    QCOMPARE(RepeatCount(QStringLiteral("101")), kMaxRepeats);
    // 5000 nines are beyond the largest double, about 1.8e308, so the limit has to take hold
    // before the value becomes an int.
    QCOMPARE(RepeatCount(QString(5000, u'9')), kMaxRepeats);  // once froze the program
    // The fraction is cut off, not rounded: 2.9 gives 2.
    QCOMPARE(RepeatCount(QStringLiteral("2.9")), 2);
    QCOMPARE(RepeatCount(QStringLiteral("abc")), 0);
    // A negative number counts as no repeats, although LeadingNumber itself keeps the sign.
    QCOMPARE(RepeatCount(QStringLiteral("-3")), 0);
    QCOMPARE(List(false, QString(400, u'9')).count(QStringLiteral("<li>")), 100);
    // Rows and columns are limited separately, so the largest table has 100 * 100 = 10000 cells.
    QCOMPARE(Table({"1000", "1000", "0", "0", "0"}).count(QStringLiteral("<td>")), 100 * 100);
    QCOMPARE(LeadingNumber(QStringLiteral("007")), 7.0);
    QCOMPARE(LeadingNumber(QStringLiteral("-3")), -3.0);
    QCOMPARE(LeadingNumber(QStringLiteral("2.5x")), 2.5);
}

void HtmlSnippetsTest::skeleton() {
    const QStringList lines = SkeletonLines();
    QCOMPARE(lines.size(), 10);
    QCOMPARE(WithSkeleton(QString()).value(), Lines(lines));
    QStringList wrapped = lines;
    // Existing text takes the place of the eighth skeleton line, index 7; the other nine stay as
    // they are.
    wrapped[7] = QStringLiteral("<p>Hello</p>");
    QCOMPARE(WithSkeleton(QStringLiteral("<p>Hello</p>")).value(), Lines(wrapped));
    // A line end already at the close of the text is not doubled, so the result equals the one
    // without it.
    QCOMPARE(WithSkeleton(QStringLiteral("<p>Hello</p>") + LineEnd()).value(), Lines(wrapped));
    // Text that already holds an html tag, in capitals and with attributes here, yields no value,
    // so a page is not wrapped in a second one.
    QVERIFY(!WithSkeleton(QStringLiteral("<HTML lang=\"de\"><body>x</body></HTML>")).has_value());
}

void HtmlSnippetsTest::colours() {
    QCOMPARE(ColourNotation(0, 0, 0), QStringLiteral("#000000"));
    QCOMPARE(ColourNotation(255, 255, 255), QStringLiteral("#FFFFFF"));
    QCOMPARE(ColourNotation(255, 0, 0), QStringLiteral("#FF0000"));
    // Two upper-case digits per component, padded with a zero: 10 gives 0A, 171 is 10 * 16 + 11
    // and gives AB, 1 gives 01.
    QCOMPARE(ColourNotation(10, 171, 1), QStringLiteral("#0AAB01"));
}

void HtmlSnippetsTest::decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString sample = QStringLiteral("<p>\u201CK\u00E4se\u201D 5 \u20AC</p>");
    QTest::newRow("utf-8") << sample.toUtf8() << sample;
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + sample.toUtf8() << sample;
    QByteArray utf16("\xFF\xFE", 2);
    // Little-endian order: the low byte goes first, so U+20AC is appended as AC 20.
    for (const QChar c : sample) utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("utf-16le bom") << utf16 << sample;
    // Nothing declares a character set here. The quotes and the euro sign become single bytes from
    // 80 to 9F, which are not valid UTF-8 in these places, and the text is read as 1252.
    QTest::newRow("windows-1252") << TextEncoding::Encode(sample, QStringLiteral("windows-1252")) << sample;
    const QString latin = QStringLiteral("<meta charset=\"ISO-8859-1\"><p>K\u00E4se \u00A4</p>");
    QTest::newRow("declared iso-8859-1") << TextEncoding::Encode(latin, QStringLiteral("ISO-8859-1")) << latin;
    // In ISO-8859-2 the bytes A3 and BC are Ł and ź; read as 1252 they would be £ and ¼, so the
    // row holds only if the declaration is followed.
    const QString equiv = QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\"><p>\u0141\u00F3d\u017A</p>");
    QTest::newRow("http-equiv iso-8859-2") << TextEncoding::Encode(equiv, QStringLiteral("ISO-8859-2")) << equiv;
    const QString unknown = QStringLiteral("<meta charset=\"no-such-set\"><p>\u201Cx\u201D</p>");
    QTest::newRow("unknown charset: 1252") << TextEncoding::Encode(unknown, QStringLiteral("windows-1252")) << unknown;
}

void HtmlSnippetsTest::decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(HtmlFileImport::Decode(bytes), text);
}

QTEST_GUILESS_MAIN(HtmlSnippetsTest)
#include "html_snippets_test.moc"
