#pragma once
// The insert-link dialog: address, linked text, target and title of one hyperlink,
// completed before the answer (see VerifyUserInput), with the address check.
#include "bodyhelpers/AddressCheck.h"
#include "bodyhelpers/InsertDialog.h"
#include "bodyhelpers/InsertLinkControls.h"
#include "contenttools/HtmlSnippets.h"
#include "platform/Localized.h"

#include <optional>

class WHTMLInsertLink : public InsertDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static WHTMLInsertLink* instance();

    // Shows the dialog within parent's window; the fields when it was left through
    // Insert, nothing after Cancel. The dialog is gone afterwards.
    std::optional<HtmlSnippets::LinkFields> ShowModalWithin(QWidget* parent);

    // Completes the fields in place: a scheme for the address ("http://" unless it is
    // http, https, ftp or mailto), "..." for an empty linked text or title, "_self"
    // for an empty target.
    void VerifyUserInput();
    HtmlSnippets::LinkFields Fields() const;

    const InsertLinkControls& ui() const { return m_ui; }
    AddressCheck* Check() const { return m_check; }

    ONDR_SAY_MEMBER(WHTMLInsertLink, SayTitle, "HTML Toolbox")
    ONDR_SAY_MEMBER(WHTMLInsertLink, SayResultOkay, "The URL has been successfully validated.")
    ONDR_SAY_MEMBER(WHTMLInsertLink, SayResultRedirection,
                    "The URL has been successfully validated, but additional action was required to complete the request.")
    ONDR_SAY_MEMBER(WHTMLInsertLink, SayResultError, "Cannot find this URL.\nPlease check your entries and try it again.")
    ONDR_SAY_MEMBER(WHTMLInsertLink, SayStatusCode, "Server status code")

public Q_SLOTS:
    void BBInsert_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
    void BBVerifyLink_Action(BevelButton* control);
    void TFLink_TextChange(TextField* control);
    void TFLinkText_TextChange(TextField* control);
    void TFTitle_TextChange(TextField* control);

private:
    WHTMLInsertLink();
    InsertLinkControls m_ui;
    AddressCheck* m_check;
};
