#pragma once
// Conditional blocks in mail bodies:
//   <IF <.Token> OPERATOR "value" THEN>text<ELSE>other text</IF>
//   <IF <.A> OPERATOR "value" && <.B> OPERATOR "value" THEN>text</IF>
// Operators: CONTAINS, NOT CONTAINS, EQUAL, NOT EQUAL, GREATER THAN, LESS THAN,
// IS EMPTY, MATCH REGEX. Connectors: && (both), || (at least one), ||| (exactly one).
#include "mail/Placeholders.h"

// Resolves every block of the text for one recipient, from left to right: a block is
// replaced (at its own position) by its chosen text with surrounding white space
// trimmed; malformed blocks, blocks on unknown tokens, blocks with a reserved word in
// a condition value and nested blocks are removed. In preview mode every valid block
// shows its THEN text. The values are only read.
QString EvaluateConditionalStatements(const QString& text, const PlaceholderValues& values, bool preview);

// The limit of backtracking steps that a "MATCH REGEX" pattern written by an author
// may take; a pattern that needs more counts as not matching.
constexpr int kAuthorPatternMatchLimit = 100000;

// The limit of backtracking steps of the patterns that recognise a block's condition;
// a block that needs more counts as malformed.
constexpr int kBlockPatternMatchLimit = 1000000;
