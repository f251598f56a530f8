#pragma once
// The one clock of the self-service code: the local date and time, or a moment that
// tests set. Every "now" of the analysis, the progress text and the clean-up comes
// from here.
#include <QDateTime>

namespace SelfServiceClock {
QDateTime Now();
// Microseconds on the scale of MicrosecondClock(), moved with a set moment.
double Microseconds();
// Fixes the clock at when (an invalid date-time lets it run again).
void Set(const QDateTime& when);
// Fixes the microsecond reading (a negative value lets it run again).
void SetMicroseconds(double microseconds);
}  // namespace SelfServiceClock
