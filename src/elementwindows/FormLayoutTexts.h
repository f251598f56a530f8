#pragma once
// The texts of the form element's layout dialog (the block variant), under its own
// owner; Text gives them by name.
#include "platform/Localized.h"

#include <QHash>

namespace WHTMLElementFormOptions {
ONDR_SAY(WHTMLElementFormOptions, SayTitle, "Form - Element Layout")
ONDR_SAY(WHTMLElementFormOptions, SayAuto, "Auto")
ONDR_SAY(WHTMLElementFormOptions, SayLPixel, "Pixel")
ONDR_SAY(WHTMLElementFormOptions, SayLPercentage, "Percentage")
ONDR_SAY(WHTMLElementFormOptions, SayLOuterSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementFormOptions, SayTiledTopLeft, "Tiled order (starting from top-left)")
ONDR_SAY(WHTMLElementFormOptions, SayRepeatHorizontal, "Repeat horizontally (starting from top-left)")
ONDR_SAY(WHTMLElementFormOptions, SayRepeatVertical, "Repeat vertically (starting from top-left)")
ONDR_SAY(WHTMLElementFormOptions, SayTopLeft, "Top-left")
ONDR_SAY(WHTMLElementFormOptions, SayTopRight, "Top-right")
ONDR_SAY(WHTMLElementFormOptions, SayBottomLeft, "Bottom-left")
ONDR_SAY(WHTMLElementFormOptions, SayBottomRight, "Bottom-right")
ONDR_SAY(WHTMLElementFormOptions, SayCenter, "center (horizontally and vertically)")
ONDR_SAY(WHTMLElementFormOptions, SayAlignLeft, "Horizontally left aligned")
ONDR_SAY(WHTMLElementFormOptions, SayAlignCenter, "Horizontally center")
ONDR_SAY(WHTMLElementFormOptions, SayAlignRight, "Horizontally right aligned")
ONDR_SAY(WHTMLElementFormOptions, SayLDimensions, "Element Dimensions")
ONDR_SAY(WHTMLElementFormOptions, SayLElementWidth, "Width:")
ONDR_SAY(WHTMLElementFormOptions, SayLElementWidthNote, "% based upon page width")
ONDR_SAY(WHTMLElementFormOptions, SayLElementHeight, "Min. height:")
ONDR_SAY(WHTMLElementFormOptions, SayLElementHeightNote, "in pixels (auto: content-specific)")
ONDR_SAY(WHTMLElementFormOptions, SayLInnerSpace, "Padding (space between element frame and content)")
ONDR_SAY(WHTMLElementFormOptions, SayLInnerSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementFormOptions, SayLInnerSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementFormOptions, SayLOuterSpace, "Margin (space between this and other elements)")
ONDR_SAY(WHTMLElementFormOptions, SayLOuterSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementFormOptions, SayLElementBackground, "Element Background")
ONDR_SAY(WHTMLElementFormOptions, SayBBElementBackgroundColour, "Background colour")
ONDR_SAY(WHTMLElementFormOptions, SayCBElementBackgroundTransparent, "Transparent")
ONDR_SAY(WHTMLElementFormOptions, SayLElementBackgroundURL, "Background image URL")
ONDR_SAY(WHTMLElementFormOptions, SayLElementBackgroundPosition, "Image position")
ONDR_SAY(WHTMLElementFormOptions, SayLFrame, "Element Frame")
ONDR_SAY(WHTMLElementFormOptions, SayCBDrawElementFrame, "Draw a frame around the element")
ONDR_SAY(WHTMLElementFormOptions, SayLFrameThickness, "Thickness:")
ONDR_SAY(WHTMLElementFormOptions, SayBBElementFrameColour, "Frame colour")
ONDR_SAY(WHTMLElementFormOptions, SayLFrameRadiusTopLeft, "Radius 1:")
ONDR_SAY(WHTMLElementFormOptions, SayLFrameRadiusTopRight, "Radius 2:")
ONDR_SAY(WHTMLElementFormOptions, SayLFrameRadiusBottomLeft, "Radius 3:")
ONDR_SAY(WHTMLElementFormOptions, SayLFrameRadiusBottomRight, "Radius 4:")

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
    };
    const Say say = texts.value(name);
    return say ? say(QString()) : QString();
}
}  // namespace WHTMLElementFormOptions
