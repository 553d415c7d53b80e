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
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

# From src/levels/LevelTable.cpp, in pixels (twips / 15): where lblParticolari
# sits on the level screen, where PicRight sits, and the hot spots inside it
# (their top-left corners; a hot spot is 13 x 13).
LEVELS = {
    1: ((0, 1), (336, 18), [(1920, 720), (360, 2640), (2250, 1950), (3960, 2040), (2570, 3000)]),
    2: ((3, 0), (336, 17), [(120, 6240), (120, 7120), (200, 2880), (3480, 6480), (2520, 900)]),
    3: ((3, 0), (336, 17), [(4680, 5700), (720, 4800), (1440, 4440), (1320, 2820), (2950, 2850)]),
    4: ((3, 0), (336, 17), [(4530, 330), (2160, 5520), (3840, 6100), (1920, 4650), (3960, 4230)]),
    5: ((3, 0), (336, 17), [(4300, 7180), (2320, 6960), (4200, 6200), (2020, 2520), (4180, 4380)]),
}
PLAY_LABEL = "CLiCCaMi Qui CoN iL MouSe PeR GioCaRe..."
END_HEADLINE = "CoMPLiMeNTi Sei DaVVeRo uN CeCCHiNo FoRMiDaBiLe!!"
SOUND, SILENCE = 0.05, 0.002  # peak amplitudes on the monitor


def px(twips):
    return int(twips / 15 + 0.5)


T0 = time.monotonic()


def log(message):
    print(f"[{time.monotonic() - T0:6.2f}] {message}", flush=True)


class Failure(Exception):
    pass


def wait_for(what, probe, timeout, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"no {what} after {timeout} s: the game stalled or went wrong")
        time.sleep(interval)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=10)


def click(x, y):
    xdotool("mousemove", str(x), str(y), "click", "1")


# ---------------------------------------------------------------------------
# The null sink's monitor, recorded for the whole run as raw 16-bit mono.

class Monitor:
    RATE = 8000

    def __init__(self, folder):
        self.path = os.path.join(folder, "monitor.raw")
        self.file = open(self.path, "wb")
        self.proc = subprocess.Popen(["parecord", "-d", "nullsink.monitor", "--latency-msec=20", "--raw",
                                      "--format=s16le", f"--rate={self.RATE}", "--channels=1"],
                                     stdout=self.file, stderr=subprocess.DEVNULL)
        wait_for("recording of the null sink's monitor", lambda: self.position() > 0.1, 10)

    def position(self):
        return os.path.getsize(self.path) / 2 / self.RATE

    def peak(self, start, end=None):
        with open(self.path, "rb") as f:
            data = f.read()
        first = max(0, int(start * self.RATE)) * 2
        last = len(data) if end is None else min(len(data), int(end * self.RATE) * 2)
        samples = memoryview(data[first:last - (last - first) % 2]).cast("h")
        return max((abs(s) for s in samples), default=0) / 32768

    def stop(self):
        self.proc.terminate()
        self.proc.wait(5)
        self.file.close()


# ---------------------------------------------------------------------------
# The game's labels and buttons on the accessibility bus.

class Game:
    def __init__(self, command, cwd, folder, env=None):
        self.stderr_path = os.path.join(folder, "game.stderr")
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **(env or {}))
        environment.pop("QT_QPA_PLATFORM", None)
        self.proc = subprocess.Popen(command, cwd=cwd, env=environment, stdout=subprocess.DEVNULL,
                                     stderr=open(self.stderr_path, "wb"))
        self.pid = self.proc.pid

    def app(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() in self.pids():
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except Exception:
                continue
        return None

    def pids(self):
        # Under strace the game is strace's child.
        pids = {self.pid}
        try:
            with open(f"/proc/{self.pid}/task/{self.pid}/children") as f:
                pids |= {int(p) for p in f.read().split()}
        except OSError:
            pass
        return pids

    def nodes(self):
        app = self.app()
        found = []

        def walk(node, top):
            try:
                role, name = node.getRoleName(), node.name or ""
                if node.getState().contains(pyatspi.STATE_SHOWING):
                    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    found.append((role, name, (e.x, e.y, e.width, e.height), top))
                for i in range(node.childCount):
                    child = node.getChildAtIndex(i)
                    if child is not None:
                        walk(child, top)
            except Exception:
                pass

        if app is not None:
            for i in range(app.childCount):
                top = app.getChildAtIndex(i)
                if top is not None:
                    walk(top, (top.getRoleName(), top.name or ""))
        return found

    def find(self, role, name):
        for node in self.nodes():
            if node[0] == role and node[1] == name:
                return node
        return None

    def wait(self, role, name, timeout=8):
        return wait_for(f"{role} {name!r}", lambda: self.find(role, name), timeout)

    def boxes(self):
        """The texts of the message boxes on the screen."""
        return {name for role, name, _, top in self.nodes() if top[0] in ("alert", "dialog") and role == "label"}

    def exited(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait(5)

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")


def centre(extents):
    x, y, w, h = extents
    return x + w // 2, y + h // 2


def play(game, monitor, levels, heard=None):
    """Plays `levels` levels from the splash; after the fifth the end screen
    closes the game.  `heard` is None (sound not checked per cue) or a dict
    cue -> True/False for "find", "miss" and "clap"."""
    play_label = game.wait("label", PLAY_LABEL, timeout=15)
    log("splash: click the play label")
    click(*centre(play_label[2]))
    for level in range(1, levels + 1):
        game.wait("label", f"LuCeRNoVa - Livello {level}")
        count = game.wait("label", "Particolari mancanti: 5")
        (lx, ly), (rx, ry), spots = LEVELS[level]
        origin = (count[2][0] - lx, count[2][1] - ly)
        log(f"level {level} at {origin}")
        if level == 1:
            # A miss on the right photo: its cue, and the level goes on.
            mark = monitor.position()
            click(origin[0] + rx + 2, origin[1] + ry + 2)
            check_cue(monitor, mark, heard, "miss")
        for i, (sx, sy) in enumerate(spots):
            mark = monitor.position()
            click(origin[0] + rx + px(sx) + 6, origin[1] + ry + px(sy) + 6)
            game.wait("label", f"Particolari mancanti: {4 - i}", timeout=5)
            check_cue(monitor, mark, heard, "find")
        completion = f"LiVeLLo {level} CoMPLeTaTO!!"
        wait_for(f"the box {completion!r}", lambda: completion in game.boxes(), 8)
        # The applause starts as the box opens and lasts past the find's cue.
        time.sleep(0.25)
        check_cue(monitor, monitor.position(), heard, "clap")
        unexpected = game.boxes() - {completion}
        if unexpected:
            raise Failure(f"a message besides the completion box: {unexpected}")
        log(f"level {level} complete: OK")
        ok = game.wait("push button", "OK")
        click(*centre(ok[2]))
    if levels == 5:
        headline = game.wait("label", END_HEADLINE)
        log("end screen: click the photo")
        click(headline[2][0] + 300, headline[2][1] + 450)


def check_cue(monitor, mark, heard, cue, settle=0.5):
    if heard is None:
        return
    time.sleep(settle)
    peak = monitor.peak(mark)
    log(f"  {cue}: peak {peak:.4f}")
    if heard[cue] and peak < SOUND:
        raise Failure(f"the {cue} cue was not heard (peak {peak:.4f})")
    if not heard[cue] and peak > SILENCE:
        raise Failure(f"sound where the {cue} cue should be silent (peak {peak:.4f})")


def install(executable, folder, sounds=True):
    """The game and its X folder, copied into `folder`."""
    os.makedirs(folder)
    target = os.path.join(folder, os.path.basename(executable))
    shutil.copy2(executable, target)
    if sounds:
        shutil.copytree(os.path.join(os.path.dirname(executable), "X"), os.path.join(folder, "X"))
    return target


def start_accessibility_bus():
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, capture_output=True, timeout=10)


def finish(game, what, timeout=10):
    status = game.exited(timeout)
    if status is None:
        raise Failure(f"the game still runs {timeout} s after {what}")
    log(f"the game ended with status {status}")
    return status


# ---------------------------------------------------------------------------
# Scenarios

def odd_path(executable, work):
    folder = os.path.join(work, "Cartella con spazi", "Però è già così — ñandú ß")
    game_path = install(executable, folder)
    monitor = Monitor(work)
    game = Game([game_path], cwd=work, folder=work)
    try:
        play(game, monitor, 2, heard={"find": True, "miss": True, "clap": True})
        xdotool("key", "F12")
        finish(game, "F12")
    finally:
        game.kill()
        monitor.stop()


def no_sounds(executable, work):
    game_path = install(executable, os.path.join(work, "game"), sounds=False)
    monitor = Monitor(work)
    start = monitor.position()
    game = Game([game_path], cwd=work, folder=work)
    try:
        play(game, monitor, 5)
        if finish(game, "the end screen's click") != 0:
            raise Failure("the game did not end cleanly")
        peak = monitor.peak(start)
        log(f"peak over the whole game: {peak:.4f}")
        if peak > SILENCE:
            raise Failure(f"sound without an X folder (peak {peak:.4f})")
    finally:
        game.kill()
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
            raise Failure("the unreadable wave can be read by the game's process: the test proves nothing")
    monitor = Monitor(work)
    game = Game(command, cwd=work, folder=work)
    try:
        play(game, monitor, 2, heard={"find": False, "miss": False, "clap": False})
        xdotool("key", "F12")
        finish(game, "F12")
        log("what the game printed (no window showed it):\n" + game.stderr())
    finally:
        game.kill()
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
    monitor = Monitor(work)
    # A home of its own, empty, as on a first start: whatever the toolkit
    # keeps there it writes now.
    home = os.path.join(work, "home")
    os.makedirs(home)
    calls = "open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat"
    game = Game(["strace", "-f", "--seccomp-bpf", "-qq", "-e", f"trace={calls}", "-e", "signal=none", "-o", trace, game_path],
                cwd=work, folder=work, env={"HOME": home})
    try:
        play(game, monitor, 5)
        finish(game, "the end screen's click", timeout=20)
    finally:
        game.kill()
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
        log(f"the toolkit writes: {reason}: {', '.join(sorted(set(paths)))}")
    if game_files:
        raise Failure("the game opened files for writing:\n  " + "\n  ".join(game_files))
    log("the game itself opened no file for writing")


def leak_total(report):
    m = re.search(r"SUMMARY: AddressSanitizer: (\d+) byte\(s\) leaked in (\d+) allocation", report)
    return (int(m.group(1)), int(m.group(2))) if m else (0, 0)


def sanitized(executable, work):
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    env = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0:exitcode=23",
           "LSAN_OPTIONS": f"suppressions={suppressions}:print_suppressions=0",
           "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"}
    game_path = install(executable, os.path.join(work, "game"))
    monitor = Monitor(work)
    totals = {}
    try:
        for levels in (1, 5):
            run = os.path.join(work, f"run{levels}")
            os.makedirs(run)
            game = Game([game_path], cwd=work, folder=run, env=env)
            try:
                play(game, monitor, levels)
                if levels == 1:
                    # The main window's close: the program ends as its last window goes.
                    wait_for("the level 2 screen", lambda: game.find("label", "LuCeRNoVa - Livello 2"), 8)
                    xdotool("key", "alt+F4")
                status = finish(game, "the last window's close", timeout=30)
            finally:
                game.kill()
            report = game.stderr()
            if "ERROR: AddressSanitizer" in report or "runtime error:" in report:
                raise Failure("the sanitizers found an error:\n" + report[-6000:])
            totals[levels] = leak_total(report)
            log(f"{levels} level(s): exit {status}, leaks {totals[levels][0]} bytes in {totals[levels][1]} allocations")
            if status not in (0, 23):
                raise Failure(f"the game ended with status {status}:\n" + report[-3000:])
            if totals[levels][0]:
                log("leak report:\n" + report[-8000:])
    finally:
        monitor.stop()
    if totals[5][0] > totals[1][0]:
        raise Failure(f"the leaks grow with play: {totals[1]} after one level, {totals[5]} after five")


SCENARIOS = {"odd-path": odd_path, "no-sounds": no_sounds, "bad-waves": bad_waves,
             "nothing-written": nothing_written, "sanitized": sanitized}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        print(__doc__)
        return 2
    scenario, executable = sys.argv[1], os.path.abspath(sys.argv[2])
    start_accessibility_bus()
    work = tempfile.mkdtemp(prefix="talpi-robust-")
    try:
        SCENARIOS[scenario](executable, work)
    except Failure as failure:
        log(f"FAILED: {failure}")
        for name in os.listdir(work):
            if name.endswith(".stderr"):
                log(f"{name}:\n" + open(os.path.join(work, name), errors="replace").read()[-3000:])
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
