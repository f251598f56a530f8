// Generates a page of 200 elements of every kind (styled texts of several runs,
// pictures, galleries with captions, hyperlinks, forms with fields, spaces, sources),
// all with values that need escaping and no placeholders, 20 times, and prints the
// median time of one generation, held to at most 50 ms (exit code 1 past it or when a
// generation fails). "--write FILE" also writes the last page generated.
#include "Limits.h"
#include "WholeTimeOut.h"
#include "htmleditor/PageGeneration.h"
#include "database/ProgramProcess.h"
#include "codecs/RtfCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Gives rich text of four runs that differ in font, size, colour and emphasis. The number n goes
// into the first two runs, so no two elements carry the same text. The text elements, those with a
// picture beside the text, and the hyperlinks take their Text from here.
QString StyledRtf(int n) {
    StyledText styled;
    // The three flags stand side by side and are of one type, so a swapped pair compiles without
    // complaint: the order is bold, italic, underline.
    const auto run = [](const QString& text, bool bold, bool italic, bool underline, quint32 colour,
                        const QString& font, double size) {
        StyleRun r;
        r.text = text;
        r.bold = bold;
        r.italic = italic;
        r.underline = underline;
        r.colour = colour;
        r.fontFamily = font;
        r.size = size;
        return r;
    };
    // Nothing is put between runs, so line ends and blanks belong to their texts. The first two
    // runs each end their own line; the third has no line end and the fourth starts with a blank,
    // so together they form the last paragraph with a change of style in its middle.
    styled.runs = {
        run(QStringLiteral("Issue %1: \"Fish & chips\" <for> everyone\n").arg(n), true, false, false, 0x202020,
            QStringLiteral("Helvetica"), 18),
        run(QStringLiteral("Visit www.example.org/?a=1&b=2 or https://example.org/news?id=%1 for more.\t"
                           "Prices < 5 € & > 3 €.\n").arg(n),
            false, false, false, 0x000000, QStringLiteral("Georgia"), 12),
        run(QStringLiteral("Grüße aus Köln – Ελληνικά – 日本語 'quoted' text"), false, true, true, 0x163EFF,
            QStringLiteral("Times New Roman"), 12),
        run(QStringLiteral(" and the last <b>run</b> of the paragraph."), false, false, false, 0x606060,
            QStringLiteral("Verdana"), 11)};
    return styled.ToRtf();
}

// The values shared by the kinds that have a frame, a background and spacing. Sizes and colours
// are strings ("95", "250,250,240") while flags are real booleans. A caller must assign this map
// first and add its own keys afterwards, since the assignment replaces whatever the map held.
QVariantMap Layout(int id, int type) {
    return {{"ID", id},
            {"Type", type},
            {"ElementWidth", "95"},
            {"ElementHeight", "Auto"},
            {"ElementInnerSpaceTopBottom", "4"},
            {"ElementInnerSpaceLeftRight", "6"},
            {"ElementOuterSpaceTopBottom", "2"},
            {"ElementOuterSpaceLeftRight", "center"},
            {"ElementBackgroundColour", "250,250,240"},
            {"ElementBackgroundTransparentFlag", false},
            {"ElementBackgroundImageURL", "http://example.org/bg image(1).png?a=1&b=2"},
            {"ElementBackgroundImagePosition", "topleft"},
            {"ElementFrame", true},
            {"ElementFrameThickness", "1"},
            {"ElementFrameColour", "96,96,96"},
            {"ElementFrameRadiusTopLeft", "3"},
            {"ElementFrameRadiusTopRight", "3"},
            {"ElementFrameRadiusBottomLeft", "3"},
            {"ElementFrameRadiusBottomRight", "3"},
            {"ElementTextFullyJustified", false}};
}

// The remainder of id by 8 picks the kind, so neighbouring elements differ: id 8 gives case 0, id
// 9 case 1, and id 15 the default. With ids 1 to 200 each of the eight kinds comes up 25 times; a
// ninth kind needs the divisor changed too.
QVariantMap Element(int id) {
    QVariantMap e;
    switch (id % 8) {
    case 0:
        e = Layout(id, 0);
        e["Text"] = StyledRtf(id);
        e["HeadlineAlignment"] = "center";
        break;
    case 1:
        e = Layout(id, 10);
        // ImageBorder is a number here and in the gallery, but the string "2" in the picture
        // element, so both forms are put through the generation.
        e.insert({{"Text", StyledRtf(id)}, {"TextAutoDetectLinksFlag", true}, {"Image", "left"},
                  {"ImageURL", "http://example.org/pictures/p.png?size=2&x=\"1\""}, {"ImageWidth", "120"},
                  {"ImageHeight", "Auto"}, {"ImageBorder", 1}, {"ImageAlternativeText", "A \"photo\" <of> us & them"},
                  {"ImageLink", "http://example.org/big?x=1&y=2"}, {"Hyperlink", true},
                  {"HyperlinkLocation", "https://example.org/more?a=1&b=2"}, {"HyperlinkText", "More <here> & there"},
                  {"ElementTextFontType", "Arial"}, {"ElementTextFontSize", "12"}, {"ElementTextColumnLayout", 2},
                  {"ElementTextColumnGap", "10"}, {"ElementTextColumnRule", true}, {"ElementTextColumnRuleWidth", "1"},
                  {"ElementTextColumnRuleColour", "160,160,160"}});
        break;
    case 2:
        e = Layout(id, 20);
        e.insert({{"ImageAlignment", "center"}, {"ImageURL", "http://example.org/a.png?x=1&y=2"},
                  {"ImageWidth", "300"}, {"ImageHeight", "200"}, {"ImageBorder", "2"},
                  {"ImageBorderColour", "200,200,200"}, {"ImageAlternativeText", "Picture \"one\" & <two>"},
                  {"ImageLink", "https://example.org/?a='1'&b=2"}});
        break;
    case 3:
        e = Layout(id, 25);
        e.insert({{"GalleryShowCaption", true}, {"GalleryImageDimensions", "dynamic"}, {"ImageBorder", 1},
                  {"ElementTextColour", "0,0,0"}, {"ElementTextFontType", "Verdana"}, {"ElementTextFontSize", "11"}});
        // Gallery pictures have no list of their own: each one is three numbered keys, counted
        // from 1, such as GalleryImage2URL. The line break inside the alternative text makes a
        // caption of two lines.
        for (int k = 1; k <= 3; ++k) {
            e[QStringLiteral("GalleryImage%1URL").arg(k)] = QStringLiteral("http://example.org/g%1.png?a&b").arg(k);
            e[QStringLiteral("GalleryImage%1Link").arg(k)] = QStringLiteral("http://example.org/g%1?x=\"y\"").arg(k);
            e[QStringLiteral("GalleryImage%1AltText").arg(k)] = QStringLiteral("Caption %1 <with> & \"quotes\"\nline 2").arg(k);
        }
        break;
    case 4:
        e = Layout(id, 40);
        // The address is split over two keys, the scheme in one and the rest in the other, whereas
        // the other elements hold whole addresses.
        e.insert({{"Text", StyledRtf(id)}, {"HyperlinkProtocol", "https://"},
                  {"HyperlinkLocation", "example.org/link?a=1&b=\"2\""}, {"ElementTextAlignment", "left"}});
        break;
    case 5: {
        e = Layout(id, 50);
        // Packs one form field into five parts with a line break between them and character 11 at
        // the end. An empty part keeps its line break, so the upload field still has five. No part
        // may contain a line break or character 11, or the parts after it would shift.
        const auto record = [](const QString& l, const QString& n, const QString& t, const QString& v,
                               const QString& s) { return l + u'\n' + n + u'\n' + t + u'\n' + v + u'\n' + s + QChar(11); };
        e.insert({{"ElementTextAlignment", "center"}, {"FormAction", "https://example.org/form?a=1&b=2"},
                  {"FormSubmissionMethod", "POST"}, {"ElementTextColour", "0,0,0"}, {"ElementTextFontType", "Arial"},
                  {"ElementTextFontSize", "12"}, {"FormSubmitButtonCaption", ""}, {"FormResetButtonCaption", "Clear <all>"},
                  {"FormTextTranscript", "Please fill in the form on our web site."},
                  {"FormElements", record("Name <required>", "name", "textfield", "\"Your\" name", "30,Auto") +
                                       record("Message & notes", "msg", "textarea", "Hello <there> & bye", "40,5") +
                                       record("Topics", "topics", "multiselectlist", "News,Offers & deals,<Events>", "Auto,Auto") +
                                       record("Country", "country", "dropdown", "Germany,Austria,Switzerland", "") +
                                       record("Agree", "agree", "checkbox", "yes", "") +
                                       record("File", "file", "upload", "", "") +
                                       record("Hidden", "h", "hidden", "a&b", "")}});
        break;
    }
    case 6:
        // This kind and the next do without Layout, so they have no width, frame or background
        // keys.
        e = {{"ID", id}, {"Type", 60}, {"ElementHeight", "10"}};
        break;
    default:
        // Here the text is HTML source with its entities already written, not plain or rich text.
        // The comment in it holds a closing angle bracket before its real end.
        e = {{"ID", id},
             {"Type", 90},
             {"Text", QStringLiteral("<table><tr><td class=\"x\">Cell &amp; more<br>next</td></tr></table>\n"
                                     "<!-- comment > with stuff --><p>Paragraph &lt;%1&gt; &euro;</p>").arg(id)}};
        break;
    }
    return e;
}

// The page is one flat map in which each element is a nested map under a numbered key.
// TotalPageElements and the loop below use the same count and must stay in step.
QVariantMap Page(int elements) {
    QVariantMap page{{"Identifier", "2026121712000012345678"},
                     {"PageTitle", "Newsletter \"December\" <2026> & more"},
                     {"PageWidthType", 0},
                     {"PageWidth", "700"},
                     {"PageAlignment", "center"},
                     {"PageBackgroundColour", "255,255,255"},
                     {"PageBackgroundImageURL", "http://example.org/page background.png"},
                     {"PageBackgroundImagePosition", "repeathorizontal"},
                     {"HyperlinkTextColour", "22,62,255"},
                     {"HyperlinkVisitedTextColour", "22,62,255"},
                     {"HyperlinkHoveredTextColour", "120,152,255"},
                     {"HyperlinkActiveTextColour", "200,208,255"},
                     {"TotalPageElements", elements}};
    // One number serves as key, ID and choice of kind: Element12 has ID 12 and is a hyperlink, as
    // 12 % 8 is 4.
    for (int i = 1; i <= elements; ++i) page[QStringLiteral("Element%1").arg(i)] = Element(i);
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(300);
    QString writePath;
    const QStringList arguments = app.arguments();
    const qsizetype write = arguments.indexOf(QStringLiteral("--write"));
    // When the option is the last argument, no name follows it; the path then stays empty and the
    // run goes on without writing.
    if (write >= 0 && write + 1 < arguments.size()) writePath = arguments[write + 1];

    constexpr int kElements = 200;
    constexpr int kRuns = 20;
    // Built once, before the clock starts, so that building the input does not count and every run
    // gets the same page.
    const QVariantMap page = Page(kElements);
    std::vector<double> times;
    PageGeneration::GeneratedPage last;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Replacing the page of the run before falls within the measured time.
        last = PageGeneration::GeneratePage(page);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A failure ends the benchmark at once, so the median below can rely on all kRuns times
        // being there.
        if (!last.ok) {
            Limits::Holds(QStringLiteral("page generation"), false, QStringLiteral("failed: ") + last.error,
                          QStringLiteral("generated"));
            return Limits::Exit();
        }
    }
    std::sort(times.begin(), times.end());
    // The mean of the two middle times, for 20 runs those at index 9 and 10. This holds for an
    // even kRuns only; an odd one has a single middle value.
    const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
    Limits::AtMost(QStringLiteral("page generation, %1 elements (median of %2 runs)").arg(kElements).arg(kRuns), median,
                   50, "ms", 1);
    // The casts make the sizes match the %lld of the format.
    std::printf("page %lld characters, transcript %lld characters\n", qint64(last.page.size()),
                qint64(last.transcript.size()));
    // Reached past the time limit as well, so a page that took too long can still be looked at.
    if (!writePath.isEmpty()) {
        QFile file(writePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(last.page.toUtf8()) < 0) {
            std::fprintf(stderr, "%s could not be written\n", qPrintable(writePath));
            // A code of its own, apart from the 1 of a missed limit.
            return 2;
        }
    }
    return Limits::Exit();
}
