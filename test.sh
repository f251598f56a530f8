#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test offscreen.
set -uo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests || exit 1
# Under CI a warning in the project's own code fails the build.
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRELO_WARNINGS_AS_ERRORS=$werror >/dev/null || exit 1
cmake --build build || exit 1
# The tests' waits give up after budgets meant for an idle machine. On a busy one (other
# builds, several jobs) they are stretched by ONDRELO_TEST_TIME_FACTOR, unless it is set
# already: 1, plus 1 for each full load of every core (the load average of the last
# minute against the number of cores). It is read once the build is done, when the load
# of work that began with this run shows in the average; the configure step reads it
# again for the time-outs of CTest.
if [ -z "${ONDRELO_TEST_TIME_FACTOR:-}" ]; then
  ONDRELO_TEST_TIME_FACTOR=$(awk -v cores="$(nproc)" '{ print 1 + int($1 / cores) }' /proc/loadavg)
fi
export ONDRELO_TEST_TIME_FACTOR
echo "test time factor: ${ONDRELO_TEST_TIME_FACTOR} (load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores)"
cmake -S . -B build >/dev/null || exit 1
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee ctest.log
status=${PIPESTATUS[0]}
passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed' ctest.log || true)
failed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(\*\*\*|Failed|Not Run|Timeout)' ctest.log || true)
echo "${passed} passed, ${failed} failed"
exit "$status"
