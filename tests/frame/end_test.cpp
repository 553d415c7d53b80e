#include "FrameTest.h"

#include "frame/frmAbout.h"
#include "frame/frmCongratulazioni.h"
#include "frame/frmHelp.h"
#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "frame/frmMsgBox.h"
#include "levels/frmLevel.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

class EndScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The flag is global and outlives a test; left set, it would make HelpCommand() refuse to
        // open the window.
        SolutionsSeen = VbFalse;
    }

    // Shows the end screen as level 5 does and runs `whileOpen` inside its
    // modal show; true when the show has returned.
    bool showEndScreen(const std::function<void(frmCongratulazioni&)>& whileOpen)
    {
        CenterForm(*forms::frmCongratulazioni);
        QPointer<frmCongratulazioni> end = forms::frmCongratulazioni.loaded();
        bool returned = false;
        const QObject scope;  // dropped if still posted when the show has returned
        QTimer::singleShot(0, &scope, [&] {
            if (end)
                whileOpen(*end);
            // Whatever the case left open goes now, so the show returns.
            if (!returned && end && end->isLoaded())
                end->Unload();
        });
        forms::frmCongratulazioni->ShowModal();
        returned = true;
        return !end || !end->isLoaded();
    }

    static QPoint photoOutsideTheLabels(const frmCongratulazioni& end)
    {
        return end.Picture1->mapTo(&end, QPoint(300, 450));
    }

    static bool namesHoldNothing()
    {
        // Every name but the end screen's own.
        return std::none_of(forms::AllWindows.begin(), forms::AllWindows.end(), [](FormInstance* name) {
            return name != &forms::frmCongratulazioni && name->loadedForm();
        });
    }
};

}  // namespace

TEST_F(EndScreenTest, AClickOnThePhotoWithNoOtherWindowEndsTheProgram)
{
    bool closedByClick = false;
    EXPECT_TRUE(showEndScreen([&](frmCongratulazioni& end) {
        EXPECT_TRUE(isCentred(end, 2));
        QPointer<frmCongratulazioni> closing = &end;
        clickInWindow(&end, photoOutsideTheLabels(end));
        closedByClick = !closing || !closing->isLoaded();
    }));
    EXPECT_TRUE(closedByClick);
    EXPECT_TRUE(namesHoldNothing());
    EXPECT_EQ(forms::frmCongratulazioni.loaded(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 1);
}

TEST_F(EndScreenTest, WindowsStillOpenOutliveTheirNamesAndKeepTheProgramRunning)
{
    AutoreCommand();
    HelpCommand();
    QPointer<frmAbout> about = forms::frmAbout.loaded();
    QPointer<frmHelp> help = forms::frmHelp.loaded();
    ASSERT_TRUE(about && help);

    EXPECT_TRUE(showEndScreen([&](frmCongratulazioni& end) { clickInWindow(&end, photoOutsideTheLabels(end)); }));

    EXPECT_TRUE(namesHoldNothing());
    ASSERT_TRUE(about && help);
    EXPECT_TRUE(about->isLoaded() && about->isVisible());
    EXPECT_TRUE(help->isLoaded() && help->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 0);

    // Both go on working: the countdown closes the solutions, the title
    // keeps cycling, and the program ends with the last of them.
    for (int tick = 0; tick < 4; ++tick)
        help->Timer1->fire();
    EXPECT_FALSE(help && help->isLoaded());
    fakes().random.values = {0.0f, 0.0f, 0.0f};
    about->Timer1->fire();
    EXPECT_EQ(about->Label1->foreColour(), Rgb(0, 0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 0);

    clickInWindow(about, centreIn(about->Command1));
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes().termination.lastWindowGoneCount, 1);
}

TEST_F(EndScreenTest, ClicksOnTheHeadlineOrTheClosingNoteDoNothing)
{
    bool stayed = false;
    EXPECT_TRUE(showEndScreen([&](frmCongratulazioni& end) {
        AutoreCommand();  // a name that a release would empty
        clickInWindow(&end, centreIn(end.Label1));
        clickInWindow(&end, centreIn(end.Label2));
        stayed = end.isLoaded() && end.isVisible() && forms::frmAbout.loaded() != nullptr;
        end.close();  // the window manager's close request: no close button, so ignored
        stayed = stayed && end.isLoaded();
        clickInWindow(&end, photoOutsideTheLabels(end));
    }));
    EXPECT_TRUE(stayed);
}
