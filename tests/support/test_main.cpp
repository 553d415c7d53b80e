#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "support/StandIns.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery starts this program with no display at hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    loadLayoutFonts();
    standIns().install();
    // Tests drive every clock themselves; a test of real timing turns this off.
    GameTimer::setManualTicks(true);
    return RUN_ALL_TESTS();
}
