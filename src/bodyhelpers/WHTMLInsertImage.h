#pragma once
// The insert-image dialog: address, height, width, border and alternative text of one
// image, completed before the answer (see VerifyUserInput), with the address check and
// three number fields.
#include "bodyhelpers/AddressCheck.h"
#include "bodyhelpers/InsertDialog.h"
#include "bodyhelpers/InsertImageControls.h"
#include "contenttools/HtmlSnippets.h"
#include "platform/Localized.h"

#include <optional>

class WHTMLInsertImage : public InsertDialog {
    Q_OBJECT
public:
    static WHTMLInsertImage* instance();

    std::optional<HtmlSnippets::ImageFields> ShowModalWithin(QWidget* parent);

    // A scheme for the address ("http://" unless it is http, https or ftp) and "..."
    // for an empty alternative text.
    void VerifyUserInput();
    HtmlSnippets::ImageFields Fields() const;

    const InsertImageControls& ui() const { return m_ui; }
    AddressCheck* Check() const { return m_check; }

    ONDR_SAY_MEMBER(WHTMLInsertImage, SayTitle, "HTML Toolbox")
    ONDR_SAY_MEMBER(WHTMLInsertImage, SayResultOkay, "The URL has been successfully validated.")
    ONDR_SAY_MEMBER(WHTMLInsertImage, SayResultError,
                    "The URL may not be available. Please check your entries and try it again.")
    ONDR_SAY_MEMBER(WHTMLInsertImage, SayResultRedirection,
                    "URL successfully validated, but additional action was required to complete the request.")
    ONDR_SAY_MEMBER(WHTMLInsertImage, SayStatusCode, "Server status code")

public Q_SLOTS:
    void BBInsert_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
    void BBVerifyLink_Action(BevelButton* control);
    void TFLink_TextChange(TextField* control);
    void TFAltText_TextChange(TextField* control);
    void TFHeight_TextChange(TextField* control);
    void TFWidth_TextChange(TextField* control);
    void TFBorder_TextChange(TextField* control);

private:
    WHTMLInsertImage();
    void ClearResult();
    InsertImageControls m_ui;
    AddressCheck* m_check;
};
