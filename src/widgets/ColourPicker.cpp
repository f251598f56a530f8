#include "widgets/ColourPicker.h"

#include "platform/Localized.h"
#include "widgets/WindowPlacement.h"

#include <QColorDialog>

namespace {
namespace Texts {
// The picker's title, after the "Ondrelo | " of every window of the program.
ONDR_SAY(ColourPicker, SayTitle, "Select Colour")
}  // namespace Texts

ColourPicker::Chooser& Slot() {
    static ColourPicker::Chooser chooser;
    return chooser;
}
}  // namespace

namespace ColourPicker {
void SetChooser(Chooser chooser) { Slot() = std::move(chooser); }

QColor Choose(QWidget* parent, const QColor& initial) {
    const QColor chosen = Slot() ? Slot()(parent, initial) : QColorDialog::getColor(initial, parent, WindowPlacement::PrefixedTitle(Texts::SayTitle()));
    return chosen.isValid() ? QColor(chosen.red(), chosen.green(), chosen.blue()) : QColor();
}
}  // namespace ColourPicker
