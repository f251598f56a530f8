#pragma once
// The send-date rule of a scheduled mailing (its TimeCode) as the scheduler page reads
// it: a fixed yearly date "day.month" (found anywhere in the text) or a number of days
// after the subscription.
#include <QDate>
#include <QDateTime>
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

// ---- Building a code from a form's choice ---------------------------------------------
// The code of a fixed date ("5.3", never with leading zeros) or of a day count ("30").
QString FixedDateCode(int day, int month);
QString DayCountCode(int days);
// The day kept valid for the month: 31 in a month of 30 days or in February becomes 30,
// then 30 in February becomes 29. Any other day stays.
int ClampDay(int day, int month);
// Whether a code is one the system writes: a calendar day d.m (29.2 included) written
// without leading zeros, or a whole number 1..365 without leading zeros.
bool IsValidCode(const QString& timeCode);

// ---- Due test ------------------------------------------------------------------------
// Whether a scheduled mailing with this code is due on the day today. A fixed date d.m is
// due every year on that day (29.2 only in leap years). A day count N is due for one
// recipient on one day only: the calendar date of joined (the date-time of the
// recipient's entry) plus N days, across the year's end; never before the entry. A code
// that is not valid is never due; a day count with an invalid joined is never due.
bool IsDue(const QString& timeCode, const QDate& today, const QDateTime& joined = {});

}  // namespace SendDateRules
