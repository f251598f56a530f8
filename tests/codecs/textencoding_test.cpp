// Text in named character sets: both directions for single- and multi-byte sets,
// bytes that are not valid, characters a set cannot hold, and unknown sets.
#include "codecs/TextEncoding.h"

#include <QtTest>

// Converts text between QString and named character sets and compares the results byte for byte.
// The table rows are checked in both directions by one test, so they hold just pairs that convert
// without loss. The other tests cover what cannot be converted exactly, names that are not known,
// and a long text.
class TextEncodingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void both_data() {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The literal is split before "e" because a hex escape takes in as many hex digits as
        // follow, and "e" is one.
        QTest::newRow("UTF-8") << "utf-8" << QByteArray("Gr\xC3\xBC\xC3\x9F" "e") << QString::fromUtf8("Grüße");
        QTest::newRow("Latin-1") << "ISO-8859-1" << QByteArray("Gr\xFC\xDF" "e") << QString::fromUtf8("Grüße");
        QTest::newRow("Windows 1252, euro sign") << "CP1252" << QByteArray("\x80 \x93x\x94") << QString::fromUtf8("€ “x”");
        QTest::newRow("Windows 1251") << "windows-1251" << QByteArray("\xC0\xE1\xE2") << QString::fromUtf8("Абв");
        QTest::newRow("Latin-2") << "iso-8859-2" << QByteArray("\xB1\xE6") << QString::fromUtf8("ąć");
        QTest::newRow("Shift_JIS") << "Shift_JIS" << QByteArray("\x93\xFA\x96\x7B") << QString::fromUtf8("日本");
        QTest::newRow("empty") << "CP1252" << QByteArray() << QString();
    }
    void both() {
        QFETCH(QString, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(TextEncoding::IsKnown(charset));
        bool ok = false;
        QCOMPARE(TextEncoding::Decode(bytes, charset, &ok), text);
        QVERIFY(ok);
        QCOMPARE(TextEncoding::Encode(text, charset, &ok), bytes);
        QVERIFY(ok);
    }

    void invalidBytesAndMissingCharacters() {
        // FF and FE cannot occur in UTF-8, and each gives its own U+FFFD.
        QCOMPARE(TextEncoding::Decode(QByteArray("a\xFF\xFE" "b"), QStringLiteral("UTF-8")), QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD" "b"));
        // 81 is a lead byte and "b" a possible second byte, so just the character before the pair
        // is pinned down.
        QCOMPARE(TextEncoding::Decode(QByteArray("a\x81" "b"), QStringLiteral("Shift_JIS")).left(1), QStringLiteral("a"));
        QCOMPARE(TextEncoding::Decode(QByteArray("x\x93"), QStringLiteral("Shift_JIS")), QString::fromUtf8("x\xEF\xBF\xBD"));
        QCOMPARE(TextEncoding::Encode(QString::fromUtf8("a€日b"), QStringLiteral("ISO-8859-2")), QByteArray("a??b"));
        // The emoji is a surrogate pair; how many substitutes it leaves is not fixed, just that
        // "x" follows intact.
        QCOMPARE(TextEncoding::Encode(QString::fromUtf8("日\U0001F600x"), QStringLiteral("CP1251")).right(1), QByteArray("x"));
    }

    void unknownCharset() {
        QVERIFY(!TextEncoding::IsKnown(QStringLiteral("no-such-set")));
        QVERIFY(!TextEncoding::IsKnown(QString()));
        bool ok = true;
        // The fallbacks differ by direction: E9 is decoded as a single-byte é, while encoding é
        // gives the UTF-8 bytes C3 A9. The flag is set to true beforehand, so a false must come
        // from the call.
        QCOMPARE(TextEncoding::Decode(QByteArray("\xE9"), QStringLiteral("no-such-set"), &ok), QString::fromUtf8("é"));
        QVERIFY(!ok);
        ok = true;
        QCOMPARE(TextEncoding::Encode(QString::fromUtf8("é"), QStringLiteral("no-such-set"), &ok), QByteArray("\xC3\xA9"));
        QVERIFY(!ok);
    }

    void longText() {
        QString text;
        for (int i = 0; i < 5000; ++i) text += QString::fromUtf8("Грюсс ");
        const QByteArray bytes = TextEncoding::Encode(text, QStringLiteral("KOI8-R"));
        // KOI8-R uses one byte per character, so 5000 times six characters give 30000 bytes.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(TextEncoding::Decode(bytes, QStringLiteral("KOI8-R")), text);
    }
};

QTEST_GUILESS_MAIN(TextEncodingTest)
#include "textencoding_test.moc"
