#!/usr/bin/env bash
# Builds the tests of the windows (element windows, HTML editor windows, widgets,
# dialogs, content windows) with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build-asan and runs them: a window read after it was freed, or one
# that is never freed, fails here although the ordinary build passes. The whole program
# is built under the sanitizers (the tests link all of it); the other tests are not.
# Usage: scripts/sanitizer-check.sh [ctest regex]   (default: the window folders)
set -uo pipefail
cd "$(dirname "$0")/.."

regex="${1:-^(elementwindows|htmleditorwindows|widgets|dialogs|contentwindows)_}"
jobs="${ONDRELO_SANITIZER_JOBS:-$(nproc)}"

# The flags differ from the ordinary build's in every file: a shared cache gains nothing.
export CCACHE_DISABLE=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRELO_SANITIZE=address >/dev/null || exit 1
targets=$(cd build-asan && ctest -N -R "$regex" | sed -nE 's/^ *Test +#[0-9]+: ([a-z0-9_]+_test).*/\1/p' | sort -u)
if [ -z "$targets" ]; then
  echo "sanitizer check: no test matches $regex"
  exit 1
fi
# shellcheck disable=SC2086
cmake --build build-asan -j "$jobs" --target $targets || exit 1

# The instrumented code runs several times slower: the tests' own waits stretch with it.
export ONDRELO_TEST_TIME_FACTOR="${ONDRELO_TEST_TIME_FACTOR:-4}"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
# The checked build runs several times slower than the program: its statements' times say
# nothing of the window's, which the watch judges in the ordinary build's suite.
export ONDRELO_WINDOW_WATCH="${ONDRELO_WINDOW_WATCH:-off}"
cd build-asan
ctest --output-on-failure -j "$jobs" --timeout 1200 -R "$regex"
status=$?
echo "sanitizer check: ${SECONDS} s (load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores)"
exit "$status"
