#pragma once
// The filter of the key fields of the add windows (an address, a list label): commas,
// vertical bars and apostrophes would break the stored "|"- and ","-joined lists that
// name the key, so they never stay in the field. The caret keeps its place among the
// characters that remain.
class QLineEdit;

namespace FieldFilters {
// Removes every ",", "|" and "'" from the field's text (only when there is one, so the
// field's change signal does not fire for nothing) and puts the caret back.
void DropSeparators(QLineEdit* field);
}  // namespace FieldFilters
