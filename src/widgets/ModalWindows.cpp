#include "widgets/ModalWindows.h"

#include <QWidget>

namespace ModalWindows {
void Within(QWidget* window, QWidget* owner) {
    if (!owner) {
        window->setWindowModality(Qt::ApplicationModal);
        return;
    }
    const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (window->parentWidget() != owner->window() || window->windowFlags() != flags)
        window->setParent(owner->window(), flags);
    window->setWindowModality(Qt::WindowModal);
}
}  // namespace ModalWindows
