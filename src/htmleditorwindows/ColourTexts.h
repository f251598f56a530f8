#pragma once
// The stored form of a colour in a page document: red, green and blue as whole
// numbers 0 to 255 joined by "," ("r,g,b"), read loosely (a number written with a
// point counts by its whole part; fewer than three parts read as black).
#include <QColor>
#include <QString>
#include <QStringList>

namespace ColourTexts {
inline QColor FromText(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() < 3) return QColor(0, 0, 0);
    const auto part = [&](int i) { return qBound(0, int(parts[i].trimmed().toDouble()), 255); };
    return QColor(part(0), part(1), part(2));
}

inline QString ToText(const QColor& colour) {
    return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}
}  // namespace ColourTexts
