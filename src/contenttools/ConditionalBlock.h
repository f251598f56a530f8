#pragma once
// The conditional block that the conditional statement assistant composes from its
// form: one or two conditions (placeholder, operator, value), a connector, and one or
// two text modules. The window maps its controls to a Form; this module decides the
// form's state and writes the block. Every block that Compose writes for a Ready form
// is one that EvaluateConditionalStatements evaluates (it never removes it).
#include "platform/Localized.h"

#include <QString>
#include <QStringList>

namespace ConditionalBlock {

// The operator rows of the operator pop-ups, in their order.
enum class Operator { None = -1, Contains, NotContains, Equal, NotEqual, GreaterThan, LessThan, IsEmpty, IsNotEmpty, MatchRegex };
constexpr int kOperatorCount = 9;

// The connector rows, in their order; None: a single condition.
enum class Connector { None, And, Or, Xor };
constexpr int kConnectorCount = 4;

// The token written into the block: "CONTAINS" ... "MATCH REGEX"; "IS EMPTY" for both
// emptiness rows; empty for None.
QString OperatorToken(Operator op);
// "&&", "||", "|||"; empty for None.
QString ConnectorToken(Connector connector);
// False for "is empty" and "is not empty": their value is fixed ("TRUE"/"FALSE") and
// the value field is emptied and disabled.
bool TakesValue(Operator op);

struct Condition {
    QString tag;                     // a placeholder token; empty: none selected
    Operator op = Operator::None;
    QString value;                   // the value field's text
};

struct Form {
    Condition first;
    Connector connector = Connector::None;
    Condition second;                // ignored for the block while connector is None
    QString statement1;
    QString statement2;
};

enum class State { Incomplete, Ready, Refused };

// The reserved words (letter case ignored, no word boundaries): the block syntax and
// the operator words.
bool HasReservedWord(const QString& text);
// What a value may not hold, since the evaluator drops a block with it or misreads it:
// a reserved word, a double quote, "&&" or "||".
bool IsRefusedValue(const QString& value);

// Refused when either value field (whatever the connector) is refused or either text
// module holds a reserved word; else Ready when the form is complete: tag and operator
// of each condition in use, a non-empty value for each of them that takes one, and
// a non-empty text module 1; else Incomplete.
State Validate(const Form& form);

// The block from the template of one condition (connector None) or of two: each of
// the slots "#CommandTag1#", "#Operator1#", "#ConditionValue1#", "#LogicalConnector#",
// "#CommandTag2#", "#Operator2#", "#ConditionValue2#", "#Statement1#", "#Statement2#"
// is filled at its first occurrence in the template (never inside a filled-in text);
// an empty text module 2 removes its line and the "<ELSE>" line. Does not validate.
QString Compose(const Form& form, const QString& template1, const QString& template2);

// The block templates, localized texts of the assistant window. A translation has to
// keep the slots, the keywords, the quotes around the values and the lines, each
// ended by LF (the last one too).
// clang-format off
ONDR_SAY(WConditionalStatementTool, ConditionalStatementTemplate1,
         "<IF #CommandTag1# #Operator1# \"#ConditionValue1#\" THEN>\n#Statement1#\n<ELSE>\n#Statement2#\n</IF>\n")
ONDR_SAY(WConditionalStatementTool, ConditionalStatementTemplate2,
         "<IF #CommandTag1# #Operator1# \"#ConditionValue1#\" #LogicalConnector# #CommandTag2# #Operator2# "
         "\"#ConditionValue2#\" THEN>\n#Statement1#\n<ELSE>\n#Statement2#\n</IF>\n")
// clang-format on

// The rows of the placeholder pop-ups: the data tokens without the command tokens,
// then an empty text that stands for the separator row, then the command tokens that
// are left (none with the vocabulary as it is).
QStringList TagRows();
// The items of the text modules' contextual menus: the data tokens, "-" (separator),
// then the command links and subjects that a recipient can use in a text.
QStringList TextModuleMenuItems();

}  // namespace ConditionalBlock
