/*
 * Turns the program's command bits into Motif function bits and writes them as a property of the
 * native X11 window. Without an X connection, or for a null or child widget, nothing is written.
 */
#include "platform/WindowCommands.h"

#include "platform/X11.h"

#include <QWidget>
#include <cstdint>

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

// The two sets place their bits differently, so each is mapped by hand: Move and Close, 1 + 16 =
// 17, become 4 + 32 = 36.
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
    xcb_connection_t* connection = x11::connection();
    if (!window || !window->isWindow() || !connection)
        return;
    const xcb_atom_t atom = x11::atom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    // The words are flags, functions, decorations, input mode and status; the flags declare only
    // the functions and decorations valid.
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, motifFunctions(commands), DecorationAll, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom,
                        32, 5, hints);
    // xcb buffers its requests, so the change is pushed out at once.
    xcb_flush(connection);
}
