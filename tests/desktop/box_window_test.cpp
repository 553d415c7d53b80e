/*
 * Opens message boxes through the game's own calls and inspects them from inside their wait. Each
 * test first hands its steps to whileRealBoxOpen and then makes the call that opens the box; that
 * order matters, because the call returns only once the box is answered. Window manager hints are
 * read back from the X server, and titles are compared as pixels grabbed from the screen, the
 * box's bar against that of a much wider window.
 */
#include "desktop/RealBox.h"
#include "desktop/X11Window.h"
#include "frame/frmMDIMain.h"
#include "platform/Label.h"
#include "platform/MessageBoxes.h"
#include "program/Forms.h"
#include "program/Module1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// The program's message boxes as real windows in openbox's frames: a
// Yes/No box is answered only by Yes or No, an OK box by anything that
// closes it, and every box is wide enough for its whole title.
namespace {

class YesNoBoxTest : public RealBoxTest {
protected:
    // Esc, openbox's Alt+F4 and a pager's close request: none answers the box.
    void tryEveryCancel(QMessageBox& box)
    {
        // pressKey waits for the program to respond, so visibility can be checked straight after
        // it.
        for (const char* key : {"Escape", "alt+F4"}) {
            pressKey(key);
            EXPECT_TRUE(box.isVisible()) << key << " leaves the box open";
        }
        x11::requestClose(box.winId());
        // requestClose only sends a message. Without this wait the check below would pass before
        // the request had reached the box.
        QTest::qWait(300);
        EXPECT_TRUE(box.isVisible()) << "a close request leaves the box open";
        EXPECT_EQ(fakes().termination.terminated, 0) << "the game runs on";
    }
};

// The title as the window manager draws it on an active window's title
// bar: the columns that hold the title's white text, cut out of the bar.
QImage titleText(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    // Window 0 is the whole screen. The title bar belongs to the window manager, so grabbing the
    // window itself would miss it; the strip runs from the frame's top to the top of the window's
    // contents.
    const QImage bar = QGuiApplication::primaryScreen()
                           ->grabWindow(0, frame.x(), frame.y(), frame.width(), window.geometry().top() - frame.top())
                           .toImage();
    int first = -1;
    int last = -1;
    for (int x = 0; x < bar.width(); ++x) {
        for (int y = 0; y < bar.height(); ++y) {
            const QRgb pixel = bar.pixel(x, y);
            // Near-white counts as text. With the first such pixel in column 40 and the last in
            // column 95, the cut is 56 columns wide. Cutting to the text makes bars of different
            // widths comparable. With no white pixel at all the result is a null image.
            if (qRed(pixel) >= 250 && qGreen(pixel) >= 250 && qBlue(pixel) >= 250) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
    }
    return first < 0 ? QImage() : bar.copy(first, 0, last - first + 1, bar.height());
}

// The title as it stands on the bar of a window far wider than it needs.
QImage wholeTitleText(const QString& title)
{
    QWidget window;
    window.setWindowTitle(title);
    window.resize(800, 100);
    window.show();
    // The window must be active, since titleText looks for the white text of an active title bar;
    // the short wait after it lets the frame be redrawn.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
    QTest::qWait(200);
    return titleText(window);
}

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr std::uint32_t HintsFunctions = 1u << 0;
// This bit is looked up in the second value, and it means something only when HintsFunctions is
// set in the first.
constexpr std::uint32_t FunctionClose = 1u << 5;

}  // namespace

TEST_F(YesNoBoxTest, TheTimeOutBoxIgnoresEscAndCloseAndYesRestartsTheLevel)
{
    frmLevel& screen = levelAboutToRunOut();
    whileRealBoxOpen(scope, [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), "TeMPo SCaDuTo!\nVuoi RiCoMiNCiaRe iL LiVeLLo 1 ?!?");
        const std::vector<std::uint32_t> hints = x11::values(box.winId(), "_MOTIF_WM_HINTS");
        // A failed ASSERT leaves only this lambda, not the test: the box stays open, and
        // whileRealBoxOpen then closes it with a failure.
        ASSERT_GE(hints.size(), 2u);
        EXPECT_TRUE(hints[0] & HintsFunctions) << "the box tells the window manager its commands";
        EXPECT_FALSE(hints[1] & FunctionClose) << "and close is not among them";
        tryEveryCancel(box);
        // The tick that opened the box has already counted up to 101 and is blocked in the box's
        // wait; the reset to 0 comes only after Yes.
        EXPECT_EQ(screen.Ticks, 101) << "the tick still waits for the answer";
        clickButton(box, QMessageBox::Yes);
    });
    tick(screen);
    EXPECT_EQ(screen.Ticks, 0) << "Yes restarted the level";
    EXPECT_EQ(screen.lblScore->text(), "Punteggio: 0");
    EXPECT_TRUE(screen.isLoaded());
    EXPECT_EQ(fakes().termination.terminated, 0);
}

TEST_F(YesNoBoxTest, NoToTheTimeOutBoxEndsTheGame)
{
    frmLevel& screen = levelAboutToRunOut();
    whileRealBoxOpen(scope, [&](QMessageBox& box) {
        tryEveryCancel(box);
        clickButton(box, QMessageBox::No);
    });
    tick(screen);
    // The fake termination counts the request instead of ending the process, so the level can
    // still be examined afterwards.
    EXPECT_EQ(fakes().termination.terminated, 1);
    EXPECT_EQ(screen.Ticks, 101) << "no restart";
}

TEST_F(RealBoxTest, AnOkBoxTakesEscAndACloseRequestAsOk)
{
    const std::vector<std::function<void(QMessageBox&)>> closes = {
        [](QMessageBox&) { pressKey("Escape"); },
        [](QMessageBox& box) {
            x11::requestClose(box.winId());
            // The close request is answered asynchronously, so this waits for the box to vanish
            // before the visibility check that follows each way of closing.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 3000));
        },
        [](QMessageBox& box) { clickButton(box, QMessageBox::Ok); },
    };
    for (const auto& close : closes) {
        whileRealBoxOpen(scope, [&](QMessageBox& box) {
            const std::vector<std::uint32_t> hints = x11::values(box.winId(), "_MOTIF_WM_HINTS");
            // Missing hints, or hints without a function list, restrict nothing. The check fails
            // only when a list is present and leaves close out.
            EXPECT_TRUE(hints.size() < 2 || !(hints[0] & HintsFunctions) || (hints[1] & FunctionClose))
                << "an OK box keeps its close command";
            close(box);
            EXPECT_FALSE(box.isVisible());
        });
        EXPECT_EQ(MsgBox("Il progetto è in fase di lavorazione", BoxButtons::OK, BoxIcon::Information,
                         ":: - TaLPiNerCo v1.0"),
                  BoxAnswer::OK);
    }
}

TEST_F(RealBoxTest, EveryBoxShowsItsWholeTitle)
{
    frmLevel& screen = openLevel(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen, 5000));
    struct Box {
        const char* name;
        const char* title;
        std::function<void()> open;
    };
    // The entries share one level screen and run in this order, so each box must be answered in a
    // way that leaves the level usable for the next.
    const std::vector<Box> boxes = {
        {"time-out", "TaLPiNeRCo v1.0", [&] {
             screen.Ticks = 100;
             tick(screen);
         }},
        {"notice", ":: - TaLPiNerCo v1.0", [] { forms::frmMDIMain->mnuCaricaMP3_Click(); }},
        {"refusal", ":: - TaLPiNerCo v1.0", [] {
             SolutionsSeen = VbTrue;
             forms::frmMDIMain->mnuHelp_Click();
         }},
        {"completion", ":: - TaLPiNerCo v1.0", [&] {
             screen.Found.fill(VbTrue);
             tick(screen);
         }},
    };
    for (const Box& entry : boxes) {
        // Taken before the box opens, because the reference window has to become active itself; it
        // is gone again when the function returns.
        const QImage whole = wholeTitleText(QString::fromUtf8(entry.title));
        const char* name = entry.name;
        whileRealBoxOpen(scope, [&](QMessageBox& box) {
            ASSERT_EQ(box.windowTitle(), QString::fromUtf8(entry.title));
            const QImage shown = titleText(box);
            ASSERT_FALSE(whole.isNull());
            EXPECT_TRUE(shown == whole) << "the " << name << " box shows \"" << box.windowTitle().toStdString()
                                    << "\" whole: " << shown.width() << " of " << whole.width() << " px, in a box "
                                    << box.frameGeometry().width() << " px wide";
            // A box with a single button gets Ok, the others Yes. For the time-out box, Yes
            // restarts the level, where No would end the game before the later entries.
            box.done(box.buttons().size() == 1 ? QMessageBox::Ok : QMessageBox::Yes);
        });
        entry.open();
    }
}
