#pragma once
// The early-input guard's own clock (widgets/EarlyInput) in tests, whose clicks and keys
// come the moment a window has appeared, where a hand would take its time: Unhurried
// makes every reading a minute later than the one before, so that a window judges its
// input by the input's stamps alone (Qt Test's clicks leave the double-click interval
// between two of them); Manual stands where the test puts it. Either gives the system's
// clock back when it goes.
#include "widgets/EarlyInput.h"

namespace EarlyInputClock {
class Unhurried {
public:
    Unhurried() { EarlyInput::SetLocalClock([now = qint64(0)]() mutable { return now += 60000; }); }
    ~Unhurried() { EarlyInput::SetLocalClock({}); }
    Unhurried(const Unhurried&) = delete;
    Unhurried& operator=(const Unhurried&) = delete;
};

class Manual {
public:
    Manual() { EarlyInput::SetLocalClock([this] { return now; }); }
    ~Manual() { EarlyInput::SetLocalClock({}); }
    Manual(const Manual&) = delete;
    Manual& operator=(const Manual&) = delete;
    qint64 now = 0;  // milliseconds
};
}  // namespace EarlyInputClock
