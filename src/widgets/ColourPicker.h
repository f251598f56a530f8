#pragma once
// The platform's colour picker, the one way every window asks the user for a colour.
// The caller names the colour the picker opens on. Tests install their own answer and
// see which colour the picker was opened on; an empty chooser restores the platform's.
#include <QColor>
#include <functional>

class QWidget;

namespace ColourPicker {
// parent, the colour the picker opens on -> the chosen colour, or an invalid one when
// the user cancelled.
using Chooser = std::function<QColor(QWidget* parent, const QColor& initial)>;
void SetChooser(Chooser chooser);

// The picker, modal within parent, opened on initial, titled "Ondrelo | " and its own
// title as every window of the program, and without a prompt: the chosen
// colour, opaque, or an invalid colour when the user cancelled.
QColor Choose(QWidget* parent, const QColor& initial);
}  // namespace ColourPicker
