#pragma once
// Personal coupon codes of a mailing and their records in table Extras.
#include <QDate>
#include <QSet>
#include <QString>

// Draws one code in the style of the setting "CouponCodeStyle" (read at every call; a
// stored value that names no style reads as its default, style 0) from the system's
// cryptographically secure random source:
//   0: 1000..9999;  1: three bytes as upper-case hexadecimal ("0AFF10");
//   2: MMcc-yyDD-nnnn-nnnn-sum (date of today, two draws, digit sum).
QString CreateCouponCode();
// The same for a given style and date (the date only matters for style 2); "" for a
// style that names none.
QString CreateCouponCode(int style, const QDate& today);
// How many different codes a style makes (style 2 on one day); 0 for a style that makes none.
qint64 CouponCodeCount(int style);
// A code of the setting's style that is none of `given` (the codes a mailing has given
// already), drawn again while the style has codes left besides them; once it has none,
// a code may repeat. A code tells who used it only while it is unique in its mailing.
QString CreateCouponCode(const QSet<QString>& given);

// Records that the recipient got the code in the mailing (archive Identifier): one
// row of Extras with a new IDTag and today's date-time. Returns whether it was stored.
bool StoreCouponCode(const QString& mailingIdentifier, const QString& recipient, const QString& couponCode);
