#pragma once
// The conditional statement assistant: composes one conditional block from one or two
// conditions and one or two text modules, without typing its syntax. Shown modally
// within the window of the text area from whose menu it was opened; ShowMe hands the
// block back on Insert and the empty text on Close (a caller then inserts nothing).
#include "contenttools/ConditionalBlock.h"
#include "contentwindows/ConditionalStatementToolControls.h"
#include "contentwindows/FormWindow.h"
#include "platform/Localized.h"

#include <QPointer>

class WConditionalStatementTool : public FormWindow {
    Q_OBJECT
public:
    // The open assistant, or a new one in the state Incomplete.
    static WConditionalStatementTool* instance();

    // Shows the assistant modally within parent (for the whole program without one),
    // waits until it has closed and returns CommandBlock. The window is gone afterwards.
    QString ShowMe(QWidget* parent);

    // The block taken over by Insert; empty until then.
    QString CommandBlock;

    const ConditionalStatementToolControls& ui() const { return m_ui; }
    ConditionalBlock::State FormState() const { return m_state; }

    // Recomputes the status line and the two action buttons from the whole form.
    void ValidateUserInput();
    // The block of the form as it stands (the buttons call it only in the state Ready).
    QString CreateCommandBlock() const;
    // The form read from the controls, by comparing the pop-ups' captions with their texts.
    ConditionalBlock::Form CurrentForm() const;

    // The captions of the operator and connector rows, in their order.
    static QStringList OperatorCaptions();
    static QStringList ConnectorCaptions();

    ONDR_SAY_MEMBER(WConditionalStatementTool, SayTitle, "Conditional Statement Assistant")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayCondition1, "Condition 1:")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayCondition2, "Condition 2:")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayShowValue1, "Text module 1 (statement is true):")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayShowValue2, "Optional text module 2 (statement is false):")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayCopyToClipboard, "Copy to clipboard")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayInsertToText, "Insert text...")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayInfoStart, "Fill in the form to create a conditional statement.")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayInfoReady,
                    "Done. You can now take over the conditional statement to your mailing.")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayErrorReservedKeywords,
                    "Please don't use reserved keywords, since these may have negative effects.")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayIsEmpty, "is empty")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayIsNotEmpty, "is not empty")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayRegExMatch, "matches regular expression")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayDisabled, "None")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayConnectorAND, "AND")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayConnectorOR, "OR")
    ONDR_SAY_MEMBER(WConditionalStatementTool, SayConnectorXOR, "XOR")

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
    WConditionalStatementTool();
    void ValueFieldRule(PopupMenu* op, TextField* value);
    void ResizeTextModules(const QSize& form);

    ConditionalStatementToolControls m_ui;
    ConditionalBlock::State m_state = ConditionalBlock::State::Incomplete;
};
