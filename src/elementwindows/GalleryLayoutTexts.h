#pragma once
// The texts of the picture gallery's layout dialog (the block variant of the element
// layout dialog), under its own owner; Text gives them by name. "Pixel", "Percentage"
// and the outer "Left/Right:" belong to the dialog's texts though no control shows them.
#include "platform/Localized.h"

#include <QHash>

namespace WHTMLElementPictureGalleryOptions {
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayTitle, "Picture - Element Layout")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayBBElementBackgroundColour, "Background colour")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayBBElementFrameColour, "Frame colour")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayCBDrawElementFrame, "Draw a frame around the element")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLFrameThickness, "Thickness:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLFrameRadiusTopLeft, "Radius 1:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLFrameRadiusTopRight, "Radius 2:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLFrameRadiusBottomLeft, "Radius 3:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLDimensions, "Element Dimensions")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementBackground, "Element Background")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLFrame, "Element Frame")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayCBElementBackgroundTransparent, "Transparent")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementBackgroundURL, "Background image URL")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementBackgroundPosition, "Image position")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLFrameRadiusBottomRight, "Radius 4:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementWidth, "Width:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementHeight, "Min. height:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLPixel, "Pixel")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLPercentage, "Percentage")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementHeightNote, "in pixels (auto: content-specific)")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLElementWidthNote, "% based upon page width")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLInnerSpace, "Padding (space between element frame and content)")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLOuterSpace, "Margin (space between this and other elements)")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLInnerSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLInnerSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLOuterSpaceTopBottom, "Top/Bottom:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayLOuterSpaceLeftRight, "Left/Right:")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayAuto, "Auto")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayTiledTopLeft, "Tiled order (starting from top-left)")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayTopLeft, "Top-left")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayTopRight, "Top-right")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayBottomLeft, "Bottom-left")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayBottomRight, "Bottom-right")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayCenter, "center (horizontally and vertically)")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayAlignCenter, "Horizontally center")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayAlignLeft, "Horizontally left aligned")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayAlignRight, "Horizontally right aligned")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayRepeatHorizontal, "Repeat horizontally (starting from top-left)")
ONDR_SAY(WHTMLElementPictureGalleryOptions, SayRepeatVertical, "Repeat vertically (starting from top-left)")

// The text of the name ("SayLFrame"), empty for a name the dialog does not have.
inline QString Text(const QString& name) {
    using Say = QString (*)(const QString&);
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
        {QStringLiteral("SayLPixel"), &SayLPixel},
        {QStringLiteral("SayLPercentage"), &SayLPercentage},
        {QStringLiteral("SayLElementHeightNote"), &SayLElementHeightNote},
        {QStringLiteral("SayLElementWidthNote"), &SayLElementWidthNote},
        {QStringLiteral("SayLInnerSpace"), &SayLInnerSpace},
        {QStringLiteral("SayLOuterSpace"), &SayLOuterSpace},
        {QStringLiteral("SayLInnerSpaceTopBottom"), &SayLInnerSpaceTopBottom},
        {QStringLiteral("SayLInnerSpaceLeftRight"), &SayLInnerSpaceLeftRight},
        {QStringLiteral("SayLOuterSpaceTopBottom"), &SayLOuterSpaceTopBottom},
        {QStringLiteral("SayLOuterSpaceLeftRight"), &SayLOuterSpaceLeftRight},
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
    const Say say = texts.value(name);
    return say ? say(QString()) : QString();
}
}  // namespace WHTMLElementPictureGalleryOptions
