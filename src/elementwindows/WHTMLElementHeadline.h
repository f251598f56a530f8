#pragma once
// The headline element window: a styled text with its alignment, added to or edited
// in the page of one HTML editor. Its layout is set in the headline layout dialog.
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementHeadlineControls.h"
#include "platform/Localized.h"

class StyledTextTools;

class WHTMLElementHeadline : public ElementWindowWithLayout {
    Q_OBJECT
public:
    // The headline window of the editor (a new one when it has none open).
    static WHTMLElementHeadline* instance(WCreateHTMLMailing* editor);

    const HTMLElementHeadlineControls& ui() const { return m_ui; }
    StyledTextTools* Tools() const { return m_tools; }
    // The element's label: the kind's caption, ": " and the excerpt of the text.
    static QString InternalName(const QString& plainText);

    ONDR_SAY_MEMBER(WHTMLElementHeadline, SayTitleAdd, "Add Headline")
    ONDR_SAY_MEMBER(WHTMLElementHeadline, SayTitleEdit, "Edit Headline")
    ONDR_SAY_MEMBER(WHTMLElementHeadline, SayInfoAdjustLayout, "Adjust layout properties of the element.")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;

private:
    friend class ElementWindow;
    WHTMLElementLayout* LayoutDialog() override;
    // The sign and the save button follow whether the area holds text.
    bool Complete() const override;
    void UpdateSign();
    explicit WHTMLElementHeadline(WCreateHTMLMailing* editor);

    HTMLElementHeadlineControls m_ui;
    StyledTextTools* m_tools;
};
