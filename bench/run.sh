#!/usr/bin/env bash
# The performance benchmark of TaLPiNeRCo, side by side with a bare Qt
# Widgets window built in the same run: sets the machine up, builds with
# -DTALPI_BUILD_BENCHMARKS=ON in its own folder (build-bench/, or
# $BENCH_BUILD_DIR), runs the in-process micro-benchmarks offscreen and the
# rest in a private desktop (scripts/with-desktop.sh), and prints every
# figure, then a table of each against its target.  A few minutes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$top/build-bench}

"$top/scripts/setup.sh" game tests
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALPI_BUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

results=$(mktemp /tmp/talpi-bench-results.XXXXXX)
trap 'rm -f "$results"' EXIT

echo
echo "TaLPiNeRCo benchmark, $(git -C "$top" describe --always --dirty 2>/dev/null || echo '?'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), Qt $(qtpaths6 --qt-version 2>/dev/null || echo '6'), load average $(cut -d' ' -f1-3 /proc/loadavg)"

printf '\n== In process, offscreen (Google Benchmark): a find and a tick, each with its repaint; sound and boxes are silent stand-ins\n'
QT_QPA_PLATFORM=offscreen "$build/bench/talpi_micro_bench" --benchmark_color=false 2>&1 |
  tee >(grep '^RESULT ' >>"$results") | grep -v -E '^RESULT |^This plugin does not support' | sed 's/^/   /'

# The desktop's own clean-up may complain; the figures are in by then.
"$top/scripts/with-desktop.sh" bash "$top/bench/desktop.sh" "$build" "$results" ||
  echo "(the private desktop ended with status $?)"
printf '\nload average at the end: %s (other work on the machine slows every figure)\n' "$(cut -d' ' -f1-3 /proc/loadavg)"

# The table: each figure, its definition, its target and whether it is met.
awk -F= '
  /^RESULT / { sub(/^RESULT /, "", $1); r[$1] = $2 }
  function has(k) { return (k in r) && r[k] != "" && r[k] + 0 >= 0 }
  function v(k) { return r[k] + 0 }
  function verdict(ok) { return ok ? "met" : "MISSED" }
  function row(name, measured, target, ok) { printf "  %-44s %-40s %-22s %s\n", name, measured, target, ok }
  END {
    print ""
    print "== Summary (each figure is defined in its section above; in-process costs are judged on their median)"
    row("figure", "measured", "target", "")
    if (has("xdrive.startup_game_ms") && has("xdrive.startup_bare_ms")) {
      ratio = v("xdrive.startup_game_ms") / v("xdrive.startup_bare_ms")
      row("start-up: fork to splash painted on X", sprintf("%.1f ms = %.2f x bare (%.1f ms)", v("xdrive.startup_game_ms"), ratio, v("xdrive.startup_bare_ms")), "<= 1.25 x bare", verdict(ratio <= 1.25))
      if (has("text.startup_game_ms"))
        row("  (bare window with one line of text)", sprintf("%.1f ms = %.2f x bare (%.1f ms)", v("text.startup_game_ms"), v("text.startup_game_ms") / v("text.startup_bare_ms"), v("text.startup_bare_ms")), "", "")
    } else row("start-up", "not measured", "<= 1.25 x bare", "MISSED")
    if (has("probe.splash_to_main_median_ms"))
      row("splash click to main window + level 1 on X", sprintf("%.1f ms median, %.1f max (5 starts)", v("probe.splash_to_main_median_ms"), v("probe.splash_to_main_max_ms")), "<= 100 ms", verdict(v("probe.splash_to_main_max_ms") <= 100))
    else row("splash click to main window", "not measured", "<= 100 ms", "MISSED")
    if (has("xdrive.splash_to_main_ms"))
      row("  (the same from outside, real click)", sprintf("%.1f ms", v("xdrive.splash_to_main_ms")), "<= 100 ms", verdict(v("xdrive.splash_to_main_ms") <= 100))
    if (has("micro.BM_Find.median_us"))
      row("find: handler + marker repaint, in process", sprintf("%.3f ms median, %.3f p99", v("micro.BM_Find.median_us") / 1000, v("micro.BM_Find.p99_us") / 1000), "<= 1 ms", verdict(v("micro.BM_Find.median_us") <= 1000))
    else row("find in process", "not measured", "<= 1 ms", "MISSED")
    if (has("xdrive.find_max_ms"))
      row("find: real click to marker painted on X", sprintf("%.1f ms median, %.1f max (25 finds)", v("xdrive.find_median_ms"), v("xdrive.find_max_ms")), "<= 16 ms", verdict(v("xdrive.find_max_ms") <= 16))
    else row("find on X", "not measured", "<= 16 ms", "MISSED")
    if (has("probe.find_on_server_max_ms"))
      row("  (in process, real sound: to marker on X)", sprintf("%.2f ms median, %.2f max; %.2f ms CPU", v("probe.find_on_server_median_ms"), v("probe.find_on_server_max_ms"), v("probe.find_cpu_median_ms")), "", "")
    if (has("micro.BM_Tick.median_us"))
      row("tick: handler + bar repaint, in process", sprintf("%.3f ms median, %.3f p99", v("micro.BM_Tick.median_us") / 1000, v("micro.BM_Tick.p99_us") / 1000), "<= 0.2 ms", verdict(v("micro.BM_Tick.median_us") <= 200))
    else row("tick in process", "not measured", "<= 0.2 ms", "MISSED")
    if (has("probe.tick_wall_median_ms"))
      row("  (in the game on X, ticks 300 ms apart)", sprintf("%.2f ms median, %.2f ms CPU", v("probe.tick_wall_median_ms"), v("probe.tick_cpu_median_ms")), "", "")
    if (has("xdrive.idle_cpu_percent"))
      row("level 1 untouched, 10 s", sprintf("%.2f %% of one core", v("xdrive.idle_cpu_percent")), "<= 1 %", verdict(v("xdrive.idle_cpu_percent") <= 1))
    else row("level untouched", "not measured", "<= 1 %", "MISSED")
    if (has("time.game_maxrss_kib") && has("time.bare_maxrss_kib")) {
      over = (v("time.game_maxrss_kib") - v("time.bare_maxrss_kib")) / 1024
      row("peak memory, whole game (/usr/bin/time)", sprintf("%.1f MiB = bare %.1f + %.1f MiB", v("time.game_maxrss_kib") / 1024, v("time.bare_maxrss_kib") / 1024, over), "<= bare + 20 MiB", verdict(over <= 20))
    } else row("peak memory", "not measured", "<= bare + 20 MiB", "MISSED")
    if (has("probe.cue_max_ms")) {
      silent = v("probe.cue_untimed") + v("probe.repeated_cues_silent")
      row("cue: PlayWave to sound on the server", sprintf("%.1f ms median, %.1f max, first %.1f", v("probe.cue_median_ms"), v("probe.cue_max_ms"), v("probe.cue_first_ms")), "<= 40 ms", verdict(v("probe.cue_max_ms") <= 40 && v("probe.cue_first_ms") <= 40 && silent == 0))
      row("  (cues silent or untimed)", sprintf("%d in play, %d of 8 repeated", v("probe.cue_untimed"), v("probe.repeated_cues_silent")), "none", verdict(silent == 0))
      if (has("probe.mixed_cues_max_ms"))
        row("  (player alone, three files in turn)", sprintf("%.1f ms median, %.1f max, first %.1f", v("probe.mixed_cues_median_ms"), v("probe.mixed_cues_max_ms"), v("probe.mixed_cues_first_ms")), "", "")
    } else row("cue", "not measured", "<= 40 ms", "MISSED")
    if (has("xdrive.clock_ms"))
      row("clock: load to time-out box, level 1", sprintf("%.0f ms, %+.2f %% of %.0f", v("xdrive.clock_ms"), v("xdrive.clock_error_percent"), v("xdrive.clock_expected_ms")), "within 1 %", verdict(v("xdrive.clock_error_percent") <= 1 && v("xdrive.clock_error_percent") >= -1))
    else row("clock", "not measured", "within 1 %", "MISSED")
  }' "$results"
