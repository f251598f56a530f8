#pragma once
// The conditional statement assistant: composes one conditional block from one or two
// conditions and one or two text modules, without typing its syntax. Shown modally
// within the window of the text area from whose menu it was opened; ShowMe hands the
// block back on Insert and the empty text on Close (a caller then inserts nothing).
// The content tools have one for the program; an owner with its own designed form (the
// HTML editor's element windows) configures it through Owner; both show these texts.
#include "contentwindows/ConditionalAssistant.h"
#include "contentwindows/ConditionalStatementToolControls.h"
#include "platform/Localized.h"

#include <QPointer>

class WConditionalStatementTool : public ConditionalAssistant {
    Q_OBJECT
public:
    // The content tools' open assistant, or a new one in the state Incomplete.
    static WConditionalStatementTool* instance();

    // Shows the assistant modally within parent (for the whole program without one),
    // waits until it has closed and returns CommandBlock. The window is gone afterwards.
    QString ShowMe(QWidget* parent);

    // The controls, found by name in the owner's table.
    const ConditionalStatementToolControls& ui() const { return m_ui; }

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

protected:
    // What differs between the owners of an assistant.
    struct Owner {
        QSize designSize;
        QString objectName;
        // The designed form; its controls carry the names of ConditionalStatementToolControls.
        const QList<ControlSpec>& table;
        // Lets the owner forget the assistant once ShowMe returns.
        void (*closed)(WConditionalStatementTool* window);
    };
    explicit WConditionalStatementTool(const Owner& owner);

private:
    ConditionalStatementToolControls m_ui;
    void (*m_closed)(WConditionalStatementTool* window);
};
