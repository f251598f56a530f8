#include "htmleditor/PageWidthRules.h"

#include <QRegularExpression>

namespace PageWidthRules {

double Width(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const auto match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

QString Format(double width) { return QString::number(width, 'g', 15); }

QString Plus(const QString& text, bool percentage) {
    const double width = Width(text);
    if (!percentage) return Format(width + 10);
    return width < 100 ? Format(width + 1) : text;
}

QString Minus(const QString& text, bool percentage) {
    const double width = Width(text);
    if (!percentage) return width > 10 ? Format(width - 10) : text;
    return width > 1 ? Format(width - 1) : text;
}

QString Result(const QString& text, int caret, int selectionStart, int selectionLength, QChar key) {
    QString result = text;
    caret = qBound(0, caret, int(text.size()));
    if (selectionLength > 0 && selectionStart >= 0 && selectionStart + selectionLength <= text.size()) {
        result.remove(selectionStart, selectionLength);
        if (key.unicode() != 8 && key.unicode() != 127) result.insert(selectionStart, key);
        return result;
    }
    if (key.unicode() == 8) {
        if (caret > 0) result.remove(caret - 1, 1);
    } else if (key.unicode() == 127) {
        if (caret < result.size()) result.remove(caret, 1);
    } else {
        result.insert(caret, key);
    }
    return result;
}

bool AcceptsKey(const QString& text, int caret, int selectionStart, int selectionLength, QChar key, bool percentage) {
    const ushort code = key.unicode();
    if (code >= 28 && code <= 31) return true;
    const bool digit = code >= '0' && code <= '9';
    if (!digit && code != 8 && code != 127) return false;
    if (!percentage) return true;
    return Width(Result(text, caret, selectionStart, selectionLength, key)) <= 100;
}

QString CapToPercentage(const QString& text) { return Width(text) > 100 ? QStringLiteral("100") : text; }

}  // namespace PageWidthRules
