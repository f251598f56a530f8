/*
 * Holds each stored name as a compile-time constant that wraps a string literal: a pointer and a
 * length, with no allocation and no start-up code. A constant turns into a QString at the moment
 * it is used for a lookup, and that string points back at the literal. The generation reads page
 * settings and element settings through the same type, so the compiler does not notice an element
 * key used on the page dictionary. The arrays near the end regroup the numbered gallery keys so
 * that they can be used by index.
 */
#pragma once
// The names under which a page document keeps its values: the page settings and the
// element keys. Every reader and writer of a page or an element names a key through
// these constants, so a misspelt key does not compile. The texts are the stored form
// (the project file's column names) and must not change.
#include <QString>
#include <QStringView>

#include <cstddef>

namespace PageKey {

// A key's stored text. Made only from a literal at compile time; converts to the
// QString a QVariantMap takes without copying the characters.
class Key {
public:
    // N includes the terminating zero, so "ID" arrives with N = 3 and is stored with size 2. Being
    // consteval, the constructor accepts only text with static storage, which is what allows the
    // class to keep a bare pointer.
    template <std::size_t N>
    consteval explicit Key(const char16_t (&text)[N]) : m_text(text), m_size(qsizetype(N - 1)) {}

    // Gives the characters without creating a QString and can be used in constant expressions,
    // unlike Text().
    constexpr QStringView View() const { return QStringView(m_text, m_size); }
    // fromRawData neither copies nor owns the characters; this holds because a literal lives as
    // long as the program. Changing the returned string makes it take its own copy first, so the
    // literal is not touched. The cast relies on QChar having the layout of char16_t.
    QString Text() const { return QString::fromRawData(reinterpret_cast<const QChar*>(m_text), m_size); }
    // Deliberately implicit, so that a key can be passed directly wherever a QString is expected.
    operator QString() const { return Text(); }

private:
    const char16_t* m_text;
    // Length in UTF-16 units without the terminating zero.
    qsizetype m_size;
};

// The page settings.
inline constexpr Key Identifier{u"Identifier"};
inline constexpr Key PageTitle{u"PageTitle"};
// 0 means that PageWidth is in pixels, 1 that it is in per cent; other values leave the width out
// of the page.
inline constexpr Key PageWidthType{u"PageWidthType"};
inline constexpr Key PageWidth{u"PageWidth"};
inline constexpr Key PageAlignment{u"PageAlignment"};
inline constexpr Key PageBackgroundColour{u"PageBackgroundColour"};
inline constexpr Key PageBackgroundImageURL{u"PageBackgroundImageURL"};
inline constexpr Key PageBackgroundImagePosition{u"PageBackgroundImagePosition"};
inline constexpr Key HyperlinkTextColour{u"HyperlinkTextColour"};
inline constexpr Key HyperlinkVisitedTextColour{u"HyperlinkVisitedTextColour"};
inline constexpr Key HyperlinkHoveredTextColour{u"HyperlinkHoveredTextColour"};
inline constexpr Key HyperlinkActiveTextColour{u"HyperlinkActiveTextColour"};
// Must be readable as a whole number, and the entries from "Element1" up to this number must all
// exist, otherwise the generation fails.
inline constexpr Key TotalPageElements{u"TotalPageElements"};

// The element keys.
inline constexpr Key ID{u"ID"};
inline constexpr Key InternalName{u"InternalName"};
// Holds one of the codes of PageDocument::Kind; it decides which markup and which style
// declarations an element gets.
inline constexpr Key Type{u"Type"};
inline constexpr Key Text{u"Text"};
inline constexpr Key TextAutoDetectLinksFlag{u"TextAutoDetectLinksFlag"};
inline constexpr Key Image{u"Image"};
inline constexpr Key ImageURL{u"ImageURL"};
inline constexpr Key ImageWidth{u"ImageWidth"};
inline constexpr Key ImageHeight{u"ImageHeight"};
inline constexpr Key ImageBorder{u"ImageBorder"};
inline constexpr Key ImageAlternativeText{u"ImageAlternativeText"};
inline constexpr Key Hyperlink{u"Hyperlink"};
inline constexpr Key HyperlinkLocation{u"HyperlinkLocation"};
inline constexpr Key HyperlinkText{u"HyperlinkText"};
// In per cent of the page's content width, 95 when absent.
inline constexpr Key ElementWidth{u"ElementWidth"};
// A plain number is a minimum height in pixels; anything else, such as "Auto", lets the content
// decide.
inline constexpr Key ElementHeight{u"ElementHeight"};
inline constexpr Key ElementInnerSpaceTopBottom{u"ElementInnerSpaceTopBottom"};
inline constexpr Key ElementInnerSpaceLeftRight{u"ElementInnerSpaceLeftRight"};
inline constexpr Key ElementOuterSpaceTopBottom{u"ElementOuterSpaceTopBottom"};
// Unlike its neighbours this is no distance: it holds "left", "center" or "right" and places the
// element within its row.
inline constexpr Key ElementOuterSpaceLeftRight{u"ElementOuterSpaceLeftRight"};
inline constexpr Key ElementBackgroundColour{u"ElementBackgroundColour"};
inline constexpr Key ElementBackgroundTransparentFlag{u"ElementBackgroundTransparentFlag"};
inline constexpr Key ElementBackgroundImageURL{u"ElementBackgroundImageURL"};
inline constexpr Key ElementBackgroundImagePosition{u"ElementBackgroundImagePosition"};
// Switches the whole frame; thickness, colour and the four radii have no effect while it is false.
inline constexpr Key ElementFrame{u"ElementFrame"};
inline constexpr Key ElementFrameThickness{u"ElementFrameThickness"};
inline constexpr Key ElementFrameColour{u"ElementFrameColour"};
inline constexpr Key ElementFrameRadiusTopLeft{u"ElementFrameRadiusTopLeft"};
inline constexpr Key ElementFrameRadiusTopRight{u"ElementFrameRadiusTopRight"};
inline constexpr Key ElementFrameRadiusBottomLeft{u"ElementFrameRadiusBottomLeft"};
inline constexpr Key ElementFrameRadiusBottomRight{u"ElementFrameRadiusBottomRight"};
inline constexpr Key ElementTextFullyJustified{u"ElementTextFullyJustified"};
// The number of text columns of a Content element; the gap and rule keys below count only from 2
// upwards.
inline constexpr Key ElementTextColumnLayout{u"ElementTextColumnLayout"};
inline constexpr Key ElementTextColumnGap{u"ElementTextColumnGap"};
inline constexpr Key ElementTextColumnRule{u"ElementTextColumnRule"};
inline constexpr Key ElementTextColumnRuleWidth{u"ElementTextColumnRuleWidth"};
inline constexpr Key ElementTextColumnRuleColour{u"ElementTextColumnRuleColour"};
inline constexpr Key HeadlineAlignment{u"HeadlineAlignment"};
inline constexpr Key ImageBorderColour{u"ImageBorderColour"};
inline constexpr Key ImageLink{u"ImageLink"};
inline constexpr Key ImageAlignment{u"ImageAlignment"};
inline constexpr Key ElementTextFontType{u"ElementTextFontType"};
inline constexpr Key ElementTextFontSize{u"ElementTextFontSize"};
inline constexpr Key ElementTextColour{u"ElementTextColour"};
inline constexpr Key ElementTextAlignment{u"ElementTextAlignment"};
inline constexpr Key HyperlinkProtocol{u"HyperlinkProtocol"};
inline constexpr Key FormAction{u"FormAction"};
inline constexpr Key FormSubmissionMethod{u"FormSubmissionMethod"};
inline constexpr Key FormSubmitButtonCaption{u"FormSubmitButtonCaption"};
inline constexpr Key FormResetButtonCaption{u"FormResetButtonCaption"};
inline constexpr Key FormElements{u"FormElements"};
inline constexpr Key FormTextTranscript{u"FormTextTranscript"};
inline constexpr Key GalleryImage1URL{u"GalleryImage1URL"};
inline constexpr Key GalleryImage2URL{u"GalleryImage2URL"};
inline constexpr Key GalleryImage3URL{u"GalleryImage3URL"};
inline constexpr Key GalleryImage1Link{u"GalleryImage1Link"};
inline constexpr Key GalleryImage2Link{u"GalleryImage2Link"};
inline constexpr Key GalleryImage3Link{u"GalleryImage3Link"};
inline constexpr Key GalleryImage1AltText{u"GalleryImage1AltText"};
inline constexpr Key GalleryImage2AltText{u"GalleryImage2AltText"};
inline constexpr Key GalleryImage3AltText{u"GalleryImage3AltText"};
inline constexpr Key GalleryShowCaption{u"GalleryShowCaption"};
inline constexpr Key GalleryImageDimensions{u"GalleryImageDimensions"};

// The gallery's three pictures, first to third.
inline constexpr Key GalleryImageURL[] = {GalleryImage1URL, GalleryImage2URL, GalleryImage3URL};
// The three arrays run in parallel: index 1 means the second picture in each, so their order must
// stay the same.
inline constexpr Key GalleryImageLink[] = {GalleryImage1Link, GalleryImage2Link, GalleryImage3Link};
inline constexpr Key GalleryImageAltText[] = {GalleryImage1AltText, GalleryImage2AltText, GalleryImage3AltText};

// The prefix of an element's entry in the page ("Element1" … "ElementN").
inline constexpr Key ElementPrefix{u"Element"};

}  // namespace PageKey
