#include "widgets/MyTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

MyTextArea::MyTextArea(QWidget* parent) : TextArea(parent) {}

bool MyTextArea::_EditPaste_Action() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText()) insertPlainText(data->text());
    return true;
}

bool MyTextArea::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void MyTextArea::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) insertPlainText(source->text());
}
