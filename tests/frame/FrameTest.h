#pragma once

#include "support/GameTest.h"

#include <QPoint>
#include <QWidget>

// Pointer input as the window system delivers it: at a point of a shown
// window, in the window's own coordinates, reaching whatever control lies
// there (or the window itself).  A point of a control is centreIn() or the
// control's mapTo() its window.
void clickInWindow(QWidget* window, QPoint pos);
void moveTo(QWidget* window, QPoint pos);

// The centre of a control, in its window's coordinates.
QPoint centreIn(const QWidget* control);

class Form;

// Whether a window's outer rectangle stands in the middle of the fake
// screen, to within a few pixels (a frame that appears only once the
// window shows moves its corner by its width).
::testing::AssertionResult isCentred(const Form& form, int slackPixels = 0);
