#!/usr/bin/python3
"""The built game, copied into a folder of its own, played in a real window.

Runs inside scripts/with-desktop.sh (an X server with openbox, a PulseAudio
server whose only sink is "nullsink", a D-Bus session).  The game is seen
from outside only: its labels through the accessibility bus, its sound on
the null sink's monitor, its files through strace.  Input is the player's:
xdotool clicks at screen positions and keys.

    real_game.py SCENARIO GAME_EXECUTABLE

Scenarios:
  odd-path         a folder with blanks and non-ASCII letters: every cue heard (two levels)
  no-sounds        no X folder: the whole game silent, every find counted
  bad-waves        a wave unreadable, one not a wave, one empty: silent, no stall (two levels)
  nothing-written  a whole game under strace: no file opened for writing but the toolkit's
  sanitized        (an AddressSanitizer build) a whole game and a game of one level:
                   no error, and the leaks do not grow with play
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from desktoplib import desktop as d, levels as L  # noqa: E402

SOUND, SILENCE = 0.05, 0.002  # peak amplitudes on the monitor


def play(game, monitor, levels, heard=None):
    """Plays `levels` levels from the splash; after the fifth the end screen
    closes the game.  `heard` is None (sound not checked per cue) or a dict
    cue -> True/False for "find", "miss" and "clap"."""
    a11y = game.a11y
    play_label = a11y.wait_showing("label", L.PLAY_LABEL, timeout=15)
    d.trace("splash: click the play label")
    d.click(*play_label.centre)
    for number in range(1, levels + 1):
        lv = L.level(number)
        a11y.wait_showing("label", lv.caption, timeout=8)
        count = a11y.wait_showing("label", L.missing_text(5), timeout=8)
        # The level screen's origin, from where its count label stands.
        origin = (count.extents[0] - L.px(lv.count_label[0]), count.extents[1] - L.px(lv.count_label[1]))
        right = (origin[0] + L.px(lv.pic_right[0]), origin[1] + L.px(lv.pic_right[1]))
        d.trace(f"level {number} at {origin}")
        if number == 1:
            # A miss on the right photo: its cue, and the level goes on.
            mark = monitor.position()
            d.click(right[0] + 2, right[1] + 2)
            check_cue(monitor, mark, heard, "miss")
        for i in range(5):
            mark = monitor.position()
            hx, hy = lv.hot_spot_centre_px(i)
            d.click(right[0] + hx, right[1] + hy)
            a11y.wait_showing("label", L.missing_text(4 - i), timeout=5)
            check_cue(monitor, mark, heard, "find")
        d.wait_for(f"the box {lv.completion_text!r}", lambda: lv.completion_text in box_texts(game), 8)
        # The applause starts as the box opens and lasts past the find's cue.
        time.sleep(0.25)
        check_cue(monitor, monitor.position(), heard, "clap")
        unexpected = box_texts(game) - {lv.completion_text}
        if unexpected:
            raise AssertionError(f"a message besides the completion box: {unexpected}")
        d.trace(f"level {number} complete: OK")
        ok = a11y.wait_showing("push button", "OK", timeout=8)
        d.click(*ok.centre)
    if levels == 5:
        headline = a11y.wait_showing("label", L.END_HEADLINE, timeout=8)
        d.trace("end screen: click the photo")
        d.click(headline.extents[0] + 300, headline.extents[1] + 450)


def box_texts(game):
    """The texts of the message boxes on the screen."""
    return {n.name for n in game.a11y.nodes()
            if n.showing and n.role == "label" and n.window in ("alert", "dialog")}


def check_cue(monitor, mark, heard, cue, settle=0.5):
    if heard is None:
        return
    time.sleep(settle)
    peak = monitor.peak(mark)
    d.trace(f"  {cue}: peak {peak:.4f}")
    if heard[cue] and peak < SOUND:
        raise AssertionError(f"the {cue} cue was not heard (peak {peak:.4f})")
    if not heard[cue] and peak > SILENCE:
        raise AssertionError(f"sound where the {cue} cue should be silent (peak {peak:.4f})")


def install(executable, folder, sounds=True):
    """The game and its X folder, copied into `folder`."""
    os.makedirs(folder)
    target = os.path.join(folder, os.path.basename(executable))
    shutil.copy2(executable, target)
    if sounds:
        shutil.copytree(os.path.join(os.path.dirname(executable), "X"), os.path.join(folder, "X"))
    return target


def finish(game, what, timeout=10):
    status = game.wait_exit(timeout, after=what)
    d.trace(f"the game ended with status {status}")
    return status


# ---------------------------------------------------------------------------
# Scenarios

def odd_path(executable, work):
    folder = os.path.join(work, "Cartella con spazi", "Però è già così — ñandú ß")
    game_path = install(executable, folder)
    monitor = d.Recorder(work)
    game = d.Game([game_path], work)
    try:
        play(game, monitor, 2, heard={"find": True, "miss": True, "clap": True})
        d.key("F12")
        finish(game, "F12")
    finally:
        game.stop()
        monitor.stop()


def no_sounds(executable, work):
    game_path = install(executable, os.path.join(work, "game"), sounds=False)
    monitor = d.Recorder(work)
    start = monitor.position()
    game = d.Game([game_path], work)
    try:
        play(game, monitor, 5)
        if finish(game, "the end screen's click") != 0:
            raise AssertionError("the game did not end cleanly")
        peak = monitor.peak(start)
        d.trace(f"peak over the whole game: {peak:.4f}")
        if peak > SILENCE:
            raise AssertionError(f"sound without an X folder (peak {peak:.4f})")
    finally:
        game.stop()
        monitor.stop()


def bad_waves(executable, work):
    folder = os.path.join(work, "game")
    game_path = install(executable, folder)
    x = os.path.join(folder, "X")
    os.chmod(os.path.join(x, "true.wav"), 0)           # unreadable
    with open(os.path.join(x, "false.wav"), "w") as f:  # not a wave
        f.write("RIFF? no: a plain text file where a wave should be\n" * 50)
    open(os.path.join(x, "clap.wav"), "w").close()      # empty
    command = [game_path]
    if os.geteuid() == 0:
        # Root reads any file: the game runs without that power here.
        command = ["setpriv", "--inh-caps=-dac_override,-dac_read_search",
                   "--bounding-set=-dac_override,-dac_read_search", "--", game_path]
        with open(os.path.join(x, "true.wav"), "rb"):
            pass  # (this script itself still can)
        probe = subprocess.run(command[:-1] + ["cat", os.path.join(x, "true.wav")], capture_output=True)
        if probe.returncode == 0:
            raise AssertionError("the unreadable wave can be read by the game's process: the test proves nothing")
    monitor = d.Recorder(work)
    game = d.Game(command, work)
    try:
        play(game, monitor, 2, heard={"find": False, "miss": False, "clap": False})
        d.key("F12")
        finish(game, "F12")
        d.trace("what the game printed (no window showed it):\n" + game.output())
    finally:
        game.stop()
        monitor.stop()


# What the toolkit itself writes, with the reason; anything else is the game's.
TOOLKIT_WRITES = [
    (r"/dev/(null|tty)$", "standard devices"),
    (r"/dev/shm/", "PulseAudio's shared-memory transport (libpulse)"),
    (r"/dev/dri/", "Mesa probing the render nodes (libGL, none on Xvfb)"),
    (r"/proc/self/", "libpulse and glib adjusting the process"),
    (r"(^|/)\.cache/fontconfig/", "fontconfig's cache of the font folders"),
    (r"(^|/)\.config/pulse/cookie$", "PulseAudio's client cookie (libpulse)"),
    (r"(^|/)\.pulse-cookie$", "PulseAudio's client cookie, old place (libpulse)"),
    (r"(^|/)\.cache/mesa_shader_cache", "Mesa's shader cache"),
    (r"(^|/)\.cache/qtshadercache", "Qt's shader cache"),
    (r"(^|/)\.local/share/", "Qt and glib data folders"),
    (r"^/tmp/runtime-", "Qt's fallback run-time folder"),
    (r"(^|/)home/\.(config|cache|local)(/pulse)?$", "the folders that hold those"),
]


def nothing_written(executable, work):
    game_path = install(executable, os.path.join(work, "game"))
    trace = os.path.join(work, "strace.log")
    monitor = d.Recorder(work)
    # A home of its own, empty, as on a first start: whatever the toolkit
    # keeps there it writes now.
    home = os.path.join(work, "home")
    os.makedirs(home)
    calls = "open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat"
    game = d.Game(["strace", "-f", "--seccomp-bpf", "-qq", "-e", f"trace={calls}", "-e", "signal=none", "-o", trace, game_path],
                  work, env={"HOME": home})
    try:
        play(game, monitor, 5)
        finish(game, "the end screen's click", timeout=20)
    finally:
        game.stop()
        monitor.stop()
    written = set()
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.search(r'\b([a-z0-9]+)\((?:AT_FDCWD, |\d+, )?"([^"]*)",? ?([A-Z_|]*)', line)
            if not m or "= -1" in line:
                continue
            call, path, flags = m.groups()
            if call not in ("open", "openat") or re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND", flags):
                written.add((path, call if call not in ("open", "openat") else flags))
    game_files, toolkit = [], {}
    for path, flags in sorted(written):
        reason = next((why for pattern, why in TOOLKIT_WRITES if re.search(pattern, path)), None)
        if reason:
            toolkit.setdefault(reason, []).append(path)
        else:
            game_files.append(f"{path} ({flags})")
    for reason, paths in toolkit.items():
        d.trace(f"the toolkit writes: {reason}: {', '.join(sorted(set(paths)))}")
    if game_files:
        raise AssertionError("the game opened files for writing:\n  " + "\n  ".join(game_files))
    d.trace("the game itself opened no file for writing")


def leak_total(report):
    m = re.search(r"SUMMARY: AddressSanitizer: (\d+) byte\(s\) leaked in (\d+) allocation", report)
    return (int(m.group(1)), int(m.group(2))) if m else (0, 0)


def sanitized(executable, work):
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    env = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0:exitcode=23",
           "LSAN_OPTIONS": f"suppressions={suppressions}:print_suppressions=0",
           "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"}
    game_path = install(executable, os.path.join(work, "game"))
    monitor = d.Recorder(work)
    totals = {}
    try:
        for levels in (1, 5):
            run = os.path.join(work, f"run{levels}")
            os.makedirs(run)
            game = d.Game([game_path], run, cwd=work, env=env)
            try:
                play(game, monitor, levels)
                if levels == 1:
                    # The main window's close: the program ends as its last window goes.
                    game.a11y.wait_showing("label", L.level(2).caption, timeout=8)
                    d.key("alt+F4")
                status = finish(game, "the last window's close", timeout=30)
            finally:
                game.stop()
            report = game.output()
            if "ERROR: AddressSanitizer" in report or "runtime error:" in report:
                raise AssertionError("the sanitizers found an error:\n" + report[-6000:])
            totals[levels] = leak_total(report)
            d.trace(f"{levels} level(s): exit {status}, leaks {totals[levels][0]} bytes in {totals[levels][1]} allocations")
            if status not in (0, 23):
                raise AssertionError(f"the game ended with status {status}:\n" + report[-3000:])
            if totals[levels][0]:
                d.trace("leak report:\n" + report[-8000:])
    finally:
        monitor.stop()
    if totals[5][0] > totals[1][0]:
        raise AssertionError(f"the leaks grow with play: {totals[1]} after one level, {totals[5]} after five")


SCENARIOS = {"odd-path": odd_path, "no-sounds": no_sounds, "bad-waves": bad_waves,
             "nothing-written": nothing_written, "sanitized": sanitized}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        print(__doc__)
        return 2
    scenario, executable = sys.argv[1], os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="talpi-robust-")
    try:
        SCENARIOS[scenario](executable, work)
    except AssertionError as failure:
        d.trace(f"FAILED: {failure}")
        for folder, _, names in os.walk(work):
            if "game.log" in names:
                path = os.path.join(folder, "game.log")
                d.trace(f"{path}:\n" + open(path, errors="replace").read()[-3000:])
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    d.trace("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
