#include "desktop/RealScreenTest.h"
#include "frame/frmMDIMain.h"
#include "program/Forms.h"

#include <QProcess>
#include <QScreen>
#include <QTest>

// The main window in a real window manager's frame: the player can neither
// drag it away nor find it anywhere but in the middle of the screen.
namespace {

class RealMainWindowTest : public RealScreenTest {
protected:
    static void xdotool(const QStringList& arguments)
    {
        QProcess::execute(QStringLiteral("xdotool"), arguments);
    }
};

}  // namespace

TEST_F(RealMainWindowTest, ItIsCentredAndCannotBeDragged)
{
    forms::frmMDIMain->Show();
    frmMDIMain* main = forms::frmMDIMain.loaded();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 5000));
    QTest::qWait(300);
    const QRect before = main->frameGeometry();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_NEAR(before.center().x(), screen.width() / 2, 2);
    EXPECT_NEAR(before.center().y(), screen.height() / 2, 2);
    ASSERT_GT(main->geometry().top(), before.top()) << "the window has a title bar";

    // Press on the title bar and drag.
    const QPoint grip(before.center().x(), before.top() + (main->geometry().top() - before.top()) / 2);
    xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        QTest::qWait(80);
        xdotool({"mousemove", QString::number(grip.x() - 40 * step), QString::number(grip.y() - 25 * step)});
    }
    xdotool({"mouseup", "1"});
    QTest::qWait(500);
    EXPECT_EQ(main->frameGeometry().topLeft(), before.topLeft());
}
