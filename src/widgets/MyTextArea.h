#pragma once
// The multi-line text area of mail bodies, descriptions and sources: like any text
// area, except that Paste (menu, shortcut, drag and drop) inserts plain text only, and
// that a text loaded from a record reads back as it was stored.
#include "widgets/Controls.h"

class MyTextArea : public TextArea {
    Q_OBJECT
public:
    explicit MyTextArea(QWidget* parent = nullptr);

    // The Edit > Paste handler: replaces the selection (or inserts at the cursor) with
    // the clipboard's text as plain characters. Always reports the command handled,
    // so a clipboard with no text (a picture alone) inserts nothing.
    bool _EditPaste_Action();

    // Shows a stored text (as setPlainText does) and keeps it as loaded.
    void LoadText(const QString& text);
    // The text to store. While the area shows what was last loaded, that text itself,
    // character for character (its CR LF line ends, its no-break spaces); once edited,
    // the text as shown with LF line ends, its no-break spaces kept (toPlainText()
    // would turn them into blanks).
    QString Text() const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString ShownText() const;

    QString m_loaded;       // the text last given to LoadText
    QString m_loadedShown;  // the same as the area showed it then
};
