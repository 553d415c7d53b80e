#pragma once

class QWidget;

// The commands the window manager offers for a window: its title-bar
// buttons and the moves and resizes of its frame.
enum WindowCommand : unsigned {
    MoveCommand = 1u << 0,
    ResizeCommand = 1u << 1,
    MinimizeCommand = 1u << 2,
    MaximizeCommand = 1u << 3,
    CloseCommand = 1u << 4,
};

// Tells the window manager which commands to offer for a shown window.  On
// X11 this is the Motif window-manager hint, which most window managers
// honour; elsewhere it does nothing.  Qt writes its own hint whenever it
// maps a window, so this comes after the show.
void SetWindowCommands(QWidget* window, unsigned commands);
