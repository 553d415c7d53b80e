// A click is a press and a release over the same control: a press on a
// control that is released elsewhere is no click on either.

#include "levels/LevelFixture.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"

#include <QTest>
#include <QWindow>

namespace {

class ReleaseOffTest : public LevelTest {
protected:
    // The left button pressed at a point of one widget and released at a
    // point of another, as the window system delivers them.
    static void pressThenRelease(QWidget* pressed, QPoint pressAt, QWidget* released, QPoint releaseAt)
    {
        QWidget* window = pressed->window();
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, pressed->mapTo(window, pressAt));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, released->mapTo(window, releaseAt));
    }
};

}  // namespace

TEST_F(ReleaseOffTest, AHotSpotLeftBeforeTheReleaseIsNotFoundAndNoMiss)
{
    frmLevel& screen = openLevel(1);
    screen.Ticks = 10;
    Label* spot = screen.lblFind[0];
    pressThenRelease(spot, QPoint(6, 6), screen.PicRight, QPoint(2, 2));
    pressThenRelease(spot, QPoint(6, 6), spot, QPoint(13, 6));  // just outside its square
    EXPECT_EQ(screen.Found[0], 0);
    EXPECT_EQ(screen.Missing, 5);
    EXPECT_EQ(screen.Ticks, 10);
    EXPECT_TRUE(fakes().waves.played.empty());

    pressThenRelease(spot, QPoint(6, 6), spot, QPoint(12, 12));
    EXPECT_EQ(screen.Found[0], -1) << "released over it, a find";
}

TEST_F(ReleaseOffTest, APressOnThePhotoReleasedOffItIsNoMiss)
{
    frmLevel& screen = openLevel(2);
    screen.Ticks = 10;
    const QPoint belowThePhoto(5, screen.PicRight->height() + 2);
    pressThenRelease(screen.PicRight, QPoint(2, 2), screen.PicRight, belowThePhoto);
    EXPECT_EQ(screen.Ticks, 10);
    EXPECT_TRUE(fakes().waves.played.empty());

    pressThenRelease(screen.PicRight, QPoint(2, 2), screen.PicRight, QPoint(40, 40));
    EXPECT_EQ(screen.Ticks, 10 + 4) << "released over it, a miss";
}
