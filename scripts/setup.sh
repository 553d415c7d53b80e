#!/usr/bin/env bash
# Installs, from Debian's packages, what this machine lacks for the chosen
# purposes:
#   scripts/setup.sh game        building and running the game
#   scripts/setup.sh game tests  the same, and running every test and the
#                                benchmark (a private X desktop with a window
#                                manager, a sound server, the accessibility
#                                bus, GoogleTest, the measuring tools)
# Run as root, or as a user who may use sudo.
set -euo pipefail

# Building the game, and what it needs at run time: the X11 platform plugin,
# the fonts its windows are laid out in, Qt's own translations for the boxes'
# buttons, the desktop's opener for the about window's links; the sound
# client library comes with Qt Multimedia.
game=(
  g++ make cmake ninja-build pkg-config libxcb1-dev
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  fonts-wine qt6-translations-l10n xdg-utils
)
tests=(
  libgtest-dev libgmock-dev
  xvfb xdotool x11-utils x11-apps openbox imagemagick
  pulseaudio pulseaudio-utils sox
  at-spi2-core dbus dbus-x11 python3-pyatspi python3-gi gir1.2-atspi-2.0
  strace
  libbenchmark-dev hyperfine time libxcb-damage0-dev libxcb-xtest0-dev
)

[ $# -gt 0 ] || { echo "usage: scripts/setup.sh game [tests]" >&2; exit 2; }
packages=()
for purpose in "$@"; do
  case $purpose in
    game) packages+=("${game[@]}") ;;
    tests) packages+=("${tests[@]}") ;;
    *) echo "setup.sh: unknown purpose '$purpose' (game, tests)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Root installs; anyone else through sudo, and where that cannot be had, one
# line says what to run as root before anything is half done.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else return 1
  fi
}
if ! as_root apt-get update -q; then
  [ "$(id -u)" -eq 0 ] && exit 1
  echo "setup.sh: installing needs root; run as root: apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
