/*
 * Drives a level screen's clock by hand with tick() and checks what a tick brings: the timer's
 * period, the length and colour of the bar, the time-out question at 101 and the completion of a
 * level. A click only records a find, and the next tick acts on it, so the tests make their finds
 * first, set Ticks near a limit, then tick once. A box opens and is answered inside that tick; its
 * answer and the whileOpen hook must be in place before it. What holds only while a box or the
 * modal end screen is open is copied into locals there and checked afterwards.
 */
#include "frame/frmCongratulazioni.h"
#include "frame/frmMDIMain.h"
#include "levels/LevelFixture.h"
#include "platform/AppPath.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "program/Forms.h"

#include <QCoreApplication>

#include <QMdiSubWindow>
#include <QTimer>

namespace {

constexpr QRgb Green = 0x00FF00;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Black = 0x000000;

class LevelClockTest : public LevelTest {
protected:
    static void findAll(frmLevel& screen)
    {
        for (int i = 0; i < 5; ++i)
            clickHotSpot(screen, i);
    }
    // Level 5's completing tick waits in the end screen's modal show.
    static void closeEndScreenOnceShown(const QObject& scope)
    {
        // A zero timer fires when an event loop next turns, here the one inside the modal show, so
        // this must be called before the tick that would wait there. The scope object is the
        // timer's context: once it is destroyed, a call still pending is dropped.
        QTimer::singleShot(0, &scope, [] {
            if (frmCongratulazioni* end = forms::frmCongratulazioni.loaded())
                end->Unload();
        });
    }
    // QColor::rgb() carries an alpha byte of 0xFF, so opaque green reads 0xFF00FF00. The mask cuts
    // it to 0x00FF00, which can be compared with the constants above.
    static QRgb slideColour(frmLevel& screen) { return toQColor(screen.picProgressSlide->backColour()).rgb() & 0xFFFFFF; }
};

}  // namespace

TEST_F(LevelClockTest, EachTickSetsThePeriodAndGrowsTheBarGreenThenRed)
{
    frmLevel& screen = openLevel(3);
    tick(screen);
    EXPECT_EQ(screen.Ticks, 1) << "the first tick of a new screen";
    EXPECT_EQ(screen.tmrUpdate->Interval(), 260);
    EXPECT_TRUE(screen.picProgress->isVisible());
    // One tick fills 1/100 of the bar, so 0.005 lies inside the slide and 0.02 beyond it.
    EXPECT_EQ(barPixel(screen, 0.005), Green);
    EXPECT_EQ(barPixel(screen, 0.02), Black);

    tick(screen, 79);
    EXPECT_EQ(screen.Ticks, 80);
    EXPECT_EQ(slideColour(screen), Green) << "green through 80";
    tick(screen);
    EXPECT_EQ(slideColour(screen), Red) << "red from 81";
    // At 81 ticks the slide ends at 0.81; the two samples stand on either side of that edge.
    EXPECT_EQ(barPixel(screen, 0.80), Red);
    EXPECT_EQ(barPixel(screen, 0.82), Black);
    EXPECT_TRUE(fakes().boxes.shown.empty());
}

TEST_F(LevelClockTest, TimeOutAtExactly101WithAFullRedBarAndYesRestartsInPlace)
{
    frmLevel& screen = openLevel(1);
    // Two finds give the restart something to undo: without them the markers, Found, Missing and
    // Score would hold their opening values anyway.
    clickHotSpot(screen, 1);
    clickHotSpot(screen, 4);
    tick(screen, 100);
    EXPECT_TRUE(fakes().boxes.shown.empty()) << "no question at 100";

    QRgb barWhileOpen = 0;
    bool nextTickWhileOpen = false;
    // Runs inside the tick below, while the question is still open. The restart empties the bar
    // again, so its full red state can be read only here.
    fakes().boxes.whileOpen = [&](const ShownBox&) {
        barWhileOpen = barPixel(screen, 0.999);
        const std::int16_t before = screen.Ticks;
        screen.tmrUpdate->fire();  // due while the box is open: not delivered
        nextTickWhileOpen = screen.Ticks != before;
    };
    fakes().boxes.answers = {BoxAnswer::Yes};
    tick(screen);

    ASSERT_EQ(fakes().boxes.shown.size(), 1u);
    const ShownBox& box = fakes().boxes.shown[0];
    EXPECT_EQ(box.text, "TeMPo SCaDuTo!\nVuoi RiCoMiNCiaRe iL LiVeLLo 1 ?!?");
    EXPECT_EQ(box.buttons, BoxButtons::YesNo);
    EXPECT_EQ(box.icon, BoxIcon::Critical);
    EXPECT_EQ(box.title, "TaLPiNeRCo v1.0");
    EXPECT_EQ(barWhileOpen, Red) << "full and red while the question is open";
    EXPECT_FALSE(nextTickWhileOpen);

    // The same screen object is read on after the answer: the restart resets its fields and does
    // not load a new screen.
    EXPECT_EQ(screen.Ticks, 0);
    EXPECT_TRUE(screen.picProgress->isVisible());
    EXPECT_EQ(barPixel(screen, 0.0), Black) << "an empty frame";
    EXPECT_EQ(slideColour(screen), Green);
    EXPECT_EQ(screen.lblParticolari->text(), "Particolari mancanti: 5");
    EXPECT_EQ(screen.lblScore->text(), "Punteggio: 0");
    EXPECT_EQ(screen.Missing, 5);
    EXPECT_EQ(screen.Score, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(markerShown(screen, i));
        EXPECT_EQ(screen.Found[static_cast<std::size_t>(i)], 0);
    }
    EXPECT_TRUE(screen.tmrUpdate->Enabled());
    EXPECT_EQ(fakes().termination.terminated, 0);

    fakes().boxes.whileOpen = nullptr;
    tick(screen);
    EXPECT_EQ(screen.Ticks, 1);
    // Spot 1 was already found before the time-out. That it counts again, 5 - 1 = 4, shows that
    // its Found entry was really cleared.
    clickHotSpot(screen, 1);
    EXPECT_EQ(screen.Missing, 4) << "every detail counts again";
    // The marker stands 100 twips left of and above the point 360, 2640, so at 260, 2540 before
    // px() turns twips into pixels.
    EXPECT_EQ(screen.shpFind[1]->pos(), QPoint(px(360 - 100), px(2640 - 100)));
}

TEST_F(LevelClockTest, NoToTheTimeOutEndsTheProgramWithNoLaterStep)
{
    frmLevel& screen = openLevel(2);
    findAll(screen);
    // With all five found and the clock at 100, the next tick meets both ends at once: 101 is the
    // time-out and Missing is 0. The time-out has to come first and keep the completion from
    // running.
    screen.Ticks = 100;
    fakes().boxes.answers = {BoxAnswer::No};
    tick(screen);
    // The fake only counts the termination and the process runs on, so a step wrongly taken after
    // it would show in the checks below.
    EXPECT_EQ(fakes().termination.terminated, 1);
    ASSERT_EQ(fakes().boxes.shown.size(), 1u) << "the completion box does not come";
    EXPECT_EQ(screen.Ticks, 101);
    EXPECT_EQ(screen.LevelDone, 0);
    EXPECT_EQ(screen.Missing, 0) << "no restart";
    // The five sounds belong to the five finds; a clap would be the sixth.
    EXPECT_EQ(fakes().waves.played.size(), 5u) << "no clap";
    EXPECT_TRUE(screen.isLoaded());
}

TEST_F(LevelClockTest, AFifthFindAfterTheHundredthTickIsLostToTheTimeOut)
{
    frmLevel& screen = openLevel(1);
    for (int i = 0; i < 4; ++i)
        clickHotSpot(screen, i);
    tick(screen, 100);
    // The find is accepted at 100, but completion waits for a tick, and the next one is the 101st.
    clickHotSpot(screen, 4);
    fakes().boxes.answers = {BoxAnswer::Yes};
    tick(screen);
    ASSERT_EQ(fakes().boxes.shown.size(), 1u);
    EXPECT_EQ(fakes().boxes.shown[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(screen.Missing, 5) << "all five finds cleared";
    EXPECT_TRUE(screen.isLoaded());
    // loaded() only looks. Reaching the screen through get() or the arrow would load it and spoil
    // the check.
    EXPECT_EQ(forms::FrmLevel2.loaded(), nullptr);
}

TEST_F(LevelClockTest, TheCompletionFigure)
{
    struct Case {
        int level;
        int ticksBefore;  // the completing tick adds one
        QString figure;
    };
    // The figure is (100 - Ticks) x (level + 1) plus a base of 1000 that grows by 250 a level. For
    // level 4, 96 before the tick makes Ticks 97, and 3 x 5 + 1750 = 1765.
    const Case cases[] = {
        {1, 0, "1198"},   // (100 - 1) x 2 + 1000
        {1, 99, "1000"},  // on the tick with Ticks 100: no bonus
        {2, 49, "1400"},  // 50 x 3 + 1250
        {3, 9, "1860"},   // 90 x 4 + 1500
        {4, 96, "1765"},  // 3 x 5 + 1750
        {5, 0, "2594"},   // 99 x 6 + 2000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", Ticks " << c.ticksBefore + 1);
        frmLevel& screen = openLevel(c.level);
        findAll(screen);
        screen.Ticks = static_cast<std::int16_t>(c.ticksBefore);
        QString labelWhileOpen;
        bool clapBeforeBox = false;
        const QObject scope;  // what is still posted when the case ends is dropped
        // The label is read while the box is open because the screen is unloaded once it closes.
        // The last wave played by then must be the clap, which proves the order of sound and box.
        fakes().boxes.whileOpen = [&](const ShownBox&) {
            labelWhileOpen = screen.lblScore->text();
            clapBeforeBox = fakes().waves.played.back() == AppPath() + "/X/clap.wav";
        };
        if (c.level == 5)
            closeEndScreenOnceShown(scope);
        tick(screen);
        ASSERT_EQ(fakes().boxes.shown.size(), 1u);
        const ShownBox& box = fakes().boxes.shown[0];
        EXPECT_EQ(box.text, QStringLiteral("LiVeLLo %1 CoMPLeTaTO!!").arg(c.level));
        EXPECT_EQ(box.buttons, BoxButtons::OK);
        EXPECT_EQ(box.icon, BoxIcon::Information);
        EXPECT_EQ(box.title, ":: - TaLPiNerCo v1.0");
        EXPECT_EQ(labelWhileOpen, c.figure) << "the bare figure, no prefix";
        EXPECT_TRUE(clapBeforeBox);
        // Unloading does not destroy the object at once, so the reference can still be read here,
        // before resetProgram().
        EXPECT_EQ(screen.Score, 5 * screen.row().pointsPerFind) << "Score keeps its value";
        EXPECT_FALSE(screen.isLoaded()) << "the screen is left";
        resetProgram();
        // Each case expects exactly one box, so the record has to start empty again.
        fakes().reset();
    }
}

TEST_F(LevelClockTest, TheLevelsFollowOneAnotherEachLoadedOnceAndFresh)
{
    frmLevel* screen = &openLevel(1);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        // Seven ticks move the old level's clock off 0, so the 0 expected of the next screen
        // cannot be a value that merely stayed put.
        tick(*screen, 7);
        findAll(*screen);
        // A QPointer turns null when its object is destroyed, which lets the test tell an unloaded
        // screen from a deleted one.
        QPointer<frmLevel> left = screen;
        tick(*screen);
        EXPECT_FALSE(left->isLoaded());
        EXPECT_EQ(forms::levelScreen(level).loaded(), nullptr);
        frmLevel* next = forms::levelScreen(level + 1).loaded();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, left.data());
        EXPECT_TRUE(next->isVisible());
        EXPECT_EQ(next->subWindow()->pos(), QPoint(0, 0));
        EXPECT_EQ(next->subWindow()->mdiArea(), forms::frmMDIMain->mdiArea());
        EXPECT_EQ(next->Ticks, 0);
        EXPECT_EQ(next->Score, 0);
        EXPECT_EQ(next->lblScore->text(), "Punteggio: 0");
        EXPECT_EQ(next->lblLivello->text(), QString::fromLatin1(next->row().caption));
        EXPECT_EQ(next->tmrUpdate->Interval(), 100) << "its first tick 100 ms after its load";
        EXPECT_FALSE(left->tmrUpdate->Enabled()) << "no further tick of the level left";
        // Deferred deletions wait for an event loop. Sending them by hand destroys the old screen
        // here, so the null check below is meaningful.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(left.isNull());
        screen = next;
    }
}

TEST_F(LevelClockTest, LevelFiveClosesTheMainWindowBeforeTheEndScreenShows)
{
    frmLevel& screen = openLevel(5);
    findAll(screen);
    // Both flags start false, so the test also fails if the callback does not run, or if its
    // ASSERT_NE returns early, which leaves only the lambda.
    bool mainGoneWhenShown = false;
    bool endScreenModal = false;
    // The tick waits in the end screen's modal show; the player's click on
    // its photo ends it.
    const QObject scope;  // dropped if still posted when the test ends
    QTimer::singleShot(0, &scope, [&] {
        frmCongratulazioni* end = forms::frmCongratulazioni.loaded();
        ASSERT_NE(end, nullptr);
        mainGoneWhenShown = forms::frmMDIMain.loaded() == nullptr && end->isVisible();
        endScreenModal = end->isModal();
        end->Unload();
    });
    tick(screen);
    EXPECT_TRUE(mainGoneWhenShown);
    EXPECT_TRUE(endScreenModal);
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(forms::levelScreen(level).loaded(), nullptr) << "no level screen is left";
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 1) << "no window is left";
}
