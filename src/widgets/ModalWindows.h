#pragma once
// How a window becomes modal for the window it was opened from. It is made a dialog of
// that window: a child of its owner's window, with that window as its transient parent,
// and of the dialog type, which is what the window system keeps above its owner (a
// window of the plain type is kept above nothing, whatever its transient parent: a click
// on the owner raised the owner over it, and the owner, blocked by it, looked hung). The
// window keeps its title and frame buttons. Without an owner it is modal for the whole
// program.
class QWidget;

namespace ModalWindows {
void Within(QWidget* window, QWidget* owner);
}  // namespace ModalWindows
