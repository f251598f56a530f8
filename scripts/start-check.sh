#!/usr/bin/env bash
# Starts Ondrelo the way the README tells a new user to (./run.sh), offscreen, on an
# empty base folder and without the web engine's flags, waits until its first start has
# finished, asks it to quit as the system would (SIGTERM) and fails unless it said
# goodbye and ended with status 0.
set -uo pipefail
cd "$(dirname "$0")/.."

home=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$home" "$out"' EXIT
log="$home/System/AppLog.dat"
ready="My first time here... the software has been initialized successfully."

export ONDRELO_HOME="$home"
export QT_QPA_PLATFORM=offscreen
# The web engine's flags as a user has them: none (as root the program itself starts its
# HTML views without the sandbox Chromium cannot run there).
unset QTWEBENGINE_CHROMIUM_FLAGS
export ONDRELO_NETWORK_CHECK="${ONDRELO_NETWORK_CHECK:-0}"

./run.sh >"$out" 2>&1 &
pid=$!

fail() {
  echo "start check: $1"
  echo "--- run.sh said:"; tail -n 40 "$out"
  if [ -f "$log" ]; then echo "--- the log:"; tail -n 40 "$log"; fi
  kill -KILL "$pid" 2>/dev/null
  exit 1
}

# run.sh builds before it starts the program; an up-to-date build takes seconds.
for _ in $(seq 1 600); do
  grep -qF "$ready" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "run.sh ended before the program had started"
  sleep 0.5
done
grep -qF "$ready" "$log" 2>/dev/null || fail "the first start did not finish within 5 minutes"

# The window answers only once the start-up is over; give it a moment before the quit.
sleep 1
kill -TERM "$pid"
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end within 60 s of SIGTERM"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
last=$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)
case "$last" in
  *"| Goodbye.") ;;
  *) fail "the log does not end with \"Goodbye.\" (last line: $last)" ;;
esac
echo "start check: ./run.sh started Ondrelo, it initialised its base folder and quit cleanly"
