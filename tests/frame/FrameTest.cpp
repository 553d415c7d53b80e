#include "FrameTest.h"

#include "platform/Form.h"
#include "support/StandIns.h"

#include <cstdlib>

#include <QTest>
#include <QWindow>

namespace {

QWindow* shownWindow(QWidget* window)
{
    EXPECT_TRUE(window->isVisible()) << "pointer input needs a shown window";
    return window->windowHandle();
}

// Where the last click or move left the pointer, on the screen.
QPoint s_pointer(-1000, -1000);

}  // namespace

void clickInWindow(QWidget* window, QPoint pos)
{
    if (QWindow* handle = shownWindow(window)) {
        // The click may close the window.
        s_pointer = window->mapToGlobal(pos);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, pos);
    }
}

void moveTo(QWidget* window, QPoint pos)
{
    QWindow* handle = shownWindow(window);
    if (!handle)
        return;
    // A move to where the pointer already is delivers nothing, so the
    // pointer first leaves the window (where no control takes it).
    const QPoint global = window->mapToGlobal(pos);
    if (global == s_pointer)
        QTest::mouseMove(handle, QPoint(-5, -5));
    s_pointer = global;
    QTest::mouseMove(handle, pos);
}

QPoint centreIn(const QWidget* control)
{
    return control->mapTo(control->window(), control->rect().center());
}

::testing::AssertionResult isCentred(const Form& form, int slackPixels)
{
    const QSize screen = standIns().screen.size;
    const int left = px(form.Left());
    const int top = px(form.Top());
    const int wantLeft = px((twips(screen.width()) - form.Width()) / 2);
    const int wantTop = px((twips(screen.height()) - form.Height()) / 2);
    if (std::abs(left - wantLeft) <= slackPixels && std::abs(top - wantTop) <= slackPixels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << left << "," << top << " px, centred is " << wantLeft << ","
                                         << wantTop;
}
