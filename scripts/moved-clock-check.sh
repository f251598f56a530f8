#!/usr/bin/env bash
# Runs the built test suite with the clock moved to other moments (libfaketime, which
# `scripts/install-deps.sh --tests` installs), so that a test or a part of the program whose
# result follows today's date shows before that date comes. The clock starts at each
# moment and runs on from there. The monotonic clock moves with it (left alone, libfaketime
# turns Python's sleeps, which the test servers use, into errors); the offset is the same in
# every process of a run, so timers and budgets keep their lengths. File times are read as
# they stand (NO_FAKE_STAT): the tests set them with utimensat, which libfaketime leaves
# alone, and shifted on reading they said 2028 for a backup made in 2024.
#
# A moment is a local date and time, read in the zone of the run: the environment's, or the
# one it names first ("TZ=Europe/Berlin 2026-10-25 02:30:00"), which the run then has. In
# the repeated hour of an autumn switch such a text names two moments: date(1) takes the
# later one, an offset after it names the other ("... 02:30:00 +0200"). The clock is handed
# over as the moment's seconds since the epoch, so no process reads it otherwise.
#
#   scripts/moved-clock-check.sh                          # the default moments
#   scripts/moved-clock-check.sh '2031-06-15 12:00:00'    # one moment
#   scripts/moved-clock-check.sh -R records '2028-02-29 23:55:00'   # a part of the suite
#   scripts/moved-clock-check.sh 'TZ=Europe/Berlin 2026-10-25 02:30:00'
#
# The default moments: a later year, a 31 December a few minutes before midnight, a
# 29 February (morning and shortly before midnight), midnight within the suite's first
# seconds, and the repeated hour of an autumn switch.
#
# Each moment's CTest log stays in build/moved-clock/. Exit code 1 when a run failed.
set -uo pipefail
cd "$(dirname "$0")/.."

ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -R|-E|-j) ctest_args+=("$1" "$2"); shift 2 ;;
    -R?*|-E?*|-j?*) ctest_args+=("${1:0:2}" "${1:2}"); shift ;;
    *) break ;;
  esac
done
moments=("$@")
if [ ${#moments[@]} -eq 0 ]; then
  moments=("2031-06-15 12:00:00" "2027-12-31 23:52:00" "2028-02-29 12:00:00" "2028-02-29 23:52:00"
           "2030-06-30 23:59:58" "TZ=Europe/Berlin 2026-10-25 02:30:00")
fi

library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
if [ -z "$library" ]; then
  echo "libfaketime is missing (scripts/install-deps.sh --tests installs it)" >&2
  exit 2
fi
if [ ! -d build ]; then
  echo "build/ is missing: build first (./test.sh or cmake --build build)" >&2
  exit 2
fi

# The budgets of the tests are stretched on a busy machine, as ./test.sh does.
if [ -z "${ONDRELO_TEST_TIME_FACTOR:-}" ]; then
  ONDRELO_TEST_TIME_FACTOR=$(awk -v cores="$(nproc)" '{ print 1 + int($1 / cores) }' /proc/loadavg)
fi
export ONDRELO_TEST_TIME_FACTOR
# The tests' CTest time-outs follow the factor at the configure run.
cmake -S . -B build >/dev/null || exit 2
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
mkdir -p build/moved-clock
status=0
for moment in "${moments[@]}"; do
  zone=()
  when="$moment"
  if [[ "$moment" =~ ^TZ=([^ ]+)\ (.*)$ ]]; then
    zone=(TZ="${BASH_REMATCH[1]}")
    when="${BASH_REMATCH[2]}"
  fi
  if ! seconds=$(env "${zone[@]}" date -d "$when" +%s); then
    echo "== ${moment}: no such moment" >&2
    status=1
    continue
  fi
  log="build/moved-clock/$(echo "$moment" | tr -c 'A-Za-z0-9+\n' '-').log"
  echo "== clock at ${moment} ($(env "${zone[@]}" date -d "@${seconds}" '+%F %T %Z'), test time factor ${ONDRELO_TEST_TIME_FACTOR})"
  # '@' starts the clock at the moment and lets it run; every child process (the test
  # servers too) inherits it.
  (cd build && env "${zone[@]}" LD_PRELOAD="$library" FAKETIME="@${seconds}" FAKETIME_FMT=%s FAKETIME_DONT_RESET=1 \
    NO_FAKE_STAT=1 ctest --output-on-failure -j "$(nproc)" --timeout 900 "${ctest_args[@]}") >"$log" 2>&1
  result=$?
  grep -E "tests passed|tests failed|\*\*\*|Failed|Timeout" "$log" | grep -vE "^ *[0-9]+/[0-9]+ Test .* Passed" | tail -n 40
  if [ "$result" -ne 0 ]; then status=1; fi
done
exit "$status"
