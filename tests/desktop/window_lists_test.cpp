#include "desktop/RealBox.h"
#include "desktop/RealScreenTest.h"
#include "desktop/X11Window.h"
#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "frame/frmMsgBox.h"
#include "program/Forms.h"

#include <QTest>
#include <QTimer>
#include <algorithm>

// The splash and the message window stay out of the desktop's lists of
// windows: the task bar, the pager, openbox's window list and its Alt+Tab
// switcher know nothing of them.
namespace {

class WindowListsTest : public RealScreenTest {
protected:
    static void expectOutOfTheLists(const QWidget& window, const char* name)
    {
        const QStringList states = x11::atomNames(window.winId(), "_NET_WM_STATE");
        EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_TASKBAR")) << name << ": " << states.join(' ').toStdString();
        EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_PAGER")) << name << ": " << states.join(' ').toStdString();
    }

    // Openbox's switcher, pressed once with the main window active: it
    // goes to the next window it lists.
    static WId afterAltTab(const QWidget& main)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(const_cast<QWidget*>(&main), 5000));
        pressKey("alt+Tab");
        return x11::activeWindow();
    }

    // Whether the icon the window shows the desktop is there at all.
    static bool hasVisibleIcon(const QWidget& window)
    {
        const std::vector<std::uint32_t> icon = x11::values(window.winId(), "_NET_WM_ICON");
        // width, height, then ARGB pixels, for each size
        for (std::size_t i = 0; i + 2 <= icon.size();) {
            const std::size_t pixels = std::size_t{icon[i]} * icon[i + 1];
            if (std::any_of(icon.begin() + static_cast<long>(i + 2),
                            icon.begin() + static_cast<long>(std::min(icon.size(), i + 2 + pixels)),
                            [](std::uint32_t argb) { return (argb >> 24) != 0; }))
                return true;
            i += 2 + pixels;
        }
        return false;
    }
};

}  // namespace

TEST_F(WindowListsTest, TheSplashIsASplashScreenWithNoIconOutOfEveryList)
{
    frmIntro& splash = *forms::frmIntro;
    splash.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash, 5000));
    expectOutOfTheLists(splash, "the splash");
    EXPECT_EQ(x11::atomNames(splash.winId(), "_NET_WM_WINDOW_TYPE").value(0).toStdString(), "_NET_WM_WINDOW_TYPE_SPLASH");
    EXPECT_FALSE(hasVisibleIcon(splash));

    forms::frmMDIMain->Show();
    EXPECT_NE(afterAltTab(*forms::frmMDIMain), splash.winId()) << "Alt+Tab does not reach the splash";
}

TEST_F(WindowListsTest, TheMessageWindowIsOutOfEveryListWhileModal)
{
    forms::frmMDIMain->Show();
    frmMsgBox& note = *forms::frmMsgBox;
    bool checked = false;
    const QObject scope;  // dropped if still posted when the test ends
    QTimer::singleShot(0, &scope, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&note, 5000));
        QTest::qWait(200);
        expectOutOfTheLists(note, "the message window");
        EXPECT_TRUE(x11::atomNames(note.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_MODAL"))
            << "the toolkit's own states stay";
        checked = true;
        note.Unload();
    });
    note.ShowModal();
    EXPECT_TRUE(checked);

    // Shown modeless, so that the main window can be active beside it.
    forms::frmMsgBox->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*forms::frmMsgBox, 5000));
    forms::frmMDIMain->activateWindow();
    EXPECT_NE(afterAltTab(*forms::frmMDIMain), forms::frmMsgBox->winId()) << "Alt+Tab does not reach the note";
}
