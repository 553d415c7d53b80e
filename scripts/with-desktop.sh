#!/usr/bin/env bash
# Runs a command inside a private desktop: an Xvfb display with the openbox
# window manager, a PulseAudio server whose only sink is a null sink (its
# monitor can be recorded), and a D-Bus session.  Everything is stopped
# afterwards, and the command's exit status is returned.
set -euo pipefail

work=$(mktemp -d /tmp/talpi-desktop.XXXXXX)
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  XDG_RUNTIME_DIR=$work/runtime pulseaudio -k 2>/dev/null || true
  # A server may still be writing its last files while it stops: the folder
  # goes once it is quiet, and a clean-up never changes the command's status.
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$work" 2>/dev/null && break
    sleep 0.2
  done
  exit "$status"
}
trap cleanup EXIT

# The server picks a free display itself and says which: another desktop on
# this machine, even one in a chroot that shares only the network's abstract
# sockets, never gets the same number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "with-desktop.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m700 "$XDG_RUNTIME_DIR"
export HOME=$work/home
mkdir -p "$HOME"
pulseaudio -D -n --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
  --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix >/dev/null 2>&1 || true
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.3

unset QT_QPA_PLATFORM
# The tests read the boxes' buttons in English whatever the caller's
# language; a test of another language sets LANG itself.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
status=0
"$@" || status=$?
exit $status
