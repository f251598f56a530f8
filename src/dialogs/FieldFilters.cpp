/*
 * Filters a copy of the text and writes it back only when something was removed.
 */
#include "dialogs/FieldFilters.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace FieldFilters {
void DropSeparators(QLineEdit* field) {
    QString text = field->text();
    const int position = field->cursorPosition();
    int removedBefore = 0;
    // The index stays put after a removal, so both characters of ",," go.
    for (int i = 0; i < text.size();) {
        if (text[i] == u',' || text[i] == u'|' || text[i] == u'\'') {
            if (i < position) ++removedBefore;
            text.remove(i, 1);
        } else {
            ++i;
        }
    }
    if (text == field->text()) return;
    // Otherwise setText would emit textChanged and run the calling change handler again.
    const QSignalBlocker blocker(field);
    field->setText(text);
    field->setCursorPosition(qMax(0, position - removedBefore));
}
}  // namespace FieldFilters
