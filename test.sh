#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test offscreen.
set -uo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh || exit 1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build build || exit 1
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee ctest.log
status=${PIPESTATUS[0]}
passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed' ctest.log || true)
failed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(\*\*\*|Failed|Not Run|Timeout)' ctest.log || true)
echo "${passed} passed, ${failed} failed"
exit "$status"
