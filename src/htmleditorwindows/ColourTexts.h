#pragma once
// The stored form of a colour in a page document: red, green and blue as whole
// numbers 0 to 255 joined by "," ("r,g,b"), read loosely: a part counts by the whole
// part of the number it begins with; a part that begins with none, or that is missing
// as in a damaged project file, reads as 0.
#include <QColor>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ColourTexts {
inline QColor FromText(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d*)?"));
    const QStringList parts = text.split(u',');
    const auto part = [&](int i) {
        if (i >= parts.size()) return 0;
        const QRegularExpressionMatch number = leading.match(parts[i]);
        return number.hasMatch() ? qBound(0, int(number.captured(0).trimmed().toDouble()), 255) : 0;
    };
    return QColor(part(0), part(1), part(2));
}

inline QString ToText(const QColor& colour) {
    return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}
}  // namespace ColourTexts
