#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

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

QSize MainScreenSize() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return QSize(1024, 768);
    return screens.first()->geometry().size();
}
}  // namespace WindowPlacement
