"""Playing the real game in a real window, as a player does.

Everything here looks at the game from outside: the X server (window
titles, which windows are mapped and where, screenshots), the
accessibility bus (label texts as a screen reader reads them) and the
null sound sink's monitor.  Input is the player's: mouse clicks at screen
positions and keys, through the XTEST extension (xdotool).

Runs inside scripts/with-desktop.sh, which gives DISPLAY, a D-Bus session
bus, a PulseAudio server with the sink "nullsink", and openbox.
"""

import ctypes
import ctypes.util
import os
import re
import signal
import struct
import subprocess
import time
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402


# --------------------------------------------------------------------------
# Waiting and reporting

_T0 = time.monotonic()
_trace_lines = []


def trace(message):
    line = f"[{time.monotonic() - _T0:7.3f}] {message}"
    _trace_lines.append(line)
    print(line, flush=True)


def trace_text():
    return "\n".join(_trace_lines) + "\n"


class Timeout(AssertionError):
    pass


def wait_for(what, probe, timeout, interval=0.05):
    """Polls probe() until it returns something true, and returns that.

    Fails with `what` once `timeout` seconds have passed; the last value
    probe() gave is named in the message."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise Timeout(f"timed out after {timeout:.1f} s waiting for {what} (last seen: {last!r})")
        time.sleep(interval)


def run(*args, check=True, timeout=10):
    result = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


# --------------------------------------------------------------------------
# The X server: windows, input

class Window:
    """A top-level client window as xwininfo shows it; x, y is the client
    area's upper-left corner on the screen."""

    def __init__(self, wid, title, x, y, width, height):
        self.id, self.title, self.x, self.y, self.width, self.height = wid, title, x, y, width, height

    def __repr__(self):
        return f"Window(0x{self.id:x} {self.title!r} {self.width}x{self.height}+{self.x}+{self.y})"

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


_TREE_LINE = re.compile(r'^\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$')


def screen_size():
    out = run("xwininfo", "-root")
    width = int(re.search(r"Width: (\d+)", out).group(1))
    height = int(re.search(r"Height: (\d+)", out).group(1))
    return width, height


def named_windows():
    """Every window with a name, from the whole tree of the screen."""
    windows = []
    for line in run("xwininfo", "-root", "-tree").splitlines():
        m = _TREE_LINE.match(line)
        if m:
            wid, title, w, h, x, y = m.groups()
            windows.append(Window(int(wid, 16), title, int(x), int(y), int(w), int(h)))
    return windows


def window_info(wid):
    """The window's map state and client geometry now, or None if it is gone."""
    result = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True, timeout=10)
    if result.returncode != 0:
        return None
    out = result.stdout
    state = re.search(r"Map State: (\w+)", out).group(1)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", out).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", out).group(1))
    w = int(re.search(r"Width: (\d+)", out).group(1))
    h = int(re.search(r"Height: (\d+)", out).group(1))
    return state, x, y, w, h


def mapped_windows(title):
    """The viewable windows that carry exactly this title."""
    found = []
    for win in named_windows():
        if win.title != title:
            continue
        info = window_info(win.id)
        if info and info[0] == "IsViewable":
            _, win.x, win.y, win.width, win.height = info
            found.append(win)
    return found


def is_mapped(wid):
    info = window_info(wid)
    return bool(info) and info[0] == "IsViewable"


def wait_window(title, timeout=10, size=None, what=None):
    """Waits until exactly one viewable window has this title (and, when
    given, this client size) and returns it."""
    def probe():
        wins = [w for w in mapped_windows(title) if size is None or (w.width, w.height) == tuple(size)]
        return wins[0] if len(wins) == 1 else None
    return wait_for(what or f"one window titled {title!r}", probe, timeout)


def wait_unmapped(win, timeout=10):
    wait_for(f"{win} to close", lambda: not is_mapped(win.id), timeout)


def frame_extents(wid):
    """The window manager's frame: left, right, top, bottom (0s when it draws none)."""
    out = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
    m = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", out)
    return tuple(int(v) for v in m.groups()) if m else None


def active_window():
    out = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True, timeout=10).stdout.strip()
    return int(out) if out.isdigit() else None


def wait_active(win, timeout=5):
    wait_for(f"{win} to be the active window", lambda: active_window() == win.id, timeout)


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def move_mouse(x, y):
    run("xdotool", "mousemove", str(x), str(y))


def key(name):
    run("xdotool", "key", name)


# --------------------------------------------------------------------------
# Screenshots: XGetImage through libX11, fast enough to catch one frame

class _XImageFuncs(ctypes.Structure):
    _fields_ = [("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
                ("get_pixel", ctypes.c_void_p), ("put_pixel", ctypes.c_void_p),
                ("sub_image", ctypes.c_void_p), ("add_pixel", ctypes.c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("f", _XImageFuncs)]


class _X:
    lib = None
    display = None
    root = None

    @classmethod
    def open(cls):
        if cls.display:
            return
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XGetImage.restype = ctypes.POINTER(_XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        display = lib.XOpenDisplay(None)
        if not display:
            raise RuntimeError("cannot open the X display " + os.environ.get("DISPLAY", "(DISPLAY unset)"))
        cls.lib, cls.display, cls.root = lib, display, lib.XDefaultRootWindow(display)


class Image:
    """A rectangle of the screen as it was shown: x, y is its place on the
    screen; pixel() takes screen coordinates."""

    def __init__(self, x, y, width, height, data, stride):
        self.x, self.y, self.width, self.height = x, y, width, height
        self._data, self._stride = data, stride

    def pixel(self, sx, sy):
        lx, ly = sx - self.x, sy - self.y
        if not (0 <= lx < self.width and 0 <= ly < self.height):
            raise IndexError(f"{sx},{sy} lies outside the screenshot {self.width}x{self.height}+{self.x}+{self.y}")
        i = ly * self._stride + lx * 4
        b, g, r = self._data[i], self._data[i + 1], self._data[i + 2]
        return r, g, b

    def crop(self, x, y, width, height):
        rows = [self._data[(y - self.y + r) * self._stride + (x - self.x) * 4:
                           (y - self.y + r) * self._stride + (x - self.x + width) * 4] for r in range(height)]
        return Image(x, y, width, height, b"".join(rows), width * 4)

    def save_png(self, path):
        raw = bytearray()
        for row in range(self.height):
            raw.append(0)
            line = self._data[row * self._stride: row * self._stride + self.width * 4]
            rgb = bytearray(self.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            raw += rgb

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
            f.write(chunk(b"IEND", b""))


def screenshot(x=0, y=0, width=None, height=None):
    _X.open()
    if width is None or height is None:
        sw, sh = screen_size()
        width, height = sw - x, sh - y
    ximage = _X.lib.XGetImage(_X.display, _X.root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    if not ximage:
        raise RuntimeError(f"XGetImage failed for {width}x{height}+{x}+{y}")
    im = ximage.contents
    if im.bits_per_pixel != 32 or im.byte_order != 0 or im.red_mask != 0xFF0000:
        im.f.destroy_image(ximage)
        raise RuntimeError("the screen is not 24-bit true colour in BGRX order")
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    stride = im.bytes_per_line
    im.f.destroy_image(ximage)
    return Image(x, y, width, height, data, stride)


# --------------------------------------------------------------------------
# The accessibility bus

def start_accessibility_bus():
    """Starts (through D-Bus activation) the at-spi bus that the game joins."""
    out = run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
              "org.a11y.Bus.GetAddress")
    if "unix:" not in out:
        raise RuntimeError("the accessibility bus gave no address: " + out)


class Node:
    """One accessible object as it was read: role, name (a label's text),
    extents on the screen, whether it is showing, and the role of the
    top-level object (window, dialog, alert) it belongs to."""

    def __init__(self, role, name, extents, showing, depth, path, window):
        self.role, self.name, self.extents, self.showing, self.depth, self.path, self.window = \
            role, name, extents, showing, depth, path, window

    @property
    def centre(self):
        x, y, w, h = self.extents
        return x + w // 2, y + h // 2

    def __repr__(self):
        return f"{self.role} {self.name!r} {self.extents}{' showing' if self.showing else ''}"


class Accessibility:
    """The game's accessible objects, read afresh on every call (no cache)."""

    def __init__(self, pid):
        self.pid = pid

    def pids(self):
        """The game's process and its children: a game started under a
        tracer (strace) is the tracer's child."""
        pids = {self.pid}
        try:
            with open(f"/proc/{self.pid}/task/{self.pid}/children") as f:
                pids |= {int(p) for p in f.read().split()}
        except OSError:
            pass
        return pids

    def _app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        pids = self.pids()
        for app in desktop:
            try:
                if app is not None and app.get_process_id() in pids:
                    try:
                        app.set_cache_mask(Atspi.Cache.NONE)
                    except Exception:
                        pass
                    return app
            except Exception:
                continue
        return None

    def nodes(self):
        """Every object of the game, depth first; [] while it is not on the bus."""
        app = self._app()
        if app is None:
            return []
        out = []

        def walk(node, depth, path, window):
            try:
                role = node.getRoleName()
                name = node.name or ""
                showing = node.getState().contains(pyatspi.STATE_SHOWING)
                try:
                    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    extents = (e.x, e.y, e.width, e.height)
                except Exception:
                    extents = (0, 0, 0, 0)
                out.append(Node(role, name, extents, showing, depth, path, window or role))
                for i in range(node.childCount):
                    child = node.getChildAtIndex(i)
                    if child is not None:
                        walk(child, depth + 1, path + (i,), window or role)
            except Exception:
                pass  # an object that went away while it was read

        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None:
                walk(top, 0, (i,), None)
        return out

    def showing(self, role=None, name=None, pattern=None):
        """The showing objects of this role whose name is `name` or matches `pattern`."""
        found = []
        for n in self.nodes():
            if not n.showing or (role and n.role != role):
                continue
            if name is not None and n.name != name:
                continue
            if pattern is not None and not re.fullmatch(pattern, n.name):
                continue
            found.append(n)
        return found

    def wait_showing(self, role, name, timeout=5):
        """Waits until an object of this role and name is on the screen, and returns it."""
        return wait_for(f"a {role} {name!r}", lambda: next(iter(self.showing(role, name=name)), None), timeout)

    def wait_label(self, text, timeout=5):
        """Waits until a label showing `text` is on the screen, and returns it."""
        return self.wait_showing("label", text, timeout)

    def label_texts(self):
        return [n.name for n in self.nodes() if n.showing and n.role == "label" and n.name]

    def dump(self):
        return "\n".join("  " * n.depth + repr(n) for n in self.nodes()) + "\n"


# --------------------------------------------------------------------------
# The null sink's monitor

class Recorder:
    """Records the null sink's monitor for the whole scenario, as raw 16-bit
    mono at 44.1 kHz, so that any stretch of it can be measured with sox."""

    RATE = 44100

    def __init__(self, folder):
        self.path = os.path.join(folder, "monitor.raw")
        self._file = open(self.path, "wb")
        self._proc = subprocess.Popen(
            ["parecord", "-d", "nullsink.monitor", "--latency-msec=20", "--raw", "--format=s16le",
             f"--rate={self.RATE}", "--channels=1"], stdout=self._file, stderr=subprocess.PIPE)
        # The recording runs once data flows.
        wait_for("the null sink's monitor to be recorded", lambda: self.position() > 0.05 or self._died(), 10)
        if self._died():
            raise RuntimeError("parecord ended: " + self._proc.stderr.read().decode(errors="replace"))

    def _died(self):
        return self._proc.poll() is not None

    def position(self):
        """Seconds of sound recorded so far."""
        return os.path.getsize(self.path) / 2 / self.RATE

    def peak(self, start, end=None):
        """The largest amplitude (0 to 1) of either sign, from sox, between two
        positions (seconds); without `end`, up to what is recorded now."""
        start = max(0.0, start)
        end = self.position() if end is None else min(end, self.position())
        if end <= start:
            raise AssertionError(f"no recording between {start:.3f} s and {end:.3f} s")
        result = subprocess.run(
            ["sox", "-t", "raw", "-r", str(self.RATE), "-e", "signed", "-b", "16", "-c", "1", self.path,
             "-n", "trim", f"{start:.4f}", f"{end - start:.4f}", "stat"],
            capture_output=True, text=True, timeout=20)
        extremes = [re.search(rf"{which} amplitude:\s*(-?[0-9.]+)", result.stderr) for which in ("Maximum", "Minimum")]
        if not all(extremes):
            raise RuntimeError("sox stat gave no maximum and minimum amplitude: " + result.stderr)
        return max(abs(float(m.group(1))) for m in extremes)

    def wait_silence(self, seconds=0.15, timeout=5):
        """Waits until the last `seconds` of the recording are silent."""
        def quiet():
            end = self.position()
            if end < seconds:
                return False
            with open(self.path, "rb") as f:
                f.seek(int((end - seconds) * self.RATE) * 2)
                chunk = f.read(int(seconds * self.RATE) * 2)
            samples = struct.unpack(f"<{len(chunk) // 2}h", chunk[:len(chunk) // 2 * 2])
            return all(s == 0 for s in samples)
        wait_for("silence on the null sink", quiet, timeout, interval=0.03)

    def stop(self):
        if self._proc.poll() is None:
            self._proc.terminate()
            try:
                self._proc.wait(5)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()
        self._file.close()


# --------------------------------------------------------------------------
# The game's process

class Game:
    """The built game, started as a player starts it, with the Qt switch
    that lets a screen reader see it.

    `command` is the game's executable and its arguments, or a wrapper
    (strace, setpriv) that runs it.  The game's output goes to game.log in
    `folder`; it runs in `cwd` (`folder` unless given), with `env` added to
    this process's environment and `extra_path` first on its PATH."""

    def __init__(self, command, folder, cwd=None, env=None, extra_path=None):
        self.folder = folder
        self.log_path = os.path.join(folder, "game.log")
        environment = dict(os.environ, **(env or {}))
        environment.pop("QT_QPA_PLATFORM", None)
        environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if extra_path:
            environment["PATH"] = extra_path + os.pathsep + environment.get("PATH", "")
        start_accessibility_bus()
        self._log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(list(command), env=environment, stdout=self._log, stderr=subprocess.STDOUT,
                                     cwd=cwd or folder, start_new_session=True)
        self.started = time.monotonic()
        self.a11y = Accessibility(self.proc.pid)
        trace(f"started {' '.join(command)} as process {self.proc.pid}")

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10, after=None):
        """The game's exit status, once it has ended; fails if it still runs
        `timeout` seconds later (`after` names what should have ended it)."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout(f"the game still runs {timeout:.1f} s {'after ' + after if after else 'later'}") from None

    def output(self):
        """What the game has written on its standard output and error so far."""
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def stop(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
        self._log.close()
