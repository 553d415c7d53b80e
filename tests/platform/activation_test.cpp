/*
 * Tests which focus changes count as an activation of a window. Two windows count their own
 * Form_Activate calls: the first is shown, loses the focus to a message box and gets it back with
 * its count still 1, then loses it to the second window, after which its return makes 2.
 */
#include "platform/Form.h"
#include "platform/Instance.h"
#include "support/GameTest.h"

#include <QMessageBox>
#include <QTest>

namespace {

// A window that counts the runs of its Activate handler.
class CountingForm : public Form {
public:
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

Instance<CountingForm> frmFirst{[] { return new CountingForm; }};
Instance<CountingForm> frmSecond{[] { return new CountingForm; }};

class ActivationTest : public GameTest {
protected:
    void TearDown() override
    {
        frmFirst.release();
        frmSecond.release();
        GameTest::TearDown();
    }

    static bool focusTo(QWidget* window)
    {
        // Activation arrives later through the window system, so the request is followed by a
        // wait, and a timeout comes back as false.
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
};

}  // namespace

TEST_F(ActivationTest, TheFocusBackFromAMessageBoxIsNoNewActivationButFromAnotherWindowOfTheProgramIs)
{
    CountingForm& first = *frmFirst;
    first.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_EQ(first.activations, 1) << "its first showing";

    // A message box (or an open menu) is no window of the program's.
    QMessageBox box(QMessageBox::Information, QStringLiteral("box"), QStringLiteral("text"));
    box.show();
    ASSERT_TRUE(focusTo(&box));
    ASSERT_TRUE(focusTo(&first));
    EXPECT_EQ(first.activations, 1) << "the focus came back from a message box";

    CountingForm& second = *frmSecond;
    second.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    ASSERT_TRUE(focusTo(&first));
    EXPECT_EQ(second.activations, 1);
    EXPECT_EQ(first.activations, 2) << "the focus came from another window of the program";
}
