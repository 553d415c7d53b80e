/*
 * Reports the primary screen's size through an interface whose implementation installScreen() can
 * replace.
 */
#include "platform/Screen.h"

#include "platform/Seam.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class PrimaryScreen final : public Screen {
public:
    QSize pixels() override
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        // Without a primary screen the size is taken as 800 by 600.
        return primary ? primary->geometry().size() : QSize(800, 600);
    }
};

}  // namespace

Screen& screen()
{
    return seamOf<Screen, PrimaryScreen>().get();
}

void installScreen(Screen* standIn)
{
    seamOf<Screen, PrimaryScreen>().install(standIn);
}
