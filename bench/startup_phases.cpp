// The game's start-up, step by step: the same steps as the game's main()
// (src/main.cpp), each timed, up to the splash painted and carried out by
// the X server.  Started by talpi_xdrive, which puts the time of its fork()
// in TALPI_FORKED_AT_MS, it also tells how long the process took to reach
// main() (exec, the dynamic linker, static initialisers).  It prints one
// line when the splash is on the screen, and waits to be ended.
//
// Built with TALPI_BARE_WINDOW, it is the bare window instead (the same
// steps as bare_window.cpp), linked as that is, with the same marks.
#include "BenchSupport.h"

#ifndef TALPI_BARE_WINDOW
#include "frame/frmIntro.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "program/Forms.h"
#endif

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

using bench::nowMs;

int main(int argc, char** argv)
{
    const double entered = nowMs();
    const char* forked = std::getenv("TALPI_FORKED_AT_MS");
    const double start = forked ? std::atof(forked) : entered;
    std::string line;
    const auto mark = [&](const char* step) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " %s %.1f", step, nowMs() - start);
        line += buffer;
    };
    mark("main");

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    mark("QApplication");
#ifdef TALPI_BARE_WINDOW
    QWidget splash;
    splash.setWindowTitle(QStringLiteral("bare window"));
    splash.resize(303, 428);
    mark("window-built");
    splash.show();
    mark("shown");
#else
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());
    mark("icon");
    loadLayoutFonts();
    mark("fonts");
    frmIntro& splash = *forms::frmIntro;
    mark("splash-built");
    splash.Show();
    mark("shown");
#endif

    bench::PaintCounter painted(&splash);
    bool exposed = false;
    painted.onPaint = [&] {
        if (!exposed) {
            exposed = true;
            mark("paint");
        }
    };
    bench::waitUntil([&] { return exposed; }, 10000);
    // The first paint's flush is sent once the paint event returns.
    bool flushed = false;
    QTimer::singleShot(0, [&] { flushed = true; });
    bench::waitUntil([&] { return flushed; }, 2000);
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    mark("on-server");
    std::printf("PHASES%s\n", line.c_str());
    std::fflush(stdout);
    return QApplication::exec();
}
