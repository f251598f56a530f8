#!/usr/bin/env bash
# Installs what is missing, builds Ondrelo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Ondrelo ondrhelper1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found. Run Ondrelo under a virtual display, for example:"
  echo "  xvfb-run -a ./build/Ondrelo"
  exit 1
fi
exec ./build/Ondrelo "$@"
