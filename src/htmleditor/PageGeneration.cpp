// The page generation run: head and style sheet, one block per element, page end.
#include "htmleditor/PageGeneration.h"

#include "htmleditor/CssFontFamily.h"
#include "htmleditor/ElementSteps.h"
#include "htmleditor/HtmlEscaping.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "codecs/RtfCodec.h"

#include <QtConcurrent/QtConcurrentRun>

namespace PageGeneration {

namespace {

// The element's kind; a "Type" that is no number is a kind of its own (-1) without markup.
int ElementType(const Values& e) {
    bool ok = false;
    // Required is used instead of a default, so an element without "Type" is reported as an error,
    // while a "Type" such as "abc" only gives -1 and so an empty block in GeneratePage.
    const int type = IntegerOf(e.Required(PageKey::Type), &ok);
    return ok ? type : -1;
}

// The background placement of a page or element background picture; empty for
// "tiledtopleft" and every word outside the table.
QString PositionDeclarations(const QString& position) {
    // Only these fixed declarations are returned, so no text from the document reaches the style
    // through this setting. A word outside the table gives nothing, and the CSS defaults then
    // apply: repeat in both directions from the top left. The word is lower-cased but not trimmed.
    const QString word = position.toLower();
    if (word == u"repeathorizontal") return QStringLiteral("background-repeat:repeat-x; background-position:left top; ");
    if (word == u"repeatvertical") return QStringLiteral("background-repeat:repeat-y; background-position:left top; ");
    if (word == u"topleft") return QStringLiteral("background-repeat:no-repeat; background-position:left top; ");
    if (word == u"topright") return QStringLiteral("background-repeat:no-repeat; background-position:right top; ");
    if (word == u"bottomleft") return QStringLiteral("background-repeat:no-repeat; background-position:left bottom; ");
    if (word == u"bottomright")
        return QStringLiteral("background-repeat:no-repeat; background-position:right bottom; ");
    if (word == u"center") return QStringLiteral("background-repeat:no-repeat; background-position:center; ");
    return QString();
}

QString HexChannel(int value) {
    // The padding keeps each channel at two digits: 10 becomes "A" and then "0A". Without it a
    // colour would come out with fewer than six digits.
    return QString::number(qBound(0, value, 255), 16).toUpper().rightJustified(2, u'0');
}

void AppendHead(const Values& page, QString& out) {
    out += QLatin1String("<!DOCTYPE HTML>\n<html>\n\n<head>\n<meta charset=\"UTF-8\">\n");
    out += QLatin1String("<title>") + PageEscaping::Text(page.Text(PageKey::PageTitle, QString())) +
           QLatin1String("</title>\n");
    out += QLatin1String("<meta name=\"generator\" content=\"Ondrelo\">\n");
    out += QLatin1String("<style type=\"text/css\">\n<!--\n");
    // With border-box, padding and frame count inside an element's width, so an element of 100 %
    // with padding does not grow wider than its row.
    out += QLatin1String("* {box-sizing:border-box;}\n");
    out += QLatin1String("body {margin:10px; background-color:") +
           ConvertColourToHTML(page.Text(PageKey::PageBackgroundColour, QStringLiteral("255,255,255")),
                               QStringLiteral("255,255,255")) +
           QLatin1String("; ");
    if (page.Text(PageKey::PageBackgroundImageURL, QString()).size() > 8) {
        // Inside the style element: the address must neither end the url() nor the element.
        out += QLatin1String("background-image:url(") +
               PageEscaping::CssUrl(page.Text(PageKey::PageBackgroundImageURL)) + QLatin1String("); ");
        out += PositionDeclarations(page.Text(PageKey::PageBackgroundImagePosition));
    }
    // Type 0 takes the width as pixels and type 1 as per cent: a width of 80 gives "width:80px" or
    // "width:80%". With any other type no width is written and the body keeps its automatic one.
    const int widthType = page.Integer(PageKey::PageWidthType);
    const QString width = PageEscaping::Number(page.Text(PageKey::PageWidth), QStringLiteral("100"));
    if (widthType == 0) out += QLatin1String("width:") + width + QLatin1String("px; ");
    else if (widthType == 1) out += QLatin1String("width:") + width + QLatin1String("%; ");
    // These declarations must follow the "margin:10px" above, because the later one wins. For
    // "center", "margin:auto" replaces all four sides and leaves no distance at top and bottom,
    // which the padding of 10px makes up for. An unknown word keeps the plain 10px margin.
    const QString alignment = AlignmentWord(page.Text(PageKey::PageAlignment));
    if (alignment == u"left") out += QLatin1String("margin-left:10px; margin-right:auto; ");
    else if (alignment == u"center") out += QLatin1String("margin:auto; padding:10px; ");
    else if (alignment == u"right") out += QLatin1String("margin-left:auto; margin-right:10px; ");
    out += QLatin1String("}\n");
    const auto linkRule = [&](const char* selector, PageKey::Key key) {
        out += QLatin1String(selector) + QLatin1String(" {color:") +
               ConvertColourToHTML(page.Text(key), QStringLiteral("22,62,255")) +
               QLatin1String(";}\n");
    };
    // The order of the four rules matters: the selectors have equal weight, so the last match
    // wins. With a:hover before a:visited, a visited link would no longer show its hover colour.
    linkRule("a:link", PageKey::HyperlinkTextColour);
    linkRule("a:visited", PageKey::HyperlinkVisitedTextColour);
    linkRule("a:hover", PageKey::HyperlinkHoveredTextColour);
    linkRule("a:active", PageKey::HyperlinkActiveTextColour);
    // Ends the comment and the style element that were opened before the first rule, and leaves
    // body and html open; GeneratePage closes those two after the last element.
    out += QLatin1String("-->\n</style>\n</head>\n\n<body>\n\n");
}

// Writes the two opening divisions of an element and leaves both open, so whoever uses the result
// must add the element's content and two closing tags. The style attribute is built up piece by
// piece, and later declarations override earlier ones, so their order is part of the result.
QString WrapperOpening(const Values& e) {
    const QString id = PageEscaping::Attribute(e.Text(PageKey::ID));
    const int type = ElementType(e);
    // The fallback serves twice: as the default for an absent key and as the replacement handed to
    // Number for text it does not accept as a number.
    const auto number = [&](PageKey::Key key, const char* fallback) {
        return PageEscaping::Number(e.Text(key, QString::fromLatin1(fallback)),
                                    QString::fromLatin1(fallback));
    };
    QString out;
    out.reserve(600);
    // The outer division floats at full width, so each element takes a row of its own; the inner
    // one carries the element's width and is placed within that row.
    out += QLatin1String("<div id=\"wrapelement") + id + QLatin1String("\" style=\"float:left; width:100%; \">\n");
    out += QLatin1String("<div id=\"element") + id + QLatin1String("\" style=\"width:") + number(PageKey::ElementWidth, "95") +
           QLatin1String("%; ");
    const QString height = e.Text(PageKey::ElementHeight, QStringLiteral("Auto"));
    // The height goes into the style unescaped, which is possible only because IsPlainNumber has
    // accepted it first. As a min-height it still lets longer content stretch the element.
    if (PageEscaping::IsPlainNumber(height))
        out += QLatin1String("min-height:") + height + QLatin1String("px; ");
    else
        out += QLatin1String("height:auto; ");  // "Auto" in any letter case, and the default for a bad value
    const QString alignment = AlignmentWord(e.Text(PageKey::ElementOuterSpaceLeftRight, QStringLiteral("center")));
    if (alignment == u"left") out += QLatin1String("float:left; ");
    else if (alignment == u"center") out += QLatin1String("margin:auto; ");
    else if (alignment == u"right") out += QLatin1String("float:right; ");
    // The top and bottom margins have to be written after the alignment: "margin:auto" sets all
    // four sides and would wipe them out if it came later.
    const QString innerTopBottom = number(PageKey::ElementInnerSpaceTopBottom, "0");
    const QString innerLeftRight = number(PageKey::ElementInnerSpaceLeftRight, "0");
    const QString outerTopBottom = number(PageKey::ElementOuterSpaceTopBottom, "0");
    out += QLatin1String("padding-top:") + innerTopBottom + QLatin1String("px; padding-bottom:") + innerTopBottom +
           QLatin1String("px; ");
    out += QLatin1String("padding-left:") + innerLeftRight + QLatin1String("px; padding-right:") + innerLeftRight +
           QLatin1String("px; ");
    out += QLatin1String("margin-top:") + outerTopBottom + QLatin1String("px; margin-bottom:") + outerTopBottom +
           QLatin1String("px; ");
    // Space (60) and Source (90) elements never get a background colour. For the other kinds an
    // absent transparency flag counts as false, so the colour is written, white by default.
    if (type != 60 && type != 90 && !e.Boolean(PageKey::ElementBackgroundTransparentFlag, false))
        out += QLatin1String("background-color:") +
               ConvertColourToHTML(e.Text(PageKey::ElementBackgroundColour, QStringLiteral("255,255,255")),
                                   QStringLiteral("255,255,255")) +
               QLatin1String("; ");
    const QString backgroundImage = e.Text(PageKey::ElementBackgroundImageURL, QString());
    // The address passes through two layers of escaping, the inner one first: CssUrl for the url()
    // and then Attribute for the style attribute around it. A browser undoes them in the opposite
    // order. In the page head CssUrl is enough, since the text of a style element is not decoded
    // like an attribute.
    if (backgroundImage.size() > 8)
        out += QLatin1String("background-image:url(") + PageEscaping::Attribute(PageEscaping::CssUrl(backgroundImage)) +
               QLatin1String("); ");
    const QString position =
        PositionDeclarations(e.Text(PageKey::ElementBackgroundImagePosition, QStringLiteral("tiledtopleft")));
    if (!position.isEmpty()) out += position + u'\n';
    // The corner radii depend on the frame: without it neither border nor rounding is written,
    // whatever the radius keys hold.
    if (e.Boolean(PageKey::ElementFrame, false)) {
        out += QLatin1String("border-style:solid; border-width:") + number(PageKey::ElementFrameThickness, "1") +
               QLatin1String("px; ");
        out += QLatin1String("border-color:") +
               ConvertColourToHTML(e.Text(PageKey::ElementFrameColour, QStringLiteral("96,96,96")),
                                   QStringLiteral("96,96,96")) +
               QLatin1String("; ");
        out += QLatin1String("border-top-left-radius:") + number(PageKey::ElementFrameRadiusTopLeft, "0") + QLatin1String("px; ");
        out += QLatin1String("border-top-right-radius:") + number(PageKey::ElementFrameRadiusTopRight, "0") +
               QLatin1String("px; ");
        out += QLatin1String("border-bottom-left-radius:") + number(PageKey::ElementFrameRadiusBottomLeft, "0") +
               QLatin1String("px; ");
        out += QLatin1String("border-bottom-right-radius:") + number(PageKey::ElementFrameRadiusBottomRight, "0") +
               QLatin1String("px; ");
    }
    const bool justified = e.Boolean(PageKey::ElementTextFullyJustified, false);
    // Headline (0) and Hyperlink (40) elements can only be justified here; column layout belongs
    // to Content (10), and the remaining kinds get no text declarations at all.
    if (type == 0 || type == 40) {
        if (justified) out += QLatin1String("text-align:justify; ");
    } else if (type == 10) {
        out += QLatin1String("word-wrap:break-word; ");
        if (justified) out += QLatin1String("text-align:justify; ");
        bool ok = false;
        const int columns = IntegerOf(e.Text(PageKey::ElementTextColumnLayout, QStringLiteral("1")), &ok);
        // Columns are written from 2 upwards; 1, 0, a negative number or text that is no number
        // leaves the usual single column. Gap and rule width are read as soon as there are several
        // columns, the rule width even when the rule is switched off.
        if (ok && columns > 1) {
            const QString count = QString::number(columns);
            const QString gap = PageEscaping::Number(e.Text(PageKey::ElementTextColumnGap), QStringLiteral("10"));
            const QString ruleWidth =
                PageEscaping::Number(e.Text(PageKey::ElementTextColumnRuleWidth), QStringLiteral("1"));
            out += QLatin1String("column-count:") + count + QLatin1String("; -moz-column-count:") + count +
                   QLatin1String("; -webkit-column-count:") + count + QLatin1String("; ");
            out += QLatin1String("column-gap:") + gap + QLatin1String("px; -moz-column-gap:") + gap +
                   QLatin1String("px; -webkit-column-gap:") + gap + QLatin1String("px; ");
            if (e.Boolean(PageKey::ElementTextColumnRule, false)) {
                const QString colour = ConvertColourToHTML(
                    e.Text(PageKey::ElementTextColumnRuleColour, QStringLiteral("160,160,160")),
                    QStringLiteral("160,160,160"));
                out += QLatin1String(
                    "column-rule-style:solid; -moz-column-rule-style:solid; -webkit-column-rule-style:solid; ");
                out += QLatin1String("column-rule-width:") + ruleWidth + QLatin1String("px; -moz-column-rule-width:") +
                       ruleWidth + QLatin1String("px; -webkit-column-rule-width:") + ruleWidth + QLatin1String("px; ");
                out += QLatin1String("column-rule-color:") + colour + QLatin1String("; -moz-column-rule-color:") +
                       colour + QLatin1String("; -webkit-column-rule-color:") + colour + QLatin1String("; ");
            } else {
                // No visible rule: none at all, rather than a white one that shows on other backgrounds.
                out += QLatin1String(
                    "column-rule-style:none; -moz-column-rule-style:none; -webkit-column-rule-style:none; ");
            }
        }
    }
    // Ends the style attribute and the tag of the inner division, so every declaration has to be
    // added before this point.
    out += QLatin1String("\">\n\n");
    return out;
}

bool IsElementDictionary(const QVariant& value) {
    // The type must match exactly, because toMap() turns a value that cannot be converted into an
    // empty map, and the error would then blame a missing key instead of the entry itself.
    return value.typeId() == QMetaType::QVariantMap;
}

}  // namespace

QString AlignmentWord(const QString& value) {
    const QString word = value.toLower();
    // Callers compare against these three words only; the empty result means that no alignment is
    // written. Case is ignored, but surrounding blanks are not removed.
    if (word == u"left" || word == u"center" || word == u"right") return word;
    return QString();
}

QString ConvertColourToHTML(const QString& colour, const QString& fallback) {
    const QStringList parts = colour.split(u',');
    // The recursion goes one level deep at most, since it is entered only with a fallback of three
    // or more parts. An empty colour with the fallback "255,255,255" gives "#FFFFFF"; if the
    // fallback is too short as well, the result is black.
    if (parts.size() < 3) {
        if (fallback.split(u',').size() < 3) return QStringLiteral("#000000");
        return ConvertColourToHTML(fallback, QString());
    }
    QString out = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Reading 64 bits lets a number too large for an int still be clamped to 255 instead of
        // failing and counting as 0. "300,-5,x" becomes "#FF0000". Parts after the third are
        // ignored.
        const qlonglong value = parts[i].trimmed().toLongLong(&ok);
        out += HexChannel(!ok ? 0 : value > 255 ? 255 : value < 0 ? 0 : int(value));
    }
    return out;
}

QString GeneratePageDIVElement(const ElementContents& element, QString* missingKey) {
    try {
        return WrapperOpening(Values(element));
    } catch (const MissingKey& missing) {
        // missingKey is written only on failure, so a caller that tests it has to pass in an empty
        // string.
        if (missingKey) *missingKey = missing.key;
        return QString();
    }
}

QString ConvertRTFToHTML(const QString& rtf, bool detectLinks) {
    const StyledText styled = StyledText::FromRtf(rtf);
    QString out;
    out.reserve(rtf.size() + 128 * styled.runs.size());
    for (const StyleRun& run : styled.runs) {
        out += QLatin1String("<span style=\"color:#");
        // The colour holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight:
        // 0x163EFF gives "16", "3E" and "FF".
        out += HexChannel(int((run.colour >> 16) & 0xFF));
        out += HexChannel(int((run.colour >> 8) & 0xFF));
        out += HexChannel(int(run.colour & 0xFF));
        out += QLatin1String("; font-family:");
        out += CssFontFamily::Value(run.fontFamily);
        out += QLatin1String("; font-size:");
        // A negative size, or one of a million and more, is replaced by 12, so the style always
        // holds a usable font size.
        out += run.size >= 0 && run.size < 1e6 ? QString::number(run.size, 'g', 8) : QStringLiteral("12");
        out += QLatin1String("px; \">");
        if (run.bold) out += QLatin1String("<b>");
        if (run.italic) out += QLatin1String("<i>");
        if (run.underline) out += QLatin1String("<u>");
        out += PageEscaping::StyledText(run.text, detectLinks);
        // The tags close in the reverse of their opening order, which keeps the nesting valid when
        // several styles apply to one run.
        if (run.underline) out += QLatin1String("</u>");
        if (run.italic) out += QLatin1String("</i>");
        if (run.bold) out += QLatin1String("</b>");
        out += QLatin1String("</span>");
    }
    return out;
}

GeneratedPage GeneratePage(const PageContents& contents) {
    GeneratedPage result;
    PageOutput out;
    out.page.reserve(4096);
    // Tracks progress for the error report: 0 while the page settings are read, afterwards the
    // number of the element in work. The catch block relies on it to tell the two apart.
    int current = 0;
    try {
        const Values page(contents);
        AppendHead(page, out.page);
        bool ok = false;
        const int total = IntegerOf(page.Required(PageKey::TotalPageElements), &ok);
        // Thrown while current is still 0, so a count of "abc" is reported as: The page setting
        // "TotalPageElements" is not a whole number. A count of zero or less is accepted and gives
        // a page without elements.
        if (!ok) throw MissingKey{PageKey::TotalPageElements, QStringLiteral("is not a whole number")};
        for (current = 1; current <= total; ++current) {
            const QString key = PageDocument::ElementKey(current);
            const auto it = contents.constFind(key);
            if (it == contents.constEnd()) throw MissingKey{key, QString()};
            if (!IsElementDictionary(*it)) throw MissingKey{key, QStringLiteral("is not an element")};
            const QVariantMap map = it->toMap();
            const Values element(map);
            // The wrapper comes before the content because it opens the two divisions that the
            // content sits in; the two closing tags after the switch match them.
            out.page += WrapperOpening(element);
            switch (ElementType(element)) {
            case 0: AppendHeadline(element, out); break;
            case 10: AppendContent(element, out); break;
            case 20: AppendPicture(element, out); break;
            case 25: AppendGallery(element, out); break;
            case 40: AppendHyperlink(element, out); break;
            case 50: AppendForm(element, out); break;
            case 60: AppendSpace(out); break;
            case 90: AppendSource(element, out); break;
            default: break;  // an unknown kind leaves its block empty
            }
            out.page += QLatin1String("\n</div>\n</div>\n\n");
        }
        out.page += QLatin1String("</body>\n</html>");
    } catch (const MissingKey& missing) {
        // Separates an unusable entry from a usable one that lacks a key. If "Element2" is absent
        // the line reads: The page has no element 2 ("Element2"). If the entry is there without
        // its "Type", it reads: Element 2 has no "Type".
        const bool elementKey = current > 0 && missing.key == PageDocument::ElementKey(current);
        result.element = current;
        result.key = missing.key;
        if (elementKey)
            result.error = missing.problem.isEmpty()
                               ? QStringLiteral("The page has no element %1 (\"%2\").").arg(current).arg(missing.key)
                               : QStringLiteral("Element %1 (\"%2\") %3.").arg(current).arg(missing.key, missing.problem);
        else if (current > 0)
            result.error = QStringLiteral("Element %1 has no \"%2\".").arg(current).arg(missing.key);
        else
            result.error = missing.problem.isEmpty()
                               ? QStringLiteral("The page settings have no \"%1\".").arg(missing.key)
                               : QStringLiteral("The page setting \"%1\" %2.").arg(missing.key, missing.problem);
        // The markup built so far stays in the local output and is dropped, so a failed result
        // never carries half a page; ok is still false.
        return result;
    }
    result.ok = true;
    result.page = std::move(out.page);
    result.transcript = std::move(out.transcript);
    return result;
}

QFuture<GeneratedPage> GeneratePageConcurrently(const PageContents& page) {
    // The page is captured by value because the lambda may run after the caller's object is gone.
    // QVariantMap is implicitly shared, so this does not duplicate the contents up front.
    return QtConcurrent::run([page] { return GeneratePage(page); });
}

}  // namespace PageGeneration
