#pragma once
// The content element window: a styled text with an optional picture beside it and
// an optional link under it, added to or edited in the page of one HTML editor. The
// sign turns green when the element is complete: text, and an image address with a
// picture, and an address and a text with a link.
#include "elementwindows/ElementKit.h"
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementContentControls.h"
#include "elementwindows/ImageFields.h"
#include "platform/Localized.h"

class StyledTextTools;

class WHTMLElementContent : public ElementWindowWithLinks {
    Q_OBJECT
public:
    static WHTMLElementContent* instance(WCreateHTMLMailing* editor);

    const HTMLElementContentControls& ui() const { return m_ui; }
    StyledTextTools* Tools() const { return m_tools; }
    NumberField* Field(ImageField id) const { return m_imageFields[id]; }
    // Whether the form holds a complete element (what the sign shows).
    bool Complete() const override;
    // The links the link check would hand to the validator.
    QStringList GatheredLinks() const override;

    ONDR_SAY_MEMBER(WHTMLElementContent, SayTitleAdd, "Add Content")
    ONDR_SAY_MEMBER(WHTMLElementContent, SayTitleEdit, "Edit Content")
    ONDR_SAY_MEMBER(WHTMLElementContent, SayAuto, "Auto")
    ONDR_SAY_MEMBER(WHTMLElementContent, SayInfoTextEditFieldAlternative, "Command tags can be used (see context menu).")
    ONDR_SAY_MEMBER(WHTMLElementContent, SayInfoAdjustLayout, "Adjust layout properties of the element.")
    ONDR_SAY_MEMBER(WHTMLElementContent, SayInfoAutoDetectLinks,
                    "Search for links and convert them into clickable elements (recognises „www“, „http(s)://“).")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;

private:
    friend class ElementWindow;
    WHTMLElementLayout* LayoutDialog() override;
    explicit WHTMLElementContent(WCreateHTMLMailing* editor);
    void ApplyImageSide();
    void ApplyAppendLink();
    void UpdateSign();

    HTMLElementContentControls m_ui;
    StyledTextTools* m_tools;
    NumberFields<ImageField> m_imageFields;
};
