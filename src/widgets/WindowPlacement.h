#pragma once
// Where the program's small windows open, and their title prefix.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace WindowPlacement {
// "Ondrelo | " followed by the window's own title.
QString PrefixedTitle(const QString& title);

// Top edge at 15 % of the screen height (H/2 - ((H/2)/100)*70), centred horizontally.
QPoint UpperPosition(const QSize& screen, const QSize& window);
// Top edge one and a half window heights above the middle of the screen, centred
// horizontally (the quit confirmation).
QPoint RaisedCentrePosition(const QSize& screen, const QSize& window);
// Bottom edge at 85 % of the screen height, centred horizontally: the upper position
// mirrored, below the places of the program's questions and of its windows in the middle
// of the screen (a second start's note, which must not hide the running instance's).
QPoint LowerPosition(const QSize& screen, const QSize& window);

// The size of the main (first) screen.
QSize MainScreenSize();
// The part of the main screen that windows may use (without its panels and docks).
QRect MainScreenArea();

// The top left corner of a window of the given size at topLeft, moved inside the screen
// area (no area: unchanged); a window larger than the area keeps its top left part on it.
QPoint KeptOnScreen(const QPoint& topLeft, const QSize& window, const QRect& screen);
// The top left corner of a window of the given size centred over the rectangle over,
// moved inside the screen area so that its top left part stays reachable.
QPoint CentredOver(const QRect& over, const QSize& window, const QRect& screen);

// Names the program's main window. From then on every window that has not been placed
// when it is first shown (by its own code, before or while it is shown) opens centred
// over its parent window, or over the main window when it has no parent; without a
// visible main window, centred on the screen. A window that placed itself opens where it
// put itself, moved as far as needed to lie wholly within the available area of the
// screen that holds that window (the primary screen when it is not shown). Once a
// window is on the screen with the frame the window system gives it, its whole frame is
// kept within that area, the main window's too. Popups, menus and hints are left alone.
void SetMainWindow(QWidget* window);
// Leaves a window out of that placement, before it is first shown: it places itself and
// keeps its place on the screen itself (the activity windows, which keep clear of the
// main window's controls).
void PlacesItself(QWidget* window);
}  // namespace WindowPlacement
