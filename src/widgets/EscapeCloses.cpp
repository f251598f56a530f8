#include "widgets/EscapeCloses.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace EscapeCloses {
namespace {
// Sees the key presses that reach the window itself: those its controls left alone.
class Filter : public QObject {
public:
    explicit Filter(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        m_window->close();
        return true;
    }

private:
    QWidget* m_window;
};
}  // namespace

void Install(QWidget* window) {
    if (window) new Filter(window);
}
}  // namespace EscapeCloses
