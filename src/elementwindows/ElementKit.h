#pragma once
// The small parts that every element window and layout dialog of the HTML editor
// shares: colours as stored ("r,g,b"), the colour buttons with their 22 x 22 swatch,
// the 42 x 22 sign that tells whether a form is complete, hover hints in a status
// line, the font and size menus, and the discard question.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

class BevelButton;
class Canvas;
class Label;
class PopupMenu;
class QPainter;
class QWidget;

class RadioButton;

namespace ElementKit {

// "r,g,b" (each 0 to 255) and back; a missing part reads as 0 (ColourTexts.h).
QColor ColourFromText(const QString& text);
QString ColourText(const QColor& colour);

// A colour button with its swatch: the button opens the colour picker on black, the
// swatch shows the current colour. Changed runs whenever the user confirms a colour,
// also the one the swatch already shows.
class ColourButton {
public:
    ColourButton() = default;
    ColourButton(const ColourButton&) = delete;
    ColourButton& operator=(const ColourButton&) = delete;
    // Connects the button and the swatch (once).
    void Attach(BevelButton* button, Canvas* swatch, std::function<void()> changed);
    QColor Colour() const { return m_colour; }
    void SetColour(const QColor& colour);
    void SetEnabled(bool enabled);

private:
    BevelButton* m_button = nullptr;
    Canvas* m_swatch = nullptr;
    QColor m_colour{0, 0, 0};
};
// Paints a swatch: a grey (160) line on its top and left edges and the colour over the
// rest, enabled or not.
void PaintSwatch(Canvas* canvas, QPainter& g, const QColor& colour);

// Paints the form sign: a grey outline 40 x 20 filled light green when the form is
// complete, light red when it is not.
void PaintFormSign(QPainter& g, bool complete);

// Shows the hint in the status line while the pointer is over the control.
void AddHoverHint(QWidget* control, Label* status, std::function<QString()> hint);

// The radio buttons as one group of owner, the first one checked; chosen runs whenever
// another button of the group becomes the checked one.
void RadioGroup(QObject* owner, std::initializer_list<RadioButton*> buttons, std::function<void()> chosen);

// The font menu's entries: the installed ones of the 21 web-safe names, sorted, each
// once; all 21 when none of them is installed.
QStringList FontEntries();
// The size menu's entries: "8" to "100".
QStringList SizeEntries();
// Makes the entry current, adding it first when the menu lacks it (a stored font or
// size is shown as it is, never replaced by another). Empty: nothing changes.
void SelectOrAdd(PopupMenu* menu, const QString& entry);
// Makes the entry with the data (or, for none, with the text) current; the fallback
// index when no entry has it.
void SelectByData(PopupMenu* menu, const QString& data, int fallback);

// The discard question within the window: true when the user keeps the input ("No, go
// back", or the question closed without an answer).
bool DiscardRefused(QWidget* window);

}  // namespace ElementKit
