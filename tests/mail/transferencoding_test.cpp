// Body transfer encodings made in one pass: decoded again by the mail library they
// give the input back, and their lines keep the limits of the standard.
#include <gmime/gmime.h>

#include "mail/OutgoingMessage.h"
#include "mail/TransferEncoding.h"

#include <QtTest>

namespace {

// Decodes everything in one step, so state and save start at zero and are not needed afterwards.
// Decoded data is no longer than its encoded form, which makes the input's size plus a reserve
// enough; the result is then cut to the count the decoder returns.
QByteArray Decode(const QByteArray& encoded, GMimeContentEncoding encoding) {
    QByteArray out(encoded.size() + 16, '\0');
    int state = 0;
    guint32 save = 0;
    const size_t n = encoding == GMIME_CONTENT_ENCODING_BASE64
        ? g_mime_encoding_base64_decode_step(reinterpret_cast<const unsigned char*>(encoded.constData()),
                                             size_t(encoded.size()), reinterpret_cast<unsigned char*>(out.data()),
                                             &state, &save)
        : g_mime_encoding_quoted_decode_step(reinterpret_cast<const unsigned char*>(encoded.constData()),
                                             size_t(encoded.size()), reinterpret_cast<unsigned char*>(out.data()),
                                             &state, &save);
    out.truncate(qsizetype(n));
    return out;
}

}  // namespace

// The encoders are checked from two sides: the mail library must decode their output to the exact
// input, and the lines themselves must keep the limits, which a tolerant decoder would not notice.
class TransferEncodingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InitializeMailLibrary(); }

    void quotedPrintable_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short line") << QByteArray("Hello World");
        QTest::newRow("lines") << QByteArray("one\ntwo\n\nthree\n");
        // The limit is 76 characters including the = of a soft break. 75 characters plus that sign
        // just fit, 76 fit only before a real line break, and 77 must be cut.
        QTest::newRow("75 characters") << QByteArray(75, 'a');
        QTest::newRow("76 characters") << QByteArray(76, 'a') + "\nnext";
        QTest::newRow("77 characters") << QByteArray(77, 'a');
        QTest::newRow("long line") << QByteArray("word ").repeated(80);
        QTest::newRow("equals signs") << QByteArray("a=b ==c=\n=3D");
        QTest::newRow("trailing blanks") << QByteArray("space \ntab\t\nboth \t\nend ");
        // The blank is character 75, so a cut right behind it gives a line of exactly 76 with the
        // = at its end, not the blank.
        QTest::newRow("blank before cut") << QByteArray(74, 'b') + " " + QByteArray(20, 'c');
        QTest::newRow("UTF-8") << QStringLiteral("Gr\u00FC\u00DFe aus M\u00FCnchen \U0001F389\n\u20AC 5").toUtf8();
        QTest::newRow("all encoded, long") << QStringLiteral("\u00E4\u00F6\u00FC").repeated(60).toUtf8();
        // After 73 characters, =C3 would end at 76 and leave no room for the soft break. The
        // sequence must move to the next line whole, as it may not be split.
        QTest::newRow("encoded at the cut") << QByteArray(73, 'x') + QStringLiteral("\u00FC\u00FC").toUtf8() + "yz";
        QTest::newRow("From at line starts") << QByteArray("From me\nFrom you\nNot From here\nFromage");
        // The input has no line starting with "From "; a cut after 75 characters would create one.
        QTest::newRow("From after a cut") << QByteArray(75, 'f') + "From the cut";
        // The length is given because the text contains a zero byte, at which it would otherwise
        // end.
        QTest::newRow("controls and CR") << QByteArray("a\x01" "b\x7F" "c\rd\x00" "e", 9);
        QTest::newRow("dot lines") << QByteArray(".\n..\n.x");
    }
    void quotedPrintable() {
        QFETCH(QByteArray, input);
        const QByteArray encoded = EncodeQuotedPrintable(input);
        QCOMPARE(Decode(encoded, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE), input);
        // The output ends with a line break even if the input does not. The round trip above shows
        // that this break adds nothing to the decoded text.
        if (!input.isEmpty()) QVERIFY(encoded.endsWith('\n'));
        for (const QByteArray& line : encoded.split('\n')) {
            QVERIFY2(line.size() <= 76, line.constData());
            QVERIFY2(!line.endsWith(' ') && !line.endsWith('\t'), line.constData());
            QVERIFY2(!line.startsWith("From "), line.constData());
            for (char c : line) {
                const auto u = static_cast<unsigned char>(c);
                QVERIFY2(u >= 32 && u < 127, line.constData());
            }
        }
    }

    void quotedPrintableKeepsPlainTextReadable() {
        QCOMPARE(EncodeQuotedPrintable("Hello, World!\nBye.\n"), QByteArray("Hello, World!\nBye.\n"));
        // The = becomes =3D, the blank before the line break =20, and the two UTF-8 bytes =C3=BC.
        // The input has no final line break, so a soft one closes the output.
        QCOMPARE(EncodeQuotedPrintable("a=b \n\xC3\xBC"), QByteArray("a=3Db=20\n=C3=BC=\n"));
    }

    void base64Lines_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line") << QByteArray("abc");
        // 57 bytes are 19 groups of three and give 19 times 4, or 76 characters: one full line and
        // no second.
        QTest::newRow("exactly one full line") << QByteArray(57, 'x');
        // 1003 bytes fill 17 lines of 57 bytes and leave 34, which become a shorter last line of
        // 48 characters with padding.
        QTest::newRow("binary, many lines") << QByteArray(1000, '\xFF') + QByteArray(3, '\0');
    }
    void base64Lines() {
        QFETCH(QByteArray, input);
        const QByteArray encoded = EncodeBase64Lines(input);
        QCOMPARE(Decode(encoded, GMIME_CONTENT_ENCODING_BASE64), input);
        QCOMPARE(encoded.isEmpty(), input.isEmpty());
        const QList<QByteArray> lines = encoded.split('\n');
        // The text ends with a line break, so the last element of the split is empty and the last
        // real line is the one before it; only that line may be shorter than 76. For empty input
        // the list has one empty element and the loop does not run.
        for (int i = 0; i + 1 < lines.size(); ++i) QVERIFY(lines[i].size() == 76 || i + 2 == lines.size());
        QVERIFY(lines.last().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TransferEncodingTest)
#include "transferencoding_test.moc"
