#pragma once
// The HTML editor's conditional statement assistant: composes one conditional block
// from one or two conditions and one or two text modules, for a text area of the
// headline, content and hyperlink element windows. Shown modally over the element
// window that asked (each has its own); ShowMe hands the block back on Insert and the
// empty text otherwise, so a caller then inserts nothing. The block is the content
// tools' (ConditionalBlock): one rule for both assistants.
#include "contenttools/ConditionalBlock.h"
#include "contentwindows/FormWindow.h"
#include "htmleditorwindows/HTMLConditionalStatementToolControls.h"
#include "platform/Localized.h"

#include <QPointer>

class WHTMLConditionalStatementTool : public FormWindow {
    Q_OBJECT
public:
    // The assistant open over the given element window, or a new one for it.
    static WHTMLConditionalStatementTool* instance(QWidget* caller);

    // Shows the assistant modally over parent, waits until it has closed and returns
    // CommandBlock. The window is gone afterwards.
    QString ShowMe(QWidget* parent);

    // The block taken over by Insert; empty until then.
    QString CommandBlock;

    const HTMLConditionalStatementToolControls& ui() const { return m_ui; }
    ConditionalBlock::State FormState() const { return m_state; }

    // Recomputes the status line and the two take-over buttons from the whole form.
    void ValidateUserInput();
    // The block of the form as it stands (the buttons call it only in the state Ready).
    QString CreateCommandBlock() const;
    // The form read from the controls, by comparing the pop-ups' captions with their texts.
    ConditionalBlock::Form CurrentForm() const;

    // The captions of the operator and connector rows, in their order.
    static QStringList OperatorCaptions();
    static QStringList ConnectorCaptions();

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

public Q_SLOTS:
    // Handlers, bound by name. The Open handlers run once, in this order, at the first show.
    void PMCommandTag1_Open(PopupMenu* control);
    void PMCommandTag2_Open(PopupMenu* control);
    void PMOperator1_Open(PopupMenu* control);
    void PMOperator2_Open(PopupMenu* control);
    void PMLogicalConnector_Open(PopupMenu* control);
    void PMOperator1_Change(PopupMenu* control);
    void PMOperator2_Change(PopupMenu* control);
    void PMLogicalConnector_Change(PopupMenu* control);
    void PMCommandTag1_Change(PopupMenu* control);
    void PMCommandTag2_Change(PopupMenu* control);
    void TFConditionValue1_TextChange(TextField* control);
    void TFConditionValue2_TextChange(TextField* control);
    void TAStatement1_TextChange(MyTextArea* control);
    void TAStatement2_TextChange(MyTextArea* control);
    bool TAStatement1_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TAStatement2_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TAStatement1_ContextualMenuAction(MyTextArea* control, QAction* item);
    bool TAStatement2_ContextualMenuAction(MyTextArea* control, QAction* item);
    void BBCopyCommandBlock_Action(BevelButton* control);
    void BBInsertCommandBlock_Action(BevelButton* control);
    void BBClose_Action(BevelButton* control);

private:
    WHTMLConditionalStatementTool();
    void ValueFieldRule(PopupMenu* op, TextField* value);
    void ResizeTextModules(const QSize& form);

    HTMLConditionalStatementToolControls m_ui;
    ConditionalBlock::State m_state = ConditionalBlock::State::Incomplete;
};
