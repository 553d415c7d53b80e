#pragma once

#include "levels/frmLevel.h"
#include "support/GameTest.h"

#include <QImage>
#include <QPoint>

// A level screen on the offscreen platform, opened as the game opens it,
// with its clock driven by hand.
class LevelTest : public GameTest {
protected:
    // Shows the main window (which loads level screen 1) and, for a later
    // level, leaves level 1 and opens that level's screen in its place.  The
    // screen plays inside the main window, as in the game: the main window
    // runs its Activate handler, and level 5 closes it.
    frmLevel& openLevel(int level);

    // A click at a point of a widget, delivered to the window as a player's
    // click is, so it reaches whichever control lies on top there.
    static void clickAt(QWidget* widget, QPoint point);
    static void clickHotSpot(frmLevel& screen, int index);  // 0 to 4
    // Ticks of the level's clock, each as the timer delivers it.
    static void tick(frmLevel& screen, int count = 1);

public:
    static QImage picture(QWidget* widget);
    // The slide's colour as the player sees it, in the middle of the bar's
    // inside at the given fraction of its width.
    static QRgb barPixel(frmLevel& screen, double fraction);
};

bool markerShown(frmLevel& screen, int index);
