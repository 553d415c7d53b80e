#pragma once

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

// The few requests to the X server that the toolkit has no words for: the
// hints and states a window gives its window manager.
namespace x11 {

// The program's connection to the X server; null on another platform.
xcb_connection_t* connection();

// The atom of a name, interned if the server does not know it yet.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

// The 32-bit values of a window's property of the given type (or of any
// type: XCB_GET_PROPERTY_TYPE_ANY); empty when it is not set.
std::vector<std::uint32_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type);

}  // namespace x11
