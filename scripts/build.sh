#!/usr/bin/env bash
# Configures and builds in build/ (or $BUILD_DIR); the arguments go to CMake,
# e.g. -DBUILD_TESTING=OFF for the game alone.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
