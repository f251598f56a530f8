/*
 * Judges typed addresses and ports by pattern and range; Invalid builds on MatchesPattern, and
 * only the compiled patterns outlive a call.
 */
#include "preferencerules/AddressRules.h"

#include "transport/MailTransport.h"

#include <QRegularExpression>

namespace AddressRules {
bool MatchesPattern(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^([^\\',\\|@\\<\\>\\s]+@[^\\',\\|@\\<\\>\\s]+(\\.){0,1}[^\\',\\|@\\<\\>\\s]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

bool Invalid(const QString& text, bool emptyValid, const QStringList& mustDiffer) {
    // An empty text is settled here, so it never reaches the pattern or the comparisons.
    if (text.isEmpty()) return !emptyValid;
    if (!MatchesPattern(text)) return true;
    for (const QString& other : mustDiffer)
        if (!other.isEmpty() && QString::compare(text, other, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool PortValid(const QString& text) {
    // "25" goes on to the range check, while "9" and "+25" stop here.
    static const QRegularExpression pattern(QStringLiteral("^\\d{2,}$"));
    if (!pattern.match(text).hasMatch()) return false;
    bool number = false;
    const qint64 port = text.toLongLong(&number);  // more digits than a number holds: no port
    return number && MailTransport::IsPort(port);
}
}  // namespace AddressRules
