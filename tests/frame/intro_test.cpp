/*
 * Checks the two ways from the splash into the game, the countdown running out and a click on the
 * play label, and that clicks elsewhere do neither. Both ways must show the main window before the
 * splash unloads, otherwise there would be a moment with no window open. The tests fire Timer1 by
 * hand and watch the unloaded signal to see that order.
 */
#include "FrameTest.h"

#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "program/Forms.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>

namespace {

class SplashTest : public GameTest {
protected:
    // The splash as the program starts it: loaded by the first touch, shown.
    frmIntro& startSplash()
    {
        frmIntro& splash = *forms::frmIntro;
        splash.Show();
        return splash;
    }
};

}  // namespace

TEST_F(SplashTest, CountsFromMinusFifteenAndOpensTheGameOnTheSixteenthTick)
{
    frmIntro& splash = startSplash();
    EXPECT_TRUE(isCentred(splash, 2));
    EXPECT_EQ(splash.Label1->caption(), "-15");
    EXPECT_EQ(splash.Timer1->Interval(), 1000);
    EXPECT_TRUE(splash.Timer1->Enabled());

    // Fifteen ticks take the count from -15 to 0, and the splash must stay through all of them.
    // The sixteenth makes it 1 and opens the game.
    for (int count = -14; count <= 0; ++count) {
        splash.Timer1->fire();
        ASSERT_EQ(splash.Label1->caption(), QString::number(count));
        ASSERT_EQ(forms::frmMDIMain.loaded(), nullptr) << "the game opens only when the count turns positive";
    }

    // The main window must already be up when the splash goes.
    bool mainShownAtUnload = false;
    // After the tick has returned, both changes are done and their order can no longer be told.
    // The state is therefore recorded while the splash is unloading.
    QObject::connect(&splash, &Form::unloaded, [&] {
        const frmMDIMain* main = forms::frmMDIMain.loaded();
        mainShownAtUnload = main && main->isVisible();
    });
    QPointer<frmIntro> gone = &splash;
    splash.Timer1->fire();

    ASSERT_FALSE(gone.isNull()) << "the window lives until its handler has returned to the loop";
    EXPECT_EQ(gone->Label1->caption(), "1");
    EXPECT_FALSE(gone->Timer1->Enabled());
    EXPECT_TRUE(mainShownAtUnload);
    EXPECT_FALSE(gone->isVisible());
    EXPECT_EQ(forms::frmIntro.loaded(), nullptr);
    // Delivers the pending deferred deletions at once, as the event loop would later. Only then
    // may the QPointer be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 0);
}

TEST_F(SplashTest, ThePlayLabelOpensTheGameAtOnceAndNoTickFollows)
{
    frmIntro& splash = startSplash();
    // Five ticks bring the count to -10, far from its end, so only the click can open the game.
    for (int tick = 0; tick < 5; ++tick)
        splash.Timer1->fire();
    bool mainShownAtUnload = false;
    bool timerOffAtUnload = false;
    QObject::connect(&splash, &Form::unloaded, [&] {
        const frmMDIMain* main = forms::frmMDIMain.loaded();
        mainShownAtUnload = main && main->isVisible();
        // The timer has to be read during the unload, because it is deleted together with the
        // splash further down.
        timerOffAtUnload = !splash.Timer1->Enabled();
    });
    QPointer<GameTimer> timer = splash.Timer1;

    clickInWindow(&splash, centreIn(splash.Label5));

    EXPECT_TRUE(mainShownAtUnload);
    EXPECT_TRUE(timerOffAtUnload);
    EXPECT_EQ(forms::frmIntro.loaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(timer.isNull()) << "the timer goes with the splash, so no tick can follow";
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 0);
}

TEST_F(SplashTest, ClicksAnywhereElseDoNothing)
{
    frmIntro& splash = startSplash();
    // The points are worked out once, from the one splash that serves all cases. That holds
    // because none of these clicks may close it.
    const struct {
        const char* where;
        QPoint at;
    } cases[] = {
        {"photo", centreIn(splash.Picture1)},
        {"count", centreIn(splash.Label1)},
        {"legend line", centreIn(splash.Label3)},
        {"frame's caption", splash.Frame1->mapTo(&splash, QPoint(30, 3))},
        {"frame's inside", splash.Frame1->mapTo(&splash, QPoint(4, splash.Frame1->height() - 4))},
        {"window below the play label", QPoint(150, splash.height() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        clickInWindow(&splash, c.at);
        EXPECT_EQ(forms::frmIntro.loaded(), &splash);
        EXPECT_EQ(forms::frmMDIMain.loaded(), nullptr);
    }
    // The count still has its starting value, so no click was taken for a tick.
    EXPECT_EQ(splash.Label1->caption(), "-15");
}
