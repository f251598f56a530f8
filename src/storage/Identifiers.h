#pragma once
#include <QString>

// Text identifiers: eight random digits (digitsOnly), the 14-digit date and time
// followed by them (compact), or "yyyy-MM-dd hh:mm:ss ... dddddddd" (readable);
// withMicroseconds appends the microsecond counter as digits.
QString CreateUniqueIdentifier(bool compact, bool digitsOnly, bool withMicroseconds);
