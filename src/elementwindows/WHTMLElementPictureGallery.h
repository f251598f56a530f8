#pragma once
// The picture gallery element window: up to three pictures side by side (address,
// link and alternative text each), one border width and colour for all three, the
// alternative texts as captions in a chosen font, size and colour, and the pictures'
// own sizes or sizes that follow the page width. Added to or edited in the page of one
// HTML editor. The three picture columns share the window's width on every resize.
// The sign turns green, and the save button works, while the first address is longer
// than 8 characters. Its layout is set in the gallery's layout dialog (block variant).
#include "elementwindows/ElementKit.h"
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementPictureGalleryControls.h"
#include "platform/Localized.h"

#include <array>

class NumberField;

class WHTMLElementPictureGallery : public ElementWindowWithLinks {
    Q_OBJECT
public:
    static WHTMLElementPictureGallery* instance(WCreateHTMLMailing* editor);

    const HTMLElementPictureGalleryControls& ui() const { return m_ui; }
    NumberField* BorderField() const { return m_border; }
    QColor ImageBorderColour() const { return m_borderColour.Colour(); }
    QColor TextColour() const { return m_textColour.Colour(); }
    bool Complete() const override;
    QStringList GatheredLinks() const override;
    static QString InternalName(const QString& firstAddress);

    // The picture columns at a window width: their common width and their three left
    // edges (window coordinates). A third of the room left of the right-hand column,
    // taken as 33.3333 percent with the fraction dropped, and 12 pixels between columns.
    struct Columns {
        int width;
        std::array<int, 3> lefts;
    };
    static Columns ColumnsAt(int windowWidth);

    ONDR_SAY_MEMBER(WHTMLElementPictureGallery, SayTitleAdd, "Add Picture Gallery")
    ONDR_SAY_MEMBER(WHTMLElementPictureGallery, SayTitleEdit, "Edit Picture Gallery")
    ONDR_SAY_MEMBER(WHTMLElementPictureGallery, SayInfoTextEditField, "Command tags can be used (see context menu).")
    ONDR_SAY_MEMBER(WHTMLElementPictureGallery, SayInfoAdjustLayout, "Adjust layout properties of the element.")
    ONDR_SAY_MEMBER(WHTMLElementPictureGallery, SayInfoOtherImageURLs, "Keep field empty to disable this image slot.")
    // Part of the window's texts, though no control shows it.
    ONDR_SAY_MEMBER(WHTMLElementPictureGallery, SayAuto, "Auto")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;
    // Lays the columns out once the controls have taken their places on showing.
    void showEvent(QShowEvent* event) override;

private:
    friend class ElementWindow;
    WHTMLElementLayout* LayoutDialog() override;
    explicit WHTMLElementPictureGallery(WCreateHTMLMailing* editor);
    void UpdateSign();
    // The caption controls follow the caption switch.
    void ApplyCaptionSwitch();
    void Relayout(int windowWidth);

    HTMLElementPictureGalleryControls m_ui;
    NumberField* m_border = nullptr;
    ElementKit::ColourButton m_borderColour;
    ElementKit::ColourButton m_textColour;
};
