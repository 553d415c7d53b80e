#!/usr/bin/env bash
# Sets up this machine for the game alone, builds the game (without its
# tests) and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" game
"$top/scripts/build.sh" -DBUILD_TESTING=OFF
exec "${BUILD_DIR:-$top/build}/src/talpinerco"
