#pragma once
// The rules of the page settings' width field: the width is the field's leading
// decimal number; in pixels it moves in steps of 10 and never below 10 by the minus
// button, in percent in steps of 1 between 1 and 100. A key that would make a
// percentage above 100 is refused, judged on the text it would give (caret and
// selection included).
#include <QChar>
#include <QString>

namespace PageWidthRules {

// The field's leading decimal number, 0 when it has none.
double Width(const QString& text);
// A width as the field shows it: a whole number without a decimal point.
QString Format(double width);

// The new text after the plus or minus button; the text unchanged when the rule
// leaves the width as it is.
QString Plus(const QString& text, bool percentage);
QString Minus(const QString& text, bool percentage);

// The text the field would hold after the key: a character typed over the selection
// (or at the caret), backspace (8) or delete (127) removing the selection or the
// character before or after the caret.
QString Result(const QString& text, int caret, int selectionStart, int selectionLength, QChar key);

// Whether the field takes the key. Arrow keys (codes 28 to 31) pass; digits, backspace
// and delete pass unless, in percent, the resulting text is a width above 100; every
// other key is refused.
bool AcceptsKey(const QString& text, int caret, int selectionStart, int selectionLength, QChar key, bool percentage);

// What a switch to percent leaves in the field: "100" for a width above 100.
QString CapToPercentage(const QString& text);

}  // namespace PageWidthRules
