// Arms the window's thread watch in every program this file is built into (each window test
// and each benchmark) before main runs, on the thread that becomes the window's, so that
// every connection the program opens is watched.
#include "support/WindowThreadWatch.h"

namespace {
[[maybe_unused]] const bool kWatchArmed = WindowThreadWatch::Arm();
}  // namespace
