/*
 * Declares the list dialog and the value it returns. Callers get the dialog from instance() and
 * run it with ShowModalWithin, which reads its answer through Fields() before the dialog is
 * deleted.
 */
#pragma once
// The list dialog: unordered or ordered, and the number of items (up to 100 with the
// plus button).
#include "bodyhelpers/InsertDialog.h"
#include "bodyhelpers/InsertListControls.h"
#include "platform/Localized.h"

#include <optional>

struct ListFields {
    bool ordered = false;
    // The text of the number field as it stands, not converted to a number.
    QString items;
};

class WHTMLInsertList : public InsertDialog {
    Q_OBJECT
public:
    static WHTMLInsertList* instance();

    // Empty when the dialog was not left through Insert.
    std::optional<ListFields> ShowModalWithin(QWidget* parent);
    ListFields Fields() const;

    const InsertListControls& ui() const { return m_ui; }

    ONDR_SAY_MEMBER(WHTMLInsertList, SayTitle, "HTML Toolbox")
    ONDR_SAY_MEMBER(WHTMLInsertList, SayPMEntries1, "Unordered")
    ONDR_SAY_MEMBER(WHTMLInsertList, SayPMEntries2, "Ordered")
    ONDR_SAY_MEMBER(WHTMLInsertList, SayMostHeadline, "Too many list items !")
    ONDR_SAY_MEMBER(WHTMLInsertList, SayMostMessage,
                    "A list has at most %1 items: the number is now %1. Insert the list with \"%2\", or change "
                    "the number first.")

public Q_SLOTS:
    void BBInsert_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

private:
    WHTMLInsertList();
    InsertListControls m_ui;
};
