/*
 * Translates a set of window commands into a Motif hint and writes it as a property of the X11
 * window. Where the platform, the connection or the atom is not available, the call returns
 * without changing anything.
 */
#include "platform/WindowCommands.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The fields of _MOTIF_WM_HINTS.
enum : std::uint32_t {
    HintsFunctions = 1u << 0,
    HintsDecorations = 1u << 1,
    FunctionResize = 1u << 1,
    FunctionMove = 1u << 2,
    FunctionMinimize = 1u << 3,
    FunctionMaximize = 1u << 4,
    FunctionClose = 1u << 5,
    DecorationAll = 1u << 0,
};

// The two sets number their bits differently, so each is mapped by hand: MoveCommand |
// CloseCommand, 1 | 16, becomes 4 | 32 = 36.
std::uint32_t motifFunctions(unsigned commands)
{
    std::uint32_t functions = 0;
    if (commands & MoveCommand)
        functions |= FunctionMove;
    if (commands & ResizeCommand)
        functions |= FunctionResize;
    if (commands & MinimizeCommand)
        functions |= FunctionMinimize;
    if (commands & MaximizeCommand)
        functions |= FunctionMaximize;
    if (commands & CloseCommand)
        functions |= FunctionClose;
    return functions;
}

}  // namespace

void SetWindowCommands(QWidget* window, unsigned commands)
{
    if (!window || !window->isWindow() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    // Waits for the server's answer. The name's length leaves out the terminating null that sizeof
    // counts.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    // The caller owns an xcb reply, so the atom is copied out before the free.
    std::free(reply);
    // The first word, 1 | 2 = 3, marks the functions and decorations fields as set.
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, motifFunctions(commands), DecorationAll, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom,
                        32, 5, hints);
    // xcb buffers requests; the flush sends this one now.
    xcb_flush(connection);
}
