#!/usr/bin/env bash
# Sets up this machine, builds the game and runs every test: first those on
# Qt's offscreen platform, then those that need a real desktop (an X server
# with a window manager and a sound server), which run in a private session.
# Last, in a build of its own (build-asan) with AddressSanitizer and
# UndefinedBehaviorSanitizer: the offscreen tests again, the random play at
# full length (TALPI_RANDOM_SEQUENCES, 10,000 by default) and the whole game
# in a real window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Whether the build in the current folder has tests with this label.  grep
# reads the whole list: stopping at the first match would break ctest's pipe
# and, with pipefail, make the answer no.
has_tests() {
  [ "$(ctest -N -L "$1" | grep -c 'Test *#')" -gt 0 ]
}
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh" game tests
"$top/scripts/build.sh" -DBUILD_TESTING=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest -L offscreen -j "$(nproc)" --output-on-failure --timeout 300
if has_tests desktop; then
  "$top/scripts/with-desktop.sh" ctest -L desktop --output-on-failure --timeout 600
fi

# AddressSanitizer and UndefinedBehaviorSanitizer: every offscreen test again,
# with the random play at full length, and the real-window sanitizer tests.
asan=${ASAN_BUILD_DIR:-$top/build-asan}
cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALPI_SANITIZE=ON \
  -DTALPI_RANDOM_SEQUENCES="${TALPI_RANDOM_SEQUENCES:-10000}" -DTALPI_RANDOM_SHARDS=$(($(nproc) * 2)) >/dev/null
cmake --build "$asan" -j "$(nproc)"
cd "$asan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest -L offscreen -j "$(nproc)" --output-on-failure --timeout 600
if has_tests sanitized; then
  "$top/scripts/with-desktop.sh" ctest -L sanitized --output-on-failure --timeout 600
fi
