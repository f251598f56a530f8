#include "widgets/EarlyInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace EarlyInput {
namespace {
// The window system's stamps are milliseconds that wrap at 32 bits (X11, Wayland).
qint32 Since(quint64 later, quint64 earlier) { return qint32(quint32(later) - quint32(earlier)); }
int Interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

bool IsKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}
bool IsMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseButtonRelease;
}

// What counts of an input event. One event is seen several times (by the native window,
// by the control, by the parents it goes up to) and gets one answer each time.
struct Seen {
    QEvent::Type type = QEvent::None;
    quint64 stamp = 0;
    int what = 0;  // the mouse button or the key
    bool repeat = false;
    QPointF global;

    static Seen Of(const QInputEvent* event) {
        Seen seen{event->type(), event->timestamp()};
        if (IsKey(event->type())) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            seen.what = key->key();
            seen.repeat = key->isAutoRepeat();
        } else {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            seen.what = int(mouse->button());
            seen.global = mouse->globalPosition();
        }
        return seen;
    }
    bool Same(const Seen& other) const {
        return type == other.type && stamp == other.stamp && what == other.what && repeat == other.repeat;
    }
};

// The answer given to the last event seen, for that event seen again.
class Judged {
public:
    template <class Judge>
    bool Taken(const Seen& seen, Judge judge) {
        if (m_last && m_last->Same(seen)) return m_taken;
        m_taken = judge(seen);
        m_last = seen;
        return m_taken;
    }
    void Forget() { m_last.reset(); }

private:
    std::optional<Seen> m_last;
    bool m_taken = true;
};

class Guard;

// The application's own filter: it notes the stamp of the last press, release or key the
// program received, hands every such event for a guarded window that is shown to that
// window's guard before the window or any of its controls sees it, and keeps the rest of
// a double click whose first click answered a guarded window from whatever lies under it
// once that window has gone.
class Clock : public QObject {
public:
    static Clock* Instance() {
        static QPointer<Clock> clock;
        if (!clock && QCoreApplication::instance()) {
            clock = new Clock(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(clock);
        }
        return clock;
    }
    std::optional<quint64> Last() const { return m_last; }
    void Arm(Guard* guard) {
        if (!m_armed.contains(guard)) m_armed.append(guard);
    }
    // The window closed; click, when given, is the last click it took.
    void Disarm(Guard* guard, const std::optional<Seen>& click) {
        m_armed.removeAll(guard);
        if (click) m_answer = click;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    explicit Clock(QObject* parent) : QObject(parent) {}
    Guard* GuardFor(QObject* receiver);
    // The second (or third) click of a double click whose first one answered a window.
    bool RestOfAnswer(const Seen& event);

    std::optional<quint64> m_last;
    QList<QPointer<Guard>> m_armed;
    std::optional<Seen> m_answer;
    Qt::MouseButtons m_restPressed;  // pressed as the rest of an answer, not taken
    Judged m_judged;
};

class Guard : public QObject {
public:
    explicit Guard(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    // Whether the window is the one the receiver belongs to: a control of it, or its
    // native window, which gets the window system's events before the controls do.
    bool Serves(QObject* receiver) const {
        if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window() == m_window;
        return receiver->isWindowType() && receiver == m_window->windowHandle();
    }
    bool Takes(const Seen& event) {
        return m_judged.Taken(event, [this](const Seen& seen) { return Judge(seen); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window shown again after it was minimised is no new appearance.
        if (watched != m_window || event->spontaneous()) return false;
        if (event->type() == QEvent::Show) {
            m_shownAt = Clock::Instance()->Last();
            m_buttons = {};
            m_keys.clear();
            m_click.reset();
            m_judged.Forget();
            Clock::Instance()->Arm(this);
        } else if (event->type() == QEvent::Hide) {
            Clock::Instance()->Disarm(this, m_click);
        }
        return false;
    }

private:
    // Stamped before the window appeared, or within the double-click interval after.
    bool Early(quint64 stamp) const { return m_shownAt && Since(stamp, *m_shownAt) < Interval(); }

    bool Judge(const Seen& event) {
        const auto button = Qt::MouseButton(event.what);
        switch (event.type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (Early(event.stamp)) return false;
            m_buttons |= button;
            return true;
        case QEvent::MouseButtonRelease: {
            // The end of a click the window took; any other release began elsewhere.
            const bool began = m_buttons.testFlag(button);
            m_buttons.setFlag(button, false);
            if (began) m_click = event;
            return began;
        }
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            // A key held since before the window appeared repeats without a press of its own.
            if (event.repeat) return m_keys.contains(event.what);
            if (Early(event.stamp)) return false;
            m_keys.insert(event.what);
            return true;
        case QEvent::KeyRelease:
            if (!m_keys.contains(event.what)) return false;
            if (!event.repeat) m_keys.remove(event.what);
            return true;
        default:
            return true;
        }
    }

    QWidget* m_window;
    std::optional<quint64> m_shownAt;  // none when the program had received no input yet
    Qt::MouseButtons m_buttons;  // pressed on the window since it appeared
    QSet<int> m_keys;  // pressed on the window since it appeared and still held
    std::optional<Seen> m_click;  // the release of the last click the window took
    Judged m_judged;
};

Guard* Clock::GuardFor(QObject* receiver) {
    m_armed.removeIf([](const QPointer<Guard>& guard) { return guard.isNull(); });
    for (const QPointer<Guard>& guard : std::as_const(m_armed))
        if (guard->Serves(receiver)) return guard;
    return nullptr;
}

bool Clock::RestOfAnswer(const Seen& event) {
    const auto button = Qt::MouseButton(event.what);
    if (event.type == QEvent::MouseButtonRelease) {
        const bool rest = m_restPressed.testFlag(button);
        m_restPressed.setFlag(button, false);
        return rest;
    }
    // A double click: soon after the answer, and where it was given.
    const qint32 since = m_answer ? Since(event.stamp, m_answer->stamp) : -1;
    const bool rest = m_answer && m_answer->what == event.what && since >= 0 && since < Interval() &&
                      (event.global - m_answer->global).manhattanLength() <=
                          QGuiApplication::styleHints()->mouseDoubleClickDistance();
    if (rest) m_restPressed |= button;
    return rest;
}

bool Clock::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = IsMouse(type);
    if (!mouse && !IsKey(type)) return false;
    const auto* input = static_cast<const QInputEvent*>(event);
    // Input made by the program itself, not by a hand, carries no stamp and is taken.
    if (input->timestamp() == 0) return false;
    const Seen seen = Seen::Of(input);
    bool refused = false;
    if (Guard* guard = m_armed.isEmpty() ? nullptr : GuardFor(receiver)) refused = !guard->Takes(seen);
    else if (mouse && (m_answer || m_restPressed))
        refused = !m_judged.Taken(seen, [this](const Seen& s) { return !RestOfAnswer(s); });
    if (type != QEvent::ShortcutOverride) m_last = seen.stamp;
    if (!refused) return false;
    // Accepted, so that it goes up to no parent; an accepted shortcut override fires no
    // shortcut, and the key press that follows it is refused in turn.
    event->accept();
    return true;
}

// The clock runs from the program's start, so that the first window knows when it appeared.
void StartClock() { Clock::Instance(); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartClock)

void Install(QWidget* window) {
    if (!window || !Clock::Instance()) return;
    new Guard(window);
}
}  // namespace EarlyInput
