#pragma once
// The picture's number fields, which the picture and the content window share: its
// width and height (pixels, "Auto" below the first step) and its border, under the
// element's picture keys. Each window's generated struct names the controls alike.
#include "elementwindows/NumberFields.h"

enum class ImageField { Width, Height, Border, Count };

template <class Ui>
inline constexpr NumberFieldRow<Ui, ImageField> kImageFieldRows[] = {
    {ImageField::Width, &Ui::TFImageWidth, &Ui::BBImageWidthPlus, &Ui::BBImageWidthMinus, PageKey::ImageWidth,
     &NumberRules::Height},
    {ImageField::Height, &Ui::TFImageHeight, &Ui::BBImageHeightPlus, &Ui::BBImageHeightMinus, PageKey::ImageHeight,
     &NumberRules::Height},
    {ImageField::Border, &Ui::TFImageBorder, &Ui::BBImageBorderPlus, &Ui::BBImageBorderMinus, PageKey::ImageBorder,
     &FixedRule<&NumberRules::Border>},
};
