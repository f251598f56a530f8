#include "widgets/MyTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextDocument>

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

void MyTextArea::LoadText(const QString& text) {
    setPlainText(text);
    m_loaded = text;
    m_loadedShown = ShownText();
}

QString MyTextArea::Text() const {
    QString shown = ShownText();
    return shown == m_loadedShown ? m_loaded : shown;
}

// As toPlainText(), but a no-break space stays one: the document's block and line
// separators (and the frame marks of a plain document) become LF, nothing else changes.
QString MyTextArea::ShownText() const {
    QString text = document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xfdd0:  // beginning of a frame
        case 0xfdd1:  // end of a frame
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}
