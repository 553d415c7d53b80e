/*
 * Walks the solutions window through its single use: HelpCommand opens it, a click or the fourth
 * timer tick closes it, and the close turns SolutionsSeen from VbFalse to VbTrue, after which the
 * command answers with a refusal box. Timer1 is fired by hand, so the tests do not wait for real
 * seconds. Whether the window is open is read from forms::frmHelp.loaded(), which is null once it
 * has closed. The last test compares the drawn window with the positions in SolutionsLayout.
 */
#include "FrameTest.h"

#include "frame/frmHelp.h"
#include "frame/SolutionsLayout.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <cstdlib>
#include <functional>

namespace {

class SolutionsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SolutionsSeen = VbFalse;  // as the main window's load leaves it
    }
    // SolutionsSeen is a global that outlives the fixture. Clearing it after the base teardown
    // keeps a value left by a test, or set during that teardown, from reaching the next test in
    // the process.
    void TearDown() override
    {
        GameTest::TearDown();
        SolutionsSeen = VbFalse;
    }

    // Opens the solutions window with the Help command.
    frmHelp& open()
    {
        HelpCommand();
        // loaded() only looks. Dereferencing the name would load the window on first touch and so
        // hide a command that had opened nothing.
        frmHelp* help = forms::frmHelp.loaded();
        EXPECT_NE(help, nullptr);
        return *help;
    }
};

}  // namespace

TEST_F(SolutionsTest, AvailableOpenSeenAndBackToAvailable)
{
    frmHelp& help = open();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(isCentred(help, 2));
    EXPECT_EQ(SolutionsSeen, VbFalse) << "still available while open";
    EXPECT_TRUE(fakes().boxes.shown.empty());
    help.close();  // the window manager's close request: no close button, so ignored
    EXPECT_EQ(forms::frmHelp.loaded(), &help);

    // This tick moves the countdown to -2 before the click, so the "-3" expected of the second
    // window further down shows a new count and not a resumed one.
    help.Timer1->fire();
    clickInWindow(&help, centreIn(help.Command1));
    EXPECT_EQ(forms::frmHelp.loaded(), nullptr);
    EXPECT_EQ(SolutionsSeen, VbTrue);

    HelpCommand();
    ASSERT_EQ(fakes().boxes.shown.size(), 1u);
    const ShownBox& refusal = fakes().boxes.shown[0];
    EXPECT_EQ(refusal.text, "Spiacenti, è possibile accedere alle soluzioni una sola volta!");
    EXPECT_EQ(refusal.buttons, BoxButtons::OK);
    EXPECT_EQ(refusal.icon, BoxIcon::Critical);
    EXPECT_EQ(refusal.title, ":: - TaLPiNerCo v1.0");
    EXPECT_EQ(forms::frmHelp.loaded(), nullptr) << "a refusal opens nothing";
    EXPECT_EQ(SolutionsSeen, VbTrue);

    SolutionsSeen = VbFalse;  // level screen 2 activated
    frmHelp& again = open();
    EXPECT_EQ(fakes().boxes.shown.size(), 1u);
    EXPECT_EQ(again.Label1->caption(), "-3") << "a fresh window counts down afresh";
    EXPECT_TRUE(again.Timer1->Enabled());
}

TEST_F(SolutionsTest, CountsDownAndClosesItselfOnTheFourthTick)
{
    frmHelp& help = open();
    EXPECT_EQ(help.Label1->caption(), "-3");
    EXPECT_EQ(help.Timer1->Interval(), 1000);
    // The count runs -3, -2, -1, 0, 1 and closes the window only on turning positive, so at 0 it
    // must still be open with the solutions not yet marked as seen.
    for (const char* caption : {"-2", "-1", "0"}) {
        help.Timer1->fire();
        EXPECT_EQ(help.Label1->caption(), caption);
        EXPECT_EQ(forms::frmHelp.loaded(), &help);
        EXPECT_EQ(SolutionsSeen, VbFalse);
    }
    // The window closes from inside its own timer's handler. The QPointer would turn null if the
    // object were deleted there, so the assertion after the tick guards the reads of its label and
    // timer.
    QPointer<frmHelp> closing = &help;
    help.Timer1->fire();
    ASSERT_FALSE(closing.isNull());
    EXPECT_EQ(closing->Label1->caption(), "1");
    EXPECT_FALSE(closing->Timer1->Enabled());
    EXPECT_FALSE(closing->isVisible());
    EXPECT_EQ(forms::frmHelp.loaded(), nullptr);
    EXPECT_EQ(SolutionsSeen, VbTrue);
}

TEST_F(SolutionsTest, TheButtonAndTheBackgroundCloseItButNoPictureOrText)
{
    // Circle positions are relative to the inside of their thumbnail, so that corner is first
    // mapped to window coordinates. Adding 8 in each direction reaches the middle of a 17-pixel
    // circle, whose pixels run from 0 to 16.
    const auto circleCentre = [](frmHelp& help) {
        const SolutionThumbnail& level1 = SolutionsLayout(1);
        const QPoint corner = help.Thumbnails[0]->inside()->mapTo(&help, QPoint(0, 0));
        return corner + QPoint(px(level1.circles[0].left) + 8, px(level1.circles[0].top) + 8);
    };
    // The points are functions of the window because each case opens a new one, and a position can
    // only be asked of controls that exist.
    const struct {
        const char* where;
        std::function<QPoint(frmHelp&)> at;
        bool closes;
    } cases[] = {
        {"button", [](frmHelp& h) { return centreIn(h.Command1); }, true},
        {"row between thumbnails 1 and 4", [](frmHelp&) { return QPoint(100, 302); }, true},
        {"lower right, above the help text", [](frmHelp&) { return QPoint(440, 320); }, true},
        {"lower right, beside the button", [](frmHelp&) { return QPoint(620, 530); }, true},
        {"thumbnail", [](frmHelp& h) { return centreIn(h.Thumbnails[2]); }, false},
        {"circle", circleCentre, false},
        {"help text", [](frmHelp& h) { return centreIn(h.Label2); }, false},
        {"countdown", [](frmHelp& h) { return centreIn(h.Label1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SolutionsSeen = VbFalse;
        frmHelp& help = open();
        // One tick leaves the count at -2, three ticks short of closing, so a window that is gone
        // afterwards was closed by the click.
        help.Timer1->fire();
        clickInWindow(&help, c.at(help));
        // Comparing the two truth values covers both directions: a closing spot must empty the
        // name and any other spot must leave it filled.
        EXPECT_EQ(forms::frmHelp.loaded() == nullptr, c.closes);
        EXPECT_EQ(SolutionsSeen, c.closes ? VbTrue : VbFalse);
        // Cases that do not close the window leave it open. Without this reset the next
        // HelpCommand would find that window, with its countdown already advanced.
        resetProgram();
    }
}

TEST_F(SolutionsTest, HelpWhileOpenCentresTheSameWindowWithoutReloading)
{
    frmHelp& help = open();
    help.Timer1->fire();
    // The window is moved to the corner so that the centring by the second command can be seen.
    // The assertion below makes sure that it really was off centre.
    help.setLeft(0);
    help.setTop(0);
    ASSERT_FALSE(isCentred(help, 2));

    HelpCommand();

    EXPECT_EQ(forms::frmHelp.loaded(), &help);
    EXPECT_TRUE(isCentred(help));
    EXPECT_EQ(help.Label1->caption(), "-2") << "the countdown runs on";
    // One tick came before the second command and three follow, four in all. A restarted countdown
    // would stand at 0 here with the window still open.
    for (int tick = 0; tick < 3; ++tick)
        help.Timer1->fire();
    EXPECT_EQ(forms::frmHelp.loaded(), nullptr) << "still four ticks after the load";
}

TEST_F(SolutionsTest, EachCircleRingsItsPlaceOnItsThumbnail)
{
    frmHelp& help = open();
    // The grab paints the window together with its child controls, so the circles are seen as they
    // lie over the photos, in window coordinates.
    const QImage image = help.grab().toImage();
    for (int level = 1; level <= 5; ++level) {
        const SolutionThumbnail& thumbnail = SolutionsLayout(level);
        // Level 3's photo is dark: its circles are white, the others black.
        const QColor ring = level == 3 ? QColor(Qt::white) : QColor(Qt::black);
        // Inside the thumbnail's one-pixel border.
        const QPoint corner(px(thumbnail.left) + 1, px(thumbnail.top) + 1);
        for (const SolutionCircle& circle : thumbnail.circles) {
            SCOPED_TRACE(circle.name);
            const QPoint at = corner + QPoint(px(circle.left), px(circle.top));
            // The 17-pixel circle's two-pixel ring at the middle of its top
            // and of its left side.
            // Smoothing may leave the outer pixels a shade off.
            for (const QPoint offset : {QPoint(8, 0), QPoint(8, 1), QPoint(0, 8), QPoint(1, 8)}) {
                const QColor seen = image.pixelColor(at + offset);
                // Each channel may differ by up to 23, so a black ring passes with values from 0
                // to 23 and a white one from 232 to 255.
                EXPECT_TRUE(std::abs(seen.red() - ring.red()) < 24 && std::abs(seen.green() - ring.green()) < 24 &&
                            std::abs(seen.blue() - ring.blue()) < 24)
                    << "at " << (at + offset).x() << "," << (at + offset).y() << ": " << seen.name().toStdString();
            }
        }
    }
}
