/*
 * Lets tests answer message boxes on a real desktop. The steps are queued before the box opens and
 * run inside its event loop, where xdotool sends mouse clicks and keys through the X server.
 */
#include "desktop/RealBox.h"

#include "platform/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Call this before the code that opens the box, which blocks its caller. If scope is destroyed
// before the timer fires, the steps never run.
void whileRealBoxOpen(const QObject& scope, std::function<void(QMessageBox&)> steps)
{
    QTimer::singleShot(0, &scope, [steps = std::move(steps)] {
        QMessageBox* box = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->isVisible();
            },
            5000);
        if (!open) {
            ADD_FAILURE() << "no message box opened";
            return;
        }
        if (!QTest::qWaitForWindowActive(box, 5000))
            ADD_FAILURE() << "the box never became the active window";
        QTest::qWait(200);  // the window manager has framed it
        steps(*box);
        if (QApplication::activeModalWidget() == box && box->isVisible()) {
            ADD_FAILURE() << "the steps left the box open";
            // Closes the box so that the code waiting for its answer goes on and the test can end.
            box->done(QMessageBox::No);
        }
    });
}

void clickButton(QMessageBox& box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = box.button(which);
    ASSERT_NE(button, nullptr);
    const QPoint at = button->mapToGlobal(button->rect().center());
    QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(at.x()), QString::number(at.y()),
                                                  "click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 3000)) << "the click answers the box";
}

void pressKey(const char* key)
{
    QProcess::execute(QStringLiteral("xdotool"), {"key", QString::fromLatin1(key)});
    // xdotool may return before the program has handled the key, so events are processed for a
    // while.
    QTest::qWait(300);
}

QString caption(QMessageBox& box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = box.button(which);
    // Strips the shortcut mark, so "&Yes" reads "Yes"; a button the box lacks gives an empty text.
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

void RealBoxTest::SetUp()
{
    LevelTest::SetUp();
    installMessageBoxes(nullptr);
}

void RealBoxTest::TearDown()
{
    LevelTest::TearDown();
    installMessageBoxes(&fakes().boxes);
}

frmLevel& RealBoxTest::levelAboutToRunOut()
{
    frmLevel& screen = openLevel(1);
    // An ASSERT would need a function that returns nothing; this one has to return the screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen, 5000));
    screen.Ticks = 100;
    return screen;
}
