#pragma once
// The texts of the hyperlink element's layout dialog (the text variant), under its own
// owner; Text gives them by name.
#include "platform/Localized.h"

#include <QHash>

namespace WHTMLElementHyperlinkOptions {
ONDR_SAY(WHTMLElementHyperlinkOptions, SayTitle, "Hyperlink - Element Layout")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayAuto, "Auto")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLPixel, "Pixel")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLPercentage, "Percentage")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLOuterSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayTiledTopLeft, "Tiled order (starting from top-left)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayRepeatHorizontal, "Repeat horizontally (starting from top-left)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayRepeatVertical, "Repeat vertically (starting from top-left)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayTopLeft, "Top-left")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayTopRight, "Top-right")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayBottomLeft, "Bottom-left")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayBottomRight, "Bottom-right")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayCenter, "center (horizontally and vertically)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayAlignLeft, "Horizontally left aligned")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayAlignCenter, "Horizontally center")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayAlignRight, "Horizontally right aligned")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLDimensions, "Element Dimensions")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementWidth, "Width:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementWidthNote, "% based upon page width")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementHeight, "Min. height:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementHeightNote, "in pixels (auto: content-specific)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLInnerSpace, "Padding (space between element frame and content)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLInnerSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLInnerSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLOuterSpace, "Margin (space between this and other elements)")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLOuterSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementBackground, "Element Background")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayBBElementBackgroundColour, "Background colour")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayCBElementBackgroundTransparent, "Transparent")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementBackgroundURL, "Background image URL")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLElementBackgroundPosition, "Image position")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLFrame, "Element Frame")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayCBDrawElementFrame, "Draw a frame around the element")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLFrameThickness, "Thickness:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayBBElementFrameColour, "Frame colour")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLFrameRadiusTopLeft, "Radius 1:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLFrameRadiusTopRight, "Radius 2:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLFrameRadiusBottomLeft, "Radius 3:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLFrameRadiusBottomRight, "Radius 4:")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayLColumnLayout, "Text Formatting")
ONDR_SAY(WHTMLElementHyperlinkOptions, SayCBFullyJustifiedText, "Use fully justified text (default: as set on element window)")

// The text of the name ("SayLFrame"), empty for a name the dialog does not have.
inline QString Text(const QString& name) {
    using Say = QString (*)(const QString&);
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
    const Say say = texts.value(name);
    return say ? say(QString()) : QString();
}
}  // namespace WHTMLElementHyperlinkOptions
