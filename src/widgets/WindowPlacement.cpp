#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace WindowPlacement {
QString PrefixedTitle(const QString& title) { return QStringLiteral("Ondrelo | ") + title; }

// Placement values are computed in double precision and rounded to whole pixels.
QPoint UpperPosition(const QSize& screen, const QSize& window) {
    const double h = screen.height();
    const double top = h / 2.0 - ((h / 2.0) / 100.0) * 70.0;
    const double left = screen.width() / 2.0 - window.width() / 2.0;
    return QPoint(int(std::lround(left)), int(std::lround(top)));
}

QPoint RaisedCentrePosition(const QSize& screen, const QSize& window) {
    const double top = screen.height() / 2.0 - 1.5 * window.height();
    const double left = screen.width() / 2.0 - window.width() / 2.0;
    return QPoint(int(std::lround(left)), int(std::lround(top)));
}

QPoint LowerPosition(const QSize& screen, const QSize& window) {
    const QPoint upper = UpperPosition(screen, window);
    return QPoint(upper.x(), screen.height() - upper.y() - window.height());
}

QPoint KeptOnScreen(const QPoint& topLeft, const QSize& window, const QRect& screen) {
    if (!screen.isValid()) return topLeft;
    return QPoint(qMax(screen.left(), qMin(topLeft.x(), screen.right() + 1 - window.width())),
                  qMax(screen.top(), qMin(topLeft.y(), screen.bottom() + 1 - window.height())));
}

QPoint CentredOver(const QRect& over, const QSize& window, const QRect& screen) {
    const QPoint centred(over.x() + (over.width() - window.width()) / 2,
                         over.y() + (over.height() - window.height()) / 2);
    return KeptOnScreen(centred, window, screen);
}

namespace {
QPointer<QWidget>& TheMainWindow() {
    static QPointer<QWidget> window;
    return window;
}

constexpr char kPlaced[] = "ondreloFirstShown";

// The available area of the screen a window opens on: its owner's when that is shown,
// else the primary screen.
QRect AreaFor(const QWidget* over) {
    const bool overShown = over && over->isVisible() && !over->isMinimized();
    QScreen* screen = overShown ? over->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Left to the window system, a window without a position of its own opens wherever
// the window manager puts it, often the screen's top left corner, far from where the
// user looks. On its first show such a window is centred over the window it belongs to.
// A window that placed itself keeps its place as far as it fits: its positions are
// reckoned from the size of the main screen, which need not be the screen its owner is
// on, nor leave room for the desktop's panels. The frame the window system adds (the
// title bar) is known only once the window is on the screen: then it is moved again, as
// far as needed for the whole frame to lie within the available area. The main window
// places itself too, and is kept whole the same way.
class FirstShowPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            KeepFrameWhole(watched);
            return false;
        }
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->property(kPlaced).toBool()) return false;
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Window && type != Qt::Dialog) return false;
        window->setProperty(kPlaced, true);
        if (QWindow* handle = window->windowHandle()) m_frameToKeep.insert(handle, window);
        if (window == TheMainWindow()) return false;
        QWidget* over = window->parentWidget() ? window->parentWidget()->window() : TheMainWindow().data();
        const bool overShown = over && over->isVisible() && !over->isMinimized();
        const QRect area = AreaFor(over);
        if (!area.isValid()) return false;
        if (window->testAttribute(Qt::WA_Moved)) {
            const QRect frame = window->frameGeometry();
            const QPoint kept = KeptOnScreen(frame.topLeft(), frame.size(), area);
            if (kept != frame.topLeft()) window->move(kept);
            return false;
        }
        window->move(CentredOver(overShown ? over->frameGeometry() : area, window->size(), area));
        return false;
    }

private:
    // Once, on the window's first exposure after its first show.
    void KeepFrameWhole(QObject* watched) {
        auto* handle = qobject_cast<QWindow*>(watched);
        if (!handle || !handle->isExposed() || !m_frameToKeep.contains(handle)) return;
        const QPointer<QWidget> window = m_frameToKeep.take(handle);
        if (!window) return;
        // The screen it stands on, which the window system need not have told it yet.
        const QRect frame = window->frameGeometry();
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen) screen = window->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        const QPoint kept = KeptOnScreen(frame.topLeft(), frame.size(), area);
        if (area.isValid() && kept != frame.topLeft()) window->move(window->pos() + (kept - frame.topLeft()));
    }

    // The windows shown for the first time whose frame has not been looked at yet.
    QHash<QWindow*, QPointer<QWidget>> m_frameToKeep;
};
}  // namespace

void SetMainWindow(QWidget* window) {
    TheMainWindow() = window;
    static QPointer<FirstShowPlacement> filter;
    if (!filter && qApp) {
        filter = new FirstShowPlacement(qApp);
        qApp->installEventFilter(filter);
    }
}

void PlacesItself(QWidget* window) {
    if (window) window->setProperty(kPlaced, true);
}

QSize MainScreenSize() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return QSize(1024, 768);
    return screens.first()->geometry().size();
}

QRect MainScreenArea() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return QRect(QPoint(0, 0), MainScreenSize());
    return screens.first()->availableGeometry();
}
}  // namespace WindowPlacement
