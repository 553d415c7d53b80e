#include "frame/frmIntro.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/ToolkitTranslations.h"
#include "program/Forms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The game places its own windows, which Wayland does not allow: it runs
    // on X11 unless the user has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The program ends when its last window is gone, which the windows
    // themselves tell; a hidden moment between two windows is no end.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());
    loadLayoutFonts();
    // The buttons of the message boxes speak the desktop's language.
    InstallToolkitTranslations();

    forms::frmIntro->Show();
    return QApplication::exec();
}
