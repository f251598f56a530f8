#pragma once
// The texts of the element layout dialogs: one set for the six of them. Each dialog shows
// its texts under its own owner (its class name), so each can have its own translation;
// a text that the dialogs share is written once, and the other rows state only where a
// dialog differs: its title, the names whose English it changes, and the names it lacks.
// scripts/update_translations.py reads a text set the same way.
#include <QString>

#include <span>

// One row of a text set: the owners it holds for ("A|B"; empty: every owner of the set
// that no other row of the name names), the text's name and its English (null: those
// owners lack the name). The set's owners are the ones its rows name.
struct TextSetRow {
    const char* owners;
    const char* name;
    const char* english;
};

// The owner's text of the name from the set in the current language; empty when the
// owner lacks the name.
QString TextOfSet(std::span<const TextSetRow> set, const QString& owner, const char* name);

namespace LayoutTexts {
inline constexpr TextSetRow kTexts[] = {
    // The titles; the picture gallery's dialog has the picture dialog's.
    {"WHTMLElementHeadlineOptions", "SayTitle", "Headline - Element Layout"},
    {"WHTMLElementContentOptions", "SayTitle", "Content - Element Layout"},
    {"WHTMLElementHyperlinkOptions", "SayTitle", "Hyperlink - Element Layout"},
    {"WHTMLElementPictureOptions|WHTMLElementPictureGalleryOptions", "SayTitle", "Picture - Element Layout"},
    {"WHTMLElementFormOptions", "SayTitle", "Form - Element Layout"},

    // The dimensions, spaces, background and frame groups, alike in every dialog.
    {"", "SayLDimensions", "Element Dimensions"},
    {"", "SayLElementWidth", "Width:"},
    {"", "SayLElementWidthNote", "% based upon page width"},
    {"", "SayLElementHeight", "Min. height:"},
    {"", "SayLElementHeightNote", "in pixels (auto: content-specific)"},
    {"", "SayAuto", "Auto"},
    {"", "SayLInnerSpace", "Padding (space between element frame and content)"},
    {"", "SayLInnerSpaceTopBottom", "Top/Bottom:"},
    {"", "SayLInnerSpaceLeftRight", "Left/Right:"},
    {"", "SayLOuterSpace", "Margin (space between this and other elements)"},
    {"", "SayLOuterSpaceTopBottom", "Top/Bottom:"},
    {"", "SayAlignLeft", "Horizontally left aligned"},
    {"", "SayAlignCenter", "Horizontally center"},
    {"", "SayAlignRight", "Horizontally right aligned"},
    {"", "SayLElementBackground", "Element Background"},
    {"", "SayBBElementBackgroundColour", "Background colour"},
    {"", "SayCBElementBackgroundTransparent", "Transparent"},
    {"", "SayLElementBackgroundURL", "Background image URL"},
    {"", "SayLElementBackgroundPosition", "Image position"},
    {"", "SayTiledTopLeft", "Tiled order (starting from top-left)"},
    {"", "SayRepeatHorizontal", "Repeat horizontally (starting from top-left)"},
    {"", "SayRepeatVertical", "Repeat vertically (starting from top-left)"},
    {"", "SayTopLeft", "Top-left"},
    {"", "SayTopRight", "Top-right"},
    {"", "SayBottomLeft", "Bottom-left"},
    {"", "SayBottomRight", "Bottom-right"},
    {"", "SayCenter", "center (horizontally and vertically)"},
    {"", "SayLFrame", "Element Frame"},
    {"", "SayCBDrawElementFrame", "Draw a frame around the element"},
    {"", "SayLFrameThickness", "Thickness:"},
    {"", "SayBBElementFrameColour", "Frame colour"},
    {"", "SayLFrameRadiusTopLeft", "Radius 1:"},
    {"", "SayLFrameRadiusTopRight", "Radius 2:"},
    {"", "SayLFrameRadiusBottomLeft", "Radius 3:"},
    {"", "SayLFrameRadiusBottomRight", "Radius 4:"},

    // Words that no control shows; the picture dialog lacks them.
    {"", "SayLPixel", "Pixel"},
    {"", "SayLPercentage", "Percentage"},
    {"", "SayLOuterSpaceLeftRight", "Left/Right:"},
    {"WHTMLElementPictureOptions", "SayLPixel", nullptr},
    {"WHTMLElementPictureOptions", "SayLPercentage", nullptr},
    {"WHTMLElementPictureOptions", "SayLOuterSpaceLeftRight", nullptr},

    // The text-formatting group, which the block dialogs lack; the content dialog's check
    // box names its own default.
    {"", "SayLColumnLayout", "Text Formatting"},
    {"", "SayCBFullyJustifiedText", "Use fully justified text (default: as set on element window)"},
    {"WHTMLElementContentOptions", "SayCBFullyJustifiedText", "Use fully justified text (default: left-aligned text)"},
    {"WHTMLElementPictureOptions|WHTMLElementPictureGalleryOptions|WHTMLElementFormOptions", "SayLColumnLayout", nullptr},
    {"WHTMLElementPictureOptions|WHTMLElementPictureGalleryOptions|WHTMLElementFormOptions", "SayCBFullyJustifiedText",
     nullptr},
};

// The text of the name ("SayLFrame") in the dialog of the owner; empty for a name it lacks.
inline QString Text(const QString& owner, const char* name) { return TextOfSet(kTexts, owner, name); }
}  // namespace LayoutTexts
