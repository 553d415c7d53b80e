/*
 * Opens level screens inside the main window and plays them by mouse clicks and hand-fired clock
 * ticks, then reads the result back as pixels.
 */
#include "levels/LevelFixture.h"

#include "frame/frmMDIMain.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "program/Forms.h"

#include <QTest>
#include <QWindow>

frmLevel& LevelTest::openLevel(int level)
{
    forms::frmMDIMain->Show();
    if (level == 1)
        return *forms::frmLevel1;
    forms::frmLevel1->Unload();
    Instance<frmLevel>& screen = forms::levelScreen(level);
    screen->setTop(0);
    screen->setLeft(0);
    screen->Show();
    return *screen;
}

void LevelTest::clickAt(QWidget* widget, QPoint point)
{
    // The point may lie outside the widget: (-1, 6) is mapped like any other and hits whatever is
    // just left of it.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, point));
}

void LevelTest::clickHotSpot(frmLevel& screen, int index)
{
    QWidget* spot = screen.lblFind[static_cast<std::size_t>(index)];
    clickAt(spot, spot->rect().center());
}

void LevelTest::tick(frmLevel& screen, int count)
{
    for (int i = 0; i < count; ++i)
        screen.tmrUpdate->fire();
}

QImage LevelTest::picture(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb LevelTest::barPixel(frmLevel& screen, double fraction)
{
    const QImage bar = picture(screen.picProgress);
    const int inside = bar.width() - 2;
    // The bar has a one-pixel border. With a width of 102 the inside is 100, so fraction 0.5 gives
    // x = 51, and 1.0 is held at x = 100, the last inside pixel.
    const int x = 1 + std::min(inside - 1, static_cast<int>(inside * fraction));
    // The mask drops the alpha byte, leaving plain red, green and blue to compare.
    return bar.pixel(x, bar.height() / 2) & 0xFFFFFF;
}

bool markerShown(frmLevel& screen, int index)
{
    return screen.shpFind[static_cast<std::size_t>(index)]->isVisible();
}
