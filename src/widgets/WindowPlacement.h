#pragma once
// Where the program's small windows open, and their title prefix.
#include <QPoint>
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

// The size of the main (first) screen.
QSize MainScreenSize();
}  // namespace WindowPlacement
