// The font-family values of generated pages: the toolkit's generic names as CSS generic
// families, other names quoted where CSS needs it and followed by the generic family of
// their kind, and nothing of a name that could end the declaration or its attribute.
#include "htmleditor/CssFontFamily.h"

#include <QtTest>

class CssFontFamilyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void values_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // The toolkit's own names for its default faces, in the spellings it uses.
        QTest::newRow("Sans Serif") << "Sans Serif" << "sans-serif";
        QTest::newRow("SansSerif") << "SansSerif" << "sans-serif";
        QTest::newRow("sans-serif") << "sans-serif" << "sans-serif";
        QTest::newRow("Sans") << "Sans" << "sans-serif";
        QTest::newRow("Serif") << "Serif" << "serif";
        QTest::newRow("Monospace") << "Monospace" << "monospace";
        QTest::newRow("Mono") << "mono" << "monospace";
        QTest::newRow("Cursive") << "Cursive" << "cursive";
        // Faces: quoted when not one CSS word, followed by the family of their kind.
        QTest::newRow("one word") << "Helvetica" << "Helvetica, sans-serif";
        QTest::newRow("blanks") << "Trebuchet MS" << "'Trebuchet MS', sans-serif";
        QTest::newRow("serif face") << "Times New Roman" << "'Times New Roman', serif";
        QTest::newRow("serif word") << "Georgia" << "Georgia, serif";
        QTest::newRow("named serif") << "DejaVu Serif" << "'DejaVu Serif', serif";
        QTest::newRow("sans before serif") << "Microsoft Sans Serif" << "'Microsoft Sans Serif', sans-serif";
        QTest::newRow("mono before sans") << "DejaVu Sans Mono" << "'DejaVu Sans Mono', monospace";
        QTest::newRow("fixed pitch") << "Courier New" << "'Courier New', monospace";
        QTest::newRow("script") << "Comic Sans MS" << "'Comic Sans MS', cursive";
        QTest::newRow("leading digit") << "3Dumb" << "'3Dumb', sans-serif";
        QTest::newRow("CSS word as a name") << "inherit" << "'inherit', sans-serif";
        QTest::newRow("letters beyond ASCII") << "Noto Sans CJK" << "'Noto Sans CJK', sans-serif";
        // What could end the declaration or the attribute goes; blanks are tidied.
        QTest::newRow("injection") << "Evil';}</style><script>" << "Evilstylescript, sans-serif";
        QTest::newRow("quotes") << "A \"B\" 'C'" << "'A B C', sans-serif";
        QTest::newRow("blanks tidied") << "  Times \t  New Roman " << "'Times New Roman', serif";
        QTest::newRow("empty") << "" << "sans-serif";
        QTest::newRow("nothing left") << ";\"'{}" << "sans-serif";
    }
    void values() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(CssFontFamily::Value(name), value);
    }
};

QTEST_GUILESS_MAIN(CssFontFamilyTest)
#include "css_font_family_test.moc"
