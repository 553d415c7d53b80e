/*
 * Plays the hot spots of the level screens with real clicks and checks what a find, a repeated
 * click and a miss do to score, missing count, clock, markers and sounds. A find costs no time,
 * while a miss adds ticks that depend on the level. Marker frames are checked pixel by pixel on
 * the grabbed photo, so a marker that is hidden, misplaced or wrongly coloured fails.
 */
#include "levels/LevelFixture.h"
#include "levels/sound.h"
#include "platform/AppPath.h"
#include "platform/Colours.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"

namespace {

class HotSpotTest : public LevelTest {};

// Every pixel of the marker's 3-pixel frame, as drawn on the altered photo,
// is the level's marker colour.
void expectMarkerFramesHotSpot(frmLevel& screen, int index)
{
    const LevelRow& row = screen.row();
    const TwipPoint spot = row.hotSpots[static_cast<std::size_t>(index)];
    const QImage photo = LevelTest::picture(screen.PicRight);
    const QRgb colour = toQColor(row.markerColour).rgb() & 0xFFFFFF;
    // The marker's square begins MarkerOffset to the left of and above the hot spot. These
    // positions are in twips, and px turns them into photo pixels.
    const int left = px(spot.left - MarkerOffset);
    const int top = px(spot.top - MarkerOffset);
    const int size = px(MarkerSize);
    int checked = 0;
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            const bool onFrame = x < left + 3 || x >= left + size - 3 || y < top + 3 || y >= top + size - 3;
            // Frame pixels beyond the photo are skipped because they cannot be seen, as with a
            // marker that the right edge cuts off.
            if (!onFrame || x >= photo.width() || y >= photo.height())
                continue;
            // A failed assertion leaves only this helper, at the first wrong pixel. The calling
            // test goes on.
            ASSERT_EQ(photo.pixel(x, y) & 0xFFFFFF, colour)
                << "level " << row.level << " marker " << index + 1 << " at " << x << "," << y;
            ++checked;
        }
    }
    // Guards against a pass with hardly any pixels compared. A whole frame of side s has 12s - 36
    // pixels, so a side of 26 would give 276.
    EXPECT_GT(checked, 200);
}

}  // namespace

TEST_F(HotSpotTest, FindingTheFiveDetailsOfEachLevel)
{
    // One order for each level, each naming all five details once, so the results are seen not to
    // depend on the order of finding.
    const std::vector<int> orders[] = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {1, 3, 0, 4, 2}, {3, 4, 1, 2, 0}};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        frmLevel& screen = openLevel(level);
        const int points = screen.row().pointsPerFind;
        int k = 0;
        for (const int index : orders[level - 1]) {
            clickHotSpot(screen, index);
            ++k;
            EXPECT_EQ(screen.lblParticolari->text(), QStringLiteral("Particolari mancanti: %1").arg(5 - k));
            EXPECT_EQ(screen.lblScore->text(), QStringLiteral("Punteggio: %1").arg(k * points));
            EXPECT_EQ(screen.Missing, 5 - k);
            EXPECT_EQ(screen.Score, k * points);
            EXPECT_EQ(screen.Found[static_cast<std::size_t>(index)], -1);
            // All five markers are checked after each find, so showing the wrong one, or one too
            // many, fails as well.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(markerShown(screen, i), screen.Found[static_cast<std::size_t>(i)] == -1) << "marker " << i + 1;
            expectMarkerFramesHotSpot(screen, index);
            ASSERT_EQ(fakes().waves.played.size(), static_cast<std::size_t>(k));
            EXPECT_EQ(fakes().waves.played.back(), AppPath() + "/X/true.wav");
        }
        EXPECT_EQ(screen.Ticks, 0) << "finds cost no time";
        // Each level starts from a fresh program and an empty list of played sounds, otherwise the
        // count expected to equal k would include those of the level before.
        resetProgram();
        fakes().reset();
    }
}

TEST_F(HotSpotTest, ASecondClickOnAFoundDetailChangesNothing)
{
    frmLevel& screen = openLevel(2);
    clickHotSpot(screen, 3);
    // A value other than zero makes any change visible, an added penalty as well as a reset.
    screen.Ticks = 40;
    const QImage before = picture(&screen);
    clickHotSpot(screen, 3);
    EXPECT_EQ(screen.Missing, 4);
    EXPECT_EQ(screen.Score, 250);
    EXPECT_EQ(screen.lblScore->text(), "Punteggio: 250");
    EXPECT_EQ(screen.Ticks, 40) << "no miss either";
    EXPECT_EQ(fakes().waves.played.size(), 1u) << "no sound";
    EXPECT_EQ(picture(&screen), before);
}

TEST_F(HotSpotTest, AClickInsideAShownMarkerButOutsideItsHotSpotIsAMiss)
{
    frmLevel& screen = openLevel(1);
    clickHotSpot(screen, 0);
    screen.Ticks = 10;
    Shape* marker = screen.shpFind[0];
    // The band between the marker's frame and its hot spot, and the frame.
    for (const QPoint point : {QPoint(4, 4), QPoint(1, 13), QPoint(25, 25)}) {
        clickAt(marker, point);
    }
    // Each miss on level 1 costs 3 ticks, so three of them take the clock from 10 to 19.
    EXPECT_EQ(screen.Ticks, 10 + 3 * 3);
    EXPECT_EQ(screen.Missing, 4);
    // One sound for the find and one for each of the three misses.
    ASSERT_EQ(fakes().waves.played.size(), 4u);
    EXPECT_EQ(fakes().waves.played.back(), AppPath() + "/X/false.wav");
}

TEST_F(HotSpotTest, HotSpotsTakeClicksOverExactlyTheirSquareAndDrawNothing)
{
    frmLevel& screen = openLevel(4);
    const QImage before = picture(screen.PicRight);
    screen.PicRight->inside()->update();
    for (Label* spot : screen.lblFind) {
        EXPECT_EQ(spot->geometry().size(), QSize(13, 13));
        EXPECT_TRUE(spot->text().isEmpty());
        EXPECT_EQ(spot->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(picture(screen.PicRight), before);
    const QImage photo = QImage(QString::fromLatin1(screen.row().rightPhoto)).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(picture(screen.PicRight) == photo) << "the photo shows as it is, over the hot spots too";

    // Just outside the square is the photo; its corner pixels are the spot.
    Label* spot = screen.lblFind[2];
    // The square is 13 pixels wide, with columns 0 to 12, so x = -1 and x = 13 are the first
    // pixels outside it on either side. Both count as misses, at 6 ticks each on this level.
    clickAt(spot, QPoint(-1, 6));
    clickAt(spot, QPoint(13, 6));
    EXPECT_EQ(screen.Found[2], 0);
    EXPECT_EQ(screen.Ticks, 2 * 6);
    clickAt(spot, QPoint(12, 12));
    EXPECT_EQ(screen.Found[2], -1);
}

TEST_F(HotSpotTest, LevelThreesFirstMarkerIsCutOffAtThePhotosEdge)
{
    frmLevel& screen = openLevel(3);
    clickHotSpot(screen, 0);
    const QRect marker = screen.shpFind[0]->geometry();
    EXPECT_EQ(marker.topLeft(), QPoint(px(4580), px(5600)));
    // The marker must really reach past the photo, or the frame check below would not exercise the
    // cut-off case. That check then compares the visible part alone.
    EXPECT_GT(marker.right(), screen.PicRight->inside()->rect().right());
    expectMarkerFramesHotSpot(screen, 0);
}
