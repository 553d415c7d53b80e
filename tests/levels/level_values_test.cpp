// What sets one level apart from another, as the player meets it: the
// values are written out here, not taken from the level table.

#include "levels/LevelFixture.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"

namespace {

class LevelValuesTest : public LevelTest {};

}  // namespace

TEST_F(LevelValuesTest, PeriodPenaltyTimeOutQuestionAndBarOfEachLevel)
{
    struct Case {
        int level;
        int tickPeriod;  // ms
        int missPenalty;  // ticks
        const char* question;
        TwipRect bar;
    };
    // From level to level the period drops by 20 ms and a miss costs one tick more, from 300 ms
    // and 3 ticks to 220 ms and 7.
    const Case cases[] = {
        {1, 300, 3, "Vuoi RiCoMiNCiaRe iL LiVeLLo 1 ?!?", {50, 7800, 9945, 405}},
        {2, 280, 4, "Vuoi RiCoMiNCiaRe iL LiVeLLo 2 ?!?", {5, 7785, 10000, 405}},
        {3, 260, 5, "Vuoi RiCoMiNCiaRe iL LiVeLLo 3 ?!?", {0, 7785, 10000, 405}},
        {4, 240, 6, "Vuoi RiCoMiNCiaRe iL LiVeLLo 4 ?!?", {0, 7785, 10000, 405}},
        {5, 220, 7, "Vuoi RiCoMiNCiaRe iL LiVeLLo 5 ?!?", {0, 7785, 10000, 405}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        frmLevel& screen = openLevel(c.level);
        EXPECT_EQ(screen.picProgress->geometry(), pxRect(c.bar.left, c.bar.top, c.bar.width, c.bar.height));

        EXPECT_EQ(screen.tmrUpdate->Interval(), 100) << "the first tick comes 100 ms after the load";
        // One real tick is needed to see the level's own period, because the load leaves the timer
        // at 100 ms.
        tick(screen);
        EXPECT_EQ(screen.tmrUpdate->Interval(), c.tickPeriod) << "the ticks after it";

        clickAt(screen.PicRight, QPoint(2, 2));  // on no hot spot
        // The tick above left the clock at 1, so a miss on level 1 gives 1 + 3 = 4 and on level 5
        // gives 1 + 7 = 8.
        EXPECT_EQ(screen.Ticks, 1 + c.missPenalty);

        screen.Ticks = 100;
        tick(screen);  // 101: the time is up; the stand-in answers Yes
        ASSERT_EQ(fakes().boxes.shown.size(), 1u);
        EXPECT_EQ(fakes().boxes.shown[0].text, QStringLiteral("TeMPo SCaDuTo!\n") + c.question);
        EXPECT_EQ(screen.Ticks, 0) << "restarted";
        resetProgram();
        fakes().reset();
    }
}

TEST_F(LevelValuesTest, TheCountLabelsKeepTheirOuterEdgesAsTheirTextsChange)
{
    struct Case {
        int level;
        float particolariLeft, scoreRight;  // twips
    };
    // The right edge is written as left plus width, 9210 + 720 = 9930 twips. Level 5 is not among
    // the cases: its completing tick would wait in the modal end screen, and nothing here closes
    // that.
    const Case cases[] = {{1, 0, 9210 + 720}, {2, 50, 9210 + 720}, {3, 45, 9205 + 720}, {4, 45, 9205 + 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        frmLevel& screen = openLevel(c.level);
        const auto expectEdges = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(screen.lblParticolari->geometry().left(), px(c.particolariLeft));
            // QRect::right() is left + width - 1, so adding 1 gives the true outer edge. With that
            // edge fixed, a longer score can only grow to the left.
            EXPECT_EQ(screen.lblScore->geometry().right() + 1, px(c.scoreRight));
            EXPECT_GE(screen.lblScore->width(), screen.lblScore->fontMetrics().horizontalAdvance(screen.lblScore->text()))
                << "the whole text shows";
        };
        expectEdges("after the load");
        for (int i = 0; i < 4; ++i)
            clickHotSpot(screen, i);
        expectEdges("four finds");

        // The completing tick leaves the bare figure in the score label.
        bool checkedWhileOpen = false;
        // The bare figure stands in the label only until the level is left, so the edges are
        // measured while the box is open. The flag keeps this to the first box and afterwards
        // proves that the check ran.
        fakes().boxes.whileOpen = [&](const ShownBox&) {
            if (checkedWhileOpen)
                return;
            checkedWhileOpen = true;
            expectEdges("the completion figure");
        };
        clickHotSpot(screen, 4);
        tick(screen);
        EXPECT_TRUE(checkedWhileOpen);
        resetProgram();
        fakes().reset();
    }
}
