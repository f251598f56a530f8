#pragma once
// The HTML editor's conditional statement assistant: the conditional statement
// assistant with the HTML editor's form and texts, for a text area of the headline,
// content and hyperlink element windows. Shown modally over the element window that
// asked (each has its own); ShowMe hands the block back on Insert and the empty text
// otherwise, so a caller then inserts nothing.
#include "contentwindows/WConditionalStatementTool.h"

class WHTMLConditionalStatementTool : public WConditionalStatementTool {
    Q_OBJECT
public:
    // The assistant open over the given element window, or a new one for it.
    static WHTMLConditionalStatementTool* instance(QWidget* caller);

    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayTitle, "Conditional Statement Assistant")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayCondition1, "Condition 1:")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayCondition2, "Condition 2:")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayShowValue1, "Text module 1 (statement is true):")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayShowValue2, "Optional text module 2 (statement is false):")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayCopyToClipboard, "Copy to clipboard")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayInsertToText, "Insert text...")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayInfoStart, "Fill in the form to create a conditional statement.")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayInfoReady,
                    "Done. You can now take over the conditional statement to your mailing.")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayErrorReservedKeywords,
                    "Please don't use reserved keywords, since these may have negative effects.")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayIsEmpty, "is empty")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayIsNotEmpty, "is not empty")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayRegExMatch, "matches regular expression")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayDisabled, "None")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayConnectorAND, "AND")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayConnectorOR, "OR")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, SayConnectorXOR, "XOR")
    // The block templates. A translation has to keep the slots, the keywords, the quotes
    // around the values and the lines, each ended by LF (the last one too).
    // clang-format off
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, ConditionalStatementTemplate1,
                    "<IF #CommandTag1# #Operator1# \"#ConditionValue1#\" THEN>\n#Statement1#\n<ELSE>\n#Statement2#\n</IF>\n")
    ONDR_SAY_MEMBER(WHTMLConditionalStatementTool, ConditionalStatementTemplate2,
                    "<IF #CommandTag1# #Operator1# \"#ConditionValue1#\" #LogicalConnector# #CommandTag2# #Operator2# "
                    "\"#ConditionValue2#\" THEN>\n#Statement1#\n<ELSE>\n#Statement2#\n</IF>\n")
    // clang-format on

private:
    WHTMLConditionalStatementTool();
};
