/*
 * Declares the fixed wording of one dialog as functions and lets code fetch each of them by a name
 * held in a string. Every ONDR_SAY line names the owner, the function and its English text, and
 * yields a function that takes a string and returns one, which is the shape the table in Text
 * stores. Text looks the name up in that table and calls the function it finds. The two lists have
 * to be kept in step: a text declared without a table row can still be called directly, but Text
 * returns nothing for it.
 */
#pragma once
// The texts of the content element's layout dialog, under its own owner. The dialog's
// column-layout texts stand in its table; Text gives the others by name.
#include "platform/Localized.h"

#include <QHash>

namespace WHTMLElementContentOptions {
// The second argument is the function's name and, in Text, also its key, so renaming one touches
// the declaration, the table row and the strings that callers pass; the compiler does not check
// the strings. Equal wording stands under separate names: SayLInnerSpaceTopBottom and
// SayLOuterSpaceTopBottom both read "Top/Bottom:", one for the padding and one for the margin, so
// either can change alone. The radius labels number the corners row by row (1 top-left, 2
// top-right, 3 bottom-left, 4 bottom-right), which is not the clockwise order of the CSS
// border-radius shorthand.
ONDR_SAY(WHTMLElementContentOptions, SayTitle, "Content - Element Layout")
ONDR_SAY(WHTMLElementContentOptions, SayAuto, "Auto")
ONDR_SAY(WHTMLElementContentOptions, SayLPixel, "Pixel")
ONDR_SAY(WHTMLElementContentOptions, SayLPercentage, "Percentage")
ONDR_SAY(WHTMLElementContentOptions, SayLOuterSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementContentOptions, SayTiledTopLeft, "Tiled order (starting from top-left)")
ONDR_SAY(WHTMLElementContentOptions, SayRepeatHorizontal, "Repeat horizontally (starting from top-left)")
ONDR_SAY(WHTMLElementContentOptions, SayRepeatVertical, "Repeat vertically (starting from top-left)")
ONDR_SAY(WHTMLElementContentOptions, SayTopLeft, "Top-left")
ONDR_SAY(WHTMLElementContentOptions, SayTopRight, "Top-right")
ONDR_SAY(WHTMLElementContentOptions, SayBottomLeft, "Bottom-left")
ONDR_SAY(WHTMLElementContentOptions, SayBottomRight, "Bottom-right")
ONDR_SAY(WHTMLElementContentOptions, SayCenter, "center (horizontally and vertically)")
ONDR_SAY(WHTMLElementContentOptions, SayAlignLeft, "Horizontally left aligned")
ONDR_SAY(WHTMLElementContentOptions, SayAlignCenter, "Horizontally center")
ONDR_SAY(WHTMLElementContentOptions, SayAlignRight, "Horizontally right aligned")
ONDR_SAY(WHTMLElementContentOptions, SayLDimensions, "Element Dimensions")
ONDR_SAY(WHTMLElementContentOptions, SayLElementWidth, "Width:")
ONDR_SAY(WHTMLElementContentOptions, SayLElementWidthNote, "% based upon page width")
ONDR_SAY(WHTMLElementContentOptions, SayLElementHeight, "Min. height:")
ONDR_SAY(WHTMLElementContentOptions, SayLElementHeightNote, "in pixels (auto: content-specific)")
ONDR_SAY(WHTMLElementContentOptions, SayLInnerSpace, "Padding (space between element frame and content)")
ONDR_SAY(WHTMLElementContentOptions, SayLInnerSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementContentOptions, SayLInnerSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementContentOptions, SayLOuterSpace, "Margin (space between this and other elements)")
ONDR_SAY(WHTMLElementContentOptions, SayLOuterSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementContentOptions, SayLElementBackground, "Element Background")
ONDR_SAY(WHTMLElementContentOptions, SayBBElementBackgroundColour, "Background colour")
ONDR_SAY(WHTMLElementContentOptions, SayCBElementBackgroundTransparent, "Transparent")
ONDR_SAY(WHTMLElementContentOptions, SayLElementBackgroundURL, "Background image URL")
ONDR_SAY(WHTMLElementContentOptions, SayLElementBackgroundPosition, "Image position")
ONDR_SAY(WHTMLElementContentOptions, SayLFrame, "Element Frame")
ONDR_SAY(WHTMLElementContentOptions, SayCBDrawElementFrame, "Draw a frame around the element")
ONDR_SAY(WHTMLElementContentOptions, SayLFrameThickness, "Thickness:")
ONDR_SAY(WHTMLElementContentOptions, SayBBElementFrameColour, "Frame colour")
ONDR_SAY(WHTMLElementContentOptions, SayLFrameRadiusTopLeft, "Radius 1:")
ONDR_SAY(WHTMLElementContentOptions, SayLFrameRadiusTopRight, "Radius 2:")
ONDR_SAY(WHTMLElementContentOptions, SayLFrameRadiusBottomLeft, "Radius 3:")
ONDR_SAY(WHTMLElementContentOptions, SayLFrameRadiusBottomRight, "Radius 4:")
ONDR_SAY(WHTMLElementContentOptions, SayLColumnLayout, "Text Formatting")
ONDR_SAY(WHTMLElementContentOptions, SayCBFullyJustifiedText, "Use fully justified text (default: left-aligned text)")

// The text of the name ("SayLFrame"), empty for a name the dialog does not have.
inline QString Text(const QString& name) {
    using Say = QString (*)(const QString&);
    // Built once, on the first call, and shared by all files that include this header, since Text
    // is inline. The rows hold function addresses and not finished strings, so the wording is
    // asked for at each lookup and is not frozen by the first one. Nothing ties a key to its
    // function: a row pairing "SayLFrame" with &SayLFrameThickness would compile and show the
    // wrong label.
    static const QHash<QString, Say> texts = {
        {QStringLiteral("SayTitle"), &SayTitle},
        {QStringLiteral("SayAuto"), &SayAuto},
        {QStringLiteral("SayLPixel"), &SayLPixel},
        {QStringLiteral("SayLPercentage"), &SayLPercentage},
        {QStringLiteral("SayLOuterSpaceLeftRight"), &SayLOuterSpaceLeftRight},
        {QStringLiteral("SayTiledTopLeft"), &SayTiledTopLeft},
        {QStringLiteral("SayRepeatHorizontal"), &SayRepeatHorizontal},
        {QStringLiteral("SayRepeatVertical"), &SayRepeatVertical},
        {QStringLiteral("SayTopLeft"), &SayTopLeft},
        {QStringLiteral("SayTopRight"), &SayTopRight},
        {QStringLiteral("SayBottomLeft"), &SayBottomLeft},
        {QStringLiteral("SayBottomRight"), &SayBottomRight},
        {QStringLiteral("SayCenter"), &SayCenter},
        {QStringLiteral("SayAlignLeft"), &SayAlignLeft},
        {QStringLiteral("SayAlignCenter"), &SayAlignCenter},
        {QStringLiteral("SayAlignRight"), &SayAlignRight},
        {QStringLiteral("SayLDimensions"), &SayLDimensions},
        {QStringLiteral("SayLElementWidth"), &SayLElementWidth},
        {QStringLiteral("SayLElementWidthNote"), &SayLElementWidthNote},
        {QStringLiteral("SayLElementHeight"), &SayLElementHeight},
        {QStringLiteral("SayLElementHeightNote"), &SayLElementHeightNote},
        {QStringLiteral("SayLInnerSpace"), &SayLInnerSpace},
        {QStringLiteral("SayLInnerSpaceTopBottom"), &SayLInnerSpaceTopBottom},
        {QStringLiteral("SayLInnerSpaceLeftRight"), &SayLInnerSpaceLeftRight},
        {QStringLiteral("SayLOuterSpace"), &SayLOuterSpace},
        {QStringLiteral("SayLOuterSpaceTopBottom"), &SayLOuterSpaceTopBottom},
        {QStringLiteral("SayLElementBackground"), &SayLElementBackground},
        {QStringLiteral("SayBBElementBackgroundColour"), &SayBBElementBackgroundColour},
        {QStringLiteral("SayCBElementBackgroundTransparent"), &SayCBElementBackgroundTransparent},
        {QStringLiteral("SayLElementBackgroundURL"), &SayLElementBackgroundURL},
        {QStringLiteral("SayLElementBackgroundPosition"), &SayLElementBackgroundPosition},
        {QStringLiteral("SayLFrame"), &SayLFrame},
        {QStringLiteral("SayCBDrawElementFrame"), &SayCBDrawElementFrame},
        {QStringLiteral("SayLFrameThickness"), &SayLFrameThickness},
        {QStringLiteral("SayBBElementFrameColour"), &SayBBElementFrameColour},
        {QStringLiteral("SayLFrameRadiusTopLeft"), &SayLFrameRadiusTopLeft},
        {QStringLiteral("SayLFrameRadiusTopRight"), &SayLFrameRadiusTopRight},
        {QStringLiteral("SayLFrameRadiusBottomLeft"), &SayLFrameRadiusBottomLeft},
        {QStringLiteral("SayLFrameRadiusBottomRight"), &SayLFrameRadiusBottomRight},
        {QStringLiteral("SayLColumnLayout"), &SayLColumnLayout},
        {QStringLiteral("SayCBFullyJustifiedText"), &SayCBFullyJustifiedText},
    };
    // QHash::value gives a null pointer for an absent key and leaves the table unchanged. Keys are
    // compared with case: "SayLFrame" finds its function, "saylframe" finds none.
    const Say say = texts.value(name);
    // The null test has to come before the call, because calling through a null function pointer
    // is undefined behaviour.
    return say ? say(QString()) : QString();
}
}  // namespace WHTMLElementContentOptions
