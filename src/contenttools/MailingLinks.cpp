#include "contenttools/MailingLinks.h"

#include <QRegularExpression>

namespace MailingLinks {
QStringList Collect(const QString& bodyText, const QString& bodyHtml) {
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral("(http://.*?)([\\s\"'<>]|$)"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("(https://.*?)([\\s\"'<>]|$)"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\s(www\\..*?)([\\s\"'<>]|$)"), QRegularExpression::CaseInsensitiveOption)};
    const QString text = bodyText + u'\n' + bodyHtml;
    QStringList links;
    for (const QRegularExpression& pattern : patterns) {
        qsizetype from = 0;
        while (from <= text.size()) {
            const QRegularExpressionMatch match = pattern.match(text, from);
            if (!match.hasMatch()) break;
            links << match.captured(1);
            // The character that ends a link belongs to its match; the next search
            // begins after it (a match is never empty: it holds its prefix).
            from = std::max(match.capturedEnd(0), match.capturedStart(0) + 1);
        }
    }
    return links;
}
}  // namespace MailingLinks
