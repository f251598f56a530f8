#pragma once
// The form of a window that is built from a table: the program's shared menu bar
// across the window's top and, below it, one plain widget at the window's design size
// on which the table places the controls. The window grows by the bar's height; when
// the window is resized, the form takes the change and its controls follow their
// anchors.
#include <QColor>
#include <QSize>

class QWidget;

namespace WindowForm {
// Whether the window carries the shared menus: a question that stands in a chain of
// questions (which show none) carries none either.
enum class Menus { Shown, None };

// Makes the form on window (which must not have a layout yet) and installs the menu
// bar. A fixed window keeps exactly the design size below the bar; a resizable one
// has the design size as its smallest form. The window's background is background.
QWidget* Make(QWidget* window, const QSize& designSize, const QColor& background, bool resizable,
              Menus menus = Menus::Shown);
}  // namespace WindowForm
