#include "widgets/ColourPicker.h"

#include <QColorDialog>

namespace {
ColourPicker::Chooser& Slot() {
    static ColourPicker::Chooser chooser;
    return chooser;
}
}  // namespace

namespace ColourPicker {
void SetChooser(Chooser chooser) { Slot() = std::move(chooser); }

QColor Choose(QWidget* parent, const QColor& initial) {
    const QColor chosen = Slot() ? Slot()(parent, initial) : QColorDialog::getColor(initial, parent);
    return chosen.isValid() ? QColor(chosen.red(), chosen.green(), chosen.blue()) : QColor();
}
}  // namespace ColourPicker
