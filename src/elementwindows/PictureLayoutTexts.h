/*
 * Looks up a dialog text by its name and produces it when asked. Each ONDR_SAY line supplies one
 * function in this namespace, named by its second argument; the hash in Text ties the same name,
 * as a string, to that function, and Text calls the one it finds. The hash holds functions and not
 * finished strings, so a text is made anew at each call instead of being fixed when the hash is
 * built. Adding a text therefore takes two entries: an ONDR_SAY line and a row in the hash.
 */
#pragma once
// The texts of the picture element's layout dialog (the block variant of the element
// layout dialog), under its own owner; Text gives them by name.
#include "platform/Localized.h"

#include <QHash>

namespace WHTMLElementPictureOptions {
// Each name declared from here on has its own row in the hash below. The compiler catches a row
// whose function is not declared, but not a declaration without a row: that text can then be had
// by calling its function, while Text returns an empty string for its name. LayoutTexts.h holds
// the same English for this owner in its own set, so a change of wording here does not reach the
// texts taken from there.
ONDR_SAY(WHTMLElementPictureOptions, SayTitle, "Picture - Element Layout")
ONDR_SAY(WHTMLElementPictureOptions, SayBBElementBackgroundColour, "Background colour")
ONDR_SAY(WHTMLElementPictureOptions, SayBBElementFrameColour, "Frame colour")
ONDR_SAY(WHTMLElementPictureOptions, SayCBDrawElementFrame, "Draw a frame around the element")
ONDR_SAY(WHTMLElementPictureOptions, SayLFrameThickness, "Thickness:")
ONDR_SAY(WHTMLElementPictureOptions, SayLFrameRadiusTopLeft, "Radius 1:")
ONDR_SAY(WHTMLElementPictureOptions, SayLFrameRadiusTopRight, "Radius 2:")
ONDR_SAY(WHTMLElementPictureOptions, SayLFrameRadiusBottomLeft, "Radius 3:")
ONDR_SAY(WHTMLElementPictureOptions, SayLDimensions, "Element Dimensions")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementBackground, "Element Background")
ONDR_SAY(WHTMLElementPictureOptions, SayLFrame, "Element Frame")
ONDR_SAY(WHTMLElementPictureOptions, SayCBElementBackgroundTransparent, "Transparent")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementBackgroundURL, "Background image URL")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementBackgroundPosition, "Image position")
ONDR_SAY(WHTMLElementPictureOptions, SayLFrameRadiusBottomRight, "Radius 4:")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementWidth, "Width:")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementHeight, "Min. height:")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementHeightNote, "in pixels (auto: content-specific)")
ONDR_SAY(WHTMLElementPictureOptions, SayLElementWidthNote, "% based upon page width")
ONDR_SAY(WHTMLElementPictureOptions, SayLInnerSpace, "Padding (space between element frame and content)")
ONDR_SAY(WHTMLElementPictureOptions, SayLOuterSpace, "Margin (space between this and other elements)")
ONDR_SAY(WHTMLElementPictureOptions, SayLInnerSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementPictureOptions, SayLInnerSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementPictureOptions, SayLOuterSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementPictureOptions, SayAuto, "Auto")
ONDR_SAY(WHTMLElementPictureOptions, SayTiledTopLeft, "Tiled order (starting from top-left)")
ONDR_SAY(WHTMLElementPictureOptions, SayTopLeft, "Top-left")
ONDR_SAY(WHTMLElementPictureOptions, SayTopRight, "Top-right")
ONDR_SAY(WHTMLElementPictureOptions, SayBottomLeft, "Bottom-left")
ONDR_SAY(WHTMLElementPictureOptions, SayBottomRight, "Bottom-right")
ONDR_SAY(WHTMLElementPictureOptions, SayCenter, "center (horizontally and vertically)")
ONDR_SAY(WHTMLElementPictureOptions, SayAlignCenter, "Horizontally center")
ONDR_SAY(WHTMLElementPictureOptions, SayAlignLeft, "Horizontally left aligned")
ONDR_SAY(WHTMLElementPictureOptions, SayAlignRight, "Horizontally right aligned")
ONDR_SAY(WHTMLElementPictureOptions, SayRepeatHorizontal, "Repeat horizontally (starting from top-left)")
ONDR_SAY(WHTMLElementPictureOptions, SayRepeatVertical, "Repeat vertically (starting from top-left)")

// The text of the name ("SayLFrame"), empty for a name the dialog does not have.
inline QString Text(const QString& name) {
    using Say = QString (*)(const QString&);
    // Built once, at the first call of Text, and kept until the program ends; later calls only
    // search it. The key is written out as a string beside the function, and nothing checks that
    // the two agree: a row pairing "SayTopLeft" with &SayTopRight would compile and show the wrong
    // words. Keys must also be unique, since a QHash built from such a list keeps one value for a
    // key. All functions must have the signature of Say to fit in the same hash.
    static const QHash<QString, Say> texts = {
        {QStringLiteral("SayTitle"), &SayTitle},
        {QStringLiteral("SayBBElementBackgroundColour"), &SayBBElementBackgroundColour},
        {QStringLiteral("SayBBElementFrameColour"), &SayBBElementFrameColour},
        {QStringLiteral("SayCBDrawElementFrame"), &SayCBDrawElementFrame},
        {QStringLiteral("SayLFrameThickness"), &SayLFrameThickness},
        {QStringLiteral("SayLFrameRadiusTopLeft"), &SayLFrameRadiusTopLeft},
        {QStringLiteral("SayLFrameRadiusTopRight"), &SayLFrameRadiusTopRight},
        {QStringLiteral("SayLFrameRadiusBottomLeft"), &SayLFrameRadiusBottomLeft},
        {QStringLiteral("SayLDimensions"), &SayLDimensions},
        {QStringLiteral("SayLElementBackground"), &SayLElementBackground},
        {QStringLiteral("SayLFrame"), &SayLFrame},
        {QStringLiteral("SayCBElementBackgroundTransparent"), &SayCBElementBackgroundTransparent},
        {QStringLiteral("SayLElementBackgroundURL"), &SayLElementBackgroundURL},
        {QStringLiteral("SayLElementBackgroundPosition"), &SayLElementBackgroundPosition},
        {QStringLiteral("SayLFrameRadiusBottomRight"), &SayLFrameRadiusBottomRight},
        {QStringLiteral("SayLElementWidth"), &SayLElementWidth},
        {QStringLiteral("SayLElementHeight"), &SayLElementHeight},
        {QStringLiteral("SayLElementHeightNote"), &SayLElementHeightNote},
        {QStringLiteral("SayLElementWidthNote"), &SayLElementWidthNote},
        {QStringLiteral("SayLInnerSpace"), &SayLInnerSpace},
        {QStringLiteral("SayLOuterSpace"), &SayLOuterSpace},
        {QStringLiteral("SayLInnerSpaceTopBottom"), &SayLInnerSpaceTopBottom},
        {QStringLiteral("SayLInnerSpaceLeftRight"), &SayLInnerSpaceLeftRight},
        {QStringLiteral("SayLOuterSpaceTopBottom"), &SayLOuterSpaceTopBottom},
        {QStringLiteral("SayAuto"), &SayAuto},
        {QStringLiteral("SayTiledTopLeft"), &SayTiledTopLeft},
        {QStringLiteral("SayTopLeft"), &SayTopLeft},
        {QStringLiteral("SayTopRight"), &SayTopRight},
        {QStringLiteral("SayBottomLeft"), &SayBottomLeft},
        {QStringLiteral("SayBottomRight"), &SayBottomRight},
        {QStringLiteral("SayCenter"), &SayCenter},
        {QStringLiteral("SayAlignCenter"), &SayAlignCenter},
        {QStringLiteral("SayAlignLeft"), &SayAlignLeft},
        {QStringLiteral("SayAlignRight"), &SayAlignRight},
        {QStringLiteral("SayRepeatHorizontal"), &SayRepeatHorizontal},
        {QStringLiteral("SayRepeatVertical"), &SayRepeatVertical},
    };
    // For a key that is not in the hash, value() returns a default-constructed Say, which is a
    // null pointer. The search is exact and case-sensitive: "SayLFrame" finds its function,
    // "sayLFrame" and "SayLPixel" find none.
    const Say say = texts.value(name);
    // The pointer must be tested before the call, since calling a null function pointer is
    // undefined. A caller cannot tell an unknown name from a text that is itself empty.
    return say ? say(QString()) : QString();
}
}  // namespace WHTMLElementPictureOptions
