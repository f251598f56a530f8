#pragma once
// The insert-table dialog: rows, columns, border, cell spacing and cell padding in five
// number fields. Rows and columns go up to 100 with their plus buttons.
#include "bodyhelpers/InsertDialog.h"
#include "bodyhelpers/InsertTableControls.h"
#include "contenttools/HtmlSnippets.h"
#include "platform/Localized.h"

#include <optional>

class WHTMLInsertTable : public InsertDialog {
    Q_OBJECT
public:
    static WHTMLInsertTable* instance();

    std::optional<HtmlSnippets::TableFields> ShowModalWithin(QWidget* parent);
    HtmlSnippets::TableFields Fields() const;

    const InsertTableControls& ui() const { return m_ui; }

    ONDR_SAY_MEMBER(WHTMLInsertTable, SayTitle, "HTML Toolbox")
    ONDR_SAY_MEMBER(WHTMLInsertTable, SayMostHeadline, "Too many rows or columns !")
    ONDR_SAY_MEMBER(WHTMLInsertTable, SayMostMessage,
                    "A table has at most %1 rows and %1 columns: the number is now %1. Insert the table with "
                    "\"%2\", or change the number first.")

public Q_SLOTS:
    void BBInsert_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

private:
    WHTMLInsertTable();
    InsertTableControls m_ui;
};
