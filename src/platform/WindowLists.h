#pragma once

class QWidget;

// Keeps a top-level window out of the desktop's lists of windows: no
// task-bar button, no entry in the pager, the window list or the window
// switcher.  On X11 these are the window states _NET_WM_STATE_SKIP_TASKBAR
// and _NET_WM_STATE_SKIP_PAGER, set each time the window is about to be
// mapped; elsewhere it does nothing.
void KeepOutOfWindowLists(QWidget* window);
