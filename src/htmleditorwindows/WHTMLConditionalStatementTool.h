#pragma once
// The HTML editor's conditional statement assistant: the conditional statement
// assistant with the HTML editor's form and the assistant's own texts, for a text area
// of the headline, content and hyperlink element windows. Shown modally over the element window that
// asked (each has its own); ShowMe hands the block back on Insert and the empty text
// otherwise, so a caller then inserts nothing.
#include "contentwindows/WConditionalStatementTool.h"

class WHTMLConditionalStatementTool : public WConditionalStatementTool {
    Q_OBJECT
public:
    // The assistant open over the given element window, or a new one for it.
    static WHTMLConditionalStatementTool* instance(QWidget* caller);

private:
    WHTMLConditionalStatementTool();
};
