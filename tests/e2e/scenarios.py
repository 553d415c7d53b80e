"""The end-to-end scenarios: each plays the real game from its start.

Every scenario is a function of a play.Session; an AssertionError (or any
other exception) fails it.  run_scenario.py runs one by name.
"""

import math
import os
import re
import time

from desktoplib import desktop as d, levels as L
from play import Session, _inside

FIND_SOUND_WINDOW = 0.5   # seconds of the recording after a click that hold its sound


# --------------------------------------------------------------------------
# Start-up and the five levels

def five_levels(s: Session):
    """The splash, then levels 1 to 5 played through by clicking every hot
    spot, each find seen, read and heard, then the end screen and its click
    that ends the game."""
    s.open_game(check_splash=True)
    s.check_centred(s.main, "the main window")
    d.wait_active(s.main)
    opened = s.t_start_clicked
    for number in range(1, 6):
        opened = play_level(s, L.level(number), opened)

    end = d.wait_window(L.END_TITLE, timeout=10, what="the end screen")
    assert not d.is_mapped(s.main.id), "the main window goes when the end screen comes"
    s.check_centred(end, "the end screen")
    s.a11y.wait_label(L.END_HEADLINE)
    # Near the lower right of the photo, away from its two labels at the top left.
    at = (end.x + end.width - 30, end.y + end.height - 30)
    labels = [n for n in s.a11y.showing("label") if _inside(n.extents, end)]
    assert labels and not any(_inside((at[0], at[1], 1, 1), n.extents) for n in labels), \
        f"the click at {at} falls on the photo, outside its labels {labels}"
    d.trace(f"clicking the end screen's photo at {at}")
    d.click(*at)
    status = s.game.wait_exit(10)
    assert status == 0, f"the game ends with exit status 0, not {status}"


def play_level(s: Session, lv: L.Level, opened):
    """Plays level lv, which the player opened at time `opened` (the level
    loads in the handler of that click); returns when the player opened the
    next screen."""
    s.a11y.wait_label(lv.caption, timeout=10)
    s.wait_labels(L.missing_text(5), L.score_text(0))
    view = s.measure_level(lv)

    # The last find is the one whose marker lies farthest from the middle of
    # the screen, where the completion box will open over the photo.
    centre = (s.screen_w / 2, s.screen_h / 2)
    last = max(range(5), key=lambda i: math.dist(view.hot_spot_centre(i), centre))
    order = [i for i in range(5) if i != last] + [last]

    clicks = []
    found = []
    for k, i in enumerate(order):
        s.recorder.wait_silence(timeout=8)
        before = view.photo_shot()
        s.keep(f"level{lv.number}-before-find{i + 1}", before)
        assert not view.marker_visible(before, i), \
            f"level {lv.number}: marker {i + 1} is hidden before its hot spot is found (or the photo there " \
            f"has the marker's colour {lv.marker_colour} already, and the marker cannot be told from it)"
        at = view.hot_spot_centre(i)
        mark = s.recorder.position()
        d.click(*at)
        clicks.append((i, mark))
        missing, score = 4 - k, (k + 1) * lv.points
        if k < 4:
            s.wait_labels(L.missing_text(missing), L.score_text(score))
        else:
            # The next tick completes the level and writes the bare figure.
            s.wait_labels(L.missing_text(missing))
        # After the last find the completion box may open over the photo.
        covered = (lambda: ()) if k < 4 else _boxes_over
        after = view.wait_marker(i, True, covered)
        s.keep(f"level{lv.number}-after-find{i + 1}", after)
        found.append(i)
        for j in found:
            wrong = view.outline_mismatches(after, j, covered())
            assert not wrong, (
                f"level {lv.number}: after finding hot spot {i + 1} (clicked at {at}), marker {j + 1} still shows "
                f"its outline in {lv.marker_colour} at {view.marker_rect(j)}; {len(wrong)} pixels differ, "
                f"e.g. {wrong[:3]}")
        # The marker has no fill: the hot spot's middle still shows the photo.
        if not any(_inside((*at, 1, 1), c) for c in covered()):
            assert after.pixel(*at) == before.pixel(*at), \
                f"level {lv.number}: marker {i + 1} is an outline, the photo shows through it at {at}"
        d.trace(f"level {lv.number}: found hot spot {i + 1} at {at}")

    box = s.wait_box(L.BOX_TITLE, lv.completion_text, timeout=5)
    check_completion_figure(s, lv, time.monotonic() - opened)
    check_find_sounds(s, lv, clicks)
    return s.press_button(box, "OK")


def _boxes_over():
    """The outer rectangles (frame included) of the message boxes that now
    stand on the screen: the completion box may open over the photo."""
    boxes = []
    for w in d.mapped_windows(L.BOX_TITLE):
        left, right, top, bottom = d.frame_extents(w.id) or (0, 0, 0, 0)
        boxes.append((w.x - left, w.y - top, w.width + left + right, w.height + top + bottom))
    return boxes


def check_completion_figure(s, lv, elapsed):
    figures = [int(t) for t in s.labels() if re.fullmatch(r"\d+", t)]
    assert len(figures) == 1, f"level {lv.number}: the score label shows the bare completion figure: {s.labels()}"
    figure = figures[0]
    bonus = figure - 5 * lv.points
    assert bonus >= 0 and bonus % lv.bonus == 0, \
        f"level {lv.number}: the figure {figure} is (100 - Ticks) x {lv.bonus} + {5 * lv.points}"
    ticks = 100 - bonus // lv.bonus
    # The clock cannot have run faster than its period; it may lag.
    most = (elapsed - 0.1) / (lv.tick_ms / 1000.0) + 2
    assert 1 <= ticks <= most, \
        f"level {lv.number}: the figure {figure} gives Ticks {ticks}, but at most {most:.0f} ticks fit in " \
        f"the {elapsed:.1f} s since the level showed"
    d.trace(f"level {lv.number}: completion figure {figure} (Ticks {ticks}, {elapsed:.1f} s)")


def check_find_sounds(s, lv, clicks):
    rec = s.recorder
    last = clicks[-1][1]
    d.wait_for("the recording past the last find", lambda: rec.position() >= last + FIND_SOUND_WINDOW, 5)
    for i, mark in clicks:
        quiet = rec.peak(mark - 0.15, mark)
        assert quiet == 0, f"level {lv.number}: silence on the null sink right before hot spot {i + 1} is clicked"
        peak = rec.peak(mark, mark + FIND_SOUND_WINDOW)
        assert peak > 0, (
            f"level {lv.number}: the find of hot spot {i + 1} is heard on nullsink.monitor (sox stat: maximum "
            f"amplitude {peak} within {FIND_SOUND_WINDOW} s of the click; the game plays X/true.wav from its "
            f"own folder: {_wave_note(s)})")


def _wave_note(s):
    folder = os.path.dirname(os.path.realpath(s.game.proc.args[0]))
    wave = os.path.join(folder, "X", "true.wav")
    return f"{wave} {'exists' if os.path.isfile(wave) else 'is missing'}"


# --------------------------------------------------------------------------
# A level left to run out

def time_out_yes(s: Session):
    """Level 1 runs out; the box comes about 30.1 s after the load; Yes
    (the default, Return) restarts the level."""
    lv = L.level(1)
    s.open_game()
    view = s.measure_level(lv)
    d.click(*view.hot_spot_centre(0))
    s.wait_labels(L.missing_text(4), L.score_text(200))
    view.wait_marker(0, True)

    box = wait_time_out(s, lv)
    bar = view.bar_row()
    s.keep("bar-at-time-out", bar)
    length, colour = view.slide(bar)
    assert (length, colour) == (view.bar_inside[2], L.RED), \
        f"the bar is full and red when the time is up: {length} of {view.bar_inside[2]} pixels, {colour}"

    d.wait_active(box)
    d.key("Return")
    d.wait_unmapped(box, 5)
    s.wait_labels(L.missing_text(5), L.score_text(0))
    s.keep("after-restart", view.wait_marker(0, False))
    # The clock runs again from 0: a short green slide that grows.
    first = d.wait_for("the restarted bar", lambda: (lambda sl: sl if sl[1] == L.GREEN else None)(view.slide()), 3)
    assert view.ticks_of(first[0]) <= 5, f"the bar starts again from empty: {first[0]} pixels"
    d.wait_for("the restarted clock to tick", lambda: view.slide()[0] > first[0], 3)
    # The level plays again: the hot spot counts anew.
    d.click(*view.hot_spot_centre(0))
    s.wait_labels(L.missing_text(4), L.score_text(200))
    d.wait_active(s.main)
    d.key("F12")
    status = s.game.wait_exit(5)
    assert status == 0, f"F12 ends the game with exit status 0, not {status}"


def time_out_no(s: Session):
    """Level 1 runs out; No ends the program."""
    lv = L.level(1)
    s.open_game()
    box = wait_time_out(s, lv)
    button = d.wait_for("the button No", lambda: next(
        (n for n in s.a11y.showing("push button", name="No") if _inside(n.extents, box)), None), 5)
    d.click(*button.centre)
    status = s.game.wait_exit(5)
    assert status == 0, f"No ends the game at once, with exit status 0, not {status}"


def wait_time_out(s, lv):
    """Waits for the time-out box and checks when it came: about 30.1 s
    after the load, which lies between the click that opened the game and
    the moment its labels were seen."""
    due = lv.time_out_seconds
    earliest = s.t_start_clicked + due - 0.3
    latest = s.t_level_seen + due + 2.0
    time.sleep(max(0.0, earliest - 3 - time.monotonic()))
    box = d.wait_for("the time-out box", lambda: next(iter(d.mapped_windows(L.TIME_OUT_TITLE)), None),
                     max(1.0, latest - time.monotonic()), interval=0.02)
    came = time.monotonic()
    assert came >= earliest, f"the time-out box came {came - s.t_start_clicked:.2f} s after the game opened, " \
                             f"before the level's {due:.1f} s"
    d.trace(f"time-out box after {came - s.t_start_clicked:.2f} s (level seen after "
            f"{s.t_level_seen - s.t_start_clicked:.2f} s)")
    s.a11y.wait_label(lv.time_out_text)
    for caption in ("Yes", "No"):
        assert any(_inside(n.extents, box) for n in s.a11y.showing("push button", name=caption)), \
            f"the time-out box has the button {caption}"
    return box


# --------------------------------------------------------------------------
# Misses and the message window

MISS_POINT = (300, 450)   # on PicRight, far from every hot spot of level 1


def misses(s: Session):
    lv = L.level(1)
    s.open_game()
    view = s.measure_level(lv)
    miss = (view.right[0] + MISS_POINT[0], view.right[1] + MISS_POINT[1])
    for i in range(5):
        hx, hy = view.lv.hot_spot_px(i)
        assert math.dist(MISS_POINT, (hx, hy)) > 40, "the miss point lies away from the hot spots"

    # Red right after a miss, before the next tick paints the slide green:
    # the miss is made right after a tick, and the bar read until that
    # tick's period is nearly over.  A busy machine may let the next tick
    # come first; a few tries (3 ticks each) leave Ticks far below 80.
    colours = []
    for attempt in range(3):
        length, colour = wait_tick(view)
        assert colour == L.GREEN, f"the slide is green while Ticks <= 80: {length} pixels, {colour}"
        ticked = time.monotonic()
        d.click(*miss)
        while True:
            row = view.bar_row()
            length, colour = view.slide(row)
            if colour == L.RED or time.monotonic() > ticked + lv.tick_ms / 1000.0 * 0.8:
                break
            time.sleep(0.005)
        s.keep(f"bar-after-miss{attempt + 1}", row)
        colours.append(colour)
        if colour == L.RED:
            break
    assert colours[-1] == L.RED, f"a miss turns the slide red (RGB 255, 0, 0) until the next tick: seen {colours}"
    d.trace(f"the slide turned red on try {len(colours)}")

    # Several misses: the slide jumps by their penalty beyond the time passed.
    length0, _ = wait_tick(view)
    t0 = time.monotonic()
    for _ in range(5):
        d.click(*miss)
    length1, colour = wait_tick(view)
    t1 = time.monotonic()
    ticks0, ticks1 = view.ticks_of(length0), view.ticks_of(length1)
    passed = (t1 - t0) / (lv.tick_ms / 1000.0)
    jump = ticks1 - ticks0
    d.trace(f"five misses: Ticks {ticks0} -> {ticks1} in {t1 - t0:.2f} s ({passed:.1f} periods)")
    assert jump >= 5 * lv.miss_penalty + 1 and jump <= 5 * lv.miss_penalty + passed + 2, \
        f"five misses cost {5 * lv.miss_penalty} ticks: the slide went from {length0} to {length1} pixels " \
        f"(Ticks {ticks0} to {ticks1}) in {t1 - t0:.2f} s, {passed:.1f} tick periods"
    s.wait_labels(L.missing_text(5), L.score_text(0))

    # The left photo: the borderless message window, closed by its label.
    d.click(view.left[0] + 165, view.left[1] + 250)
    note = s.other_window(L.MAIN_TITLE, [s.main], "the message window")
    assert (note.width, note.height) == (251, 146), f"the message window is 251 x 146 pixels: {note}"
    extents = d.frame_extents(note.id)
    assert extents in (None, (0, 0, 0, 0)), f"the message window has no border: frame {extents}"
    s.check_centred(note, "the message window")
    label = s.a11y.wait_label(L.MSGBOX_CLOSE_LABEL)
    assert _inside(label.extents, note), f"the label {label} lies in the message window {note}"
    d.click(*label.centre)
    d.wait_unmapped(note, 5)
    assert d.is_mapped(s.main.id) and s.game.running(), "the game goes on"


def wait_tick(view, timeout=2):
    """Waits for the next tick (the slide's length changes) and returns the slide then."""
    start = view.slide()
    return d.wait_for("a tick of the level clock", lambda: (
        lambda sl: sl if sl[0] != start[0] else None)(view.slide()), timeout, interval=0.002)


# --------------------------------------------------------------------------
# The function keys

def keys(s: Session):
    s.open_game()
    d.wait_active(s.main)

    d.key("F1")
    pressed = time.monotonic()
    help_window = d.wait_window(L.HELP_TITLE, timeout=5, what="the solutions window")
    s.check_centred(help_window, "the solutions window")
    d.wait_unmapped(help_window, 7)
    closed = time.monotonic() - pressed
    assert 3.5 <= closed <= 5.5, f"the solutions window closes four seconds after it opens, not {closed:.1f} s"

    d.wait_active(s.main)
    d.key("F1")
    box = s.wait_box(L.BOX_TITLE, L.HELP_REFUSAL)
    assert not d.mapped_windows(L.HELP_TITLE), "the solutions do not open a second time"
    s.press_button(box, "OK")

    d.wait_active(s.main)
    d.key("F7")
    box = s.wait_box(L.BOX_TITLE, L.MUSIC_NOTICE)
    s.press_button(box, "OK")

    d.wait_active(s.main)
    d.key("F12")
    status = s.game.wait_exit(3)
    assert status == 0, f"F12 ends the game at once, with exit status 0, not {status}"


# --------------------------------------------------------------------------
# The about window and its web link

def about(s: Session):
    s.open_game()
    d.wait_active(s.main)
    menu = next(iter(s.a11y.showing("menu item", name="Informazioni")), None)
    assert menu, "the menu Informazioni is on the menu bar"
    d.click(*menu.centre)
    item = d.wait_for("the item Autore", lambda: next(
        (n for n in s.a11y.showing("menu item", name="Autore") if n.extents[2] > 0), None), 5)
    d.click(*item.centre)
    about_window = s.other_window(L.MAIN_TITLE, [s.main], "the about window")
    # The game centres the about window before its first show, when the
    # window manager has not yet told its frame; it takes the frame of the
    # main window, whose resize handle makes it 4 pixels taller than the
    # fixed-size about window's.  Two pixels off are let pass.
    s.check_centred(about_window, "the about window", tolerance=2)

    # The link reaches past the window's right edge, which cuts it off.
    link = d.wait_for("the web link", lambda: next(
        (n for n in s.a11y.showing("label", pattern=r"https?://\S+")
         if _inside((*n.centre, 1, 1), about_window)), None), 5)
    assert link.name == s.web_address, \
        f"the about window shows the built-in web address {s.web_address!r}, not {link.name!r}"
    d.click(*link.centre)
    d.wait_for("the stand-in xdg-open to be called", lambda: _calls(s.opened_file), 5)
    time.sleep(0.5)  # room for a second call, which would be wrong
    calls = _calls(s.opened_file)
    assert calls == [[s.web_address]], \
        f"the web link runs xdg-open once with the web address as its one argument: {calls}"
    assert s.game.running() and d.is_mapped(about_window.id), "the about window stays open"


def _calls(path):
    """The calls recorded so far, each the list of its arguments."""
    try:
        with open(path) as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        return []
    calls = []
    while lines and lines[0].isdigit() and len(lines) > int(lines[0]):
        count = int(lines[0])
        calls.append(lines[1:count + 1])
        lines = lines[count + 1:]
    return calls


SCENARIOS = {
    "five_levels": (five_levels, dict(listen=True)),
    "time_out_yes": (time_out_yes, {}),
    "time_out_no": (time_out_no, {}),
    "misses": (misses, {}),
    "keys": (keys, {}),
    "about": (about, dict(opener=True)),
}
