/*
 * Checks the level screens as windows: their state after loading and after activation, their place
 * in a container, the drawing of the bar, closing, and the main window's keys and menus. Loading
 * and activation are separate steps: a load sets the counters and starts the timer, while the
 * first activation, which Show() brings, sets the caption and the size. The holders in forms load
 * a form when it is used through the arrow, the star or get(), and loaded() only reports it, so
 * the choice between them matters in each check. Sizes are in twips, with a tolerance of 15, one
 * pixel.
 */
#include "frame/frmMDIMain.h"
#include "levels/LevelFixture.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "program/Forms.h"
#include "program/LevelContainer.h"
#include "program/Module1.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class LevelScreenTest : public LevelTest {};

// A level screen loaded as the level before it opens it, and not yet
// activated.
frmLevel& loadOnly(int level)
{
    // Loading the main window also loads level screen 1, so for level 1 the screen returned below
    // is the one already in place.
    forms::frmMDIMain->Show();
    if (level == 1)
        return *forms::frmLevel1;
    forms::frmLevel1->Unload();
    // This first use of the holder loads the screen but does not show it, which keeps it short of
    // its activation.
    forms::levelScreen(level)->setTop(0);
    return *forms::levelScreen(level);
}

}  // namespace

TEST_F(LevelScreenTest, RightAfterItsLoadEveryScreenIsSetForPlay)
{
    struct Case {
        int level;
        float designWidth, designHeight;
    };
    const Case cases[] = {{1, 10020, 8250}, {2, 10035, 8220}, {3, 10020, 8220}, {4, 10035, 8220}, {5, 10035, 8220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        frmLevel& screen = loadOnly(c.level);
        // Level screen 1 shows together with the main window and may be activated by now, so the
        // state before activation is checked on levels 2 to 5 only.
        if (c.level > 1) {
            EXPECT_EQ(screen.lblLivello->text(), "***") << "no caption before the first activation";
            EXPECT_NEAR(screen.Width(), c.designWidth, 15);
            EXPECT_NEAR(screen.Height(), c.designHeight, 15);
        }
        EXPECT_EQ(screen.lblParticolari->text(), "Particolari mancanti: 5");
        EXPECT_EQ(screen.lblScore->text(), "Punteggio: 0");
        EXPECT_EQ(screen.Ticks, 0);
        EXPECT_EQ(screen.Missing, 5);
        EXPECT_EQ(screen.Score, 0);
        EXPECT_EQ(screen.LevelDone, 0);
        for (int i = 0; i < 5; ++i) {
            // isVisibleTo() asks whether the marker would show if the screen did. Plain
            // isVisible() is false for any child of a hidden screen and would prove nothing here.
            EXPECT_FALSE(screen.shpFind[static_cast<std::size_t>(i)]->isVisibleTo(&screen)) << "marker " << i + 1;
            EXPECT_EQ(screen.Found[static_cast<std::size_t>(i)], 0);
        }
        EXPECT_FALSE(screen.picProgress->isVisibleTo(&screen));
        EXPECT_FALSE(screen.picProgressSlide->isVisibleTo(screen.picProgress));
        EXPECT_TRUE(screen.tmrUpdate->Enabled());
        EXPECT_EQ(screen.tmrUpdate->Interval(), 100) << "the first tick comes 100 ms after the load";

        // Showing activates the screen, which replaces the placeholder caption and brings the five
        // design sizes to one common size, 10110 x 9050.
        screen.Show();
        EXPECT_EQ(screen.lblLivello->text(), QString::fromLatin1(screen.row().caption));
        EXPECT_NEAR(screen.Width(), 10110, 15);
        EXPECT_NEAR(screen.Height(), 9050, 15);
        EXPECT_EQ(screen.subWindow()->pos(), QPoint(0, 0));
        resetProgram();
    }
}

TEST_F(LevelScreenTest, AScreenGoesIntoTheContainerItIsGivenWithoutLoadingTheMainWindow)
{
    QMdiArea area;
    // The container has to be set before the screen's first use, since the load places the screen
    // in it.
    setLevelContainer(&area);
    QPointer<frmLevel> screen = &forms::FrmLevel2.get();
    EXPECT_EQ(screen->subWindow()->mdiArea(), &area);
    EXPECT_EQ(forms::frmMDIMain.loaded(), nullptr);
    screen->Unload();
    // Unload() leaves the object to a deferred deletion; once that is sent, the QPointer is null
    // and the subwindow list can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty()) << "an unloaded screen leaves its container";
}

TEST_F(LevelScreenTest, TheMainWindowIsSizedFromLevelOnesDesignSize)
{
    forms::frmMDIMain.get();  // loading it loads level screen 1
    ASSERT_NE(forms::frmLevel1.loaded(), nullptr);
    // The window takes level 1's design size plus 200 and 880, so 10220 x 9130. Had it used the
    // size after activation, it would be 10310 x 9930.
    EXPECT_NEAR(forms::frmMDIMain->Width(), 10020 + 200, 15);
    EXPECT_NEAR(forms::frmMDIMain->Height(), 8250 + 880, 15);
    EXPECT_EQ(forms::frmLevel1->subWindow()->pos(), QPoint(0, 0));
    EXPECT_EQ(forms::frmLevel1->lblLivello->text(), "***");

    forms::frmMDIMain->Show();
    // Waits with events running until the window is active, because the centring and the caption
    // checked below come with activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(forms::frmMDIMain.loaded()));
    EXPECT_TRUE(forms::frmLevel1->isVisible()) << "level screen 1 shows with the main window";
    EXPECT_EQ(forms::frmLevel1->lblLivello->text(), "LuCeRNoVa - Livello 1");
    EXPECT_NEAR(forms::frmMDIMain->Width(), 10020 + 200, 15) << "not sized again from 10110 x 9050";
    EXPECT_NEAR(forms::frmMDIMain->Height(), 8250 + 880, 15);
    // On a desktop of 1024 x 768 pixels at 15 twips each, Left is (15360 - 10220) / 2 = 2570 and
    // Top is (11520 - 9130) / 2 = 1195.
    EXPECT_NEAR(forms::frmMDIMain->Left(), (1024 * 15 - forms::frmMDIMain->Width()) / 2, 15) << "centred on activation";
    EXPECT_NEAR(forms::frmMDIMain->Top(), (768 * 15 - forms::frmMDIMain->Height()) / 2, 15);
}

TEST_F(LevelScreenTest, OnlyLevelTwosActivationClearsSolutionsSeen)
{
    for (int level = 1; level <= 5; ++level) {
        frmLevel& screen = loadOnly(level);
        screen.Show();
        // Set after Show(), which already activates the screen once; set earlier, the flag could
        // be cleared before the activation under test.
        SolutionsSeen = VbTrue;
        screen.activate();
        EXPECT_EQ(SolutionsSeen, level == 2 ? VbFalse : VbTrue) << "level " << level;
        // A second activation must leave the flag as the first did, so the effect neither toggles
        // nor wears off.
        screen.activate();
        EXPECT_EQ(SolutionsSeen, level == 2 ? VbFalse : VbTrue) << "level " << level << ", again";
        resetProgram();
    }
}

TEST_F(LevelScreenTest, TheBarShowsTheFractionClippedAtTheFramesInside)
{
    frmLevel& screen = openLevel(1);
    const QRgb green = 0x00FF00;
    const QRgb black = 0x000000;

    screen.UpdateProgress(0);
    EXPECT_TRUE(screen.picProgress->isVisible());
    EXPECT_EQ(barPixel(screen, 0.0), black) << "an empty black frame";

    // At a half the slide ends in the middle, and the samples lie a quarter of the width to each
    // side of it.
    screen.UpdateProgress(0.5f);
    EXPECT_EQ(barPixel(screen, 0.25), green);
    EXPECT_EQ(barPixel(screen, 0.75), black);

    screen.UpdateProgress(1);
    EXPECT_EQ(barPixel(screen, 0.0), green);
    EXPECT_EQ(barPixel(screen, 0.999), green) << "full at 1";

    // A fraction above 1 is accepted and the slide is cut at the frame. The last column stays
    // black as the border, and the one before it is green.
    screen.UpdateProgress(1.5f);
    const QImage bar = picture(screen.picProgress);
    EXPECT_EQ(bar.pixel(bar.width() - 1, bar.height() / 2) & 0xFFFFFF, black) << "the frame's border stays";
    EXPECT_EQ(bar.pixel(bar.width() - 2, bar.height() / 2) & 0xFFFFFF, green) << "clipped at the inside's edge";
    EXPECT_EQ(bar.pixel(0, 0) & 0xFFFFFF, black);

    // No text at any fraction: every pixel is the frame's black or the
    // slide's green.
    for (const float fraction : {0.0f, 0.37f, 1.0f}) {
        screen.UpdateProgress(fraction);
        const QImage image = picture(screen.picProgress);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                // ASSERT leaves the test at the first odd pixel, where EXPECT would report each
                // one of the picture.
                ASSERT_TRUE(pixel == green || pixel == black) << "at " << x << "," << y;
            }
        }
    }

    // Called while the bar shows, it hides both frame and slide. The slide is asked relative to
    // its parent, as a hidden frame would make it invisible in any case.
    screen.StartAndStopProgress();
    EXPECT_FALSE(screen.picProgress->isVisible());
    EXPECT_FALSE(screen.picProgressSlide->isVisibleTo(screen.picProgress));
}

TEST_F(LevelScreenTest, NoCommandClosesALevelScreen)
{
    frmLevel& screen = openLevel(1);
    // The ampersand marking a mnemonic is removed first, otherwise a text such as "C&lose" would
    // slip past the search.
    for (QAction* action : screen.subWindow()->systemMenu()->actions())
        EXPECT_FALSE(action->text().remove('&').contains("Close", Qt::CaseInsensitive)) << action->text().toStdString();
    // Closing the subwindow directly goes round the menu, so the refusal has to lie in the
    // handling of the close itself.
    screen.subWindow()->close();
    EXPECT_TRUE(screen.isLoaded());
    EXPECT_TRUE(screen.isVisible());
}

TEST_F(LevelScreenTest, ClosingTheMainWindowClosesTheLevelScreenInIt)
{
    frmLevel& screen = openLevel(1);
    QPointer<frmLevel> level = &screen;
    forms::frmMDIMain->close();
    EXPECT_EQ(forms::frmMDIMain.loaded(), nullptr);
    EXPECT_EQ(forms::frmLevel1.loaded(), nullptr);
    // The object must outlive the close for a moment, or its timer could not be asked whether it
    // has stopped.
    ASSERT_FALSE(level.isNull());
    EXPECT_FALSE(level->tmrUpdate->Enabled()) << "its clock goes with it";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(level.isNull());
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 1) << "no window is left";
}

TEST_F(LevelScreenTest, FunctionKeysOfTheMainWindow)
{
    openLevel(1);
    frmMDIMain* main = forms::frmMDIMain.loaded();
    // Qt matches menu shortcuts against the active window, so a key sent before activation could
    // go unheard.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    QTest::keyClick(main, Qt::Key_F7);
    ASSERT_EQ(fakes().boxes.shown.size(), 1u);
    const ShownBox& notice = fakes().boxes.shown[0];
    EXPECT_EQ(notice.text, QString::fromUtf8("Il progetto è in fase di lavorazione"));
    EXPECT_EQ(notice.buttons, BoxButtons::OK);
    EXPECT_EQ(notice.icon, BoxIcon::Information);
    EXPECT_EQ(notice.title, ":: - TaLPiNerCo v1.0");
    EXPECT_EQ(fakes().termination.terminated, 0);

    QTest::keyClick(main, Qt::Key_F12);
    EXPECT_EQ(fakes().termination.terminated, 1) << "F12 ends the program at once";
    // The one box counted is still the notice from F7.
    EXPECT_EQ(fakes().boxes.shown.size(), 1u) << "no question asked";
}

TEST_F(LevelScreenTest, TheMenusHoldTheirItems)
{
    frmMDIMain& main = *forms::frmMDIMain;
    // Flattens the menu bar into one list: a menu's title, then its items as text, space and
    // shortcut, with "-" for a separator. An item without a shortcut therefore ends in a space, as
    // "Autore " does.
    QStringList seen;
    for (QAction* menu : main.menuBar()->actions()) {
        seen << menu->text();
        for (QAction* item : menu->menu()->actions())
            seen << (item->isSeparator() ? QStringLiteral("-") : item->text() + ' ' + item->shortcut().toString());
    }
    EXPECT_EQ(seen, (QStringList{"File", "&Help F1", "-", "&Esci F12", "Musica", "Carica Mp3 da... F7", "Informazioni",
                                 "Autore "}));
    EXPECT_EQ(main.windowTitle(), ":: - TaLPiNeRCo v1.0");
}
