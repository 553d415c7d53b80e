// The solutions window closes on a click on its button or its background:
// a press there that is released elsewhere is no click and leaves it open.

#include "FrameTest.h"

#include "frame/frmHelp.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

class SolutionsReleaseTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SolutionsSeen = VbFalse;
    }
    void TearDown() override
    {
        GameTest::TearDown();
        SolutionsSeen = VbFalse;
    }
};

// The left button pressed and released at two points of a shown window, in
// its own coordinates.
void pressThenRelease(QWidget* window, QPoint pressAt, QPoint releaseAt)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, pressAt);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, releaseAt);
}

}  // namespace

TEST_F(SolutionsReleaseTest, APressOnTheButtonOrTheBackgroundReleasedOffItLeavesTheWindowOpen)
{
    const struct {
        const char* where;
        QPoint (*press)(frmHelp&);
        QPoint (*releaseOff)(frmHelp&);
    } cases[] = {
        {"button, released on the background", [](frmHelp& h) { return centreIn(h.Command1); },
         [](frmHelp&) { return QPoint(100, 302); }},
        {"background, released outside the window", [](frmHelp&) { return QPoint(100, 302); },
         [](frmHelp& h) { return QPoint(h.width() + 5, 302); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        HelpCommand();
        frmHelp& help = *forms::frmHelp;
        pressThenRelease(&help, c.press(help), c.releaseOff(help));
        EXPECT_EQ(forms::frmHelp.loaded(), &help);
        EXPECT_EQ(SolutionsSeen, VbFalse);

        pressThenRelease(&help, c.press(help), c.press(help));
        EXPECT_EQ(forms::frmHelp.loaded(), nullptr) << "pressed and released there, a click";
        EXPECT_EQ(SolutionsSeen, VbTrue);
        resetProgram();
        SolutionsSeen = VbFalse;
    }
}
