#pragma once
// The multi-line text area of mail bodies, descriptions and sources: like any text
// area, except that Paste (menu, shortcut, drag and drop) inserts plain text only.
#include "widgets/Controls.h"

class MyTextArea : public TextArea {
    Q_OBJECT
public:
    explicit MyTextArea(QWidget* parent = nullptr);

    // The Edit > Paste handler: replaces the selection (or inserts at the cursor) with
    // the clipboard's text as plain characters. Always reports the command handled,
    // so a clipboard with no text (a picture alone) inserts nothing.
    bool _EditPaste_Action();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
