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
        return primary ? primary->geometry().size() : QSize(800, 600);
    }
};

Seam<Screen>& seam()
{
    static PrimaryScreen real;
    static Seam<Screen> s(real);
    return s;
}

}  // namespace

Screen& screen()
{
    return seam().get();
}

void installScreen(Screen* standIn)
{
    seam().install(standIn);
}
