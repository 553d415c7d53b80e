#pragma once

#include <QMessageBox>
#include <functional>

// Driving the program's real message boxes on the desktop, as a player
// does: keys and clicks go through the X server.

// Runs `steps` inside the wait of the next message box the program opens,
// once the box is shown and active.  A box the steps leave open is closed
// afterwards, with a failure.
void whileRealBoxOpen(std::function<void(QMessageBox&)> steps);

// Moves the pointer onto a button of the box and clicks it.
void clickButton(QMessageBox& box, QMessageBox::StandardButton which);

// Presses a key (xdotool's names: "Escape", "alt+F4") on the active window.
void pressKey(const char* key);

// The button's caption without its access-key marker.
QString caption(QMessageBox& box, QMessageBox::StandardButton which);
