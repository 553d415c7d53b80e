"""What the real-window tests share: the game played in a real window.

desktop  the X server (windows, input, screenshots), the accessibility bus,
         the null sink's monitor and the game's process
levels   what a player should see of the five levels, and the frame's texts

Both the end-to-end scenarios (tests/e2e) and the robustness runs
(tests/robustness/desktop) import it as the package `desktoplib`, with
tests/ on sys.path.
"""
