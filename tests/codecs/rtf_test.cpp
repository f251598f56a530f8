// The RTF reader and writer: styled runs survive a round trip, RTF written by other
// programs reads as expected, and damaged or hostile input ends in a result.
#include "codecs/RtfCodec.h"

#include <QtTest>

// Writes styled runs as RTF and reads them back, reads fixed RTF samples against the runs they
// should give, and feeds broken or extreme input that still has to end in a defined text. Rows
// come from the methods ending in _data, one per call of the test with the same name. Describe
// turns a list of runs into one line of text, which serves as the expected value for the samples
// and makes a mismatch readable. The metatype declaration lets QList<StyleRun> travel through the
// test tables.
Q_DECLARE_METATYPE(QList<StyleRun>)

namespace {

// The defaults give plain black 12-point Helvetica, so a row spells out just what departs from
// that.
StyleRun Run(const QString& text, const QString& font = QStringLiteral("Helvetica"), double size = 12,
             quint32 colour = 0, bool bold = false, bool italic = false, bool underline = false) {
    StyleRun run;
    run.text = text;
    run.fontFamily = font;
    run.size = size;
    run.colour = colour;
    run.bold = bold;
    run.italic = italic;
    run.underline = underline;
    return run;
}

// Writes a run as [text|font|size|colour|flags], for example [big|Times-Roman|16|ff0000|b]. The
// brackets keep the borders between runs visible, so a run split in two no longer matches even
// when the joined text is the same.
QString Describe(const QList<StyleRun>& runs) {
    QStringList parts;
    for (const StyleRun& r : runs)
        parts << QStringLiteral("[%1|%2|%3|%4|%5%6%7]")
                     .arg(r.text, r.fontFamily)
                     .arg(r.size)
                     .arg(r.colour, 6, 16, QLatin1Char('0'))
                     .arg(r.bold ? "b" : "")
                     .arg(r.italic ? "i" : "")
                     .arg(r.underline ? "u" : "");
    return parts.join(QString());
}

}  // namespace

class RtfTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QList<StyleRun>>("runs");
        QTest::newRow("one plain run") << QList<StyleRun>{Run(QStringLiteral("Hello"))};
        QTest::newRow("fonts, sizes, colours, styles")
            << QList<StyleRun>{Run(QStringLiteral("Big "), QStringLiteral("Times New Roman"), 24, 0xFF0000, true),
                               Run(QStringLiteral("small"), QStringLiteral("Arial"), 9.5, 0x000800, false, true),
                               Run(QStringLiteral(" all"), QStringLiteral("Arial"), 9.5, 0x0000FF, true, true, true),
                               Run(QStringLiteral(" back"), QStringLiteral("Times New Roman"), 24, 0xFF0000)};
        // The line break at the start of the second run lies right at a change of style, so it has
        // to stay with the bold run.
        QTest::newRow("tabs and line breaks")
            << QList<StyleRun>{Run(QStringLiteral("a\tb\nc\n\nd\t")), Run(QStringLiteral("\nbold"), QStringLiteral("Helvetica"), 12, 0, true)};
        QTest::newRow("characters RTF uses itself")
            << QList<StyleRun>{Run(QStringLiteral("{x} \\y\\ ; <.FirstName> & \"q\""))};
        QTest::newRow("non-Latin characters")
            << QList<StyleRun>{Run(QStringLiteral("Grüße – Ελληνικά Русский 日本語 ！ \U0001F600 x"))};
        QTest::newRow("text after a non-Latin character starting with digits or ?")
            << QList<StyleRun>{Run(QStringLiteral("é5 é? é"))};
        // In a font table ";" ends an entry and braces delimit groups, so these characters need
        // escaping inside a name.
        QTest::newRow("font names with ; and non-Latin letters")
            << QList<StyleRun>{Run(QStringLiteral("a"), QStringLiteral("Fo;nt {x}")),
                               Run(QStringLiteral("b"), QStringLiteral("Schrift Ü"))};
        // RTF swallows one blank after a control word, so the first of the two leading blanks is
        // easily lost.
        QTest::newRow("leading and trailing blanks") << QList<StyleRun>{Run(QStringLiteral("  two  "))};
        QTest::newRow("control character") << QList<StyleRun>{Run(QString::fromUtf16(u"a\u0001b\rc"))};
    }
    void roundTrip() {
        QFETCH(QList<StyleRun>, runs);
        StyledText styled;
        styled.runs = runs;
        const QString rtf = styled.ToRtf();
        QVERIFY(rtf.startsWith(u"{\\rtf1"));
        for (QChar c : rtf) QVERIFY2(c.unicode() < 0x80, "the writer writes 7-bit RTF");
        const StyledText back = StyledText::FromRtf(rtf);
        // The described form comes first for its readable message; the exact comparison after it
        // also catches size differences lost in the printed digits.
        QCOMPARE(Describe(back.runs), Describe(runs));
        QVERIFY(back.runs == runs);
        // Writing the text just read must give the same RTF again, so repeated loading and saving
        // does not change it.
        QCOMPARE(back.ToRtf(), rtf);
    }

    void otherPrograms_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("runs");
        // \fs counts half points, so 22 gives size 11. In code page 1252 the bytes FC, DF and 80
        // are ü, ß and the euro sign; \par becomes a line break, while the raw line ends of the
        // source add nothing.
        QTest::newRow("word processor, \\'hh in code page 1252")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
                              "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                              "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Gr\\'fc\\'dfe \\'80\\par\r\n}\r\n")
            << QStringLiteral("[Grüße €\n|Calibri|11|000000|]");
        // The empty entry before the first ";" is colour 0, white is 1 and red is 2, which is why
        // \cf2 gives ff0000. A backslash right before a line end counts as a paragraph break.
        QTest::newRow("text editor with colour table, \\cf0 is automatic")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\cocoartf2580\n\\cocoatextscaling0\\cocoaplatform0"
                              "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\froman\\fcharset0 Times-Roman;}\n"
                              "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
                              "{\\*\\expandedcolortbl;;\\csgenericrgb\\c100000\\c0\\c0;}\n"
                              "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
                              "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n"
                              "\\f0\\fs24 \\cf0 Hello \\cf2 red\\\n\\f1\\b\\fs32 big}")
            << QStringLiteral("[Hello |Helvetica|12|000000|][red\n|Helvetica|12|ff0000|][big|Times-Roman|16|ff0000|b]");
        QTest::newRow("\\u with fallback, \\uc2, groups restore the state")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a\\u8364?b{\\b\\uc2\\u8212\\'3f\\'3fc}d"
                              "{\\i\\ul x\\ulnone y\\i0 z}}")
            << QStringLiteral("[a€b|Arial|10|000000|][—c|Arial|10|000000|b][d|Arial|10|000000|][x|Arial|10|000000|iu]"
                              "[y|Arial|10|000000|i][z|Arial|10|000000|]");
        QTest::newRow("negative \\u, \\line, \\tab, symbols")
            << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}\\u-3t\\line x\\tab y\\~z\\{\\}\\\\\\-q\\emdash\\lquote}")
            << QString::fromUtf8("[\xEF\xBF\xBD\n"
                                 "x\ty\xC2\xA0z{}\\q\xE2\x80\x94\xE2\x80\x98|A|12|000000|]");
        // Character set 204 is Russian, so under \f1 the bytes C0 and E1 are read with code page
        // 1251, while E9 under \f0 still follows the document's 1252.
        QTest::newRow("code page from the font's character set")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                              "\\f0 \\'e9 \\f1 \\'c0\\'e1}")
            << QString::fromUtf8("[\xC3\xA9 |Arial|12|000000|][\xD0\x90\xD0\xB1|Arial Cyr|12|000000|]");
        QTest::newRow("code page of the document")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\'c0}")
            << QString::fromUtf8("[\xD0\x90|Arial|12|000000|]");
        // \plain drops the size as well as the bold: after \fs40 (20 points) the text goes back to
        // 12. The contents of the skipped groups must not leak into the text.
        QTest::newRow("unknown words, ignorable and skipped destinations, \\plain")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
                              "{\\*\\unknowndest hidden}\\foo12\\bar a{\\pict\\wmetafile8 0102}\\b\\fs40 b\\plain c}")
            << QStringLiteral("[a|Arial|12|000000|][b|Arial|20|000000|b][c|Arial|12|000000|]");
        // Without a font table the font name stays empty, while the size is still 12.
        QTest::newRow("upper-case header") << QStringLiteral("{\\RTF1 x}") << QStringLiteral("[x||12|000000|]");
    }
    void otherPrograms() {
        QFETCH(QString, rtf);
        QFETCH(QString, runs);
        QCOMPARE(Describe(StyledText::FromRtf(rtf).runs), runs);
    }

    // The header has to stand at the very start, so even one leading blank makes the text count as
    // not RTF. The result is then empty rather than the raw input.
    void notRtf() {
        for (const QString& text : {QString(), QStringLiteral("plain text"), QStringLiteral(" {\\rtf1 x}"),
                                    QStringLiteral("{\\rt x}")}) {
            const StyledText styled = StyledText::FromRtf(text);
            QVERIFY(styled.runs.isEmpty());
            QCOMPARE(styled.PlainText(), QString());
        }
    }

    void hostileInput_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::newRow("groups never closed") << QStringLiteral("{\\rtf1 a{\\b b{\\i c") << QStringLiteral("abc");
        // The first closing brace ends the document, so "b" is no longer read.
        QTest::newRow("more closing than opening") << QStringLiteral("{\\rtf1 a}}}b}") << QStringLiteral("a");
        // Text nested beyond the depth limit is dropped, which the row below contrasts with 100
        // levels, where "x" is kept.
        QTest::newRow("very deep groups")
            << QStringLiteral("{\\rtf1 a") + QString(200000, u'{') + QStringLiteral("x") + QString(200000, u'}')
            << QStringLiteral("a");
        QTest::newRow("deep groups within the limit")
            << QStringLiteral("{\\rtf1 a") + QString(100, u'{') + QStringLiteral("x") + QString(100, u'}') + u'}'
            << QStringLiteral("ax");
        // The skip count is capped at 16: the letters a to p are taken as fallback and the text
        // goes on at "q". The oversized character number becomes U+FFFD.
        QTest::newRow("huge numbers")
            << QStringLiteral("{\\rtf1 \\fs999999999999999999 \\cf88888888888888 \\f-99999999999 \\uc99999999999 "
                              "\\u999999999999 abcdefghijklmnopqrstuvwxyz}")
            << QString::fromUtf16(u"\uFFFDqrstuvwxyz");
        QTest::newRow("truncated hex escape") << QStringLiteral("{\\rtf1 a\\'4") << QStringLiteral("a");
        QTest::newRow("hex escape with no hex digits") << QStringLiteral("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
        QTest::newRow("backslash at the end") << QStringLiteral("{\\rtf1 a\\") << QStringLiteral("a");
        QTest::newRow("\\bin longer than the text") << QStringLiteral("{\\rtf1 a\\bin999999999 xyz}")
                                                     << QStringLiteral("a");
        QTest::newRow("colour and font out of range") << QStringLiteral("{\\rtf1 {\\colortbl;\\red999\\green-5\\blue7;}\\cf9 a\\cf1 b}")
                                                       << QStringLiteral("ab");
        // Five fallback characters are announced, but skipping stops at the closing brace, so "cd"
        // outside the group is kept.
        QTest::newRow("fallback skip across a group end") << QStringLiteral("{\\rtf1 {\\uc5\\u66}cd}")
                                                           << QStringLiteral("Bcd");
        QTest::newRow("only the header") << QStringLiteral("{\\rtf") << QString();
    }
    void hostileInput() {
        QFETCH(QString, rtf);
        QFETCH(QString, plain);
        const StyledText styled = StyledText::FromRtf(rtf);
        QCOMPARE(styled.PlainText(), plain);
        // Whatever the input, the reader must deliver no empty run and no size outside 0 to 50000.
        for (const StyleRun& run : styled.runs) {
            QVERIFY(!run.text.isEmpty());
            QVERIFY(run.size >= 0 && run.size <= 50000);
        }
    }

    // Components are limited to 0 to 255, so 999, -5 and 7 become FF, 00 and 07. \cf1 picks this
    // entry because the leading ";" already fills place 0.
    void clampedColourTable() {
        const StyledText styled =
            StyledText::FromRtf(QStringLiteral("{\\rtf1 {\\colortbl;\\red999\\green-5\\blue7;}\\cf1 b}"));
        QCOMPARE(styled.runs.size(), 1);
        QCOMPARE(styled.runs[0].colour, 0xFF0007u);
    }
};

QTEST_GUILESS_MAIN(RtfTest)
#include "rtf_test.moc"
