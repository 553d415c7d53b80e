#!/usr/bin/env bash
# Sets up this machine, builds the game and runs every test: first those on
# Qt's offscreen platform, then those that need a real desktop (an X server
# with a window manager and a sound server), which run in a private session.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest -L offscreen -j "$(nproc)" --output-on-failure --timeout 300
if ctest -N -L desktop | grep -q 'Test *#'; then
  "$top/scripts/with-desktop.sh" ctest -L desktop --output-on-failure --timeout 600
fi
