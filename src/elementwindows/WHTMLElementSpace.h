#pragma once
// The space element window: a blank space of a height in pixels between two elements
// of the page of one HTML editor. The height field takes digits only; emptied or at 0 it
// reads 1; plus has no upper bound, minus stops at 1. Only the width of the window grows.
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementSpaceControls.h"
#include "platform/Localized.h"

class NumberField;

class WHTMLElementSpace : public ElementWindow {
    Q_OBJECT
public:
    // The space window of the editor (a new one when it has none open).
    static WHTMLElementSpace* instance(WCreateHTMLMailing* editor);

    const HTMLElementSpaceControls& ui() const { return m_ui; }
    NumberField* HeightField() const { return m_height; }
    // The element's label: the kind's caption, ": ", the height and its unit word
    // ("pixel" for exactly "1", else "pixels").
    static QString InternalName(const QString& height);

    ONDR_SAY_MEMBER(WHTMLElementSpace, SayTitleAdd, "Add Space")
    ONDR_SAY_MEMBER(WHTMLElementSpace, SayLSpaceHeight, "Space between elements (pixels)")
    ONDR_SAY_MEMBER(WHTMLElementSpace, SayPixel, "pixel")
    ONDR_SAY_MEMBER(WHTMLElementSpace, SayPixels, "pixels")
    ONDR_SAY_MEMBER(WHTMLElementSpace, SayTitleEdit, "Edit Space")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ElementWindow;
    explicit WHTMLElementSpace(WCreateHTMLMailing* editor);
    bool Complete() const override;
    void UpdateSign();

    HTMLElementSpaceControls m_ui;
    NumberField* m_height;
};
