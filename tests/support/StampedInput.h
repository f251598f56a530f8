#pragma once
// Clicks and keys as the window system hands them to the program: a press and a release
// stamped with the time of the hand on the input's own clock, delivered to the native
// window under the pointer (which turns a second press inside the desktop's double-click
// interval into a double click as well), and keys stamped likewise. The tests choose the
// stamps, so that a click "100 ms later" or "after the double-click interval" needs no
// time to pass.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace StampedInput {
// The desktop's double-click interval, in the stamps' milliseconds.
inline int Interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

// A stamp well after every one handed out so far (by this helper and by Qt Test's own
// clicks), with room for the stamps a test adds to it; Qt Test's clicks go on after them.
inline int Fresh() {
    const int stamp = QTest::lastMouseTimestamp + 10 * Interval() + 1000;
    QTest::lastMouseTimestamp = stamp + 100 * Interval();
    return stamp;
}

// The point of the screen at the centre of a control.
inline QPoint Centre(const QWidget* control) { return control->mapToGlobal(control->rect().center()); }

// A press or a release of the left button over control, stamped; the pointer stands at
// global (the place of an earlier click, when the window under it has changed since).
inline void Mouse(QWidget* control, QEvent::Type type, int stamp, QPoint global = QPoint()) {
    QWidget* window = control->window();
    if (global.isNull()) global = Centre(control);
    const QPoint local = control->mapTo(window, control->rect().center());
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(window->windowHandle(), local, global, held, Qt::LeftButton, type, Qt::NoModifier, stamp);
}

inline void Click(QWidget* control, int pressStamp, int releaseStamp, QPoint global = QPoint()) {
    Mouse(control, QEvent::MouseButtonPress, pressStamp, global);
    Mouse(control, QEvent::MouseButtonRelease, releaseStamp, global);
}

// A key pressed (or released) in window, stamped; repeat marks the presses that a held
// key repeats.
inline void Key(QWidget* window, QEvent::Type type, Qt::Key key, int stamp, bool repeat = false) {
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    event.setTimestamp(quint64(stamp));
    QApplication::sendEvent(window, &event);
}
}  // namespace StampedInput
