#pragma once
// The source element window: a block of the user's own HTML code that goes into the
// page of one HTML editor unchanged. The code is plain text (a tab key types a tab);
// it is stored exactly as typed, line ends and all.
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementSourceControls.h"
#include "platform/Localized.h"

class WHTMLElementSource : public ElementWindow {
    Q_OBJECT
public:
    // The source window of the editor (a new one when it has none open).
    static WHTMLElementSource* instance(WCreateHTMLMailing* editor);

    const HTMLElementSourceControls& ui() const { return m_ui; }
    // The code as the area holds it (no character replaced).
    QString Code() const;
    // The element's label: the kind's caption, ": " and the code's excerpt (cut after
    // 80 characters with "...", then line ends as "¶" and tabs as four blanks).
    static QString InternalName(const QString& code);

    ONDR_SAY_MEMBER(WHTMLElementSource, SayTitleAdd, "Add Own Source Code")
    ONDR_SAY_MEMBER(WHTMLElementSource, SayInfoTextEditField,
                    "Source code will be enclosed into a plain <div> box. A transcript will be automatically created.")
    ONDR_SAY_MEMBER(WHTMLElementSource, SayTitleEdit, "Edit Own Source Code")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;

private:
    friend class ElementWindow;
    explicit WHTMLElementSource(WCreateHTMLMailing* editor);
    bool Complete() const override;
    void UpdateSign();

    HTMLElementSourceControls m_ui;
};
