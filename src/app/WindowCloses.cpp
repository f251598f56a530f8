#include "app/WindowCloses.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace WindowCloses {
namespace {
// The windows whose close handler runs now, innermost last.
QList<QPointer<QWidget>>& Closing() {
    static QList<QPointer<QWidget>> closing;
    return closing;
}

bool IsClosing(const QObject* receiver) {
    for (const QPointer<QWidget>& window : std::as_const(Closing()))
        if (window && (window.data() == receiver || window->windowHandle() == receiver)) return true;
    return false;
}

// How many windows a window was opened from: those are closed after it.
int Depth(const QWidget* window) {
    int depth = 0;
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w->isWindow()) ++depth;
    return depth;
}

// Keeps a window from closing until the quit itself closes it.
class HeldOpen : public QObject {
public:
    explicit HeldOpen(QWidget* window) : m_window(window) {
        if (window) window->installEventFilter(this);
    }
    ~HeldOpen() override {
        if (m_window) m_window->removeEventFilter(this);
    }
    bool Close() {
        if (!m_window) return true;
        m_window->removeEventFilter(this);
        return m_window->close();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::Close) return false;
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> m_window;
};
}  // namespace

bool Deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) {
    if (event->type() != QEvent::Close) return deliver();
    if (IsClosing(receiver)) {
        event->ignore();
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !widget->isWindow()) return deliver();
    Closing().append(widget);
    const bool delivered = deliver();
    Closing().removeAll(widget);  // by address: the window may be gone
    return delivered;
}

namespace {
// Asks the shown windows but `last` and those `later` names, the windows opened from others first.
bool AskWindows(const QWidget* last, const std::function<bool(const QWidget*)>& later) {
    QList<QPointer<QWidget>> windows;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (w != last && w->isVisible() && w->windowType() != Qt::Desktop &&
            !w->testAttribute(Qt::WA_DontShowOnScreen) && !(later && later(w)))
            windows << w;
    // A window opened from another closes before it, and a window closed with the one
    // it was opened from would never be asked.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) { return Depth(a) > Depth(b); });
    for (const QPointer<QWidget>& window : std::as_const(windows))
        if (window && window->isVisible() && !window->close()) return false;
    return true;
}
}  // namespace

bool CloseAll(QWidget* last) {
    HeldOpen held(last);
    return AskWindows(last, {}) && held.Close();
}

bool CloseAllBut(QWidget* last, const std::function<bool(const QWidget*)>& later) {
    const HeldOpen held(last);
    return AskWindows(last, later);
}
}  // namespace WindowCloses
