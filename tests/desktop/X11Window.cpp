/*
 * Reads window properties from the X server and sends it close requests, all over connection().
 * The readers resolve a name to an atom and fetch 32-bit values through read(), from the caller's
 * window or from the root, where the window manager publishes its lists.
 */
#include "desktop/X11Window.h"

#include "platform/X11.h"

#include <cstdlib>

namespace x11 {
namespace {

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name)
{
    return x11::atom(connection(), name);
}

std::vector<std::uint32_t> read(xcb_window_t window, const char* name)
{
    return property(connection(), window, atom(name), XCB_GET_PROPERTY_TYPE_ANY);
}

}  // namespace

QStringList atomNames(WId window, const char* property)
{
    QStringList names;
    for (const std::uint32_t value : read(static_cast<xcb_window_t>(window), property)) {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), value), nullptr);
        // A failed request gives a null reply: its atom is left out of the list, and free()
        // accepts the null.
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
    }
    return names;
}

std::vector<std::uint32_t> values(WId window, const char* property)
{
    return read(static_cast<xcb_window_t>(window), property);
}

std::vector<WId> clientList()
{
    std::vector<WId> clients;
    for (const std::uint32_t id : read(root(), "_NET_CLIENT_LIST"))
        clients.push_back(id);
    return clients;
}

WId activeWindow()
{
    const std::vector<std::uint32_t> active = read(root(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

void requestClose(WId window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = atom("_NET_CLOSE_WINDOW");
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = 2;  // from a pager
    // The two masks bring the event to the window manager, which selects them on the root;
    // message.window only names the window to close.
    xcb_send_event(connection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // xcb queues requests, so without the flush the message could still be unsent while the caller
    // waits for its effect.
    xcb_flush(connection());
}

}  // namespace x11
