"""The player's moves and what a player checks, on top of desktoplib.

A Session holds one run of the game: its folder (kept in the build tree
when the scenario fails), the game's process, and the recording of the
null sink when the scenario listens.
"""

import os
import shutil
import stat
import time

from desktoplib import desktop as d, levels as L


class Session:
    def __init__(self, name, game_path, failures_root, listen=False, opener=False):
        self.name = name
        self.folder = os.path.join(failures_root, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.snapshots = {}
        self.game = None
        self.recorder = d.Recorder(self.folder) if listen else None
        self.screen_w, self.screen_h = d.screen_size()
        extra_path = self.opened_file = None
        if opener:
            extra_path, self.opened_file = make_opener(self.folder)
        self.game = d.Game([game_path], self.folder, extra_path=extra_path)
        self.a11y = self.game.a11y
        self.main = None

    # ---- keeping what a failure needs

    def keep(self, name, image):
        """Keeps a screenshot to be saved if the scenario fails."""
        self.snapshots[name] = image

    def save_failure(self, error):
        def attempt(what, fn):
            try:
                fn()
            except Exception as e:  # the report goes on whatever is missing
                with open(os.path.join(self.folder, "report-errors.txt"), "a") as f:
                    f.write(f"{what}: {e!r}\n")

        attempt("screenshot", lambda: d.screenshot().save_png(os.path.join(self.folder, "screen.png")))
        for name, image in self.snapshots.items():
            attempt(name, lambda image=image, name=name: image.save_png(os.path.join(self.folder, name + ".png")))
        attempt("windows", lambda: _write(os.path.join(self.folder, "windows.txt"),
                                          d.run("xwininfo", "-root", "-tree", check=False)))
        attempt("a11y", lambda: _write(os.path.join(self.folder, "accessibility.txt"), self.a11y.dump()))
        _write(os.path.join(self.folder, "trace.txt"), d.trace_text() + f"\nFAILED: {error}\n")

    def close(self, passed):
        if self.game:
            self.game.stop()
        if self.recorder:
            self.recorder.stop()
        if passed:
            shutil.rmtree(self.folder, ignore_errors=True)

    # ---- start-up

    def open_game(self, check_splash=False):
        """From the splash to level screen 1 inside the main window: returns the main window."""
        splash = d.wait_window(L.MAIN_TITLE, timeout=20, what="the splash")
        label = self.a11y.wait_label(L.PLAY_LABEL, timeout=10)
        if check_splash:
            self.check_splash(splash)
        d.trace(f"clicking the play label at {label.centre}")
        self.t_start_clicked = time.monotonic()
        d.click(*label.centre)
        main = d.wait_for("the main window", lambda: next(
            (w for w in d.mapped_windows(L.MAIN_TITLE) if w.id != splash.id), None), 10)
        d.wait_unmapped(splash, 5)
        self.a11y.wait_label(L.level(1).caption)
        self.a11y.wait_label(L.missing_text(5))
        self.a11y.wait_label(L.score_text(0))
        self.t_level_seen = time.monotonic()
        self.main = main
        d.trace(f"main window {main}")
        return main

    def check_splash(self, splash):
        assert (splash.width, splash.height) == (303, 428), f"the splash is 303 x 428 pixels, not {splash}"
        self.check_centred(splash, "the splash")
        extents = d.frame_extents(splash.id)
        assert extents in (None, (0, 0, 0, 0)), f"the splash has no frame, but the window manager gives {extents}"
        # The count, in the lower right of the photo, counts up once a second.
        count = self._splash_count(splash)
        assert count is not None, "the splash shows its count"
        assert -15 <= count.value <= 0, f"the count starts at -15 and stays below 1: {count.value}"
        x, y, w, h = count.node.extents
        assert splash.x + 151 <= x and x + w <= splash.x + splash.width and splash.y + 250 <= y <= splash.y + 301, \
            f"the count stands in the lower right of the splash photo: {count.node}"
        later = d.wait_for("the count to go up by one", lambda: (
            lambda c: c if c and c.value == count.value + 1 else None)(self._splash_count(splash)), 2.5)
        d.trace(f"splash count {count.value} then {later.value}")

    def _splash_count(self, splash):
        for n in self.a11y.showing("label", pattern=r"-?\d+"):
            x, y, w, h = n.extents
            if splash.x <= x < splash.x + splash.width and splash.y <= y < splash.y + splash.height:
                return _Count(n, int(n.name))
        return None

    # ---- windows

    def outer(self, win):
        """The window's outer rectangle now, frame included."""
        info = d.window_info(win.id)
        assert info and info[0] == "IsViewable", f"{win} is on the screen"
        _, win.x, win.y, win.width, win.height = info
        left, right, top, bottom = d.frame_extents(win.id) or (0, 0, 0, 0)
        return win.x - left, win.y - top, win.width + left + right, win.height + top + bottom

    def check_centred(self, win, what, tolerance=1):
        """The window's outer rectangle (frame included) stands in the middle
        of the screen, to within rounding (`tolerance` pixels)."""
        x, y, w, h = self.outer(win)
        want_x, want_y = (self.screen_w - w) / 2, (self.screen_h - h) / 2
        assert abs(x - want_x) <= tolerance and abs(y - want_y) <= tolerance, \
            f"{what} is centred on the {self.screen_w}x{self.screen_h} screen: its outer rectangle is " \
            f"{w}x{h}+{x}+{y}, centred it would stand at +{want_x:.1f}+{want_y:.1f}"

    def other_window(self, title, exclude, what, timeout=10, size=None):
        ids = {w.id for w in exclude}
        return d.wait_for(what, lambda: next(
            (w for w in d.mapped_windows(title) if w.id not in ids and (size is None or (w.width, w.height) == size)),
            None), timeout)

    def wait_box(self, title, text, timeout=10):
        """Waits for a message box with this title and text; returns its window."""
        box = d.wait_window(title, timeout=timeout, what=f"the box {title!r} saying {text!r}")
        self.a11y.wait_label(text, timeout=5)
        d.trace(f"box {box} says {text!r}")
        return box

    def press_button(self, box, caption):
        """Clicks the box's button with this caption, where the screen reader
        says it is; returns the time of the click."""
        button = d.wait_for(f"the button {caption!r}", lambda: next(
            (n for n in self.a11y.showing("push button", name=caption) if _inside(n.extents, box)), None), 5)
        pressed = time.monotonic()
        d.click(*button.centre)
        d.wait_unmapped(box, 5)
        return pressed

    # ---- the level screen

    def measure_level(self, lv):
        """Where level screen lv's photos and bar are on the screen: the main
        window's client area from X, the menu bar and photos from the
        accessibility bus, checked against the layout."""
        main = self.main
        info = d.window_info(main.id)
        assert info and info[0] == "IsViewable", "the main window is on the screen"
        _, main.x, main.y, main.width, main.height = info
        nodes = [n for n in self.a11y.nodes() if n.showing]
        bars = [n for n in nodes if n.role == "menu bar"]
        assert len(bars) == 1, f"one menu bar: {bars}"
        mx, my, mw, mh = bars[0].extents
        assert (mx, my, mw) == (main.x, main.y, main.width) and 0 < mh < 60, \
            f"the menu bar runs across the top of the main window's client area {main}: {bars[0]}"
        origin = (main.x, main.y + mh)
        photos = [n for n in nodes if n.extents[2:] == (L.PHOTO_WIDTH, L.PHOTO_HEIGHT)]
        placed = {}
        for side, (left, top) in (("PicLeft", lv.pic_left), ("PicRight", lv.pic_right)):
            want = (origin[0] + L.px(left), origin[1] + L.px(top))
            assert any(n.extents[:2] == want for n in photos), \
                f"level {lv.number}: {side} (a 330 x 500 photo) stands at {want}, that is at " \
                f"{L.px(left)}, {L.px(top)} of the level screen below the menu bar; photos seen: {photos}"
            placed[side] = want
        view = LevelView(lv, origin, placed["PicLeft"], placed["PicRight"])
        d.trace(f"level {lv.number}: screen at {origin}, PicLeft at {view.left}, PicRight at {view.right}")
        return view

    def labels(self):
        return set(self.a11y.label_texts())

    def wait_labels(self, *texts, timeout=3):
        return d.wait_for(f"the labels {texts}", lambda: self.labels() >= set(texts), timeout)


class _Count:
    def __init__(self, node, value):
        self.node, self.value = node, value


class LevelView:
    """A level screen as it stands on the screen."""

    def __init__(self, lv, origin, left, right):
        self.lv, self.origin, self.left, self.right = lv, origin, left, right
        bx, by, bw, bh = lv.progress
        # The bar's frame has a one-pixel border; the slide starts inside it.
        self.bar = (origin[0] + L.px(bx), origin[1] + L.px(by), L.px(bw), L.px(bh))
        self.bar_inside = (self.bar[0] + 1, self.bar[1] + 1, self.bar[2] - 2, self.bar[3] - 2)

    def hot_spot_centre(self, i):
        hx, hy = self.lv.hot_spot_centre_px(i)
        return self.right[0] + hx, self.right[1] + hy

    def marker_rect(self, i):
        mx, my = self.lv.marker_px(i)
        return self.right[0] + mx, self.right[1] + my, L.MARKER_SIZE, L.MARKER_SIZE

    def photo_shot(self):
        return d.screenshot(self.right[0], self.right[1], L.PHOTO_WIDTH, L.PHOTO_HEIGHT)

    def outline_pixels(self, i):
        """The screen pixels of marker i's 3-pixel outline that lie on PicRight."""
        x, y, w, h = self.marker_rect(i)
        b = L.MARKER_BORDER
        px_right, py_right = self.right
        points = []
        for sy in range(y, y + h):
            for sx in range(x, x + w):
                on_border = sx < x + b or sx >= x + w - b or sy < y + b or sy >= y + h - b
                on_photo = px_right <= sx < px_right + L.PHOTO_WIDTH and py_right <= sy < py_right + L.PHOTO_HEIGHT
                if on_border and on_photo:
                    points.append((sx, sy))
        return points

    def outline_mismatches(self, image, i, covered=()):
        """The pixels of marker i's outline that do not show the level's
        marker colour, with their colour; pixels under the rectangles in
        `covered` (other windows) are not looked at."""
        colour = self.lv.marker_colour
        return [(p, image.pixel(*p)) for p in self._uncovered(i, covered) if image.pixel(*p) != colour]

    def _uncovered(self, i, covered):
        return [p for p in self.outline_pixels(i) if not any(_inside((p[0], p[1], 1, 1), c) for c in covered)]

    def marker_visible(self, image, i, covered=()):
        return not self.outline_mismatches(image, i, covered)

    def wait_marker(self, i, visible, covered=lambda: (), timeout=1.0):
        """Waits until marker i shows (or no longer shows) on PicRight; returns
        the screenshot of the photo that shows it so."""
        last = None

        def probe():
            nonlocal last
            last = self.photo_shot()
            over = covered()
            assert len(self._uncovered(i, over)) >= len(self.outline_pixels(i)) // 2, \
                f"marker {i + 1} of level {self.lv.number} at {self.marker_rect(i)} can be seen: it lies " \
                f"mostly under {over}"
            return last if self.marker_visible(last, i, over) == visible else None
        try:
            return d.wait_for(f"marker {i + 1} to {'show' if visible else 'go'}", probe, timeout, interval=0.02)
        except d.Timeout:
            wrong = self.outline_mismatches(last, i, covered())
            raise AssertionError(
                f"level {self.lv.number}: marker {i + 1} {'shows' if visible else 'is hidden'}: its 27 x 27 "
                f"outline, 3 pixels wide, at {self.marker_rect(i)} "
                f"{'in' if visible else 'not all in'} {self.lv.marker_colour}; "
                f"{len(wrong)} outline pixels differ, e.g. {wrong[:3]}") from None

    # ---- the time bar

    def bar_row(self):
        x, y, w, h = self.bar_inside
        return d.screenshot(x, y + h // 2, w, 1)

    def slide(self, row=None):
        """(length in pixels, colour of the slide) along the middle row of the bar."""
        row = row or self.bar_row()
        x, y, w, _ = self.bar_inside
        first = row.pixel(x, row.y)
        if first not in (L.GREEN, L.RED):
            return 0, first
        length = 0
        while length < w and row.pixel(x + length, row.y) == first:
            length += 1
        return length, first

    def ticks_of(self, length):
        """The Ticks that a slide of this length shows: the inside's width times Ticks / 100."""
        inner = self.bar_inside[2]
        return round(length * 100 / inner)


def make_opener(folder):
    """A stand-in xdg-open, first on the game's PATH, that records its arguments."""
    bin_dir = os.path.join(folder, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    opened = os.path.join(folder, "opened.txt")
    script = os.path.join(bin_dir, "xdg-open")
    with open(script, "w") as f:
        f.write("#!/bin/sh\n# Records one call: the count of its arguments, then each on a line.\n"
                f"printf '%s\\n' \"$#\" \"$@\" >> '{opened}'\n")
    os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    return bin_dir, opened


def _inside(extents, win):
    x, y, w, h = extents
    if isinstance(win, d.Window):
        wx, wy, ww, wh = win.x, win.y, win.width, win.height
    else:
        wx, wy, ww, wh = win
    return wx <= x and y >= wy and x + w <= wx + ww and y + h <= wy + wh


def _write(path, text):
    with open(path, "w") as f:
        f.write(text)
