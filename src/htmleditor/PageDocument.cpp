#include "htmleditor/PageDocument.h"

#include "htmleditor/PageDocumentTexts.h"
#include "htmleditor/PageValues.h"

#include <QHash>

namespace PageDocument {

namespace {
constexpr unsigned kH = 1, kC = 2, kP = 4, kG = 8, kL = 16, kF = 32, kS = 64, kX = 128;
constexpr unsigned kLayout = kH | kC | kP | kG | kL | kF;
constexpr unsigned kAll = kLayout | kS | kX;

unsigned KindBit(int type) {
    switch (type) {
    case Headline: return kH;
    case Content: return kC;
    case Picture: return kP;
    case Gallery: return kG;
    case Hyperlink: return kL;
    case Form: return kF;
    case Space: return kS;
    case Source: return kX;
    default: return 0;
    }
}

// One element key: the kinds that hold it and its creation default. Two keys have a
// second default for some kinds (otherKinds/otherDefault).
struct KeyRow {
    const char* key;
    unsigned kinds;
    QVariant value;
    unsigned otherKinds = 0;
    QVariant otherValue = QVariant();
};

const QList<KeyRow>& KeyTable() {
    static const QList<KeyRow> rows = [] {
        const QString http = QStringLiteral("http://");
        QList<KeyRow> r;
        r.append({"ID", kAll, 0});
        r.append({"InternalName", kAll, QString()});
        r.append({"Type", kAll, 0});
        r.append({"Text", kH | kC | kL | kX, QString()});
        // The content window's box starts unticked, so a new element does not detect links.
        r.append({"TextAutoDetectLinksFlag", kC, false});
        r.append({"Image", kC, QStringLiteral("none")});
        r.append({"ImageURL", kC | kP, http});
        r.append({"ImageWidth", kC | kP, QStringLiteral("Auto")});
        r.append({"ImageHeight", kC | kP, QStringLiteral("Auto")});
        r.append({"ImageBorder", kC | kP | kG, 0});
        r.append({"ImageAlternativeText", kC | kP, QString()});
        r.append({"Hyperlink", kC, false});
        r.append({"HyperlinkLocation", kC, http, kL, QString()});
        r.append({"HyperlinkText", kC, QString()});
        r.append({"ElementWidth", kLayout, 95});
        r.append({"ElementHeight", kLayout, QStringLiteral("Auto"), kS, QStringLiteral("10")});
        r.append({"ElementInnerSpaceTopBottom", kLayout, 1});
        r.append({"ElementInnerSpaceLeftRight", kLayout, 1});
        r.append({"ElementOuterSpaceTopBottom", kLayout, 1});
        r.append({"ElementOuterSpaceLeftRight", kLayout, QStringLiteral("center")});
        r.append({"ElementBackgroundColour", kLayout, QStringLiteral("255,255,255")});
        r.append({"ElementBackgroundTransparentFlag", kLayout, false});
        r.append({"ElementBackgroundImageURL", kLayout, http});
        r.append({"ElementBackgroundImagePosition", kLayout, QStringLiteral("tiledtopleft")});
        r.append({"ElementFrame", kLayout, false});
        r.append({"ElementFrameThickness", kLayout, 1});
        r.append({"ElementFrameColour", kLayout, QStringLiteral("96,96,96")});
        r.append({"ElementFrameRadiusTopLeft", kLayout, 0});
        r.append({"ElementFrameRadiusTopRight", kLayout, 0});
        r.append({"ElementFrameRadiusBottomLeft", kLayout, 0});
        r.append({"ElementFrameRadiusBottomRight", kLayout, 0});
        r.append({"ElementTextFullyJustified", kH | kC | kL, false});
        r.append({"ElementTextColumnLayout", kC, 1});
        r.append({"ElementTextColumnGap", kC, 10});
        r.append({"ElementTextColumnRule", kC, true});
        r.append({"ElementTextColumnRuleWidth", kC, 1});
        r.append({"ElementTextColumnRuleColour", kC, QStringLiteral("160,160,160")});
        r.append({"HeadlineAlignment", kH, QStringLiteral("left")});
        r.append({"ImageBorderColour", kP | kG, QStringLiteral("200,200,200")});
        r.append({"ImageLink", kC | kP, http});
        r.append({"ImageAlignment", kP, QStringLiteral("left")});
        r.append({"ElementTextFontType", kC | kG | kF, QStringLiteral("Arial")});
        r.append({"ElementTextFontSize", kC | kG | kF, 12});
        r.append({"ElementTextColour", kG | kF, QStringLiteral("0,0,0")});
        r.append({"ElementTextAlignment", kL | kF, QStringLiteral("left")});
        r.append({"HyperlinkProtocol", kL, http});
        r.append({"FormAction", kF, QString()});
        r.append({"FormSubmissionMethod", kF, QStringLiteral("POST")});
        r.append({"FormSubmitButtonCaption", kF, QString()});
        r.append({"FormResetButtonCaption", kF, QString()});
        r.append({"FormElements", kF, QString()});
        r.append({"FormTextTranscript", kF, QString()});
        for (const char* key : {"GalleryImage1URL", "GalleryImage2URL", "GalleryImage3URL", "GalleryImage1Link",
                                "GalleryImage2Link", "GalleryImage3Link"})
            r.append({key, kG, http});
        for (const char* key : {"GalleryImage1AltText", "GalleryImage2AltText", "GalleryImage3AltText"})
            r.append({key, kG, QString()});
        r.append({"GalleryShowCaption", kG, false});
        r.append({"GalleryImageDimensions", kG, QStringLiteral("original")});
        return r;
    }();
    return rows;
}
}  // namespace

const QStringList& PageKeys() {
    static const QStringList keys{
        QStringLiteral("Identifier"),          QStringLiteral("PageTitle"),
        QStringLiteral("PageWidthType"),       QStringLiteral("PageWidth"),
        QStringLiteral("PageAlignment"),       QStringLiteral("PageBackgroundColour"),
        QStringLiteral("PageBackgroundImageURL"), QStringLiteral("PageBackgroundImagePosition"),
        QStringLiteral("HyperlinkTextColour"), QStringLiteral("HyperlinkVisitedTextColour"),
        QStringLiteral("HyperlinkHoveredTextColour"), QStringLiteral("HyperlinkActiveTextColour"),
        QStringLiteral("TotalPageElements")};
    return keys;
}

const QStringList& ElementKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const KeyRow& row : KeyTable()) k << QString::fromLatin1(row.key);
        return k;
    }();
    return keys;
}

const QList<int>& Kinds() {
    static const QList<int> kinds{Headline, Content, Picture, Gallery, Hyperlink, Form, Space, Source};
    return kinds;
}

bool IsKind(int type) { return KindBit(type) != 0; }

QStringList KindKeys(int type) {
    const unsigned bit = KindBit(type);
    QStringList keys;
    if (!bit) return keys;
    for (const KeyRow& row : KeyTable())
        if ((row.kinds | row.otherKinds) & bit) keys << QString::fromLatin1(row.key);
    return keys;
}

QVariant CreationDefault(int type, const QString& key) {
    const unsigned bit = KindBit(type);
    if (!bit) return QVariant();
    for (const KeyRow& row : KeyTable()) {
        if (key != QLatin1String(row.key)) continue;
        if (row.otherKinds & bit) return row.otherValue;
        if (row.kinds & bit) return row.value;
        return QVariant();
    }
    return QVariant();
}

QString KindCaption(int type) {
    using namespace PageDocumentTexts;
    switch (type) {
    case Headline: return SayToolbarHTMLEditorHeadline();
    case Content: return SayToolbarHTMLEditorContentElement();
    case Picture: return SayToolbarHTMLEditorPicture();
    case Gallery: return SayToolbarHTMLEditorPictureGallery();
    case Hyperlink: return SayToolbarHTMLEditorHyperlink();
    case Form: return SayToolbarHTMLEditorForm();
    case Space: return SayToolbarHTMLEditorSpace();
    case Source: return SayToolbarHTMLEditorHTMLElement();
    default: return QString();
    }
}

QString ElementKey(int number) { return QStringLiteral("Element") + QString::number(number); }

QVariantMap NewPage(const QString& identifier) {
    QVariantMap page;
    page.insert(QStringLiteral("Identifier"), identifier);
    page.insert(QStringLiteral("PageTitle"), QString());
    page.insert(QStringLiteral("PageWidthType"), 1);
    page.insert(QStringLiteral("PageWidth"), 100);
    page.insert(QStringLiteral("PageAlignment"), QStringLiteral("center"));
    page.insert(QStringLiteral("PageBackgroundColour"), QStringLiteral("255,255,255"));
    page.insert(QStringLiteral("PageBackgroundImageURL"), QStringLiteral("http://"));
    page.insert(QStringLiteral("PageBackgroundImagePosition"), QStringLiteral("tiledtopleft"));
    page.insert(QStringLiteral("HyperlinkTextColour"), QStringLiteral("22,62,255"));
    page.insert(QStringLiteral("HyperlinkVisitedTextColour"), QStringLiteral("22,62,255"));
    page.insert(QStringLiteral("HyperlinkHoveredTextColour"), QStringLiteral("120,152,255"));
    page.insert(QStringLiteral("HyperlinkActiveTextColour"), QStringLiteral("200,208,255"));
    page.insert(QStringLiteral("TotalPageElements"), 0);
    return page;
}

QVariantMap NewElement(int type, int id) {
    QVariantMap element;
    for (const QString& key : KindKeys(type)) element.insert(key, CreationDefault(type, key));
    element.insert(QStringLiteral("ID"), id);
    element.insert(QStringLiteral("Type"), type);
    element.insert(QStringLiteral("InternalName"), KindCaption(type));
    return element;
}

int TotalElements(const QVariantMap& page) {
    return PageGeneration::IntegerOf(page.value(QStringLiteral("TotalPageElements")));
}

bool IsEmpty(const QVariantMap& page) { return !page.contains(QStringLiteral("Element1")); }

QList<QVariantMap> Elements(const QVariantMap& page) {
    QList<QVariantMap> elements;
    const int total = TotalElements(page);
    for (int n = 1; n <= total; ++n) {
        const auto it = page.constFind(ElementKey(n));
        if (it != page.constEnd()) elements.append(it->toMap());
    }
    return elements;
}

void AppendElement(QVariantMap& page, QVariantMap element) {
    const int number = TotalElements(page) + 1;
    element.insert(QStringLiteral("ID"), number);
    page.insert(QStringLiteral("TotalPageElements"), number);
    page.insert(ElementKey(number), element);
}

void Renumber(QVariantMap& page, const QList<QVariantMap>& elements) {
    // Every "Element…" entry goes, also one beyond the stated total.
    for (auto it = page.begin(); it != page.end();)
        it = it.key().startsWith(u"Element") ? page.erase(it) : std::next(it);
    int number = 0;
    for (QVariantMap element : elements) {
        ++number;
        element.insert(QStringLiteral("ID"), number);
        page.insert(ElementKey(number), element);
    }
    page.insert(QStringLiteral("TotalPageElements"), number);
}

QString LabelExcerpt(const QString& text, bool textKind) {
    QString excerpt = text.size() < 81 ? text : text.left(80) + QStringLiteral("...");
    if (textKind) {
        excerpt.replace(QStringLiteral("\r\n"), QStringLiteral("¶"));
        excerpt.replace(u'\r', QStringLiteral("¶"));
        excerpt.replace(u'\n', QStringLiteral("¶"));
        excerpt.replace(u'\t', QStringLiteral("    "));
    }
    return excerpt;
}

QVariantMap AsText(const QVariantMap& page) {
    QVariantMap text;
    for (auto it = page.constBegin(); it != page.constEnd(); ++it) {
        if (it->typeId() == QMetaType::QVariantMap) text.insert(it.key(), AsText(it->toMap()));
        else text.insert(it.key(), PageGeneration::TextOf(*it));
    }
    return text;
}

}  // namespace PageDocument
