#include "contenttools/HtmlSnippets.h"

#include "values/ValueForms.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace HtmlSnippets {
QString EscapeAttribute(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'"': escaped += QStringLiteral("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString CompleteAddress(const QString& address, bool allowMailto) {
    for (const char* scheme : {"http://", "https://", "ftp://"})
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return address;
    if (allowMailto && address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) return address;
    return QStringLiteral("http://") + address;
}

double LeadingNumber(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch()) return 0.0;
    const QString number = match.captured(0).trimmed();
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok && std::isfinite(value)) return value;
    // Out of range: too many digits before the point make it as large as a number can
    // be (with its sign); too many zeros after it make it 0.
    const QString whole = match.captured(1).section(u'.', 0, 0);
    if (whole.count(u'0') == whole.size()) return 0.0;
    const double most = std::numeric_limits<double>::max();
    return number.startsWith(u'-') ? -most : most;
}

int RepeatCount(const QString& text) {
    const double value = std::floor(LeadingNumber(text));
    if (!(value >= 1.0)) return 0;
    return value >= kMaxRepeats ? kMaxRepeats : static_cast<int>(value);
}

namespace {
QString Attribute(const char* name, const QString& value) {
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), EscapeAttribute(value));
}
}  // namespace

QString Image(const ImageFields& f) {
    return QStringLiteral("<img") + Attribute("src", f.address) + Attribute("height", f.height) +
           Attribute("width", f.width) + Attribute("border", f.border) + Attribute("alt", f.altText) +
           QStringLiteral(">") + ValueForms::LineEnd();
}

QString Link(const LinkFields& f) {
    return QStringLiteral("<a") + Attribute("href", f.address) + Attribute("target", f.target) +
           Attribute("title", f.title) + QStringLiteral(">") + f.text + QStringLiteral("</a>") + ValueForms::LineEnd();
}

QString Table(const TableFields& f) {
    const QString end = ValueForms::LineEnd();
    QString table = QStringLiteral("<table") + Attribute("border", f.border) + Attribute("cellspacing", f.cellSpacing) +
                    Attribute("cellpadding", f.cellPadding) + QStringLiteral(">") + end;
    const int rows = RepeatCount(f.rows);
    const int columns = RepeatCount(f.columns);
    for (int r = 0; r < rows; ++r) {
        // Rows are left without an end tag: HTML closes them at the next row.
        table += QStringLiteral("<tr>") + end;
        for (int c = 0; c < columns; ++c) table += QStringLiteral("<td>...</td>") + end;
    }
    return table + QStringLiteral("</table>") + end;
}

QString List(bool ordered, const QString& items) {
    const QString end = ValueForms::LineEnd();
    const QString tag = ordered ? QStringLiteral("ol") : QStringLiteral("ul");
    QString list = QStringLiteral("<%1>").arg(tag) + end;
    const int count = RepeatCount(items);
    for (int i = 0; i < count; ++i) list += QStringLiteral("<li>...</li>") + end;
    return list + QStringLiteral("</%1>").arg(tag) + end;
}

QStringList SkeletonLines() {
    return {QStringLiteral("<!DOCTYPE HTML>"), QStringLiteral("<html>"), QStringLiteral("<head>"),
            QStringLiteral("<meta charset=\"UTF-8\">"), QStringLiteral("<title>...</title>"),
            QStringLiteral("</head>"), QStringLiteral("<body>"), QStringLiteral("..."),
            QStringLiteral("</body>"), QStringLiteral("</html>")};
}

std::optional<QString> WithSkeleton(const QString& current) {
    if (current.contains(QLatin1String("<html"), Qt::CaseInsensitive)) return std::nullopt;
    const QString end = ValueForms::LineEnd();
    QString text;
    const QStringList lines = SkeletonLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 7 && !current.isEmpty()) {
            text += current;
            if (!current.endsWith(u'\n') && !current.endsWith(u'\r')) text += end;
            continue;
        }
        text += lines[i] + end;
    }
    return text;
}

QString ColourNotation(int red, int green, int blue) {
    auto two = [](int v) { return QStringLiteral("%1").arg(std::clamp(v, 0, 255), 2, 16, QLatin1Char('0')).toUpper(); };
    return u'#' + two(red) + two(green) + two(blue);
}
}  // namespace HtmlSnippets
