#pragma once

class QWidget;

// Asks the window manager to offer no move command for a window, so the
// player cannot drag it by its title bar; its other commands stay.  On X11
// this is the Motif window-manager hint, which most window managers honour;
// elsewhere it does nothing.  Call it once the window is shown, since Qt
// writes its own hints when it maps a window.
void ForbidMoving(QWidget* window);
