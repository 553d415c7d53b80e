#!/usr/bin/env bash
# The benchmark's part on a real desktop; bench/run.sh runs it inside the
# private desktop of scripts/with-desktop.sh (Xvfb, openbox, a PulseAudio
# server with a null sink).  Usage: desktop.sh BUILD_DIR RESULTS_FILE
# Every figure goes to the terminal and, as a "RESULT name=value" line, to
# RESULTS_FILE.  A step that fails is reported and the others go on.
set -uo pipefail
build=$1
results=$2
bench=$build/bench
game=$build/src/talpinerco
xdrive=$bench/talpi_xdrive
work=$(mktemp -d /tmp/talpi-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

section() { printf '\n== %s\n' "$*"; }
# Runs a step, shows its output and keeps its RESULT lines.
step() {
  local out=$work/step.out status=0
  "$@" >"$out" 2>&1 || status=$?
  grep -v '^RESULT ' "$out" | sed 's/^/   /'
  grep '^RESULT ' "$out" >>"$results"
  [ $status -eq 0 ] || echo "   (this step failed, status $status: its figures are missing)"
}
result() { echo "RESULT $1=$2" >>"$results"; }

section "Start-up: fork() to the first window mapped and painted on the X server (DAMAGE), 15 starts each, in turn"
step "$xdrive" startup 15 "$bench/talpi_bare_window" "$game"

section "The toolkit's own cost of text: the bare window against the same window with one line of text, 10 starts each"
step "$xdrive" startup 10 "$bench/talpi_bare_window" "$bench/talpi_bare_text" text

section "Start-up step by step, ms after fork() (median of 5 starts each)"
for which in bare game; do
  program=$bench/talpi_startup_phases
  [ $which = bare ] && program=$bench/talpi_startup_phases_bare
  "$xdrive" phases 5 "$program" 2>/dev/null | grep '^PHASES' | awk -v who="$which" '
    { for (i = 2; i < NF; i += 2) { key[i] = $i; v[i, NR] = $(i + 1) } n = NR; last = NF }
    END {
      if (n == 0) { print "   " who ": no start-up measured"; exit }
      line = sprintf("   %-5s", who)
      for (i = 2; i < last; i += 2) {
        m = 0; for (r = 1; r <= n; ++r) a[r] = v[i, r]
        # median by insertion sort
        for (r = 2; r <= n; ++r) { x = a[r]; s = r - 1; while (s > 0 && a[s] > x) { a[s + 1] = a[s]; --s } a[s + 1] = x }
        line = line sprintf("  %s %.1f", key[i], a[int((n + 1) / 2)])
      }
      print line
    }'
done

section "Start-up as a whole process (hyperfine): launch to the first window painted and the program ended"
if command -v hyperfine >/dev/null; then
  hyperfine -N --style basic --warmup 2 --runs 15 --export-csv "$work/hyperfine.csv" \
    -n "bare window" "$xdrive first-paint $bench/talpi_bare_window" \
    -n "game" "$xdrive first-paint $game" 2>&1 | sed 's/^/   /'
  awk -F, 'NR > 1 { gsub(/"/, "", $1); printf "RESULT hyperfine.%s_ms=%.3f\n", ($1 == "game" ? "game" : "bare"), $4 * 1000 }' \
    "$work/hyperfine.csv" >>"$results"
else
  echo "   hyperfine is not installed (scripts/setup.sh installs it)"
fi

section "The splash's click to the main window on the screen with level screen 1 painted (5 cold starts)"
for i in 1 2 3 4 5; do
  "$bench/talpi_probe" splash 2>/dev/null | tee -a "$work/splash.out" | grep '^probe' | sed 's/^/   /'
done
awk -F= '/^RESULT probe.splash_to_main_ms=/ { v[++n] = $2 }
  END { if (n) { for (i = 2; i <= n; ++i) { x = v[i]; j = i - 1; while (j > 0 && v[j] > x) { v[j + 1] = v[j]; --j } v[j + 1] = x }
        printf "RESULT probe.splash_to_main_median_ms=%.3f\nRESULT probe.splash_to_main_max_ms=%.3f\n", v[int((n + 1) / 2)], v[n] } }' \
  "$work/splash.out" >>"$results"

section "Finds, misses, ticks and cues in the game's core on the real X and sound servers"
step "$bench/talpi_probe" play

section "A tick's parts on the real X server"
step "$bench/talpi_probe" tick-parts

section "The game's wave player alone: eight cues of one file in a row, then the three files in turn"
step "$bench/talpi_probe" cues repeated 8 true.wav
step "$bench/talpi_probe" cues mixed 3 true.wav false.wav clap.wav

section "A whole game of the real program, played with the mouse and keys from outside (under /usr/bin/time)"
step "$xdrive" game /usr/bin/time -f %M -o "$work/game.maxrss" "$game"
[ -s "$work/game.maxrss" ] && result time.game_maxrss_kib "$(tail -1 "$work/game.maxrss")"

section "The bare window's peak memory: shown, painted and one second idle (under /usr/bin/time)"
step "$xdrive" idle-peak /usr/bin/time -f %M -o "$work/bare.maxrss" "$bench/talpi_bare_window"
[ -s "$work/bare.maxrss" ] && result time.bare_maxrss_kib "$(tail -1 "$work/bare.maxrss")"
exit 0
