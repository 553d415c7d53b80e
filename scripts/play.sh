#!/usr/bin/env bash
# Sets up this machine, builds the game and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exec "${BUILD_DIR:-$top/build}/src/talpinerco"
