#pragma once
// Personal coupon codes of a mailing and their records in table Extras.
#include <QDate>
#include <QString>

// Draws one code in the style of the setting "CouponCodeStyle" (read at every call)
// from the system's cryptographically secure random source:
//   0: 1000..9999;  1: three bytes as upper-case hexadecimal ("0AFF10");
//   2: MMcc-yyDD-nnnn-nnnn-sum (date of today, two draws, digit sum);  else: "".
QString CreateCouponCode();
// The same for a given style and date (the date only matters for style 2).
QString CreateCouponCode(int style, const QDate& today);

// Records that the recipient got the code in the mailing (archive Identifier): one
// row of Extras with a new IDTag and today's date-time. Returns whether it was stored.
bool StoreCouponCode(const QString& mailingIdentifier, const QString& recipient, const QString& couponCode);
