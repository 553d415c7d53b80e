/*
 * Checks clicks that find nothing. On the altered photo a miss adds the level's penalty to Ticks
 * while the clock is at 90 or less and turns the slide red at once; its length, and a colour
 * chosen anew, come with the next tick. On the unaltered photo a click opens a modal message
 * window and costs no time. That click does not return until the window closes, so the tests queue
 * a zero timer beforehand, which does its checks and closes the window from inside the modal loop.
 */
#include "frame/frmMsgBox.h"
#include "levels/LevelFixture.h"
#include "platform/AppPath.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "program/Forms.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr ColourValue Green = Colours::Green;
constexpr ColourValue Red = Colours::Red;

class MissTest : public LevelTest {
protected:
    // A point of the altered photo that lies on no hot spot.
    static void missOnRightPhoto(frmLevel& screen) { clickAt(screen.PicRight, QPoint(2, 2)); }
    // The player's one way out of the message window.
    static void closeNote()
    {
        // Meant to be called while the message window is open. The label is looked up by its
        // object name, and a failed ASSERT_NE leaves only this helper, not the test that called
        // it.
        auto* label = forms::frmMsgBox->findChild<Label*>(QStringLiteral("Label3"));
        ASSERT_NE(label, nullptr);
        clickAt(label, label->rect().center());
    }
};

}  // namespace

TEST_F(MissTest, AMissCostsTimeOnlyWhileTheClockStandsAtNinetyOrLess)
{
    struct Case {
        int level;
        int ticksBefore;
        std::vector<int> ticksAfterEachMiss;
        ColourValue slideAfter;
    };
    // The limit is tested before the penalty is added, so the clock may pass 90 by one miss: from
    // 85 on level 1 it goes to 88, then 91, and the third miss adds nothing. From 91 the slide
    // stays green because Ticks was set directly and no tick has painted it.
    const Case cases[] = {
        {1, 10, {13}, Red},
        {1, 90, {93}, Red},
        {5, 90, {97}, Red},
        {3, 91, {91}, Green},  // nothing but the sound
        {1, 85, {88, 91, 91}, Red},
        {4, 0, {6, 12}, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " from Ticks " << c.ticksBefore);
        frmLevel& screen = openLevel(c.level);
        screen.Ticks = static_cast<std::int16_t>(c.ticksBefore);
        const int slideWidth = screen.picProgressSlide->width();
        for (const int expected : c.ticksAfterEachMiss) {
            missOnRightPhoto(screen);
            EXPECT_EQ(screen.Ticks, expected);
        }
        EXPECT_EQ(screen.picProgressSlide->backColour(), c.slideAfter);
        EXPECT_EQ(screen.picProgressSlide->width(), slideWidth) << "the length waits for the next tick";
        // One sound is expected for each miss, including those that cost no time.
        EXPECT_EQ(fakes().waves.played, std::vector<QString>(c.ticksAfterEachMiss.size(), AppPath() + "/X/false.wav"));
        EXPECT_EQ(screen.Missing, 5);
        EXPECT_EQ(screen.Score, 0);
        resetProgram();
        fakes().reset();
    }
}

TEST_F(MissTest, TheNextTickRepaintsTheSlideFromTheRaisedClock)
{
    frmLevel& screen = openLevel(1);
    screen.Ticks = 10;
    missOnRightPhoto(screen);
    tick(screen);
    // 10 + 3 for the miss + 1 for the tick = 14, so the slide ends at 0.14, between the two
    // samples below.
    EXPECT_EQ(screen.Ticks, 14);
    EXPECT_EQ(screen.picProgressSlide->backColour(), Green) << "green again at 80 or less";
    EXPECT_EQ(barPixel(screen, 0.135), 0x00FF00u);
    EXPECT_EQ(barPixel(screen, 0.145), 0x000000u);

    // 79 + 3 + 1 = 83 lies above 80, so this time the tick keeps the slide red.
    screen.Ticks = 79;
    missOnRightPhoto(screen);
    tick(screen);
    EXPECT_EQ(screen.Ticks, 83);
    EXPECT_EQ(screen.picProgressSlide->backColour(), Red);
}

TEST_F(MissTest, AMissAfterTheFifthFindLowersTheBonus)
{
    frmLevel& screen = openLevel(1);
    for (int i = 0; i < 5; ++i)
        clickHotSpot(screen, i);
    // All five are found, yet the level stays open until the next tick, so a miss in between still
    // counts: 19 + 3 = 22.
    screen.Ticks = 19;
    missOnRightPhoto(screen);
    EXPECT_EQ(screen.Ticks, 22);
    QString figure;
    // Read while the box is open, since this screen is left for level 2 as soon as it closes.
    fakes().boxes.whileOpen = [&](const ShownBox&) { figure = screen.lblScore->text(); };
    tick(screen);  // 23
    ASSERT_FALSE(fakes().boxes.shown.empty());
    EXPECT_EQ(figure, "1154") << "(100 - 23) x 2 + 1000";
    EXPECT_EQ(forms::FrmLevel2->lblScore->text(), "Punteggio: 0");
    EXPECT_EQ(fakes().boxes.shown[0].text, "LiVeLLo 1 CoMPLeTaTO!!");
}

TEST_F(MissTest, ClicksOffThePhotosDoNothing)
{
    frmLevel& screen = openLevel(2);
    screen.Ticks = 30;
    // Two pixels to the right of the left photo and 100 below its top, so on the screen's own
    // surface.
    const QPoint gap = screen.PicLeft->geometry().topRight() + QPoint(2, 100);
    clickAt(&screen, gap);
    clickAt(screen.lblScore, QPoint(3, 3));
    clickAt(screen.picProgress, QPoint(5, 5));
    clickAt(&screen, QPoint(px(10110) - 3, px(9050) - 3));
    EXPECT_EQ(screen.Ticks, 30);
    EXPECT_TRUE(fakes().waves.played.empty());
    EXPECT_EQ(forms::frmMsgBox.loaded(), nullptr);
}

TEST_F(MissTest, TheUnalteredPhotoOpensTheMessageWindowAndCostsNoTime)
{
    // The values lie on both sides of 90, the limit for misses on the other photo, to show that
    // this photo is free at any of them.
    for (const int ticks : {0, 45, 95}) {
        SCOPED_TRACE(testing::Message() << "Ticks " << ticks);
        frmLevel& screen = openLevel(1);
        screen.Ticks = static_cast<std::int16_t>(ticks);
        bool openAndModal = false;
        const QObject scope;  // dropped if still posted when the case ends
        // Must be queued before the click, which waits in the window's modal show. Without
        // closeNote() in here, clickAt() would not return.
        QTimer::singleShot(0, &scope, [&] {
            frmMsgBox* note = forms::frmMsgBox.loaded();
            ASSERT_NE(note, nullptr);
            openAndModal = note->isVisible() && note->isModal();
            EXPECT_EQ(fakes().waves.played, std::vector<QString>{AppPath() + "/X/false.wav"}) << "the sound first";
            closeNote();
        });
        clickAt(screen.PicLeft, QPoint(100, 200));
        EXPECT_TRUE(openAndModal);
        EXPECT_EQ(forms::frmMsgBox.loaded(), nullptr) << "the handler ends when the window closes";
        EXPECT_EQ(screen.Ticks, ticks);
        EXPECT_EQ(screen.picProgressSlide->backColour(), Green);
        resetProgram();
        fakes().reset();
    }
}

TEST_F(MissTest, TheClockRunsOnBehindTheMessageWindow)
{
    frmLevel& screen = openLevel(2);
    screen.Ticks = 98;
    int timeOutsAnswered = 0;
    fakes().boxes.whileOpen = [&](const ShownBox& box) {
        // Only the time-out asks Yes or No, so other boxes would not be counted.
        if (box.buttons == BoxButtons::YesNo)
            ++timeOutsAnswered;
    };
    const QObject scope;  // dropped if still posted when the test ends
    QTimer::singleShot(0, &scope, [&] {
        // These ticks run inside the modal loop that the click below has started, with its handler
        // still waiting.
        tick(screen, 3);  // 99, 100, 101: the time-out over the message window, Yes
        EXPECT_EQ(screen.Ticks, 0);
        tick(screen);
        EXPECT_EQ(screen.Ticks, 1);
        ASSERT_NE(forms::frmMsgBox.loaded(), nullptr) << "still open";
        closeNote();
    });
    clickAt(screen.PicLeft, QPoint(5, 5));
    EXPECT_EQ(timeOutsAnswered, 1);
    EXPECT_EQ(screen.Ticks, 1) << "the click's handler ends without touching the clock";
    EXPECT_TRUE(screen.isLoaded());
}

TEST_F(MissTest, ACompletionBehindTheMessageWindowOpensTheNextLevel)
{
    frmLevel& screen = openLevel(1);
    for (int i = 0; i < 5; ++i)
        clickHotSpot(screen, i);
    QPointer<frmLevel> first = &screen;
    const QObject scope;  // dropped if still posted when the test ends
    QTimer::singleShot(0, &scope, [&] {
        // Completes and unloads level 1 while that screen's own click handler is still on the call
        // stack. Its object therefore has to survive until the handler returns, and is deleted
        // only afterwards.
        tick(*first);
        EXPECT_FALSE(first->isLoaded());
        ASSERT_NE(forms::FrmLevel2.loaded(), nullptr);
        closeNote();
    });
    clickAt(screen.PicLeft, QPoint(5, 5));
    // The one box is the completion notice; the message window is a real form and does not appear
    // in this record.
    EXPECT_EQ(fakes().boxes.shown.size(), 1u);
    ASSERT_NE(forms::FrmLevel2.loaded(), nullptr);
    EXPECT_TRUE(forms::FrmLevel2->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "level 1 goes once its last handler has returned";
}
