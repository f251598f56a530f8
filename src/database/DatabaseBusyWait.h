#pragma once
// How long a statement waits for a file that another connection or process holds before
// it fails as "database is locked": 5 s, long enough for another program's write to end.
// A connection takes the wait set when it opens. Tests that hold a file on purpose
// shorten it, so that the refusal they wait for comes at once.
#include <chrono>

namespace DatabaseBusyWait {
void Set(std::chrono::milliseconds wait);
std::chrono::milliseconds Get();
inline constexpr std::chrono::milliseconds kDefault{5000};
}  // namespace DatabaseBusyWait
