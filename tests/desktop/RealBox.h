#pragma once

#include "levels/LevelFixture.h"

#include <QMessageBox>
#include <functional>

// Driving the program's real message boxes on the desktop, as a player
// does: keys and clicks go through the X server.

// Runs `steps` inside the wait of the next message box the program opens,
// once the box is shown and active.  A box the steps leave open is closed
// afterwards, with a failure.  Steps still posted when `scope` goes are
// dropped.
void whileRealBoxOpen(const QObject& scope, std::function<void(QMessageBox&)> steps);

// Moves the pointer onto a button of the box and clicks it.
void clickButton(QMessageBox& box, QMessageBox::StandardButton which);

// Presses a key (xdotool's names: "Escape", "alt+F4") on the active window,
// and gives the program and the window manager time to answer it.
void pressKey(const char* key);

// The button's caption without its access-key marker.
QString caption(QMessageBox& box, QMessageBox::StandardButton which);

// A test of the real boxes, opened over a real level screen.
class RealBoxTest : public LevelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Level 1, shown, whose time runs out on the next tick: the tick opens
    // the time-out box.
    frmLevel& levelAboutToRunOut();

    const QObject scope;  // ends with the test
};
