/*
 * Builds single controls and restyles existing ones. The makers let Make set parent, name and
 * geometry, then touch a further setting only when its argument asks for it. The setters read the
 * control's font or palette, change one property and set the result back, so its other settings
 * survive.
 */
#include "widgets/ControlMaking.h"

#include "widgets/Artwork.h"

namespace ControlMaking {
Label* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    auto* label = Make<Label>(parent, name, geometry);
    if (!text.isEmpty()) label->setText(text);
    return label;
}

BevelButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption, bool bold,
                        const QString& face, int indent) {
    auto* button = Make<BevelButton>(parent, name, geometry);
    if (bold) button->SetBold(true);
    if (!face.isEmpty()) button->SetFacePicture(Artwork::Picture(face));
    // Zero is a real indent and puts the caption at the left edge; a negative one leaves the
    // button's own 25 pixels.
    if (indent >= 0) button->SetCaptionIndent(indent);
    if (!caption.isEmpty()) button->setText(caption);
    return button;
}

TextField* MakePasswordField(QWidget* parent, const char* name, const QRect& geometry) {
    auto* field = Make<TextField>(parent, name, geometry);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(32767);
    SetBackgroundColour(field, QColor(255, 255, 255));
    return field;
}

void SetBold(QWidget* control, bool bold) {
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

// Text sizes are given for a screen of 72 dots per inch, where a point is a pixel:
// taking them as pixels keeps the texts in the boxes drawn for them.
void SetPointSize(QWidget* control, int points) {
    QFont font = control->font();
    // Size 12 stays 12 pixels; taken as points it would become 16 at 96 dots per inch.
    font.setPixelSize(points);
    control->setFont(font);
}

void SetTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    // A BevelButton paints its caption with ButtonText, so this leaves that caption's colour
    // alone.
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

void SetBackgroundColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}
}  // namespace ControlMaking
