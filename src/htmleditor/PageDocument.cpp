/*
 * Keeps a page as a QVariantMap: page-wide values under fixed keys, a stated element count, and
 * one nested map per element under a key numbered from 1. A single table says which keys an
 * element kind holds and what they start with; KindKeys and CreationDefault read it, and
 * NewElement builds an element from both. AppendElement and Renumber write the count, the numbered
 * keys and the element IDs together, and the reading functions rely on that numbering. Beyond
 * constant tables built on first use there is no state, so changes go into the caller's map.
 */
#include "htmleditor/PageDocument.h"

#include "htmleditor/PageDocumentTexts.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"

#include <QHash>

namespace PageDocument {

namespace {
// One bit per element kind, so that a table row can name a set of kinds in one number and
// membership is a single "&". For example kC | kP is 6, which matches Content (2) and Picture (4)
// but not Gallery (8).
constexpr unsigned kH = 1, kC = 2, kP = 4, kG = 8, kL = 16, kF = 32, kS = 64, kX = 128;
// The six kinds that share the width, spacing, background and frame keys. Space and Source are
// outside this group and join only in kAll.
constexpr unsigned kLayout = kH | kC | kP | kG | kL | kF;
constexpr unsigned kAll = kLayout | kS | kX;

// An unknown type gives 0, which matches no mask. IsKind, KindKeys and CreationDefault depend on
// that to reject it, so a new kind needs its bit here as well as a place in Kinds and KindCaption.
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
    PageKey::Key key;
    unsigned kinds;
    QVariant value;
    // Zero matches no kind, so a row written with three values has one default for all its kinds.
    // A kind named here holds the key even when it is missing from kinds.
    unsigned otherKinds = 0;
    QVariant otherValue = QVariant();
};

// Row order is the order in which ElementKeys and KindKeys list the keys. A key must have only one
// row: CreationDefault stops at the first row with that key, and ElementKeys would list a repeated
// key twice.
const QList<KeyRow>& KeyTable() {
    static const QList<KeyRow> rows = [] {
        const QString http = QStringLiteral("http://");
        QList<KeyRow> r;
        // The zero here and the one for Type only reserve the keys; NewElement overwrites both,
        // and InternalName too.
        r.append({PageKey::ID, kAll, 0});
        r.append({PageKey::InternalName, kAll, QString()});
        r.append({PageKey::Type, kAll, 0});
        r.append({PageKey::Text, kH | kC | kL | kX, QString()});
        // The content window's box starts unticked, so a new element does not detect links.
        r.append({PageKey::TextAutoDetectLinksFlag, kC, false});
        r.append({PageKey::Image, kC, QStringLiteral("none")});
        r.append({PageKey::ImageURL, kC | kP, http});
        r.append({PageKey::ImageWidth, kC | kP, QStringLiteral("Auto")});
        r.append({PageKey::ImageHeight, kC | kP, QStringLiteral("Auto")});
        r.append({PageKey::ImageBorder, kC | kP | kG, 0});
        r.append({PageKey::ImageAlternativeText, kC | kP, QString()});
        r.append({PageKey::Hyperlink, kC, false});
        r.append({PageKey::HyperlinkLocation, kC, http, kL, QString()});
        r.append({PageKey::HyperlinkText, kC, QString()});
        r.append({PageKey::ElementWidth, kLayout, 95});
        // Space gets a number as text where the layout kinds get "Auto". Besides the three keys
        // common to all kinds, this is the only key that Space holds.
        r.append({PageKey::ElementHeight, kLayout, QStringLiteral("Auto"), kS, QStringLiteral("10")});
        r.append({PageKey::ElementInnerSpaceTopBottom, kLayout, 1});
        r.append({PageKey::ElementInnerSpaceLeftRight, kLayout, 1});
        r.append({PageKey::ElementOuterSpaceTopBottom, kLayout, 1});
        // Starts as a word, unlike the three numeric spacing keys above, so code that reads it
        // can't assume a number.
        r.append({PageKey::ElementOuterSpaceLeftRight, kLayout, QStringLiteral("center")});
        r.append({PageKey::ElementBackgroundColour, kLayout, QStringLiteral("255,255,255")});
        r.append({PageKey::ElementBackgroundTransparentFlag, kLayout, false});
        r.append({PageKey::ElementBackgroundImageURL, kLayout, http});
        r.append({PageKey::ElementBackgroundImagePosition, kLayout, QStringLiteral("tiledtopleft")});
        r.append({PageKey::ElementFrame, kLayout, false});
        r.append({PageKey::ElementFrameThickness, kLayout, 1});
        r.append({PageKey::ElementFrameColour, kLayout, QStringLiteral("96,96,96")});
        r.append({PageKey::ElementFrameRadiusTopLeft, kLayout, 0});
        r.append({PageKey::ElementFrameRadiusTopRight, kLayout, 0});
        r.append({PageKey::ElementFrameRadiusBottomLeft, kLayout, 0});
        r.append({PageKey::ElementFrameRadiusBottomRight, kLayout, 0});
        r.append({PageKey::ElementTextFullyJustified, kH | kC | kL, false});
        r.append({PageKey::ElementTextColumnLayout, kC, 1});
        r.append({PageKey::ElementTextColumnGap, kC, 10});
        r.append({PageKey::ElementTextColumnRule, kC, true});
        r.append({PageKey::ElementTextColumnRuleWidth, kC, 1});
        r.append({PageKey::ElementTextColumnRuleColour, kC, QStringLiteral("160,160,160")});
        r.append({PageKey::HeadlineAlignment, kH, QStringLiteral("left")});
        r.append({PageKey::ImageBorderColour, kP | kG, QStringLiteral("200,200,200")});
        r.append({PageKey::ImageLink, kC | kP, http});
        r.append({PageKey::ImageAlignment, kP, QStringLiteral("left")});
        r.append({PageKey::ElementTextFontType, kC | kG | kF, QStringLiteral("Arial")});
        r.append({PageKey::ElementTextFontSize, kC | kG | kF, 12});
        r.append({PageKey::ElementTextColour, kG | kF, QStringLiteral("0,0,0")});
        r.append({PageKey::ElementTextAlignment, kL | kF, QStringLiteral("left")});
        r.append({PageKey::HyperlinkProtocol, kL, http});
        r.append({PageKey::FormAction, kF, QString()});
        r.append({PageKey::FormSubmissionMethod, kF, QStringLiteral("POST")});
        r.append({PageKey::FormSubmitButtonCaption, kF, QString()});
        r.append({PageKey::FormResetButtonCaption, kF, QString()});
        r.append({PageKey::FormElements, kF, QString()});
        r.append({PageKey::FormTextTranscript, kF, QString()});
        for (const PageKey::Key key : {PageKey::GalleryImage1URL, PageKey::GalleryImage2URL, PageKey::GalleryImage3URL,
                                       PageKey::GalleryImage1Link, PageKey::GalleryImage2Link, PageKey::GalleryImage3Link})
            r.append({key, kG, http});
        for (const PageKey::Key key : {PageKey::GalleryImage1AltText, PageKey::GalleryImage2AltText, PageKey::GalleryImage3AltText})
            r.append({key, kG, QString()});
        r.append({PageKey::GalleryShowCaption, kG, false});
        r.append({PageKey::GalleryImageDimensions, kG, QStringLiteral("original")});
        return r;
    }();
    return rows;
}
}  // namespace

// These are the same keys that NewPage fills; a key added to one belongs in the other too.
const QStringList& PageKeys() {
    static const QStringList keys{
        PageKey::Identifier,          PageKey::PageTitle,
        PageKey::PageWidthType,       PageKey::PageWidth,
        PageKey::PageAlignment,       PageKey::PageBackgroundColour,
        PageKey::PageBackgroundImageURL, PageKey::PageBackgroundImagePosition,
        PageKey::HyperlinkTextColour, PageKey::HyperlinkVisitedTextColour,
        PageKey::HyperlinkHoveredTextColour, PageKey::HyperlinkActiveTextColour,
        PageKey::TotalPageElements};
    return keys;
}

const QStringList& ElementKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const KeyRow& row : KeyTable()) k << row.key.Text();
        return k;
    }();
    return keys;
}

const QList<int>& Kinds() {
    static const QList<int> kinds{Headline, Content, Picture, Gallery, Hyperlink, Form, Space, Source};
    return kinds;
}

bool IsKind(int type) { return KindBit(type) != 0; }

// Both masks count, so Space receives ElementHeight although it stands only in otherKinds. An
// unknown type gives an empty list.
QStringList KindKeys(int type) {
    const unsigned bit = KindBit(type);
    QStringList keys;
    if (!bit) return keys;
    for (const KeyRow& row : KeyTable())
        if ((row.kinds | row.otherKinds) & bit) keys << row.key.Text();
    return keys;
}

// An invalid QVariant means that the kind is unknown or doesn't hold the key. That differs from an
// empty text, which is a real default. For ElementHeight, Space gives "10", Content gives "Auto"
// and Source gives the invalid value.
QVariant CreationDefault(int type, const QString& key) {
    const unsigned bit = KindBit(type);
    if (!bit) return QVariant();
    for (const KeyRow& row : KeyTable()) {
        if (key != row.key.View()) continue;
        // The exception is tested before the general default, so it wins if a kind is named in
        // both masks.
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

// The number is not padded, and a QVariantMap sorts its keys as text, so 10 comes before 2.
// Walking the map therefore doesn't give the page order; Elements counts through the numbers
// instead.
QString ElementKey(int number) { return PageKey::ElementPrefix.Text() + QString::number(number); }

// The page starts with a count of 0 and no numbered entry, so IsEmpty holds and the first
// AppendElement assigns number 1.
QVariantMap NewPage(const QString& identifier) {
    QVariantMap page;
    page.insert(PageKey::Identifier, identifier);
    page.insert(PageKey::PageTitle, QString());
    page.insert(PageKey::PageWidthType, 1);
    page.insert(PageKey::PageWidth, 100);
    page.insert(PageKey::PageAlignment, QStringLiteral("center"));
    page.insert(PageKey::PageBackgroundColour, QStringLiteral("255,255,255"));
    page.insert(PageKey::PageBackgroundImageURL, QStringLiteral("http://"));
    page.insert(PageKey::PageBackgroundImagePosition, QStringLiteral("tiledtopleft"));
    page.insert(PageKey::HyperlinkTextColour, QStringLiteral("22,62,255"));
    page.insert(PageKey::HyperlinkVisitedTextColour, QStringLiteral("22,62,255"));
    page.insert(PageKey::HyperlinkHoveredTextColour, QStringLiteral("120,152,255"));
    page.insert(PageKey::HyperlinkActiveTextColour, QStringLiteral("200,208,255"));
    page.insert(PageKey::TotalPageElements, 0);
    return page;
}

// The table's defaults go in first, because the three lines after the loop replace some of them.
// An unknown type still gives a map, with just the ID, the type and an empty name. The ID given
// here is replaced once the element is appended.
QVariantMap NewElement(int type, int id) {
    QVariantMap element;
    for (const QString& key : KindKeys(type)) element.insert(key, CreationDefault(type, key));
    element.insert(PageKey::ID, id);
    element.insert(PageKey::Type, type);
    element.insert(PageKey::InternalName, KindCaption(type));
    return element;
}

// Gives the stated count without looking at the entries, so it can differ from the number of
// elements really present.
int TotalElements(const QVariantMap& page) {
    return PageGeneration::IntegerOf(page.value(PageKey::TotalPageElements));
}

// Looks for element 1 and not at the count, which relies on numbering that starts at 1 without a
// gap.
bool IsEmpty(const QVariantMap& page) { return !page.contains(ElementKey(1)); }

// Gives copies in page order; changes to them reach the page only through Renumber. A missing
// number is skipped, so a count of 3 without number 2 yields two elements, and an entry beyond the
// count is not returned.
QList<QVariantMap> Elements(const QVariantMap& page) {
    QList<QVariantMap> elements;
    const int total = TotalElements(page);
    for (int n = 1; n <= total; ++n) {
        const auto it = page.constFind(ElementKey(n));
        if (it != page.constEnd()) elements.append(it->toMap());
    }
    return elements;
}

// The element comes by value, so the caller's own map keeps its old ID. The new number is the
// stated count plus one: with a count of 2 the element becomes number 3, replacing anything
// already stored under that key.
void AppendElement(QVariantMap& page, QVariantMap element) {
    const int number = TotalElements(page) + 1;
    element.insert(PageKey::ID, number);
    page.insert(PageKey::TotalPageElements, number);
    page.insert(ElementKey(number), element);
}

// Makes the list the page's whole content in the given order, numbered from 1. To delete, move or
// insert elements, change the list from Elements and pass it back here. The page's other values
// stay.
void Renumber(QVariantMap& page, const QList<QVariantMap>& elements) {
    // Every "Element…" entry goes, also one beyond the stated total.
    for (auto it = page.begin(); it != page.end();)
        it = it.key().startsWith(PageKey::ElementPrefix.View()) ? page.erase(it) : std::next(it);
    int number = 0;
    // The loop works on a copy of each map, so the IDs in the caller's list are not changed.
    for (QVariantMap element : elements) {
        ++number;
        element.insert(PageKey::ID, number);
        page.insert(ElementKey(number), element);
    }
    // Taken from the entries just stored, so count and numbering agree again even if they didn't
    // before. An empty list gives 0.
    page.insert(PageKey::TotalPageElements, number);
}

// Up to 80 characters stay whole; 81 become the first 80 and "...". The cut comes before the
// replacements, and a tab then widens to four blanks, so the result can be longer than 83
// characters.
QString LabelExcerpt(const QString& text, bool textKind) {
    QString excerpt = text.size() < 81 ? text : text.left(80) + QStringLiteral("...");
    if (textKind) {
        // The pair must go before its single characters, or one Windows line end would show as two
        // marks. If the cut at 80 splits a pair, the remaining "\r" still gives one mark.
        excerpt.replace(QStringLiteral("\r\n"), QStringLiteral("¶"));
        excerpt.replace(u'\r', QStringLiteral("¶"));
        excerpt.replace(u'\n', QStringLiteral("¶"));
        excerpt.replace(u'\t', QStringLiteral("    "));
    }
    return excerpt;
}

// Builds a new map with the same keys and leaves the page as it is. Nested maps, such as the
// elements, are converted by recursion and stay maps; other values go through TextOf.
QVariantMap AsText(const QVariantMap& page) {
    QVariantMap text;
    for (auto it = page.constBegin(); it != page.constEnd(); ++it) {
        if (it->typeId() == QMetaType::QVariantMap) text.insert(it.key(), AsText(it->toMap()));
        else text.insert(it.key(), PageGeneration::TextOf(*it));
    }
    return text;
}

}  // namespace PageDocument
