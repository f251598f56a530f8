/*
 * Reads a time code into a date or day-count rule, words it for display, ranks it for sorting,
 * builds codes from numbers and tells whether a code is due. Parse and RuleText share a loose
 * search that finds a date inside longer text, while IsValidCode demands the exact form. IsDue
 * therefore asks IsValidCode before it relies on what Parse returns. Apart from the two patterns,
 * each built once, no state is kept between calls.
 */
#include "records/SendDateRules.h"

#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QDate>
#include <QRegularExpression>
#include <limits>

namespace SendDateRules {
namespace {

// Unanchored, so "2024.12" still yields day 24 and month 12; ranges are left to the callers.
const QRegularExpression& FixedDatePattern() {
    static const QRegularExpression pattern(QStringLiteral("(\\d{1,2})\\.(\\d{1,2})"));
    return pattern;
}

QString MonthName(int month) {
    switch (month) {
    case 1: return Say1::January();
    case 2: return Say1::February();
    case 3: return Say1::March();
    case 4: return Say1::April();
    case 5: return Say1::May();
    case 6: return Say1::June();
    case 7: return Say1::July();
    case 8: return Say1::August();
    case 9: return Say1::September();
    case 10: return Say1::October();
    case 11: return Say1::November();
    case 12: return Say1::December();
    default: return QString();
    }
}

bool IsWholeNumber(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Fixed dates rank after this key's calendar days and before the day counts (which
// begin at "1000" followed by a digit, at least 10000).
constexpr qint64 kInvalidDateKey = 999;

}  // namespace

Rule Parse(const QString& timeCode) {
    Rule rule;
    const QRegularExpressionMatch match = FixedDatePattern().match(timeCode);
    if (match.hasMatch()) {
        rule.kind = Rule::FixedDate;
        rule.day = match.captured(1).toInt();
        rule.month = match.captured(2).toInt();
    } else if (IsWholeNumber(timeCode) && timeCode.size() <= 9) {
        // At most nine digits get here, so toInt cannot overflow; a longer number stays Unknown.
        rule.kind = Rule::DaysAfter;
        rule.days = timeCode.toInt();
    }
    return rule;
}

QString RuleText(const QString& timeCode) {
    const QRegularExpressionMatch match = FixedDatePattern().match(timeCode);
    if (match.hasMatch()) {
        const QString month = MonthName(match.captured(2).toInt());
        // "5.13" has no month name and comes back as stored; the day is not checked here.
        if (month.isEmpty()) return timeCode;
        return match.captured(1) + QStringLiteral(". ") + month;
    }
    if (!IsWholeNumber(timeCode)) return timeCode;
    return timeCode + u' ' +
           (timeCode == u"1" ? SayProject::DayAfterSubscription() : SayProject::DaysAfterSubscription());
}

qint64 SortKey(const QString& timeCode) {
    const Rule rule = Parse(timeCode);
    if (rule.kind == Rule::FixedDate) {
        const QDate date(2000, rule.month, rule.day);  // a leap year
        // 29.2 gives 60 and 1.3 gives 61; no real date exceeds 366, so an impossible one such as
        // 31.2 sorts after them.
        return date.isValid() ? date.dayOfYear() : kInvalidDateKey;
    }
    // "1000" joined with the code, read up to the first character that is no digit.
    const QString joined = QStringLiteral("1000") + timeCode;
    // Code "5" ends as 10005 and "30" as 100030; text without a leading digit stays at 1000, just
    // after the invalid dates.
    qint64 key = 0;
    for (QChar c : joined) {
        if (c < u'0' || c > u'9') break;
        if (key > (std::numeric_limits<qint64>::max() - 9) / 10) break;  // keeps huge codes finite
        key = key * 10 + (c.unicode() - u'0');
    }
    return key;
}

int Compare(const QString& a, const QString& b) {
    const qint64 ka = SortKey(a);
    const qint64 kb = SortKey(b);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

QString FixedDateCode(int day, int month) { return QString::number(day) + u'.' + QString::number(month); }

QString DayCountCode(int days) { return QString::number(days); }

int ClampDay(int day, int month) {
    // The order of the two steps matters: 31 in February becomes 30 here and only then 29 below.
    if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11 || month == 2)) day = 30;
    if (day == 30 && month == 2) day = 29;
    return day;
}

bool IsValidCode(const QString& timeCode) {
    static const QRegularExpression fixed(QStringLiteral("^([1-9]\\d?)\\.([1-9]\\d?)$"));
    const QRegularExpressionMatch match = fixed.match(timeCode);
    if (match.hasMatch()) {
        const int day = match.captured(1).toInt();
        const int month = match.captured(2).toInt();
        return month >= 1 && month <= 12 && QDate(2000, month, day).isValid();  // 2000: a leap year
    }
    // Refusing a leading zero also refuses "0", and the length limit keeps toInt in range.
    if (!IsWholeNumber(timeCode) || timeCode.startsWith(u'0') || timeCode.size() > 3) return false;
    const int days = timeCode.toInt();
    return days >= 1 && days <= 365;
}

bool IsDue(const QString& timeCode, const QDate& today, const QDateTime& joined) {
    if (!today.isValid() || !IsValidCode(timeCode)) return false;
    const Rule rule = Parse(timeCode);
    if (rule.kind == Rule::FixedDate) return today.day() == rule.day && today.month() == rule.month;
    if (!joined.isValid()) return false;
    // Only calendar dates count, not the time of day: joined on 20 December with code "30" is due
    // on 19 January.
    return joined.date().addDays(rule.days) == today;
}

}  // namespace SendDateRules
