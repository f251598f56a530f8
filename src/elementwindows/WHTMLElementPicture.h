#pragma once
// The picture element window: one picture (address, width and height or "Auto",
// border and its colour, position, link, alternative text) added to or edited in the
// page of one HTML editor. The window keeps its height; only its width changes. The
// sign turns green, and the save button works, while the address is longer than 8
// characters. Its layout is set in the picture's layout dialog (the block variant).
#include "elementwindows/ElementKit.h"
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementPictureControls.h"
#include "elementwindows/ImageFields.h"
#include "platform/Localized.h"

class WHTMLElementPicture : public ElementWindowWithLinks {
    Q_OBJECT
public:
    // The picture window of the editor (a new one when it has none open).
    static WHTMLElementPicture* instance(WCreateHTMLMailing* editor);

    const HTMLElementPictureControls& ui() const { return m_ui; }
    NumberField* Field(ImageField id) const { return m_fields[id]; }
    QColor ImageBorderColour() const { return m_borderColour.Colour(); }
    // Whether the address is long enough to be saved (what the sign shows).
    bool Complete() const override;
    // The links the link check hands to the validator, in order.
    QStringList GatheredLinks() const override;
    // The element's label: the kind's caption, ": " and the excerpt of the address.
    static QString InternalName(const QString& address);

    ONDR_SAY_MEMBER(WHTMLElementPicture, SayTitleAdd, "Add Picture")
    ONDR_SAY_MEMBER(WHTMLElementPicture, SayTitleEdit, "Edit Picture")
    ONDR_SAY_MEMBER(WHTMLElementPicture, SayAuto, "Auto")
    ONDR_SAY_MEMBER(WHTMLElementPicture, SayInfoTextEditField, "Command tags can be used (see context menu).")
    ONDR_SAY_MEMBER(WHTMLElementPicture, SayInfoAdjustLayout, "Adjust layout properties of the element.")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;

private:
    friend class ElementWindow;
    WHTMLElementLayout* LayoutDialog() override;
    explicit WHTMLElementPicture(WCreateHTMLMailing* editor);
    void UpdateSign();

    HTMLElementPictureControls m_ui;
    NumberFields<ImageField> m_fields;
    ElementKit::ColourButton m_borderColour;
};
