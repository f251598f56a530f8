#pragma once
// The send-date rule of a scheduled mailing (its TimeCode) as the scheduler page reads
// it: a fixed yearly date "day.month" (found anywhere in the text) or a number of days
// after the subscription.
#include <QString>

namespace SendDateRules {

struct Rule {
    enum Kind { FixedDate, DaysAfter, Unknown };
    Kind kind = Unknown;
    int day = 0;    // FixedDate: the day as stored (1..31 when valid)
    int month = 0;  // FixedDate: the month as stored (1..12 when valid)
    int days = 0;   // DaysAfter: the number of days
};

// FixedDate when "(\d{1,2})\.(\d{1,2})" matches anywhere; DaysAfter when the whole
// text is a whole number; Unknown otherwise.
Rule Parse(const QString& timeCode);

// The list's text: "15. March", "1 day after subscription", "30 days after
// subscription". A date whose month is outside 1-12, and a text of neither form,
// is shown as stored.
QString RuleText(const QString& timeCode);

// The sort key: fixed dates by their day in a leap-year calendar (so 29.2 always
// lies between 28.2 and 1.3), before every other rule; the others by the number read
// from "1000" followed by the code (leading digits only), so day counts follow by
// their number.
qint64 SortKey(const QString& timeCode);

// -1, 0 or 1: the order of two rules by SortKey.
int Compare(const QString& a, const QString& b);

}  // namespace SendDateRules
