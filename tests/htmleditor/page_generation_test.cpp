// HTML page generation: the page and transcript of every element kind to the character,
// the page head, escaping of every value position, failures on damaged page documents,
// and a strict HTML5 parse of personalised pages.
#include "htmleditor/PageGeneration.h"
#include "htmleditor/PageGenerationTexts.h"
#include "mail/ConditionalStatements.h"
#include "mail/Placeholders.h"
#include "platform/Localized.h"
#include "codecs/RtfCodec.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TranslationFile.h"

using namespace PageGeneration;

namespace {

// Gives the page document most tests start from: each page setting is present and there are no
// elements. kHead is the head this document must produce, so the two change together: 22,62,255
// here is #163EFF there, and 120,152,255 is #7898FF. The background address of 7 characters counts
// as no picture, which is why kHead has no background-image although a position is set. The
// failure tests remove single keys from this map, so a key the generator requires has to stay in
// it.
QVariantMap NewPage() {
    return {{"Identifier", "2026121712000012345678"},
            {"PageTitle", ""},
            {"PageWidthType", 1},
            {"PageWidth", 100},
            {"PageAlignment", "center"},
            {"PageBackgroundColour", "255,255,255"},
            {"PageBackgroundImageURL", "http://"},
            {"PageBackgroundImagePosition", "tiledtopleft"},
            {"HyperlinkTextColour", "22,62,255"},
            {"HyperlinkVisitedTextColour", "22,62,255"},
            {"HyperlinkHoveredTextColour", "120,152,255"},
            {"HyperlinkActiveTextColour", "200,208,255"},
            {"TotalPageElements", 0}};
}

// Builds a page document around the given elements. The keys count from 1, so the first list entry
// becomes Element1. The page parameter is a copy, which lets a caller pass settings of its own, as
// strictHtml5 does, and keep its map unchanged.
QVariantMap PageWith(const QList<QVariantMap>& elements, QVariantMap page = NewPage()) {
    for (int i = 0; i < elements.size(); ++i) {
        QVariantMap element = elements[i];
        // An element that brings its own ID keeps it, the others get their position. A test that
        // needs an element without an ID must therefore replace the entry after this call, as the
        // "no ID" row of failures_data does.
        if (!element.contains("ID")) element["ID"] = i + 1;
        page[QStringLiteral("Element%1").arg(i + 1)] = element;
    }
    // The cast makes the count a QVariant of type Int. Without it the variant would hold Qt's
    // 64-bit size type, and textify in textFormsGiveTheSamePage, which converts Bool and Int,
    // would leave the count as a number.
    page["TotalPageElements"] = int(elements.size());
    return page;
}

// The defaults describe the run whose opening tag is kSpan: black, Helvetica, 16. Changing one of
// them means changing kSpan too. The colour is written red, green, blue from the high byte down:
// 0xFF0000 is expected as #FF0000 on the page.
StyleRun Run(const QString& text, bool bold = false, bool italic = false, bool underline = false,
             quint32 colour = 0, const QString& font = QStringLiteral("Helvetica"), double size = 16) {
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

// Writes the runs through StyledText, so the generator is fed the RTF this program's own codec
// produces and no RTF text has to be kept in the tests. A change in the codec's output can
// therefore show up as a failure here.
QString RtfOf(const QList<StyleRun>& runs) {
    StyledText styled;
    styled.runs = runs;
    return styled.ToRtf();
}
QString RtfOf(const QString& text) { return RtfOf(QList<StyleRun>{Run(text)}); }

// Opening tag expected for a run with the defaults of Run. Each declaration ends in a semicolon
// and a blank, the last one included, because the tests compare to the character. Runs with
// another font, size or colour spell their tag out in the row.
const QString kSpan = QStringLiteral("<span style=\"color:#000000; font-family:Helvetica, sans-serif; font-size:16px; \">");

// Everything the page of NewPage holds before its first element, down to the blank line after the
// body tag. The body rule is the eleventh line, index 10 after splitting at line ends; pageHead
// relies on that place. A line added before it here needs the index there changed as well.
const QString kHead = QStringLiteral(
    "<!DOCTYPE HTML>\n<html>\n\n<head>\n<meta charset=\"UTF-8\">\n<title></title>\n"
    "<meta name=\"generator\" content=\"Ondrelo\">\n<style type=\"text/css\">\n<!--\n* {box-sizing:border-box;}\n"
    "body {margin:10px; background-color:#FFFFFF; width:100%; margin:auto; padding:10px; }\n"
    "a:link {color:#163EFF;}\na:visited {color:#163EFF;}\na:hover {color:#7898FF;}\na:active {color:#C8D0FF;}\n"
    "-->\n</style>\n</head>\n\n<body>\n\n");

// Closes the two nested blocks that Wrapper opens. It begins with a line end of its own, so markup
// that already ends in one is followed by a blank line on the page. That first line end belongs to
// the frame, and expected markup in the rows must not include it.
const QString kBlockEnd = QStringLiteral("\n</div>\n</div>\n\n");

// What one element contributes: its part of the page without the surrounding block, and its part
// of the transcript. Generate returns it with both strings empty when the generation fails or the
// frame differs, and writes the reason to the test log.
struct Piece {
    QString markup;
    QString transcript;
};

// The markup an element step writes between its block's opening and closing.
Piece Generate(const QVariantMap& element) {
    // The page holds this one element, so whatever stands between head and page end belongs to it,
    // and the transcript is the element's alone.
    const GeneratedPage result = GeneratePage(PageWith({element}));
    if (!result.ok) {
        qWarning() << "generation failed:" << result.error;
        return {};
    }
    // Repeats the numbering of PageWith for a single element, where a missing ID becomes 1.
    // Without it the wrapper computed here would carry another id than the one on the page, and
    // the start would not match.
    QVariantMap withId = element;
    if (!withId.contains("ID")) withId["ID"] = 1;
    // The expected opening comes from the code under test, so the element tests do not depend on
    // the wrapper's exact style. The wrapper test compares that opening with written-out text, and
    // spaceBlock compares a whole page.
    const QString wrapper = GeneratePageDIVElement(withId);
    const QString expectedStart = kHead + wrapper;
    const QString expectedEnd = kBlockEnd + QStringLiteral("</body>\n</html>");
    // Start and end are both checked before anything is cut out. The cut goes by length alone, so
    // with a different frame it would return shifted text and a confusing comparison instead of
    // the whole page in the log.
    if (!result.page.startsWith(expectedStart) || !result.page.endsWith(expectedEnd)) {
        qWarning() << "unexpected frame:" << result.page;
        return {};
    }
    // Cuts the frame off at both ends. For a space element what is left is the 15 characters of
    // the Space comment and its line end; the blank line and the closing tags after it went with
    // expectedEnd.
    return {result.page.mid(expectedStart.size(), result.page.size() - expectedStart.size() - expectedEnd.size()),
            result.transcript};
}

// Expected opening of an element's two nested blocks. The first arg call replaces both places
// marked 1 with the id, the second then fills the style, so the calls must stay in this order. The
// percent sign of the outer width is followed by a semicolon, not a digit, and is left alone.
QString Wrapper(int id, const QString& innerStyle) {
    return QStringLiteral("<div id=\"wrapelement%1\" style=\"float:left; width:100%; \">\n"
                          "<div id=\"element%1\" style=\"%2\">\n\n")
        .arg(id)
        .arg(innerStyle);
}

// Inner style of an element that sets no sizes or spaces. The rows derive other styles from it by
// replacing or removing one declaration, for instance the automatic height by a minimum height.
// Those calls search for the declaration with its semicolon and blank, so a change of spelling
// here would make them find nothing.
const QString kBase = QStringLiteral(
    "width:95%; height:auto; margin:auto; padding-top:0px; padding-bottom:0px; padding-left:0px; "
    "padding-right:0px; margin-top:0px; margin-bottom:0px; ");
// Background colour an element gets when it names none. It follows the spaces of kBase and
// precedes the text declarations.
const QString kWhite = QStringLiteral("background-color:#FFFFFF; ");

// One field of a form as the FormElements text stores it: five parts with a line end between them,
// closed by character 11. The size part is columns and rows with a comma between, where Auto
// leaves the attribute out. Neither a line end nor character 11 can be part of a value, since the
// one would start the next part and the other would end the record.
QString Record(const QString& label, const QString& name, const QString& type, const QString& value,
               const QString& size) {
    return label + u'\n' + name + u'\n' + type + u'\n' + value + u'\n' + size + QChar(11);
}

// A form without fields and with empty button captions. It produces what FormPage returns with its
// default captions and no rows, so a row in form_data overrides just the settings it is about. The
// action is empty and the method POST, both of which FormPage has written in.
QVariantMap NewForm() {
    return {{"Type", 50},
            {"ElementTextAlignment", "left"},
            {"FormAction", ""},
            {"FormSubmissionMethod", "POST"},
            {"ElementTextColour", "0,0,0"},
            {"ElementTextFontType", "Arial"},
            {"ElementTextFontSize", 12},
            {"FormElements", ""},
            {"FormSubmitButtonCaption", ""},
            {"FormResetButtonCaption", ""},
            {"FormTextTranscript", ""}};
}

// Expected markup of a whole form. A caption shorter than 10 characters gets four blanks on each
// side, hence the padding in the defaults: "Send now" has 8 characters, "Reset" has 5. The
// captions passed in must already contain that padding and be escaped; nothing is computed here.
QString FormPage(const QString& alignmentDiv, const QString& enctype, const QString& rows,
                 const QString& submit = QStringLiteral("    Send now    "),
                 const QString& reset = QStringLiteral("    Reset    ")) {
    return alignmentDiv + QStringLiteral("\n<form action=\"\" method=\"POST\" enctype=\"") + enctype +
           QStringLiteral("\" accept-charset=\"UTF-8\">\n<table style=\"color:#000000; font-family:Arial, sans-serif; "
                          "font-size:12px; \">\n") +
           rows +
           QStringLiteral("<tr style=\"padding-top:5px; padding-bottom:5px; \">\n"
                          "<td colspan=2 style=\"text-align:center; padding-top:14px\"><input type=\"submit\" value=\"") +
           submit + QStringLiteral("\" style=\"margin-right:20px\"><input type=\"reset\" value=\"") + reset +
           QStringLiteral("\"></td>\n</tr>\n</table>\n</form>\n</div>\n");
}

// Expected table row of one field. The cell is passed complete with its own tags, so each row in
// form_data shows the exact control it expects. The label goes in as given and has to be written
// the way it appears on the page.
QString FieldRow(const QString& label, const QString& cell) {
    return QStringLiteral("<tr>\n<td style=\"padding-right:5px; \">") + label + QStringLiteral("</td>\n") + cell +
           QStringLiteral("\n</tr>\n");
}

// A picture element with all the keys its kind needs. The link of 7 characters counts as none, the
// sizes are automatic and the border is 0, so the plain result is an image with an empty style
// attribute in a left-aligned paragraph.
QVariantMap Picture(const QVariantMap& extra = {}) {
    QVariantMap element{{"Type", 20},          {"ImageAlignment", "left"},  {"ImageURL", "http://"},
                        {"ImageWidth", "Auto"}, {"ImageHeight", "Auto"},     {"ImageBorder", 0},
                        {"ImageAlternativeText", ""}, {"ImageLink", "http://"}};
    // A key in extra replaces the default of the same name, and a new key is added. The other
    // builders merge in the same way.
    for (auto it = extra.begin(); it != extra.end(); ++it) element[it.key()] = it.value();
    return element;
}

// A gallery with captions off. The text colour, font and size are left out on purpose: the
// generator asks for them when captions are on, and a failures_data row relies on that by giving
// the colour but no font.
QVariantMap Gallery(const QVariantMap& extra = {}) {
    QVariantMap element{{"Type", 25}, {"GalleryShowCaption", false}, {"GalleryImageDimensions", "original"},
                        {"ImageBorder", 0}};
    // Fills the three places with an address of 7 characters. In the first place that still yields
    // an image, in the second and third it yields an empty cell, as the first row of gallery_data
    // shows.
    for (int k = 1; k <= 3; ++k) {
        element[QStringLiteral("GalleryImage%1URL").arg(k)] = "http://";
        element[QStringLiteral("GalleryImage%1Link").arg(k)] = "http://";
        element[QStringLiteral("GalleryImage%1AltText").arg(k)] = "";
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) element[it.key()] = it.value();
    return element;
}

// A content element with picture and appended link both off. Their keys are absent, which shows
// that the generator does not ask for them in this state. With Image set to a side the picture
// keys are required, beginning with ImageURL.
QVariantMap Content(const QVariantMap& extra = {}) {
    QVariantMap element{{"Type", 10}, {"Text", RtfOf(QStringLiteral("x"))}, {"TextAutoDetectLinksFlag", false},
                        {"Image", "none"}, {"Hyperlink", false}};
    for (auto it = extra.begin(); it != extra.end(); ++it) element[it.key()] = it.value();
    return element;
}

QVariantMap Hyperlink(const QVariantMap& extra = {}) {
    QVariantMap element{{"Type", 40}, {"Text", RtfOf(QStringLiteral("Download"))}, {"HyperlinkProtocol", "ftp://"},
                        {"HyperlinkLocation", "files.example.org"}, {"ElementTextAlignment", "left"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) element[it.key()] = it.value();
    return element;
}

// Returns the map with the extra settings put over it. The map is taken by value, so a shared base
// such as the one in headline_data stays as it is from row to row.
QVariantMap With(QVariantMap map, const QVariantMap& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) map[it.key()] = it.value();
    return map;
}

// Returns a copy without one key, for the tests of required settings. Removing a key is not the
// same as setting an empty value: an empty Text gives a page, a removed one is a failure.
QVariantMap Without(QVariantMap map, const QString& key) {
    map.remove(key);
    return map;
}

}  // namespace

// Qt Test calls the private slots one after the other. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once for each row. The tests of single
// element kinds share CheckPiece, so their tables must use the same three column names.
class PageGenerationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The expected texts are the English defaults, such as "Send
    // now" and the Space comment, so no translation may be active. germanTexts installs one for
    // itself and removes it again.
    void initTestCase() { RemoveTranslations(); }

    // A page without elements is a valid page: the head is followed directly by the closing tags,
    // and the transcript is empty.
    void newPage() {
        const GeneratedPage result = GeneratePage(NewPage());
        QVERIFY(result.ok);
        QCOMPARE(result.page, kHead + QStringLiteral("</body>\n</html>"));
        QCOMPARE(result.transcript, QString());
    }

    // Each row overrides settings of NewPage and states the whole body rule. An invalid QVariant
    // in the settings stands for a removed key, since the table needs some way to say that a key
    // is absent.
    void pageHead_data() {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("bodyRule");
        const QString start = QStringLiteral("body {margin:10px; background-color:#FFFFFF; ");
        const QString end = QStringLiteral("width:100%; margin:auto; padding:10px; }");
        QTest::newRow("picture of 8 characters") << QVariantMap{{"PageBackgroundImageURL", "https://"},
                                                                {"PageBackgroundImagePosition", QVariant()}}
                                                 << start + end;
        // The words are compared without regard to letter case, as "TopLeft" shows. For
        // tiledtopleft and for an unknown word no repeat or position is written, and CSS then
        // tiles the picture from the top left corner by itself.
        const QList<QPair<QString, QString>> positions = {
            {"tiledtopleft", ""},
            {"repeathorizontal", "background-repeat:repeat-x; background-position:left top; "},
            {"repeatvertical", "background-repeat:repeat-y; background-position:left top; "},
            {"TopLeft", "background-repeat:no-repeat; background-position:left top; "},
            {"topright", "background-repeat:no-repeat; background-position:right top; "},
            {"bottomleft", "background-repeat:no-repeat; background-position:left bottom; "},
            {"bottomright", "background-repeat:no-repeat; background-position:right bottom; "},
            {"center", "background-repeat:no-repeat; background-position:center; "},
            {"sideways", ""}};
        for (const auto& [word, text] : positions)
            QTest::addRow("picture at %s", qPrintable(word))
                << QVariantMap{{"PageBackgroundImageURL", "https://x"}, {"PageBackgroundImagePosition", word}}
                << start + QStringLiteral("background-image:url(https://x); ") + text + end;
        // Width type 0 means pixels and type 1 percent. Numbers may come as text, here "600" and
        // in the next row "80" with the type as text too.
        QTest::newRow("pixels") << QVariantMap{{"PageWidthType", 0}, {"PageWidth", "600"}}
                                << start + QStringLiteral("width:600px; margin:auto; padding:10px; }");
        QTest::newRow("percent as text") << QVariantMap{{"PageWidthType", "1"}, {"PageWidth", "80"}}
                                         << start + QStringLiteral("width:80%; margin:auto; padding:10px; }");
        // Any width type besides 0 and 1 would have no unit to write; for type 2 the declaration
        // is left out, and the alignment follows directly after the background colour.
        QTest::newRow("width type 2") << QVariantMap{{"PageWidthType", 2}}
                                      << start + QStringLiteral("margin:auto; padding:10px; }");
        // A width that is not a plain number is replaced by 100 as a whole, and the unit of the
        // type stays, which gives 100px here. No part of the text reaches the style sheet, so its
        // bracket cannot close the body rule.
        QTest::newRow("width no number") << QVariantMap{{"PageWidthType", 0}, {"PageWidth", "100%; } body {x"}}
                                         << start + QStringLiteral("width:100px; margin:auto; padding:10px; }");
        // Left and right keep 10 pixels on their side and leave the other margin automatic. The
        // padding declaration goes with the centred form and is absent here.
        QTest::newRow("left") << QVariantMap{{"PageAlignment", "LEFT"}}
                              << start + QStringLiteral("width:100%; margin-left:10px; margin-right:auto; }");
        QTest::newRow("right") << QVariantMap{{"PageAlignment", "right"}}
                               << start + QStringLiteral("width:100%; margin-left:auto; margin-right:10px; }");
        // An alignment that is none of left, right and center writes neither margins nor padding;
        // the width ends the rule.
        QTest::newRow("justify") << QVariantMap{{"PageAlignment", "justify"}} << start + QStringLiteral("width:100%; }");
        QTest::newRow("background colour")
            << QVariantMap{{"PageBackgroundColour", "5,10,255"}}
            << QStringLiteral("body {margin:10px; background-color:#050AFF; ") + end;
        // A colour needs three parts. With two, or with the key absent as in the next row, the
        // background falls back to white instead of failing the page. The link colours behave
        // differently when their key is absent: failures_data expects an error for one.
        QTest::newRow("background colour of two parts")
            << QVariantMap{{"PageBackgroundColour", "255,255"}} << start + end;
        QTest::newRow("background colour absent") << QVariantMap{{"PageBackgroundColour", QVariant()}} << start + end;
    }
    void pageHead() {
        QFETCH(QVariantMap, settings);
        QFETCH(QString, bodyRule);
        QVariantMap page = NewPage();
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            // Applies the convention of the table: a valid value is set, an invalid one removes
            // the key.
            if (it.value().isValid()) page[it.key()] = it.value();
            else page.remove(it.key());
        }
        const GeneratedPage result = GeneratePage(page);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Index 10 is the body rule, counted from the doctype at 0. The line count proves that no
        // setting added or removed a line elsewhere: 21 pieces up to the body tag and the blank
        // line, then the two closing tags.
        const QStringList lines = result.page.split(u'\n');
        QCOMPARE(lines.value(10), bodyRule);
        QCOMPARE(lines.size(), 23);
    }

    // Converts colours given as decimal parts to the six-digit form. Each channel is brought into
    // 0 to 255 and written with two digits: 5,10,255 becomes 05, 0A, FF. The fallback passed by
    // the test is 96,96,96, so #606060 as a result means that the input was rejected.
    void colours_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("html");
        QTest::newRow("white") << "255,255,255" << "#FFFFFF";
        QTest::newRow("link blue") << "22,62,255" << "#163EFF";
        QTest::newRow("black, padded") << "0,0,0" << "#000000";
        QTest::newRow("one-digit parts") << "5,10,255" << "#050AFF";
        QTest::newRow("grey") << "96,96,96" << "#606060";
        QTest::newRow("fourth part ignored") << "200,200,200,7" << "#C8C8C8";
        // Values outside the range are moved to the nearer end, not wrapped round: 256 gives FF
        // where wrapping would give 00.
        QTest::newRow("above 255 clamped") << "256,0,7" << "#FF0007";
        QTest::newRow("below 0 clamped") << "-5,300,16" << "#00FF10";
        // A part that is no number counts as 0, so three unreadable parts are black. The fallback
        // is reserved for input with fewer than three parts, as the last two rows show.
        QTest::newRow("no numbers") << "a,b,c" << "#000000";
        QTest::newRow("blanks around parts") << " 5 , 10 ,255" << "#050AFF";
        QTest::newRow("two parts: fallback") << "255,255" << "#606060";
        QTest::newRow("empty: fallback") << "" << "#606060";
    }
    void colours() {
        QFETCH(QString, colour);
        QFETCH(QString, html);
        QCOMPARE(ConvertColourToHTML(colour, QStringLiteral("96,96,96")), html);
    }

    // The elements go straight to GeneratePageDIVElement, without PageWith, so each row has to
    // bring its own ID. The expected style is put together from kBase, kWhite and the declarations
    // the row is about, in the order in which they are written.
    void wrapper_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("opening");
        // The frame with its defaults: 1 pixel wide, colour 96,96,96, all four radii 0. The radii
        // are written even when they are 0.
        const QString frame = QStringLiteral(
            "border-style:solid; border-width:1px; border-color:#606060; border-top-left-radius:0px; "
            "border-top-right-radius:0px; border-bottom-left-radius:0px; border-bottom-right-radius:0px; ");
        // Just ID and Type are given. None of the layout settings is required; each has a default,
        // so an element with these two keys still gets a complete style.
        QTest::newRow("headline, every default") << QVariantMap{{"ID", 3}, {"Type", 0}} << Wrapper(3, kBase + kWhite);
        // A space element has no background colour, not even one that is set, but its frame is
        // drawn.
        QTest::newRow("space: no background colour, frame")
            << QVariantMap{{"ID", 1}, {"Type", 60}, {"ElementBackgroundColour", "1,2,3"}, {"ElementFrame", true}}
            << Wrapper(1, kBase + frame);
        QTest::newRow("source: background picture")
            << QVariantMap{{"ID", 1}, {"Type", 90}, {"ElementBackgroundImageURL", "https://x"}}
            << Wrapper(1, kBase + QStringLiteral("background-image:url(https://x); "));
        QTest::newRow("picture of 8 characters")
            << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementBackgroundImageURL", "https://"}}
            << Wrapper(1, kBase + kWhite);
        QString base = kBase;
        QTest::newRow("height auto") << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementHeight", "AUTO"}}
                                     << Wrapper(1, kBase + kWhite);
        // A height becomes a minimum height, so the block still grows with content that needs more
        // room. The word auto in any letter case and an empty value both leave the height
        // automatic, as the rows around this one show.
        QTest::newRow("height 40") << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementHeight", "40"}}
                                   << Wrapper(1, QString(kBase).replace("height:auto; ", "min-height:40px; ") + kWhite);
        QTest::newRow("height empty") << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementHeight", ""}}
                                      << Wrapper(1, kBase + kWhite);
        // Left and right float the block in place of the automatic margin. A word that is unknown
        // here, such as justify in the next row, writes neither of the two.
        QTest::newRow("aligned Right") << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementOuterSpaceLeftRight", "Right"}}
                                       << Wrapper(1, QString(kBase).replace("margin:auto; ", "float:right; ") + kWhite);
        QTest::newRow("aligned justify")
            << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementOuterSpaceLeftRight", "justify"}}
            << Wrapper(1, QString(kBase).remove("margin:auto; ") + kWhite);
        // The position is written even though the element has no picture. The line end after it is
        // part of the style value and has to appear in the expected text.
        QTest::newRow("placement without picture")
            << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementBackgroundImagePosition", "center"}}
            << Wrapper(1, kBase + kWhite + QStringLiteral("background-repeat:no-repeat; background-position:center; \n"));
        // All the settings at once, mostly as text. The transparent flag removes the background
        // colour altogether, and flags are accepted as "True" as well as a bool. The order of the
        // expected declarations is width, height, alignment, inner spaces, outer spaces, frame.
        QTest::newRow("spaces, transparent, frame with values")
            << QVariantMap{{"ID", "7"}, {"Type", "20"}, {"ElementWidth", "50"}, {"ElementInnerSpaceTopBottom", "2"},
                           {"ElementInnerSpaceLeftRight", 3}, {"ElementOuterSpaceTopBottom", "4"},
                           {"ElementBackgroundTransparentFlag", "True"}, {"ElementFrame", "True"},
                           {"ElementFrameThickness", "2"}, {"ElementFrameColour", "255,0,0"},
                           {"ElementFrameRadiusTopLeft", "1"}, {"ElementFrameRadiusTopRight", "2"},
                           {"ElementFrameRadiusBottomLeft", "3"}, {"ElementFrameRadiusBottomRight", "4"}}
            << Wrapper(7, QStringLiteral("width:50%; height:auto; margin:auto; padding-top:2px; padding-bottom:2px; "
                                         "padding-left:3px; padding-right:3px; margin-top:4px; margin-bottom:4px; "
                                         "border-style:solid; border-width:2px; border-color:#FF0000; "
                                         "border-top-left-radius:1px; border-top-right-radius:2px; "
                                         "border-bottom-left-radius:3px; border-bottom-right-radius:4px; "));
        QTest::newRow("frame off writes no radii")
            << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementFrame", false}, {"ElementFrameRadiusTopLeft", "9"}}
            << Wrapper(1, kBase + kWhite);
        // A number setting accepts digits alone. "50%;x", "-5" and "1e3" are rejected whole
        // instead of being read up to the first odd character, so the width is 95 and not 50, and
        // both spaces are 0.
        QTest::newRow("numbers that are none take the defaults")
            << QVariantMap{{"ID", 1}, {"Type", 20}, {"ElementWidth", "50%;x"}, {"ElementInnerSpaceTopBottom", "-5"},
                           {"ElementOuterSpaceTopBottom", "1e3"}}
            << Wrapper(1, kBase + kWhite);
        // The justified flag is set, yet nothing is added: text declarations in the wrapper depend
        // on the element's kind, and a gallery gets none.
        QTest::newRow("picture, gallery, form: no text declarations")
            << QVariantMap{{"ID", 1}, {"Type", 25}, {"ElementTextFullyJustified", true}} << Wrapper(1, kBase + kWhite);
        QTest::newRow("headline justified") << QVariantMap{{"ID", 1}, {"Type", 0}, {"ElementTextFullyJustified", true}}
                                            << Wrapper(1, kBase + kWhite + QStringLiteral("text-align:justify; "));
        // The column settings apply to content elements. Here three columns are asked for without
        // a gap, and the hyperlink neither uses the layout nor fails on the absent gap.
        QTest::newRow("hyperlink with columns: none")
            << QVariantMap{{"ID", 1}, {"Type", 40}, {"ElementTextColumnLayout", 3}} << Wrapper(1, kBase + kWhite);
        // Content may hold long words and addresses, so the break declaration is written for one
        // column too. With one column the gap and rule settings are not required.
        QTest::newRow("content, one column")
            << QVariantMap{{"ID", 1}, {"Type", 10}, {"ElementTextColumnLayout", 1}}
            << Wrapper(1, kBase + kWhite + QStringLiteral("word-wrap:break-word; "));
        // Column declarations are written three times, plain and with the two browser prefixes.
        // The string begins with the word break declaration because that comes first in a content
        // element.
        const QString columns = QStringLiteral(
            "word-wrap:break-word; column-count:2; -moz-column-count:2; -webkit-column-count:2; column-gap:10px; "
            "-moz-column-gap:10px; -webkit-column-gap:10px; ");
        QTest::newRow("content, two columns, no rule")
            << QVariantMap{{"ID", 1}, {"Type", 10}, {"ElementTextColumnLayout", "2"}, {"ElementTextColumnGap", "10"},
                           {"ElementTextColumnRuleWidth", "1"}, {"ElementTextColumnRule", false}}
            << Wrapper(1, kBase + kWhite + columns +
                              QStringLiteral("column-rule-style:none; -moz-column-rule-style:none; "
                                             "-webkit-column-rule-style:none; "));
        // The justified alignment stands between the word break and the column declarations. The
        // row therefore writes the break itself and removes it from the shared columns string,
        // otherwise it would be expected twice. With the rule on, its width and colour follow its
        // style; with it off, the style none is all.
        QTest::newRow("content, two columns, rule, justified")
            << QVariantMap{{"ID", 1}, {"Type", 10}, {"ElementTextColumnLayout", 2}, {"ElementTextColumnGap", "10"},
                           {"ElementTextColumnRuleWidth", 3}, {"ElementTextColumnRule", "True"},
                           {"ElementTextColumnRuleColour", "1,2,3"}, {"ElementTextFullyJustified", true}}
            << Wrapper(1, kBase + kWhite + QStringLiteral("word-wrap:break-word; text-align:justify; ") +
                              QString(columns).remove("word-wrap:break-word; ") +
                              QStringLiteral("column-rule-style:solid; -moz-column-rule-style:solid; "
                                             "-webkit-column-rule-style:solid; column-rule-width:3px; "
                                             "-moz-column-rule-width:3px; -webkit-column-rule-width:3px; "
                                             "column-rule-color:#010203; -moz-column-rule-color:#010203; "
                                             "-webkit-column-rule-color:#010203; "));
        // A kind that cannot be read gets the wrapper of an unknown element: default sizes, white
        // background, no text declarations. It must not be taken for 0, which is the headline.
        QTest::newRow("type that is no number")
            << QVariantMap{{"ID", 1}, {"Type", "headline"}} << Wrapper(1, kBase + kWhite);
    }
    void wrapper() {
        QFETCH(QVariantMap, element);
        QFETCH(QString, opening);
        QCOMPARE(GeneratePageDIVElement(element), opening);
    }

    void headline_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        // The base has no alignment key, so each row has to say how the paragraph is aligned. The
        // justified row below relies on this: with the flag set, the missing key is no error,
        // while failures_data expects one without the flag.
        const QVariantMap base{{"Type", 0}, {"Text", RtfOf(QStringLiteral("Hi"))}};
        QTest::newRow("centred") << With(base, {{"HeadlineAlignment", "center"}})
                                 << QStringLiteral("<p style=\"text-align:center; \">\n") + kSpan +
                                        QStringLiteral("Hi</span>\n</p>\n")
                                 << QStringLiteral("Hi\n\n");
        QTest::newRow("justified, no alignment key") << With(base, {{"ElementTextFullyJustified", "True"}})
                                                     << QStringLiteral("<p style=\"text-align:justify; \">\n") + kSpan +
                                                            QStringLiteral("Hi</span>\n</p>\n")
                                                     << QStringLiteral("Hi\n\n");
        QTest::newRow("Right") << With(base, {{"HeadlineAlignment", "Right"}})
                               << QStringLiteral("<p style=\"text-align:right; \">\n") + kSpan +
                                      QStringLiteral("Hi</span>\n</p>\n")
                               << QStringLiteral("Hi\n\n");
        // An unknown alignment drops the style attribute as a whole. The paragraph stays, so the
        // markup remains balanced.
        QTest::newRow("unknown alignment: plain paragraph")
            << With(base, {{"HeadlineAlignment", "middle"}})
            << QStringLiteral("<p>\n") + kSpan + QStringLiteral("Hi</span>\n</p>\n") << QStringLiteral("Hi\n\n");
        // A headline does not turn addresses into links. On the page a line end becomes a break
        // and a tab five non-breaking blanks, because HTML would fold both into a single blank;
        // the transcript keeps the characters themselves.
        QTest::newRow("addresses stay unlinked, lines and tabs")
            << QVariantMap{{"Type", 0}, {"HeadlineAlignment", "left"},
                           {"Text", RtfOf(QStringLiteral("see www.abc.de\nnow\there"))}}
            << QStringLiteral("<p style=\"text-align:left; \">\n") + kSpan +
                   QStringLiteral("see www.abc.de<br>now&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;here</span>\n</p>\n")
            << QStringLiteral("see www.abc.de\nnow\there\n\n");
        // A text that is not RTF counts as empty instead of being shown raw. The paragraph is
        // still written, and the transcript gets the two line ends that close every headline in
        // this table.
        QTest::newRow("not RTF") << QVariantMap{{"Type", 0}, {"HeadlineAlignment", "left"}, {"Text", "plain"}}
                                 << QStringLiteral("<p style=\"text-align:left; \">\n\n</p>\n")
                                 << QStringLiteral("\n\n");
    }
    void headline() { CheckPiece(); }

    void content_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        QTest::newRow("text only") << Content() << kSpan + QStringLiteral("x</span>\n") << QStringLiteral("x\n\n");
        // Once the picture is on, its address is written as it stands, even the bare 7 characters.
        // The link goes by length: at 8 characters or fewer no anchor is placed round the image.
        // The transcript names the picture after the text, separated by a blank line.
        QTest::newRow("picture with the window's defaults")
            << Content({{"Image", "left"}, {"ImageURL", "http://"}, {"ImageWidth", "Auto"}, {"ImageHeight", "Auto"},
                        {"ImageBorder", 0}, {"ImageAlternativeText", ""}, {"ImageLink", "http://"}})
            << QStringLiteral("<img src=\"http://\" style=\"float:left; margin:5px; \">\n") + kSpan +
                   QStringLiteral("x</span>\n")
            << QStringLiteral("x\n\nhttp://\n\n");
        // The width brings a blank before and after itself, which makes the double blank after the
        // margin. The height "auto" writes nothing. The border colour has no setting in this row
        // and takes the default 200,200,200. In the transcript the address is followed by the
        // alternative text and, in brackets, the link.
        QTest::newRow("picture with link, width, border, alternative text")
            << Content({{"Image", "Right"}, {"ImageURL", "http://example.org/p.png"}, {"ImageWidth", "120"},
                        {"ImageHeight", "auto"}, {"ImageBorder", "2"}, {"ImageAlternativeText", "Photo"},
                        {"ImageLink", "http://example.org/big"}})
            << QStringLiteral("<a href=\"http://example.org/big\">\n<img src=\"http://example.org/p.png\" "
                              "style=\"float:right; margin:5px;  width:120px; border-style:solid; border-width:2px; "
                              "border-color:#C8C8C8; \" alt=\"Photo\">\n</a>\n") +
                   kSpan + QStringLiteral("x</span>\n")
            << QStringLiteral("x\n\nhttp://example.org/p.png: Photo (http://example.org/big)\n\n");
        QTest::newRow("image link of 8 characters")
            << Content({{"Image", "left"}, {"ImageURL", "u"}, {"ImageWidth", "Auto"}, {"ImageHeight", "Auto"},
                        {"ImageBorder", 0}, {"ImageAlternativeText", ""}, {"ImageLink", "https://"}})
            << QStringLiteral("<img src=\"u\" style=\"float:left; margin:5px; \">\n") + kSpan +
                   QStringLiteral("x</span>\n")
            << QStringLiteral("x\n\nu\n\n");
        QTest::newRow("links detected")
            << Content({{"Text", RtfOf(QStringLiteral("Visit www.abc now"))}, {"TextAutoDetectLinksFlag", "True"}})
            << kSpan + QStringLiteral("Visit <a href='http://www.abc'>www.abc</a> now</span>\n")
            << QStringLiteral("Visit www.abc now\n\n");
        // The appended link stands outside the RTF runs, so it takes its font and size from the
        // element's own settings. Two breaks set it apart from the text, and the transcript lists
        // it as text, colon, address.
        QTest::newRow("appended link")
            << Content({{"Hyperlink", true}, {"HyperlinkLocation", "http://example.org"}, {"HyperlinkText", "More"},
                        {"ElementTextFontType", "Arial"}, {"ElementTextFontSize", "12"}})
            << kSpan + QStringLiteral("x</span>\n<br><br>\n<span style=\"font-family:Arial, sans-serif; font-size:12px; \">\n"
                                      "<a href=\"http://example.org\">More</a>\n</span>\n")
            << QStringLiteral("x\n\nMore: http://example.org\n\n");
        // An empty link text still gives an anchor and a transcript line that begins with the
        // colon. The font size is a number here and text in the row above, with the same result.
        QTest::newRow("appended link with empty text")
            << Content({{"Hyperlink", true}, {"HyperlinkLocation", "http://e.org"}, {"HyperlinkText", ""},
                        {"ElementTextFontType", "Arial"}, {"ElementTextFontSize", 12}})
            << kSpan + QStringLiteral("x</span>\n<br><br>\n<span style=\"font-family:Arial, sans-serif; font-size:12px; \">\n"
                                      "<a href=\"http://e.org\"></a>\n</span>\n")
            << QStringLiteral("x\n\n: http://e.org\n\n");
    }
    void content() { CheckPiece(); }

    // Pictures as elements of their own. They use the same size, border and link rules as the
    // picture of a content element but stand in a paragraph that carries the alignment.
    void picture_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        QTest::newRow("window's defaults") << Picture()
                                           << QStringLiteral("<p style=\"text-align:left; \">\n<img src=\"http://\" "
                                                             "style=\"\">\n</p>\n")
                                           << QStringLiteral("http://\n\n");
        QTest::newRow("width 300, border 2")
            << Picture({{"ImageURL", "a.png"}, {"ImageWidth", "300"}, {"ImageBorder", "2"}})
            << QStringLiteral("<p style=\"text-align:left; \">\n<img src=\"a.png\" style=\" width:300px; "
                              "border-style:solid; border-width:2px; border-color:#C8C8C8; \">\n</p>\n")
            << QStringLiteral("a.png\n\n");
        // Width and height each bring a blank before and after, so two blanks meet between them.
        // The border has its own colour here; the row above shows the default.
        QTest::newRow("width and height, border colour")
            << Picture({{"ImageURL", "a.png"}, {"ImageWidth", "10"}, {"ImageHeight", "20"}, {"ImageBorder", 1},
                        {"ImageBorderColour", "0,0,255"}, {"ImageAlignment", "Center"}})
            << QStringLiteral("<p style=\"text-align:center; \">\n<img src=\"a.png\" style=\" width:10px;  "
                              "height:20px; border-style:solid; border-width:1px; border-color:#0000FF; \">\n</p>\n")
            << QStringLiteral("a.png\n\n");
        // Nine characters are the shortest address that counts as a link. The anchor encloses the
        // image inside the paragraph, with a line end after each tag.
        QTest::newRow("link of 9 characters, alternative text")
            << Picture({{"ImageURL", "a.png"}, {"ImageLink", "https://x"}, {"ImageAlternativeText", "Alt"},
                        {"ImageAlignment", "RIGHT"}})
            << QStringLiteral("<p style=\"text-align:right; \">\n<a href=\"https://x\">\n<img src=\"a.png\" style=\"\" "
                              "alt=\"Alt\">\n</a>\n</p>\n")
            << QStringLiteral("a.png: Alt (https://x)\n\n");
        // A border width that is no number counts as no border at all. The unknown alignment
        // leaves the paragraph tag bare, as in a headline.
        QTest::newRow("border that is no number, unknown alignment")
            << Picture({{"ImageBorder", "two"}, {"ImageAlignment", "middle"}})
            << QStringLiteral("<p>\n<img src=\"http://\" style=\"\">\n</p>\n") << QStringLiteral("http://\n\n");
    }
    void picture() { CheckPiece(); }

    void gallery_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        // The paddings differ from cell to cell and also between a filled and an empty third cell.
        // The empty one has 2 pixels on the left and no alignment, the filled one has its 2 pixels
        // on the right. These strings are shared by the rows, so a change in one place shows in
        // several.
        const QString cell12 = QStringLiteral("<td style=\"padding-left:1px; padding-right:1px; text-align:center; \">");
        // The third picture is centred in its cell as the first two are.
        const QString cell3 =
            QStringLiteral("<td style=\"padding-left:1px; padding-right:2px; text-align:center; \">");
        const QString empty2 =
            QStringLiteral("<td style=\"padding-left:1px; padding-right:1px; text-align:center; \"></td>\n");
        const QString empty3 = QStringLiteral("<td style=\"padding-left:2px; padding-right:1px; \"></td>\n");
        // The first picture is written whatever its address is, while the second and third need
        // more than 8 characters and otherwise leave an empty cell. The table thus has three
        // columns in every row here.
        QTest::newRow("window's defaults")
            << Gallery()
            << QStringLiteral("<table style=\"width:100%; \">\n<tr>\n") + cell12 +
                   QStringLiteral("<img src=\"http://\" style=\"\">\n</td>\n") + empty2 + empty3 +
                   QStringLiteral("</tr></table>\n")
            << QStringLiteral("http://\n");
        // The second place has a link but no picture address, and the link is dropped with the
        // picture. With a link the closing anchor is followed directly by the end of the cell;
        // without one a line end comes between. In the transcript the link stands in brackets, and
        // a blank line separates the pictures.
        QTest::newRow("pictures 1 and 3, links, alternative text")
            << Gallery({{"GalleryImage1URL", "http://a/1.png"}, {"GalleryImage1AltText", "One"},
                        {"GalleryImage3URL", "http://a/3.png"}, {"GalleryImage3Link", "http://a/three"},
                        {"GalleryImage2Link", "http://a/two"}})
            << QStringLiteral("<table style=\"width:100%; \">\n<tr>\n") + cell12 +
                   QStringLiteral("<img src=\"http://a/1.png\" style=\"\" alt=\"One\">\n</td>\n") + empty2 + cell3 +
                   QStringLiteral("<a href=\"http://a/three\">\n<img src=\"http://a/3.png\" style=\"\">\n</a></td>\n"
                                  "</tr></table>\n")
            << QStringLiteral("http://a/1.png\n    One\n\nhttp://a/3.png (http://a/three)\n");
        // Captions add a second table row and bring the text colour, font and size into the
        // table's style. The same alternative text is used twice: in the attribute its line end
        // stays a line end, in the caption it becomes a break. Dynamic pictures fill their cell,
        // and the word is accepted in any letter case.
        QTest::newRow("captions, dynamic, border, two-line text")
            << Gallery({{"GalleryShowCaption", "True"}, {"GalleryImageDimensions", "DYNAMIC"}, {"ImageBorder", 1},
                        {"ElementTextColour", "255,0,0"}, {"ElementTextFontType", "Verdana"},
                        {"ElementTextFontSize", "11"}, {"GalleryImage1URL", "http://a/1.png"},
                        {"GalleryImage1AltText", "Line 1\nLine 2"}, {"GalleryImage2URL", "http://a/2.png"}})
            << QStringLiteral("<table style=\"color:#FF0000; font-family:Verdana, sans-serif; font-size:11px; width:100%; \">\n"
                              "<tr>\n") +
                   cell12 +
                   QStringLiteral("<img src=\"http://a/1.png\" style=\"width:100%; height:100%; border-style:solid; "
                                  "border-width:1px; border-color:#C8C8C8; \" alt=\"Line 1\nLine 2\">\n</td>\n") +
                   cell12 +
                   QStringLiteral("<img src=\"http://a/2.png\" style=\"width:100%; height:100%; border-style:solid; "
                                  "border-width:1px; border-color:#C8C8C8; \">\n</td>\n") +
                   empty3 +
                   QStringLiteral("</tr>\n<tr>\n<td style=\"padding-left:1px; padding-right:1px; padding-top:5px; "
                                  "text-align:left; vertical-align:text-top; \">Line 1<br>Line 2\n</td>\n"
                                  "<td style=\"padding-left:2px; padding-right:1px; padding-top:5px; text-align:left "
                                  "\"></td>\n<td style=\"padding-left:1px; padding-right:2px; padding-top:5px; "
                                  "text-align:left \"></td>\n</tr></table>\n")
            << QStringLiteral("http://a/1.png\n    Line 1\nLine 2\n\nhttp://a/2.png\n");
        // An unknown word for the dimensions writes no size, the same as original. The second
        // address has exactly 8 characters and so still counts as no picture.
        QTest::newRow("unknown dimensions count as original, address of 8 characters")
            << Gallery({{"GalleryImageDimensions", "stretched"}, {"GalleryImage2URL", "https://"}})
            << QStringLiteral("<table style=\"width:100%; \">\n<tr>\n") + cell12 +
                   QStringLiteral("<img src=\"http://\" style=\"\">\n</td>\n") + empty2 + empty3 +
                   QStringLiteral("</tr></table>\n")
            << QStringLiteral("http://\n");
    }
    void gallery() { CheckPiece(); }

    void hyperlink_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        const QString left = QStringLiteral("<p style=\"text-align:left; \">\n");
        // Opening tag of a hyperlink element's anchor. It carries a style of its own, which the
        // links of pictures and content elements do not have, so it cannot be shared with their
        // rows.
        const auto anchor = [](const QString& address) {
            return QStringLiteral("<a href=\"") + address + QStringLiteral("\" style=\"text-decoration:none; \">");
        };
        QTest::newRow("ftp") << Hyperlink()
                             << left + anchor("ftp://files.example.org") + kSpan +
                                    QStringLiteral("Download</span></a>\n</p>\n")
                             << QStringLiteral("ftp://files.example.org: Download\n\n");
        // With the protocol "own" the location is the complete address and nothing is put in front
        // of it. The word is compared without regard to letter case.
        QTest::newRow("own, any letter case")
            << Hyperlink({{"HyperlinkProtocol", "OWN"}, {"HyperlinkLocation", "https://own.example/x"}})
            << left + anchor("https://own.example/x") + kSpan + QStringLiteral("Download</span></a>\n</p>\n")
            << QStringLiteral("https://own.example/x: Download\n\n");
        // The setting is spelled with two slashes like the other protocols, but a mail address is
        // written after the colon alone, so the slashes are left out.
        QTest::newRow("mailto:// writes mailto:")
            << Hyperlink({{"HyperlinkProtocol", "mailto://"}, {"HyperlinkLocation", "info@example.org"}})
            << left + anchor("mailto:info@example.org") + kSpan + QStringLiteral("Download</span></a>\n</p>\n")
            << QStringLiteral("mailto:info@example.org: Download\n\n");
        // Without markers the anchor encloses the whole text with its spans. With a pair of
        // markers it moves inside the span and encloses the marked word, and the rest stays plain.
        // The markers appear neither on the page nor in the transcript.
        QTest::newRow("markers link one word")
            << Hyperlink({{"Text", RtfOf(QStringLiteral("Read <link>more</link> here"))}})
            << left + kSpan + QStringLiteral("Read ") + anchor("ftp://files.example.org") +
                   QStringLiteral("more</a> here</span>\n</p>\n")
            << QStringLiteral("ftp://files.example.org: Read more here\n\n");
        // Markers are found in any letter case, and each pair becomes its own anchor to the same
        // address.
        QTest::newRow("markers in capitals, two pairs")
            << Hyperlink({{"Text", RtfOf(QStringLiteral("<LINK>a</Link> b <link>c</LINK>"))}})
            << left + kSpan + anchor("ftp://files.example.org") + QStringLiteral("a</a> b ") +
                   anchor("ftp://files.example.org") + QStringLiteral("c</a></span>\n</p>\n")
            << QStringLiteral("ftp://files.example.org: a b c\n\n");
        // A single marker is no pair, so the whole text becomes the link and the marker is shown
        // as escaped text. The transcript removes markers one by one and therefore drops this one
        // too.
        QTest::newRow("lone opening marker")
            << Hyperlink({{"Text", RtfOf(QStringLiteral("a <link>b"))}})
            << left + anchor("ftp://files.example.org") + kSpan + QStringLiteral("a &lt;link&gt;b</span></a>\n</p>\n")
            << QStringLiteral("ftp://files.example.org: a b\n\n");
        // The justified flag takes precedence over the alignment setting, here center.
        QTest::newRow("justified whatever the alignment")
            << Hyperlink({{"ElementTextFullyJustified", true}, {"ElementTextAlignment", "center"}})
            << QStringLiteral("<p style=\"text-align:justify; \">\n") + anchor("ftp://files.example.org") + kSpan +
                   QStringLiteral("Download</span></a>\n</p>\n")
            << QStringLiteral("ftp://files.example.org: Download\n\n");
        QTest::newRow("unknown alignment")
            << Hyperlink({{"ElementTextAlignment", "middle"}})
            << QStringLiteral("<p>\n") + anchor("ftp://files.example.org") + kSpan +
                   QStringLiteral("Download</span></a>\n</p>\n")
            << QStringLiteral("ftp://files.example.org: Download\n\n");
        // An empty text leaves an anchor without content. The transcript keeps the blank after the
        // colon, so the expected line ends in one.
        QTest::newRow("empty text") << Hyperlink({{"Text", ""}})
                                    << left + anchor("ftp://files.example.org") + QStringLiteral("</a>\n</p>\n")
                                    << QStringLiteral("ftp://files.example.org: \n\n");
    }
    void hyperlink() { CheckPiece(); }

    void spaceAndSource_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        // A space contributes nothing but a comment to the page and nothing to the transcript. Its
        // height is part of the wrapper, which spaceBlock checks.
        QTest::newRow("space") << QVariantMap{{"Type", 60}, {"ElementHeight", "10"}}
                               << QStringLiteral("<!-- Space -->\n") << QString();
        // Source is the one kind here whose text reaches the page unescaped. Its transcript is
        // made by the HTML to text conversion: the line end and the comment go, the reference is
        // decoded, and the placeholder is removed like any other tag. That leaves "Hi & you"
        // directly followed by "x".
        QTest::newRow("source as typed")
            << QVariantMap{{"Type", 90},
                           {"Text", "<p>Hi &amp; <b>you</b></p>\n<!-- note -->x<.FirstName>"}}
            << QStringLiteral("<p>Hi &amp; <b>you</b></p>\n<!-- note -->x<.FirstName>\n")
            << QStringLiteral("Hi & youx\n\n");
        // An unknown kind is no error. Its block is written empty, its text is ignored, and the
        // elements after it keep their places.
        QTest::newRow("unknown type: empty block") << QVariantMap{{"Type", 30}, {"Text", "x"}} << QString() << QString();
    }
    void spaceAndSource() { CheckPiece(); }

    // Compares a complete page with written-out text, wrapper included. Generate cannot do this,
    // since it takes the wrapper from the code under test. The height of 10 becomes a minimum
    // height, and no background colour follows.
    void spaceBlock() {
        const GeneratedPage result = GeneratePage(PageWith({{{"Type", 60}, {"ElementHeight", "10"}}}));
        QVERIFY(result.ok);
        QCOMPARE(result.page, kHead + Wrapper(1, QString(kBase).replace("height:auto; ", "min-height:10px; ")) +
                                  QStringLiteral("<!-- Space -->\n") + kBlockEnd + QStringLiteral("</body>\n</html>"));
    }

    void form_data() {
        QTest::addColumn<QVariantMap>("element");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("transcript");
        const QString left = QStringLiteral("<div align=\"left\">");
        // The encoding depends on the fields. A file can be submitted by multipart encoding, so
        // one upload field switches the whole form to it.
        const QString plain = QStringLiteral("application/x-www-form-urlencoded");
        const QString multipart = QStringLiteral("multipart/form-data");
        QTest::newRow("new form") << NewForm() << FormPage(left, plain, QString()) << QString();
        // The limit for padding is 10 characters: the caption of 9 gets four blanks on each side,
        // the caption of 10 is written as it is.
        QTest::newRow("captions of 9 and 10 characters")
            << With(NewForm(), {{"FormSubmitButtonCaption", "Abcdefghi"}, {"FormResetButtonCaption", "Abcdefghij"}})
            << FormPage(left, plain, QString(), QStringLiteral("    Abcdefghi    "), QStringLiteral("Abcdefghij"))
            << QString();
        // Field types and the word Auto are compared without regard to letter case. The first part
        // of the size becomes the width of a text field, here 30; the second has no use in this
        // field.
        QTest::newRow("text fields")
            << With(NewForm(), {{"FormElements", Record("Name", "name", "textfield", "v", "Auto,Auto") +
                                                      Record("City", "city", "TEXTFIELD", "", "30,AUTO")}})
            << FormPage(left, plain,
                        FieldRow("Name", "<td><input type=\"text\" name=\"name\" value=\"v\"></td>") +
                            FieldRow("City", "<td><input type=\"text\" name=\"city\" value=\"\" size=\"30\"></td>"))
            << QString();
        // For a text area the first part gives the columns and the second the rows. A part that is
        // absent or Auto leaves out its attribute, so "40" alone sets the columns only.
        QTest::newRow("text areas")
            << With(NewForm(), {{"FormElements", Record("A", "a", "textarea", "Hi", "40,5") +
                                                      Record("B", "b", "textarea", "", "40") +
                                                      Record("C", "c", "textarea", "", "Auto,Auto")}})
            << FormPage(left, plain,
                        FieldRow("A", "<td><textarea name=\"a\" cols=\"40\" rows=\"5\">Hi</textarea></td>") +
                            FieldRow("B", "<td><textarea name=\"b\" cols=\"40\"></textarea></td>") +
                            FieldRow("C", "<td><textarea name=\"c\"></textarea></td>"))
            << QString();
        // A list without a given height is as high as it has options: three values make a size of
        // 3, while "Auto,2" sets 2. A drop-down has no size. The values are split at commas and
        // nothing is trimmed, so "a, b" yields an option that starts with a blank.
        QTest::newRow("lists")
            << With(NewForm(), {{"FormElements", Record("M", "m", "multiselectlist", "a,b,c", "Auto,Auto") +
                                                      Record("N", "n", "multiselectlist", "a,b,c", "Auto,2") +
                                                      Record("D", "d", "dropdown", "a, b", "Auto,Auto")}})
            << FormPage(left, plain,
                        FieldRow("M", "<td><select multiple name=\"m\" size=\"3\"><option value=\"a\">a</option>"
                                      "<option value=\"b\">b</option><option value=\"c\">c</option></select></td>") +
                            FieldRow("N", "<td><select multiple name=\"n\" size=\"2\"><option value=\"a\">a</option>"
                                          "<option value=\"b\">b</option><option value=\"c\">c</option></select></td>") +
                            FieldRow("D", "<td><select name=\"d\"><option value=\"a\">a</option><option value=\" b\"> "
                                          "b</option></select></td>"))
            << QString();
        // A check box keeps "x,y" as one value; splitting is for lists. A hidden field still gets
        // a table row with its label. The upload field has no value attribute, and its presence
        // changes the encoding of the form.
        QTest::newRow("check box, radio button, hidden, upload")
            << With(NewForm(), {{"FormElements", Record("C", "c", "checkbox", "x,y", "Auto,Auto") +
                                                      Record("R", "r", "radiobutton", "1", "Auto,Auto") +
                                                      Record("H", "h", "hidden", "secret", "Auto,Auto") +
                                                      Record("F", "f", "upload", "", "Auto,Auto")}})
            << FormPage(left, multipart,
                        FieldRow("C", "<td><input type=\"checkbox\" name=\"c\" value=\"x,y\"></td>") +
                            FieldRow("R", "<td><input type=\"radio\" name=\"r\" value=\"1\"></td>") +
                            FieldRow("H", "<td><input type=\"hidden\" name=\"h\" value=\"secret\"></td>") +
                            FieldRow("F", "<td><input type=\"file\" name=\"f\"></td>"))
            << QString();
        // The decision for multipart looks at the type part of the record. The word upload at the
        // end of a label directly before a line end must not trigger it.
        QTest::newRow("a label ending in upload is no upload field")
            << With(NewForm(), {{"FormElements", Record("Please upload", "u", "textfield", "", "Auto,Auto")}})
            << FormPage(left, plain,
                        FieldRow("Please upload", "<td><input type=\"text\" name=\"u\" value=\"\"></td>"))
            << QString();
        // A record with three parts is accepted, with value and size taken as empty. An unknown
        // type writes no row. Tabs, carriage returns and other control characters are removed from
        // label, name and value. The text after the last character 11 is no complete record and is
        // ignored.
        QTest::newRow("short record, unknown type, control characters")
            << With(NewForm(), {{"FormElements", QStringLiteral("Short\nshort\ntextfield") + QChar(11) +
                                                      Record("X", "x", "slider", "1", "Auto,Auto") +
                                                      Record("A\tB\rC", "n\u0001m", "checkbox", "v\u0007", "") +
                                                      QStringLiteral("trailing")}})
            << FormPage(left, plain,
                        FieldRow("Short", "<td><input type=\"text\" name=\"short\" value=\"\"></td>") +
                            FieldRow("ABC", "<td><input type=\"checkbox\" name=\"nm\" value=\"v\"></td>"))
            << QString();
        // An unknown alignment leaves the attribute out. The fields themselves are not described
        // in the transcript; it receives the text written for it in the form's settings, followed
        // by a blank line.
        QTest::newRow("unknown alignment, transcript")
            << With(NewForm(), {{"ElementTextAlignment", "justify"}, {"FormTextTranscript", "Fill in\nthe form"}})
            << FormPage(QStringLiteral("<div>"), plain, QString()) << QStringLiteral("Fill in\nthe form\n\n");
        QTest::newRow("centred") << With(NewForm(), {{"ElementTextAlignment", "Center"}})
                                 << FormPage(QStringLiteral("<div align=\"center\">"), plain, QString()) << QString();
    }
    void form() { CheckPiece(); }

    // Calls the conversion directly, with link detection on or off. The result has no line end
    // after the last span; the content element adds that itself, which is why its rows end in one
    // and these do not.
    void styledText_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<bool>("detect");
        QTest::addColumn<QString>("html");
        QTest::newRow("empty") << QString() << true << QString();
        // Text that is not RTF gives an empty result even when it looks like an address and
        // detection is on.
        QTest::newRow("not RTF") << QStringLiteral("http://x.org") << true << QString();
        // The three styles are always nested in one order, bold outside, then italic, then
        // underline, so the closing tags follow in reverse.
        QTest::newRow("bold and underlined")
            << RtfOf({Run("Hi", true, false, true)}) << false << kSpan + QStringLiteral("<b><u>Hi</u></b></span>");
        QTest::newRow("bold, italic, underlined")
            << RtfOf({Run("Hi", true, true, true)}) << false << kSpan + QStringLiteral("<b><i><u>Hi</u></i></b></span>");
        // A channel of 8 needs its leading zero. Written as a single digit it would shift the
        // others and change the colour.
        QTest::newRow("two-digit channels")
            << RtfOf({Run("g", false, false, false, 0x000800)}) << false
            << QStringLiteral("<span style=\"color:#000800; font-family:Helvetica, sans-serif; font-size:16px; \">g</span>");
        // Each run has its own span, and nothing stands between two spans. A size with a fraction
        // keeps it.
        QTest::newRow("two runs, size with a fraction")
            << RtfOf({Run("a"), Run("b", false, false, false, 0xFF0000, "Times New Roman", 10.5)}) << false
            << kSpan + QStringLiteral("a</span><span style=\"color:#FF0000; font-family:'Times New Roman', serif; "
                                      "font-size:10.5px; \">b</span>");
        QTest::newRow("lines and tabs") << RtfOf(QStringLiteral("a\nb\tc")) << false
                                        << kSpan + QStringLiteral("a<br>b&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;c</span>");
        QTest::newRow("detection off") << RtfOf(QStringLiteral("Visit www.abc now")) << false
                                       << kSpan + QStringLiteral("Visit www.abc now</span>");
        // The end of a run also ends an address. The "x" follows without a blank, but it belongs
        // to the next span and must not be drawn into the link.
        QTest::newRow("address at the end of a run")
            << RtfOf({Run("go http://a.b/c"), Run("x", true)}) << true
            << kSpan + QStringLiteral("go <a href='http://a.b/c'>http://a.b/c</a></span>") + kSpan +
                   QStringLiteral("<b>x</b></span>");
        QTest::newRow("http://www. linked once")
            << RtfOf(QStringLiteral("http://www.x.org\tnext")) << true
            << kSpan + QStringLiteral("<a href='http://www.x.org'>http://www.x.org</a>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                                      "next</span>");
        QTest::newRow("address in capitals, ended by a line end")
            << RtfOf(QStringLiteral("WWW.ABC.DE\nx")) << true
            << kSpan + QStringLiteral("<a href='http://WWW.ABC.DE'>WWW.ABC.DE</a><br>x</span>");
        // The link sits in single quotes, so the apostrophe has to be escaped there or it would
        // end the attribute. In the visible text both quotes may stay as they are; the ampersand
        // is escaped in both places.
        QTest::newRow("address with quotes and &")
            << RtfOf(QStringLiteral("https://a.b/?x=1&y='2\"")) << true
            << kSpan + QStringLiteral("<a href='https://a.b/?x=1&amp;y=&#39;2&quot;'>https://a.b/?x=1&amp;y='2\"</a>"
                                      "</span>");
        // A placeholder ends the detected address. It stays behind the link as plain text to be
        // replaced at sending.
        QTest::newRow("address ended by a placeholder")
            << RtfOf(QStringLiteral("www.a.de/<.FirstName> x")) << true
            << kSpan + QStringLiteral("<a href='http://www.a.de/'>www.a.de/</a><.FirstName> x</span>");
        // Placeholders that are known and complete conditional blocks pass through unchanged,
        // because the sending resolves them later. Everything else with angle brackets is escaped,
        // an unknown placeholder included.
        QTest::newRow("placeholders, conditional block, markup escaped")
            << RtfOf(QStringLiteral("Dear <.FirstName>, <IF <.Salutation> EQUAL \"Mr\" THEN>Sir<ELSE>Madam</IF> & "
                                  "<script>x</script> <.Unknown>"))
            << false
            << kSpan + QStringLiteral("Dear <.FirstName>, <IF <.Salutation> EQUAL \"Mr\" THEN>Sir<ELSE>Madam</IF> "
                                      "&amp; &lt;script&gt;x&lt;/script&gt; &lt;.Unknown&gt;</span>");
        // A simple anchor, its end and line breaks are let through as markup, so that a text
        // module with an unsubscribe link works inside styled text. Placeholders within the
        // address are kept as well.
        QTest::newRow("text module kept")
            << RtfOf(QStringLiteral("<a href=\"<.RemoveFromListLink>\">Click</a><br><br>Mail <.SystemMailAccountAddress> "
                                  "<.RemoveFromListSubject><br>"))
            << true
            << kSpan + QStringLiteral("<a href=\"<.RemoveFromListLink>\">Click</a><br><br>Mail "
                                      "<.SystemMailAccountAddress> <.RemoveFromListSubject><br></span>");
        // The text between a kept anchor's tags is skipped by the detection, otherwise the page
        // would have nested links. After the closing tag the detection works again.
        QTest::newRow("no link detection inside a kept anchor")
            << RtfOf(QStringLiteral("<a href=\"http://x.org\">www.x.org</a> www.y.org")) << true
            << kSpan + QStringLiteral("<a href=\"http://x.org\">www.x.org</a> <a href='http://www.y.org'>www.y.org</a>"
                                      "</span>");
        // The anchor is kept but its address is emptied. The blank before the scheme does not hide
        // it from the check.
        QTest::newRow("anchor with a script address")
            << RtfOf(QStringLiteral("<a href=\" javascript:alert(1)\">x</a>")) << false
            << kSpan + QStringLiteral("<a href=\"\">x</a></span>");
        // The anchor form that is let through has the address as its one attribute. With a second
        // attribute the tag no longer matches and is shown as text, with its quotes unchanged
        // because they have no meaning there.
        QTest::newRow("anchor with further attributes is text")
            << RtfOf(QStringLiteral("<a href=\"x\" onclick=\"y\">z")) << false
            << kSpan + QStringLiteral("&lt;a href=\"x\" onclick=\"y\"&gt;z</span>");
        // Characters that could end the declaration or the tag are dropped from the font name;
        // here the letters are left and run together. Since no blank remains, the name needs no
        // quotes.
        QTest::newRow("font name reduced")
            << RtfOf({Run("a", false, false, false, 0, "Evil;}</style><script>")}) << false
            << QStringLiteral("<span style=\"color:#000000; font-family:Evilstylescript, sans-serif; font-size:16px; \">a</span>");
    }
    void styledText() {
        QFETCH(QString, rtf);
        QFETCH(bool, detect);
        QFETCH(QString, html);
        QCOMPARE(ConvertRTFToHTML(rtf, detect), html);
    }

    void htmlToText_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // The end of a paragraph is not turned into a line end, so the two words meet. Break tags
        // in the forms of the next row are what produces line ends.
        QTest::newRow("paragraphs") << "<p>Hello</p><p>World</p>" << "HelloWorld";
        QTest::newRow("breaks") << "Line one<br>Line two<BR/>Line three<br />x" << "Line one\nLine two\nLine three\nx";
        QTest::newRow("reference decoded") << "Fish &amp; chips" << "Fish & chips";
        // A reference has to start right after the ampersand. Here a blank follows, so the
        // semicolon further on does not turn the text between into one.
        QTest::newRow("& starting none") << "A & B; C" << "A & B; C";
        QTest::newRow("lone <") << "x < y" << "x < y";
        QTest::newRow("lone >") << "5 > 3" << "5 > 3";
        // An empty pair of brackets is not a tag, because a tag needs at least one character
        // inside. In the next row the search therefore runs on to the second closing bracket and
        // takes all four characters.
        QTest::newRow("<> stays") << "<>" << "<>";
        QTest::newRow("<>a> removed") << "<>a>" << "";
        // Comments are removed as a whole. Treated as an ordinary tag, this one would end at its
        // first closing bracket and leave " b --" and a bracket in the text.
        QTest::newRow("comment with >") << "<!-- a > b -->Text" << "Text";
        QTest::newRow("line ends dropped") << "a\nb\r\nc" << "abc";
        // With a blank and no slash this is not among the recognised spellings of a break, so it
        // is removed like other tags and leaves no line end.
        QTest::newRow("<br > is a tag") << "a<br >b" << "ab";
        QTest::newRow("empty") << "" << "";
        // Decimal, hexadecimal and named references are decoded; &nbsp; becomes the non-breaking
        // blank and not an ordinary one. An unknown name and numbers without valid digits stay as
        // typed.
        QTest::newRow("numeric and named")
            << "&#65;&#x42;&eacute;&nbsp;&euro;&bogus;&#;&#xZZ;" << QString::fromUtf8("AB\xC3\xA9\xC2\xA0\xE2\x82\xAC&bogus;&#;&#xZZ;");
        // Zero, a value beyond the Unicode range and half of a surrogate pair are no characters.
        // Each becomes the replacement character U+FFFD.
        QTest::newRow("invalid code points") << "&#0;&#x110000;&#xD800;" << QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
        // The order of the steps matters: tags are removed first, then references are decoded. The
        // other way round the decoded brackets would look like tags and be deleted from the text.
        QTest::newRow("escaped markup decoded after tags") << "&lt;b&gt;x&lt;/b&gt;" << "<b>x</b>";
    }
    void htmlToText() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(ConvertHTMLToText(html), text);
    }

    // Every value position with values that would break or inject markup.
    void escaping_data() {
        // Each row names one place in the page and a piece of markup that must occur there. The
        // expected piece is as long as needed to show that the value stays inside its attribute,
        // text or declaration.
        QTest::addColumn<QVariantMap>("page");
        QTest::addColumn<QString>("expected");
        const QString block = QStringLiteral("<IF <.Salutation> EQUAL \"Mr\" THEN>Sir<ELSE>Madam</IF>");
        const auto page = [](const QVariantMap& settings) { return With(NewPage(), settings); };
        const auto one = [](const QVariantMap& element) { return PageWith({element}); };
        // In the title the quotes stay, as it is text and not an attribute. Brackets and the
        // ampersand are escaped.
        QTest::newRow("title: markup") << page({{"PageTitle", "<script>\"&'"}})
                                       << QStringLiteral("<title>&lt;script&gt;\"&amp;'</title>");
        QTest::newRow("title: placeholder and block") << page({{"PageTitle", "Hi <.FirstName> " + block}})
                                                      << QStringLiteral("<title>Hi <.FirstName> ") + block +
                                                             QStringLiteral("</title>");
        // Inside a CSS url the characters that could end it are written as percent codes: blank
        // %20, brackets %28 and %29, quotes %27 and %22. The angle brackets are coded as well,
        // since HTML would otherwise see the end of the style element here.
        QTest::newRow("page picture: CSS url") << page({{"PageBackgroundImageURL", "http://x/a b(c)'d\".png</style>"}})
                                               << QStringLiteral("url(http://x/a%20b%28c%29%27d%22.png%3C/style%3E); ");
        // An address with a script scheme is emptied, while the declaration itself stays.
        QTest::newRow("page picture: script address") << page({{"PageBackgroundImageURL", "javascript:alert(1)"}})
                                                      << QStringLiteral("background-image:url(); ");
        QTest::newRow("page width") << page({{"PageWidth", "1;}</style><script>"}}) << QStringLiteral("width:100%; ");
        // Works through all three rules at once: 999 is cut to 255, -1 is raised to 0, and abc
        // counts as 0. The result is #FF0000.
        QTest::newRow("link colour out of range") << page({{"HyperlinkTextColour", "999,-1,abc"}})
                                                  << QStringLiteral("a:link {color:#FF0000;}");
        // The ID is written as given apart from escaping; it need not be a number. Both nested
        // blocks carry it.
        QTest::newRow("element id") << one({{"ID", "1\" onclick=\"x"}, {"Type", 30}})
                                    << QStringLiteral("<div id=\"wrapelement1&quot; onclick=&quot;x\"");
        // Here the url stands in a style attribute, so two rules apply: blank and bracket become
        // percent codes, the ampersand an HTML reference. The placeholder must survive both, or
        // the sending could not find it.
        QTest::newRow("element picture: placeholder kept, & and blank")
            << one({{"Type", 30}, {"ElementBackgroundImageURL", "http://x/<.FirstName>/a&b c)"}})
            << QStringLiteral("background-image:url(http://x/<.FirstName>/a&amp;b%20c%29); ");
        QTest::newRow("element picture: data address")
            << one({{"Type", 30}, {"ElementBackgroundImageURL", "DATA:text/html,<script>"}})
            << QStringLiteral("background-image:url(); ");
        QTest::newRow("element colour") << one({{"Type", 30}, {"ElementBackgroundColour", "300,20,-4"}})
                                        << QStringLiteral("background-color:#FF1400; ");
        QTest::newRow("picture: address") << one(Picture({{"ImageURL", "\"><script>"}}))
                                          << QStringLiteral("<img src=\"&quot;&gt;&lt;script&gt;\" style=\"\">");
        // The scheme is recognised in any letter case and after leading blanks, because browsers
        // ignore both. The tab in the next row is also dropped by browsers when they read an
        // address, so it must not hide the scheme either.
        QTest::newRow("picture: script link, any case, leading blanks")
            << one(Picture({{"ImageLink", "  JaVaScRiPt:alert(1)"}})) << QStringLiteral("<a href=\"\">");
        QTest::newRow("picture: script link with a tab inside")
            << one(Picture({{"ImageLink", "java\tscript:alert(1)"}})) << QStringLiteral("<a href=\"\">");
        // Further schemes are emptied the same way. The expected text runs from the first
        // picture's anchor, which stays in place with an empty address, to the second picture's
        // block.
        QTest::newRow("picture: vbscript and file links")
            << PageWith({Picture({{"ImageLink", "vbscript:msgbox(1)"}}), Picture({{"ImageLink", "file:///etc/passwd"}})})
            << QStringLiteral("<a href=\"\">\n<img src=\"http://\" style=\"\">\n</a>\n</p>\n\n</div>\n</div>\n\n"
                              "<div id=\"wrapelement2\"");
        QTest::newRow("picture: link with quotes and &")
            << one(Picture({{"ImageLink", "http://a.b/?q=1&r=\"2\""}}))
            << QStringLiteral("<a href=\"http://a.b/?q=1&amp;r=&quot;2&quot;\">");
        QTest::newRow("picture: alternative text with placeholder")
            << one(Picture({{"ImageAlternativeText", "Hi <.FirstName> 'x'"}}))
            << QStringLiteral(" alt=\"Hi <.FirstName> &#39;x&#39;\">");
        // A whole block reaches the page as the transcript has it (the sending resolves
        // it); its texts are escaped, and a marker without its "</IF>" is text.
        QTest::newRow("picture: block in the alternative text")
            << one(Picture({{"ImageAlternativeText", block}})) << QStringLiteral(" alt=\"") + block + QStringLiteral("\">");
        // The markers of a block are kept, and the texts between them are escaped for the
        // attribute. The quotes inside the condition stay because they are part of the marker.
        QTest::newRow("picture: texts of a block escaped")
            << one(Picture({{"ImageAlternativeText", "'a' <IF <.FirstName> IS EMPTY \"TRUE\" THEN>\"you\"<ELSE><.FirstName> & co</IF> <b>"}}))
            << QStringLiteral(" alt=\"&#39;a&#39; <IF <.FirstName> IS EMPTY \"TRUE\" THEN>&quot;you&quot;<ELSE><.FirstName> &amp; co</IF> "
                              "&lt;b&gt;\">");
        QTest::newRow("picture: a marker without its end")
            << one(Picture({{"ImageAlternativeText", "<IF <.Salutation> EQUAL \"Mr\" THEN>Sir<ELSE>"}}))
            << QStringLiteral(" alt=\"&lt;IF <.Salutation> EQUAL &quot;Mr&quot; THEN&gt;Sir&lt;ELSE&gt;\">");
        // A size that is not made of digits alone leaves out its declaration. The text
        // "100px;position:fixed" is not read as 100, since that would mean judging the rest of it.
        QTest::newRow("picture: size that is no number")
            << one(Picture({{"ImageWidth", "100px;position:fixed"}, {"ImageHeight", "-3"}}))
            << QStringLiteral("<img src=\"http://\" style=\"\">");
        QTest::newRow("picture: border colour")
            << one(Picture({{"ImageBorder", 1}, {"ImageBorderColour", "1,2"}}))
            << QStringLiteral("border-color:#C8C8C8; ");
        // In a caption, placeholders and blocks stay while tags are escaped. The font name with
        // quotes and the size "12px" are there to show that they disturb nothing; the next row
        // checks what becomes of them.
        QTest::newRow("gallery: caption")
            << one(Gallery({{"GalleryShowCaption", true}, {"ElementTextColour", "0,0,0"},
                            {"ElementTextFontType", "Arial\"; x"}, {"ElementTextFontSize", "12px"},
                            {"GalleryImage1URL", "http://a/1.png"},
                            {"GalleryImage1AltText", "<b>x</b> & <.FirstName> " + block}}))
            << QStringLiteral("text-align:left; vertical-align:text-top; \">&lt;b&gt;x&lt;/b&gt; &amp; <.FirstName> ") +
                   block + QStringLiteral("\n</td>");
        // The quote and the semicolon are dropped from the name, and the blank that is left makes
        // quotes necessary. They are single quotes, as the style attribute itself uses double
        // ones.
        QTest::newRow("gallery: font and size")
            << one(Gallery({{"GalleryShowCaption", true}, {"ElementTextColour", "0,0,0"},
                            {"ElementTextFontType", "Arial\"; x"}, {"ElementTextFontSize", "12px"}}))
            << QStringLiteral("<table style=\"color:#000000; font-family:'Arial x', sans-serif; font-size:12px; width:100%; \">");
        QTest::newRow("content: link text and address")
            << one(Content({{"Hyperlink", true}, {"HyperlinkLocation", "javascript:x()"}, {"HyperlinkText", "<script>"},
                            {"ElementTextFontType", "Arial"}, {"ElementTextFontSize", "x"}}))
            << QStringLiteral("font-size:12px; \">\n<a href=\"\">&lt;script&gt;</a>");
        // The side goes into a float declaration, so a word other than the known ones is replaced
        // by none instead of being copied.
        QTest::newRow("content: picture side")
            << one(Content({{"Image", "left;position:fixed"}, {"ImageURL", "a"}, {"ImageWidth", "Auto"},
                            {"ImageHeight", "Auto"}, {"ImageBorder", 0}, {"ImageAlternativeText", ""},
                            {"ImageLink", ""}}))
            << QStringLiteral("<img src=\"a\" style=\"float:none; margin:5px; \">");
        QTest::newRow("hyperlink: address") << one(Hyperlink({{"HyperlinkProtocol", "own"},
                                                              {"HyperlinkLocation", "javascript:alert(1)"}}))
                                            << QStringLiteral("<a href=\"\" style=\"text-decoration:none; \">");
        QTest::newRow("hyperlink: quotes in the address")
            << one(Hyperlink({{"HyperlinkProtocol", "https://"}, {"HyperlinkLocation", "x.org/\"><script>"}}))
            << QStringLiteral("<a href=\"https://x.org/&quot;&gt;&lt;script&gt;\"");
        // The action is treated as an address and emptied for a script scheme. The method is
        // escaped but otherwise kept, so the quote in it cannot begin a new attribute.
        QTest::newRow("form: action, method") << one(With(NewForm(), {{"FormAction", "javascript:x"},
                                                                      {"FormSubmissionMethod", "POST\" onsubmit=\"x"}}))
                                              << QStringLiteral("<form action=\"\" method=\"POST&quot; "
                                                                "onsubmit=&quot;x\"");
        QTest::newRow("form: action with placeholder")
            << one(With(NewForm(), {{"FormAction", "https://x.org/?id=<.EMailAddress>&a=1"}}))
            << QStringLiteral("<form action=\"https://x.org/?id=<.EMailAddress>&amp;a=1\"");
        QTest::newRow("form: label") << one(With(NewForm(), {{"FormElements", Record("<script>x", "n", "hidden", "", "")}}))
                                     << QStringLiteral("<td style=\"padding-right:5px; \">&lt;script&gt;x</td>");
        // The size part is no number, and the size attribute is left out: the tag ends right after
        // the value.
        QTest::newRow("form: name and value")
            << one(With(NewForm(), {{"FormElements", Record("L", "n\"x", "textfield", "\"onmouseover=\"x", "9\"")}}))
            << QStringLiteral("<input type=\"text\" name=\"n&quot;x\" value=\"&quot;onmouseover=&quot;x\">");
        // The list is split at commas before escaping, which makes two options. The apostrophe is
        // escaped in the value attribute and left as it is in the visible text.
        QTest::newRow("form: options") << one(With(NewForm(), {{"FormElements", Record("L", "n", "dropdown", "<i>&,'", "")}}))
                                       << QStringLiteral("<option value=\"&lt;i&gt;&amp;\">&lt;i&gt;&amp;</option>"
                                                         "<option value=\"&#39;\">'</option>");
        QTest::newRow("form: text area")
            << one(With(NewForm(), {{"FormElements", Record("L", "n", "textarea", "</textarea><script>", "")}}))
            << QStringLiteral(">&lt;/textarea&gt;&lt;script&gt;</textarea>");
        // The length that decides about padding is that of the caption as typed. The first has 6
        // characters and is padded although its escaped form is far longer; the placeholder has 12
        // and is not.
        QTest::newRow("form: button captions")
            << one(With(NewForm(), {{"FormSubmitButtonCaption", "\"><b>x"}, {"FormResetButtonCaption", "<.FirstName>"}}))
            << QStringLiteral("value=\"    &quot;&gt;&lt;b&gt;x    \" style=\"margin-right:20px\"><input "
                              "type=\"reset\" value=\"<.FirstName>\">");
        QTest::newRow("form: font, colour") << one(With(NewForm(), {{"ElementTextFontType", "A;}</style>"},
                                                                    {"ElementTextColour", "1,2"}}))
                                            << QStringLiteral("<table style=\"color:#000000; font-family:Astyle, sans-serif; ");
    }
    void escaping() {
        QFETCH(QVariantMap, page);
        QFETCH(QString, expected);
        const GeneratedPage result = GeneratePage(page);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY2(result.page.contains(expected), qPrintable(result.page));
        // Two checks for the whole page, whatever the row is about: no value may have produced a
        // script tag or closed the style element. They catch a value that is escaped at the place
        // under test but written a second time elsewhere.
        QVERIFY(!result.page.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        QVERIFY(!result.page.contains(QLatin1String("</style><"), Qt::CaseInsensitive));
    }

    // Each row damages a page and names the element and key the error must report. Element 0
    // stands for the page's own settings, otherwise elements count from 1.
    void failures_data() {
        QTest::addColumn<QVariantMap>("page");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("key");
        // A complete headline. On its own it generates without error, so the failure in a row
        // comes from the damage done to it.
        const QVariantMap headline{{"Type", 0}, {"HeadlineAlignment", "left"}, {"Text", RtfOf(QStringLiteral("x"))}};
        QTest::newRow("page setting missing") << Without(NewPage(), "PageWidth") << 0 << "PageWidth";
        QTest::newRow("link colour missing") << Without(NewPage(), "HyperlinkActiveTextColour") << 0
                                             << "HyperlinkActiveTextColour";
        // The position becomes a required setting once the page has a picture. NewPage alone would
        // not show this, as its address is too short to count.
        QTest::newRow("position missing with a picture")
            << Without(With(NewPage(), {{"PageBackgroundImageURL", "http://x.org/a"}}), "PageBackgroundImagePosition")
            << 0 << "PageBackgroundImagePosition";
        QTest::newRow("element count missing") << Without(NewPage(), "TotalPageElements") << 0 << "TotalPageElements";
        QTest::newRow("element count no number") << With(NewPage(), {{"TotalPageElements", "many"}}) << 0
                                                 << "TotalPageElements";
        // The count promises one element more than the document has. The error names the key that
        // could not be found and its number.
        QTest::newRow("element entry missing")
            << With(PageWith({headline}), {{"TotalPageElements", 2}}) << 2 << "Element2";
        QTest::newRow("entry that is no element") << With(PageWith({headline}), {{"Element1", "text"}}) << 1
                                                  << "Element1";
        QTest::newRow("no Type") << PageWith({Without(headline, "Type")}) << 1 << "Type";
        // PageWith has already added an ID, so the entry is replaced by a copy of the headline
        // that has none.
        QTest::newRow("no ID") << With(PageWith({headline}), {{"Element1", With(headline, {})}}) << 1 << "ID";
        // The first element is complete, which shows that the reported number is that of the
        // damaged one. Nothing of the first element is returned either.
        QTest::newRow("headline without text") << PageWith({headline, Without(headline, "Text")}) << 2 << "Text";
        QTest::newRow("headline without alignment")
            << PageWith({Without(headline, "HeadlineAlignment")}) << 1 << "HeadlineAlignment";
        // With two columns the gap is needed. The rule width is supplied so that the gap is the
        // setting reported.
        QTest::newRow("content columns without gap")
            << PageWith({Content({{"ElementTextColumnLayout", 2}, {"ElementTextColumnRuleWidth", 1}})}) << 1
            << "ElementTextColumnGap";
        QTest::newRow("content picture without address")
            << PageWith({Content({{"Image", "left"}})}) << 1 << "ImageURL";
        // The colour is given, so the font is the first caption setting that is absent. With
        // captions off none of them would be asked for.
        QTest::newRow("gallery captions without font")
            << PageWith({Gallery({{"GalleryShowCaption", true}, {"ElementTextColour", "0,0,0"}})}) << 1
            << "ElementTextFontType";
        QTest::newRow("hyperlink without location") << PageWith({Without(Hyperlink(), "HyperlinkLocation")}) << 1
                                                    << "HyperlinkLocation";
        QTest::newRow("form without fields") << PageWith({Without(NewForm(), "FormElements")}) << 1 << "FormElements";
        QTest::newRow("source without text") << PageWith({{{"Type", 90}}}) << 1 << "Text";
    }
    // A failure returns no partial output: page and transcript are both empty. The message has to
    // contain the key and, for an element, its number, so that the faulty entry can be found.
    void failures() {
        QFETCH(QVariantMap, page);
        QFETCH(int, element);
        QFETCH(QString, key);
        const GeneratedPage result = GeneratePage(page);
        QVERIFY(!result.ok);
        QCOMPARE(result.element, element);
        QCOMPARE(result.key, key);
        QVERIFY(result.error.contains(key));
        if (element > 0) QVERIFY(result.error.contains(QString::number(element)));
        QCOMPARE(result.page, QString());
        QCOMPARE(result.transcript, QString());
    }

    // Values of the wrong type read as the page document's readers read them, and a page
    // still results: a Type that is no number is an unknown kind, an empty one reads as 0.
    void oddValuesGiveAPage() {
        // The list creates the entries and their IDs. The second one is replaced right below,
        // where an empty Type together with alignment and text lets it run as a headline.
        QVariantMap page = PageWith({{{"Type", "abc"}}, {{"Type", QVariant()}}, {{"Type", 10.0}, {"Text", 5},
                                     {"TextAutoDetectLinksFlag", "maybe"}, {"Image", QVariant()}, {"Hyperlink", 3}}});
        page["Element2"] = QVariantMap{{"ID", 2}, {"Type", QVariant()}, {"HeadlineAlignment", true}, {"Text", QVariant()}};
        page["PageWidthType"] = "wide";
        GeneratedPage result = GeneratePage(page);
        // An empty "Image" is not "none", so the picture's keys are needed.
        QVERIFY(!result.ok);
        // The failure is expected and shows how far the generation got: the first two elements
        // passed, and in the third the empty Image asked for the picture's address.
        QCOMPARE(result.key, QStringLiteral("ImageURL"));
        // Turns the picture off and supplies the link settings with values of odd types. Hyperlink
        // is 3, which counts as on, so these keys are needed.
        page["Element3"] = With(page["Element3"].toMap(), {{"Image", "none"}, {"HyperlinkLocation", 1},
                                                           {"HyperlinkText", false}, {"ElementTextFontType", 0},
                                                           {"ElementTextFontSize", true}});
        result = GeneratePage(page);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(result.page.contains(GeneratePageDIVElement(page["Element1"].toMap()) + kBlockEnd));
        // The second element as a headline: the alignment true is no known word, so the paragraph
        // is bare, and the empty text leaves it without content.
        QVERIFY(result.page.contains(QLatin1String("<p>\n\n</p>\n")));
        // A number reads as its digits and a bool as "True" or "False" with a capital letter. Here
        // the address is 1 and the link text is False.
        QVERIFY(result.page.contains(QLatin1String("<a href=\"1\">False</a>")));
        // The unknown element adds nothing, the headline adds two line ends, the content's empty
        // text two more, and then comes the appended link.
        QCOMPARE(result.transcript, QStringLiteral("\n\n\n\nFalse: 1\n\n"));
        // A negative count is treated like 0: the page is valid and its body is empty, although
        // the element entries are still in the document.
        page["TotalPageElements"] = -3;
        result = GeneratePage(page);
        QVERIFY(result.ok);
        QVERIFY(result.page.endsWith(QLatin1String("<body>\n\n</body>\n</html>")));
    }

    void elementOrder() {
        const auto headline = [](const QString& text) {
            return QVariantMap{{"Type", 0}, {"HeadlineAlignment", "left"}, {"Text", RtfOf(text)}};
        };
        QVariantMap page = PageWith({headline("one"), headline("two"), headline("three"), headline("four")});
        // The count decides which entries are used, not the entries themselves. Four exist, the
        // count as text says 3, and the fourth must appear neither on the page nor in the
        // transcript.
        page["TotalPageElements"] = "3";
        const GeneratedPage result = GeneratePage(page);
        QVERIFY(result.ok);
        QCOMPARE(result.transcript, QStringLiteral("one\n\ntwo\n\nthree\n\n"));
        QVERIFY(result.page.indexOf(QLatin1String("wrapelement1")) < result.page.indexOf(QLatin1String("wrapelement2")));
        QVERIFY(!result.page.contains(QLatin1String("four")));
    }

    // Settings may arrive as numbers and bools or as text. Both forms of the same document must
    // give identical output, so the second is derived from the first instead of being written down
    // again, where the two could drift apart.
    void textFormsGiveTheSamePage() {
        QVariantMap typed = PageWith({Content({{"Hyperlink", true}, {"HyperlinkLocation", "http://e.org"},
                                               {"HyperlinkText", "t"}, {"ElementTextFontType", "Arial"},
                                               {"ElementTextFontSize", 12}, {"ElementFrame", true},
                                               {"ElementTextColumnLayout", 2}, {"ElementTextColumnGap", 5},
                                               {"ElementTextColumnRuleWidth", 1}, {"ElementTextColumnRule", true}}),
                                      Picture({{"ImageBorder", 2}})});
        QVariantMap asText = typed;
        // Turns bools into "True" or "False" and ints into digits, and leaves other types alone.
        // Nested maps are such another type, so each element has to be converted by a call of its
        // own.
        const auto textify = [](QVariantMap map) {
            for (auto it = map.begin(); it != map.end(); ++it) {
                if (it.value().typeId() == QMetaType::Bool) it.value() = it.value().toBool() ? "True" : "False";
                else if (it.value().typeId() == QMetaType::Int) it.value() = QString::number(it.value().toInt());
            }
            return map;
        };
        asText = textify(asText);
        asText["Element1"] = textify(asText["Element1"].toMap());
        asText["Element2"] = textify(asText["Element2"].toMap());
        const GeneratedPage a = GeneratePage(typed), b = GeneratePage(asText);
        QVERIFY(a.ok && b.ok);
        // Makes sure that the column rule was in fact written before the two pages are compared.
        // The colour is the default 160,160,160, as the element sets none.
        QVERIFY(a.page.contains(QLatin1String("column-rule-color:#A0A0A0")));
        QCOMPARE(b.page, a.page);
        QCOMPARE(b.transcript, a.transcript);
    }

    // The background variant must give the same result as the direct call. Calling result on the
    // future waits until the work is finished, so no event loop is needed.
    void concurrentRun() {
        const QVariantMap page = PageWith({Content(), NewForm(), Gallery()});
        const GeneratedPage direct = GeneratePage(page);
        const GeneratedPage background = GeneratePageConcurrently(page).result();
        QVERIFY(direct.ok && background.ok);
        QCOMPARE(background.page, direct.page);
        QCOMPARE(background.transcript, direct.transcript);
    }

    void germanTexts() {
        QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
        const GeneratedPage result = GeneratePage(PageWith({NewForm(), {{"Type", 60}}}));
        // The translations are removed before the first check of the result. A failing check
        // leaves the function at once, and removing them later would let German texts reach the
        // tests that follow.
        RemoveTranslations();
        QVERIFY(result.ok);
        // Both German captions have 12 characters, which is above the padding limit, so they stand
        // without blanks.
        QVERIFY(result.page.contains(QString::fromUtf8("value=\"Jetzt senden\"")));
        QVERIFY(result.page.contains(QString::fromUtf8("value=\"Zurücksetzen\"")));
        QVERIFY(result.page.contains(QLatin1String("<!-- Abstand -->")));
        // With a language passed in, the text comes in that language even though no translation is
        // installed at this point. Without one the English default is returned.
        QCOMPARE(PageGenerationTexts::SayDefaultButtonReset(QStringLiteral("deutsch")), QString::fromUtf8("Zurücksetzen"));
        QCOMPARE(PageGenerationTexts::SayDefaultButtonReset(), QStringLiteral("Reset"));

        // Every entry of the translation file names one of the texts with its English default.
        QString error;
        const auto entries = ReadTranslationFile(QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations/htmleditor_de.ts"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The file holds the editor window's texts; the generation's three are among them.
        const QMap<QString, QString> defaults{{"SayToolbarHTMLEditorSpace", "Space"},
                                              {"SayDefaultButtonSubmit", "Send now"},
                                              {"SayDefaultButtonReset", "Reset"}};
        // Counts the entries that match one of the three names. The comparison inside the loop
        // would pass silently if an entry were absent, so the total has to be checked as well.
        int found = 0;
        for (const auto& entry : entries) {
            QCOMPARE(entry.context, QStringLiteral("WCreateHTMLMailing"));
            if (!defaults.contains(entry.comment)) continue;
            QCOMPARE(entry.source, defaults.value(entry.comment));
            ++found;
        }
        QCOMPARE(found, 3);
    }

    // Every kind of element with every kind of value, personalised as a mailing is sent
    // for two recipients, parses as HTML5 without a single error.
    // Every font-family the page names is a CSS value readers know: the toolkit's
    // generic names become CSS generic families, any other name is followed by one, and
    // a name with blanks is quoted; the same in each element kind that names a font.
    void fontFamiliesReadersKnow_data() {
        // The second column is the exact value expected after font-family, the generic family
        // included. Names without a blank stay unquoted.
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("family");
        QTest::newRow("toolkit sans serif") << "Sans Serif" << "sans-serif";
        QTest::newRow("toolkit serif") << "Serif" << "serif";
        QTest::newRow("toolkit monospace") << "Monospace" << "monospace";
        QTest::newRow("blanks quoted") << "Times New Roman" << "'Times New Roman', serif";
        QTest::newRow("fixed pitch") << "Courier New" << "'Courier New', monospace";
        QTest::newRow("one word") << "Verdana" << "Verdana, sans-serif";
        // All characters of this name are dropped, and an empty entry at the start of the list
        // would make the declaration invalid. The generic family then stands alone.
        QTest::newRow("nothing left of the name") << "+++" << "sans-serif";
    }
    void fontFamiliesReadersKnow() {
        QFETCH(QString, font);
        QFETCH(QString, family);
        // The same font goes into each kind that writes one, by whichever way that kind takes it:
        // through the RTF runs for headline, content and hyperlink, through ElementTextFontType
        // for the appended link, the gallery and the form.
        const QList<QVariantMap> elements = {
            {{"Type", 0}, {"HeadlineAlignment", "left"}, {"Text", RtfOf({Run("Head", true, false, false, 0, font)})}},
            Content({{"Text", RtfOf({Run("Body", false, false, false, 0, font)})}, {"Hyperlink", true},
                     {"HyperlinkLocation", "https://x.org"}, {"HyperlinkText", "More"}, {"ElementTextFontType", font},
                     {"ElementTextFontSize", "12"}}),
            Gallery({{"GalleryShowCaption", true}, {"ElementTextColour", "0,0,0"}, {"ElementTextFontType", font},
                     {"ElementTextFontSize", "11"}}),
            Hyperlink({{"Text", RtfOf({Run("Link", false, false, false, 0, font)})}}),
            With(NewForm(), {{"ElementTextFontType", font}})};
        const GeneratedPage result = GeneratePage(PageWith(elements));
        QVERIFY2(result.ok, qPrintable(result.error));
        // A CSS font-family list: quoted names or plain words, ended by a generic family.
        static const QRegularExpression valid(QStringLiteral(
            "^(?:(?:'[^'\\\\]+'|[A-Za-z][A-Za-z0-9-]*), )*(?:sans-serif|serif|monospace|cursive)$"));
        // Takes the value up to the next semicolon or double quote. Single quotes round a name are
        // part of the value, so they may not end it.
        static const QRegularExpression declaration(QStringLiteral("font-family:([^;\"]*)[;\"]"));
        QStringList values;
        for (auto it = declaration.globalMatch(result.page); it.hasNext();) values << it.next().captured(1);
        // Without this count a kind that wrote no font at all would go unnoticed, since the loop
        // checks just what was found.
        QCOMPARE(values.size(), 6);  // headline, content text and link, gallery, hyperlink, form
        for (const QString& value : values) {
            QVERIFY2(valid.match(value).hasMatch(), qPrintable(value));
            QCOMPARE(value, family);
        }
    }

    // Runs the way a page takes when it is sent: generate, choose the conditional texts, fill in
    // the placeholders, and then parse the result strictly. The values are chosen to contain
    // quotes, brackets and ampersands, so an escape left out at one place shows up as a parse
    // error.
    void strictHtml5() {
        const QString block = QStringLiteral("<IF <.Salutation> EQUAL \"Mr\" THEN>Dear Sir<ELSE>Dear Madam</IF>");
        QVariantMap page = With(NewPage(), {{"PageTitle", "News for <.FirstName> & \"friends\" " + block},
                                            {"PageBackgroundImageURL", "http://x.org/bg (1).png?a=1&b=<.FirstName>"},
                                            {"PageBackgroundImagePosition", "center"}});
        const QList<QVariantMap> elements = {
            {{"Type", 0}, {"HeadlineAlignment", "center"}, {"ElementFrame", true},
             {"ElementBackgroundImageURL", "http://x.org/a b.png"}, {"ElementBackgroundImagePosition", "topleft"},
             {"Text", RtfOf({Run(block + " <.FirstName> <.LastName>", true), Run("\n& <b>not bold</b>\t\"q\"", false, true),
                           Run("<a href=\"<.RemoveFromListLink>\">Leave</a><br>", false, false, true, 0x123456,
                               "Times New Roman;</style>")})}},
            Content({{"Text", RtfOf(QStringLiteral("See www.example.org/?a=1&b=2 and http://x.org/<.EMailAddress>\n"
                                                 "<.FirstName> & co"))},
                     {"TextAutoDetectLinksFlag", true}, {"Image", "left"}, {"ImageURL", "http://x.org/p.png?a&b"},
                     {"ImageWidth", "120"}, {"ImageHeight", "x"}, {"ImageBorder", 2},
                     {"ImageAlternativeText", "\"Photo\" of <.FirstName> " + block}, {"ImageLink", "http://x.org/?q=\"1\""},
                     {"Hyperlink", true}, {"HyperlinkLocation", "javascript:alert(1)"}, {"HyperlinkText", "<More> & more"},
                     {"ElementTextFontType", "Arial"}, {"ElementTextFontSize", "12"}, {"ElementTextColumnLayout", 2},
                     {"ElementTextColumnGap", 10}, {"ElementTextColumnRuleWidth", 1}}),
            Picture({{"ImageURL", "http://x.org/a.png"}, {"ImageAlignment", "middle"}, {"ImageLink", "https://x.org/x?a=1&b=2"},
                     {"ImageAlternativeText", "<script>alert('x')</script>"}, {"ImageWidth", "50"}, {"ImageHeight", "60"}}),
            Gallery({{"GalleryShowCaption", true}, {"ElementTextColour", "0,0,300"}, {"ElementTextFontType", "Verdana"},
                     {"ElementTextFontSize", "11"}, {"GalleryImageDimensions", "odd"}, {"ImageBorder", 1},
                     {"GalleryImage1URL", "http://x.org/1.png"}, {"GalleryImage1AltText", "One\n<b>two</b> & " + block},
                     {"GalleryImage1Link", "http://x.org/one?a&b"}, {"GalleryImage3URL", "http://x.org/3.png"},
                     {"GalleryImage3AltText", "<.FirstName>"}}),
            Hyperlink({{"Text", RtfOf(QStringLiteral("Read <link>more</link> & \"here\""))}, {"HyperlinkProtocol", "mailto://"},
                       {"HyperlinkLocation", "info@x.org?subject=<.FirstName>"}, {"ElementTextAlignment", "sideways"}}),
            Hyperlink({{"Text", RtfOf(QStringLiteral("<link> alone"))}, {"ElementTextFullyJustified", true}}),
            With(NewForm(), {{"ElementTextAlignment", "middle"}, {"FormAction", "https://x.org/f?id=<.EMailAddress>&x=1"},
                             {"FormSubmissionMethod", "POST\" x=\"1"}, {"FormSubmitButtonCaption", "\"Go\" <now>"},
                             {"FormTextTranscript", "Form"},
                             {"FormElements",
                              Record("Name <.FirstName> & " + block, "name\"", "textfield", "<.FirstName>", "30,Auto") +
                                  Record("Text", "t", "textarea", "</textarea>&" + block, "40,x") +
                                  Record("List", "l", "multiselectlist", "<a>,b & c, \"d\"", "Auto,Auto") +
                                  Record("Pick", "p", "dropdown", "", "") + Record("C", "c", "checkbox", "a,b", "") +
                                  Record("R", "r", "radiobutton", "'1'", "") + Record("H", "h", "hidden", "<.LastName>", "") +
                                  Record("File", "f", "upload", "", "") + Record("Odd", "o", "slider", "", "") +
                                  QStringLiteral("Short\nshort") + QChar(11)}}),
            {{"Type", 60}, {"ElementHeight", "20"}},
            {{"Type", 90}, {"Text", "<p class=\"note\">Hello <b>there</b>, <.FirstName> &amp; friends</p>\n" + block}},
            {{"Type", 30}}};
        // Puts the elements into the page prepared above. The title and background picture set
        // there are kept, because the page is passed in place of the default NewPage.
        page = PageWith(elements, page);
        const GeneratedPage result = GeneratePage(page);
        QVERIFY2(result.ok, qPrintable(result.error));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList files;
        // Two recipients, so that each branch of the conditional block is chosen once: "Mr"
        // fulfils the condition, "Ms" leads to the other text.
        for (const QString& salutation : {QStringLiteral("Mr"), QStringLiteral("Ms")}) {
            PlaceholderValues values;
            // Gives every known placeholder a value with all the characters that matter in HTML.
            // The cut takes off the opening two characters and the closing bracket: from the 11
            // characters of the last name's token it keeps the 8 of LastName.
            for (const QString& token : VocabularyTokens())
                values.Set(token, QStringLiteral("v<&\"'>") + token.mid(2, token.size() - 3));
            // These three replace values set by the loop and so have to come after it. The empty
            // last name tests a placeholder that vanishes, and the first name contains something
            // that already looks escaped.
            values.Set("<.Salutation>", salutation);
            values.Set("<.FirstName>", QStringLiteral("Anna \"<b>&amp;</b>'"));
            values.Set("<.LastName>", QString());
            // The conditions name placeholders inside their markers, so they are evaluated while
            // those still stand in the text. The values are put in last and escaped for HTML,
            // which also keeps a value from being read as a marker.
            const QString html = ApplyPlaceholderValues(
                EvaluateConditionalStatements(ReplaceTypographicCharacters(result.page), values, false), values,
                PlaceholderTarget::Html);
            // The headline's block is resolved, and so are those of the content's and the
            // gallery's alternative texts.
            QVERIFY(html.contains(salutation == u"Mr" ? QLatin1String("<b>Dear Sir ") : QLatin1String("<b>Dear Madam ")));
            QVERIFY(!html.contains(salutation == u"Mr" ? QLatin1String("<b>Dear Madam") : QLatin1String("<b>Dear Sir")));
            const QString chosen = salutation == u"Mr" ? QStringLiteral("Dear Sir") : QStringLiteral("Dear Madam");
            // The first name arrives in the attribute fully escaped. Its ampersand is escaped
            // again although it already begins a reference, because a value is text and has to be
            // shown to the reader letter by letter.
            QVERIFY(html.contains(QStringLiteral(" alt=\"&quot;Photo&quot; of Anna &quot;&lt;b&gt;&amp;amp;&lt;/b&gt;&#39; ") +
                                  chosen + u'"'));
            QVERIFY(html.contains(QStringLiteral(" alt=\"One\n&lt;b&gt;two&lt;/b&gt; &amp; ") + chosen + u'"'));
            // No placeholder may be left over. The search is for the two characters every
            // placeholder starts with, and the values themselves do not contain that pair.
            QVERIFY(!html.contains(QLatin1String("<.")));
            const QString path = dir.filePath(salutation + QStringLiteral(".html"));
            // The file object ends with each pass of the loop, which closes the file and writes
            // out its content before Python opens it. The directory lives until the end of the
            // test and is then removed with the files.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(html.toUtf8());
            files << path;
        }
        // In strict mode the parser raises an exception at the first error. The script catches it,
        // prints the file name and the parser's errors and goes on to the next file, so one run
        // reports both recipients. The exit code carries the result.
        const QString script = QStringLiteral(
            "import sys, html5lib\n"
            "failed = False\n"
            "for name in sys.argv[1:]:\n"
            "    parser = html5lib.HTMLParser(strict=True)\n"
            "    try:\n"
            "        parser.parse(open(name, encoding='utf-8').read())\n"
            "    except Exception as e:\n"
            "        failed = True\n"
            "        print(name, e, parser.errors)\n"
            "sys.exit(1 if failed else 0)\n");
        QProcess python;
        // Needs Python 3 at this path with the html5lib package; without either the test fails and
        // is not skipped. With -c the script itself is argument 0, so the file names begin at 1,
        // as the script expects.
        python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + files);
        // Returns false when the process could not be started or exceeds the time limit, so the
        // exit code below is read from a finished run.
        QVERIFY(python.waitForFinished(TestBudget(60000)));
        QVERIFY2(python.exitCode() == 0, python.readAll().constData());
    }

private:
    // Fetches the columns of the current row by name, which works from a helper because Qt Test
    // keeps the row for the whole call. The table must have element, markup and transcript. A
    // failed comparison returns from this helper and not from the caller, so the calling slots do
    // nothing after it.
    void CheckPiece() {
        QFETCH(QVariantMap, element);
        QFETCH(QString, markup);
        QFETCH(QString, transcript);
        const Piece piece = Generate(element);
        QCOMPARE(piece.markup, markup);
        QCOMPARE(piece.transcript, transcript);
    }
};

// Creates a main function with an application object but without a graphical interface, so the
// tests run without a display. The moc file has to be included below because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(PageGenerationTest)
#include "page_generation_test.moc"
