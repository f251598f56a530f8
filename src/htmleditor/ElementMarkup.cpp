// Markup and transcript pieces of the text, picture, gallery, hyperlink, space and
// source elements.
#include "htmleditor/CssFontFamily.h"
#include "htmleditor/ElementSteps.h"
#include "htmleditor/HtmlEscaping.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditor/PageGenerationTexts.h"
#include "htmleditor/PageKeys.h"
#include "codecs/RtfCodec.h"

namespace PageGeneration {

namespace {

const QString kLineEnd = QStringLiteral("\n");

bool IsAuto(const QString& value) { return value.compare(u"Auto", Qt::CaseInsensitive) == 0; }

// "<p style="text-align:…; ">" for a known alignment, a plain "<p>" otherwise, so that
// the closing "</p>" always has its opening.
QString ParagraphOpening(const QString& alignment) {
    const QString word = AlignmentWord(alignment);
    if (word.isEmpty()) return QStringLiteral("<p>\n");
    return QStringLiteral("<p style=\"text-align:%1; \">\n").arg(word);
}

// A width or height in pixels: a plain number is written, "Auto" and every other value
// write nothing.
QString SizeDeclaration(const char* name, const QString& value) {
    if (IsAuto(value) || !PageEscaping::IsPlainNumber(value)) return QString();
    return QLatin1String(" ") + QLatin1String(name) + u':' + value + QLatin1String("px; ");
}

QString BorderDeclarations(const Values& e) {
    const int border = e.Integer(PageKey::ImageBorder);
    if (border <= 0) return QString();
    return QLatin1String("border-style:solid; border-width:") + QString::number(border) +
           QLatin1String("px; border-color:") +
           ConvertColourToHTML(e.Text(PageKey::ImageBorderColour, QStringLiteral("200,200,200")),
                               QStringLiteral("200,200,200")) +
           QLatin1String("; ");
}

QString PictureDescription(const QString& url, const QString& alternative, const QString& link) {
    QString out = url;
    if (!alternative.isEmpty()) out += QLatin1String(": ") + alternative;
    if (link.size() > 8) out += QLatin1String(" (") + link + u')';
    return out + QLatin1String("\n\n");
}

}  // namespace

void AppendHeadline(const Values& e, PageOutput& out) {
    if (e.Boolean(PageKey::ElementTextFullyJustified, false))
        out.page += QLatin1String("<p style=\"text-align:justify; \">\n");
    else
        out.page += ParagraphOpening(e.Text(PageKey::HeadlineAlignment));
    const QString text = e.Text(PageKey::Text);
    out.page += ConvertRTFToHTML(text, false) + QLatin1String("\n</p>\n");
    out.transcript += StyledText::FromRtf(text).PlainText() + QLatin1String("\n\n");
}

void AppendContent(const Values& e, PageOutput& out) {
    const QString text = e.Text(PageKey::Text);
    const bool detectLinks = e.Boolean(PageKey::TextAutoDetectLinksFlag);
    const QString image = e.Text(PageKey::Image);
    const bool hasImage = image.compare(u"none", Qt::CaseInsensitive) != 0;
    QString imageUrl, alternative, imageLink;
    if (hasImage) {
        imageUrl = e.Text(PageKey::ImageURL);
        alternative = e.Text(PageKey::ImageAlternativeText);
        imageLink = e.Text(PageKey::ImageLink);
        const bool linked = imageLink.size() > 8;
        if (linked) out.page += QLatin1String("<a href=\"") + PageEscaping::Address(imageLink) + QLatin1String("\">\n");
        const QString side = AlignmentWord(image);
        out.page += QLatin1String("<img src=\"") + PageEscaping::Address(imageUrl) + QLatin1String("\" style=\"float:") +
                    (side == u"left" || side == u"right" ? side : QStringLiteral("none")) +
                    QLatin1String("; margin:5px; ");
        out.page += SizeDeclaration("width", e.Text(PageKey::ImageWidth));
        out.page += SizeDeclaration("height", e.Text(PageKey::ImageHeight));
        out.page += BorderDeclarations(e);
        out.page += u'"';
        if (!alternative.isEmpty())
            out.page += QLatin1String(" alt=\"") + PageEscaping::AlternativeText(alternative) + u'"';
        out.page += QLatin1String(">\n");
        if (linked) out.page += QLatin1String("</a>\n");
    }
    out.page += ConvertRTFToHTML(text, detectLinks) + kLineEnd;
    const bool hyperlink = e.Boolean(PageKey::Hyperlink);
    QString location, linkText;
    if (hyperlink) {
        location = e.Text(PageKey::HyperlinkLocation);
        linkText = e.Text(PageKey::HyperlinkText);
        const QString font = CssFontFamily::Value(e.Text(PageKey::ElementTextFontType));
        const QString size = PageEscaping::Number(e.Text(PageKey::ElementTextFontSize), QStringLiteral("12"));
        out.page += QLatin1String("<br><br>\n<span style=\"font-family:") + font + QLatin1String("; font-size:") +
                    size + QLatin1String("px; \">\n<a href=\"") + PageEscaping::Address(location) + QLatin1String("\">") +
                    PageEscaping::Text(linkText) + QLatin1String("</a>\n</span>\n");
    }
    out.transcript += StyledText::FromRtf(text).PlainText() + QLatin1String("\n\n");
    if (hasImage) out.transcript += PictureDescription(imageUrl, alternative, imageLink);
    if (hyperlink) out.transcript += linkText + QLatin1String(": ") + location + QLatin1String("\n\n");
}

void AppendPicture(const Values& e, PageOutput& out) {
    out.page += ParagraphOpening(e.Text(PageKey::ImageAlignment));
    const QString url = e.Text(PageKey::ImageURL);
    const QString alternative = e.Text(PageKey::ImageAlternativeText);
    const QString link = e.Text(PageKey::ImageLink);
    const bool linked = link.size() > 8;
    if (linked) out.page += QLatin1String("<a href=\"") + PageEscaping::Address(link) + QLatin1String("\">\n");
    out.page += QLatin1String("<img src=\"") + PageEscaping::Address(url) + QLatin1String("\" style=\"");
    out.page += SizeDeclaration("width", e.Text(PageKey::ImageWidth));
    out.page += SizeDeclaration("height", e.Text(PageKey::ImageHeight));
    out.page += BorderDeclarations(e);
    out.page += u'"';
    if (!alternative.isEmpty()) out.page += QLatin1String(" alt=\"") + PageEscaping::AlternativeText(alternative) + u'"';
    out.page += QLatin1String(">\n");
    if (linked) out.page += QLatin1String("</a>\n");
    out.page += QLatin1String("</p>\n");
    out.transcript += PictureDescription(url, alternative, link);
}

void AppendGallery(const Values& e, PageOutput& out) {
    struct Picture {
        QString url, link, alternative;
        bool present = false;
    };
    Picture pictures[3];
    for (int k = 0; k < 3; ++k) {
        pictures[k].url = e.Text(PageKey::GalleryImageURL[k]);
        pictures[k].link = e.Text(PageKey::GalleryImageLink[k]);
        pictures[k].alternative = e.Text(PageKey::GalleryImageAltText[k]);
        pictures[k].present = k == 0 || pictures[k].url.size() > 8;
    }
    const bool captions = e.Boolean(PageKey::GalleryShowCaption);
    const bool dynamic =
        e.Text(PageKey::GalleryImageDimensions).compare(u"dynamic", Qt::CaseInsensitive) == 0;
    const QString border = BorderDeclarations(e);

    if (captions) {
        const QString colour = ConvertColourToHTML(e.Text(PageKey::ElementTextColour), QStringLiteral("0,0,0"));
        const QString font = CssFontFamily::Value(e.Text(PageKey::ElementTextFontType));
        const QString size = PageEscaping::Number(e.Text(PageKey::ElementTextFontSize), QStringLiteral("12"));
        out.page += QLatin1String("<table style=\"color:") + colour + QLatin1String("; font-family:") + font +
                    QLatin1String("; font-size:") + size + QLatin1String("px; width:100%; ");
    } else
        out.page += QLatin1String("<table style=\"width:100%; ");
    out.page += QLatin1String("\">\n<tr>\n");

    for (int k = 0; k < 3; ++k) {
        const Picture& p = pictures[k];
        if (!p.present) {
            out.page += k == 1 ? QLatin1String(
                                     "<td style=\"padding-left:1px; padding-right:1px; text-align:center; \"></td>\n")
                               : QLatin1String("<td style=\"padding-left:2px; padding-right:1px; \"></td>\n");
            continue;
        }
        // Every picture stands centred in its cell, the last one as the two before it.
        out.page += k < 2 ? QLatin1String("<td style=\"padding-left:1px; padding-right:1px; text-align:center; \">")
                          : QLatin1String("<td style=\"padding-left:1px; padding-right:2px; text-align:center; \">");
        const bool linked = p.link.size() > 8;
        if (linked) out.page += QLatin1String("<a href=\"") + PageEscaping::Address(p.link) + QLatin1String("\">\n");
        // A dimension word outside "original" and "dynamic" counts as "original".
        out.page += QLatin1String("<img src=\"") + PageEscaping::Address(p.url) +
                    (dynamic ? QLatin1String("\" style=\"width:100%; height:100%; ") : QLatin1String("\" style=\""));
        out.page += border;
        out.page += u'"';
        if (!p.alternative.isEmpty())
            out.page += QLatin1String(" alt=\"") + PageEscaping::AlternativeText(p.alternative) + u'"';
        out.page += QLatin1String(">\n");
        if (linked) out.page += QLatin1String("</a>");
        out.page += QLatin1String("</td>\n");
    }

    if (captions) {
        out.page += QLatin1String("</tr>\n<tr>\n");
        for (int k = 0; k < 3; ++k) {
            const Picture& p = pictures[k];
            if (p.url.size() > 8 && !p.alternative.isEmpty()) {
                out.page += QLatin1String("<td style=\"padding-left:1px; padding-right:1px; padding-top:5px; "
                                          "text-align:left; vertical-align:text-top; \">") +
                            PageEscaping::Text(p.alternative).replace(kLineEnd, QLatin1String("<br>")) +
                            QLatin1String("\n</td>\n");
            } else if (k < 2) {
                out.page += QLatin1String(
                    "<td style=\"padding-left:2px; padding-right:1px; padding-top:5px; text-align:left \"></td>\n");
            } else {
                out.page += QLatin1String(
                    "<td style=\"padding-left:1px; padding-right:2px; padding-top:5px; text-align:left \"></td>\n");
            }
        }
    }
    out.page += QLatin1String("</tr></table>\n");

    for (const Picture& p : pictures) {
        if (!p.present) continue;
        out.transcript += p.url;
        if (p.link.size() > 8) out.transcript += QLatin1String(" (") + p.link + u')';
        out.transcript += kLineEnd;
        if (!p.alternative.isEmpty()) out.transcript += QLatin1String("    ") + p.alternative + QLatin1String("\n\n");
    }
}

void AppendHyperlink(const Values& e, PageOutput& out) {
    const QString text = e.Text(PageKey::Text);
    const StyledText styled = StyledText::FromRtf(text);
    const QString linkHtml = ConvertRTFToHTML(styled.ToRtf(), false);
    const QString protocol = e.Text(PageKey::HyperlinkProtocol);
    const QString location = e.Text(PageKey::HyperlinkLocation);
    QString address;
    if (protocol.compare(u"own", Qt::CaseInsensitive) == 0)
        address = location;
    else if (protocol.compare(u"mailto://", Qt::CaseInsensitive) == 0)
        address = QLatin1String("mailto:") + location;  // the stored tag is no valid scheme
    else
        address = protocol + location;

    if (e.Boolean(PageKey::ElementTextFullyJustified, false))
        out.page += QLatin1String("<p style=\"text-align:justify; \">\n");
    else
        out.page += ParagraphOpening(e.Text(PageKey::ElementTextAlignment));

    // The markers were typed as text, so they stand escaped in the link's HTML.
    static const QString openMarker = QStringLiteral("&lt;link&gt;");
    static const QString closeMarker = QStringLiteral("&lt;/link&gt;");
    const QString anchor = QLatin1String("<a href=\"") + PageEscaping::Address(address) +
                           QLatin1String("\" style=\"text-decoration:none; \">");
    QString linked;
    if (linkHtml.contains(openMarker, Qt::CaseInsensitive) && linkHtml.contains(closeMarker, Qt::CaseInsensitive)) {
        linked = linkHtml;
        linked.replace(openMarker, anchor, Qt::CaseInsensitive);
        linked.replace(closeMarker, QLatin1String("</a>"), Qt::CaseInsensitive);
    } else {
        linked = anchor + linkHtml + QLatin1String("</a>");
    }
    out.page += linked + QLatin1String("\n</p>\n");

    QString plain = styled.PlainText();
    plain.remove(QStringLiteral("<link>"), Qt::CaseInsensitive);
    plain.remove(QStringLiteral("</link>"), Qt::CaseInsensitive);
    out.transcript += address + QLatin1String(": ") + plain + QLatin1String("\n\n");
}

void AppendSpace(PageOutput& out) {
    // A comment may hold neither "--" nor a closing ">"; a translation could bring one.
    QString caption = PageGenerationTexts::SayToolbarHTMLEditorSpace();
    caption.remove(u'<');
    caption.remove(u'>');
    while (caption.contains(QLatin1String("--"))) caption.replace(QLatin1String("--"), QLatin1String("-"));
    out.page += QLatin1String("<!-- ") + caption + QLatin1String(" -->\n");
}

void AppendSource(const Values& e, PageOutput& out) {
    // The author's own HTML, written as typed: that is what this element is for.
    const QString source = e.Text(PageKey::Text);
    out.page += source + kLineEnd;
    out.transcript += ConvertHTMLToText(source) + QLatin1String("\n\n");
}

}  // namespace PageGeneration
