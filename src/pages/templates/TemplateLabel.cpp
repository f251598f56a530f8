#include "pages/templates/TemplateLabel.h"

#include "widgets/Controls.h"

#include <QSignalBlocker>

namespace TemplateLabel {

void KeepClean(TextField* field) {
    const int caret = field->cursorPosition();
    QString text = field->text();
    for (const QChar c : {QChar(u','), QChar(u'|'), QChar(u'\'')}) text.remove(c);
    if (text == field->text()) return;
    const QSignalBlocker blocker(field);
    field->setText(text);
    field->setCursorPosition(qMin(caret, int(text.size())));
}

}  // namespace TemplateLabel
