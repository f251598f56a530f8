/*
 * Answers with the real clocks unless a moment is held in one of two function-local statics, which
 * are set and released independently.
 */
#include "selfservice/SelfServiceClock.h"

#include "platform/DateTimes.h"

namespace SelfServiceClock {
namespace {
QDateTime& Fixed() {
    static QDateTime fixed;
    return fixed;
}
double& FixedMicroseconds() {
    static double fixed = -1;
    return fixed;
}
}  // namespace

QDateTime Now() { return Fixed().isValid() ? Fixed() : QDateTime::currentDateTime(); }
// Zero is a valid fixed reading.
double Microseconds() { return FixedMicroseconds() >= 0 ? FixedMicroseconds() : MicrosecondClock(); }
void Set(const QDateTime& when) { Fixed() = when; }
void SetMicroseconds(double microseconds) { FixedMicroseconds() = microseconds; }
}  // namespace SelfServiceClock
