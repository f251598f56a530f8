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

public Q_SLOTS:
    void BBInsert_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

private:
    WHTMLInsertTable();
    InsertTableControls m_ui;
};
