#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

// What the X server and its window manager hold about a window, read as a
// pager or task bar reads it, and the requests such a program sends.
namespace x11 {

// The names of the atoms in an ATOM-typed property (_NET_WM_STATE,
// _NET_WM_WINDOW_TYPE); empty when the property is not set.
QStringList atomNames(WId window, const char* property);

// The 32-bit values of a property of any type (_MOTIF_WM_HINTS,
// _NET_WM_ICON, _NET_FRAME_EXTENTS); empty when it is not set.
std::vector<std::uint32_t> values(WId window, const char* property);

// The window manager's list of the windows it manages (_NET_CLIENT_LIST).
std::vector<WId> clientList();

// The window manager's active window (_NET_ACTIVE_WINDOW).
WId activeWindow();

// Asks the window manager to close the window, as a task bar's or a
// pager's close command does (_NET_CLOSE_WINDOW).
void requestClose(WId window);

}  // namespace x11
